/*
 * Keeps a game object and its slot in a NavCrowd in step. Join takes a slot in the crowd of the
 * agent's type, and CurrentCrowd hands out that crowd, or null while there is no slot. Stopping
 * and holding are not states of the crowd: PushParams sends both as a top speed of zero, so a
 * change of _stopped or _holding reaches a joined agent only through it. After a crowd step,
 * AfterCrowdStep writes the slot's position and heading back to the transform.
 */
#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavWorld.h"

namespace arena {

NavMeshAgent::~NavMeshAgent() {
    if (_world) _world->Unregister(this);
}

void NavMeshAgent::SetSpeed(float v) {
    _speed = std::max(0.0f, v);
    PushParams();
}

void NavMeshAgent::SetAcceleration(float a) {
    _acceleration = std::max(0.0f, a);
    PushParams();
}

void NavMeshAgent::SetAgentType(int agentTypeId) {
    // Setting the same type again is a no-op only while a slot is held; without one it tries to
    // join again.
    if (agentTypeId == _agentType && _slot >= 0) return;
    _agentType = agentTypeId;
    if (_world) {
        Leave();
        Join();
    }
}

float NavMeshAgent::Radius() const {
    const int i = _world ? _world->AgentTypeIndex(_agentType) : -1;
    return i < 0 ? 0 : _world->AgentTypeSettings(i).radius;
}

float NavMeshAgent::Height() const {
    const int i = _world ? _world->AgentTypeIndex(_agentType) : -1;
    return i < 0 ? 0 : _world->AgentTypeSettings(i).height;
}

// The layer index and the slot belong together: a slot number means nothing in another type's
// crowd, so both are set and dropped as a pair.
NavCrowd* NavMeshAgent::CurrentCrowd() const {
    return _slot >= 0 && _world && _layer >= 0 ? &_world->_layers[_layer]->crowd : nullptr;
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    _destination = target;
    FindWorld();
    NavCrowd* crowd = CurrentCrowd();
    if (!crowd) return false;
    // A destination where the agent already stands holds it in place: asking
    // the crowd to walk there would make it creep around the point.
    const Vec3 here = crowd->OnMesh(_slot) ? crowd->Position(_slot) : GetTransform().Position();
    // Height is judged apart from the ground distance, so a target on the floor above is not taken
    // for arrival. An offset of (0.06, 0, 0.06) gives 0.0072, under 0.01, and holds; (0.08, 0,
    // 0.08) gives 0.0128 and walks.
    const Vec3 d = target - here;
    if (d.x * d.x + d.z * d.z < kArrivedDistance * kArrivedDistance && std::abs(d.y) < 1.0f && crowd->OnMesh(_slot)) {
        _arrived = true; // a complete path of no length
        if (!_holding) {
            _holding = true;
            PushParams();
        }
        return true;
    }
    _arrived = false;
    // A hold left from the previous destination would keep top speed at zero, and the agent would
    // get a path but never walk it.
    if (_holding) {
        _holding = false;
        PushParams();
    }
    return crowd->RequestMove(_slot, target);
}

bool NavMeshAgent::HasPath() const {
    const NavCrowd* c = CurrentCrowd();
    return c && c->HasPath(_slot);
}

bool NavMeshAgent::PathPending() const {
    const NavCrowd* c = CurrentCrowd();
    return c && c->Pending(_slot);
}

NavPathStatus NavMeshAgent::PathStatus() const {
    if (_arrived) return NavPathStatus::Complete;
    const NavCrowd* c = CurrentCrowd();
    return c ? c->Status(_slot) : NavPathStatus::Invalid;
}

float NavMeshAgent::RemainingDistance() const {
    if (_arrived) return 0;
    const NavCrowd* c = CurrentCrowd();
    return c ? c->RemainingDistance(_slot) : std::numeric_limits<float>::infinity();
}

bool NavMeshAgent::Warp(const Vec3& position) {
    FindWorld();
    NavCrowd* crowd = CurrentCrowd();
    if (!crowd) {
        if (Owner()) GetTransform().SetPosition(position);
        return false;
    }
    bool placed = false;
    // The crowd removes and adds the agent, so the slot number may change and the old one must not
    // be used again.
    _slot = crowd->Warp(_slot, position, placed);
    _holding = false;
    _arrived = false;
    if (_slot < 0) _layer = -1;
    PushParams();
    GetTransform().SetPosition(placed ? crowd->Position(_slot) : position);
    return placed;
}

void NavMeshAgent::SetStopped(bool stopped) {
    _stopped = stopped;
    PushParams();
}

void NavMeshAgent::ResetPath() {
    _arrived = false;
    if (NavCrowd* c = CurrentCrowd()) c->ResetMove(_slot);
    if (_holding) {
        _holding = false;
        PushParams();
    }
}

Vec3 NavMeshAgent::Velocity() const {
    const NavCrowd* c = CurrentCrowd();
    return c && c->OnMesh(_slot) ? c->Velocity(_slot) : Vec3(0);
}

bool NavMeshAgent::IsOnNavMesh() const {
    const NavCrowd* c = CurrentCrowd();
    return c && c->OnMesh(_slot);
}

void NavMeshAgent::OnEnabled() {
    FindWorld();
}

void NavMeshAgent::OnDisabled() {
    if (_world) _world->Unregister(this);
}

void NavMeshAgent::OnDestroyed() {
    if (_world) _world->Unregister(this);
}

// Registers with the engine's NavWorld if not yet done (the world may have
// been added after this agent was enabled). _world is set exactly while
// registered.
void NavMeshAgent::FindWorld() {
    if (_world || !IsActiveAndEnabled()) return;
    Engine* engine = Engine::TryCurrent();
    _world = engine ? engine->GetSystem<NavWorld>() : nullptr;
    if (_world) _world->Register(this);
}

// Needs a registered world and no slot yet, so calling it twice cannot take two slots. An unknown
// type or a full crowd leaves the agent without a slot.
void NavMeshAgent::Join() {
    if (!_world || _slot >= 0) return;
    _layer = _world->AgentTypeIndex(_agentType);
    if (_layer < 0) {
        if (_world->AgentTypeCount() > 0) Log::Warn("nav agent: unknown agent type {}", _agentType);
        return;
    }
    NavCrowd& crowd = _world->_layers[_layer]->crowd;
    NavCrowdAgentParams p;
    p.radius = Radius();
    p.height = Height();
    p.maxSpeed = (_stopped || _holding) ? 0 : _speed;
    p.acceleration = _acceleration;
    p.user = this;
    bool placed = false;
    _slot = crowd.Add(GetTransform().Position(), p, placed);
    if (_slot < 0) {
        _layer = -1;
        Log::Warn("nav agent: the crowd of agent type {} is full", _agentType);
        return;
    }
    // An agent that could not be placed keeps its slot, but its object stays where it stood.
    if (placed) GetTransform().SetPosition(crowd.Position(_slot));
}

void NavMeshAgent::Leave() {
    if (NavCrowd* c = CurrentCrowd()) c->Remove(_slot);
    _slot = -1;
    _layer = -1;
    _holding = false;
    _arrived = false;
}

void NavMeshAgent::PushParams() {
    NavCrowd* crowd = CurrentCrowd();
    if (!crowd) return;
    NavCrowdAgentParams p;
    p.radius = Radius();
    p.height = Height();
    p.maxSpeed = (_stopped || _holding) ? 0 : _speed;
    p.acceleration = _acceleration;
    p.user = this;
    crowd->SetParams(_slot, p);
}

void NavMeshAgent::AfterCrowdStep(float dt) {
    NavCrowd* crowd = CurrentCrowd();
    if (!crowd || !crowd->OnMesh(_slot)) return;
    // The hold latches: once set, it stays until a new destination, a reset, a warp or leaving the
    // crowd clears it, even if the agent is pushed out of range again.
    if (!_holding && _stoppingDistance > 0 && crowd->EndWithin(_slot, _stoppingDistance)) {
        _holding = true;
        PushParams();
    }
    Transform& t = GetTransform();
    const Vec3 v = crowd->Velocity(_slot);
    const Vec3 flat(v.x, 0, v.z);
    // The threshold is a squared speed: below 0.01 m/s the direction is mostly noise, and a zero
    // vector could not be normalised.
    if (_updateRotation && glm::dot(flat, flat) > 1e-4f) {
        const Quat current = t.Rotation();
        const Quat wanted = LookRotation(glm::normalize(flat));
        // A quaternion and its negative are the same rotation, hence the absolute value; the cap
        // keeps rounding above 1 from making acos return NaN.
        const float cosHalf = std::min(1.0f, std::abs(glm::dot(current, wanted)));
        const float angle = glm::degrees(2 * std::acos(cosHalf));
        const float turn = _angularSpeed * dt;
        // At 120 degrees per second and a 0.02 s step, turn is 2.4; a heading 90 degrees off moves
        // 2.4 / 90 of the way. An angle of 0 takes the first branch, so there is no division by
        // zero.
        const Quat next = angle <= turn ? wanted : glm::slerp(current, wanted, turn / angle);
        t.SetPositionAndRotation(crowd->Position(_slot), next);
    } else if (const Vec3 p = crowd->Position(_slot); t.Parent() || p != t.LocalPosition()) {
        // An agent standing still leaves its transform alone: the colliders
        // on it then have nothing to update in the physics world.
        t.SetPosition(p);
    }
}

} // namespace arena
