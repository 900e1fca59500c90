#include "platform/physics/detail/StillBroadphase.h"

#include <algorithm>

#include "platform/physics/detail/State.h"

namespace arena::detail {

namespace {
// Stages of a proxy in the level's tree (in none of Bullet's stage lists):
// made since the last pass (and in the list of those), or older.
constexpr int kNewLevelStage = btDbvtBroadphase::STAGECOUNT + 1;
constexpr int kLevelStage = btDbvtBroadphase::STAGECOUNT + 2;

bool InStillTree(const btDbvtProxy* proxy) { return proxy->stage == btDbvtBroadphase::STAGECOUNT; }
bool InLevelTree(const btDbvtProxy* proxy) { return proxy->stage == kNewLevelStage || proxy->stage == kLevelStage; }

const ObjectInfo* InfoOf(const btBroadphaseProxy* proxy) {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o ? static_cast<const ObjectInfo*>(o->getUserPointer()) : nullptr;
}

// A static collider that is no trigger: only what IsMeetingLevel says pairs
// with it (see PhysicsWorld::Impl::ShouldPair).
bool IsLevelPiece(const ObjectInfo* info) { return info && info->mobility == Mobility::Static && !info->trigger; }
bool IsMeetingLevel(const ObjectInfo* info) {
    return !info || (info->solid && (info->mobility == Mobility::Dynamic || (info->trigger && info->mobility == Mobility::Kinematic)));
}

void Link(btDbvtProxy* item, btDbvtProxy*& list) {
    item->links[0] = nullptr;
    item->links[1] = list;
    if (list) list->links[0] = item;
    list = item;
}

void Unlink(btDbvtProxy* item, btDbvtProxy*& list) {
    if (item->links[0]) item->links[0]->links[1] = item->links[1];
    else list = item->links[1];
    if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

// Offers every leaf it meets, paired with `proxy`, to the pair cache.
struct PairMaker : btDbvt::ICollide {
    btDbvtBroadphase* broadphase = nullptr;
    btDbvtProxy* proxy = nullptr;
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        if (a == b) return;
        broadphase->m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(a->data), static_cast<btDbvtProxy*>(b->data));
        ++broadphase->m_newpairs;
    }
    void Process(const btDbvtNode* leaf) override { Process(leaf, proxy->leaf); }
};

// Bullet's walk of a ray through one tree (btDbvt::rayTestInternal), in its
// order, except that it reads the callback's reach at each node: a callback
// that shortens its m_lambda_max as hits come in spares the walk every node
// beyond the nearest hit so far.
void WalkRay(const btDbvtNode* root, const btVector3& rayFrom, btBroadphaseRayCallback& callback,
             const btVector3& aabbMin, const btVector3& aabbMax, btAlignedObjectArray<const btDbvtNode*>& stack) {
    if (!root) return;
    if (stack.size() < btDbvt::DOUBLE_STACKSIZE) stack.resize(btDbvt::DOUBLE_STACKSIZE);
    int depth = 1;
    stack[0] = root;
    btVector3 bounds[2];
    do {
        const btDbvtNode* node = stack[--depth];
        bounds[0] = node->volume.Mins() - aabbMax;
        bounds[1] = node->volume.Maxs() - aabbMin;
        btScalar tmin = 1;
        if (!btRayAabb2(rayFrom, callback.m_rayDirectionInverse, callback.m_signs, bounds, tmin, 0, callback.m_lambda_max))
            continue;
        if (node->isinternal()) {
            if (depth + 2 > stack.size()) stack.resize(stack.size() * 2);
            stack[depth++] = node->childs[0];
            stack[depth++] = node->childs[1];
        } else if (!callback.process(static_cast<btBroadphaseProxy*>(node->data))) {
            return;
        }
    } while (depth);
}

struct BoxVisit : btDbvt::ICollide {
    btBroadphaseAabbCallback* callback = nullptr;
    void Process(const btDbvtNode* leaf) override { callback->process(static_cast<btBroadphaseProxy*>(leaf->data)); }
};
} // namespace

btBroadphaseProxy* StillBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* dispatcher) {
    // Bullet's way first: into the moving tree, pairs with the other two.
    auto* proxy = static_cast<btDbvtProxy*>(btDbvtBroadphase::createProxy(
        aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher));
    const ObjectInfo* info = InfoOf(proxy);
    if (!m_deferedcollide && IsMeetingLevel(info)) {
        PairMaker maker;
        maker.broadphase = this;
        maker.proxy = proxy;
        _level.collideTV(_level.m_root, proxy->leaf->volume, maker);
    }
    if (IsLevelPiece(info)) {
        const btDbvtVolume box = proxy->leaf->volume;
        m_sets[0].remove(proxy->leaf);
        Unlink(proxy, m_stageRoots[proxy->stage]);
        proxy->leaf = _level.insert(box, proxy);
        proxy->stage = kNewLevelStage;
        Link(proxy, _newLevel);
        _levelToBalance = std::min(_levelToBalance + 1, _level.m_leaves);
        ++_stillVersion;
    }
    return proxy;
}

void StillBroadphase::destroyProxy(btBroadphaseProxy* absProxy, btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absProxy);
    if (InLevelTree(proxy)) {
        ++_stillVersion;
        if (proxy->stage == kNewLevelStage) Unlink(proxy, _newLevel);
        _level.remove(proxy->leaf);
        m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
        btAlignedFree(proxy);
        m_needcleanup = true;
        return;
    }
    if (InStillTree(proxy)) ++_stillVersion;
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

// Bullet's own update of a proxy's bounds (velocity prediction, stages), but
// its new pairs come from FindPairs.
void StillBroadphase::setAabb(btBroadphaseProxy* absProxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* /*dispatcher*/) {
    auto* proxy = static_cast<btDbvtProxy*>(absProxy);
    ATTRIBUTE_ALIGNED16(btDbvtVolume) box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    bool grew = false;
    if (proxy->stage == kNewLevelStage) {
        // Sized or placed in the frame it was made: still part of the level.
        ++_stillVersion;
        _level.update(proxy->leaf, box);
        proxy->m_aabbMin = aabbMin;
        proxy->m_aabbMax = aabbMax;
        m_needcleanup = true;
        if (!m_deferedcollide) FindPairs(proxy);
        return;
    }
    if (InLevelTree(proxy) || InStillTree(proxy)) {
        // Something still moves again: back to the moving tree.
        ++_stillVersion;
        (InLevelTree(proxy) ? _level : m_sets[1]).remove(proxy->leaf);
        proxy->leaf = m_sets[0].insert(box, proxy);
        grew = true;
    } else {
        ++m_updates_call;
        if (Intersect(proxy->leaf->volume, box)) {
            const btVector3 delta = aabbMin - proxy->m_aabbMin;
            btVector3 velocity(((proxy->m_aabbMax - proxy->m_aabbMin) / 2) * m_prediction);
            for (int i = 0; i < 3; ++i)
                if (delta[i] < 0) velocity[i] = -velocity[i];
            if (m_sets[0].update(proxy->leaf, box, velocity, gDbvtMargin)) {
                ++m_updates_done;
                grew = true;
            }
        } else { // a jump
            m_sets[0].update(proxy->leaf, box);
            ++m_updates_done;
            grew = true;
        }
    }
    if (!InLevelTree(proxy)) Unlink(proxy, m_stageRoots[proxy->stage]);
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    proxy->stage = m_stageCurrent;
    Link(proxy, m_stageRoots[m_stageCurrent]);
    if (grew) {
        m_needcleanup = true;
        if (!m_deferedcollide) FindPairs(proxy);
    }
}

bool StillBroadphase::KeepMoving(btBroadphaseProxy* absProxy, const btVector3& aabbMin, const btVector3& aabbMax) {
    auto* proxy = static_cast<btDbvtProxy*>(absProxy);
    if (proxy->stage < 0 || proxy->stage >= STAGECOUNT || !(proxy->m_aabbMin == aabbMin) || !(proxy->m_aabbMax == aabbMax))
        return false;
    // What setAabb does here: its leaf holds these bounds already, so the tree
    // stays as it is and no pair is new; only the stage moves.
    ++m_updates_call;
    Unlink(proxy, m_stageRoots[proxy->stage]);
    proxy->stage = m_stageCurrent;
    Link(proxy, m_stageRoots[m_stageCurrent]);
    return true;
}

void StillBroadphase::FindPairs(btDbvtProxy* proxy) {
    PairMaker maker;
    maker.broadphase = this;
    maker.proxy = proxy;
    // Each tree against the one leaf: a walk of the tree meets the same
    // leaves in the same order as Bullet's tree-against-tree walk, at less
    // cost.
    const btDbvtVolume& box = proxy->leaf->volume;
    m_sets[1].collideTV(m_sets[1].m_root, box, maker);
    if (!InLevelTree(proxy) && IsMeetingLevel(InfoOf(proxy))) _level.collideTV(_level.m_root, box, maker);
    m_sets[0].collideTV(m_sets[0].m_root, box, maker);
}

void StillBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
    // The trees in Bullet's order: moving, still, then the level's.
    (void)rayTo;
    btAlignedObjectArray<const btDbvtNode*>& stack = m_rayTestStacks[0];
    WalkRay(m_sets[0].m_root, rayFrom, rayCallback, aabbMin, aabbMax, stack);
    WalkRay(m_sets[1].m_root, rayFrom, rayCallback, aabbMin, aabbMax, stack);
    WalkRay(_level.m_root, rayFrom, rayCallback, aabbMin, aabbMax, stack);
}

void StillBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
    BoxVisit visit;
    visit.callback = &callback;
    const ATTRIBUTE_ALIGNED16(btDbvtVolume) box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    _level.collideTV(_level.m_root, box, visit);
}

void StillBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    btDbvtBroadphase::getBroadphaseAabb(aabbMin, aabbMax);
    if (_level.empty()) return;
    if (m_sets[0].empty() && m_sets[1].empty()) {
        aabbMin = _level.m_root->volume.Mins();
        aabbMax = _level.m_root->volume.Maxs();
        return;
    }
    aabbMin.setMin(_level.m_root->volume.Mins());
    aabbMax.setMax(_level.m_root->volume.Maxs());
}

void StillBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // The level's new pieces have had their frame to settle: from now on a
    // change of bounds takes one out of the level.
    while (btDbvtProxy* proxy = _newLevel) {
        Unlink(proxy, _newLevel);
        proxy->stage = kLevelStage;
    }
    if (_levelToBalance > 0) {
        const int passes = 1 + _level.m_leaves / 100;
        _level.optimizeIncremental(passes);
        _levelToBalance = std::max(0, _levelToBalance - passes);
        ++_stillVersion;
    }
    // Bullet sizes the pass that drops pairs whose bounds parted by the
    // candidates its walks met; ours meet fewer (a controller never meets the
    // level), so whenever there is something to drop the pass looks at all.
    if (m_needcleanup) m_newpairs = std::max(m_newpairs, m_paircache->getNumOverlappingPairs());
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
    if (_level.empty()) btDbvtBroadphase::resetPool(dispatcher);
}

} // namespace arena::detail
