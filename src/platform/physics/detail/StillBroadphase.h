#pragma once
// Bullet's tree broadphase with a third tree for the level: static solid
// colliders that have not moved since they entered the world. Only a dynamic
// body or a moving (kinematic) trigger can ever pair with one of those, so
// only their bounds updates walk the level's tree; the walking controllers,
// the nextbots' bodies and their detection volumes look only at the moving
// and the still trees, which hold a few dozen leaves instead of the level's
// hundreds. Queries (rays, sweeps, boxes) walk all three trees.
//
// It also counts the changes to the still things (the still tree and the
// level's): what a controller found there holds for as long as the count
// stays.
//
// A level collider may be sized and placed until the next step's pass;
// one that changes after that leaves the level's tree for good: it goes to
// the moving tree and, when it stops, to the still tree, as any other.
#include <cstdint>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace arena::detail {

class StillBroadphase final : public btDbvtBroadphase {
public:
    // Moves whenever a proxy enters or leaves the still or the level's tree
    // or either is re-balanced; between two changes their leaves, bounds and
    // order in a walk stay the same.
    std::uint64_t StillVersion() const { return _stillVersion; }
    // The level's static colliders (see above).
    const btDbvt& LevelTree() const { return _level; }

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    // Bullet's walk of the trees, except that it reads the callback's
    // m_lambda_max at each node (see ShortenReach).
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void resetPool(btDispatcher* dispatcher) override;

    // setAabb with the bounds the proxy already has, for a proxy among the
    // moving ones: it stays there another two steps. False (and nothing done)
    // for other proxies or other bounds: call setAabb then.
    bool KeepMoving(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax);

private:
    // Pairs for a proxy whose bounds grew or jumped: the still tree, the
    // level's (if the proxy can meet it), then the moving tree.
    void FindPairs(btDbvtProxy* proxy);

    btDbvt _level;
    btDbvtProxy* _newLevel = nullptr; // level pieces made since the last pass
    int _levelToBalance = 0; // re-balancing passes owed to the level's tree: one a new piece
    std::uint64_t _stillVersion = 1;
};

// For a walk that wants only the nearest hit: after a hit at `fraction` of
// a ray or sweep of `length` metres, rayTest skips the nodes that start
// beyond it (with a centimetre to spare for rounding: the bounds hold the
// shapes loosely anyway).
inline void ShortenReach(btBroadphaseRayCallback& walk, btScalar length, btScalar fraction) {
    const btScalar reach = length * fraction + btScalar(0.01) + length * btScalar(1e-4);
    if (reach < walk.m_lambda_max) walk.m_lambda_max = reach;
}

// What a controller's moves found among the still things: the leaves of the
// still tree and then of the level's tree that touch `box`, in the order a
// walk of each meets them.
struct StillCandidates {
    static constexpr int kCapacity = 64;
    const StillBroadphase* broadphase = nullptr;
    std::uint64_t version = 0;
    btDbvtVolume box;
    const btDbvtNode* leaves[kCapacity];
    int count = 0;
    bool valid = false;
};

} // namespace arena::detail
