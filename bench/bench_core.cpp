// Costs of the engine core: resuming sequences, and a frame of a scene.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using namespace arena;

namespace {

class Waiter : public Component {
public:
    Sequence Coroutine_EveryFrame() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    Sequence Coroutine_Sleep() {
        for (;;) co_await WaitSeconds(1e9);
    }
    long ticks = 0;
};

class Ticker : public Component {
public:
    Ticker() { UseHooks(Hook::Frame); }
    void OnFrame() override { ++ticks; }
    long ticks = 0;
};

// 10,000 sequences that all resume every frame: time per frame / 10,000 is
// the cost of one resume (wait test + coroutine resume + re-suspend).
void BM_SequenceResume(benchmark::State& state) {
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    GameObject* go = engine.GetScene().CreateObject("waiters");
    auto* w = go->AddComponent<Waiter>();
    for (int i = 0; i < n; ++i) w->StartSequence(w->Coroutine_EveryFrame());
    engine.Frame(1.0f / 60);
    for (auto _ : state) engine.GetScene().RunSequences(0, engine.GetClock().frameCount += 1);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_resume"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SequenceResume)->Arg(10000);

// 10,000 sequences waiting on a long timer: the cost of testing a wait that
// is not over.
void BM_SequenceWaitingTest(benchmark::State& state) {
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    GameObject* go = engine.GetScene().CreateObject("sleepers");
    auto* w = go->AddComponent<Waiter>();
    for (int i = 0; i < n; ++i) w->StartSequence(w->Coroutine_Sleep());
    for (auto _ : state) engine.GetScene().RunSequences(1, engine.GetClock().frameCount += 1);
    state.counters["ns_per_test"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SequenceWaitingTest)->Arg(10000);

// A whole engine frame with `n` objects, each with one every-frame component.
void BM_FrameWithComponents(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < state.range(0); ++i) engine.GetScene().CreateObject("o")->AddComponent<Ticker>();
    engine.Frame(1.0f / 60);
    for (auto _ : state) engine.Frame(1.0f / 60);
}
BENCHMARK(BM_FrameWithComponents)->Arg(0)->Arg(100)->Arg(1000);

// Starting and finishing a short sequence (frame pool reuse, no heap traffic).
void BM_SequenceStartFinish(benchmark::State& state) {
    Engine engine;
    auto* w = engine.GetScene().CreateObject("w")->AddComponent<Waiter>();
    struct Local {
        static Sequence Quick() { co_return; }
    };
    for (auto _ : state) benchmark::DoNotOptimize(w->StartSequence(Local::Quick()));
}
BENCHMARK(BM_SequenceStartFinish);

} // namespace

BENCHMARK_MAIN();
