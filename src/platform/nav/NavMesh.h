#pragma once
// The navigation mesh of one agent type, built with Recast from a
// NavMeshBuildSource, and the queries on it (Detour): nearest point, path
// corners, random point. One mesh covers the whole level as a single tile.
//
// Limitations: the mesh is static (no obstacles carved at run time, no
// rebuild of parts); a single tile holds at most 65534 polygon vertices,
// enough for a 120 x 120 m level at 0.25 m cells, not for levels many times
// larger; no off-mesh links (jumps, ladders); area costs are all 1. Queries
// share one search state, so they are main-thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/nav/CornerTable.h"
#include "platform/nav/LocalWallTable.h"
#include "platform/nav/NavBuildSource.h"
#include "platform/nav/NavPath.h"
#include "platform/nav/NavTypes.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace arena {

class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds the mesh for one agent type, replacing any previous one. Returns
    // false, with the reason in the log, when the input is malformed, nothing
    // is walkable, or Recast/Detour fail.
    bool Build(const NavMeshBuildSource& source, const NavAgentSettings& settings);
    void Clear();
    bool Valid() const { return _mesh != nullptr; }

    const NavAgentSettings& Settings() const { return _settings; }
    int PolygonCount() const { return _polyCount; }
    double BuildMilliseconds() const { return _buildMs; }

    // Nearest navigable point on a polygon of `areaMask` within `maxDistance`
    // metres (straight-line distance) of `point`.
    bool SamplePosition(const Vec3& point, float maxDistance, int areaMask, NavHit& hit) const;

    // Path from `from` to `to` over polygons of `areaMask`, into `path`. Both
    // ends are first placed on the mesh within PlacementExtents(). Returns
    // true for a Complete or Partial path; false (Invalid, no corners) when an
    // end cannot be placed.
    bool CalculatePath(const Vec3& from, const Vec3& to, int areaMask, NavPath& path) const;

    // Uniformly random point on the polygons of `areaMask` (by area), drawn
    // from arena::Random(). False when no polygon passes the mask.
    bool RandomPoint(int areaMask, Vec3& out) const;

    // Half size of the box searched to place path ends and agents on the mesh,
    // metres. Default: (max(2 radius, 1), max(height, 2), max(2 radius, 1)).
    const Vec3& PlacementExtents() const { return _placement; }
    void SetPlacementExtents(const Vec3& halfExtents) { _placement = halfExtents; }

    // The polygons' outlines as pairs of points (each shared edge once), for
    // drawing the mesh over the world. Replaces `out`'s contents.
    void OutlineEdges(std::vector<Vec3>& out) const;

    // For the navigation module itself (crowds); game code never needs these.
    dtNavMesh* DetourMesh() const { return _mesh; }
    dtNavMeshQuery* DetourQuery() const { return _query; }
    // Scratch polygon buffer for path searches; main thread only.
    std::uint32_t* ScratchPolys() const { return _polys.get(); }
    int ScratchPolyCapacity() const { return _maxPolys; }
    // What the corridor queries read of each polygon (see FindCorners.h,
    // MoveAlongSurface.h, PolyHeight.h, SurfaceRaycast.h); made at the end of
    // Build. Empty without a mesh, or for a mesh it cannot describe (the
    // queries then ask Detour).
    const CornerTable& Corners() const { return _corners; }
    // What gathering the walls around an agent reads beside Corners() (see
    // LocalWalls.h); made at the end of Build, empty when Corners() is.
    const LocalWallTable& WallTable() const { return _wallTable; }

private:
    NavAgentSettings _settings;
    dtNavMesh* _mesh = nullptr;
    dtNavMeshQuery* _query = nullptr;
    std::unique_ptr<std::uint32_t[]> _polys;
    // Flags and polygons of a path's corners as they are pulled (not kept).
    static constexpr int kPathCornerScratch = NavPath::kDefaultCapacity;
    std::unique_ptr<unsigned char[]> _cornerFlags;
    std::unique_ptr<std::uint32_t[]> _cornerPolys;
    CornerTable _corners;
    LocalWallTable _wallTable;
    int _maxPolys = 0;
    int _polyCount = 0;
    float _extentLimit = 0; // half diagonal of the mesh bounds, caps sample boxes
    Vec3 _placement{1, 2, 1};
    double _buildMs = 0;
};

} // namespace arena
