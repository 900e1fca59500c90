#pragma once
// A rigid body driven by Bullet. Its shape is made of the solid colliders on
// its own object (a compound when there are several or one is off-centre);
// trigger colliders on the object move with it. A dynamic body writes its pose
// to the Transform after each step; a kinematic body follows the Transform and
// pushes dynamic bodies it moves into. Setting the Transform of a dynamic body
// teleports it at the next step.
//
// Limitations: colliders on child objects are not part of the body (they are
// static colliders following their own Transform); mesh colliders never join
// a body; the centre of mass is the object's origin; no constraints or joints.
#include <memory>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"

namespace arena {

namespace detail {
struct BodyState;
}

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Kilograms, > 0 (clamped to 0.0001). Default 1.
    float Mass() const { return _mass; }
    void SetMass(float kg);
    bool IsKinematic() const { return _kinematic; }
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    // Per second, >= 0: the speed falls by about this fraction each second
    // (Bullet damping 1 - e^-drag). Defaults 0 and 0.05.
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    CollisionDetectionMode CollisionDetection() const { return _detection; }
    void SetCollisionDetection(CollisionDetectionMode mode);

    // Metres per second / radians per second, world space.
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& w);

    // World pose of the body (its object's origin).
    Vec3 Position() const;
    Quat Rotation() const;
    // Teleport: the body and its Transform jump at once; velocities stay.
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    // Same as the setters for a dynamic body; a kinematic body moves there
    // during the next step, pushing what is in the way.
    void MovePosition(const Vec3& p);
    void MoveRotation(const Quat& q);

    // Ignored on kinematic bodies and when not in a world. Wakes the body.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    // A push away from `position`: the force falls linearly from full at the
    // body's nearest point (its world bounds) to nothing at `radius` metres
    // (radius 0: full force at any distance), and does nothing beyond it. The
    // direction runs from `position` moved down by `upwardsModifier` metres to
    // the body's centre of mass, so a positive modifier lifts. Applied at the
    // centre of mass (no spin).
    void AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();
    Vec3 WorldCenterOfMass() const;
    // World bounds of the body's solid colliders (empty at the origin when none).
    Bounds GetBounds() const;
    bool InWorld() const;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend struct PhysicsWorld::Impl;
    std::unique_ptr<detail::BodyState> _state;
    float _mass = 1;
    bool _kinematic = false;
    bool _useGravity = true;
    float _drag = 0;
    float _angularDrag = 0.05f;
    CollisionDetectionMode _detection = CollisionDetectionMode::Discrete;
    Vec3 _velocity{0};        // kept while not in a world
    Vec3 _angularVelocity{0};
};

} // namespace arena
