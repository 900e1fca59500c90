// The walls around an agent over the wall table are exactly dtLocalBoundary's
// (same centre, count and bits of every segment, and the polygons of Detour's
// neighbourhood search), on both agent meshes of every map: agents inside
// polygons, on edges and corners, on and just off walls, along corridors,
// above or below the mesh, on a polygon next to their own, with the crowd's
// query ranges and some far wider; bad refs and input go to Detour alike. A
// boundary never updated or reset is Detour's too.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <DetourCommon.h>
#include <DetourLocalBoundary.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "MatchWorld.h"
#include "SurfaceCases.h"
#include "config/ConfigurationNames.h"
#include "platform/nav/LocalWallTable.h"
#include "platform/nav/LocalWalls.h"
#include "platform/nav/NavAreaIds.h"
#include "platform/nav/NavAreas.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavWorld.h"

namespace {

constexpr int kMaxPolys = arena::LocalWalls::kMaxPolys;

std::mt19937 gRng(23);
float Unit() { return std::uniform_real_distribution<float>(0.0f, 0.99999994f)(gRng); }
int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(gRng); }

struct Spot {
    dtPolyRef ref = 0;
    float pos[3] = {0, 0, 0};
    float range = 0;
};

// Agent places on one mesh, as a crowd has them and some it should not.
class SpotMaker {
public:
    SpotMaker(const dtNavMeshQuery& query, const dtQueryFilter& filter)
        : _query(query), _filter(filter), _mesh(*query.getAttachedNavMesh()), _tile(*_mesh.getTile(0)),
          _base(_mesh.getPolyRefBase(&_tile)) {
        for (int i = 0; i < _tile.header->polyCount; ++i)
            for (int e = 0; e < _tile.polys[i].vertCount; ++e)
                if (_tile.polys[i].neis[e] == 0) _walls.push_back({_base + static_cast<dtPolyRef>(i), e});
    }

    Spot Make(int kind) {
        Spot s;
        RandomPoint(s.ref, s.pos);
        const dtPoly& poly = PolyOf(s.ref);
        const int e = Below(poly.vertCount);
        switch (kind) {
        case 0: break; // inside
        case 1: dtVlerp(s.pos, Vert(poly, e), Vert(poly, e + 1), Unit()); break;
        case 2: dtVcopy(s.pos, Vert(poly, e)); break;
        case 3: OnWall(s); break;
        case 4: InCorridor(s); break;
        case 5: s.pos[1] += (Unit() - 0.5f) * 3; break;
        default: {
            // On a neighbour's side of the shared edge: the corridor's first
            // polygon lags the agent by a step.
            const std::vector<dtPolyRef> next = Neighbours(s.ref);
            if (!next.empty()) s.ref = next[Below(static_cast<int>(next.size()))];
            break;
        }
        }
        // The crowd's ranges: five agent radii of 0.3 to 1.5 m; now and
        // then none, the widest the table answers, or wider.
        static const float kOdd[] = {0.0f, 0.01f, arena::LocalWallTable::kMaxRange, 12.0f, 60.0f};
        s.range = Below(12) == 0 ? kOdd[Below(5)] : 5 * (0.3f + 1.2f * Unit());
        return s;
    }

    // A place a correct crowd never asks about: a bad ref, non-finite
    // input, a negative range.
    Spot Break(Spot s) {
        switch (Below(6)) {
        case 0: s.ref = 0; break;
        case 1: s.ref = _base + static_cast<dtPolyRef>(_tile.header->polyCount) + 3; break; // no such polygon
        case 2: s.ref ^= 1u << 30; break;                                                  // another salt
        case 3: s.pos[Below(3)] = Below(2) ? NAN : INFINITY; break;
        case 4: s.range = -1; break;
        default: s.range = Below(2) ? NAN : INFINITY; break;
        }
        return s;
    }

private:
    void RandomPoint(dtPolyRef& ref, float* p) { _query.findRandomPoint(&_filter, Unit, &ref, p); }
    const dtPoly& PolyOf(dtPolyRef ref) const { return _tile.polys[ref - _base]; }
    const float* Vert(const dtPoly& poly, int i) const { return &_tile.verts[poly.verts[i % poly.vertCount] * 3]; }

    std::vector<dtPolyRef> Neighbours(dtPolyRef ref) const {
        std::vector<dtPolyRef> next;
        for (unsigned int l = PolyOf(ref).firstLink; l != DT_NULL_LINK; l = _tile.links[l].next)
            next.push_back(_tile.links[l].ref);
        return next;
    }

    // On a wall edge, or inside or outside it by a hair to a metre.
    void OnWall(Spot& s) {
        const auto [ref, e] = _walls[Below(static_cast<int>(_walls.size()))];
        const dtPoly& poly = PolyOf(ref);
        const float* a = Vert(poly, e);
        const float* b = Vert(poly, e + 1);
        float on[3];
        dtVlerp(on, a, b, Below(6) == 0 ? 0.0f : Unit());
        static const float kOff[] = {0.0f, 1e-5f, 1e-4f, 1e-3f, 0.01f, 0.1f, 0.5f, 1.0f};
        const float off = kOff[Below(8)] * (Below(2) ? 1.0f : -1.0f);
        const float across[3] = {b[2] - a[2], 0, a[0] - b[0]};
        const float len = std::sqrt(across[0] * across[0] + across[2] * across[2]);
        dtVcopy(s.pos, on);
        if (len > 0) dtVmad(s.pos, on, across, off / len);
        s.ref = ref;
    }

    // Somewhere along the straight path between two random points, on the
    // polygon under it.
    void InCorridor(Spot& s) {
        dtPolyRef endRef = 0;
        float end[3];
        RandomPoint(endRef, end);
        dtPolyRef path[256];
        int n = 0;
        _query.findPath(s.ref, endRef, s.pos, end, &_filter, path, &n, 256);
        float corners[16 * 3];
        int count = 0;
        if (n > 0) _query.findStraightPath(s.pos, end, path, n, corners, nullptr, nullptr, &count, 16);
        if (count < 2) return;
        const int i = Below(count - 1);
        float p[3];
        dtVlerp(p, &corners[i * 3], &corners[(i + 1) * 3], Unit());
        const float half[3] = {0.5f, 2.0f, 0.5f};
        dtPolyRef ref = 0;
        float nearest[3];
        _query.findNearestPoly(p, half, &_filter, &ref, nearest);
        if (!ref) return;
        s.ref = ref;
        dtVcopy(s.pos, p);
    }

    const dtNavMeshQuery& _query;
    const dtQueryFilter& _filter;
    const dtNavMesh& _mesh;
    const dtMeshTile& _tile;
    dtPolyRef _base;
    std::vector<std::pair<dtPolyRef, int>> _walls;
};

// Detour's boundary and the polygons its update searched (the boundary keeps
// them to itself: the same search again gives them).
struct Expected {
    const dtLocalBoundary& boundary;
    dtPolyRef polys[kMaxPolys] = {};
    int polyCount = 0;
};

bool SameBits(const float* a, const float* b, int n) { return std::memcmp(a, b, sizeof(float) * n) == 0; }

bool Same(const Expected& e, const arena::LocalWalls& got) {
    if (!SameBits(e.boundary.getCenter(), got.Centre(), 3) || e.boundary.getSegmentCount() != got.SegmentCount())
        return false;
    for (int i = 0; i < got.SegmentCount(); ++i)
        if (!SameBits(e.boundary.getSegment(i), got.Segment(i), 6)) return false;
    return e.polyCount == got.PolyCount() && std::memcmp(e.polys, got.Polys(), sizeof(dtPolyRef) * e.polyCount) == 0;
}

std::string Describe(const Spot& s, const Expected& e, const arena::LocalWalls& got) {
    std::ostringstream o;
    o << std::hexfloat << "ref " << s.ref << " pos " << s.pos[0] << "," << s.pos[1] << "," << s.pos[2] << " range "
      << s.range << "\n";
    auto walls = [&](const char* who, const float* c, int n, auto segment, int np, const dtPolyRef* polys) {
        o << " " << who << ": centre " << c[0] << "," << c[1] << "," << c[2] << "\n";
        for (int i = 0; i < n; ++i) {
            const float* q = segment(i);
            o << "  " << q[0] << "," << q[1] << "," << q[2] << " -> " << q[3] << "," << q[4] << "," << q[5] << "\n";
        }
        o << "  polys";
        for (int i = 0; i < np; ++i) o << " " << polys[i];
        o << "\n";
    };
    walls("Detour", e.boundary.getCenter(), e.boundary.getSegmentCount(),
          [&](int i) { return e.boundary.getSegment(i); }, e.polyCount, e.polys);
    walls("ours", got.Centre(), got.SegmentCount(), [&](int i) { return got.Segment(i); }, got.PolyCount(),
          got.Polys());
    return o.str();
}

TEST(LocalWalls, KeepsTheWallsDetourKeepsOnEveryMap) {
    surfacecases::ForEveryMesh([](const std::string& label, const arena::NavMesh& mesh) {
        dtNavMeshQuery* query = mesh.DetourQuery();
        // The crowd's filter: every flag in, none out.
        dtQueryFilter crowd;
        crowd.setIncludeFlags(0xffff);
        crowd.setExcludeFlags(0);
        ASSERT_TRUE(mesh.WallTable().Valid()) << label;
        ASSERT_TRUE(mesh.WallTable().PassesEveryPolygon(crowd)) << label;
        // One that leaves loot zones out: the table cannot answer it.
        dtQueryFilter noLoot;
        noLoot.setIncludeFlags(0xffff);
        noLoot.setExcludeFlags(arena::FilterFlags(arena::NavAreas::Mask(arena::NavAreas::kLoot)));

        SpotMaker maker(*query, crowd);
        // Both kept across calls, as each crowd agent keeps its own.
        dtLocalBoundary boundary;
        arena::LocalWalls walls;
        int full = 0, none = 0, manyPolys = 0, fullPolys = 0, fromTable = 0;
        for (int i = 0; i < 4000; ++i) {
            Spot s = maker.Make(i % 7);
            if (i % 20 == 19) s = maker.Break(s);
            const dtQueryFilter& filter = i % 50 == 49 ? noLoot : crowd;
            boundary.update(s.ref, s.pos, s.range, query, &filter);
            walls.Update(mesh, s.ref, s.pos, s.range, filter);
            Expected e{boundary};
            if (s.ref)
                query->findLocalNeighbourhood(s.ref, s.pos, s.range, &filter, e.polys, nullptr, &e.polyCount,
                                              kMaxPolys);
            ASSERT_TRUE(Same(e, walls)) << label << " spot " << i << ": "
                                        << Describe(s, e, walls);
            // Detour's own check of the polygons it kept agrees.
            bool valid = walls.PolyCount() > 0;
            for (int j = 0; j < walls.PolyCount(); ++j)
                valid = valid && query->isValidPolyRef(walls.Polys()[j], &filter);
            ASSERT_EQ(boundary.isValid(query, &filter), valid) << label << " spot " << i;
            full += e.boundary.getSegmentCount() == arena::LocalWalls::kMaxSegments;
            none += e.polyCount > 0 && e.boundary.getSegmentCount() == 0;
            manyPolys += e.polyCount >= 4;
            fullPolys += e.polyCount == kMaxPolys;
            fromTable += &filter == &crowd && s.ref && mesh.WallTable().Find(s.ref) && dtVisfinite(s.pos) &&
                         s.range >= 0 && s.range <= arena::LocalWallTable::kMaxRange;
        }
        // Most went through the table, and the cases are not all alike:
        // all eight walls kept, none in range, wide searches and ones
        // that fill the polygon list.
        EXPECT_GT(fromTable, 3400) << label;
        EXPECT_GT(full, 600) << label;
        EXPECT_GT(none, 150) << label;
        EXPECT_GT(manyPolys, 1500) << label;
        EXPECT_GT(fullPolys, 80) << label;

        // Reset after use: as Detour's, and Detour's own check of the
        // polygons agrees there are none.
        boundary.reset();
        walls.Reset();
        Expected e{boundary};
        EXPECT_TRUE(Same(e, walls));
        EXPECT_FALSE(boundary.isValid(query, &crowd));
    });
}

TEST(LocalWalls, NeverUpdatedIsDetoursEmptyBoundary) {
    const dtLocalBoundary boundary;
    const arena::LocalWalls walls;
    const float far[3] = {FLT_MAX, FLT_MAX, FLT_MAX};
    EXPECT_TRUE(SameBits(boundary.getCenter(), far, 3));
    EXPECT_TRUE(SameBits(walls.Centre(), far, 3));
    EXPECT_EQ(walls.SegmentCount(), boundary.getSegmentCount());
    EXPECT_EQ(walls.PolyCount(), 0);
}

} // namespace
