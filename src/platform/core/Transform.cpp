#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace arena {

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

void Transform::MarkDirty() {
    ++_version;
    _dirty = true;
    for (Transform* c : _children) c->MarkDirty();
}

const Mat4& Transform::LocalToWorld() const {
    if (_dirty) {
        Mat4 local = glm::translate(Mat4(1), _localPosition) * glm::mat4_cast(_localRotation) * glm::scale(Mat4(1), _localScale);
        if (_parent) {
            _world = _parent->LocalToWorld() * local;
            _worldRotation = _parent->Rotation() * _localRotation;
        } else {
            _world = local;
            _worldRotation = _localRotation;
        }
        _dirty = false;
    }
    return _world;
}

Vec3 Transform::Position() const { return Vec3(LocalToWorld()[3]); }

Quat Transform::Rotation() const {
    LocalToWorld();
    return _worldRotation;
}

Vec3 Transform::LossyScale() const {
    Vec3 s = _localScale;
    for (const Transform* p = _parent; p; p = p->_parent) s *= p->_localScale;
    return s;
}

void Transform::SetLocalPosition(const Vec3& p) {
    _localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
    _localRotation = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
    _localScale = s;
    MarkDirty();
}

void Transform::SetPosition(const Vec3& p) {
    if (_parent) {
        _localPosition = Vec3(glm::inverse(_parent->LocalToWorld()) * Vec4(p, 1));
    } else {
        _localPosition = p;
    }
    MarkDirty();
}

void Transform::SetRotation(const Quat& q) {
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * q : q);
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    const Vec3 d = target - Position();
    if (glm::length(d) < 1e-6f) return;
    SetRotation(LookRotation(d, up));
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(this)) return; // would make a cycle
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    Scene& scene = _owner->GetScene();
    if (_parent) DetachFromParent();
    else scene.RemoveRoot(_owner);
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    else scene.AddRoot(_owner);
    if (keepWorld) {
        if (parent) {
            _localPosition = Vec3(glm::inverse(parent->LocalToWorld()) * Vec4(worldPos, 1));
            _localRotation = glm::normalize(glm::inverse(parent->Rotation()) * worldRot);
            const Vec3 ps = parent->LossyScale();
            _localScale = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0, ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            _localPosition = worldPos;
            _localRotation = worldRot;
            _localScale = worldScale;
        }
    }
    MarkDirty();
    // Active-in-hierarchy may change with the new parent.
    const bool parentActive = parent ? parent->_owner->ActiveInHierarchy() : true;
    const bool nowActive = parentActive && _owner->ActiveSelf();
    if (nowActive != _owner->ActiveInHierarchy()) scene.PropagateActive(_owner, nowActive);
}

int Transform::SiblingIndex() const {
    if (_parent) {
        const auto& s = _parent->_children;
        return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
    }
    const auto& roots = _owner->GetScene().Roots();
    return static_cast<int>(std::find(roots.begin(), roots.end(), _owner) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (_parent) {
        auto& s = _parent->_children;
        s.erase(std::find(s.begin(), s.end(), this));
        index = std::clamp(index, 0, static_cast<int>(s.size()));
        s.insert(s.begin() + index, this);
    } else {
        Scene& scene = _owner->GetScene();
        scene.RemoveRoot(_owner);
        scene.AddRoot(_owner, index);
    }
}

Transform* Transform::Find(const std::string& name) const {
    for (Transform* c : _children)
        if (c->_owner->Name() == name) return c;
    return nullptr;
}

} // namespace arena
