#pragma once
// The physics world: owns Bullet's dynamics world and every Bullet object,
// steps it once per fixed engine step and then tells components which
// colliders began touching. Collider, Rigidbody and CharacterController
// components are thin handles into it; game code never sees Bullet.
//
// Each PhysicsStep(dt):
//   1. colliders without a moving rigidbody follow their Transform (only those
//      whose Transform::Version changed), kinematic bodies take their pose from
//      the Transform, dynamic bodies moved by code are teleported;
//   2. one Bullet step of exactly dt (no sub-steps);
//   3. dynamic bodies write their pose to their Transform;
//   4. pairs that touch now and did not touch after the previous step get
//      their callbacks: OnTriggerContact(other) on the components of both
//      objects when one collider is a trigger, OnCollision(collision) on both
//      when two solid colliders meet and one belongs to a non-kinematic body.
//      Callbacks go to enabled components of active objects, pairs in the
//      order their colliders entered the world.
//
// Which pairs are tested at all: at least one side is a rigidbody or a
// character controller (or a trigger that one of them can enter), neither
// object is the other or one of its ancestors (an object's colliders never
// meet those of its own parents and children: a child collider is not part
// of a parent's body), their layers collide in the layer matrix, and the pair
// is not ignored. Character controller sweeps skip the same colliders.
//
// Colliders and bodies join the world returned by Current() when they are
// enabled; without one they do nothing.
//
// Limitations: no exit or stay events, only enter. Changing an object's layer
// applies to pairs that begin overlapping afterwards (re-enabling its
// colliders re-tests them at once); changing the layer matrix applies at once
// (allowing a pair of layers again scans every object: a set-up-time call).
// Contact points are Bullet's persistent manifold points, so "touching"
// includes a margin of about 2 cm. A sleeping body does not notice a static
// collider moved onto it until something wakes it. No joints (ragdoll parts
// are separate bodies), no per-collider friction or bounciness, no
// interpolation between steps.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsTypes.h"

namespace arena {

class Collider;

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world made last and still alive, or nullptr.
    static PhysicsWorld* Current();

    void PhysicsStep(float dt) override;
    void Shutdown() override;

    // Metres per second squared; default (0, -9.81, 0).
    Vec3 Gravity() const;
    void SetGravity(const Vec3& gravity);

    // ---- Layers and ignored pairs ----
    // Layers are 0 to 31; every pair of layers collides unless told otherwise.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // Mask of the layers that `layer` collides with.
    LayerMask LayerCollisionMask(int layer) const;
    // Stops (or restarts) contacts and triggers between two colliders. The
    // setting is forgotten when either collider is disabled or destroyed. A
    // collider that is one of several solid colliders of a rigidbody stands
    // for the whole body here.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

    // ---- Queries (read the state after the last step and any moves since) ----
    // Distances are metres; `direction` need not be unit length; a maxDistance
    // of infinity is clamped to 10 km.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask layerMask, RaycastHit& hit,
                 QueryTriggers triggers = QueryTriggers::Ignore) const;
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity()) const {
        return Raycast(origin, direction, maxDistance, kAllLayers, hit);
    }
    // Every hit along the ray, nearest first, one per collider. Returns the count.
    int RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask layerMask,
                   std::vector<RaycastHit>& out, QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Colliders touching or inside the sphere, in the order the colliders were
    // created (oldest first). Triggers are reported unless told otherwise.
    int OverlapSphere(const Vec3& centre, float radius, LayerMask layerMask, std::vector<Collider*>& out,
                      QueryTriggers triggers = QueryTriggers::Collide) const;
    // A sphere of `radius` swept along the ray; the first collider it touches.
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, LayerMask layerMask,
                    RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Ignore) const;

    // ---- Diagnostics ----
    struct Stats {
        int CollisionObjects = 0; // Bullet objects in the world
        int OverlappingPairs = 0; // broadphase pairs after the last step
        int Manifolds = 0;        // narrowphase manifolds after the last step
        int EventsLastStep = 0;   // enter callbacks prepared in the last step
    };
    Stats GetStats() const;

    // Bullet state; only the physics module's own files see its definition.
    struct Impl;
    Impl& GetImpl() { return *_impl; }
    const Impl& GetImpl() const { return *_impl; }

private:
    std::unique_ptr<Impl> _impl;
    PhysicsWorld* _previous = nullptr;
};

} // namespace arena
