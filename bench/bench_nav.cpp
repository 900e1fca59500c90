// Navigation costs on a level shaped like a match: a 120 x 120 m floor with
// 150 walls at random angles and 12 loot zones.
//   build       one agent type's mesh (cell size in mm, partition)
//   sample      10,000 nearest-point samples (50 m reach, mask Loot)
//   random near 10,000 spawn-point draws (20 tries in a 40 m sphere, 50 m reach)
//   paths       1,000 path calculations between random points across the map
//   crowd       25 agents stepped one 60 Hz frame, new destinations on arrival
//   avoid       obstacle avoidance of one agent (1 neighbour, 5 walls, the
//               crowd's settings): Detour's query and our VelocitySampler on
//               the same 1,024 recorded random scenes
//   corners     4 corners of each of 1,000 corridors, Detour's dtPathCorridor
//               and FindCorners over the mesh's corner table (same answers)
//   corridor    agents walking those corridors for 60 frames each: the move
//               alone, the move and the sight shortcut (the crowd's frame),
//               a moving target; Detour's dtPathCorridor and PathCorridor
//               (same answers)
#include <benchmark/benchmark.h>

#include <cmath>
#include <utility>
#include <vector>

#include <DetourCommon.h>
#include <DetourObstacleAvoidance.h>

#include "platform/base/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavAreas.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/nav/VelocitySampler.h"
#include "NavCorridorBench.h"

namespace {

using namespace arena;

// The fixed seed gives the same walls and loot zones in each run of a build, so timings taken on
// this level can be compared. Adding, removing or reordering a draw changes the geometry that
// follows it, and with it the results of every benchmark here that uses the level.
NavMeshBuildSource MakeArena() {
    RandomGenerator rng(2024);
    NavMeshBuildSource src;
    // The floor's top lies at y = 0. The walls below are centred at 1.5 with a half height of 1.5,
    // so they stand on it and reach 3 m, well above the 0.4 m an agent can climb.
    src.AddBox(Vec3(-60, -0.5f, -60), Vec3(60, 0, 60));
    for (int i = 0; i < 150; ++i) {
        const Vec3 centre(rng.Range(-55.0f, 55.0f), 1.5f, rng.Range(-55.0f, 55.0f));
        const Vec3 half(rng.Range(1.0f, 5.0f), 1.5f, rng.Range(0.2f, 0.6f));
        // Half a turn is enough for every orientation, since a box looks the same after 180
        // degrees.
        src.AddBox(centre, half, AngleAxis(rng.Range(0.0f, 180.0f), kUp));
    }
    for (int i = 0; i < 12; ++i) {
        const Vec3 centre(rng.Range(-50.0f, 50.0f), 0, rng.Range(-50.0f, 50.0f));
        // A square repeats after a quarter turn, hence 0 to 90 degrees. Its corners lie at most
        // about 7.1 m from the centre, so a zone centred at 50 ends by 57.1 and stays on the 60 m
        // floor.
        src.AddAreaBox(centre, Vec3(5, 1, 5), rng.Range(0.0f, 90.0f), NavAreas::kLoot);
    }
    return src;
}

// Only BM_Build passes a cell size; the shared mesh and both worlds are built with 0.
NavAgentSettings Nextbot(float cellSize = 0) {
    NavAgentSettings s;
    s.radius = 0.5f;
    s.height = 2;
    s.maxClimb = 0.4f;
    s.cellSize = cellSize;
    return s;
}

const NavMeshBuildSource& Arena() {
    static const NavMeshBuildSource src = MakeArena();
    return src;
}

// Built on the first call and kept until the process ends, so references to it, and data made from
// it, stay valid. Callers fetch it before their timed loop, which keeps the build out of their
// figures.
NavMesh& ArenaMesh() {
    static NavMesh* mesh = [] {
        auto* m = new NavMesh();
        m->Build(Arena(), Nextbot());
        return m;
    }();
    return *mesh;
}

void BM_Build(benchmark::State& state) {
    // The argument is in whole millimetres because benchmark arguments are integers: 250 becomes a
    // 0.25 m cell.
    NavAgentSettings s = Nextbot(static_cast<float>(state.range(0)) / 1000.0f);
    s.partition = state.range(1) ? NavPartition::Monotone : NavPartition::Watershed;
    int polys = 0;
    for (auto _ : state) {
        // A fresh mesh in each iteration means its construction and destruction are timed along
        // with the build.
        NavMesh mesh;
        if (!mesh.Build(Arena(), s)) state.SkipWithError("build failed");
        polys = mesh.PolygonCount();
    }
    state.counters["polygons"] = polys;
    state.SetLabel(state.range(1) ? "monotone" : "watershed");
}
// Arguments: cell size in millimetres, partition (0 watershed, 1 monotone).
BENCHMARK(BM_Build)->Args({250, 0})->Args({250, 1})->Args({200, 0})->Args({150, 0})->Unit(benchmark::kMillisecond);

// Reseeds on each call, so both masks of BM_Sample10k, and BM_RandomPointNear10k, work on the same
// points. Heights run from 0 to 2 m, so the points mostly hover above the floor and a search has
// to bridge the gap.
std::vector<Vec3> PointsOverTheMap(int n) {
    RandomGenerator rng(9);
    std::vector<Vec3> pts;
    for (int i = 0; i < n; ++i) pts.emplace_back(rng.Range(-60.0f, 60.0f), rng.Range(0.0f, 2.0f), rng.Range(-60.0f, 60.0f));
    return pts;
}

void BM_Sample10k(benchmark::State& state) {
    NavMesh& mesh = ArenaMesh();
    const std::vector<Vec3> pts = PointsOverTheMap(10000);
    const int mask = NavAreas::Mask(static_cast<int>(state.range(0)));
    int hits = 0;
    for (auto _ : state) {
        // Cleared in each pass, so the counter reports hits out of 10,000 for one pass, however
        // many iterations ran.
        hits = 0;
        for (const Vec3& p : pts) {
            NavHit hit;
            hits += mesh.SamplePosition(p, 50, mask, hit);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
    state.SetLabel(state.range(0) == NavAreas::kLoot ? "mask Loot" : "mask Walkable");
}
BENCHMARK(BM_Sample10k)->Arg(NavAreas::kLoot)->Arg(NavAreas::kWalkable)->Unit(benchmark::kMillisecond);

void BM_RandomPointNear10k(benchmark::State& state) {
    // The library may call this function several times while it settles on an iteration count; the
    // static world is built only on the first call.
    static NavWorld* world = [] {
        auto* w = new NavWorld();
        const NavAgentSettings types[] = {Nextbot()};
        w->Build(Arena(), types);
        return w;
    }();
    const std::vector<Vec3> centres = PointsOverTheMap(10000);
    // Seeded before the loop and not in each pass, so the generator's sequence runs on from one
    // pass to the next. The found counter is that of the last pass.
    Random().Seed(3);
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const Vec3& c : centres) {
            bool ok = false;
            benchmark::DoNotOptimize(world->RandomPointNear(c, 40, NavAreas::Mask(NavAreas::kLoot), 50, 20, &ok));
            found += ok;
        }
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_RandomPointNear10k)->Unit(benchmark::kMillisecond);

void BM_Paths1k(benchmark::State& state) {
    NavMesh& mesh = ArenaMesh();
    Random().Seed(11);
    // Two ends for each of the 1,000 paths: path i runs from ends[2i] to ends[2i + 1], so the last
    // one uses 1998 and 1999.
    std::vector<Vec3> ends(2000);
    for (Vec3& p : ends) mesh.RandomPoint(NavAreas::Mask(NavAreas::kWalkable), p);
    // One object receives every result, so its status and corners have to be read before the next
    // calculation.
    NavPath path;
    int complete = 0, corners = 0;
    for (auto _ : state) {
        complete = corners = 0;
        for (int i = 0; i < 1000; ++i) {
            mesh.CalculatePath(ends[2 * i], ends[2 * i + 1], NavAreas::Mask(NavAreas::kWalkable), path);
            complete += path.Status() == NavPathStatus::Complete;
            corners += path.CornerCount();
        }
    }
    state.counters["complete"] = complete;
    // An average over all 1,000 requests, including those that did not complete: 4,500 corners
    // would show as 4.5.
    state.counters["corners/path"] = corners / 1000.0;
}
BENCHMARK(BM_Paths1k)->Unit(benchmark::kMillisecond);

void BM_Crowd25(benchmark::State& state) {
    Engine engine;
    NavWorld& world = engine.AddSystem<NavWorld>();
    const NavAgentSettings types[] = {Nextbot()};
    if (!world.Build(Arena(), types)) {
        state.SkipWithError("build failed");
        return;
    }
    // Seeded before the start points, speeds and targets are drawn, so each call of this function
    // sets up the crowd from the same sequence.
    Random().Seed(5);
    const int loot = NavAreas::Mask(NavAreas::kLoot);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 25; ++i) {
        Vec3 p;
        world.RandomPoint(loot, p);
        GameObject* go = engine.GetScene().CreateObject("nextbot");
        // The position is set before the agent component is added, so the component never finds
        // the object at its default place.
        go->GetTransform().SetPosition(p);
        auto* a = go->AddComponent<NavMeshAgent>();
        a->SetSpeed(Random().Range(6.0f, 10.0f));
        agents.push_back(a);
    }
    // Drawn ahead of time, so that the search for a destination is not part of the timed frame.
    // The list is used as a ring: the first 25 go to the agents, the first arrival takes index 25,
    // and after 4095 it starts again at 0.
    std::vector<Vec3> targets(4096);
    for (Vec3& t : targets) t = world.RandomPointNear(Vec3(Random().Range(-50.0f, 50.0f), 0, Random().Range(-50.0f, 50.0f)), 30, loot, 50, 20);
    std::size_t next = 0;
    for (NavMeshAgent* a : agents) a->SetDestination(targets[next++ % targets.size()]);
    long retargets = 0;
    for (auto _ : state) {
        // Steps the navigation world directly instead of a whole engine frame, so other engine
        // work stays out of the timing.
        world.Simulate(1.0f / 60.0f);
        for (NavMeshAgent* a : agents) {
            const Vec3 d = a->Owner()->GetTransform().Position() - a->Destination();
            // Compares squared lengths, which needs no root: an agent has arrived when it is less
            // than 1 m away, height included.
            if (glm::dot(d, d) < 1.0f) {
                a->SetDestination(targets[next++ % targets.size()]);
                ++retargets;
            }
        }
    }
    state.counters["retargets"] = static_cast<double>(retargets);
}
BENCHMARK(BM_Crowd25)->Unit(benchmark::kMicrosecond);

// One agent's avoidance input as the crowd builds it: a neighbour within the
// 2.5 m query range, five walls within it that the agent faces (one in twenty
// within a centimetre), heading at 6-10 m/s.
struct AvoidScene {
    float pos[3], vel[3], dvel[3];
    float rad, vmax;
    float circle[3], circleVel[3], circleDvel[3];
    float circleRad;
    // Indexed by wall, then end point, then coordinate.
    float walls[5][2][3];
};

std::vector<AvoidScene> RecordAvoidScenes() {
    RandomGenerator rng(17);
    // Writes a level vector of the given length in a random direction, using up one random number.
    auto dir = [&](float len, float* out) {
        const float a = rng.Range(0.0f, 6.2831853f);
        out[0] = std::cos(a) * len;
        out[1] = 0;
        out[2] = std::sin(a) * len;
    };
    std::vector<AvoidScene> scenes(1024);
    for (AvoidScene& s : scenes) {
        s.pos[0] = rng.Range(-50.0f, 50.0f);
        s.pos[1] = 0;
        s.pos[2] = rng.Range(-50.0f, 50.0f);
        s.rad = 0.5f;
        s.vmax = rng.Range(6.0f, 10.0f);
        dir(s.vmax, s.dvel);
        // Current velocity: the desired one, turned a little and a bit slower.
        const float turn = rng.Range(-0.5f, 0.5f), slow = rng.Range(0.7f, 1.0f);
        // Turns the desired velocity about the vertical and then scales it. With dvel (8, 0, 0),
        // turn 0.5 and slow 0.75 this gives about (5.27, 0, 2.88), a speed of 6.
        s.vel[0] = (s.dvel[0] * std::cos(turn) - s.dvel[2] * std::sin(turn)) * slow;
        s.vel[1] = 0;
        s.vel[2] = (s.dvel[0] * std::sin(turn) + s.dvel[2] * std::cos(turn)) * slow;
        float off[3];
        // At least 1 m away, the sum of the two 0.5 m radii, so the neighbour may touch the agent
        // but hardly overlap it.
        dir(rng.Range(1.0f, 2.5f), off);
        for (int k = 0; k < 3; ++k) s.circle[k] = s.pos[k] + off[k];
        s.circleRad = 0.5f;
        dir(rng.Range(6.0f, 10.0f), s.circleVel);
        dir(rng.Range(6.0f, 10.0f), s.circleDvel);
        for (auto& w : s.walls) {
            float a[3], b[3];
            if (rng.Range(0.0f, 1.0f) < 0.05f) {
                // Through a point up to 9 mm to the side of the agent.
                float u[3];
                dir(1, u);
                const float len = rng.Range(0.5f, 3.0f), side = rng.Range(0.0f, 0.009f);
                // (-u[2], u[0]) is perpendicular to u, and both ends are shifted along it by the
                // same amount. With u = (1, 0, 0), len 2 and side 0.005 the wall runs from (2, 0,
                // 0.005) to (-2, 0, 0.005), passing 5 mm from the agent.
                a[0] = u[0] * len - u[2] * side, a[1] = 0, a[2] = u[2] * len + u[0] * side;
                b[0] = -u[0] * len - u[2] * side, b[1] = 0, b[2] = -u[2] * len + u[0] * side;
            } else {
                dir(rng.Range(0.3f, 2.5f), a);
                dir(rng.Range(0.3f, 2.5f), b);
            }
            for (int k = 0; k < 3; ++k) {
                w[0][k] = s.pos[k] + a[k];
                w[1][k] = s.pos[k] + b[k];
            }
            // Swapping the ends flips the sign of the area, so each wall ends up wound the same
            // way as seen from the agent. Seen from the origin, (2, 0, 1) to (2, 0, -1) gives +4
            // and is kept; the reverse gives -4 and is swapped.
            if (dtTriArea2D(s.pos, w[0], w[1]) < 0) std::swap(w[0], w[1]);
        }
    }
    return scenes;
}

// Out of line, so a profiler (callgrind) counts each side as one call per
// pass over the scenes.
[[gnu::noinline]] float AvoidWithDetour(dtObstacleAvoidanceQuery& q, const std::vector<AvoidScene>& scenes,
                                        const dtObstacleAvoidanceParams& params) {
    float sum = 0;
    for (const AvoidScene& s : scenes) {
        // Drops the previous scene's circle and walls, which would otherwise pile up in the query.
        q.reset();
        q.addCircle(s.circle, s.circleRad, s.circleVel, s.circleDvel);
        for (const auto& w : s.walls) q.addSegment(w[0], w[1]);
        float nvel[3];
        q.sampleVelocityAdaptive(s.pos, s.rad, s.vmax, s.vel, s.dvel, nvel, &params);
        sum += nvel[0] + nvel[2];
    }
    return sum;
}

// Must feed the scenes in the same way as AvoidWithDetour, or the two timings no longer compare
// like with like. The returned sum gives the caller a value that depends on every result, so the
// work cannot be dropped.
[[gnu::noinline]] float AvoidWithSampler(VelocitySampler& q, const std::vector<AvoidScene>& scenes,
                                         const dtObstacleAvoidanceParams& params) {
    float sum = 0;
    for (const AvoidScene& s : scenes) {
        q.Reset();
        q.AddCircle(s.circle, s.circleRad, s.circleVel, s.circleDvel);
        for (const auto& w : s.walls) q.AddSegment(w[0], w[1]);
        float nvel[3];
        q.SampleAdaptive(s.pos, s.rad, s.vmax, s.vel, s.dvel, nvel, params);
        sum += nvel[0] + nvel[2];
    }
    return sum;
}

void BM_AvoidDetour(benchmark::State& state) {
    const std::vector<AvoidScene> scenes = RecordAvoidScenes();
    const dtObstacleAvoidanceParams& params = CrowdAvoidanceParams();
    dtObstacleAvoidanceQuery* q = dtAllocObstacleAvoidanceQuery();
    // Room for 6 circles and 8 segments; a scene adds 1 and 5.
    q->init(6, 8);
    for (auto _ : state) benchmark::DoNotOptimize(AvoidWithDetour(*q, scenes, params));
    dtFreeObstacleAvoidanceQuery(q);
    // Counts scenes, not passes, so the reported rate is single avoidance queries per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scenes.size()));
}
BENCHMARK(BM_AvoidDetour)->Unit(benchmark::kMicrosecond);

void BM_AvoidSampler(benchmark::State& state) {
    const std::vector<AvoidScene> scenes = RecordAvoidScenes();
    const dtObstacleAvoidanceParams& params = CrowdAvoidanceParams();
    VelocitySampler q;
    for (auto _ : state) benchmark::DoNotOptimize(AvoidWithSampler(q, scenes, params));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scenes.size()));
}
BENCHMARK(BM_AvoidSampler)->Unit(benchmark::kMicrosecond);
const std::vector<navbench::Corridor>& ArenaCorridors() {
    static const std::vector<navbench::Corridor> corridors = navbench::MakeCorridors(ArenaMesh(), 1000);
    return corridors;
}

void BM_FindCornersDetour(benchmark::State& state) { navbench::RunDetour(state, ArenaMesh(), ArenaCorridors()); }
BENCHMARK(BM_FindCornersDetour)->Unit(benchmark::kMicrosecond);

void BM_FindCornersTable(benchmark::State& state) { navbench::RunTable(state, ArenaMesh(), ArenaCorridors()); }
BENCHMARK(BM_FindCornersTable)->Unit(benchmark::kMicrosecond);

// The first call sets off the whole chain of mesh, corridors and walks. It happens while the
// arguments of RunWalks are evaluated, and both walkers then get the same walks.
const std::vector<navbench::Walk>& ArenaWalks() {
    static const std::vector<navbench::Walk> walks = navbench::MakeWalks(ArenaMesh(), ArenaCorridors());
    return walks;
}

// Arg: 0 the move alone, 1 the move and the sight shortcut, 2 the target's move.
void BM_CorridorDetour(benchmark::State& state) {
    // The argument is cast straight to WalkCall, so the enumerators' values have to keep matching
    // 0, 1 and 2.
    navbench::RunWalks<navbench::DetourWalker>(state, ArenaMesh(), ArenaWalks(),
                                               static_cast<navbench::WalkCall>(state.range(0)));
}
BENCHMARK(BM_CorridorDetour)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_CorridorTable(benchmark::State& state) {
    navbench::RunWalks<navbench::TableWalker>(state, ArenaMesh(), ArenaWalks(),
                                              static_cast<navbench::WalkCall>(state.range(0)));
}
BENCHMARK(BM_CorridorTable)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
