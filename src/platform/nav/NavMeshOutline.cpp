/*
 * Turns the polygon edges of the mesh's tiles into a flat point list, two points per segment,
 * replacing what the caller's vector held. Without a mesh the list comes back empty.
 */
#include <DetourNavMesh.h>

#include "platform/nav/NavMesh.h"

namespace arena {

void NavMesh::OutlineEdges(std::vector<Vec3>& out) const {
    out.clear();
    const dtNavMesh* mesh = _mesh;
    if (!mesh) return;
    for (int t = 0; t < mesh->getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh->getTile(t);
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& poly = tile->polys[i];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            for (int j = 0; j < poly.vertCount; ++j) {
                // Neighbour numbers are stored plus one, with 0 for no neighbour: polygon 3 with
                // value 6 borders polygon 5 and draws the edge, while polygon 5 sees 4 and skips
                // it.
                const unsigned short nei = poly.neis[j];
                // An inner edge is drawn from the polygon with the lower index.
                if (nei != 0 && !(nei & DT_EXT_LINK) && static_cast<int>(nei) - 1 < i) continue;
                const float* a = &tile->verts[poly.verts[j] * 3];
                const float* b = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
                out.emplace_back(a[0], a[1], a[2]);
                out.emplace_back(b[0], b[1], b[2]);
            }
        }
    }
}

} // namespace arena
