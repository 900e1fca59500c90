/*
 * Computes sphere against capsule contacts directly, by reducing the capsule to the point of its
 * segment nearest the sphere's centre. UseSphereCapsuleContacts registers one CreateFunc per
 * argument order, and each builds algorithms that know which argument is the sphere. An algorithm
 * holds one manifold for its whole life, and each processCollision call adds at most one point to
 * it. Trigger pairs rewrite the manifold directly, while solid pairs go through btManifoldResult,
 * which carries points over between steps.
 */
#include "platform/physics/detail/SphereCapsuleAlgorithm.h"

#include <algorithm>
#include <new>

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/physics/detail/State.h"

namespace arena::detail {

namespace {

// The user pointer must be null or an ObjectInfo; objects without one count as solid.
bool IsTrigger(const btCollisionObjectWrapper& w) {
    const auto* info = static_cast<const ObjectInfo*>(w.getCollisionObject()->getUserPointer());
    return info && info->trigger;
}

class SphereCapsuleAlgorithm : public btActivatingCollisionAlgorithm {
public:
    SphereCapsuleAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                           const btCollisionObjectWrapper* b, bool sphereSecond)
        : btActivatingCollisionAlgorithm(ci, a, b), _sphereSecond(sphereSecond) {
        // Borrowed from the dispatcher, so the destructor has to give it back.
        _manifold = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
    }
    ~SphereCapsuleAlgorithm() override {
        if (_manifold) m_dispatcher->releaseManifold(_manifold);
    }

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btDispatcherInfo&,
                          btManifoldResult* result) override {
        if (!_manifold) return;
        // Must come first: addContactPoint and refreshContactPoints work on the manifold set here.
        result->setPersistentManifold(_manifold);
        const btCollisionObjectWrapper* sphereWrap = _sphereSecond ? b : a;
        const btCollisionObjectWrapper* capsuleWrap = _sphereSecond ? a : b;
        const auto* sphere = static_cast<const btSphereShape*>(sphereWrap->getCollisionShape());
        const auto* capsule = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
        const btTransform& pose = capsuleWrap->getWorldTransform();
        const btVector3 centre = sphereWrap->getWorldTransform().getOrigin();

        // The capsule's segment runs along its up axis, +- half its height.
        const btVector3 axis = pose.getBasis().getColumn(capsule->getUpAxis());
        const btScalar half = capsule->getHalfHeight();
        // With half = 1, a centre 3 along the axis is clamped to the end at 1, while one at 0.4
        // stays at 0.4.
        const btScalar along = std::clamp((centre - pose.getOrigin()).dot(axis), -half, half);
        const btVector3 nearest = pose.getOrigin() + axis * along;

        const btVector3 diff = centre - nearest;
        const btScalar len = diff.length();
        const btScalar rs = sphere->getRadius(), rc = capsule->getRadius();
        // Like Bullet's convex solver, contacts start a hair before touching.
        const bool trigger = IsTrigger(*a) || IsTrigger(*b);
        if (len - (rs + rc) > _manifold->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold) {
            // Emptying the manifold at once makes ContactTracker skip the pair in Collect. For
            // solid pairs, Bullet drops the old points that have drifted too far.
            if (trigger) _manifold->clearManifold();
            else result->refreshContactPoints();
            return;
        }
        // From the capsule toward the sphere; any way will do for a sphere
        // whose centre lies on the segment.
        const btVector3 toSphere = len > SIMD_EPSILON ? diff / len : btVector3(1, 0, 0);
        // Negative when the shapes overlap: radii 0.5 and 0.3 with len 0.7 give -0.1.
        const btScalar distance = len - (rs + rc);
        // Bullet wants the normal on the second object and the point on it.
        const btVector3 normalOnB = _sphereSecond ? -toSphere : toSphere;
        // Take nearest at x = 0, the centre at x = 1, rs 0.5 and rc 0.3. With the sphere first, B
        // is the capsule and its point is at 0.3; with the sphere second, the point is at 0.5 and
        // the normal is reversed.
        const btVector3 pointOnB = _sphereSecond ? centre - toSphere * rs : nearest + toSphere * rc;
        if (trigger) {
            // A trigger only asks whether the two touch: one fresh point, none
            // of the bookkeeping that carries contacts from step to step.
            _manifold->clearManifold();
            // Stepping by the distance along the normal lands on A's surface: 0.3 + 0.2 = 0.5 in
            // the sphere-first case above.
            const btVector3 pointOnA = pointOnB + normalOnB * distance;
            btManifoldPoint point(a->getWorldTransform().invXform(pointOnA), b->getWorldTransform().invXform(pointOnB),
                                  normalOnB, distance);
            // The constructor takes points local to each object, so the world positions are filled
            // in by hand.
            point.m_positionWorldOnA = pointOnA;
            point.m_positionWorldOnB = pointOnB;
            _manifold->addManifoldPoint(point);
            return;
        }
        result->addContactPoint(normalOnB, pointOnB, distance);
        // Updates the points kept from earlier steps to the current poses and discards those that
        // no longer hold.
        result->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&, btManifoldResult*) override {
        // A fraction of 1 means no impact within the step, so this pair never shortens a motion.
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (_manifold) manifolds.push_back(_manifold);
    }

private:
    btPersistentManifold* _manifold = nullptr;
    bool _sphereSecond;
};

struct CreateFunc : public btCollisionAlgorithmCreateFunc {
    explicit CreateFunc(bool sphereSecond) : sphereSecond(sphereSecond) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override {
        // Bullet frees algorithms through the dispatcher, so the memory must come from it and the
        // object is constructed in place.
        void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereCapsuleAlgorithm));
        return new (memory) SphereCapsuleAlgorithm(ci, a, b, sphereSecond);
    }
    bool sphereSecond;
};

} // namespace

void UseSphereCapsuleContacts(btCollisionDispatcher& dispatcher) {
    // The dispatcher stores only the pointers, so these must outlive it. They hold nothing but the
    // order flag, so several dispatchers can share them.
    static CreateFunc sphereFirst(false), sphereSecond(true);
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &sphereFirst);
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &sphereSecond);
}

} // namespace arena::detail
