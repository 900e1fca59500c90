// Corner finding over the corner table answers exactly as dtPathCorridor's
// findCorners (same count, same bits, same flags and polygons), on both
// agent meshes of every map: corridors of searched paths, cut paths, one and
// two polygons, the agent inside, on and just off its polygon or on the first
// portal, partial paths, broken paths and bad refs; from 1 to 16 corners.
// The whole string-pulled path answers as Detour's findStraightPath, its
// full buffer included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include "MatchWorld.h"
#include "config/ConfigurationNames.h"
#include "platform/nav/FindCorners.h"
#include "platform/nav/NavAreaIds.h"
#include "platform/nav/NavAreas.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavWorld.h"

namespace {

constexpr int kMaxPath = 255; // below the corridor's capacity
constexpr int kBuffer = 16;

std::mt19937 gRng(11);
float Unit() { return std::uniform_real_distribution<float>(0.0f, 0.99999994f)(gRng); }
int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(gRng); }

struct Corridor {
    float pos[3];
    float target[3];
    std::vector<dtPolyRef> path;
};

// Builds corridors on one mesh the ways a crowd meets them, and some ways it should not.
class CorridorMaker {
public:
    CorridorMaker(const dtNavMeshQuery& query, const dtQueryFilter& filter)
        : _query(query), _filter(filter), _mesh(*query.getAttachedNavMesh()), _tile(*_mesh.getTile(0)),
          _base(_mesh.getPolyRefBase(&_tile)) {}

    Corridor Make(int kind) {
        Corridor c;
        dtPolyRef startRef = 0, endRef = 0;
        float start[3], end[3];
        RandomPoint(startRef, start);
        RandomPoint(endRef, end);
        if (kind < 6) {
            // A searched path (partial when the end cannot be reached), the
            // target at its end or clamped to its last polygon.
            dtPolyRef polys[kMaxPath];
            int n = 0;
            _query.findPath(startRef, endRef, start, end, &_filter, polys, &n, kMaxPath);
            if (n == 0) return Make(kind);
            if (kind >= 4) n = 1 + Below(n); // a corridor cut short, as a full one is
            c.path.assign(polys, polys + n);
            if (c.path.back() == endRef) dtVcopy(c.target, end);
            else _query.closestPointOnPoly(c.path.back(), end, c.target, nullptr);
        } else if (kind == 6) {
            // One polygon: the target inside, at the agent, or anywhere.
            c.path = {startRef};
            const int t = Below(3);
            if (t == 0) PointInPoly(startRef, c.target);
            else if (t == 1) dtVcopy(c.target, start);
            else dtVcopy(c.target, end);
        } else {
            // Two neighbouring polygons.
            const dtPolyRef next = RandomNeighbour(startRef);
            if (!next) return Make(kind);
            c.path = {startRef, next};
            PointInPoly(next, c.target);
        }
        PlaceAgent(c, start);
        if (Below(8) == 0) OffsetTarget(c);
        return c;
    }

    // A corridor a correct crowd never has: a bad ref, a gap, a non-finite point.
    Corridor Break(Corridor c) {
        const int n = static_cast<int>(c.path.size());
        const dtPolyRef stale = _base + static_cast<dtPolyRef>(_tile.header->polyCount) + 3;
        dtPolyRef far = 0;
        float p[3];
        RandomPoint(far, p);
        switch (Below(6)) {
        case 0: c.path[Below(n)] = stale; break;
        case 1: c.path[Below(n)] = 0; break;
        case 2: c.path.insert(c.path.begin() + 1 + Below(n), far); break; // most often not a neighbour
        case 3: c.path.back() = far; break;
        case 4: c.path[0] ^= 1u << 30; break; // another salt
        default: c.pos[Below(3)] = Below(2) ? NAN : INFINITY; break;
        }
        if (c.path.size() > static_cast<std::size_t>(kMaxPath)) c.path.resize(kMaxPath);
        return c;
    }

private:
    void RandomPoint(dtPolyRef& ref, float* p) { _query.findRandomPoint(&_filter, Unit, &ref, p); }

    const dtPoly& PolyOf(dtPolyRef ref) const { return _tile.polys[ref - _base]; }
    const float* Vert(const dtPoly& poly, int i) const { return &_tile.verts[poly.verts[i % poly.vertCount] * 3]; }

    // A random point of the polygon's surface.
    void PointInPoly(dtPolyRef ref, float* out) {
        const dtPoly& poly = PolyOf(ref);
        float p[3] = {0, 0, 0}, sum = 0;
        for (int i = 0; i < poly.vertCount; ++i) {
            const float w = Unit() + 0.01f;
            dtVmad(p, p, Vert(poly, i), w);
            sum += w;
        }
        dtVscale(p, p, 1.0f / sum);
        _query.closestPointOnPoly(ref, p, out, nullptr);
    }

    dtPolyRef RandomNeighbour(dtPolyRef ref) {
        std::vector<dtPolyRef> next;
        for (unsigned int l = PolyOf(ref).firstLink; l != DT_NULL_LINK; l = _tile.links[l].next)
            next.push_back(_tile.links[l].ref);
        return next.empty() ? 0 : next[Below(static_cast<int>(next.size()))];
    }

    // The agent inside its polygon, on an edge or a corner, just off an edge,
    // above or below, or on the portal it leaves by.
    void PlaceAgent(Corridor& c, const float* inside) {
        const dtPoly& poly = PolyOf(c.path[0]);
        const int e = Below(poly.vertCount);
        float onEdge[3];
        dtVlerp(onEdge, Vert(poly, e), Vert(poly, e + 1), Unit());
        switch (Below(7)) {
        case 0:
        case 1: dtVcopy(c.pos, inside); break;
        case 2: dtVcopy(c.pos, onEdge); break;
        case 3: dtVcopy(c.pos, Vert(poly, e)); break;
        case 4: {
            // Out past the edge by a hair to a few centimetres.
            static const float kOff[] = {1e-5f, 1e-4f, 9e-4f, 0.003f, 0.009f, 0.011f, 0.05f};
            float centre[3] = {0, 0, 0};
            for (int i = 0; i < poly.vertCount; ++i) dtVmad(centre, centre, Vert(poly, i), 1.0f / poly.vertCount);
            float out[3];
            dtVsub(out, onEdge, centre);
            out[1] = 0;
            dtVnormalize(out);
            dtVmad(c.pos, onEdge, out, kOff[Below(7)]);
            break;
        }
        case 5:
            dtVcopy(c.pos, inside);
            c.pos[1] += (Unit() - 0.5f) * 3;
            break;
        default: {
            // On (or within a millimetre of) the portal into path[1].
            if (c.path.size() < 2) {
                dtVcopy(c.pos, onEdge);
                break;
            }
            for (unsigned int l = poly.firstLink; l != DT_NULL_LINK; l = _tile.links[l].next) {
                if (_tile.links[l].ref != c.path[1]) continue;
                dtVlerp(c.pos, Vert(poly, _tile.links[l].edge), Vert(poly, _tile.links[l].edge + 1), Unit());
                break;
            }
            c.pos[0] += (Unit() - 0.5f) * 0.002f;
            break;
        }
        }
    }

    // The target off its polygon's surface, or on one of its edges.
    void OffsetTarget(Corridor& c) {
        const dtPoly& poly = PolyOf(c.path.back());
        const int e = Below(poly.vertCount);
        if (Below(2)) dtVlerp(c.target, Vert(poly, e), Vert(poly, e + 1), Unit());
        else for (int k = 0; k < 3; ++k) c.target[k] += (Unit() - 0.5f) * 2;
    }

    const dtNavMeshQuery& _query;
    const dtQueryFilter& _filter;
    const dtNavMesh& _mesh;
    const dtMeshTile& _tile;
    dtPolyRef _base;
};

struct Corners {
    int count = 0;
    float verts[kBuffer * 3];
    unsigned char flags[kBuffer];
    dtPolyRef polys[kBuffer];
};

bool Same(const Corners& a, const Corners& b) {
    return a.count == b.count && std::memcmp(a.verts, b.verts, sizeof(float) * 3 * a.count) == 0 &&
           std::memcmp(a.flags, b.flags, a.count) == 0 && std::memcmp(a.polys, b.polys, sizeof(dtPolyRef) * a.count) == 0;
}

std::string Describe(const Corridor& c, int maxCorners, const Corners& expected, const Corners& got) {
    std::ostringstream s;
    s << std::hexfloat << "maxCorners " << maxCorners << " pos " << c.pos[0] << "," << c.pos[1] << "," << c.pos[2]
      << " target " << c.target[0] << "," << c.target[1] << "," << c.target[2] << " path of " << c.path.size() << "\n";
    for (const Corners* k : {&expected, &got}) {
        s << (k == &expected ? " Detour:" : " ours:") << "\n";
        for (int i = 0; i < k->count; ++i)
            s << "  " << k->verts[i * 3] << "," << k->verts[i * 3 + 1] << "," << k->verts[i * 3 + 2] << " flags "
              << int(k->flags[i]) << " poly " << k->polys[i] << "\n";
    }
    return s.str();
}

TEST(FindCorners, FindsWhatTheDetourCorridorFindsOnEveryMap) {
    MatchWorld world;
    const int kMaxCorners[] = {1, 2, 3, 4, 4, 4, 5, 16};
    dtPathCorridor corridor;
    ASSERT_TRUE(corridor.init(kMaxPath + 1));
    for (const Configuration::MapType map : AllMaps()) {
        world.Load(map, Configuration::PlayerType::Human);
        arena::NavWorld* nav = world.engine->GetSystem<arena::NavWorld>();
        for (int t = 0; t < nav->AgentTypeCount(); ++t) {
            const arena::NavMesh& mesh = *nav->Mesh(nav->AgentTypeSettings(t).agentTypeId);
            ASSERT_TRUE(mesh.Corners().Valid()) << ToString(map) << " type " << t;
            dtNavMeshQuery* query = mesh.DetourQuery();
            dtQueryFilter filter;
            filter.setIncludeFlags(arena::FilterFlags(arena::NavAreas::kAllAreas));
            CorridorMaker maker(*query, filter);
            int turning = 0, reaching = 0, empty = 0;
            for (int i = 0; i < 3000; ++i) {
                Corridor c = maker.Make(i % 8);
                if (i % 10 == 9) c = maker.Break(c);
                const int maxCorners = kMaxCorners[(i / 8) % 8];
                Corners expected, got;
                corridor.reset(c.path[0], c.pos);
                corridor.setCorridor(c.target, c.path.data(), static_cast<int>(c.path.size()));
                expected.count = corridor.findCorners(expected.verts, expected.flags, expected.polys, maxCorners, query, &filter);
                got.count = arena::FindCorners(mesh, c.pos, c.target, c.path.data(), static_cast<int>(c.path.size()),
                                               got.verts, got.flags, got.polys, maxCorners);
                ASSERT_TRUE(Same(expected, got)) << ToString(map) << " type " << t << " corridor " << i << ": "
                                                 << Describe(c, maxCorners, expected, got);
                turning += expected.count >= 2;
                reaching += expected.count > 0 && (expected.flags[expected.count - 1] & DT_STRAIGHTPATH_END);
                empty += expected.count == 0;
            }
            // The cases are not all alike: corners on the way, the target
            // reached, nothing left (at the target, or a broken corridor).
            EXPECT_GT(turning, 1000) << ToString(map) << " type " << t;
            EXPECT_GT(reaching, 600) << ToString(map) << " type " << t;
            EXPECT_GT(empty, 300) << ToString(map) << " type " << t;
        }
    }
}

TEST(FindCorners, StraightPathIsWhatDetourFindsOnEveryMap) {
    MatchWorld world;
    const int kMaxCorners[] = {1, 2, 3, 5, 8, 16};
    for (const Configuration::MapType map : AllMaps()) {
        world.Load(map, Configuration::PlayerType::Human);
        arena::NavWorld* nav = world.engine->GetSystem<arena::NavWorld>();
        for (int t = 0; t < nav->AgentTypeCount(); ++t) {
            const arena::NavMesh& mesh = *nav->Mesh(nav->AgentTypeSettings(t).agentTypeId);
            dtNavMeshQuery* query = mesh.DetourQuery();
            dtQueryFilter filter;
            filter.setIncludeFlags(arena::FilterFlags(arena::NavAreas::kAllAreas));
            CorridorMaker maker(*query, filter);
            int full = 0, whole = 0;
            for (int i = 0; i < 1500; ++i) {
                Corridor c = maker.Make(i % 8);
                if (i % 10 == 9) c = maker.Break(c);
                const int maxCorners = kMaxCorners[(i / 8) % 6];
                Corners expected, got;
                const dtStatus status = query->findStraightPath(c.pos, c.target, c.path.data(), static_cast<int>(c.path.size()),
                                                                expected.verts, expected.flags, expected.polys,
                                                                &expected.count, maxCorners, 0);
                if (dtStatusFailed(status)) expected.count = 0;
                got.count = arena::StraightPath(mesh, c.pos, c.target, c.path.data(), static_cast<int>(c.path.size()),
                                                got.verts, got.flags, got.polys, maxCorners);
                ASSERT_TRUE(Same(expected, got)) << ToString(map) << " type " << t << " corridor " << i << ": "
                                                 << Describe(c, maxCorners, expected, got);
                ASSERT_EQ(dtStatusDetail(status, DT_BUFFER_TOO_SMALL), got.count >= maxCorners)
                    << ToString(map) << " type " << t << " corridor " << i;
                full += got.count == maxCorners && maxCorners > 2;
                whole += got.count > 0 && got.count < maxCorners && (got.flags[got.count - 1] & DT_STRAIGHTPATH_END);
            }
            EXPECT_GT(full, 100) << ToString(map) << " type " << t << ": paths longer than the buffer";
            EXPECT_GT(whole, 300) << ToString(map) << " type " << t << ": paths that fit";
        }
    }
}

} // namespace
