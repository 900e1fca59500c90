// A running scene steps and moves controllers without allocating. Counts
// both C++ allocations and Bullet's own (btAlignedAlloc).
#include <atomic>
#include <cstdlib>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

#include "PhysicsFixture.h"
#include "platform/physics/Collider.h"

namespace {
// Gates the count, so building the scene and the warm-up frames may allocate freely. Both are
// atomics because the replaced operators below serve the whole program, whichever thread calls
// them.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

// Asks for at least one byte, since malloc(0) may return null while operator new must return a
// usable pointer or throw.
void* Counted(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Calls malloc directly rather than Counted, so failure reaches Bullet as null instead of an
// exception crossing its code.
void* BulletAlloc(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n);
}
void BulletFree(void* p) { std::free(p); }
} // namespace

// Every delete form below ends in free, because all memory from these two operators comes from
// malloc.
void* operator new(std::size_t n) { return Counted(n); }
void* operator new[](std::size_t n) { return Counted(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace arena::test {
namespace {

// Counts callbacks without storing them (a growing vector would allocate).
class CallbackCounter : public Component, public IControllerHitReceiver {
public:
    int Triggers = 0, Hits = 0;
    void OnTriggerContact(Collider&) override { ++Triggers; }
    void OnControllerColliderHit(const ControllerColliderHit&) override { ++Hits; }
};

class AllocationTest : public PhysicsTest {
protected:
    // Runs once before the suite's first fixture is constructed, so that fixture's Bullet
    // allocations already pass through the counting hook.
    static void SetUpTestSuite() { btAlignedAllocSetCustom(BulletAlloc, BulletFree); }
};

TEST_F(AllocationTest, SteadySceneStepsMovesAndQueriesWithoutAllocating) {
    Floor();
    for (int i = 0; i < 6; ++i) Box("Wall", Vec3(-6 + 2.5f * i, 1, 4), Vec3(2, 2, 0.3f));
    std::vector<CharacterController*> controllers;
    std::vector<CallbackCounter*> counters;
    for (int i = 0; i < 4; ++i) {
        controllers.push_back(Controller(Vec3(-4 + 2.5f * i, 0.02f, 0)));
        counters.push_back(controllers.back()->Owner()->AddComponent<CallbackCounter>());
    }
    std::vector<BoxCollider*> movingTriggers;
    // Three 3 m cubes centred 3 m apart cover x from -4.5 to 4.5 without gaps; their near faces
    // lie at z = -0.5, which the circling controllers cross.
    for (int i = 0; i < 3; ++i) movingTriggers.push_back(Box("Detect", Vec3(-3 + 3.0f * i, 1, 1), Vec3(3), true));
    Box("Loot", Vec3(0, 0.5f, 2), Vec3(1), true);
    // Off the controllers' paths: a controller passing within a hand of a
    // sleeping body wakes it, and each wake re-inserts it in Bullet's tree.
    BoxCollider* crate = Box("Crate", Vec3(2, 3, -4.5f), Vec3(0.5f));
    crate->Owner()->AddComponent<Rigidbody>();
    std::vector<Collider*> overlap;
    // Sixteen colliders exist in all, so filling this reused vector never makes it grow.
    overlap.reserve(64);

    auto frame = [&](int t) {
        for (std::size_t i = 0; i < controllers.size(); ++i) {
            // Each controller walks a circle of radius 0.06 / 0.05 = 1.2 m in about 126 frames,
            // offset by one radian from the previous one.
            const float phase = 0.05f * static_cast<float>(t) + static_cast<float>(i);
            controllers[i]->Move(Vec3(std::cos(phase) * 0.06f, -0.03f, std::sin(phase) * 0.06f));
        }
        for (std::size_t i = 0; i < movingTriggers.size(); ++i)
            movingTriggers[i]->GetTransform().SetPosition(Vec3(-3 + 3.0f * i + std::sin(0.03f * t), 1, 1));
        world.PhysicsStep(0.02f);
        RaycastHit hit;
        world.Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10, kAllLayers, hit);
        world.OverlapSphere(controllers[0]->WorldCentre(), 1.5f, kAllLayers, overlap);
    };
    for (int t = 0; t < 300; ++t) frame(t); // every pair the loop makes has been made once
    int triggersBefore = 0, hitsBefore = 0;
    for (const CallbackCounter* c : counters) {
        triggersBefore += c->Triggers;
        hitsBefore += c->Hits;
    }
    // Nothing but frames runs while the flag is up. It comes down before the first expectation, as
    // the test framework may allocate.
    g_allocations = 0;
    g_counting = true;
    for (int t = 300; t < 600; ++t) frame(t);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    int triggers = 0, hits = 0;
    for (const CallbackCounter* c : counters) {
        triggers += c->Triggers;
        hits += c->Hits;
    }
    // Zero allocations would prove little if no callback had run, so both totals must have grown.
    EXPECT_GT(triggers, triggersBefore) << "trigger events were delivered while counting";
    EXPECT_GT(hits, hitsBefore) << "controllers touched things while counting";
}

} // namespace
} // namespace arena::test
