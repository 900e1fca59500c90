// Costs of the game's own scenes: the start-up scene, loading a map, a frame
// of a whole match, and the navigation queries the match makes.
#include <benchmark/benchmark.h>


#include <DetourNavMesh.h>

#include "ai/Human.h"
#include "ai/Nextbot.h"
#include "config/ConfigurationNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "content/Content.h"
#include "content/HeadlessMatch.h"
#include "match/Level.h"
#include "match/Interface.h"
#include "match/Map.h"
#include "match/NavMeshTools.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavAreas.h"
#include "platform/nav/NavPath.h"
#include "platform/nav/NavWorld.h"
#include "platform/input/InputSystem.h"
#include "player/Autoplay.h"
#include "platform/store/PlayerPrefs.h"
#include "save/Saves.h"
#include "support/AllocationCounter.h"
#include "support/GameWorld.h"
#include "NavCorridorBench.h"
#include "NavWallsBench.h"

namespace {

constexpr float kFrame = GameWorld::kFrame;
// Timed frames of a match: 150 seconds, from ten seconds in, inside the
// authored three-minute round.
constexpr int kRoundFrames = 150 * 60;

// The headless game; Start loads a map and begins its round.
struct Game : GameWorld {
    void Start(Configuration::MapType map, Configuration::PlayerType side = Configuration::PlayerType::Human) {
        Load(map, side);
        BeginRound();
    }
};

Configuration::MapType MapArg(const benchmark::State& state) { return static_cast<Configuration::MapType>(state.range(0)); }

void MapArgs(benchmark::internal::Benchmark* b) {
    for (int m = 1; m <= 5; ++m) b->Arg(m);
}

// One frame of the start-up scene (the scene-wide services, no match).
void BM_StartupSceneFrame(benchmark::State& state) {
    Game game;
    game.engine->Frame(kFrame);
    for (auto _ : state) game.engine->Frame(kFrame);
}
BENCHMARK(BM_StartupSceneFrame);

// Loading "Maps/Map_X" and spawning everybody (the level's first frame),
// navigation meshes included (built afresh each time: alternating maps).
void BM_LoadMapAndSpawn(benchmark::State& state) {
    Game game;
    const auto map = MapArg(state);
    const auto other = map == Configuration::MapType::Labyrinth ? Configuration::MapType::BigCity : Configuration::MapType::Labyrinth;
    for (auto _ : state) {
        state.PauseTiming();
        game.Start(other);
        state.ResumeTiming();
        HeadlessMatch::Start(map, Configuration::PlayerType::Human);
        game.engine->Frame(kFrame);
    }
    arena::NavWorld* nav = game.engine->GetSystem<arena::NavWorld>();
    std::size_t bytes = 0;
    int polys = 0;
    for (int t = 0; t < nav->AgentTypeCount(); ++t) {
        const dtNavMesh* mesh = nav->Mesh(nav->AgentTypeSettings(t).agentTypeId)->DetourMesh();
        polys += nav->Mesh(nav->AgentTypeSettings(t).agentTypeId)->PolygonCount();
        for (int i = 0; i < mesh->getMaxTiles(); ++i)
            if (const dtMeshTile* tile = mesh->getTile(i); tile && tile->header) bytes += static_cast<std::size_t>(tile->dataSize);
    }
    state.counters["nav_polys"] = polys;
    state.counters["nav_KiB"] = static_cast<double>(bytes) / 1024.0;
    state.SetLabel(std::string(ToString(map)));
}
BENCHMARK(BM_LoadMapAndSpawn)->Apply(MapArgs)->Unit(benchmark::kMillisecond)->Iterations(3);

// One 60 Hz frame of a whole match after the countdown: 39 AI combatants,
// pick-ups, physics, navigation, sequences, and the local player (idle, or
// played by the autoplay bot through the controls). A fixed count of frames,
// all inside one round (frozen frames after the round's end would flatter it).
void MatchFrame(benchmark::State& state, Configuration::PlayerType side, bool autoplay) {
    Game game;
    if (autoplay) {
        game.engine->AddSystem<arena::InputSystem>(); // closes each input frame, as in a headless run
        game.engine->AddSystem<Autoplay>();
    }
    game.Start(MapArg(state), side);
    game.engine->RunFrames(600, kFrame); // countdown over, everybody moving
    game.engine->SetProfiling(true);
    const long before = arena::test::AllocationCount();
    long halfway = before;
    int frame = 0;
    arena::test::SetAllocationCounting(true);
    for (auto _ : state) {
        if (++frame == kRoundFrames / 2) halfway = arena::test::AllocationCount();
        game.engine->Frame(kFrame);
    }
    arena::test::SetAllocationCounting(false);
    // The second half: after every combatant's first death and every pool's
    // first fill, what a match allocates as it goes on.
    state.counters["allocs_per_frame_2nd_half"] =
        static_cast<double>(arena::test::AllocationCount() - halfway) / static_cast<double>(kRoundFrames - kRoundFrames / 2);
    if (Interface::GameStatus() != StatusOfGame::Game) state.SkipWithError("the round ended inside the timed frames");
    state.counters["allocs_per_frame"] =
        static_cast<double>(arena::test::AllocationCount() - before) / static_cast<double>(state.iterations());
    const arena::StageTimes& t = game.engine->Profile();
    const double perFrame = 1e6 / static_cast<double>(t.frames); // microseconds
    state.counters["physics_us"] = t.physics * perFrame;
    state.counters["physicsHooks_us"] = t.physicsHooks * perFrame;
    state.counters["frameHooks_us"] = t.frameHooks * perFrame;
    state.counters["sequences_us"] = t.sequences * perFrame;
    state.counters["crowd_us"] = t.simulate * perFrame;
    state.counters["afterFrame_us"] = (t.afterFrame + t.tween) * perFrame;
    state.counters["scene_us"] = (t.endFrame + t.firstFrame + t.posted + t.render) * perFrame;
    state.counters["x_real_time"] = benchmark::Counter(kFrame * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(std::string(ToString(MapArg(state))) + (autoplay ? std::string(" autoplay ") + std::string(ToString(side)) : ""));
}

void BM_MatchFrame(benchmark::State& state) { MatchFrame(state, Configuration::PlayerType::Human, false); }
// The same with the local player played by the bot, on the side of the second argument (1 Human, 2 Nextbot).
void BM_MatchFrameAutoplay(benchmark::State& state) {
    MatchFrame(state, static_cast<Configuration::PlayerType>(state.range(1)), true);
}
BENCHMARK(BM_MatchFrame)->Apply(MapArgs)->Unit(benchmark::kMicrosecond)->Iterations(kRoundFrames);
BENCHMARK(BM_MatchFrameAutoplay)
    ->ArgsProduct({{1, 2, 3, 4, 5}, {1, 2}})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kRoundFrames);

// The same map with `factor` times the roster (a benchmark-only set-up: the
// extra combatants are spawned by the bench the way the level spawns its own).
void BM_MatchScaling(benchmark::State& state) {
    Game game;
    game.Start(Configuration::MapType::BigCity);
    Level* level = Map::Instance()->CurrentLevel.Get();
    const Configuration& config = Configuration::Data();
    arena::Prefab* nextbotTemplate = arena::Resources::LoadTemplate("Prefabs/Players/Nextbot");
    for (int k = 1; k < state.range(0); ++k) {
        for (int id = 0; id < 25; ++id) {
            Nextbot* n = nextbotTemplate->Instantiate(&level->GetTransform())->GetComponent<Nextbot>();
            n->Set(config.Nextbots()[static_cast<std::size_t>(id)], level->GetRandomMapPoint(), id);
            n->SetPlayerType(Configuration::PlayerType::Nextbot);
            n->SetPlayerInfo(std::make_shared<GamePlayerInfo>(GamePlayerInfo{"extra", 0, {1, 1, 1, 1}}));
        }
        for (int i = 0; i < 14; ++i) {
            Human* h = level->SpawnHuman(level->GetRandomMapPoint());
            h->SetPlayerType(Configuration::PlayerType::Human);
            h->SetPlayerInfo(std::make_shared<GamePlayerInfo>(GamePlayerInfo{"extra", 0, {1, 1, 1, 1}}));
            h->SetNikname("extra", {1, 1, 1, 1});
        }
    }
    game.engine->RunFrames(600, kFrame);
    for (auto _ : state) game.engine->Frame(kFrame);
    if (Interface::GameStatus() != StatusOfGame::Game) state.SkipWithError("the round ended inside the timed frames");
    const double agents = 39.0 * static_cast<double>(state.range(0));
    state.counters["agents"] = agents;
    state.counters["us_per_agent"] = benchmark::Counter(static_cast<double>(state.iterations()) * agents,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MatchScaling)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond)->Iterations(60 * 60);

// 10,000 RandomPoint calls and 1,000 path calculations on a loaded map.
void BM_RandomPoint10k(benchmark::State& state) {
    Game game;
    game.Start(Configuration::MapType::BigCity);
    const arena::Vec3 centre = Map::Instance()->CurrentLevel->GetRandomMapPoint();
    for (auto _ : state)
        for (int i = 0; i < 10000; ++i) benchmark::DoNotOptimize(Velkaro::Tools::NavMesh::RandomPoint(centre, 40, "Loot"));
}
BENCHMARK(BM_RandomPoint10k)->Unit(benchmark::kMillisecond);

void BM_Paths1000(benchmark::State& state) {
    Game game;
    game.Start(Configuration::MapType::BigCity);
    Level* level = Map::Instance()->CurrentLevel.Get();
    std::vector<arena::Vec3> points;
    for (int i = 0; i < 2000; ++i) points.push_back(level->GetRandomMapPoint());
    arena::NavWorld* nav = game.engine->GetSystem<arena::NavWorld>();
    arena::NavPath path;
    int complete = 0;
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) {
            nav->CalculatePath(points[2 * i], points[2 * i + 1], arena::NavAreas::Mask(arena::NavAreas::kWalkable), path);
            complete += path.Status() == arena::NavPathStatus::Complete;
        }
    state.counters["complete_share"] = complete / (1000.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Paths1000)->Unit(benchmark::kMillisecond);

// The next 4 corners of 1,000 corridors on each map's nextbot mesh: Detour's
// dtPathCorridor, then FindCorners over the mesh's corner table.
template <bool kTable>
void FindCornersOnMap(benchmark::State& state) {
    Game game;
    game.Start(MapArg(state));
    const arena::NavMesh& mesh = *game.engine->GetSystem<arena::NavWorld>()->Mesh();
    const std::vector<navbench::Corridor> corridors = navbench::MakeCorridors(mesh, 1000);
    if (kTable) navbench::RunTable(state, mesh, corridors);
    else navbench::RunDetour(state, mesh, corridors);
    state.SetLabel(std::string(ToString(MapArg(state))));
}
void BM_FindCornersDetour(benchmark::State& state) { FindCornersOnMap<false>(state); }
void BM_FindCornersTable(benchmark::State& state) { FindCornersOnMap<true>(state); }
BENCHMARK(BM_FindCornersDetour)->Apply(MapArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindCornersTable)->Apply(MapArgs)->Unit(benchmark::kMicrosecond);

// 1,000 agents walking corridors on each map's nextbot mesh for 60 frames
// (second arg: 0 the move alone, 1 the move and the crowd's sight shortcut):
// Detour's dtPathCorridor, then PathCorridor over the mesh's corner table.
template <class Walker>
void CorridorOnMap(benchmark::State& state) {
    Game game;
    game.Start(MapArg(state));
    const arena::NavMesh& mesh = *game.engine->GetSystem<arena::NavWorld>()->Mesh();
    const std::vector<navbench::Corridor> corridors = navbench::MakeCorridors(mesh, 1000);
    const std::vector<navbench::Walk> walks = navbench::MakeWalks(mesh, corridors);
    navbench::RunWalks<Walker>(state, mesh, walks, static_cast<navbench::WalkCall>(state.range(1)));
    state.SetLabel(std::string(ToString(MapArg(state))));
}
void CorridorArgs(benchmark::internal::Benchmark* b) {
    for (int m = 1; m <= 5; ++m)
        for (int call = 0; call <= 1; ++call) b->Args({m, call});
}
void BM_CorridorDetour(benchmark::State& state) { CorridorOnMap<navbench::DetourWalker>(state); }
void BM_CorridorTable(benchmark::State& state) { CorridorOnMap<navbench::TableWalker>(state); }
BENCHMARK(BM_CorridorDetour)->Apply(CorridorArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CorridorTable)->Apply(CorridorArgs)->Unit(benchmark::kMicrosecond);
// The walls around every agent of both crowds, sampled each half second over
// 30 s of a match on each map: Detour's dtLocalBoundary, then LocalWalls over
// the mesh's tables.
template <bool kTable>
void LocalWallsOnMap(benchmark::State& state) {
    Game game;
    game.Start(MapArg(state));
    game.engine->RunFrames(600, kFrame); // countdown over, everybody moving
    arena::NavWorld& nav = *game.engine->GetSystem<arena::NavWorld>();
    std::vector<navbench::AgentSpot> spots;
    for (int i = 0; i < 60; ++i) {
        game.engine->RunFrames(30, kFrame);
        navbench::AddCrowdSpots(nav, spots);
    }
    if (kTable) navbench::RunWallsTable(state, spots);
    else navbench::RunWallsDetour(state, spots);
    state.counters["spots"] = static_cast<double>(spots.size());
    state.SetLabel(std::string(ToString(MapArg(state))));
}
void BM_LocalWallsDetour(benchmark::State& state) { LocalWallsOnMap<false>(state); }
void BM_LocalWallsTable(benchmark::State& state) { LocalWallsOnMap<true>(state); }
BENCHMARK(BM_LocalWallsDetour)->Apply(MapArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LocalWallsTable)->Apply(MapArgs)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
