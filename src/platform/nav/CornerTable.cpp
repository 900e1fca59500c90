#include "platform/nav/CornerTable.h"

#include <algorithm>

#include <DetourNavMesh.h>

namespace arena {

static_assert(CornerTable::kMaxVerts == DT_VERTS_PER_POLYGON);
static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t));

void CornerTable::Clear() {
    _polys.reset();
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
    auto polys = std::make_unique<Poly[]>(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const dtPoly& src = tile->polys[i];
        Poly& dst = polys[i];
        if (src.getType() != DT_POLYTYPE_GROUND || src.vertCount < 3 || src.vertCount > kMaxVerts) return false;
        dst.vertCount = src.vertCount;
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
    }
    _polys = std::move(polys);
    _base = base;
    _count = static_cast<std::uint32_t>(count);
    return true;
}

} // namespace arena
