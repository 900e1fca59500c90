#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
// World values are derived on demand and cached until something above changes.
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace arena {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* Owner() const { return _owner; }

    // Hierarchy
    Transform* Parent() const { return _parent; }
    Transform* Root();
    // Re-parents (nullptr: scene root). With keepWorld the world position,
    // rotation and (as far as possible) scale stay as they were.
    void SetParent(Transform* parent, bool keepWorld = true);
    std::size_t ChildCount() const { return _children.size(); }
    Transform* Child(std::size_t i) const { return _children[i]; }
    const std::vector<Transform*>& Children() const { return _children; }
    bool IsChildOf(const Transform* ancestor) const; // true for itself too
    // Sibling order among the parent's children (or the scene's roots).
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // First direct child with this name, or nullptr.
    Transform* Find(const std::string& name) const;

    // Local values
    const Vec3& LocalPosition() const { return _localPosition; }
    const Quat& LocalRotation() const { return _localRotation; }
    const Vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    Vec3 LocalEulerAngles() const { return QuatToEuler(_localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

    // World values
    // A stale transform's position and rotation are worked out (and kept)
    // without building its world matrix, which waits until something asks
    // for it; the parent's matrix is built as usual. The values are the
    // ones the matrix gives.
    Vec3 Position() const {
        if (_dirty) UpdatePose();
        return _worldPosition;
    }
    Quat Rotation() const {
        if (_dirty) UpdatePose();
        return _worldRotation;
    }
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    // Position() and Rotation() at once.
    void GetPositionAndRotation(Vec3& position, Quat& rotation) const;
    Vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    const Mat4& LocalToWorld() const {
        if (_dirty || _matrixStale) UpdateWorld();
        return _world;
    }
    Mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }

    Vec3 Forward() const { return Rotation() * kForward; }
    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }

    Vec3 TransformPoint(const Vec3& local) const { return Vec3(LocalToWorld() * Vec4(local, 1)); }
    Vec3 InverseTransformPoint(const Vec3& world) const { return Vec3(WorldToLocal() * Vec4(world, 1)); }
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }

    void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }
    void Rotate(const Vec3& eulerDegrees) { SetLocalRotation(_localRotation * EulerToQuat(eulerDegrees)); }
    void LookAt(const Vec3& worldTarget, const Vec3& up = kUp);

    // Bumped on every change of this transform or an ancestor; a cheap way to
    // know whether a cached world value is stale.
    std::uint32_t Version() const { return _dirty ? SumOfChanges() : _version; }

private:
    friend class GameObject;
    friend class Scene;
    // This transform's local values or its parent changed.
    void MarkDirty();
    // An ancestor changed: the world values are stale.
    void MarkStale();
    void UpdateWorld() const;
    void UpdatePose() const;
    std::uint32_t SumOfChanges() const;
    void DetachFromParent();
    void DropParent();
    void LinkParent(Transform* parent);

    // Version() is the sum of _changes over this transform and its ancestors:
    // added up when asked while the world values are stale, kept in _version
    // with them otherwise. Every descendant of a stale transform is stale
    // too, so marking stops at a subtree that already is, and a transform
    // that changes every frame costs little until its world values are read.
    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable bool _dirty = true; // world position, rotation and matrix stale
    mutable bool _matrixStale = true; // the world matrix alone stale
    std::uint32_t _changes = 0;
    mutable std::uint32_t _version = 0;
    Vec3 _localPosition{0};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1};
    mutable Vec3 _worldPosition{0};
    mutable Quat _worldRotation{1, 0, 0, 0};
    mutable Mat4 _world{1};
};

} // namespace arena
