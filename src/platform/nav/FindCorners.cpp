#include "platform/nav/FindCorners.h"

#include <cstring>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/nav/CornerTable.h"
#include "platform/nav/NavMesh.h"

namespace arena {

// Bit for bit the same as Detour: the same float operations in the same
// order, Detour's own exported helpers where it calls them, and the inline
// ones of DetourCommon.h. That holds while this file, like the Debian library,
// is built without fused multiply-add (no -march with FMA, or
// -ffp-contract=off); FindCornersTest would show it otherwise.

namespace {

using Poly = CornerTable::Poly;

// Metres, on the ground plane: dtPathCorridor drops leading corners this
// close to the agent.
constexpr float kMinCornerDistance = 0.01f;
// Metres: Detour steps past the first portal when the start is this close to it.
constexpr float kOnFirstPortal = 0.001f;

// Detour's closestPointOnPolyBoundary: the point itself when it is over the
// polygon, else the nearest point of its nearest edge (the first of equals).
void ClosestOnBoundary(const Poly& poly, const float* p, float* out) {
    if (dtPointInPolygon(p, poly.verts, poly.vertCount)) {
        dtVcopy(out, p);
        return;
    }
    float dist[CornerTable::kMaxVerts], along[CornerTable::kMaxVerts];
    dtDistancePtPolyEdgesSqr(p, poly.verts, poly.vertCount, dist, along);
    int best = 0;
    for (int e = 1; e < poly.vertCount; ++e)
        if (dist[e] < dist[best]) best = e;
    dtVlerp(out, &poly.verts[best * 3], &poly.verts[(best + 1) * 3], along[best]);
}

// The caller's corner buffers, filled as Detour's appendVertex fills them.
struct CornerList {
    float* verts;
    unsigned char* flags;
    std::uint32_t* polys;
    int capacity;
    int count = 0;

    // False once the list is full or ends at the target. A point equal to the
    // last one takes over its slot's flags and polygon and never ends the list.
    bool Add(const float* p, unsigned char flag, std::uint32_t ref) {
        if (count > 0 && dtVequal(&verts[(count - 1) * 3], p)) {
            flags[count - 1] = flag;
            polys[count - 1] = ref;
            return true;
        }
        dtVcopy(&verts[count * 3], p);
        flags[count] = flag;
        polys[count] = ref;
        ++count;
        return count < capacity && flag != DT_STRAIGHTPATH_END;
    }
};

// Detour's findStraightPath (no crossing options) over the table. False when
// a polygon is not in the table: Detour must answer.
bool PullString(const CornerTable& table, const float* pos, const float* target, const std::uint32_t* path, int n,
                CornerList& out) {
    const Poly* first = table.Find(path[0]);
    const Poly* last = table.Find(path[n - 1]);
    if (!first || !last) return false;

    float start[3];
    ClosestOnBoundary(*first, pos, start);
    if (!out.Add(start, DT_STRAIGHTPATH_START, path[0])) return true;

    // The target placed on the last polygon; only worked out once the funnel
    // gets that far (with four corners it mostly does not).
    float end[3];
    bool endKnown = false;
    auto End = [&]() -> const float* {
        if (!endKnown) ClosestOnBoundary(*last, target, end);
        endKnown = true;
        return end;
    };

    if (n > 1) {
        float apex[3], left[3], right[3];
        dtVcopy(apex, start);
        dtVcopy(left, start);
        dtVcopy(right, start);
        int apexIndex = 0, leftIndex = 0, rightIndex = 0;
        std::uint32_t leftRef = path[0], rightRef = path[0];

        for (int i = 0; i < n; ++i) {
            const float* portalLeft;
            const float* portalRight;
            if (i + 1 < n) {
                const Poly* from = table.Find(path[i]);
                if (!from) return false; // entered through a link, so always found
                int k = 0;
                while (k < from->nextCount && from->next[k] != path[i + 1]) ++k;
                if (k == from->nextCount) {
                    // No way into path[i + 1] (not a neighbour, or not a
                    // polygon at all): Detour stops at the point of path[i]
                    // closest to the target.
                    float stop[3];
                    ClosestOnBoundary(*from, target, stop);
                    out.Add(stop, 0, path[i]);
                    return true;
                }
                portalLeft = &from->verts[from->edge[k] * 3];
                portalRight = portalLeft + 3;
                if (i == 0) {
                    float t;
                    if (dtDistancePtSegSqr2D(apex, portalLeft, portalRight, t) < dtSqr(kOnFirstPortal)) continue;
                }
            } else {
                portalLeft = portalRight = End();
            }
            const std::uint32_t entered = i + 1 < n ? path[i + 1] : 0;

            // Narrow the funnel from the right, or turn at its left edge when
            // the portal's right end crosses over it.
            if (dtTriArea2D(apex, right, portalRight) <= 0.0f) {
                if (dtVequal(apex, right) || dtTriArea2D(apex, left, portalRight) > 0.0f) {
                    dtVcopy(right, portalRight);
                    rightRef = entered;
                    rightIndex = i;
                } else {
                    dtVcopy(apex, left);
                    apexIndex = leftIndex;
                    if (!out.Add(apex, leftRef ? 0 : DT_STRAIGHTPATH_END, leftRef)) return true;
                    dtVcopy(left, apex);
                    dtVcopy(right, apex);
                    leftIndex = rightIndex = apexIndex;
                    i = apexIndex; // go on from the portal after the new apex
                    continue;
                }
            }
            // The same from the left.
            if (dtTriArea2D(apex, left, portalLeft) >= 0.0f) {
                if (dtVequal(apex, left) || dtTriArea2D(apex, right, portalLeft) < 0.0f) {
                    dtVcopy(left, portalLeft);
                    leftRef = entered;
                    leftIndex = i;
                } else {
                    dtVcopy(apex, right);
                    apexIndex = rightIndex;
                    if (!out.Add(apex, rightRef ? 0 : DT_STRAIGHTPATH_END, rightRef)) return true;
                    dtVcopy(left, apex);
                    dtVcopy(right, apex);
                    leftIndex = rightIndex = apexIndex;
                    i = apexIndex;
                    continue;
                }
            }
        }
    }
    out.Add(End(), DT_STRAIGHTPATH_END, 0);
    return true;
}

// dtPathCorridor's clean-up: leading corners at the agent's feet go, and
// nothing is kept past an off-mesh link.
int Prune(const float* pos, float* verts, unsigned char* flags, std::uint32_t* polys, int count) {
    int drop = 0;
    while (drop < count && !(flags[drop] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) &&
           !(dtVdist2DSqr(&verts[drop * 3], pos) > dtSqr(kMinCornerDistance)))
        ++drop;
    count -= drop;
    if (drop > 0 && count > 0) {
        std::memmove(verts, verts + drop * 3, sizeof(float) * 3 * static_cast<std::size_t>(count));
        std::memmove(flags, flags + drop, static_cast<std::size_t>(count));
        std::memmove(polys, polys + drop, sizeof(std::uint32_t) * static_cast<std::size_t>(count));
    }
    for (int i = 0; i < count; ++i)
        if (flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) return i + 1;
    return count;
}

} // namespace

int StraightPath(const NavMesh& mesh, const float* pos, const float* target, const std::uint32_t* path, int pathCount,
                 float* cornerVerts, unsigned char* cornerFlags, std::uint32_t* cornerPolys, int maxCorners) {
    const CornerTable& table = mesh.Corners();
    if (table.Valid() && path && pathCount > 0 && maxCorners > 0 && dtVisfinite(pos) && dtVisfinite(target)) {
        CornerList out{cornerVerts, cornerFlags, cornerPolys, maxCorners};
        if (PullString(table, pos, target, path, pathCount, out)) return out.count;
    }
    const dtNavMeshQuery* query = mesh.DetourQuery();
    if (!query) return 0;
    int count = 0; // stays 0 when Detour fails
    query->findStraightPath(pos, target, path, pathCount, cornerVerts, cornerFlags, cornerPolys, &count, maxCorners, 0);
    return count;
}

int FindCorners(const NavMesh& mesh, const float* pos, const float* target, const std::uint32_t* path, int pathCount,
                float* cornerVerts, unsigned char* cornerFlags, std::uint32_t* cornerPolys, int maxCorners) {
    const int count = StraightPath(mesh, pos, target, path, pathCount, cornerVerts, cornerFlags, cornerPolys, maxCorners);
    return Prune(pos, cornerVerts, cornerFlags, cornerPolys, count);
}

} // namespace arena
