#pragma once
// The Bullet side of PhysicsWorld. Only the physics module's .cpp files
// include this header.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/CharacterMover.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/ContactTracker.h"
#include "platform/physics/detail/LooseBoundsWorld.h"
#include "platform/physics/detail/ShapeCache.h"
#include "platform/physics/detail/State.h"
#include "platform/physics/detail/StillBroadphase.h"

namespace arena {

class CharacterController;

namespace detail {
// Decides which broadphase pairs reach the narrowphase (see PhysicsWorld.h).
struct PairFilter : public btOverlapFilterCallback {
    const PhysicsWorld::Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};
} // namespace detail

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    // Takes `item` out of `list` by moving the last entry into its place; each
    // entry's state keeps its index in the list.
    template <typename T> static void SwapRemove(std::vector<T*>& list, T* item, int& index) {
        const int i = index;
        if (i >= 0 && i < static_cast<int>(list.size()) && list[static_cast<std::size_t>(i)] == item) {
            list[static_cast<std::size_t>(i)] = list.back();
            list[static_cast<std::size_t>(i)]->_state->listIndex = i;
            list.pop_back();
        }
        index = -1;
    }

    // Bullet, in construction order (destroyed in reverse).
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<detail::StillBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<detail::LooseBoundsWorld> world;
    detail::PairFilter filter;
    detail::ShapeCache shapes;
    btEmptyShape emptyShape;

    std::vector<Collider*> standalone; // colliders with their own Bullet object
    // Beside `standalone`, index for index: what the step reads to find the
    // moved ones, without going through each collider.
    struct StandaloneSync {
        const Transform* transform;
        const std::uint32_t* syncedVersion;
    };
    std::vector<StandaloneSync> standaloneSync;
    std::vector<Rigidbody*> bodies;
    LayerMask layerMasks[32];
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ignored; // sorted creation-order pairs
    detail::ContactTracker contacts;
    std::uint64_t nextIncarnation = 1;
    btVector3 gravity{0, -9.81f, 0};

    // ---- Life of colliders and bodies (called by the components) ----
    void AttachCollider(Collider& c);
    // `forgetIgnores` false keeps IgnoreCollision settings (re-attach after a trigger switch).
    void DetachCollider(Collider& c, bool forgetIgnores = true);
    void ColliderShapeChanged(Collider& c);
    void AttachBody(Rigidbody& b);
    void DetachBody(Rigidbody& b);
    void RebuildBody(Rigidbody& b);
    void DetachAll();
    // Destructor paths: leave the world touching only world-owned lists (the
    // object's other components may be gone already).
    void ForgetCollider(Collider& c);
    void ForgetBody(Rigidbody& b);
    // Hands `gravity` to Bullet and to every body that uses it.
    void ApplyGravity();

    // ---- Each step ----
    void SyncBeforeStep();
    void WriteAfterStep();

    // ---- Character controllers ----
    bool SweepController(const CharacterController& cc, const Vec3& from, const Vec3& to, SweepHit& hit) const;
    // Between these two calls, the sweeps of `cc` test only what the box
    // lo..hi (world) holds: one walk of the broadphase for all the sweeps of
    // one move. Too much in the box, and the sweeps walk the broadphase again.
    void BeginControllerMove(const CharacterController& cc, const Vec3& lo, const Vec3& hi);
    void EndControllerMove() { moveCandidates.active = false; }
    struct MoveCandidates {
        static constexpr int kCapacity = 48;
        const CharacterController* controller = nullptr;
        const btCollisionObject* objects[kCapacity];
        int count = 0;
        bool active = false;
    } moveCandidates;
    void ControllerMoved(CharacterController& cc);

    // ---- Filtering ----
    bool LayersCollide(int a, int b) const { return ((layerMasks[a & 31] >> (b & 31)) & 1u) != 0; }
    bool ShouldPair(const detail::ObjectInfo& a, const detail::ObjectInfo& b) const;
    // One object is the other or one of its ancestors.
    static bool SameLine(const GameObject* a, const GameObject* b);
    bool IsIgnored(std::uint64_t orderA, std::uint64_t orderB) const;
    bool IsIgnored(const detail::ObjectInfo& a, const detail::ObjectInfo& b) const;
    bool PassesQuery(const btCollisionObject* o, LayerMask mask, QueryTriggers triggers) const;
    // Drops broadphase pairs that the filter no longer allows.
    void DropFilteredPairs();
    // Adds pairs between overlapping objects that the filter allows again.
    void AddAllowedPairs(const btCollisionObject* only);

    static const detail::ObjectInfo* InfoOf(const btCollisionObject* o) {
        return static_cast<const detail::ObjectInfo*>(o->getUserPointer());
    }
    // The collider behind a hit on `o`; `childIndex` picks among a body's colliders.
    static Collider* ColliderOf(const btCollisionObject* o, int childIndex);
    // The Bullet object carrying `c`, or nullptr.
    static btCollisionObject* ObjectOf(const Collider& c);
    // Identity of one stay of `c` in the world (new on each enable).
    static std::uint64_t IncarnationOf(const Collider& c);
    // Velocity of what carries `c` before the current step (m/s).
    static Vec3 VelocityBefore(const Collider& c);
    // Normal of the face under a contact `point` on `o` (see SweepHit::SurfaceNormal);
    // `index` is the compound child or mesh triangle Bullet reported.
    static btVector3 SurfaceNormalAt(const btCollisionObject* o, int index, const btVector3& point,
                                     const btVector3& contactNormal);

private:
    // Into and out of the world (static objects: the broadphase only).
    void AddObject(btCollisionObject& o);
    void RemoveObject(btCollisionObject& o);
    void AddStandalone(Collider& c);
    void RemoveStandalone(Collider& c);
    void SyncColliderPose(Collider& c);
    // New bounds for a moved standalone collider, loose so that walking about
    // re-enters the broadphase tree (and looks for new pairs) only now and then.
    void UpdateMovingBounds(detail::ColliderState& st);
    btTransform ColliderPose(const Collider& c) const;
    // The same, with the transform's lossy scale already at hand.
    btTransform ColliderPose(const Collider& c, const Vec3& lossyScale) const;
    btCollisionShape* BuildShape(Collider& c, const Vec3& scale);
    // The sphere of a capsule's caps (a straight up or down sweep meets things
    // with a cap first, and a sphere sweep costs about half).
    btConvexShape* EndSphereOf(const btCollisionShape* capsule);
    void ForgetIgnores(const Collider& c);
};

} // namespace arena
