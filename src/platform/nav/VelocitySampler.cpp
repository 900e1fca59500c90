#include "platform/nav/VelocitySampler.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

// Every expression below that feeds the answer is written in the order of
// Detour's own (after its compiler's reordering of commutative operands,
// which changes nothing), so each lane computes the very floats Detour does.
// Where Detour stops early or skips, the masks here keep the same outcome.
// A multiply and add fused into one rounding would change those floats, so
// the compiler may not fuse them here, whatever the target.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

namespace arena {

namespace {

using Lanes = float __attribute__((vector_size(16)));
using Mask = int __attribute__((vector_size(16)));

constexpr float kPi = 3.14159265f; // Detour's value
constexpr float kInf = HUGE_VALF;

Lanes Splat(float v) { return Lanes{v, v, v, v}; }

Lanes Sqrt(Lanes v) {
#if defined(__SSE__)
    return _mm_sqrt_ps(v);
#else
    return Lanes{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}

// a where m, b elsewhere.
Lanes Select(Mask m, Lanes a, Lanes b) { return m ? a : b; }
// Detour's dtMin and the "if (h < t) t = h" of its loops, NaN cases included.
Lanes Min(Lanes a, Lanes b) { return a < b ? a : b; }

Lanes Load(const float* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// One bit per lane, lane 0 lowest.
int Bits(Mask m) {
#if defined(__SSE__)
    return _mm_movemask_ps(reinterpret_cast<__m128>(m));
#else
    return (m[0] ? 1 : 0) | (m[1] ? 2 : 0) | (m[2] ? 4 : 0) | (m[3] ? 8 : 0);
#endif
}

constexpr int kBitCount[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

Lanes Abs(Lanes v) {
    Mask bits;
    std::memcpy(&bits, &v, sizeof v);
    bits &= 0x7fffffff;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

} // namespace

const dtObstacleAvoidanceParams& CrowdAvoidanceParams() {
    static const dtObstacleAvoidanceParams params = [] {
        dtObstacleAvoidanceParams p{};
        p.velBias = 0.4f;
        p.weightDesVel = 2.0f;
        p.weightCurVel = 0.75f;
        p.weightSide = 0.75f;
        p.weightToi = 2.5f;
        p.horizTime = 2.5f;
        p.gridSize = 33;
        p.adaptiveDivs = 5;
        p.adaptiveRings = 2;
        p.adaptiveDepth = 1;
        return p;
    }();
    return params;
}

VelocitySampler::VelocitySampler() = default;

void VelocitySampler::Reset() {
    _circleCount = 0;
    _segmentCount = 0;
}

void VelocitySampler::AddCircle(const float* pos, float rad, const float* vel, const float* dvel) {
    if (_circleCount >= kMaxCircles) return;
    Circle& c = _circles[_circleCount++];
    std::memcpy(c.p, pos, sizeof c.p);
    std::memcpy(c.vel, vel, sizeof c.vel);
    std::memcpy(c.dvel, dvel, sizeof c.dvel);
    c.rad = rad;
}

void VelocitySampler::AddSegment(const float* p, const float* q) {
    if (_segmentCount >= kMaxSegments) return;
    Segment& s = _segments[_segmentCount++];
    std::memcpy(s.p, p, sizeof s.p);
    std::memcpy(s.q, q, sizeof s.q);
}

void VelocitySampler::Prepare(const float* pos, float rad, const float* dvel) {
    const float x = pos[0], y = pos[1], z = pos[2];
    for (int i = 0; i < _circleCount; ++i) {
        const Circle& cir = _circles[i];
        // Direction to the circle, normalised in 3D as Detour does.
        const float sX = cir.p[0] - x, sY = cir.p[1] - y, sZ = cir.p[2] - z;
        const float inv = 1.0f / std::sqrt(sX * sX + sY * sY + sZ * sZ);
        const float dpX = sX * inv, dpZ = sZ * inv;
        // Pass it on the side its relative desired velocity points to.
        const float dvX = cir.dvel[0] - dvel[0];
        const float dvZ = cir.dvel[2] - dvel[2];
        const bool left = dvX * dpZ - dpX * dvZ < 0.01f;
        const float r = cir.rad + rad;
        const float c = (sX * sX + sZ * sZ) - r * r;
        const float velX = cir.vel[0], velZ = cir.vel[2];
        PreparedCircle& out = _preparedCircles[i];
        out.velX = Splat(velX);
        out.velZ = Splat(velZ);
        out.dpX = Splat(dpX);
        out.dpZ = Splat(dpZ);
        out.npX = Splat(left ? -dpZ : dpZ);
        out.npZ = Splat(left ? dpX : -dpX);
        out.sX = Splat(sX);
        out.sZ = Splat(sZ);
        out.c = Splat(c);
    }
    _rayCount = 0;
    _touchCount = 0;
    constexpr float kTouch = 0.01f; // metres
    for (int i = 0; i < _segmentCount; ++i) {
        const Segment& seg = _segments[i];
        const float pX = seg.p[0], pZ = seg.p[2];
        const float vX = seg.q[0] - pX, vZ = seg.q[2] - pZ;
        const float wX = x - pX, wZ = z - pZ;
        // Squared distance to the segment, as dtDistancePtSegSqr2D has it.
        const float lenSq = vX * vX + vZ * vZ;
        float t = vX * wX + vZ * wZ;
        if (lenSq > 0) t /= lenSq;
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        const float ex = pX + t * vX - x;
        const float ez = pZ + t * vZ - z;
        if (ex * ex + ez * ez < kTouch * kTouch) {
            PreparedTouch& out = _touches[_touchCount++];
            out.dirX = Splat(vX);
            out.dirZ = Splat(vZ);
        } else {
            const float vw = vZ * wX - vX * wZ;
            PreparedRay& out = _rays[_rayCount++];
            out.vX = Splat(vX);
            out.vZ = Splat(vZ);
            out.wX = Splat(wX);
            out.wZ = Splat(wZ);
            out.vw = Splat(vw);
        }
    }
}

void VelocitySampler::BuildPattern(const float* dvel, int divs, int rings) {
    const int nd = std::clamp(divs, 1, DT_MAX_PATTERN_DIVS);
    const int nr = std::clamp(rings, 1, DT_MAX_PATTERN_RINGS);
    if (nd != _patternDivs) {
        const float da = (1.0f / static_cast<float>(nd)) * kPi * 2;
        ::sincosf(da, &_sinDiv, &_cosDiv);
        ::sincosf(da * 0.5f, &_sinHalf, &_cosHalf);
        _patternDivs = nd;
    }
    const Lanes ca = Splat(_cosDiv), sa = Splat(_sinDiv);

    // The desired direction, and the same turned by half a division: odd
    // rings start from the latter.
    float dirX[2] = {dvel[0], 0}, dirZ[2] = {dvel[2], 0};
    const float len = std::sqrt(dirX[0] * dirX[0] + dirZ[0] * dirZ[0]);
    if (len != 0) {
        const float inv = 1.0f / len;
        dirX[0] *= inv;
        dirZ[0] *= inv;
    }
    dirX[1] = dirX[0] * _cosHalf - dirZ[0] * _sinHalf;
    dirZ[1] = dirX[0] * _sinHalf + dirZ[0] * _cosHalf;

    float* pat = _pattern;
    pat[0] = 0;
    pat[1] = 0;
    int n = 1;
    for (int j = 0; j < nr; ++j) {
        const float r = static_cast<float>(nr - j) / static_cast<float>(nr);
        const float x = dirX[j % 2] * r, z = dirZ[j % 2] * r;
        pat[n * 2 + 0] = x;
        pat[n * 2 + 1] = z;
        ++n;
        // From the ring's first point round both ways at once: the last
        // point clockwise (x, z) and counter-clockwise (x, z). Each turn is
        // Detour's x*ca + z*sa, z*ca - x*sa and x*ca - z*sa, x*sa + z*ca.
        Lanes last = {x, z, x, z};
        for (int i = 1; i < nd - 1; i += 2) {
            const Lanes across = __builtin_shufflevector(last, last, 1, 0, 3, 2) * Lanes{1, -1, -1, 1};
            last = last * ca + across * sa;
            std::memcpy(pat + n * 2, &last, sizeof last);
            n += 2;
        }
        if ((nd & 1) == 0) {
            const Lanes across = __builtin_shufflevector(last, last, 1, 0, 3, 2) * Lanes{1, -1, -1, 1};
            const Lanes next = last * ca + across * sa;
            pat[n * 2 + 0] = next[2];
            pat[n * 2 + 1] = next[3];
            ++n;
        }
    }
    _patternCount = n;
    std::memset(pat + n * 2, 0, 8 * sizeof(float));
}

VelocitySampler::Scores VelocitySampler::Score(Lanes vx, Lanes vz, Lanes velX, Lanes velZ, Lanes vpen,
                                               Lanes vcpen) const {
    // Nearest time of impact over every obstacle: Detour's tmin once it has
    // gone through all of them.
    Lanes tmin = Splat(_params.horizTime);
    Lanes side = Splat(0);
    const Lanes bx = vx + vx - velX;
    const Lanes bz = vz + vz - velZ;
    for (int i = 0; i < _circleCount; ++i) {
        const PreparedCircle& c = _preparedCircles[i];
        // Velocity relative to the circle, reciprocal (RVO).
        const Lanes ax = bx - c.velX;
        const Lanes az = bz - c.velZ;
        const Lanes toward = (c.dpX * ax + c.dpZ * az) * 0.5f + 0.5f;
        const Lanes across = c.npX * ax + c.npZ * az;
        const Lanes s = Min(toward, across + across);
        // Clamp to 0..1 as dtClamp does (a NaN stays NaN).
        side += Select(Splat(0) > s, Splat(0), Min(Splat(1), s));

        // Sweep of the agent's circle against this one.
        const Lanes a = ax * ax + az * az;
        const Lanes b = ax * c.sX + az * c.sZ;
        const Lanes d = b * b - c.c * a;
        const Lanes invA = 1.0f / a;
        const Lanes rd = Sqrt(d);
        Lanes enter = (b - rd) * invA;
        const Lanes leave = (rd + b) * invA;
        // Overlapping already: avoid more, by half the time to get out.
        enter = Select((enter < 0) & (leave > 0), -enter * 0.5f, enter);
        const Mask miss = (a < 1e-4f) | (d < 0) | ~(enter >= 0);
        tmin = Min(Select(miss, Splat(kInf), enter), tmin);
    }
    for (int i = 0; i < _touchCount; ++i) {
        // Moving away from the segment: no collision; else one at once.
        const PreparedTouch& t = _touches[i];
        const Lanes away = vz * t.dirX - t.dirZ * vx;
        tmin = Min(Select(away < 0, Splat(kInf), Splat(0)), tmin);
    }
    for (int i = 0; i < _rayCount; ++i) {
        const PreparedRay& r = _rays[i];
        const Lanes d = vz * r.vX - vx * r.vZ;
        const Lanes invD = 1.0f / d;
        const Lanes t = r.vw * invD;
        const Lanes s = (vz * r.wX - vx * r.wZ) * invD;
        const Mask miss = (Abs(d) < 1e-6f) | (t < 0) | (t > 1) | (s < 0) | (s > 1);
        // Walls count at twice the time: avoid them less.
        tmin = Min(Select(miss, Splat(kInf), t + t), tmin);
    }
    if (_circleCount) side = side / static_cast<float>(_circleCount);

    const Lanes spen = side * _params.weightSide;
    const Lanes tpen = (1.0f / (tmin * _invHorizTime + 0.1f)) * _params.weightToi;
    return {tmin, vpen + vcpen + spen + tpen};
}

int VelocitySampler::SampleAdaptive(const float* pos, float rad, float vmax, const float* vel, const float* dvel,
                                    float* nvel, const dtObstacleAvoidanceParams& params) {
    Prepare(pos, rad, dvel);
    _params = params;
    _invHorizTime = 1.0f / params.horizTime;
    _invVmax = vmax > 0 ? 1.0f / vmax : FLT_MAX;
    BuildPattern(dvel, params.adaptiveDivs, params.adaptiveRings);

    const float horizTime = params.horizTime;
    const float weightToi = params.weightToi;
    // Before any obstacle: the velocity penalties plus the time penalty of no
    // impact at all. When the side and time penalties cannot go negative and
    // only grow as the impact nears, that bounds a candidate's penalty from
    // below, rounding included: a candidate whose bound does not beat the
    // best so far need not be scored.
    const bool bounded = params.weightSide >= 0 && weightToi >= 0 && horizTime > 0;
    const float leastTpen = (1.0f / (horizTime * _invHorizTime + 0.1f)) * weightToi;

    float cr = vmax * (1.0f - params.velBias);
    float resX = dvel[0] * params.velBias;
    float resZ = dvel[2] * params.velBias;
    float limit = vmax + 0.001f;
    limit *= limit;
    const Lanes dvX = Splat(dvel[0]), dvZ = Splat(dvel[2]);
    const Lanes velX = Splat(vel[0]), velZ = Splat(vel[2]);
    const Lanes invVmax = Splat(_invVmax);
    const int groups = (_patternCount + 3) / 4;
    int ns = 0;
    for (int k = 0; k < params.adaptiveDepth; ++k) {
        float minPenalty = FLT_MAX;
        float bestX = 0, bestZ = 0;
        for (int g = 0; g < groups; ++g) {
            // Four candidates of the pattern; those past the speed limit
            // are not scored and not counted.
            const Lanes lo = Load(_pattern + g * 8), hi = Load(_pattern + g * 8 + 4);
            const Lanes vx = resX + __builtin_shufflevector(lo, hi, 0, 2, 4, 6) * cr;
            const Lanes vz = resZ + __builtin_shufflevector(lo, hi, 1, 3, 5, 7) * cr;
            const int inPattern = g * 4 + 4 <= _patternCount ? 0xf : (1 << (_patternCount - g * 4)) - 1;
            int live = ~Bits(vx * vx + vz * vz > limit) & inPattern;
            ns += kBitCount[live];
            if (!live) continue;

            // Penalties for straying from the desired and current velocities.
            const Lanes ex = dvX - vx, ez = dvZ - vz;
            const Lanes fx = velX - vx, fz = velZ - vz;
            const Lanes vpen = Sqrt(ex * ex + ez * ez) * invVmax * params.weightDesVel;
            const Lanes vcpen = Sqrt(fx * fx + fz * fz) * invVmax * params.weightCurVel;
            if (bounded) {
                live &= ~Bits(vpen + vcpen + leastTpen >= minPenalty);
                if (!live) continue;
            }
            const Scores sc = Score(vx, vz, velX, velZ, vpen, vcpen);
            for (; live; live &= live - 1) {
                const int l = __builtin_ctz(live);
                const float penalty = sc.penalty[l];
                if (!(penalty < minPenalty)) continue;
                // Detour's early-out: it gives up on a candidate once its
                // time of impact alone would, by its estimate, make it lose.
                // It stops as soon as the nearest impact so far falls below
                // the threshold; as that only falls, it stops exactly when
                // the final nearest impact lies below it.
                const float minPen = minPenalty - vpen[l] - vcpen[l];
                const float threshold = (weightToi / minPen - 0.1f) * horizTime;
                if (threshold - horizTime > -FLT_EPSILON) continue;
                if (sc.tmin[l] < threshold) continue;
                minPenalty = penalty;
                bestX = vx[l];
                bestZ = vz[l];
            }
        }
        resX = bestX;
        resZ = bestZ;
        cr *= 0.5f;
    }
    nvel[0] = resX;
    nvel[1] = 0;
    nvel[2] = resZ;
    return ns;
}

} // namespace arena
