#include "platform/nav/MoveAlongSurface.h"

#include <cfloat>

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include "platform/nav/NavMesh.h"
#include "platform/nav/PolyTests.h"

namespace arena {

namespace {

using Poly = CornerTable::Poly;

// Detour's limits for the walk: polygons it keeps track of (its small node
// pool), and polygons waiting to be looked at.
constexpr int kMaxNodes = 64;
constexpr int kMaxWaiting = 48;
// Metres added to the radius of the circle the walk keeps within.
constexpr float kReachSlack = 0.001f;

struct Node {
    std::uint32_t ref;
    const Poly* poly;
    int parent; // node index, -1 for the start
    bool closed;
};

// The polygons met so far, in the order Detour's pool takes them in.
struct Nodes {
    Node at[kMaxNodes];
    int count = 0;

    // The node of `ref`, made when new; -1 once the pool is full.
    int Get(std::uint32_t ref, const CornerTable& table) {
        for (int i = 0; i < count; ++i)
            if (at[i].ref == ref) return i;
        if (count == kMaxNodes) return -1;
        at[count] = Node{ref, table.Find(ref), -1, false};
        return count++;
    }
};

} // namespace

dtStatus MoveAlongSurface(const NavMesh& mesh, const dtQueryFilter& filter, std::uint32_t startRef,
                          const float* startPos, const float* endPos, float* resultPos, std::uint32_t* visited,
                          int* visitedCount, int maxVisited, const CornerTable::Poly** endedOver) {
    if (endedOver) *endedOver = nullptr;
    const CornerTable& table = mesh.Corners();
    const Poly* start = polytests::kFlagFilters ? table.Find(startRef) : nullptr;
    if (!start) {
        const dtNavMeshQuery* query = mesh.DetourQuery();
        if (!query) return DT_FAILURE | DT_INVALID_PARAM;
        return query->moveAlongSurface(startRef, startPos, endPos, &filter, resultPos, visited, visitedCount, maxVisited);
    }
    if (!visitedCount) return DT_FAILURE | DT_INVALID_PARAM;
    *visitedCount = 0;
    if (!startPos || !dtVisfinite(startPos) || !endPos || !dtVisfinite(endPos) || !resultPos || !visited ||
        maxVisited <= 0)
        return DT_FAILURE | DT_INVALID_PARAM;

    // Most moves, a frame's step, end over the polygon they start on.
    if (polytests::Over(*start, endPos)) {
        dtVcopy(resultPos, endPos);
        visited[0] = startRef;
        *visitedCount = 1;
        if (endedOver) *endedOver = start;
        return maxVisited > 1 ? DT_SUCCESS : DT_SUCCESS | DT_BUFFER_TOO_SMALL;
    }

    const std::uint16_t include = filter.getIncludeFlags();
    const std::uint16_t exclude = filter.getExcludeFlags();

    Nodes nodes;
    nodes.at[0] = Node{startRef, start, -1, true};
    nodes.count = 1;
    // Polygons are looked at first come, first served.
    int waiting[kMaxNodes];
    int head = 0, tail = 0;
    waiting[tail++] = 0;

    float best[3];
    dtVcopy(best, startPos);
    float bestDistSqr = FLT_MAX;
    int bestNode = -1;
    bool reached = false;

    // The walk keeps to polygons whose edges come within the circle through
    // both ends of the move.
    float centre[3];
    dtVlerp(centre, startPos, endPos, 0.5f);
    const float reachSqr = dtSqr(dtVdist(startPos, endPos) / 2.0f + kReachSlack);

    while (head < tail) {
        const int cur = waiting[head++];
        const Poly& poly = *nodes.at[cur].poly;
        if (cur > 0 && polytests::Over(poly, endPos)) {
            bestNode = cur;
            dtVcopy(best, endPos);
            reached = true;
            break;
        }
        // Edges in Detour's order: the last one (back to corner 0) first.
        const int n = poly.vertCount;
        for (int k = 0, e = n - 1; k < n; e = k++) {
            const float* from = &poly.verts[e * 3];
            const float* to = from + 3;
            const std::uint32_t next = poly.across[e];
            float t;
            if (next == 0 || !polytests::Passes(poly.acrossFlags[e], include, exclude)) {
                // A wall: the nearest point of it to the end may be where the move stops.
                const float distSqr = polytests::SegmentDistSqr(endPos, from, to, t);
                if (distSqr < bestDistSqr) {
                    dtVlerp(best, from, to, t);
                    bestDistSqr = distSqr;
                    bestNode = cur;
                }
                continue;
            }
            const int node = nodes.Get(next, table);
            if (node < 0 || nodes.at[node].closed) continue;
            if (polytests::SegmentDistSqr(centre, from, to, t) > reachSqr) continue;
            if (tail - head < kMaxWaiting) {
                nodes.at[node].parent = cur;
                nodes.at[node].closed = true;
                waiting[tail++] = node;
            }
        }
    }

    dtStatus status = DT_SUCCESS;
    int count = 0;
    if (bestNode >= 0) {
        // The polygons from the start to the end one.
        int chain[kMaxNodes];
        int length = 0;
        for (int i = bestNode; i >= 0; i = nodes.at[i].parent) chain[length++] = i;
        count = length < maxVisited ? length : maxVisited;
        if (length >= maxVisited) status |= DT_BUFFER_TOO_SMALL;
        for (int i = 0; i < count; ++i) visited[i] = nodes.at[chain[length - 1 - i]].ref;
    }
    dtVcopy(resultPos, best);
    *visitedCount = count;
    if (endedOver && reached) *endedOver = nodes.at[bestNode].poly;
    return status;
}

} // namespace arena
