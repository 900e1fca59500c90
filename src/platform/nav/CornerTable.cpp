/*
 * Copies a one-tile Detour mesh into flat arrays indexed by polygon, so that queries need no link
 * walk or vertex lookup. Build clears the table, then fills local buffers polygon by polygon.
 * Anything the table cannot hold returns false before the members are assigned, which leaves it
 * empty; only a full pass moves the buffers in and sets _count, which Valid and Find test.
 */
#include "platform/nav/CornerTable.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <DetourNavMesh.h>

namespace arena {

static_assert(CornerTable::kMaxVerts == DT_VERTS_PER_POLYGON);
// Poly keeps refs as 32-bit numbers, so a Detour built with 64-bit refs must fail here.
static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t));

namespace {

// Detour's height test turns down triangles whose cross product on the
// ground plane is below this.
constexpr float kThinTriangle = 1e-6f;

} // namespace

void CornerTable::Clear() {
    _polys.reset();
    _tris.reset();
    _triCount = 0;
    _base = 0;
    _count = 0;
}

bool CornerTable::Build(const dtNavMesh& mesh) {
    Clear();
    if (mesh.getMaxTiles() != 1) return false;
    const dtMeshTile* tile = mesh.getTile(0);
    if (!tile || !tile->header || tile->header->offMeshConCount != 0 || tile->header->polyCount <= 0) return false;
    const int count = tile->header->polyCount;
    const dtPolyRef base = mesh.getPolyRefBase(tile);
    if (!tile->detailMeshes || !tile->detailTris) return false;
    // make_unique zeroes the array, so each nextCount starts at 0 for the link loop.
    auto polys = std::make_unique<Poly[]>(static_cast<std::size_t>(count));
    std::vector<Tri> tris;
    for (int i = 0; i < count; ++i) {
        const dtPoly& src = tile->polys[i];
        Poly& dst = polys[i];
        if (src.getType() != DT_POLYTYPE_GROUND || src.vertCount < 3 || src.vertCount > kMaxVerts) return false;
        dst.vertCount = src.vertCount;
        // Runs one past the last corner and wraps: with 4 corners, v = 4 reads corner 0 again and
        // closes edge 3.
        for (int v = 0; v <= src.vertCount; ++v) {
            const float* p = &tile->verts[src.verts[v % src.vertCount] * 3];
            std::copy(p, p + 3, &dst.verts[v * 3]);
        }
        // Detour takes the first link to a neighbour; keep the same order.
        for (unsigned int l = src.firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
            const dtLink& link = tile->links[l];
            // A link clamped to part of its edge only exists between tiles.
            if (link.side != 0xff || link.edge >= src.vertCount || link.ref - base >= static_cast<dtPolyRef>(count))
                return false;
            if (dst.nextCount == kMaxVerts) return false;
            dst.next[dst.nextCount] = link.ref;
            dst.edge[dst.nextCount] = link.edge;
            ++dst.nextCount;
        }
        // The neighbour across each edge, read as the surface walk reads it.
        for (int e = 0; e < src.vertCount; ++e) {
            dst.across[e] = 0;
            dst.acrossFlags[e] = 0;
            const unsigned short nei = src.neis[e];
            if (nei & DT_EXT_LINK) {
                // A tile border: the walk would follow links to other tiles.
                for (unsigned int l = src.firstLink; l != DT_NULL_LINK; l = tile->links[l].next)
                    if (tile->links[l].edge == e && tile->links[l].ref != 0) return false;
            } else if (nei != 0) {
                if (nei > count) return false;
                // Detour numbers these neighbours from one: nei = 5 means polygon 4, so the ref is
                // base | 4.
                dst.across[e] = base | static_cast<dtPolyRef>(nei - 1);
                dst.acrossFlags[e] = tile->polys[nei - 1].flags;
            }
        }
        // Detail triangles with their corners looked up.
        const dtPolyDetail& pd = tile->detailMeshes[i];
        dst.firstTri = static_cast<std::uint32_t>(tris.size());
        for (int t = 0; t < pd.triCount; ++t) {
            const unsigned char* idx = &tile->detailTris[(pd.triBase + t) * 4];
            const float* v[3];
            for (int k = 0; k < 3; ++k) {
                // Indices from vertCount up name extra detail vertices: with 4 corners, index 6 is
                // detail vertex 2, at vertBase + 2.
                if (idx[k] < src.vertCount) v[k] = &tile->verts[src.verts[idx[k]] * 3];
                else if (idx[k] - src.vertCount < pd.vertCount)
                    v[k] = &tile->detailVerts[(pd.vertBase + (idx[k] - src.vertCount)) * 3];
                else return false;
            }
            Tri tri;
            for (int k = 0; k < 3; ++k) {
                tri.a[k] = v[0][k];
                tri.toC[k] = v[2][k] - v[0][k];
                tri.toB[k] = v[1][k] - v[0][k];
            }
            tri.denom = tri.toC[0] * tri.toB[2] - tri.toC[2] * tri.toB[0];
            // Written as a negated >= so that a NaN cross product is dropped too; a plain < would
            // keep it.
            if (!(std::fabs(tri.denom) >= kThinTriangle)) continue;
            tris.push_back(tri);
        }
        // Counts the triangles kept, which may be fewer than pd.triCount.
        dst.triCount = static_cast<std::uint8_t>(tris.size() - dst.firstTri);
    }
    // firstTri is an index, so it holds through the vector's growth and this copy.
    _tris = std::make_unique<Tri[]>(tris.size());
    std::copy(tris.begin(), tris.end(), _tris.get());
    _triCount = static_cast<std::uint32_t>(tris.size());
    _polys = std::move(polys);
    _base = base;
    _count = static_cast<std::uint32_t>(count);
    return true;
}

} // namespace arena
