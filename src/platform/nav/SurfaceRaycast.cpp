#include "platform/nav/SurfaceRaycast.h"

#include <cfloat>

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include "platform/nav/NavMesh.h"
#include "platform/nav/PolyTests.h"

namespace arena {

dtStatus SurfaceRaycast(const NavMesh& mesh, const dtQueryFilter& filter, std::uint32_t startRef,
                        const float* startPos, const float* endPos, float* t, float* hitNormal, std::uint32_t* path,
                        int* pathCount, int maxPath) {
    const CornerTable& table = mesh.Corners();
    const CornerTable::Poly* poly = polytests::kFlagFilters ? table.Find(startRef) : nullptr;
    if (!t) return DT_FAILURE | DT_INVALID_PARAM;
    if (!poly) {
        const dtNavMeshQuery* query = mesh.DetourQuery();
        if (!query) return DT_FAILURE | DT_INVALID_PARAM;
        return query->raycast(startRef, startPos, endPos, &filter, t, hitNormal, path, pathCount, maxPath);
    }
    *t = 0;
    if (pathCount) *pathCount = 0;
    if (!startPos || !dtVisfinite(startPos) || !endPos || !dtVisfinite(endPos)) return DT_FAILURE | DT_INVALID_PARAM;

    const std::uint16_t include = filter.getIncludeFlags();
    const std::uint16_t exclude = filter.getExcludeFlags();
    float normal[3] = {0, 0, 0};
    dtStatus status = DT_SUCCESS;
    int n = 0;
    std::uint32_t ref = startRef;
    // A line crosses each polygon once; the bound only keeps a line that
    // rounding sends back and forth from going on for ever (as Detour's would).
    for (int step = 0; step <= table.PolyCount(); ++step) {
        float tmin, tmax;
        int segMin, segMax;
        if (!polytests::Crossing(*poly, startPos, endPos, tmin, tmax, segMin, segMax))
            break; // misses the polygon: the line ends where it left the last
        if (tmax > *t) *t = tmax;
        if (path && n < maxPath) path[n++] = ref;
        else status |= DT_BUFFER_TOO_SMALL;
        if (segMax == -1) {
            *t = FLT_MAX; // ends inside this polygon
            break;
        }
        const std::uint32_t next = poly->across[segMax];
        if (next == 0 || !polytests::Passes(poly->acrossFlags[segMax], include, exclude)) {
            // A wall: its normal on the ground plane, pointing out.
            const float* a = &poly->verts[segMax * 3];
            const float* b = a + 3;
            dtVset(normal, b[2] - a[2], 0, -(b[0] - a[0]));
            dtVnormalize(normal);
            break;
        }
        // On to the neighbour; past a full buffer the line is still
        // followed to its end, for `t`.
        ref = next;
        poly = table.Find(ref);
    }
    if (hitNormal) dtVcopy(hitNormal, normal);
    if (pathCount) *pathCount = n;
    return status;
}

} // namespace arena
