/*
 * Wraps a Bullet dynamics world and decides which objects in it may meet. Candidate pairs found by
 * the broadphase go through one filter, which combines the solid flag, mobility, transform
 * ancestry, layer masks and a sorted list of ignored collider pairs. Bullet asks that filter only
 * when a pair is about to be added, so changing a layer rule or an ignored pair must also edit the
 * live pair cache. Each step syncs state in, simulates, writes state back and then processes
 * contacts, in that order.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/LooseBoundsWorld.h"
#include "platform/physics/detail/SphereCapsuleAlgorithm.h"
#include "platform/physics/detail/WorldImpl.h"

namespace arena {

namespace {
PhysicsWorld* g_current = nullptr;

// Makes the key independent of argument order: (7, 3) and (3, 7) both become (3, 7).
std::pair<std::uint64_t, std::uint64_t> OrderedPair(std::uint64_t a, std::uint64_t b) {
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}
} // namespace

// ---- Impl: Bullet set-up ------------------------------------------------------------

PhysicsWorld::Impl::Impl() {
    // Bullet keeps raw pointers to these parts, so each must exist before the one that takes it
    // and must outlive the world.
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    detail::UseSphereCapsuleContacts(*dispatcher);
    broadphase = std::make_unique<detail::StillBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<detail::LooseBoundsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    world->setGravity(gravity);
    // Static objects only need new bounds when they move; we update those ourselves.
    world->setForceUpdateAllAabbs(false);
    filter.impl = this;
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Moving bounds are stretched ahead of the motion by a quarter of their
    // size, so that a walking collider re-enters the tree and looks for new
    // pairs every few frames rather than every frame. Pairs and queries stay
    // exact: the narrowphase decides every contact.
    broadphase->setVelocityPrediction(0.25f);
    std::fill(std::begin(layerMasks), std::end(layerMasks), kAllLayers);
}

// DetachAll can already have run from Shutdown and from ~PhysicsWorld, so it has to tolerate being
// repeated.
PhysicsWorld::Impl::~Impl() { DetachAll(); }

bool detail::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const auto* a = PhysicsWorld::Impl::InfoOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const auto* b = PhysicsWorld::Impl::InfoOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    return a && b && impl->ShouldPair(*a, *b);
}

// The cheap flag tests come first. A kinematic trigger against a static collider passes the
// mobility tests, while two kinematic non-triggers do not.
bool PhysicsWorld::Impl::ShouldPair(const detail::ObjectInfo& a, const detail::ObjectInfo& b) const {
    using detail::Mobility;
    if (!a.solid || !b.solid) return false;
    if (a.mobility != Mobility::Dynamic && b.mobility != Mobility::Dynamic) {
        // Without a dynamic body only a trigger can make a pair matter, and
        // two static colliders never meet.
        if (!a.trigger && !b.trigger) return false;
        if (a.mobility == Mobility::Static && b.mobility == Mobility::Static) return false;
    }
    // An object never meets its own ancestors or descendants, but two siblings under one parent
    // still can.
    if (SameLine(a.owner, b.owner)) return false;
    if (!LayersCollide(a.owner->Layer(), b.owner->Layer())) return false;
    return !IsIgnored(a, b);
}

bool PhysicsWorld::Impl::SameLine(const GameObject* a, const GameObject* b) {
    return a == b || a->GetTransform().IsChildOf(&b->GetTransform()) || b->GetTransform().IsChildOf(&a->GetTransform());
}

// The binary search relies on the list staying sorted, which IgnoreCollision maintains when it
// inserts.
bool PhysicsWorld::Impl::IsIgnored(std::uint64_t orderA, std::uint64_t orderB) const {
    if (ignored.empty()) return false;
    return std::binary_search(ignored.begin(), ignored.end(), OrderedPair(orderA, orderB));
}

// An info without a collider of its own stands for all the solids of its body. One ignored
// combination suppresses the whole pair: with bodies of three and two solids, a match among the
// six combinations stops all contact between them.
bool PhysicsWorld::Impl::IsIgnored(const detail::ObjectInfo& a, const detail::ObjectInfo& b) const {
    if (ignored.empty()) return false;
    auto each = [](const detail::ObjectInfo& info, auto&& fn) {
        if (info.collider) {
            fn(*info.collider);
        } else if (info.body) {
            for (Collider* c : info.body->_state->solids) fn(*c);
        }
    };
    bool found = false;
    each(a, [&](const Collider& ca) {
        each(b, [&](const Collider& cb) { found = found || IsIgnored(ca.CreationOrder(), cb.CreationOrder()); });
    });
    return found;
}

void PhysicsWorld::Impl::DropFilteredPairs() {
    struct Dropper : public btOverlapCallback {
        const PhysicsWorld::Impl* impl;
        bool processOverlap(btBroadphasePair& pair) override {
            // Returning true tells Bullet to remove the pair from the cache.
            return !impl->filter.needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1);
        }
    } dropper;
    dropper.impl = this;
    broadphase->getOverlappingPairCache()->processAllOverlappingPairs(&dropper, dispatcher.get());
}

// Looks for pairs directly, because resting objects whose bounds already overlap may not be
// reported again by the broadphase. With null it visits each unordered pair once (0-1, 0-2, 1-2
// for three objects); otherwise it tests one object against the rest. The null form is quadratic
// in the object count.
void PhysicsWorld::Impl::AddAllowedPairs(const btCollisionObject* only) {
    btOverlappingPairCache* cache = broadphase->getOverlappingPairCache();
    const std::vector<btCollisionObject*>& objects = world->Objects();
    const int count = static_cast<int>(objects.size());
    for (int i = 0; i < count; ++i) {
        btBroadphaseProxy* pi = objects[i]->getBroadphaseHandle();
        if (!pi || (only && objects[i] != only)) continue;
        for (int j = 0; j < count; ++j) {
            if (j == i || (!only && j < i)) continue;
            btBroadphaseProxy* pj = objects[j]->getBroadphaseHandle();
            if (!pj || !TestAabbAgainstAabb2(pi->m_aabbMin, pi->m_aabbMax, pj->m_aabbMin, pj->m_aabbMax)) continue;
            if (cache->findPair(pi, pj)) continue;
            cache->addOverlappingPair(pi, pj); // runs the filter
        }
    }
}

// ---- PhysicsWorld ---------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {
    _previous = g_current;
    g_current = this;
}

// Detaching comes before the reset because unique_ptr clears its pointer before deleting, so _impl
// stays reachable while objects detach. Current() also still returns this world until the last
// line.
PhysicsWorld::~PhysicsWorld() {
    _impl->DetachAll();
    _impl.reset();
    if (g_current == this) g_current = _previous;
}

PhysicsWorld* PhysicsWorld::Current() { return g_current; }

void PhysicsWorld::Shutdown() { _impl->DetachAll(); }

void PhysicsWorld::PhysicsStep(float dt) {
    if (dt <= 0) return;
    Impl& w = *_impl;
    w.SyncBeforeStep();
    // Zero substeps puts Bullet in variable-step mode: it advances by dt itself and carries no
    // remainder into the next call.
    w.world->stepSimulation(dt, 0, dt);
    w.WriteAfterStep();
    w.contacts.Process(w);
}

Vec3 PhysicsWorld::Gravity() const { return detail::ToVec(_impl->gravity); }

void PhysicsWorld::SetGravity(const Vec3& g) {
    _impl->gravity = detail::ToBt(g);
    _impl->ApplyGravity();
}

// Layers wrap to 0 to 31, so 33 means 1. Both masks change together to keep the relation
// symmetric: ignoring 3 and 5 clears bit 5 of mask 3 and bit 3 of mask 5.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    a &= 31;
    b &= 31;
    if (GetIgnoreLayerCollision(a, b) == ignore) return;
    if (ignore) {
        _impl->layerMasks[a] &= ~LayerBit(b);
        _impl->layerMasks[b] &= ~LayerBit(a);
        _impl->DropFilteredPairs();
    } else {
        _impl->layerMasks[a] |= LayerBit(b);
        _impl->layerMasks[b] |= LayerBit(a);
        _impl->AddAllowedPairs(nullptr);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !_impl->LayersCollide(a, b); }

LayerMask PhysicsWorld::LayerCollisionMask(int layer) const { return _impl->layerMasks[layer & 31]; }

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    auto& list = _impl->ignored;
    const auto key = OrderedPair(a.CreationOrder(), b.CreationOrder());
    // One search gives both the membership test and the insertion point that keeps the list
    // sorted.
    auto it = std::lower_bound(list.begin(), list.end(), key);
    const bool present = it != list.end() && *it == key;
    if (ignore == present) return;
    if (ignore) {
        list.insert(it, key);
        btCollisionObject* oa = Impl::ObjectOf(a);
        btCollisionObject* ob = Impl::ObjectOf(b);
        // Without a broadphase handle there is no live pair to remove; the list entry still
        // applies when the filter runs later.
        if (oa && ob && oa->getBroadphaseHandle() && ob->getBroadphaseHandle())
            _impl->broadphase->getOverlappingPairCache()->removeOverlappingPair(
                oa->getBroadphaseHandle(), ob->getBroadphaseHandle(), _impl->dispatcher.get());
    } else {
        list.erase(it);
        // Searching from one side is enough to find the pair again. The filter still runs, so
        // layers or another ignored collider on the same bodies can keep it out.
        if (btCollisionObject* o = Impl::ObjectOf(a)) _impl->AddAllowedPairs(o);
    }
}

// Answers for these two colliders alone, without regard to layers or to other colliders on their
// bodies.
bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return _impl->IsIgnored(a.CreationOrder(), b.CreationOrder());
}

PhysicsWorld::Stats PhysicsWorld::GetStats() const {
    Stats s;
    s.CollisionObjects = static_cast<int>(_impl->world->Objects().size());
    // Counts overlapping bounds, so it can exceed the number of pairs that really touch.
    s.OverlappingPairs = _impl->broadphase->getOverlappingPairCache()->getNumOverlappingPairs();
    s.Manifolds = _impl->dispatcher->getNumManifolds();
    s.EventsLastStep = _impl->contacts.EventsLastStep();
    return s;
}

} // namespace arena
