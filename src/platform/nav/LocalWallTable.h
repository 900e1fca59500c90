#pragma once
// What the walls-around-an-agent query (LocalWalls) reads of each polygon of
// a built mesh, beside the mesh's CornerTable (corners and neighbours): the
// polygon's wall segments as Detour's getPolyWallSegments lists them, and
// the other polygons Detour's 2D overlap test (dtOverlapPolyPoly2D) finds it
// overlapping, of those a search within kMaxRange can test it against.
//
// Limitations: filled only for a mesh of one tile with no off-mesh links,
// fewer than 65535 polygons, no edge on the tile's border and no two links
// between the same polygons (ours); for any other mesh it stays empty and
// callers use Detour. Walls are those a filter passing every polygon sees
// (see PassesEveryPolygon). The mesh must not change after Build (ours never
// does).
#include <cstddef>
#include <cstdint>
#include <memory>

class dtNavMesh;
class dtQueryFilter;

namespace arena {

class CornerTable;

class LocalWallTable {
public:
    static constexpr int kMaxVerts = 6; // Detour's DT_VERTS_PER_POLYGON

    // One wall: from (x, y, z) s[0..2] to s[3..5], with what Detour's
    // point-to-segment distance works out first: the run along x and z and
    // its squared length.
    struct Wall {
        float s[6];
        float runX, runZ, runSqr;
    };

    // Metres: the widest search the overlap lists answer, the crowd's query
    // range (five radii) of agents up to 1.6 m radius.
    static constexpr float kMaxRange = 8.0f;

    struct Poly {
        std::uint32_t firstWall;
        std::uint32_t firstOverlap;
        std::uint16_t wallCount;
        std::uint16_t overlapCount;
    };

    // Reads the mesh; false (and an empty table) when the mesh is not one
    // the table describes (see above), or `corners` (built first, from the
    // same mesh) does not hold exactly its polygons. Every polygon found here
    // is then in `corners`.
    bool Build(const dtNavMesh& mesh, const CornerTable& corners);
    void Clear();
    bool Valid() const { return _count > 0; }

    // The polygon of `ref`, or nullptr when `ref` is not a polygon of the
    // table's tile (an invalid or stale ref, or no table).
    const Poly* Find(std::uint32_t ref) const {
        const std::uint32_t i = ref - _base;
        return i < _count ? &_polys[i] : nullptr;
    }
    // The place of `ref` among the polygons, from 0; meaningful when Find(ref) is not null.
    std::uint32_t Index(std::uint32_t ref) const { return ref - _base; }
    const Wall* Walls(const Poly& poly) const { return &_walls[poly.firstWall]; }

    // The polygons (by Index) that dtOverlapPolyPoly2D(poly, other) finds
    // overlapping, of those a search within kMaxRange can test.
    const std::uint16_t* Overlapping(const Poly& poly) const { return &_overlaps[poly.firstOverlap]; }

    // Whether `filter` lets every polygon of the mesh through, so that the
    // walls here are the ones Detour finds with it.
    bool PassesEveryPolygon(const dtQueryFilter& filter) const;

    std::size_t MemoryBytes() const {
        return sizeof(Poly) * _count + sizeof(Wall) * _wallCount + sizeof(std::uint16_t) * _overlapCount;
    }

private:
    static constexpr int kMaxFlagValues = 16;

    std::unique_ptr<Poly[]> _polys;
    std::unique_ptr<Wall[]> _walls;
    std::unique_ptr<std::uint16_t[]> _overlaps;
    std::uint32_t _base = 0;
    std::uint32_t _count = 0;
    std::uint32_t _wallCount = 0;
    std::uint32_t _overlapCount = 0;
    // The distinct flag sets of the polygons; a mesh with more than
    // kMaxFlagValues of them passes no filter here.
    std::uint16_t _flagValues[kMaxFlagValues] = {};
    int _flagValueCount = 0;
};

} // namespace arena
