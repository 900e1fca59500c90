#include "platform/nav/NavCrowd.h"

#include <limits>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NearestPoly.h"

namespace arena {

namespace {
// Metres: a new target this close to the old one moves the path's end.
constexpr float kSlideTargetDistance = 1.5f;
} // namespace

namespace {

dtCrowdAgentParams ToDetour(const NavCrowdAgentParams& p) {
    dtCrowdAgentParams d{};
    d.radius = p.radius;
    d.height = p.height;
    d.maxAcceleration = p.acceleration;
    d.maxSpeed = p.maxSpeed;
    d.collisionQueryRange = p.radius * 5;
    d.pathOptimizationRange = p.radius * 30;
    d.separationWeight = 0;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS;
    d.obstacleAvoidanceType = 0;
    d.queryFilterType = 0;
    d.userData = p.user;
    return d;
}

} // namespace

NavCrowd::NavCrowd() = default;
NavCrowd::~NavCrowd() {
    if (_crowd) dtFreeCrowd(_crowd);
}

bool NavCrowd::Init(NavMesh& mesh, int maxAgents) {
    if (_crowd) dtFreeCrowd(_crowd);
    _crowd = nullptr;
    _mesh = &mesh;
    _capacity = 0;
    if (!mesh.Valid() || maxAgents < 1) return false;
    _crowd = dtAllocCrowd();
    if (!_crowd || !_crowd->init(maxAgents, mesh.Settings().radius, mesh.DetourMesh())) {
        if (_crowd) dtFreeCrowd(_crowd);
        _crowd = nullptr;
        return false;
    }
    _capacity = maxAgents;
    // Agents walk on every walkable polygon.
    _crowd->getEditableFilter(0)->setIncludeFlags(0xffff);
    _crowd->getEditableFilter(0)->setExcludeFlags(0);
    dtObstacleAvoidanceParams avoid = *_crowd->getObstacleAvoidanceParams(0);
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 1;
    _crowd->setObstacleAvoidanceParams(0, &avoid);
    _maxCorners = 256;
    _corners = std::make_unique<float[]>(static_cast<std::size_t>(_maxCorners) * 3);
    return true;
}

int NavCrowd::ActiveCount() const {
    int n = 0;
    for (int i = 0; i < _capacity; ++i) n += _crowd->getAgent(i)->active ? 1 : 0;
    return n;
}

int NavCrowd::Add(const Vec3& position, const NavCrowdAgentParams& params, bool& placed) {
    placed = false;
    if (!_crowd) return -1;
    dtPolyRef ref = 0;
    Vec3 snapped = position;
    ref = FindNearestPoly(*_mesh->DetourQuery(), &position.x, &_mesh->PlacementExtents().x, *_crowd->getFilter(0), &snapped.x);
    const dtCrowdAgentParams p = ToDetour(params);
    const int slot = _crowd->addAgent(ref ? &snapped.x : &position.x, &p);
    placed = slot >= 0 && _crowd->getAgent(slot)->state == DT_CROWDAGENT_STATE_WALKING;
    return slot;
}

void NavCrowd::Remove(int slot) {
    if (_crowd && slot >= 0 && slot < _capacity) _crowd->removeAgent(slot);
}

int NavCrowd::Warp(int slot, const Vec3& position, bool& placed) {
    placed = false;
    if (!_crowd || slot < 0 || slot >= _capacity) return -1;
    const dtCrowdAgentParams d = _crowd->getAgent(slot)->params;
    NavCrowdAgentParams p;
    p.radius = d.radius;
    p.height = d.height;
    p.maxSpeed = d.maxSpeed;
    p.acceleration = d.maxAcceleration;
    p.user = d.userData;
    Remove(slot);
    return Add(position, p, placed);
}

void NavCrowd::SetParams(int slot, const NavCrowdAgentParams& params) {
    if (!_crowd || slot < 0 || slot >= _capacity) return;
    const dtCrowdAgentParams p = ToDetour(params);
    _crowd->updateAgentParameters(slot, &p);
}

bool NavCrowd::RequestMove(int slot, const Vec3& destination) {
    if (!_crowd || slot < 0 || slot >= _capacity) return false;
    dtCrowdAgent* ag = _crowd->getEditableAgent(slot);
    if (!ag->active || ag->state != DT_CROWDAGENT_STATE_WALKING) return false;
    dtNavMeshQuery* query = _mesh->DetourQuery();
    const dtQueryFilter* filter = _crowd->getFilter(0);

    // A target that moved a little along a complete path (a chased runner):
    // slide the end of the corridor instead of planning the whole way again.
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial && ag->corridor.getPathCount() > 0 &&
        dtVdist2DSqr(&destination.x, ag->targetPos) < kSlideTargetDistance * kSlideTargetDistance &&
        ag->corridor.moveTargetPosition(&destination.x, query, filter)) {
        const float* moved = ag->corridor.getTarget();
        if (dtVdist2DSqr(moved, &destination.x) < 0.01f) {
            ag->targetRef = ag->corridor.getLastPoly();
            dtVcopy(ag->targetPos, moved);
            return true; // the crowd's next update finds the corners to steer by, as for every agent
        }
    }

    dtPolyRef endRef = 0;
    float end[3];
    endRef = FindNearestPoly(*query, &destination.x, &_mesh->PlacementExtents().x, *filter, end);
    dtPolyRef* polys = _mesh->ScratchPolys();
    int count = 0;
    dtStatus status = DT_FAILURE;
    if (endRef)
        status = query->findPath(ag->corridor.getFirstPoly(), endRef, ag->npos, end, filter, polys, &count,
                                 _mesh->ScratchPolyCapacity());
    if (dtStatusFailed(status) || count == 0) {
        ResetMove(slot);
        return false;
    }
    const bool reached = polys[count - 1] == endRef;
    float target[3] = {end[0], end[1], end[2]};
    if (!reached) query->closestPointOnPoly(polys[count - 1], end, target, nullptr);

    // What the crowd does itself when a queued path arrives, done now. The
    // corridor keeps at most its own capacity of polygons; targetRef stays the
    // path's real last polygon, so a cut corridor is re-planned near its end.
    ag->corridor.setCorridor(target, polys, count);
    // The local boundary (walls around the agent) does not depend on the path: kept.
    ag->partial = !reached || dtStatusDetail(status, DT_PARTIAL_RESULT);
    ag->targetRef = polys[count - 1];
    dtVcopy(ag->targetPos, target);
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->ncorners = 0; // found afresh by the crowd's next update, before anything reads them
    return true;
}

void NavCrowd::ResetMove(int slot) {
    if (!_crowd || slot < 0 || slot >= _capacity) return;
    dtCrowdAgent* ag = _crowd->getEditableAgent(slot);
    _crowd->resetMoveTarget(slot);
    ag->partial = false;
    ag->ncorners = 0;
    if (ag->state == DT_CROWDAGENT_STATE_WALKING) ag->corridor.reset(ag->corridor.getFirstPoly(), ag->npos);
}

bool NavCrowd::OnMesh(int slot) const {
    return _crowd && slot >= 0 && slot < _capacity && _crowd->getAgent(slot)->active &&
           _crowd->getAgent(slot)->state == DT_CROWDAGENT_STATE_WALKING;
}

bool NavCrowd::HasPath(int slot) const {
    if (!OnMesh(slot)) return false;
    const unsigned char s = _crowd->getAgent(slot)->targetState;
    return s != DT_CROWDAGENT_TARGET_NONE && s != DT_CROWDAGENT_TARGET_FAILED && s != DT_CROWDAGENT_TARGET_VELOCITY;
}

bool NavCrowd::Pending(int slot) const {
    if (!OnMesh(slot)) return false;
    const unsigned char s = _crowd->getAgent(slot)->targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

NavPathStatus NavCrowd::Status(int slot) const {
    if (!HasPath(slot)) return NavPathStatus::Invalid;
    return _crowd->getAgent(slot)->partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

float NavCrowd::RemainingDistance(int slot) const {
    if (!HasPath(slot)) return std::numeric_limits<float>::infinity();
    const dtCrowdAgent* ag = _crowd->getAgent(slot);
    int n = 0;
    const dtStatus status =
        _mesh->DetourQuery()->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                               ag->corridor.getPathCount(), _corners.get(), nullptr, nullptr, &n,
                                               _maxCorners, 0);
    if (dtStatusFailed(status) || n == 0) return std::numeric_limits<float>::infinity();
    float sum = 0;
    for (int i = 1; i < n; ++i) sum += dtVdist(&_corners[(i - 1) * 3], &_corners[i * 3]);
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) sum += dtVdist(&_corners[(n - 1) * 3], ag->corridor.getTarget());
    return sum;
}

bool NavCrowd::EndWithin(int slot, float distance) const {
    if (!HasPath(slot)) return false;
    const dtCrowdAgent* ag = _crowd->getAgent(slot);
    if (ag->ncorners == 0) return true; // standing on the end
    const int last = ag->ncorners - 1;
    if (!(ag->cornerFlags[last] & DT_STRAIGHTPATH_END)) return false;
    float sum = dtVdist2D(ag->npos, &ag->cornerVerts[0]);
    for (int i = 1; i <= last && sum <= distance; ++i)
        sum += dtVdist2D(&ag->cornerVerts[(i - 1) * 3], &ag->cornerVerts[i * 3]);
    return sum <= distance;
}

Vec3 NavCrowd::Position(int slot) const {
    const float* p = _crowd->getAgent(slot)->npos;
    return Vec3(p[0], p[1], p[2]);
}

Vec3 NavCrowd::Velocity(int slot) const {
    const float* v = _crowd->getAgent(slot)->vel;
    return Vec3(v[0], v[1], v[2]);
}

void* NavCrowd::User(int slot) const { return _crowd->getAgent(slot)->params.userData; }

void NavCrowd::Update(float dt) {
    if (_crowd && dt > 0) _crowd->update(dt, nullptr);
}

} // namespace arena
