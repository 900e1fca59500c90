#include "platform/nav/LocalWallTable.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <utility>
#include <vector>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/nav/CornerTable.h"

namespace arena {

static_assert(LocalWallTable::kMaxVerts == DT_VERTS_PER_POLYGON);
static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t));

void LocalWallTable::Clear() {
    _polys.reset();
    _walls.reset();
    _base = 0;
    _count = 0;
    _wallCount = 0;
    _overlaps.reset();
    _overlapCount = 0;
    _flagValueCount = 0;
}

namespace {

// Metres: slack for rounding in the distances that bound which polygons a
// search can test against each other.
constexpr float kReachSlack = 0.01f;

// The ordered pairs (a, b) of polygons for which dtOverlapPolyPoly2D(a, b)
// holds, among the pairs no farther apart on the ground plane than `reach`.
std::vector<std::pair<std::uint16_t, std::uint16_t>> OverlappingPairs(const dtMeshTile& tile, float reach) {
    const int count = tile.header->polyCount;
    std::vector<std::array<float, DT_VERTS_PER_POLYGON * 3>> verts(static_cast<std::size_t>(count));
    std::vector<std::array<float, 4>> box(static_cast<std::size_t>(count)); // min x, min z, max x, max z
    std::vector<int> byMinX(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const dtPoly& p = tile.polys[i];
        box[i] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
        for (int k = 0; k < p.vertCount; ++k) {
            const float* v = &tile.verts[p.verts[k] * 3];
            dtVcopy(&verts[i][k * 3], v);
            box[i] = {std::min(box[i][0], v[0]), std::min(box[i][1], v[2]), std::max(box[i][2], v[0]),
                      std::max(box[i][3], v[2])};
        }
        byMinX[i] = i;
    }
    std::sort(byMinX.begin(), byMinX.end(), [&](int a, int b) { return box[a][0] < box[b][0]; });
    std::vector<std::pair<std::uint16_t, std::uint16_t>> pairs;
    for (std::size_t i = 0; i < byMinX.size(); ++i) {
        const int a = byMinX[i];
        for (std::size_t j = i + 1; j < byMinX.size() && box[byMinX[j]][0] - box[a][2] <= reach; ++j) {
            const int b = byMinX[j];
            if (box[b][1] - box[a][3] > reach || box[a][1] - box[b][3] > reach) continue;
            const int na = tile.polys[a].vertCount, nb = tile.polys[b].vertCount;
            if (dtOverlapPolyPoly2D(verts[a].data(), na, verts[b].data(), nb)) pairs.emplace_back(a, b);
            if (dtOverlapPolyPoly2D(verts[b].data(), nb, verts[a].data(), na)) pairs.emplace_back(b, a);
        }
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

} // namespace

bool LocalWallTable::Build(const dtNavMesh& mesh, const CornerTable& corners) {
    Clear();
    if (mesh.getMaxTiles() != 1 || !corners.Valid()) return false;
    const dtMeshTile* tile = mesh.getTile(0);
    if (!tile || !tile->header || tile->header->offMeshConCount != 0 || tile->header->polyCount <= 0 ||
        tile->header->polyCount >= 0xffff)
        return false;
    const int count = tile->header->polyCount;
    const dtPolyRef base = mesh.getPolyRefBase(tile);
    // The corner table holds the refs base .. base + count - 1 (each checked
    // below) and none either side.
    if (corners.Find(base - 1) || corners.Find(base + static_cast<dtPolyRef>(count))) return false;
    auto polys = std::make_unique<Poly[]>(static_cast<std::size_t>(count));
    std::vector<Wall> walls;
    int flagValues = 0;
    bool flagsFit = true;

    for (int i = 0; i < count; ++i) {
        const dtPoly& src = tile->polys[i];
        Poly& dst = polys[i];
        const int n = src.vertCount;
        if (src.getType() != DT_POLYTYPE_GROUND || n < 3 || n > kMaxVerts || !corners.Find(base + i)) return false;
        const float* v[kMaxVerts];
        for (int k = 0; k < n; ++k) v[k] = &tile->verts[src.verts[k] * 3];

        // Walls in getPolyWallSegments' order: edge k - 1 -> k, from k = 0.
        // With every neighbour let through, an edge is a wall when it has no
        // neighbour. (Detour cuts an edge on the tile's border at its links:
        // not described.)
        dst.firstWall = static_cast<std::uint32_t>(walls.size());
        for (int k = 0; k < n; ++k) {
            const int j = (k + n - 1) % n;
            if (src.neis[j] & DT_EXT_LINK) return false;
            if (src.neis[j] != 0) continue;
            Wall w;
            dtVcopy(&w.s[0], v[j]);
            dtVcopy(&w.s[3], v[k]);
            w.runX = w.s[3] - w.s[0];
            w.runZ = w.s[5] - w.s[2];
            w.runSqr = w.runX * w.runX + w.runZ * w.runZ;
            walls.push_back(w);
        }
        dst.wallCount = static_cast<std::uint16_t>(walls.size() - dst.firstWall);
        dst.firstOverlap = 0;
        dst.overlapCount = 0;

        // Two links to one neighbour (not described): Detour would look at
        // the second through the first one's portal.
        dtPolyRef seen[kMaxVerts];
        int links = 0;
        for (unsigned int l = src.firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
            const dtPolyRef ref = tile->links[l].ref;
            if (links == kMaxVerts || std::find(seen, seen + links, ref) != seen + links) return false;
            seen[links++] = ref;
        }

        if (std::find(_flagValues, _flagValues + flagValues, src.flags) == _flagValues + flagValues) {
            if (flagValues < kMaxFlagValues) _flagValues[flagValues++] = src.flags;
            else flagsFit = false;
        }
    }

    // A search tests a polygon against those it has taken only once a portal
    // of it is within range of the search's centre, and every polygon taken
    // has such a portal (the first one once a neighbour is taken through it):
    // two polygons tested against each other lie within twice the range.
    const auto pairs = OverlappingPairs(*tile, 2 * kMaxRange + kReachSlack);
    _overlaps = std::make_unique<std::uint16_t[]>(pairs.size());
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        Poly& a = polys[pairs[p].first];
        if (a.overlapCount == 0) a.firstOverlap = static_cast<std::uint32_t>(p);
        ++a.overlapCount;
        _overlaps[p] = pairs[p].second;
    }
    _overlapCount = static_cast<std::uint32_t>(pairs.size());

    _polys = std::move(polys);
    _walls = std::make_unique<Wall[]>(walls.size());
    std::copy(walls.begin(), walls.end(), _walls.get());
    _wallCount = static_cast<std::uint32_t>(walls.size());
    _base = base;
    _count = static_cast<std::uint32_t>(count);
    _flagValueCount = flagsFit ? flagValues : -1;
    return true;
}

bool LocalWallTable::PassesEveryPolygon(const dtQueryFilter& filter) const {
    if (_flagValueCount < 0) return false;
    // dtQueryFilter::passFilter on each flag set the mesh has.
    for (int i = 0; i < _flagValueCount; ++i)
        if ((_flagValues[i] & filter.getIncludeFlags()) == 0 || (_flagValues[i] & filter.getExcludeFlags()) != 0)
            return false;
    return true;
}

} // namespace arena
