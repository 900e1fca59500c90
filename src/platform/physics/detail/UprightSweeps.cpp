#include "platform/physics/detail/UprightSweeps.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace arena::detail {

namespace {

// Bullet's sweeps run on until the shapes touch, and call shapes that start
// within this of each other touching already.
constexpr float kTouching = 0.001f;
constexpr float kNone = std::numeric_limits<float>::infinity();

// Smallest t >= 0 where |p + t d - c| = r, for p outside the circle/sphere;
// `n` components of each vector take part (2 for a circle, 3 for a sphere).
float EnterRound(const float* p, const float* d, const float* c, float r, int n) {
    float a = 0, b = 0, k = -r * r;
    for (int i = 0; i < n; ++i) {
        const float o = p[i] - c[i];
        a += d[i] * d[i];
        b += o * d[i];
        k += o * o;
    }
    if (a < 1e-12f) return kNone;
    const float disc = b * b - a * k;
    if (disc < 0) return kNone;
    const float t = (-b - std::sqrt(disc)) / a;
    return t >= 0 ? t : kNone;
}

// Entry of the ray into the box of half size `e` (slabs), or kNone.
float EnterBox(const btVector3& p, const btVector3& d, const btVector3& e) {
    float enter = 0, exit = kNone;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (p[i] < -e[i] || p[i] > e[i]) return kNone;
            continue;
        }
        float t0 = (-e[i] - p[i]) / d[i], t1 = (e[i] - p[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return kNone;
    }
    return enter;
}

// First touch of a point moving from `p` by `d` (local to the box) with the
// box of half size `e` rounded by `r`: the union of the box grown along each
// axis alone, a cylinder along each edge and a ball at each corner.
float FirstTouch(const btVector3& p, const btVector3& d, const btVector3& e, float r) {
    float best = kNone;
    for (int axis = 0; axis < 3; ++axis) {
        btVector3 grown = e;
        grown[axis] += r;
        best = std::min(best, EnterBox(p, d, grown));
    }
    const float pp[3] = {p.x(), p.y(), p.z()}, dd[3] = {d.x(), d.y(), d.z()};
    for (int along = 0; along < 3; ++along) {
        const int a = (along + 1) % 3, b = (along + 2) % 3;
        for (int sa = -1; sa <= 1; sa += 2)
            for (int sb = -1; sb <= 1; sb += 2) {
                const float p2[2] = {pp[a], pp[b]}, d2[2] = {dd[a], dd[b]};
                const float c2[2] = {sa * e[a], sb * e[b]};
                const float t = EnterRound(p2, d2, c2, r, 2);
                if (t < best && std::abs(pp[along] + t * dd[along]) <= e[along]) best = t;
            }
    }
    for (int corner = 0; corner < 8; ++corner) {
        const float c[3] = {corner & 1 ? e.x() : -e.x(), corner & 2 ? e.y() : -e.y(), corner & 4 ? e.z() : -e.z()};
        best = std::min(best, EnterRound(pp, dd, c, r, 3));
    }
    return best;
}

btVector3 Clamp(const btVector3& p, const btVector3& e) {
    return {std::clamp(p.x(), -e.x(), e.x()), std::clamp(p.y(), -e.y(), e.y()), std::clamp(p.z(), -e.z(), e.z())};
}

// First touch of a point moving from `p` by `d` with the ball of radius `r`
// around the vertical segment `centre` +- `half`.
float FirstTouchSegment(const btVector3& p, const btVector3& d, const btVector3& centre, float half, float r) {
    const float pp[3] = {p.x(), p.y(), p.z()}, dd[3] = {d.x(), d.y(), d.z()};
    const float p2[2] = {pp[0], pp[2]}, d2[2] = {dd[0], dd[2]}, c2[2] = {centre.x(), centre.z()};
    float best = kNone;
    const float t = EnterRound(p2, d2, c2, r, 2);
    if (t < kNone && std::abs(pp[1] + t * dd[1] - centre.y()) <= half) best = t;
    for (int end = -1; end <= 1; end += 2) {
        const float c[3] = {centre.x(), centre.y() + end * half, centre.z()};
        best = std::min(best, EnterRound(pp, dd, c, r, 3));
    }
    return best;
}

btVector3 ClosestOnSegment(const btVector3& p, const btVector3& centre, float half) {
    return {centre.x(), std::clamp(p.y(), centre.y() - half, centre.y() + half), centre.z()};
}

} // namespace

SweepAnswer SweepUprightCapsuleAgainstCapsule(const btVector3& from, const btVector3& to, float halfSegment, float radius,
                                           float otherHalfSegment, float otherRadius, const btTransform& otherPose,
                                           SweepHitResult& hit) {
    if (std::abs(otherPose.getBasis()[1][1]) < 1 - 1e-6f) return SweepAnswer::Unsure;
    // Two upright segments: the moving centre against the other segment made
    // longer by this one, inside the sum of the radii.
    const btVector3& b = otherPose.getOrigin();
    const float half = otherHalfSegment + halfSegment;
    const float reach = radius + otherRadius;
    const float touching = reach + kTouching;
    const btVector3 d = to - from;
    float t = 0;
    btVector3 gap = from - ClosestOnSegment(from, b, half);
    if (gap.length2() <= touching * touching) {
        // Touching or overlapping already: Bullet measures the gap between
        // the two segments, less the radii, and takes its direction as the
        // normal; only when the segments (nearly) meet is its penetration
        // solver left to decide.
        if (gap.length2() < 1e-6f) return SweepAnswer::Unsure;
    } else {
        t = FirstTouchSegment(from, d, b, half, reach);
        if (!(t <= 1)) return SweepAnswer::Miss;
        const btVector3 p = from + d * t;
        gap = p - ClosestOnSegment(p, b, half);
        if (gap.length2() < 1e-10f) return SweepAnswer::Unsure;
    }
    const btVector3 n = gap.normalized();
    if (d.dot(n) >= -SIMD_EPSILON) return SweepAnswer::Miss;
    // The contact on the other capsule: its segment's point nearest to this
    // segment, out along the normal to its surface.
    const btVector3 centre = from + d * t;
    float y = std::clamp(centre.y(), b.y() - otherHalfSegment, b.y() + otherHalfSegment);
    if (centre.y() - halfSegment > b.y() + otherHalfSegment) y = b.y() + otherHalfSegment;
    else if (centre.y() + halfSegment < b.y() - otherHalfSegment) y = b.y() - otherHalfSegment;
    hit.Fraction = t;
    hit.Normal = n;
    hit.Point = btVector3(b.x(), y, b.z()) + n * otherRadius;
    return SweepAnswer::Hit;
}

SweepAnswer SweepUprightCapsuleAgainstBox(const btVector3& from, const btVector3& to, float halfSegment, float radius,
                                       const btBoxShape& box, const btTransform& boxPose, SweepHitResult& hit) {
    const btMatrix3x3& basis = boxPose.getBasis();
    if (std::abs(basis[1][1]) < 1 - 1e-6f) return SweepAnswer::Unsure; // the box's own up is not the world's

    // In the box's frame the capsule's segment lies along y, so the segment
    // against the box is its centre against the box made taller by the
    // segment; both shapes' margins round the result.
    const btVector3 inner = box.getHalfExtentsWithoutMargin();
    btVector3 tall = inner;
    tall.setY(inner.y() + halfSegment);
    const float reach = radius + box.getMargin();
    const float touching = reach + kTouching;
    const btVector3 p0 = boxPose.invXform(from);
    const btVector3 d = boxPose.invXform(to) - p0;

    float t = 0;
    btVector3 q = Clamp(p0, tall);
    btVector3 gap = p0 - q;
    if (gap.length2() <= touching * touching) {
        // Overlapping already: Bullet's penetration solver decides.
        if (gap.length2() < reach * reach * (1 - 1e-4f)) return SweepAnswer::Unsure;
    } else {
        // The rounded box lies inside the box grown by the reach on every
        // side: missing that, the sweep misses; entering it through a face
        // (not near an edge or corner), the sweep touches right there.
        const float enter = EnterBox(p0, d, tall + btVector3(reach, reach, reach));
        if (!(enter <= 1)) return SweepAnswer::Miss;
        const btVector3 at = p0 + d * enter;
        const int outside = (std::abs(at.x()) > tall.x()) + (std::abs(at.y()) > tall.y()) + (std::abs(at.z()) > tall.z());
        t = outside <= 1 ? enter : FirstTouch(p0, d, tall, reach);
        if (!(t <= 1)) return SweepAnswer::Miss;
        const btVector3 p = p0 + d * t;
        q = Clamp(p, tall);
        gap = p - q;
        if (gap.length2() < 1e-10f) return SweepAnswer::Unsure;
    }
    const btVector3 n = gap.normalized();
    if (d.dot(n) >= -SIMD_EPSILON) return SweepAnswer::Miss; // not closing in

    // The contact on the box: its nearest point to the segment, pushed out
    // to the box's rounded surface.
    const btVector3 centre = p0 + d * t;
    float y = std::clamp(centre.y(), -inner.y(), inner.y());
    if (centre.y() - halfSegment > inner.y()) y = inner.y();
    else if (centre.y() + halfSegment < -inner.y()) y = -inner.y();
    const btVector3 onInner(q.x(), y, q.z());
    hit.Fraction = t;
    hit.Normal = basis * n;
    hit.Point = boxPose(onInner + n * box.getMargin());
    return SweepAnswer::Hit;
}

} // namespace arena::detail
