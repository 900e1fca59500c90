#include "platform/nav/NavMesh.h"

#include <algorithm>
#include <cfloat>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/base/Random.h"
#include "platform/nav/FindCorners.h"
#include "platform/nav/NavAreaIds.h"
#include "platform/nav/NearestPoly.h"

namespace arena {

static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "Detour poly refs are expected to be 32-bit");

namespace {

dtQueryFilter MakeFilter(int areaMask) {
    dtQueryFilter f;
    f.setIncludeFlags(FilterFlags(areaMask));
    f.setExcludeFlags(0);
    return f;
}

// Detour wants a generator of [0, 1); ours includes 1.
float DrawUnit() {
    const float v = Random().Value();
    return v < 1.0f ? v : 0.99999994f;
}

} // namespace

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() { Clear(); }

void NavMesh::Clear() {
    if (_query) dtFreeNavMeshQuery(_query);
    if (_mesh) dtFreeNavMesh(_mesh);
    _query = nullptr;
    _mesh = nullptr;
    _polys.reset();
    _cornerFlags.reset();
    _cornerPolys.reset();
    _corners.Clear();
    _wallTable.Clear();
    _maxPolys = 0;
    _polyCount = 0;
}

bool NavMesh::SamplePosition(const Vec3& point, float maxDistance, int areaMask, NavHit& hit) const {
    hit = NavHit{};
    if (!_query || !(maxDistance >= 0) || FilterFlags(areaMask) == 0) return false;
    const dtQueryFilter filter = MakeFilter(areaMask);
    // Search a small box first and grow it: a hit no farther than the box's
    // half size is the nearest, since every closer point lies inside the box.
    // A wide reach over the whole mesh would otherwise test every polygon.
    const float reach = std::min(maxDistance, _extentLimit);
    float e = std::min(reach, 2.0f);
    dtPolyRef ref = 0;
    Vec3 nearest(0);
    float score = FLT_MAX; // a polygon found by a smaller box bounds the next search
    for (;;) {
        const float extents[3] = {e, e, e};
        ref = FindNearestPoly(*_query, &point.x, extents, filter, &nearest.x, &score);
        if ((ref != 0 && glm::distance(point, nearest) <= e) || e >= reach) break;
        e = std::min(e * 4, reach);
    }
    if (ref == 0) return false;
    const float distance = glm::distance(point, nearest);
    if (distance > maxDistance) return false; // the box reaches farther than the sphere along its diagonals
    unsigned short flags = 0;
    _mesh->getPolyFlags(ref, &flags);
    hit.position = nearest;
    hit.distance = distance;
    hit.areaMask = flags;
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(const Vec3& from, const Vec3& to, int areaMask, NavPath& path) const {
    path.Clear();
    if (!_query || FilterFlags(areaMask) == 0) return false;
    const dtQueryFilter filter = MakeFilter(areaMask);
    dtPolyRef startRef = 0, endRef = 0;
    Vec3 start(0), end(0);
    startRef = FindNearestPoly(*_query, &from.x, &_placement.x, filter, &start.x);
    endRef = FindNearestPoly(*_query, &to.x, &_placement.x, filter, &end.x);
    if (startRef == 0 || endRef == 0) return false;

    dtPolyRef* polys = _polys.get();
    int count = 0;
    const dtStatus status = _query->findPath(startRef, endRef, &start.x, &end.x, &filter, polys, &count, _maxPolys);
    if (dtStatusFailed(status) || count == 0) return false;

    bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != endRef;
    if (polys[count - 1] != endRef) {
        // Unreachable end: stop at the point of the last polygon closest to it.
        Vec3 closest = end;
        _query->closestPointOnPoly(polys[count - 1], &end.x, &closest.x, nullptr);
        end = closest;
    }
    int corners = 0;
    if (path._capacity <= kPathCornerScratch) {
        // Pulled over the corner table, as Detour would (a full buffer is its
        // "buffer too small").
        corners = StraightPath(*this, &start.x, &end.x, polys, count, &path._corners[0].x, _cornerFlags.get(),
                               _cornerPolys.get(), path._capacity);
        if (corners >= path._capacity) partial = true;
    } else {
        const dtStatus straight = _query->findStraightPath(&start.x, &end.x, polys, count, &path._corners[0].x, nullptr,
                                                           nullptr, &corners, path._capacity, 0);
        if (dtStatusFailed(straight)) corners = 0;
        if (dtStatusDetail(straight, DT_BUFFER_TOO_SMALL)) partial = true;
    }
    if (corners == 0) return false;
    path._count = corners;
    path._status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return true;
}

bool NavMesh::RandomPoint(int areaMask, Vec3& out) const {
    if (!_query || FilterFlags(areaMask) == 0) return false;
    const dtQueryFilter filter = MakeFilter(areaMask);
    dtPolyRef ref = 0;
    Vec3 p(0);
    if (dtStatusFailed(_query->findRandomPoint(&filter, DrawUnit, &ref, &p.x)) || ref == 0) return false;
    out = p;
    return true;
}

} // namespace arena
