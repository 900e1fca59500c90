/*
 * Maintains a tree of transforms whose world pose, matrix and version are caches over the local
 * values and parent links. Setters store a local value and call MarkDirty, which bumps this node's
 * counter and flags the subtree; later reads pull fresh values down the parent chain, through
 * UpdatePose for the pose alone or UpdateWorld for the matrix as well. Marking and version sums
 * both rely on a dirty node having only dirty descendants. World setters convert into the parent's
 * space and go through the local setters. SetParent keeps the child lists and the scene's root
 * list in step.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/base/Affine.h"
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
    // Counted even when already dirty, so that Version() moves on each change and not just on the
    // first after a read.
    ++_changes;
    if (_dirty) return; // and so is every descendant
    _dirty = true;
    for (Transform* c : _children) c->MarkStale();
}

// Leaves _changes alone: the ancestor's own bump is already part of this node's sum and would
// otherwise count twice.
void Transform::MarkStale() {
    if (_dirty) return;
    _dirty = true;
    for (Transform* c : _children) c->MarkStale();
}

// Adds up counters until the first clean ancestor, whose _version already covers the rest of the
// chain. With counters 2 here and 3 in a dirty parent, under a clean grandparent at version 7, the
// result is 12.
std::uint32_t Transform::SumOfChanges() const {
    std::uint32_t sum = 0;
    const Transform* t = this;
    for (; t->_dirty; t = t->_parent) {
        sum += t->_changes;
        if (!t->_parent) return sum;
    }
    return sum + t->_version;
}

void Transform::UpdateWorld() const {
    if (_parent) {
        // LocalToWorld() brings the parent up to date first; the direct reads of its
        // _worldRotation and _version below depend on that.
        ComposeAffine(_parent->LocalToWorld(), _localPosition, _localRotation, _localScale, _world);
        // When only the matrix was stale, UpdatePose has already worked out this rotation.
        if (_dirty) _worldRotation = _parent->_worldRotation * _localRotation;
        _version = _changes + _parent->_version;
    } else {
        ComposeAffine(_localPosition, _localRotation, _localScale, _world);
        _worldRotation = _localRotation;
        _version = _changes;
    }
    _worldPosition = Vec3(_world[3]);
    _dirty = false;
    _matrixStale = false;
}

void Transform::UpdatePose() const {
    if (_parent) {
        // UpdateWorld's translation column, in the same order of sums.
        const Mat4& p = _parent->LocalToWorld();
        // Adding 0.0f turns a negative zero into a positive one and leaves other values as they
        // are.
        const Vec3 t = _localPosition + 0.0f;
        for (int i = 0; i < 3; ++i) _worldPosition[i] = p[0][i] * t.x + p[1][i] * t.y + p[2][i] * t.z + p[3][i];
        _worldRotation = _parent->_worldRotation * _localRotation;
        _version = _changes + _parent->_version;
    } else {
        _worldPosition = _localPosition + 0.0f;
        _worldRotation = _localRotation;
        _version = _changes;
    }
    _dirty = false;
    // The pose is now current but _world is not, so the next LocalToWorld() still runs
    // UpdateWorld.
    _matrixStale = true;
}

void Transform::GetPositionAndRotation(Vec3& position, Quat& rotation) const {
    position = Position();
    rotation = Rotation();
}

// Multiplies the scales axis by axis and ignores rotations between the levels: 3 under a parent of
// 2 gives 6.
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
    SetLocalPosition(_parent ? InverseTransformAffine(_parent->LocalToWorld(), p) : p);
}

void Transform::SetRotation(const Quat& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    const Vec3 d = target - Position();
    // A target at practically the same point gives no direction, so the rotation stays as it was.
    if (glm::length(d) < 1e-6f) return;
    SetRotation(LookRotation(d, up));
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    DropParent();
}

// The chain of ancestors changes: _changes takes up the difference so that
// Version() reads the same until the MarkDirty that follows.
void Transform::DropParent() {
    // Must run while _parent is still set, since Version() may walk the ancestors. Own counter 2
    // under ancestors summing to 5 becomes 7.
    _changes = Version();
    _parent = nullptr;
}

void Transform::LinkParent(Transform* parent) {
    _parent = parent;
    parent->_children.push_back(this);
    // May wrap below zero, which is harmless in unsigned arithmetic: 7 minus a parent version of
    // 10 wraps, and adding the 10 back gives 7 again.
    _changes -= parent->Version();
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(this)) return; // would make a cycle
    // The world values have to be read before the links change, because they are derived through
    // the old parent.
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    Scene& scene = _owner->GetScene();
    if (_parent) DetachFromParent();
    else scene.RemoveRoot(_owner);
    if (parent) LinkParent(parent);
    else scene.AddRoot(_owner);
    MarkDirty();
    // The local values can be written directly here: MarkDirty has just run, and nothing below
    // reads this transform's world values and so clears the flag.
    if (keepWorld) {
        if (parent) {
            _localPosition = InverseTransformAffine(parent->LocalToWorld(), worldPos);
            _localRotation = glm::normalize(glm::inverse(parent->Rotation()) * worldRot);
            const Vec3 ps = parent->LossyScale();
            // Each axis is divided separately, so a world scale of 6 under a parent of 2 becomes
            // 3; an axis the parent flattens to 0 gets 0 instead of a division by zero.
            _localScale = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0, ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            _localPosition = worldPos;
            _localRotation = worldRot;
            _localScale = worldScale;
        }
    }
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
        // Clamped after the removal, so the index counts the other siblings: among 4 children, 1
        // << 30 becomes 3 and lands at the end.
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
