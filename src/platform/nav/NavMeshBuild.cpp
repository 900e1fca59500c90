// Recast build of one agent type's mesh: rasterise the level, filter what the
// agent cannot stand on, erode by its radius, mark area volumes, partition
// into regions, trace contours, make polygons and a height detail mesh, then
// hand the result to Detour as a single tile. (Recast's layer partitioning is
// not offered: on a single 480 x 480 cell tile it took over 5 s.)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include "platform/base/Log.h"
#include "platform/nav/NavAreas.h"
#include "platform/nav/NavAreaIds.h"
#include "platform/nav/NavMesh.h"

namespace arena {

namespace {

// Vertices go to Recast as one flat float array starting at the first x, so padding in Vec3 would
// shift every later vertex.
static_assert(sizeof(Vec3) == 3 * sizeof(float), "Vec3 must be three packed floats");

// Forwards Recast's warnings and errors to our log.
class BuildContext : public rcContext {
public:
    // Logging stays on, because doLog is how Recast's reason for a failure reaches our log; its
    // timers are off.
    BuildContext() : rcContext(true) { enableTimer(false); }

protected:
    // Progress messages are dropped; the text is taken by its length, not up to a terminator.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) Log::Error("recast: {}", std::string_view(msg, static_cast<std::size_t>(len)));
        else if (category == RC_LOG_WARNING) Log::Warn("recast: {}", std::string_view(msg, static_cast<std::size_t>(len)));
    }
};

// Owns one Recast intermediate and frees it with the matching call.
template <typename T, void (*Free)(T*)>
struct Owned {
    T* p;
    explicit Owned(T* ptr) : p(ptr) {}
    // Runs on every early return in Build, so a failed step needs no cleanup of its own for the
    // Recast data made before it.
    ~Owned() { Free(p); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    T& operator*() const { return *p; }
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

bool Fail(const char* what) {
    Log::Error("nav mesh build: {}", what);
    return false;
}

// Runs before Recast sees anything, since the indices are used to read the vertex array directly.
bool CheckInput(const NavMeshBuildSource& src, const NavAgentSettings& s) {
    if (src.vertices.empty() || src.indices.empty()) return Fail("no geometry");
    if (src.indices.size() % 3 != 0) return Fail("index count is not a multiple of 3");
    const int nv = static_cast<int>(src.vertices.size());
    for (int i : src.indices)
        if (i < 0 || i >= nv) return Fail("triangle index out of range");
    // Written as !(x > 0) so that NaN is refused too, which x <= 0 would let through.
    if (!(s.radius > 0) || !(s.height > 0) || s.maxClimb < 0) return Fail("agent radius and height must be > 0, climb >= 0");
    if (s.maxSlope < 0 || s.maxSlope >= 90) return Fail("max slope must be in [0, 90) degrees");
    for (const NavAreaVolume& v : src.areas) {
        if (v.points.size() < 3) return Fail("area volume needs 3 or more outline points");
        if (NavAreas::Mask(v.area) == 0) return Fail("area volume has an unknown area index");
    }
    return true;
}

} // namespace

// Runs the stages strictly in order, each feeding on the one before. The old mesh is cleared
// first, so a failed build leaves no mesh rather than the previous one; _settings already holds
// the new values by then.
bool NavMesh::Build(const NavMeshBuildSource& src, const NavAgentSettings& s) {
    const auto t0 = std::chrono::steady_clock::now();
    Clear();
    _settings = s;
    if (!CheckInput(src, s)) return false;

    BuildContext ctx;
    // Unset cell sizes follow the radius: a radius of 0.5 gives cells 0.25 wide and 0.125 high.
    const float cs = s.cellSize > 0 ? s.cellSize : s.radius * 0.5f;
    const float ch = s.cellHeight > 0 ? s.cellHeight : cs * 0.5f;

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Metres become cells, rounded against the agent: height and radius up, climb down. With cells
    // of 0.25 by 0.125, a height of 2 is 16 cells, a radius of 0.6 is 3 (2.4 up) and a climb of
    // 0.4 is 3 (3.2 down).
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.height / ch)));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.radius / cs));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cs);
    cfg.maxSimplificationError = std::clamp(s.maxEdgeError, 0.1f, 3.0f);
    // Areas are divided by the area of a cell: 2 square metres at 0.25 m cells is 2 / 0.0625 = 32
    // cells.
    cfg.minRegionArea = static_cast<int>(std::max(0.0f, s.minRegionArea) / (cs * cs));
    cfg.mergeRegionArea = static_cast<int>(std::max(0.0f, s.mergeRegionArea) / (cs * cs));
    // Detour's polygons hold at most 6 vertices, and it refuses mesh data made with more.
    cfg.maxVertsPerPoly = 6;
    // Zero turns off height sampling inside polygons. The setting is a multiple of the cell size,
    // so 6 at 0.25 m cells samples every 1.5 m.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = ch * std::max(0.0f, s.detailMaxError);

    const float* verts = &src.vertices[0].x;
    const int nv = static_cast<int>(src.vertices.size());
    const int* tris = src.indices.data();
    const int nt = static_cast<int>(src.TriangleCount());
    rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
    cfg.bmax[1] += s.height; // room above the highest surface (a flat level has no height otherwise)
    // 120 m at 0.25 m cells gives 480 cells a side, 230400 in all.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Recast's rasteriser crashes on an empty grid.
    if (cfg.width < 1 || cfg.height < 1) return Fail("the level has no horizontal extent");
    // Recast allocates a column per cell up front, and a grid this size
    // takes minutes to build; the game refuses such levels when it loads them.
    if (static_cast<double>(cfg.width) * static_cast<double>(cfg.height) > kMaxNavGridCells)
        return Fail("the level's grid of cells is too large");

    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail("cannot create the heightfield");

    // Triangles too steep to walk on keep the null area but are still rasterised, so they stand as
    // solid obstacles.
    std::vector<unsigned char> triAreas(static_cast<std::size_t>(nt), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, tris, nt, triAreas.data());
    for (unsigned char& a : triAreas)
        if (a == RC_WALKABLE_AREA) a = RecastAreaId(NavAreas::kWalkable);
    if (!rcRasterizeTriangles(&ctx, verts, nv, tris, triAreas.data(), nt, *solid, cfg.walkableClimb))
        return Fail("cannot rasterise the triangles");

    // This filter can make spans walkable, while the next two only take walkability away; run
    // after them, it could bring back ledges they had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return Fail("cannot build the compact heightfield");
    // Pulls the walkable area back from walls and drops by the agent's radius, so that later
    // stages and path queries can treat the agent as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail("cannot erode the walkable area");

    std::vector<float> outline;
    // Volumes only relabel cells that are still walkable, so they cannot open up blocked ground.
    // Where two overlap, the later one in the list wins. The outline counts in x and z only; minY
    // and maxY bound the height.
    for (const NavAreaVolume& v : src.areas) {
        outline.clear();
        for (const Vec3& p : v.points) outline.insert(outline.end(), {p.x, p.y, p.z});
        rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(v.points.size()), v.minY, v.maxY,
                             RecastAreaId(v.area), *chf);
    }

    if (s.partition == NavPartition::Monotone) {
        if (!rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
            return Fail("cannot build regions");
    } else {
        // The watershed partition grows its regions from the distance field, so that must be built
        // first; the monotone one does without it.
        if (!rcBuildDistanceField(&ctx, *chf)) return Fail("cannot build the distance field");
        if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return Fail("cannot build regions");
    }

    Owned<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return Fail("cannot build contours");
    Owned<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return Fail("cannot build polygons");
    // Also reached when there was walkable ground but erosion or the minimum region size removed
    // all of it.
    if (pmesh->npolys == 0) return Fail("nothing is walkable for this agent type");
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return Fail("cannot build the detail mesh");

    // Query filters accept a polygon by its flags, not its area id, so a polygon left with zero
    // flags would be invisible to every search.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = PolyFlagsForRecastArea(pmesh->areas[i]);

    // Only pointers are stored here: pmesh and dmesh must live until dtCreateNavMeshData has
    // packed them into its own block. Vertices are still in cell units, which Detour turns into
    // metres with bmin, cs and ch.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in metres, unlike the cell counts of the same names in cfg.
    params.walkableHeight = s.height;
    params.walkableRadius = s.radius;
    params.walkableClimb = s.maxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return Fail("cannot create Detour mesh data");
    _mesh = dtAllocNavMesh();
    // DT_TILE_FREE_DATA hands the block to the mesh, which frees it with the tile; dtFree below is
    // for when no mesh could be allocated to take it.
    if (!_mesh || dtStatusFailed(_mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        if (_mesh) dtFreeNavMesh(_mesh);
        else dtFree(data);
        _mesh = nullptr;
        return Fail("cannot initialise the Detour mesh");
    }

    // One search node per polygon: a search never runs out of nodes, so a
    // partial path really means "unreachable".
    _polyCount = pmesh->npolys;
    _query = dtAllocNavMeshQuery();
    // 500 polygons get the minimum of 2048 nodes, 5000 get 5016. The upper bound is there because
    // Detour keeps node indices in 16 bits and refuses a larger pool.
    if (!_query || dtStatusFailed(_query->init(_mesh, std::clamp(_polyCount + 16, 2048, 65535)))) {
        Clear();
        return Fail("cannot initialise the Detour query");
    }
    // A path enters a polygon at most once, so room for each polygon is enough for the longest
    // one.
    _maxPolys = std::max(1024, std::min(_polyCount, 65535));
    _polys = std::make_unique<std::uint32_t[]>(static_cast<std::size_t>(_maxPolys));
    _cornerFlags = std::make_unique<unsigned char[]>(static_cast<std::size_t>(kPathCornerScratch));
    _cornerPolys = std::make_unique<std::uint32_t[]>(static_cast<std::size_t>(kPathCornerScratch));
    const Vec3 size(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[1] - cfg.bmin[1], cfg.bmax[2] - cfg.bmin[2]);
    // The full diagonal of the bounds plus a metre: from a point inside the level, a box of this
    // half size reaches every polygon, so SamplePosition need not grow past it.
    _extentLimit = glm::length(size) + 1;
    const float across = std::max(2 * s.radius, 1.0f);
    // Replaces extents given earlier through SetPlacementExtents, so custom ones must be set after
    // Build. A radius of 0.5 and a height of 1.8 give (1, 2, 1).
    _placement = Vec3(across, std::max(s.height, 2.0f), across);

    // Without it corner finding falls back to Detour: slower, same corners.
    if (!_corners.Build(*_mesh)) Log::Warn("nav mesh for agent type {}: no corner table", s.agentTypeId);
    // Without it the walls around crowd agents come from Detour: same walls.
    if (!_wallTable.Build(*_mesh, _corners)) Log::Warn("nav mesh for agent type {}: no wall table", s.agentTypeId);

    _buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    Log::Info("nav mesh for agent type {}: {} polygons, {}x{} cells, corner table {} KiB, wall table {} KiB, {:.1f} ms",
              s.agentTypeId, _polyCount, cfg.width, cfg.height, _corners.MemoryBytes() / 1024,
              _wallTable.MemoryBytes() / 1024, _buildMs);
    return true;
}

} // namespace arena
