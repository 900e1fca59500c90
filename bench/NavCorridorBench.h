#pragma once
// Corner finding on corridors as a crowd holds them (a searched path between
// random points, the agent somewhere in its first polygon, the target at the
// path's end or clamped to a partial path's last polygon), four corners a
// call as DetourCrowd asks: Detour's dtPathCorridor against FindCorners.
#include <benchmark/benchmark.h>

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

} // namespace navbench
