#pragma once
// Bullet-side state of colliders and rigid bodies. Each component owns its
// state (made on first enable, kept for re-enables); the world adds and
// removes the Bullet objects inside it.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/base/Math.h"
#include "platform/physics/detail/StillBroadphase.h"

namespace arena {
class Collider;
class Rigidbody;
class GameObject;
} // namespace arena

namespace arena::detail {

enum class Mobility : std::uint8_t { Static, Kinematic, Dynamic };

// What a Bullet object stands for; its user pointer points at one of these.
struct ObjectInfo {
    Collider* collider = nullptr; // the object's only collider; null for a body of several
    Rigidbody* body = nullptr;    // the rigidbody driving it, if any
    GameObject* owner = nullptr;
    Mobility mobility = Mobility::Static;
    bool trigger = false;
    bool solid = true;            // has geometry (a body without solid colliders has none)
    int worldOrder = -1;          // place in LooseBoundsWorld::Objects() while in the world
};

struct ColliderState {
    btCollisionObject object;              // used while the collider stands alone
    ObjectInfo info;
    btCollisionShape* shape = nullptr;     // shared primitive or the owned mesh
    std::unique_ptr<btCollisionShape> ownedShape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<Vec3> meshVertices;        // baked (scaled) copy the mesh array points at
    std::vector<int> meshIndices;
    void* world = nullptr;                 // PhysicsWorld::Impl* while attached
    Rigidbody* body = nullptr;             // body this collider is part of or rides with
    bool standalone = false;               // `object` is in the Bullet world
    bool controller = false;
    btConvexShape* endSphere = nullptr;    // controllers: a cap of the capsule, for vertical sweeps
    int listIndex = -1;                    // in the world's standalone list
    int bodyChild = -1;                    // child index in the body's shape
    std::uint32_t syncedVersion = ~0u;     // Transform version the pose was taken from
    Vec3 shapeScale{1};
    std::uint64_t incarnation = 0;         // new each time the collider enters a world
    // Loose bounds given to the broadphase while the collider moves about.
    btVector3 looseMin{0, 0, 0}, looseMax{0, 0, 0};
    bool loose = false;
    // Controllers: what their moves found in the broadphase's still tree.
    std::unique_ptr<StillCandidates> still;
};

// Kinematic bodies read their target pose from here every step.
struct KinematicMotionState : public btMotionState {
    btTransform pose = btTransform::getIdentity();
    void getWorldTransform(btTransform& t) const override { t = pose; }
    void setWorldTransform(const btTransform&) override {}
};

struct BodyState {
    ObjectInfo info;
    KinematicMotionState motion;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<Collider*> solids;         // child i of the compound (or the one direct shape)
    void* world = nullptr;                 // PhysicsWorld::Impl* while attached
    bool inWorld = false;
    bool needsRebuild = false;             // a solid collider went away without being disabled
    int listIndex = -1;
    std::uint32_t syncedVersion = ~0u;
    Vec3 shapeScale{1};
    Vec3 velocityBefore{0};                // linear velocity before the current step
};

} // namespace arena::detail
