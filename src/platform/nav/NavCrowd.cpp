#include "platform/nav/NavCrowd.h"

#include <algorithm>
#include <limits>

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include "platform/nav/CrowdAgent.h"
#include "platform/nav/FindCorners.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NearestPoly.h"
#include "platform/nav/VelocitySampler.h"

namespace arena {

namespace {
// Metres: a new target this close to the old one moves the path's end.
constexpr float kSlideTargetDistance = 1.5f;
// Polygons a corridor has room for; Detour's corridor takes one less at a
// time. A longer path is cut and re-planned near its end.
constexpr int kCorridorCapacity = 256;
constexpr int kCorridorPolys = kCorridorCapacity - 1;
// Neighbours and walls are avoided within this many radii; shortcuts are
// looked for this many radii ahead.
constexpr float kQueryRangeRadii = 5;
constexpr float kOptimizeRangeRadii = 30;

void ApplyParams(detail::CrowdAgent& a, const NavCrowdAgentParams& p) {
    a.params = p;
    a.queryRange = p.radius * kQueryRangeRadii;
    a.optimizeRange = p.radius * kOptimizeRangeRadii;
}
} // namespace

NavCrowd::NavCrowd() = default;
NavCrowd::~NavCrowd() = default;

bool NavCrowd::Init(NavMesh& mesh, int maxAgents) {
    _mesh = &mesh;
    _capacity = 0;
    _agents.reset();
    _walking.reset();
    _walkingCount = 0;
    if (!mesh.Valid() || maxAgents < 1) return false;
    if (!_avoidance) _avoidance = std::make_unique<VelocitySampler>();
    _agents = std::make_unique<detail::CrowdAgent[]>(static_cast<std::size_t>(maxAgents));
    for (int i = 0; i < maxAgents; ++i)
        if (!_agents[i].corridor.Init(kCorridorCapacity)) return false;
    _walking = std::make_unique<int[]>(static_cast<std::size_t>(maxAgents));
    // Agents walk on every walkable polygon.
    _filter = std::make_unique<dtQueryFilter>();
    _filter->setIncludeFlags(0xffff);
    _filter->setExcludeFlags(0);
    _maxCorners = 256;
    _corners = std::make_unique<float[]>(static_cast<std::size_t>(_maxCorners) * 3);
    _cornerFlags = std::make_unique<unsigned char[]>(static_cast<std::size_t>(_maxCorners));
    _cornerPolys = std::make_unique<std::uint32_t[]>(static_cast<std::size_t>(_maxCorners));
    _capacity = maxAgents;
    return true;
}

int NavCrowd::ActiveCount() const {
    int n = 0;
    for (int i = 0; i < _capacity; ++i) n += _agents[i].active ? 1 : 0;
    return n;
}

int NavCrowd::Add(const Vec3& position, const NavCrowdAgentParams& params, bool& placed) {
    placed = false;
    int slot = -1;
    for (int i = 0; i < _capacity && slot < 0; ++i)
        if (!_agents[i].active) slot = i;
    if (slot < 0) return -1;
    detail::CrowdAgent& a = _agents[slot];
    Vec3 snapped = position;
    const dtPolyRef ref = FindNearestPoly(*_mesh->DetourQuery(), &position.x, &_mesh->PlacementExtents().x, *_filter,
                                          &snapped.x);
    const Vec3 at = ref ? snapped : position;
    a.corridor.Reset(ref, &at.x);
    a.boundary.Reset();
    ApplyParams(a, params);
    dtVcopy(a.pos, &at.x);
    dtVset(a.vel, 0, 0, 0);
    dtVset(a.dvel, 0, 0, 0);
    dtVset(a.nvel, 0, 0, 0);
    dtVset(a.disp, 0, 0, 0);
    a.desiredSpeed = 0;
    a.hasTarget = false;
    a.partial = false;
    a.targetRef = 0;
    a.sincePlanned = 0;
    a.neighbourCount = 0;
    a.cornerCount = 0;
    a.onMesh = ref != 0;
    a.active = true;
    placed = a.onMesh;
    return slot;
}

void NavCrowd::Remove(int slot) {
    if (slot >= 0 && slot < _capacity) _agents[slot].active = false;
}

int NavCrowd::Warp(int slot, const Vec3& position, bool& placed) {
    placed = false;
    if (slot < 0 || slot >= _capacity) return -1;
    const NavCrowdAgentParams p = _agents[slot].params;
    Remove(slot);
    return Add(position, p, placed);
}

void NavCrowd::SetParams(int slot, const NavCrowdAgentParams& params) {
    if (slot >= 0 && slot < _capacity) ApplyParams(_agents[slot], params);
}

detail::CrowdAgent* NavCrowd::Walking(int slot) const {
    if (slot < 0 || slot >= _capacity) return nullptr;
    detail::CrowdAgent& a = _agents[slot];
    return a.active && a.onMesh ? &a : nullptr;
}

bool NavCrowd::RequestMove(int slot, const Vec3& destination) {
    detail::CrowdAgent* a = Walking(slot);
    if (!a) return false;
    dtNavMeshQuery* query = _mesh->DetourQuery();
    float end[3];
    dtPolyRef endRef = 0;
    bool placed = false;
    // A target that moved a little along a complete path (a chased runner):
    // slide the end of the corridor instead of planning the whole way again.
    if (a->hasTarget && !a->partial && a->corridor.PathCount() > 0 &&
        dtVdist2DSqr(&destination.x, a->targetPos) < kSlideTargetDistance * kSlideTargetDistance &&
        a->corridor.MoveTargetPosition(&destination.x, *_mesh, *_filter)) {
        const float* moved = a->corridor.Target();
        bool slid = dtVdist2DSqr(moved, &destination.x) < 0.01f;
        if (!slid) {
            // A runner off this mesh (by a wall the agent cannot reach, say):
            // the slid end is good when it is where a new path would end.
            endRef = FindNearestPoly(*query, &destination.x, &_mesh->PlacementExtents().x, *_filter, end);
            placed = true;
            slid = endRef == a->corridor.LastPoly() && dtVdist2DSqr(moved, end) < 0.01f;
        }
        if (slid) {
            a->targetRef = a->corridor.LastPoly();
            dtVcopy(a->targetPos, moved);
            return true; // the next update finds the corners to steer by, as for every agent
        }
    }
    if (!placed) endRef = FindNearestPoly(*query, &destination.x, &_mesh->PlacementExtents().x, *_filter, end);
    if (endRef && Plan(*a, endRef, end)) return true;
    ResetMove(slot);
    return false;
}

// Plans a path from where the agent stands to `end` on polygon `endRef` and
// makes it the agent's corridor.
bool NavCrowd::Plan(detail::CrowdAgent& a, dtPolyRef endRef, const float* end) {
    dtNavMeshQuery* query = _mesh->DetourQuery();
    dtPolyRef* polys = _mesh->ScratchPolys();
    int count = 0;
    const dtStatus status = query->findPath(a.corridor.FirstPoly(), endRef, a.pos, end, _filter.get(), polys, &count,
                                            _mesh->ScratchPolyCapacity());
    if (dtStatusFailed(status) || count == 0) return false;
    const bool reached = polys[count - 1] == endRef;
    float target[3] = {end[0], end[1], end[2]};
    if (!reached) query->closestPointOnPoly(polys[count - 1], end, target, nullptr);
    // The corridor keeps the first polygons of a path longer than it holds;
    // targetRef stays the path's real last polygon, so a cut corridor is
    // re-planned near its end. The walls around the agent do not depend on
    // the path.
    a.corridor.SetCorridor(target, polys, std::min(count, kCorridorPolys));
    a.partial = !reached || dtStatusDetail(status, DT_PARTIAL_RESULT);
    a.targetRef = polys[count - 1];
    dtVcopy(a.targetPos, target);
    a.sincePlanned = 0;
    a.hasTarget = true;
    a.cornerCount = 0; // found afresh by the next update, before anything reads them
    return true;
}

void NavCrowd::ResetMove(int slot) {
    if (slot < 0 || slot >= _capacity) return;
    detail::CrowdAgent& a = _agents[slot];
    a.hasTarget = false;
    a.partial = false;
    a.targetRef = 0;
    a.cornerCount = 0;
    if (a.active && a.onMesh) a.corridor.Reset(a.corridor.FirstPoly(), a.pos);
}

bool NavCrowd::OnMesh(int slot) const { return Walking(slot) != nullptr; }

bool NavCrowd::HasPath(int slot) const {
    const detail::CrowdAgent* a = Walking(slot);
    return a && a->hasTarget;
}

NavPathStatus NavCrowd::Status(int slot) const {
    if (!HasPath(slot)) return NavPathStatus::Invalid;
    return _agents[slot].partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

float NavCrowd::RemainingDistance(int slot) const {
    if (!HasPath(slot)) return std::numeric_limits<float>::infinity();
    const detail::CrowdAgent& a = _agents[slot];
    const int n = StraightPath(*_mesh, a.pos, a.corridor.Target(), a.corridor.Path(), a.corridor.PathCount(),
                               _corners.get(), _cornerFlags.get(), _cornerPolys.get(), _maxCorners);
    if (n == 0) return std::numeric_limits<float>::infinity();
    float sum = 0;
    for (int i = 1; i < n; ++i) sum += dtVdist(&_corners[(i - 1) * 3], &_corners[i * 3]);
    // A full buffer may stop short of the end: straight on from there.
    if (n >= _maxCorners) sum += dtVdist(&_corners[(n - 1) * 3], a.corridor.Target());
    return sum;
}

bool NavCrowd::EndWithin(int slot, float distance) const {
    if (!HasPath(slot)) return false;
    const detail::CrowdAgent& a = _agents[slot];
    if (a.cornerCount == 0) return true; // standing on the end
    const int last = a.cornerCount - 1;
    if (!(a.cornerFlags[last] & DT_STRAIGHTPATH_END)) return false;
    float sum = dtVdist2D(a.pos, &a.cornerVerts[0]);
    for (int i = 1; i <= last && sum <= distance; ++i)
        sum += dtVdist2D(&a.cornerVerts[(i - 1) * 3], &a.cornerVerts[i * 3]);
    return sum <= distance;
}

Vec3 NavCrowd::Position(int slot) const {
    const float* p = _agents[slot].pos;
    return Vec3(p[0], p[1], p[2]);
}

Vec3 NavCrowd::Velocity(int slot) const {
    const float* v = _agents[slot].vel;
    return Vec3(v[0], v[1], v[2]);
}

void* NavCrowd::User(int slot) const { return _agents[slot].params.user; }

} // namespace arena
