#include "platform/nav/PolyHeight.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include "platform/nav/NavMesh.h"
#include "platform/nav/PolyTests.h"

namespace arena {

dtStatus PolyHeightOver(const NavMesh& mesh, std::uint32_t ref, const CornerTable::Poly& poly, const float* pos,
                        float* height) {
    if (!height) return DT_SUCCESS;
    // The first triangle that holds the point, as Detour walks them.
    const CornerTable::Tri* tris = mesh.Corners().Tris(poly);
    for (int i = 0; i < poly.triCount; ++i)
        if (polytests::HeightOver(tris[i], pos, *height)) return DT_SUCCESS;
    // On none of them (an edge between two, missed by rounding): Detour then
    // takes the nearest detail edge.
    return mesh.DetourQuery()->getPolyHeight(ref, pos, height);
}

dtStatus PolyHeight(const NavMesh& mesh, std::uint32_t ref, const float* pos, float* height) {
    const CornerTable::Poly* poly = mesh.Corners().Find(ref);
    if (poly && pos) {
        if (!dtVisfinite2D(pos) || !polytests::Over(*poly, pos)) return DT_FAILURE | DT_INVALID_PARAM;
        return PolyHeightOver(mesh, ref, *poly, pos, height);
    }
    const dtNavMeshQuery* query = mesh.DetourQuery();
    if (!query) return DT_FAILURE | DT_INVALID_PARAM;
    return query->getPolyHeight(ref, pos, height);
}

} // namespace arena
