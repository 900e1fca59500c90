#pragma once
// Base of every collider component. A collider makes its Bullet object when
// it becomes enabled on an active object and frees it when disabled or
// destroyed; re-enabling, re-parenting and moving the object all work.
//
// A collider whose object has an enabled Rigidbody becomes part of that body
// (triggers ride along with it). Otherwise it is static, but follows its
// Transform when that moves. The object's layer and tag apply to the
// collider: the layer for filtering, the tag as surface information.
#include <cstdint>
#include <memory>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"

namespace arena {

namespace detail {
struct ColliderState;
}

// Local shape of a collider, before the object's scale.
struct ColliderShape {
    enum class Kind : std::uint8_t { Box, Sphere, Capsule, Mesh };
    Kind Type = Kind::Box;
    Vec3 Centre{0};  // metres, in the object's local space
    Vec3 Size{1};    // Box: full size; Sphere: x = radius; Capsule: x = radius, y = total height
};

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);

    // The enabled Rigidbody this collider moves with, or nullptr.
    Rigidbody* AttachedRigidbody() const;
    // Order of creation, unique for the life of the process (queries sort by it).
    std::uint64_t CreationOrder() const { return _creationOrder; }
    // Has a Bullet object in a world (enabled on an active object, a world exists).
    bool InWorld() const;
    // World-space bounds of the shape; empty bounds at the object when not in a world.
    Bounds GetBounds() const;

    virtual ColliderShape Shape() const = 0;

    void OnEnabled() override;
    void OnDisabled() override;

protected:
    Collider();
    // Call when a shape property changed.
    void ShapeChanged();
    // The world this collider is in, or nullptr.
    PhysicsWorld::Impl* AttachedWorld() const;

private:
    friend struct PhysicsWorld::Impl;
    std::unique_ptr<detail::ColliderState> _state;
    std::uint64_t _creationOrder;
    bool _isTrigger = false;
};

} // namespace arena
