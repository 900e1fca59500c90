// One step of a NavCrowd: every agent on the mesh looks at its neighbours and
// the walls around it, steers towards its next corners, picks a velocity that
// avoids what is near, moves, is pushed out of the agents it overlaps and is
// kept on the mesh.
#include <cmath>
#include <cstring>

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>

#include "platform/nav/CrowdAgent.h"
#include "platform/nav/FindCorners.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/VelocitySampler.h"

namespace arena {

namespace {

using detail::CrowdAgent;

// A cut corridor this close to its end (in polygons) is planned again...
constexpr int kReplanLookAhead = 10;
// ...once its path is this old (seconds).
constexpr float kReplanDelay = 1.0f;
// Walls are gathered again after the agent moved this part of its query range.
constexpr float kWallRefreshPart = 0.25f;
// Of an overlap between two agents, this much is undone in one pass.
constexpr float kOverlapResolve = 0.7f;
constexpr int kOverlapPasses = 4;
static_assert(CrowdAgent::kMaxNeighbours <= VelocitySampler::kMaxCircles, "every neighbour is avoided");

// Keeps the nearest kMaxNeighbours, nearest first; an equal distance goes
// before those already kept.
void AddNeighbour(CrowdAgent& a, int slot, float distSqr) {
    int n = a.neighbourCount;
    if (n == CrowdAgent::kMaxNeighbours && distSqr >= a.neighbourDistSqr[n - 1]) return;
    int at = n < CrowdAgent::kMaxNeighbours ? n : n - 1;
    while (at > 0 && distSqr <= a.neighbourDistSqr[at - 1]) {
        a.neighbours[at] = a.neighbours[at - 1];
        a.neighbourDistSqr[at] = a.neighbourDistSqr[at - 1];
        --at;
    }
    a.neighbours[at] = slot;
    a.neighbourDistSqr[at] = distSqr;
    if (n < CrowdAgent::kMaxNeighbours) a.neighbourCount = n + 1;
}

// Heads for the first corner, bent towards the second so that turns are
// taken early.
void SmoothSteerDirection(const CrowdAgent& a, float* dir) {
    if (a.cornerCount == 0) {
        dtVset(dir, 0, 0, 0);
        return;
    }
    const float* p0 = &a.cornerVerts[0];
    const float* p1 = &a.cornerVerts[dtMin(1, a.cornerCount - 1) * 3];
    float dir0[3], dir1[3];
    dtVsub(dir0, p0, a.pos);
    dtVsub(dir1, p1, a.pos);
    dir0[1] = 0;
    dir1[1] = 0;
    const float len0 = dtVlen(dir0);
    const float len1 = dtVlen(dir1);
    if (len1 > 0.001f) dtVscale(dir1, dir1, 1.0f / len1);
    dir[0] = dir0[0] - dir1[0] * len0 * 0.5f;
    dir[1] = 0;
    dir[2] = dir0[2] - dir1[2] * len0 * 0.5f;
    dtVnormalize(dir);
}

// Distance left to the path's end when the end is among the corners, at most `range`.
float DistanceToGoal(const CrowdAgent& a, float range) {
    if (a.cornerCount == 0) return range;
    const int last = a.cornerCount - 1;
    if (!(a.cornerFlags[last] & DT_STRAIGHTPATH_END)) return range;
    return dtMin(dtVdist2D(a.pos, &a.cornerVerts[last * 3]), range);
}

} // namespace

void NavCrowd::Update(float dt) {
    if (!_agents || !(dt > 0)) return;
    _walkingCount = 0;
    for (int i = 0; i < _capacity; ++i)
        if (_agents[i].active && _agents[i].onMesh) _walking[_walkingCount++] = i;
    if (_walkingCount == 0) return;
    ReplanNearCorridorEnd(dt);
    FindNeighboursAndWalls();
    SteerAlongCorners();
    AvoidObstacles();
    Integrate(dt);
    SeparateOverlaps();
    MoveAlongMesh();
}

// A corridor cut short of a long path is planned again once the agent is
// near its end.
void NavCrowd::ReplanNearCorridorEnd(float dt) {
    for (int w = 0; w < _walkingCount; ++w) {
        CrowdAgent& a = _agents[_walking[w]];
        if (!a.hasTarget) continue;
        a.sincePlanned += dt;
        if (a.sincePlanned > kReplanDelay && a.corridor.PathCount() < kReplanLookAhead &&
            a.corridor.LastPoly() != a.targetRef) {
            // The target was placed on the mesh when first planned.
            if (!Plan(a, a.targetRef, a.targetPos)) ResetMove(_walking[w]);
        }
    }
}

void NavCrowd::FindNeighboursAndWalls() {
    for (int w = 0; w < _walkingCount; ++w) {
        CrowdAgent& a = _agents[_walking[w]];
        // A reset boundary has its centre infinitely far away.
        const float refresh = a.queryRange * kWallRefreshPart;
        if (dtVdist2DSqr(a.pos, a.boundary.Centre()) > refresh * refresh)
            a.boundary.Update(*_mesh, a.corridor.FirstPoly(), a.pos, a.queryRange, *_filter);
        a.neighbourCount = 0;
    }
    // Each pair once; every agent still hears of the others in slot order.
    for (int w = 0; w < _walkingCount; ++w) {
        CrowdAgent& a = _agents[_walking[w]];
        const float aRangeSqr = a.queryRange * a.queryRange;
        for (int o = w + 1; o < _walkingCount; ++o) {
            CrowdAgent& b = _agents[_walking[o]];
            const float dx = a.pos[0] - b.pos[0];
            const float dz = a.pos[2] - b.pos[2];
            const float distSqr = dx * dx + dz * dz;
            const bool aSees = distSqr <= aRangeSqr;
            const bool bSees = distSqr <= b.queryRange * b.queryRange;
            if (!aSees && !bSees) continue;
            if (std::fabs(a.pos[1] - b.pos[1]) >= (a.params.height + b.params.height) * 0.5f) continue;
            if (aSees) AddNeighbour(a, _walking[o], distSqr);
            if (bSees) AddNeighbour(b, _walking[w], distSqr);
        }
    }
}

void NavCrowd::SteerAlongCorners() {
    for (int w = 0; w < _walkingCount; ++w) {
        CrowdAgent& a = _agents[_walking[w]];
        if (!a.hasTarget) {
            // No path: slow to a stop where it stands.
            a.cornerCount = 0;
            a.desiredSpeed = a.params.maxSpeed;
            dtVset(a.dvel, 0, 0, 0);
            continue;
        }
        a.cornerCount = FindCorners(*_mesh, a.corridor.Pos(), a.corridor.Target(), a.corridor.Path(),
                                    a.corridor.PathCount(), a.cornerVerts, a.cornerFlags, a.cornerPolys,
                                    CrowdAgent::kMaxCorners);
        // When the corner after the next is in plain sight, cut the corridor
        // short to it.
        if (a.cornerCount > 0) {
            const float* next = &a.cornerVerts[dtMin(1, a.cornerCount - 1) * 3];
            a.corridor.OptimizePathVisibility(next, a.optimizeRange, *_mesh, *_filter);
        }
        float dir[3];
        SmoothSteerDirection(a, dir);
        // Slow down over the last two radii.
        const float slowDown = a.params.radius * 2;
        const float speedScale = DistanceToGoal(a, slowDown) / slowDown;
        a.desiredSpeed = a.params.maxSpeed;
        dtVscale(a.dvel, dir, a.desiredSpeed * speedScale);
    }
}

void NavCrowd::AvoidObstacles() {
    const dtObstacleAvoidanceParams& params = CrowdAvoidanceParams();
    for (int w = 0; w < _walkingCount; ++w) {
        CrowdAgent& a = _agents[_walking[w]];
        _avoidance->Reset();
        for (int j = 0; j < a.neighbourCount; ++j) {
            const CrowdAgent& other = _agents[a.neighbours[j]];
            _avoidance->AddCircle(other.pos, other.params.radius, other.vel, other.dvel);
        }
        // Only the walls the agent faces.
        for (int j = 0; j < a.boundary.SegmentCount(); ++j) {
            const float* s = a.boundary.Segment(j);
            if (dtTriArea2D(a.pos, s, s + 3) < 0.0f) continue;
            _avoidance->AddSegment(s, s + 3);
        }
        _avoidance->SampleAdaptive(a.pos, a.params.radius, a.desiredSpeed, a.vel, a.dvel, a.nvel, params);
    }
}

// Velocity follows the wanted one within the agent's acceleration.
void NavCrowd::Integrate(float dt) {
    for (int w = 0; w < _walkingCount; ++w) {
        CrowdAgent& a = _agents[_walking[w]];
        const float maxDelta = a.params.acceleration * dt;
        float dv[3];
        dtVsub(dv, a.nvel, a.vel);
        const float ds = dtVlen(dv);
        if (ds > maxDelta) dtVscale(dv, dv, maxDelta / ds);
        dtVadd(a.vel, a.vel, dv);
        if (dtVlen(a.vel) > 0.0001f)
            dtVmad(a.pos, a.pos, a.vel, dt);
        else
            dtVset(a.vel, 0, 0, 0);
    }
}

// Pushes overlapping agents apart, a share of the overlap per pass.
void NavCrowd::SeparateOverlaps() {
    for (int pass = 0; pass < kOverlapPasses; ++pass) {
        for (int w = 0; w < _walkingCount; ++w) {
            const int slot = _walking[w];
            CrowdAgent& a = _agents[slot];
            dtVset(a.disp, 0, 0, 0);
            float weight = 0;
            for (int j = 0; j < a.neighbourCount; ++j) {
                const int otherSlot = a.neighbours[j];
                const CrowdAgent& other = _agents[otherSlot];
                float diff[3];
                dtVsub(diff, a.pos, other.pos);
                diff[1] = 0;
                const float reach = a.params.radius + other.params.radius;
                float dist = dtVlenSqr(diff);
                if (dist > reach * reach) continue;
                dist = std::sqrt(dist);
                float push;
                if (dist < 0.0001f) {
                    // On top of each other: part sideways to the wanted motion,
                    // each its own way.
                    if (slot > otherSlot)
                        dtVset(diff, -a.dvel[2], 0, a.dvel[0]);
                    else
                        dtVset(diff, a.dvel[2], 0, -a.dvel[0]);
                    push = 0.01f;
                } else {
                    push = (1.0f / dist) * ((reach - dist) * 0.5f) * kOverlapResolve;
                }
                dtVmad(a.disp, a.disp, diff, push);
                weight += 1.0f;
            }
            if (weight > 0.0001f) dtVscale(a.disp, a.disp, 1.0f / weight);
        }
        for (int w = 0; w < _walkingCount; ++w) {
            CrowdAgent& a = _agents[_walking[w]];
            dtVadd(a.pos, a.pos, a.disp);
        }
    }
}

// Keeps every agent on the mesh: the corridor follows the move and gives back
// the nearest point on the mesh to where the agent wanted to go.
void NavCrowd::MoveAlongMesh() {
    for (int w = 0; w < _walkingCount; ++w) {
        CrowdAgent& a = _agents[_walking[w]];
        a.corridor.MovePosition(a.pos, *_mesh, *_filter);
        dtVcopy(a.pos, a.corridor.Pos());
        if (!a.hasTarget) a.corridor.Reset(a.corridor.FirstPoly(), a.pos);
    }
}

} // namespace arena
