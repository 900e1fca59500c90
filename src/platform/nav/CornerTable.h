#pragma once
// What the corridor queries read of each polygon of a built mesh, laid out by
// polygon index so that no poly ref is decoded and nothing is copied per
// query: the polygon's corners; its neighbours in the order Detour walks its
// links, each with the edge its portal lies on (corner finding); the
// neighbour across each edge with its flags (moving along the surface); and
// its detail triangles with their corners resolved (surface height).
//
// Limitations: filled only for a mesh of one tile with no off-mesh links
// (ours); for any other mesh it stays empty and callers use Detour. The mesh
// must not change after Build (ours never does).
#include <cstddef>
#include <cstdint>
#include <memory>

class dtNavMesh;

namespace arena {

class CornerTable {
public:
    static constexpr int kMaxVerts = 6; // Detour's DT_VERTS_PER_POLYGON

    struct Poly {
        // Corners in Detour's order (x, y, z), the first repeated after the
        // last, so edge e runs from verts[e] to verts[e + 1].
        float verts[(kMaxVerts + 1) * 3];
        // Neighbours in the order of Detour's link list. The portal into
        // next[k] runs from left verts[edge[k]] to right verts[edge[k] + 1],
        // as Detour's getPortalPoints gives it (one tile: never clamped).
        std::uint32_t next[kMaxVerts];
        std::uint8_t edge[kMaxVerts];
        std::uint8_t vertCount;
        std::uint8_t nextCount;
        std::uint8_t triCount; // detail triangles: tris[firstTri, firstTri + triCount)
        // Across edge e: the polygon a walk over the surface steps into (0
        // for a wall) and that polygon's flags, for the query filter.
        std::uint16_t acrossFlags[kMaxVerts];
        std::uint32_t across[kMaxVerts];
        std::uint32_t firstTri;
    };

    // A detail triangle (a, b, c) as Detour's height test reads it: the
    // corner a and the edges a->c and a->b, with the cross product of the two
    // on the ground plane. Triangles too thin for that test (it never
    // accepts a point on them) are left out.
    struct Tri {
        float a[3];
        float toC[3];
        float toB[3];
        float denom;
    };

    // Reads the mesh; false (and an empty table) when the mesh is not one
    // tile with a detail mesh and without off-mesh links, or has a link the
    // table cannot hold.
    bool Build(const dtNavMesh& mesh);
    void Clear();
    bool Valid() const { return _count > 0; }
    int PolyCount() const { return static_cast<int>(_count); }

    // The polygon of `ref`, or nullptr when `ref` is not a polygon of the
    // table's tile (an invalid or stale ref, or no table).
    const Poly* Find(std::uint32_t ref) const {
        const std::uint32_t i = ref - _base;
        return i < _count ? &_polys[i] : nullptr;
    }

    // The detail triangles of `poly`, in Detour's order.
    const Tri* Tris(const Poly& poly) const { return &_tris[poly.firstTri]; }

    std::size_t MemoryBytes() const { return sizeof(Poly) * _count + sizeof(Tri) * _triCount; }

private:
    std::unique_ptr<Poly[]> _polys;
    std::unique_ptr<Tri[]> _tris;
    std::uint32_t _triCount = 0;
    std::uint32_t _base = 0;
    std::uint32_t _count = 0;
};

} // namespace arena
