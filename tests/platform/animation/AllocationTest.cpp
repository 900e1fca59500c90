// Counts heap allocations while animators run, through a replaced global
// operator new.
#include <atomic>
#include <cstdlib>
#include <new>

#include "AnimatorFixture.h"

// AddressSanitizer brings its own operator new; the count is taken without it.
#if defined(__SANITIZE_ADDRESS__)
#define ARENA_COUNT_ALLOCATIONS 0
#else
#define ARENA_COUNT_ALLOCATIONS 1
#endif

namespace {
// Constant-initialised, so it is ready even for allocations made by other globals' constructors,
// and atomic because any thread may allocate.
std::atomic<long> g_allocations{0};
}

#if ARENA_COUNT_ALLOCATIONS
// The standard library's default array and nothrow forms call this one, so they are counted too.
// malloc(0) may return null, which would look like running out of memory, so a size of zero asks
// for one byte.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Must be replaced together with operator new: the memory comes from malloc, so free has to
// release it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace arena::test {
namespace {

class AllocationTest : public AnimatorTest {};

TEST_F(AllocationTest, SteadyStateFramesDoNotAllocate) {
    // A plain if rather than #if, so the test body still compiles when the count is off.
    if (!ARENA_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    auto c = std::make_shared<AnimatorController>("arms");
    c->AddParameter("Movement", ParameterKind::Float);
    c->AddParameter("Aim", ParameterKind::Bool);
    c->AddParameter("Fire", ParameterKind::Trigger);
    c->AddParameter("Alpha Action Offset", ParameterKind::Float);
    const int base = c->AddLayer("Base");
    c->AddState(base, {.name = "Idle", .length = 0.5f, .loop = true});
    c->AddEvent(base, "Idle", 0.25f, "Step");
    c->AddEvent(base, "Idle", 0.75f, "Step");
    const int overlay = c->AddLayer("Layer Overlay");
    c->AddState(overlay, {.name = "Default", .length = 1, .loop = true});
    c->AddState(overlay, {.name = "Fire", .length = 0.2f});
    c->AddEvent(overlay, "Fire", 0.1f, "EjectCasing");
    c->AddCurve(overlay, "Fire", "Alpha Action Offset", {{0, 1}, {1, 0}});
    c->AddTransition(overlay, {.from = "*", .to = "Fire", .conditions = {{"Fire", ConditionMode::If}}, .duration = 0.05f});
    c->AddTransition(overlay, {.from = "Fire", .to = "Default", .duration = 0.05f, .hasExitTime = true, .exitTime = 1});
    Make(c);
    // Hashed at compile time, so no name strings are built inside the frames. The parameter and
    // the state named Fire share one hash; the call it is passed to decides which is meant.
    static constexpr NameHash kMovement = StringToHash("Movement");
    static constexpr NameHash kAim = StringToHash("Aim");
    static constexpr NameHash kFire = StringToHash("Fire");
    static constexpr NameHash kFireState = StringToHash("Fire");

    // A trigger every 20 frames, a third of a second, leaves the 0.2 s Fire state time to end.
    // Every 100th frame sets the trigger and cross-fades together.
    auto frame = [&](int i) {
        animator->SetFloat(kMovement, (i % 40) / 40.0f, 0.15f, 1 / 60.0f);
        animator->SetBool(kAim, i % 30 < 15);
        if (i % 20 == 0) animator->SetTrigger(kFire);
        if (i % 50 == 0) animator->CrossFade(kFireState, 0.05f, 1, 0);
        engine.Frame(1 / 60.0f);
    };
    for (int i = 0; i < 120; ++i) frame(i); // warm-up: buffers reach their size
    const std::size_t heardBefore = receiver->heard.size();
    // The receiver's own list must not grow while counting, so its room is reserved before the
    // counter is read.
    receiver->heard.reserve(heardBefore + 1000);
    const long before = g_allocations.load();
    for (int i = 120; i < 720; ++i) frame(i);
    // Read before the checks below, which may allocate themselves.
    const long allocations = g_allocations.load() - before;
    // Ten seconds of the half-second Idle loop give about 40 Step events, so passing 50 also needs
    // Fire's events from the overlay.
    EXPECT_GT(receiver->heard.size(), heardBefore + 50) << "events must have fired in the measured frames";
    EXPECT_EQ(allocations, 0);
}

} // namespace
} // namespace arena::test
