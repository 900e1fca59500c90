#pragma once
// Corner finding on corridors as a crowd holds them (a searched path between
// random points, the agent somewhere in its first polygon, the target at the
// path's end or clamped to a partial path's last polygon), four corners a
// call as DetourCrowd asks: Detour's dtPathCorridor against FindCorners.
// Then agents walking those corridors, a second of 60 Hz frames each:
// Detour's dtPathCorridor against PathCorridor, given the same moves.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include "platform/nav/FindCorners.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/PathCorridor.h"

namespace navbench {

constexpr int kCorridorCapacity = 256;
constexpr int kCrowdCorners = 4; // DT_CROWDAGENT_MAX_CORNERS

struct Corridor {
    float pos[3];
    float target[3];
    std::vector<std::uint32_t> path;
};

inline std::mt19937& CorridorRng() {
    static std::mt19937 rng;
    return rng;
}
inline float CorridorUnit() { return std::uniform_real_distribution<float>(0.0f, 0.99999994f)(CorridorRng()); }

inline std::vector<Corridor> MakeCorridors(const arena::NavMesh& mesh, int count) {
    CorridorRng().seed(17);
    const dtNavMeshQuery& query = *mesh.DetourQuery();
    const dtQueryFilter filter; // every polygon
    std::vector<Corridor> out;
    std::vector<dtPolyRef> polys(kCorridorCapacity - 1);
    while (static_cast<int>(out.size()) < count) {
        dtPolyRef a = 0, b = 0;
        float pa[3], pb[3];
        query.findRandomPoint(&filter, CorridorUnit, &a, pa);
        query.findRandomPoint(&filter, CorridorUnit, &b, pb);
        int n = 0;
        query.findPath(a, b, pa, pb, &filter, polys.data(), &n, static_cast<int>(polys.size()));
        if (n == 0) continue;
        Corridor c;
        dtVcopy(c.pos, pa);
        if (polys[n - 1] == b) dtVcopy(c.target, pb);
        else query.closestPointOnPoly(polys[n - 1], pb, c.target, nullptr);
        c.path.assign(polys.begin(), polys.begin() + n);
        out.push_back(std::move(c));
    }
    return out;
}

struct CornerBuffers {
    float verts[kCrowdCorners * 3];
    unsigned char flags[kCrowdCorners];
    dtPolyRef polys[kCrowdCorners];
};

inline void RunDetour(benchmark::State& state, const arena::NavMesh& mesh, const std::vector<Corridor>& corridors) {
    const int n = static_cast<int>(corridors.size());
    auto held = std::make_unique<dtPathCorridor[]>(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        held[i].init(kCorridorCapacity);
        held[i].reset(corridors[i].path[0], corridors[i].pos);
        held[i].setCorridor(corridors[i].target, corridors[i].path.data(), static_cast<int>(corridors[i].path.size()));
    }
    dtNavMeshQuery* query = mesh.DetourQuery();
    const dtQueryFilter filter;
    CornerBuffers out;
    long corners = 0;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) corners += held[i].findCorners(out.verts, out.flags, out.polys, kCrowdCorners, query, &filter);
        benchmark::DoNotOptimize(out);
    }
    state.counters["corners/call"] = static_cast<double>(corners) / (static_cast<double>(state.iterations()) * n);
    state.SetItemsProcessed(state.iterations() * n);
}

inline void RunTable(benchmark::State& state, const arena::NavMesh& mesh, const std::vector<Corridor>& corridors) {
    const int n = static_cast<int>(corridors.size());
    CornerBuffers out;
    long corners = 0;
    for (auto _ : state) {
        for (const Corridor& c : corridors)
            corners += arena::FindCorners(mesh, c.pos, c.target, c.path.data(), static_cast<int>(c.path.size()), out.verts,
                                          out.flags, out.polys, kCrowdCorners);
        benchmark::DoNotOptimize(out);
    }
    state.counters["corners/call"] = static_cast<double>(corners) / (static_cast<double>(state.iterations()) * n);
    state.SetItemsProcessed(state.iterations() * n);
}

// An agent's walk along a corridor, recorded once from Detour's corridor:
// where it steps each frame (a 60 Hz step towards its next corner, nudged
// aside a little as avoidance does), the corner after that (the crowd's sight
// shortcut aims there), and where its moving target slides to.
constexpr int kWalkFrames = 60;
constexpr float kWalkStep = 3.5f / 60;  // metres a frame
constexpr float kSightRange = 15;       // metres: the crowd's 30 radii of 0.5 m
constexpr float kTargetStep = 0.05f;    // metres a frame

struct Walk {
    const Corridor* corridor;
    std::vector<float> steps;   // 3 floats a frame
    std::vector<float> sights;  // 3 floats a frame
    std::vector<float> targets; // 3 floats a frame
};

inline std::vector<Walk> MakeWalks(const arena::NavMesh& mesh, const std::vector<Corridor>& corridors) {
    CorridorRng().seed(23);
    dtNavMeshQuery* query = mesh.DetourQuery();
    const dtQueryFilter filter;
    std::vector<Walk> walks;
    dtPathCorridor c;
    c.init(kCorridorCapacity);
    for (const Corridor& k : corridors) {
        Walk w{&k, {}, {}, {}};
        c.reset(k.path[0], k.pos);
        c.setCorridor(k.target, k.path.data(), static_cast<int>(k.path.size()));
        float target[3];
        dtVcopy(target, k.target);
        for (int f = 0; f < kWalkFrames; ++f) {
            CornerBuffers out;
            const int n = c.findCorners(out.verts, out.flags, out.polys, kCrowdCorners, query, &filter);
            float to[3], dir[3];
            dtVcopy(to, c.getPos());
            if (n > 0) {
                dtVsub(dir, out.verts, c.getPos());
                dir[1] = 0;
                const float len = dtVlen(dir);
                if (len > 1e-4f) dtVmad(to, to, dir, dtMin(kWalkStep, len) / len);
            }
            to[0] += (CorridorUnit() - 0.5f) * 0.02f;
            to[2] += (CorridorUnit() - 0.5f) * 0.02f;
            const float* next = n > 0 ? &out.verts[dtMin(1, n - 1) * 3] : c.getPos();
            w.steps.insert(w.steps.end(), to, to + 3);
            w.sights.insert(w.sights.end(), next, next + 3);
            c.movePosition(to, query, &filter);
            c.optimizePathVisibility(next, kSightRange, query, &filter);
            const float a = CorridorUnit() * 6.2831853f;
            target[0] += kTargetStep * std::cos(a);
            target[2] += kTargetStep * std::sin(a);
            w.targets.insert(w.targets.end(), target, target + 3);
        }
        walks.push_back(std::move(w));
    }
    return walks;
}

// What each frame of a walk asks of the corridor.
enum class WalkCall { Move, MoveAndSight, MoveTarget };

// The two corridors behind one face.
struct DetourWalker {
    dtPathCorridor c;
    dtNavMeshQuery* query;
    dtQueryFilter filter;
    explicit DetourWalker(const arena::NavMesh& mesh) : query(mesh.DetourQuery()) { c.init(kCorridorCapacity); }
    void Start(const Corridor& k) {
        c.reset(k.path[0], k.pos);
        c.setCorridor(k.target, k.path.data(), static_cast<int>(k.path.size()));
    }
    void Move(const float* p) { c.movePosition(p, query, &filter); }
    void Sight(const float* next) { c.optimizePathVisibility(next, kSightRange, query, &filter); }
    void MoveTarget(const float* p) { c.moveTargetPosition(p, query, &filter); }
    int Count() const { return c.getPathCount(); }
};

struct TableWalker {
    arena::PathCorridor c;
    const arena::NavMesh& mesh;
    dtQueryFilter filter;
    explicit TableWalker(const arena::NavMesh& m) : mesh(m) { c.Init(kCorridorCapacity); }
    void Start(const Corridor& k) {
        c.Reset(k.path[0], k.pos);
        c.SetCorridor(k.target, k.path.data(), static_cast<int>(k.path.size()));
    }
    void Move(const float* p) { c.MovePosition(p, mesh, filter); }
    void Sight(const float* next) { c.OptimizePathVisibility(next, kSightRange, mesh, filter); }
    void MoveTarget(const float* p) { c.MoveTargetPosition(p, mesh, filter); }
    int Count() const { return c.PathCount(); }
};

// Every walk once an iteration; the corridor is set up again at the start
// of each walk (one setCorridor per kWalkFrames calls, the same for both).
template <class Walker>
void RunWalks(benchmark::State& state, const arena::NavMesh& mesh, const std::vector<Walk>& walks, WalkCall call) {
    Walker walker(mesh);
    long polys = 0;
    for (auto _ : state) {
        for (const Walk& w : walks) {
            walker.Start(*w.corridor);
            for (int f = 0; f < kWalkFrames; ++f) {
                if (call == WalkCall::MoveTarget) {
                    walker.MoveTarget(&w.targets[f * 3]);
                    continue;
                }
                walker.Move(&w.steps[f * 3]);
                if (call == WalkCall::MoveAndSight) walker.Sight(&w.sights[f * 3]);
            }
            polys += walker.Count();
        }
    }
    const double calls = static_cast<double>(state.iterations()) * static_cast<double>(walks.size()) * kWalkFrames;
    state.counters["time/frame"] = benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["polys_at_end"] = static_cast<double>(polys) / (static_cast<double>(state.iterations()) * walks.size());
    state.SetItemsProcessed(static_cast<int64_t>(calls));
}

} // namespace navbench
