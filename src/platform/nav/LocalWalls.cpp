#include "platform/nav/LocalWalls.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/nav/CornerTable.h"
#include "platform/nav/LocalWallTable.h"
#include "platform/nav/NavMesh.h"

namespace arena {

// Bit for bit the same as Detour: the same float operations in the same
// order. That holds while this file, like the Debian library, is built
// without fused multiply-add (no -march with FMA, or -ffp-contract=off);
// LocalWallsTest would show it otherwise.

namespace {

// Nodes of Detour's small search pool: a search looks at no more polygons.
constexpr int kPoolNodes = 64;
// Walls dtLocalBoundary asks Detour for at most, per polygon.
constexpr int kDetourSegmentsPerPoly = DT_VERTS_PER_POLYGON * 3;

// Detour's dtDistancePtSegSqr2D from `pt` to the segment from `p` running
// (runX, runZ) on the ground plane, runSqr = runX^2 + runZ^2.
inline float DistanceSqrToSegment(const float* pt, const float* p, float runX, float runZ, float runSqr) {
    const float dx = pt[0] - p[0];
    const float dz = pt[2] - p[2];
    float t = runX * dx + runZ * dz;
    if (runSqr > 0) t /= runSqr;
    if (t < 0) t = 0;
    else if (t > 1) t = 1;
    const float ex = p[0] + t * runX - pt[0];
    const float ez = p[2] + t * runZ - pt[2];
    return ex * ex + ez * ez;
}

inline float DistanceSqrToSegment(const float* pt, const float* p, const float* q) {
    const float runX = q[0] - p[0];
    const float runZ = q[2] - p[2];
    return DistanceSqrToSegment(pt, p, runX, runZ, runX * runX + runZ * runZ);
}

// Detour's small node pool as findLocalNeighbourhood uses it: each
// neighbour looked at takes a node, until kPoolNodes polygons have one; a
// node is closed once its portal is found within range.
class Nodes {
public:
    Nodes() { std::memset(_keys, 0, sizeof(_keys)); }

    // The closed flag of polygon `index`'s node, taken if new; nullptr when
    // the pool is full.
    bool* Get(std::uint32_t index) {
        const std::uint16_t key = static_cast<std::uint16_t>(index + 1);
        std::uint32_t slot = (index * 0x9e3779b1u) >> (32 - kSlotBits);
        for (;; slot = (slot + 1) & (kSlots - 1)) {
            if (_keys[slot] == key) return &_closed[slot];
            if (_keys[slot] == 0) break;
        }
        if (_count == kPoolNodes) return nullptr;
        ++_count;
        _keys[slot] = key;
        _closed[slot] = false;
        return &_closed[slot];
    }

private:
    static constexpr int kSlotBits = 7;
    static constexpr int kSlots = 1 << kSlotBits; // twice the pool: short probes
    std::uint16_t _keys[kSlots]; // polygon index + 1; 0 is free
    bool _closed[kSlots];
    int _count = 0;
};

// Bit j set when `cur` links to polys[j].
std::uint32_t Bordering(const CornerTable::Poly& cur, const std::uint32_t* polys, int n) {
    std::uint32_t bits = 0;
    for (int j = 0; j < n; ++j)
        for (int k = 0; k < cur.nextCount; ++k)
            if (cur.next[k] == polys[j]) {
                bits |= 1u << j;
                break;
            }
    return bits;
}

// Whether Detour's 2D overlap test finds `poly` overlapping one of
// polys[0..n) other than those in `skip` (bits by j).
bool OverlapsOne(const LocalWallTable& table, const LocalWallTable::Poly& poly, const std::uint32_t* polys, int n,
                 std::uint32_t skip) {
    const std::uint16_t* first = table.Overlapping(poly);
    const std::uint16_t* last = first + poly.overlapCount;
    for (int j = 0; j < n; ++j)
        if (!(skip & (1u << j)) && std::find(first, last, table.Index(polys[j])) != last) return true;
    return false;
}

// findLocalNeighbourhood over the tables, into polys (kMaxPolys): breadth
// first from the start, a neighbour taken when its portal is within range
// and it overlaps none of the polygons taken so far, leaving out of that test
// those bordering the polygon it is reached from. Detour searches on once the
// list is full, but keeps nothing it finds then, so the search ends there.
int FindPolys(const CornerTable& corners, const LocalWallTable& table, std::uint32_t start, const float* pos,
              float range, std::uint32_t* polys) {
    constexpr int kMax = LocalWalls::kMaxPolys;
    const float rangeSqr = range * range;
    Nodes nodes;
    *nodes.Get(table.Index(start)) = true;
    polys[0] = start;
    int n = 1;
    for (int head = 0; head < n; ++head) {
        const CornerTable::Poly& cur = *corners.Find(polys[head]);
        // Bit j: polys[j] borders cur. Worked out when first needed; every
        // polygon taken from cur borders it.
        std::uint32_t bordering = 0;
        bool borderingKnown = false;
        for (int k = 0; k < cur.nextCount; ++k) {
            const std::uint32_t next = cur.next[k];
            bool* closed = nodes.Get(table.Index(next));
            if (!closed || *closed) continue;
            const float* left = &cur.verts[cur.edge[k] * 3];
            if (DistanceSqrToSegment(pos, left, left + 3) > rangeSqr) continue;
            *closed = true;
            const LocalWallTable::Poly& poly = *table.Find(next);
            if (poly.overlapCount > 0) {
                if (!borderingKnown) bordering = Bordering(cur, polys, n);
                borderingKnown = true;
                if (OverlapsOne(table, poly, polys, n, bordering)) continue;
            }
            polys[n] = next;
            bordering |= 1u << n;
            if (++n == kMax) return n;
        }
    }
    return n;
}

} // namespace

void LocalWalls::Reset() {
    dtVset(_centre, FLT_MAX, FLT_MAX, FLT_MAX);
    _segmentCount = 0;
    _polyCount = 0;
}

void LocalWalls::Update(const NavMesh& mesh, std::uint32_t ref, const float* pos, float range,
                        const dtQueryFilter& filter) {
    if (ref == 0) {
        Reset();
        return;
    }
    dtVcopy(_centre, pos);
    const LocalWallTable& table = mesh.WallTable();
    if (!table.Find(ref) || !dtVisfinite(pos) || !(range >= 0 && range <= LocalWallTable::kMaxRange) ||
        !table.PassesEveryPolygon(filter)) {
        UpdateWithDetour(mesh, ref, pos, range, filter);
        return;
    }
    _polyCount = FindPolys(mesh.Corners(), table, ref, pos, range, _polys);
    // dtLocalBoundary::update: every wall of those polygons within range.
    const float rangeSqr = range * range;
    _segmentCount = 0;
    for (int j = 0; j < _polyCount; ++j) {
        const LocalWallTable::Poly& poly = *table.Find(_polys[j]);
        const LocalWallTable::Wall* walls = table.Walls(poly);
        for (int k = 0; k < poly.wallCount; ++k) {
            const LocalWallTable::Wall& w = walls[k];
            const float distSqr = DistanceSqrToSegment(pos, w.s, w.runX, w.runZ, w.runSqr);
            if (distSqr > rangeSqr) continue;
            AddSegment(distSqr, w.s);
        }
    }
}

void LocalWalls::UpdateWithDetour(const NavMesh& mesh, std::uint32_t ref, const float* pos, float range,
                                  const dtQueryFilter& filter) {
    _polyCount = 0;
    _segmentCount = 0;
    const dtNavMeshQuery* query = mesh.DetourQuery();
    if (!query) return;
    query->findLocalNeighbourhood(ref, pos, range, &filter, _polys, nullptr, &_polyCount, kMaxPolys);
    float segs[kDetourSegmentsPerPoly * 6];
    for (int j = 0; j < _polyCount; ++j) {
        int count = 0;
        query->getPolyWallSegments(_polys[j], &filter, segs, nullptr, &count, kDetourSegmentsPerPoly);
        for (int k = 0; k < count; ++k) {
            const float* s = &segs[k * 6];
            float along;
            const float distSqr = dtDistancePtSegSqr2D(pos, s, s + 3, along);
            if (distSqr > dtSqr(range)) continue;
            AddSegment(distSqr, s);
        }
    }
}

// Keeps the kMaxSegments nearest, nearest first, as dtLocalBoundary does: a
// segment as near as a kept one goes before it, unless that one is the last;
// when full, one no nearer than the last is dropped.
void LocalWalls::AddSegment(float distSqr, const float* s) {
    int at = 0;
    if (_segmentCount > 0 && distSqr >= _segments[_segmentCount - 1].distSqr) {
        if (_segmentCount == kMaxSegments) return;
        at = _segmentCount;
    } else if (_segmentCount > 0) {
        while (at < _segmentCount && !(distSqr <= _segments[at].distSqr)) ++at;
        const int move = std::min(_segmentCount - at, kMaxSegments - at - 1);
        for (int i = move - 1; i >= 0; --i) _segments[at + 1 + i] = _segments[at + i];
    }
    Kept& kept = _segments[at];
    std::memcpy(kept.s, s, sizeof(kept.s));
    kept.distSqr = distSqr;
    if (_segmentCount < kMaxSegments) ++_segmentCount;
}

} // namespace arena
