// Costs of the AI humans and their gear: a frame of a whole match with every
// human armed (each weapon type in turn: bullets, rockets, grenades), and one
// shot (a pooled projectile). Each also counts the heap allocations it makes.
// Replacing the global operator new/delete with malloc/free is what the
// allocation count needs; GCC cannot see that they pair up.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "ai/Human.h"
#include "ai/SimpleWeapon.h"
#include "content/Content.h"
#include "content/HeadlessMatch.h"
#include "match/Level.h"
#include "match/Map.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PlayerPrefs.h"
#include "save/Saves.h"
#include "support/AllocationCounter.h"
#include "support/GameWorld.h"

namespace {

constexpr float kFrame = GameWorld::kFrame;

// A BigCity match after the countdown has begun, Human side.
struct Match : GameWorld {
    Match() {
        level = Load(Configuration::MapType::BigCity, Configuration::PlayerType::Human);
        BeginRound();
    }
    Level* level = nullptr;
};

void Report(benchmark::State& state, std::uint64_t allocations) {
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// One frame of a BigCity match after 20 s of play, every human holding a
// weapon (type = the argument) and picking it up again each second. With the
// argument 0 the humans are taken out of the match: the difference is their cost.
void BM_MatchFrameHumansArmed(benchmark::State& state) {
    Match m;
    const auto type = static_cast<LootType>(state.range(0));
    if (state.range(0) == 0)
        for (const auto& h : m.level->Humans()) h->Owner()->SetActive(false);
    auto arm = [&] {
        if (state.range(0) == 0) return;
        for (const auto& h : m.level->Humans())
            if (Human* human = h.Get(); human && human->Enabled()) human->PickUpLoot(type);
    };
    arm();
    m.engine->RunFrames(20 * 60, kFrame);
    std::uint64_t frames = 0, allocations = 0;
    for (auto _ : state) {
        if (++frames % 60 == 0) arm();
        arena::test::SetAllocationCounting(true);
        const long before = arena::test::AllocationCount();
        m.engine->Frame(kFrame);
        allocations += static_cast<std::uint64_t>(arena::test::AllocationCount() - before);
        arena::test::SetAllocationCounting(false);
    }
    Report(state, allocations);
}
BENCHMARK(BM_MatchFrameHumansArmed)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

// SimpleWeapon::Fire: a pooled bullet placed, tagged and launched, with the
// muzzle flash (the pool recycles the oldest shot once full).
void BM_WeaponFire(benchmark::State& state) {
    Match m;
    Human* human = m.level->Humans().front().Get();
    human->PickUpLoot(LootType::Weapon_1);
    SimpleWeapon* weapon = human->CurrentWeapon();
    const arena::Vec3 target = weapon->ShootPoint()->GetTransform().Position() + arena::Vec3(0, 0, 10);
    for (int i = 0; i < 100; ++i) weapon->Fire(target, 1);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        arena::test::SetAllocationCounting(true);
        const long before = arena::test::AllocationCount();
        benchmark::DoNotOptimize(weapon->Fire(target, 1));
        allocations += static_cast<std::uint64_t>(arena::test::AllocationCount() - before);
        arena::test::SetAllocationCounting(false);
    }
    Report(state, allocations);
}
BENCHMARK(BM_WeaponFire)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
