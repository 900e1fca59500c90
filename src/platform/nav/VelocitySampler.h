#pragma once
// Obstacle avoidance for one crowd agent: picks the new velocity the way
// Detour's dtObstacleAvoidanceQuery::sampleVelocityAdaptive does (same
// sample pattern, same penalties, same early-out), with the same result to
// the last bit, at a fraction of the cost. What does not depend on the
// candidate velocity is worked out once per call, and four candidates are
// scored side by side; the choice between them is then made in Detour's
// order, so its early-out rule picks the same winner.
//
// Units as in Detour: positions in metres, velocities in metres per second,
// times in seconds; only x and z count (y is ignored, except that a circle's
// side direction is normalised in 3D, as Detour does).
//
// Limitations:
//  - at most kMaxCircles circles and kMaxSegments segments; more are ignored
//    (DetourCrowd never gives more: it sets its query up with 6 and 8);
//  - for an even adaptiveDivs Detour samples one pattern slot per ring that it
//    never wrote (its pattern puts the closing point of the ring one slot too
//    far). Here that slot holds the closing point, so results match Detour
//    only for an odd number of divisions (DetourCrowd's presets use 5 and 7);
//  - exact against a Detour library built without fused multiply-adds, as
//    Debian's x86-64 one is (this file keeps the compiler from fusing).
#include <DetourObstacleAvoidance.h>

namespace arena {

// The crowd's avoidance settings: Detour's crowd defaults, sampled at low
// quality (5 divisions, 2 rings, depth 1).
const dtObstacleAvoidanceParams& CrowdAvoidanceParams();

class VelocitySampler {
public:
    static constexpr int kMaxCircles = 6;
    static constexpr int kMaxSegments = 8;

    VelocitySampler();

    // Forgets the obstacles of the last call.
    void Reset();
    // A moving obstacle (a neighbour agent): centre, radius (metres, >= 0),
    // its velocity and its desired velocity.
    void AddCircle(const float* pos, float rad, const float* vel, const float* dvel);
    // A wall segment from p to q.
    void AddSegment(const float* p, const float* q);

    // Writes the chosen velocity to nvel (y = 0) for an agent at pos with
    // radius rad, speed limit vmax (>= 0), current velocity vel and desired
    // velocity dvel. Returns the number of candidates scored, as Detour does.
    int SampleAdaptive(const float* pos, float rad, float vmax, const float* vel, const float* dvel, float* nvel,
                       const dtObstacleAvoidanceParams& params);

    int CircleCount() const { return _circleCount; }
    int SegmentCount() const { return _segmentCount; }

private:
    // Most candidates one level scores: Detour's largest pattern.
    static constexpr int kMaxPattern = DT_MAX_PATTERN_DIVS * DT_MAX_PATTERN_RINGS + 1;
    static constexpr int kMaxCandidates = (kMaxPattern + 3) / 4 * 4;

    struct Circle {
        float p[3], vel[3], dvel[3], rad;
    };
    struct Segment {
        float p[3], q[3];
    };

    // Four floats, one per candidate scored side by side. Every prepared
    // value below is the same in all four.
    using Lanes = float __attribute__((vector_size(16)));
    struct Scores {
        Lanes tmin;    // earliest time of impact, up to the horizon
        Lanes penalty; // Detour's total penalty
    };

    void BuildPattern(const float* dvel, int divs, int rings);
    // Per call: the obstacles as the scoring loop reads them.
    void Prepare(const float* pos, float rad, const float* dvel);
    // Scores four candidates, given their velocity penalties.
    Scores Score(Lanes vx, Lanes vz, Lanes velX, Lanes velZ, Lanes vpen, Lanes vcpen) const;

    Circle _circles[kMaxCircles];
    Segment _segments[kMaxSegments];
    int _circleCount = 0;
    int _segmentCount = 0;

    struct PreparedCircle {
        Lanes velX, velZ; // its velocity
        Lanes dpX, dpZ;   // unit direction to it
        Lanes npX, npZ;   // side to pass it on
        Lanes sX, sZ;     // offset to it
        Lanes c;          // squared distance less squared sum of radii
    };
    // A segment the agent is not touching: met by the ray from the agent.
    struct PreparedRay {
        Lanes vX, vZ; // along the segment
        Lanes wX, wZ; // from its start to the agent
        Lanes vw;     // Detour's perp product of the two
    };
    // A segment within 1 cm of the agent: met at once unless moving away.
    struct PreparedTouch {
        Lanes dirX, dirZ;
    };
    PreparedCircle _preparedCircles[kMaxCircles];
    PreparedRay _rays[kMaxSegments];
    PreparedTouch _touches[kMaxSegments];
    int _rayCount = 0;
    int _touchCount = 0;

    // Parameters of the current call.
    dtObstacleAvoidanceParams _params{};
    float _invHorizTime = 0;
    float _invVmax = 0;

    // Rotation by one division and by half a division, for _patternDivs.
    int _patternDivs = -1;
    float _cosDiv = 1, _sinDiv = 0, _cosHalf = 1, _sinHalf = 0;
    // The sample pattern around the centre as Detour lays it out (x, z of
    // each point in turn), padded with zeros to a multiple of four points.
    alignas(16) float _pattern[kMaxCandidates * 2 + 4] = {};
    int _patternCount = 0;
};

} // namespace arena
