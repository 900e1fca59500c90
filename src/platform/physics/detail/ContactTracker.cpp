/*
 * Finds the collider pairs that began touching in the latest step and tells the components on both
 * owners. Process lets Collect fill _current, sorted and free of duplicates, walks it alongside
 * the sorted keys in _previous, has MakeEvent build an event for each pair missing there, and ends
 * with Deliver. Contact data is copied out of the manifolds before the first callback runs, so
 * delivery needs no manifold. A pair that stays in contact gives no further event until it has
 * been absent for a step.
 */
#include "platform/physics/detail/ContactTracker.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/WorldImpl.h"

namespace arena::detail {

namespace {

// The size and the element are read anew on each pass, because growth of the list could invalidate
// iterators. A component appended by a callback is reached by the same loop.
template <typename F>
void ForEachLiveComponent(GameObject* go, F&& fn) {
    // Index loop: a callback may add components to the object.
    for (std::size_t i = 0; i < go->Components().size(); ++i) {
        Component* c = go->Components()[i].get();
        if (c->IsActiveAndEnabled()) fn(*c);
    }
}

void SendTrigger(GameObject* go, Collider& other) {
    ForEachLiveComponent(go, [&](Component& c) { c.OnTriggerContact(other); });
}

void SendCollision(GameObject* go, const Collision& collision) {
    ForEachLiveComponent(go, [&](Component& c) { c.OnCollision(collision); });
}

} // namespace

void ContactTracker::Clear() {
    _current.clear();
    // With the old keys gone, pairs that are still touching count as new in the next Process.
    _previous.clear();
    _next.clear();
    _events.clear();
    _eventsLastStep = 0;
}

void ContactTracker::Process(PhysicsWorld::Impl& impl) {
    Collect(impl);
    _events.clear();
    _next.clear();
    // Both lists ascend, so j only moves forward. With _previous (1,2), (3,4) and _current (1,2),
    // (2,5), (3,4), only (2,5) makes an event.
    std::size_t j = 0;
    for (const Pair& p : _current) {
        const auto key = std::make_pair(p.keyA, p.keyB);
        // Recorded before the test below, so lasting pairs stay known for the next step too.
        _next.push_back(key);
        while (j < _previous.size() && _previous[j] < key) ++j;
        if (j < _previous.size() && _previous[j] == key) continue;
        MakeEvent(p, impl);
    }
    _previous.swap(_next);
    _eventsLastStep = static_cast<int>(_events.size());
    Deliver();
}

void ContactTracker::Collect(PhysicsWorld::Impl& impl) {
    _current.clear();
    btCollisionDispatcher& dispatcher = *impl.dispatcher;
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // Bullet keeps a manifold while the bounds overlap, even when the shapes don't touch.
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const ObjectInfo* i0 = PhysicsWorld::Impl::InfoOf(o0);
        const ObjectInfo* i1 = PhysicsWorld::Impl::InfoOf(o1);
        if (!i0 || !i1) continue;
        const bool trigger = i0->trigger || i1->trigger;
        // Solid pairs need at least one dynamic side; triggers report whatever the mobility.
        if (!trigger && i0->mobility != Mobility::Dynamic && i1->mobility != Mobility::Dynamic) continue;
        const btManifoldPoint& pt = m->getContactPoint(0);
        Collider* c0 = PhysicsWorld::Impl::ColliderOf(o0, pt.m_index0);
        Collider* c1 = PhysicsWorld::Impl::ColliderOf(o1, pt.m_index1);
        if (!c0 || !c1) continue;
        const std::uint64_t k0 = PhysicsWorld::Impl::IncarnationOf(*c0);
        const std::uint64_t k1 = PhysicsWorld::Impl::IncarnationOf(*c1);
        // Ordering the keys gives two colliders the same pair whichever way Bullet lists them: 7
        // and 3 become (3,7) with aIsBody0 false.
        if (k0 < k1) _current.push_back({k0, k1, c0, c1, m, true, trigger});
        else _current.push_back({k1, k0, c1, c0, m, false, trigger});
    }
    // Both the duplicate removal below and the walk in Process rely on this order.
    std::sort(_current.begin(), _current.end(),
              [](const Pair& x, const Pair& y) { return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB; });
    _current.erase(std::unique(_current.begin(), _current.end(),
                               [](const Pair& x, const Pair& y) { return x.keyA == y.keyA && x.keyB == y.keyB; }),
                   _current.end());
}

void ContactTracker::MakeEvent(const Pair& p, PhysicsWorld::Impl&) {
    Event& e = _events.emplace_back();
    e.trigger = p.trigger;
    e.a = p.a;
    e.b = p.b;
    e.forA = {};
    e.forB = {};
    // Trigger callbacks receive only the other collider, so bodies and contacts stay empty.
    if (p.trigger) return;
    Rigidbody* ra = p.a->AttachedRigidbody();
    Rigidbody* rb = p.b->AttachedRigidbody();
    e.bodyA = ra;
    e.bodyB = rb;
    const Vec3 va = PhysicsWorld::Impl::VelocityBefore(*p.a);
    const Vec3 vb = PhysicsWorld::Impl::VelocityBefore(*p.b);
    e.forA.Other = p.b;
    e.forA.OtherRigidbody = rb;
    // The other side's velocity as seen from this one: with va (3,0,0) and vb (1,0,0), A gets
    // (-2,0,0) and B gets (2,0,0).
    e.forA.RelativeVelocity = vb - va;
    e.forB.Other = p.a;
    e.forB.OtherRigidbody = ra;
    e.forB.RelativeVelocity = va - vb;
    // Bullet's normal on B points from body 1 toward body 0.
    Collision& on0 = p.aIsBody0 ? e.forA : e.forB;
    Collision& on1 = p.aIsBody0 ? e.forB : e.forA;
    const int n = std::min(p.manifold->getNumContacts(), Collision::kMaxContacts);
    for (int k = 0; k < n; ++k) {
        const btManifoldPoint& pt = p.manifold->getContactPoint(k);
        const Vec3 normal = ToVec(pt.m_normalWorldOnB);
        // Each side gets the point on the other's surface and a normal pointing toward itself,
        // hence the sign change for body 1.
        on0.Contacts[k] = {ToVec(pt.getPositionWorldOnB()), normal, pt.getDistance()};
        on1.Contacts[k] = {ToVec(pt.getPositionWorldOnA()), -normal, pt.getDistance()};
    }
    on0.ContactCount = on1.ContactCount = n;
}

void ContactTracker::Deliver() {
    // Callbacks may disable colliders or add components; each event checks
    // again that both sides are still in the world.
    for (Event& e : _events) {
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        if (!a || !b || !a->InWorld() || !b->InWorld()) continue;
        if (e.trigger) {
            SendTrigger(a->Owner(), *b);
            // The first callback may have removed either collider; the second side is then not
            // told.
            if (!a->InWorld() || !b->InWorld()) continue;
            SendTrigger(b->Owner(), *a);
        } else {
            // Earlier callbacks may have outdated the pointer stored by MakeEvent, so it is taken
            // from the Ref again just before use.
            e.forA.OtherRigidbody = e.bodyB.Get();
            SendCollision(a->Owner(), e.forA);
            if (!a->InWorld() || !b->InWorld()) continue;
            e.forB.OtherRigidbody = e.bodyA.Get();
            SendCollision(b->Owner(), e.forB);
        }
    }
}

} // namespace arena::detail
