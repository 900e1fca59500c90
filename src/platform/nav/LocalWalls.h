#pragma once
// The walls around an agent, exactly as Detour's dtLocalBoundary keeps them
// (same centre, same segments to the bit in the same order, same polygons),
// gathered from the mesh's CornerTable and LocalWallTable instead of Detour's
// node pool and poly refs.
//
// Update finds the polygons around the agent as findLocalNeighbourhood does
// (from its polygon outwards over portals within the range, leaving out any
// that overlaps one already found on the ground plane, at most kMaxPolys),
// then keeps the kMaxSegments walls of those polygons nearest the agent,
// nearest first. Allocates nothing.
//
// Limitations: whatever the tables cannot answer (a mesh they were not built
// for, a ref not in them, a filter that leaves some polygon out, non-finite
// input, a range below 0 or over LocalWallTable::kMaxRange) is handed to
// Detour, with the same result.
#include <cstdint>

class dtQueryFilter;

namespace arena {

class NavMesh;

class LocalWalls {
public:
    static constexpr int kMaxSegments = 8; // dtLocalBoundary's MAX_LOCAL_SEGS
    static constexpr int kMaxPolys = 16;   // dtLocalBoundary's MAX_LOCAL_POLYS

    // Never updated: centre infinitely far away (FLT_MAX), nothing found.
    LocalWalls() { Reset(); }
    void Reset();

    // The walls within `range` metres (on the ground plane) of `pos` (3
    // floats), searched from polygon `ref`; `ref` 0 resets. The centre
    // becomes `pos`.
    void Update(const NavMesh& mesh, std::uint32_t ref, const float* pos, float range, const dtQueryFilter& filter);

    const float* Centre() const { return _centre; }
    int SegmentCount() const { return _segmentCount; }
    // Start (x, y, z) then end of segment i, nearest first.
    const float* Segment(int i) const { return _segments[i].s; }
    int PolyCount() const { return _polyCount; }
    const std::uint32_t* Polys() const { return _polys; }

private:
    struct Kept {
        float s[6];
        float distSqr; // from the centre, on the ground plane
    };

    void AddSegment(float distSqr, const float* s);
    void UpdateWithDetour(const NavMesh& mesh, std::uint32_t ref, const float* pos, float range,
                          const dtQueryFilter& filter);

    float _centre[3];
    Kept _segments[kMaxSegments];
    int _segmentCount = 0;
    std::uint32_t _polys[kMaxPolys];
    int _polyCount = 0;
};

} // namespace arena
