/*
 * Keeps one mesh and crowd pair per agent type and routes queries to the pair that an agent type
 * id selects. Build fills the pairs and then lets the registered agents join; Clear makes them
 * leave first and keeps them registered for a later Build. Simulate advances the crowds and then
 * gives the agents their turn. The agent list holds plain pointers that it does not own, and each
 * agent's link back to the world is cut when it is dropped from the list.
 */
#include "platform/nav/NavWorld.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/nav/NavMeshAgent.h"

namespace arena {

NavWorld::NavWorld() : NavWorld(Config{}) {}
NavWorld::NavWorld(Config config) : _config(config) {
    _config.maxAgentsPerType = std::max(1, _config.maxAgentsPerType);
    // Written as a negated test so that NaN falls back to the default as well as zero and negative
    // values.
    if (!(_config.maxStep > 0)) _config.maxStep = 0.1f;
    _agents.reserve(64);
}

NavWorld::~NavWorld() { ForgetAgents(); }

bool NavWorld::Build(const NavMeshBuildSource& source, std::span<const NavAgentSettings> agentTypes) {
    Clear();
    // The old layers are already gone here, so a repeated id also leaves the world empty.
    for (std::size_t i = 0; i < agentTypes.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (agentTypes[i].agentTypeId == agentTypes[j].agentTypeId) {
                Log::Error("nav world: agent type id {} given twice", agentTypes[i].agentTypeId);
                return false;
            }
    for (const NavAgentSettings& settings : agentTypes) {
        auto layer = std::make_unique<Layer>();
        // The crowd is set up on the finished mesh, so the order of the two calls matters; a layer
        // joins the list only when both succeed.
        if (!layer->mesh.Build(source, settings) || !layer->crowd.Init(layer->mesh, _config.maxAgentsPerType)) {
            Clear();
            return false;
        }
        _layers.push_back(std::move(layer));
    }
    ++_generation;
    for (NavMeshAgent* a : _agents) a->Join();
    return !_layers.empty();
}

void NavWorld::Clear() {
    // Agents leave while their crowds still exist; the next line destroys them.
    for (NavMeshAgent* a : _agents) a->Leave();
    _layers.clear();
    ++_generation;
}

int NavWorld::AgentTypeIndex(int agentTypeId) const {
    if (agentTypeId == kDefaultAgentType) return _layers.empty() ? -1 : 0;
    for (std::size_t i = 0; i < _layers.size(); ++i)
        if (_layers[i]->mesh.Settings().agentTypeId == agentTypeId) return static_cast<int>(i);
    return -1;
}

const NavWorld::Layer* NavWorld::LayerFor(int agentTypeId) const {
    const int i = AgentTypeIndex(agentTypeId);
    return i < 0 ? nullptr : _layers[i].get();
}

NavMesh* NavWorld::Mesh(int agentTypeId) {
    const int i = AgentTypeIndex(agentTypeId);
    return i < 0 ? nullptr : &_layers[i]->mesh;
}

NavCrowd* NavWorld::Crowd(int agentTypeId) {
    const int i = AgentTypeIndex(agentTypeId);
    return i < 0 ? nullptr : &_layers[i]->crowd;
}

bool NavWorld::SamplePosition(const Vec3& point, float maxDistance, int areaMask, NavHit& hit, int agentType) const {
    const Layer* l = LayerFor(agentType);
    if (!l) {
        hit = NavHit{};
        return false;
    }
    return l->mesh.SamplePosition(point, maxDistance, areaMask, hit);
}

bool NavWorld::CalculatePath(const Vec3& from, const Vec3& to, int areaMask, NavPath& path, int agentType) const {
    const Layer* l = LayerFor(agentType);
    if (!l) {
        path.Clear();
        return false;
    }
    return l->mesh.CalculatePath(from, to, areaMask, path);
}

bool NavWorld::RandomPoint(int areaMask, Vec3& out, int agentType) const {
    const Layer* l = LayerFor(agentType);
    return l && l->mesh.RandomPoint(areaMask, out);
}

Vec3 NavWorld::RandomPointNear(const Vec3& centre, float radius, int areaMask, float sampleDistance, int attempts,
                               bool* found, int agentType) const {
    const Layer* l = LayerFor(agentType);
    // An unknown agent type skips the loop and ends like a run of misses.
    for (int i = 0; l && i < attempts; ++i) {
        const Vec3 candidate = centre + Random().InsideUnitSphere() * radius;
        NavHit hit;
        if (l->mesh.SamplePosition(candidate, sampleDistance, areaMask, hit)) {
            if (found) *found = true;
            return hit.position;
        }
    }
    if (found) *found = false;
    return centre;
}

void NavWorld::Simulate(float dt) {
    if (!(dt > 0) || _layers.empty()) return;
    // Time beyond the limit is dropped, not caught up: with maxStep 0.1, a 0.25 s frame moves the
    // crowds by 0.1 s.
    const float step = std::min(dt, _config.maxStep);
    // Every crowd is stepped before the first agent is called.
    for (auto& l : _layers) l->crowd.Update(step);
    for (NavMeshAgent* a : _agents) a->AfterCrowdStep(step);
}

void NavWorld::Shutdown() {
    ForgetAgents();
    _layers.clear();
}

void NavWorld::Register(NavMeshAgent* agent) {
    if (std::find(_agents.begin(), _agents.end(), agent) != _agents.end()) return;
    _agents.push_back(agent);
    agent->Join();
}

void NavWorld::Unregister(NavMeshAgent* agent) {
    auto it = std::find(_agents.begin(), _agents.end(), agent);
    if (it == _agents.end()) return;
    agent->Leave();
    agent->_world = nullptr;
    *it = _agents.back();
    // The last agent has taken the freed place, so removal shifts nothing but does not keep the
    // list's order.
    _agents.pop_back();
}

void NavWorld::ForgetAgents() {
    for (NavMeshAgent* a : _agents) {
        a->Leave();
        a->_world = nullptr;
    }
    _agents.clear();
}

} // namespace arena
