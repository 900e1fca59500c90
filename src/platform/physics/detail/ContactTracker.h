#pragma once
// Turns Bullet's manifolds into enter events: after each step the touching
// collider pairs are collected, sorted and compared with the previous step's
// set; pairs that are new become trigger or collision events, which are then
// delivered. All containers are reused, so a steady state allocates nothing.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"

class btPersistentManifold;

namespace arena::detail {

class ContactTracker {
public:
    // Collects this step's pairs and delivers the enter callbacks.
    void Process(PhysicsWorld::Impl& impl);
    int EventsLastStep() const { return _eventsLastStep; }
    void Clear();

private:
    struct Pair {
        std::uint64_t keyA, keyB; // incarnations, keyA < keyB
        Collider* a;
        Collider* b;
        const btPersistentManifold* manifold;
        bool aIsBody0;
        bool trigger;
    };
    struct Event {
        bool trigger;
        Ref<Collider> a, b;
        Ref<Rigidbody> bodyA, bodyB;
        Collision forA, forB;
    };

    void Collect(PhysicsWorld::Impl& impl);
    void MakeEvent(const Pair& p, PhysicsWorld::Impl& impl);
    void Deliver();

    std::vector<Pair> _current;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> _previous;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> _next;
    std::vector<Event> _events;
    int _eventsLastStep = 0;
};

} // namespace arena::detail
