#include "platform/physics/detail/StillBroadphase.h"

namespace arena::detail {

namespace {
bool InStillTree(const btBroadphaseProxy* proxy) {
    return static_cast<const btDbvtProxy*>(proxy)->stage == btDbvtBroadphase::STAGECOUNT;
}
} // namespace

void StillBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (InStillTree(proxy)) ++_stillVersion;
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void StillBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
    // A still proxy that is told of new bounds goes back to the moving tree.
    if (InStillTree(proxy)) ++_stillVersion;
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
}

void StillBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // The step's pass moves proxies not heard of for a while into the still
    // tree and re-balances it for a few steps after.
    bool moving = m_fixedleft > 0;
    for (int s = 0; s < STAGECOUNT; ++s) moving |= s != m_stageCurrent && m_stageRoots[s] != nullptr;
    const btDbvt& still = m_sets[1];
    const btDbvtNode* root = still.m_root;
    const int leaves = still.m_leaves;
    const unsigned path = still.m_opath;
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    if (moving || root != still.m_root || leaves != still.m_leaves || path != still.m_opath) ++_stillVersion;
}

void StillBroadphase::resetPool(btDispatcher* dispatcher) {
    ++_stillVersion; // an empty broadphase starts its trees afresh
    btDbvtBroadphase::resetPool(dispatcher);
}

} // namespace arena::detail
