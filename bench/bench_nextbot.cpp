// Costs of the nextbots alone, on a flat 100 x 100 m test ground with its own
// navigation meshes: one 60 Hz frame with 25 nextbots roaming, and with 25
// nextbots each chasing a moving target; the same ground with only the
// targets is the baseline to subtract.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "../tests/ai/MatchFixture.h"
#include "../tests/support/TargetDummy.h"

namespace {

constexpr int kNextbots = 25;

enum class Scene { TargetsOnly, Roaming, Chasing };

// Targets run in circles of 3 m at 4 m/s, spread over a 5 x 5 grid 18 m apart
// (out of each other's nextbots' detection range at the start).
struct Ground {
    explicit Ground(Scene scene) {
        MatchFixture::FlatArena layout;
        layout.halfSize = 50;
        fixture.LoadFlatArena(layout);
        for (int i = 0; i < kNextbots; ++i) {
            const arena::Vec3 cell((i % 5 - 2) * 18.0f, 0, (i / 5 - 2) * 18.0f);
            if (scene != Scene::Roaming) {
                targets.push_back(TargetDummy::Make(fixture.Scene(), "Human", cell + arena::Vec3(3, 0, 0), 1e9f));
                centres.push_back(cell);
            }
            if (scene != Scene::TargetsOnly) fixture.SpawnNextbot(cell - arena::Vec3(3, 0, 0), i);
        }
        Interface::SetGameStatus(StatusOfGame::Game);
        fixture.Run(Nextbot::kStartDelay + 1); // past the start delay: roaming or chasing
    }
    void Frame() {
        angle += 4.0f / 3.0f * MatchFixture::kFrame;
        for (std::size_t i = 0; i < targets.size(); ++i)
            targets[i]->Place(centres[i] + arena::Vec3(3 * std::cos(angle + i), 0, 3 * std::sin(angle + i)));
        fixture.engine->Frame(MatchFixture::kFrame);
    }
    MatchFixture fixture;
    std::vector<TargetDummy*> targets;
    std::vector<arena::Vec3> centres;
    float angle = 0;
};

void BM_NextbotGroundFrame(benchmark::State& state) {
    const auto scene = static_cast<Scene>(state.range(0));
    Ground ground(scene);
    for (auto _ : state) ground.Frame();
    int chasing = 0;
    if (const Level* level = ground.fixture.CurrentLevel())
        for (arena::Transform* child : level->GetTransform().Children())
            if (const Nextbot* n = child->Owner()->GetComponent<Nextbot>()) chasing += n->TargetPlayer() != nullptr;
    state.counters["chasing"] = chasing;
    state.counters["x_real_time"] =
        benchmark::Counter(MatchFixture::kFrame * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(scene == Scene::TargetsOnly ? "targets only" : scene == Scene::Roaming ? "25 roaming" : "25 chasing");
}
BENCHMARK(BM_NextbotGroundFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
