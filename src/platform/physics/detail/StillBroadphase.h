#pragma once
// Bullet's tree broadphase, counting the changes to its tree of still things
// (the level's static geometry and whatever has stopped moving): what a
// controller found in that tree holds for as long as the count stays.
#include <cstdint>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace arena::detail {

class StillBroadphase final : public btDbvtBroadphase {
public:
    // Moves whenever a proxy enters or leaves the still tree or the tree is
    // re-balanced; between two changes its leaves, their bounds and their
    // order in a walk stay the same.
    std::uint64_t StillVersion() const { return _stillVersion; }

    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void resetPool(btDispatcher* dispatcher) override;

private:
    std::uint64_t _stillVersion = 1;
};

// What a controller's moves found in the still tree: the leaves that touch
// `box`, in the order a walk of the tree meets them.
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
