#pragma once
// The ground-plane tests of the surface queries, inline over the corner
// table. Each gives Detour's answer to the bit: the same float operations in
// the same order as Detour's dtPointInPolygon, dtDistancePtSegSqr2D,
// dtClosestHeightPointTriangle and dtIntersectSegmentPoly2D. That holds while the code is built without
// fused multiply-add (no -march with FMA, or -ffp-contract=off), as the Debian
// library is; the surface tests in tests/match would show it otherwise.
#include <cmath>
#include <cstdint>

#include "platform/nav/CornerTable.h"

namespace arena::polytests {

// Whether Detour's query filter decides on poly flags alone. It does unless
// Detour is built with virtual filters; then only the filter knows, and the
// table queries hand every call to Detour.
#ifdef DT_VIRTUAL_QUERYFILTER
inline constexpr bool kFlagFilters = false;
#else
inline constexpr bool kFlagFilters = true;
#endif

// Whether a filter with these include and exclude flags lets a polygon with
// `flags` through, as Detour's filter decides (its test is not exported).
inline bool Passes(std::uint16_t flags, std::uint16_t include, std::uint16_t exclude) {
    return (flags & include) != 0 && (flags & exclude) == 0;
}

// Whether `p` lies over the polygon (crossing count on the ground plane).
inline bool Over(const CornerTable::Poly& poly, const float* p) {
    bool inside = false;
    const float* prev = &poly.verts[(poly.vertCount - 1) * 3];
    for (int i = 0; i < poly.vertCount; ++i) {
        const float* v = &poly.verts[i * 3];
        if ((v[2] > p[2]) != (prev[2] > p[2]) && p[0] < (prev[0] - v[0]) * (p[2] - v[2]) / (prev[2] - v[2]) + v[0])
            inside = !inside;
        prev = v;
    }
    return inside;
}

// Squared ground-plane distance from `p` to the segment a-b; `t` is where
// along it the nearest point lies (0 to 1).
inline float SegmentDistSqr(const float* p, const float* a, const float* b, float& t) {
    const float abx = b[0] - a[0], abz = b[2] - a[2];
    const float lenSqr = abx * abx + abz * abz;
    t = abx * (p[0] - a[0]) + abz * (p[2] - a[2]);
    if (lenSqr > 0) t /= lenSqr;
    if (t < 0) t = 0;
    else if (t > 1) t = 1;
    const float dx = a[0] + t * abx - p[0];
    const float dz = a[2] + t * abz - p[2];
    return dx * dx + dz * dz;
}

// The height of the triangle's plane under `p`, when `p` lies over the
// triangle (its edges included).
inline bool HeightOver(const CornerTable::Tri& tri, const float* p, float& height) {
    const float wx = p[0] - tri.a[0], wz = p[2] - tri.a[2];
    float u = tri.toB[2] * wx - tri.toB[0] * wz; // weight of c
    float v = tri.toC[0] * wz - tri.toC[2] * wx; // weight of b
    float d = tri.denom;
    if (d < 0) {
        d = -d;
        u = -u;
        v = -v;
    }
    if (!(u >= 0.0f && v >= 0.0f && u + v <= d)) return false;
    height = tri.a[1] + (tri.toC[1] * u + tri.toB[1] * v) / d;
    return true;
}

// Where the segment p0-p1 runs over the polygon, on the ground plane: from
// `tmin` to `tmax` (shares of it, within 0 to 1), entering across edge
// `edgeIn` and leaving across `edgeOut` (-1: it starts, or ends, inside).
// False when it misses the polygon.
inline bool Crossing(const CornerTable::Poly& poly, const float* p0, const float* p1, float& tmin, float& tmax,
                     int& edgeIn, int& edgeOut) {
    constexpr float kParallel = 1e-8f; // Detour's
    tmin = 0;
    tmax = 1;
    edgeIn = edgeOut = -1;
    const float dirx = p1[0] - p0[0], dirz = p1[2] - p0[2];
    for (int i = 0, e = poly.vertCount - 1; i < poly.vertCount; e = i++) {
        const float* a = &poly.verts[e * 3];
        const float* b = &poly.verts[i * 3];
        const float edgex = b[0] - a[0], edgez = b[2] - a[2];
        const float n = edgez * (p0[0] - a[0]) - edgex * (p0[2] - a[2]);
        const float d = dirz * edgex - dirx * edgez;
        if (std::fabs(d) < kParallel) {
            // Along the edge: outside it misses, inside it is no bound.
            if (n < 0) return false;
            continue;
        }
        const float t = n / d;
        if (d < 0) {
            if (t > tmin) {
                tmin = t;
                edgeIn = e;
                if (tmin > tmax) return false;
            }
        } else if (t < tmax) {
            tmax = t;
            edgeOut = e;
            if (tmax < tmin) return false;
        }
    }
    return true;
}

} // namespace arena::polytests
