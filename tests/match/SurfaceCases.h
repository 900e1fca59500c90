#pragma once
// Points and moves on one agent mesh for the surface-query tests: random
// points of polygons, points on their edges and corners or just off them,
// detail-mesh vertices and edges, and the ends a move may be asked to reach
// (a frame's step, a few metres, across the map, into a wall, off the mesh,
// onto a neighbour).
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "MatchWorld.h"
#include "config/ConfigurationNames.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavWorld.h"

namespace surfacecases {

// Calls `test(label, mesh)` for both agent meshes of every map.
inline void ForEveryMesh(const std::function<void(const std::string&, const arena::NavMesh&)>& test) {
    MatchWorld world;
    for (const Configuration::MapType map : AllMaps()) {
        world.Load(map, Configuration::PlayerType::Human);
        arena::NavWorld* nav = world.engine->GetSystem<arena::NavWorld>();
        for (int t = 0; t < nav->AgentTypeCount(); ++t) {
            const arena::NavMesh& mesh = *nav->Mesh(nav->AgentTypeSettings(t).agentTypeId);
            test(std::string(ToString(map)) + " type " + std::to_string(t), mesh);
        }
    }
}

// Bit-for-bit equality of float arrays (NaNs included).
inline bool SameBits(const float* a, const float* b, int n) { return std::memcmp(a, b, sizeof(float) * n) == 0; }

inline std::string Point(const float* p) {
    std::ostringstream s;
    s << std::hexfloat << p[0] << "," << p[1] << "," << p[2];
    return s.str();
}

class MeshPoints {
public:
    MeshPoints(const dtNavMeshQuery& query, unsigned seed)
        : _query(query), _mesh(*query.getAttachedNavMesh()), _tile(*_mesh.getTile(0)),
          _base(_mesh.getPolyRefBase(&_tile)), _rng(seed) {}

    float Unit() { return std::uniform_real_distribution<float>(0.0f, 0.99999994f)(_rng); }
    float Between(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(_rng); }

    // A polygon (by area) and a point of its surface.
    dtPolyRef RandomPoint(float* p) {
        const dtQueryFilter all;
        dtPolyRef ref = 0;
        _query.findRandomPoint(&all, [] { return Shared()->Unit(); }, &ref, p);
        return ref;
    }

    const dtPoly& PolyOf(dtPolyRef ref) const { return _tile.polys[ref - _base]; }
    const float* Vert(const dtPoly& poly, int i) const { return &_tile.verts[poly.verts[i % poly.vertCount] * 3]; }

    // A point of the polygon: inside, on an edge, at a corner, a hair to a
    // few centimetres outside an edge, or above or below it.
    void Around(dtPolyRef ref, float* out) {
        const dtPoly& poly = PolyOf(ref);
        const int e = Below(poly.vertCount);
        float onEdge[3];
        dtVlerp(onEdge, Vert(poly, e), Vert(poly, e + 1), Unit());
        switch (Below(6)) {
        case 0: Inside(ref, out); break;
        case 1: dtVcopy(out, onEdge); break;
        case 2: dtVcopy(out, Vert(poly, e)); break;
        case 3: {
            static const float kOff[] = {1e-6f, 1e-5f, 1e-4f, 1e-3f, 0.01f, 0.05f};
            float centre[3];
            Centre(poly, centre);
            float away[3];
            dtVsub(away, onEdge, centre);
            away[1] = 0;
            dtVnormalize(away);
            dtVmad(out, onEdge, away, kOff[Below(6)] * (Below(2) ? 1.0f : -1.0f));
            break;
        }
        case 4:
            Inside(ref, out);
            out[1] += Between(-3, 3);
            break;
        default: OnDetail(ref, out); break;
        }
    }

    // A point of the polygon's surface, away from its edges.
    void Inside(dtPolyRef ref, float* out) {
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

    // A vertex of the polygon's detail mesh, or a point on an edge of one of
    // its detail triangles: where two triangles both hold the point.
    void OnDetail(dtPolyRef ref, float* out) {
        const dtPoly& poly = PolyOf(ref);
        const dtPolyDetail& pd = _tile.detailMeshes[ref - _base];
        const unsigned char* t = &_tile.detailTris[(pd.triBase + Below(pd.triCount)) * 4];
        const float* a = DetailVert(poly, pd, t[Below(3)]);
        const float* b = DetailVert(poly, pd, t[Below(3)]);
        dtVlerp(out, a, b, Below(3) == 0 ? 0.0f : Unit());
    }

    // A neighbour of the polygon (0 when it has none).
    dtPolyRef RandomNeighbour(dtPolyRef ref) {
        dtPolyRef next[DT_VERTS_PER_POLYGON];
        int n = 0;
        for (unsigned int l = PolyOf(ref).firstLink; l != DT_NULL_LINK; l = _tile.links[l].next)
            next[n++] = _tile.links[l].ref;
        return n ? next[Below(n)] : 0;
    }

    // Where a move from `from` (on polygon `ref`) may be asked to go.
    void MoveEnd(dtPolyRef ref, const float* from, int kind, float* out) {
        static const float kReach[][2] = {{0.002f, 0.12f}, {0.3f, 4}, {4, 15}, {15, 60}};
        if (kind < 4) {
            const float a = Between(0, 6.2831853f), r = Between(kReach[kind][0], kReach[kind][1]);
            dtVcopy(out, from);
            out[0] += std::cos(a) * r;
            out[2] += std::sin(a) * r;
            out[1] += Between(-0.3f, 0.3f);
            return;
        }
        const dtPoly& poly = PolyOf(ref);
        switch (kind) {
        case 4: {
            // Into a wall of the polygon (any edge when it has none), or past it.
            int e = Below(poly.vertCount);
            for (int k = 0; k < poly.vertCount; ++k)
                if (poly.neis[(e + k) % poly.vertCount] == 0) {
                    e = (e + k) % poly.vertCount;
                    break;
                }
            float onEdge[3], centre[3], away[3];
            dtVlerp(onEdge, Vert(poly, e), Vert(poly, e + 1), Unit());
            Centre(poly, centre);
            dtVsub(away, onEdge, centre);
            away[1] = 0;
            dtVnormalize(away);
            dtVmad(out, onEdge, away, Below(3) == 0 ? 0.0f : Between(0, 1.5f));
            return;
        }
        case 5: {
            // Off the mesh: above or below it, or outside its bounds.
            dtVcopy(out, from);
            if (Below(2)) {
                out[0] += Between(-3, 3);
                out[2] += Between(-3, 3);
                out[1] += Between(-4, 4);
            } else {
                const float* lo = _tile.header->bmin;
                const float* hi = _tile.header->bmax;
                out[0] = Below(2) ? lo[0] - Between(0.1f, 20) : hi[0] + Between(0.1f, 20);
                out[2] = Between(lo[2] - 5, hi[2] + 5);
            }
            return;
        }
        case 6: {
            // Onto a neighbour, or a neighbour of one.
            dtPolyRef next = RandomNeighbour(ref);
            if (next && Below(2)) next = RandomNeighbour(next);
            Around(next ? next : ref, out);
            return;
        }
        default: Around(ref, out); return;
        }
    }
    static constexpr int kMoveKinds = 8;

    // A ref the mesh does not hold now: none, past its polygons, another salt.
    dtPolyRef BadRef(dtPolyRef ref) {
        switch (Below(3)) {
        case 0: return 0;
        case 1: return _base + static_cast<dtPolyRef>(_tile.header->polyCount) + 3;
        default: return ref ^ (1u << 30);
        }
    }

    // The generator of the current test, for Detour's random draws.
    static MeshPoints*& Shared() {
        static MeshPoints* current = nullptr;
        return current;
    }

private:
    void Centre(const dtPoly& poly, float* out) const {
        dtVset(out, 0, 0, 0);
        for (int i = 0; i < poly.vertCount; ++i) dtVmad(out, out, Vert(poly, i), 1.0f / poly.vertCount);
    }

    const float* DetailVert(const dtPoly& poly, const dtPolyDetail& pd, unsigned char i) const {
        return i < poly.vertCount ? Vert(poly, i) : &_tile.detailVerts[(pd.vertBase + (i - poly.vertCount)) * 3];
    }

    const dtNavMeshQuery& _query;
    const dtNavMesh& _mesh;
    const dtMeshTile& _tile;
    dtPolyRef _base;
    std::mt19937 _rng;
};

// Makes `points` the generator Detour's random draws use while in scope.
struct SharedPoints {
    explicit SharedPoints(MeshPoints& points) { MeshPoints::Shared() = &points; }
    ~SharedPoints() { MeshPoints::Shared() = nullptr; }
};

} // namespace surfacecases
