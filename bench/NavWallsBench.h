#pragma once
// The walls around agents as a crowd gathers them, at places recorded from a
// match (every agent of every crowd, on the polygon under it, at its query
// range of five radii): Detour's dtLocalBoundary against LocalWalls over the
// mesh's tables.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include <DetourLocalBoundary.h>
#include <DetourNavMeshQuery.h>

#include "platform/nav/LocalWalls.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavWorld.h"
#include "platform/nav/NearestPoly.h"

namespace navbench {

constexpr float kQueryRangeRadii = 5; // NavCrowd's query range

struct AgentSpot {
    const arena::NavMesh* mesh;
    std::uint32_t ref;
    float pos[3];
    float range;
};

// The crowd's filter: every flag in, none out.
inline dtQueryFilter CrowdFilter() {
    dtQueryFilter f;
    f.setIncludeFlags(0xffff);
    f.setExcludeFlags(0);
    return f;
}

// Where every agent of every crowd stands now, on the polygon under it.
inline void AddCrowdSpots(arena::NavWorld& nav, std::vector<AgentSpot>& out) {
    const dtQueryFilter filter = CrowdFilter();
    for (int t = 0; t < nav.AgentTypeCount(); ++t) {
        const arena::NavAgentSettings& settings = nav.AgentTypeSettings(t);
        const arena::NavMesh& mesh = *nav.Mesh(settings.agentTypeId);
        const arena::NavCrowd& crowd = *nav.Crowd(settings.agentTypeId);
        for (int slot = 0; slot < crowd.Capacity(); ++slot) {
            if (!crowd.OnMesh(slot)) continue;
            const arena::Vec3 p = crowd.Position(slot);
            float onMesh[3];
            const std::uint32_t ref =
                arena::FindNearestPoly(*mesh.DetourQuery(), &p.x, &mesh.PlacementExtents().x, filter, onMesh);
            if (ref) out.push_back({&mesh, ref, {p.x, p.y, p.z}, settings.radius * kQueryRangeRadii});
        }
    }
}

inline void CountWalls(benchmark::State& state, long walls, long polys, std::size_t n) {
    const double calls = static_cast<double>(state.iterations()) * static_cast<double>(n);
    state.counters["walls/call"] = static_cast<double>(walls) / calls;
    if (polys > 0) state.counters["polys/call"] = static_cast<double>(polys) / calls;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}

// Out of line, so that callgrind can count them alone
// (--toggle-collect='navbench::RunWalls*').
[[gnu::noinline]] inline void RunWallsDetour(benchmark::State& state, const std::vector<AgentSpot>& spots) {
    const dtQueryFilter filter = CrowdFilter();
    dtLocalBoundary boundary;
    long walls = 0;
    for (auto _ : state) {
        for (const AgentSpot& s : spots) {
            boundary.update(s.ref, s.pos, s.range, s.mesh->DetourQuery(), &filter);
            walls += boundary.getSegmentCount();
        }
        benchmark::DoNotOptimize(boundary);
    }
    CountWalls(state, walls, 0, spots.size()); // Detour keeps its polygons to itself
}

[[gnu::noinline]] inline void RunWallsTable(benchmark::State& state, const std::vector<AgentSpot>& spots) {
    const dtQueryFilter filter = CrowdFilter();
    arena::LocalWalls walls;
    long segments = 0, polys = 0;
    for (auto _ : state) {
        for (const AgentSpot& s : spots) {
            walls.Update(*s.mesh, s.ref, s.pos, s.range, filter);
            segments += walls.SegmentCount();
            polys += walls.PolyCount();
        }
        benchmark::DoNotOptimize(walls);
    }
    CountWalls(state, segments, polys, spots.size());
}

} // namespace navbench
