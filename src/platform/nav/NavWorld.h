#pragma once
// The navigation service of the engine: one navigation mesh per agent type,
// the queries on them, and one crowd per mesh that moves the NavMeshAgent
// components. Add it with engine.AddSystem<NavWorld>() and Build it from the
// level when a map loads; its Simulate steps the crowds after the sequences.
//
// Queries pick the agent type by id (NavAgentSettings::agentTypeId);
// kDefaultAgentType means the first type given to Build. Area masks are flag
// masks (NavAreas::Mask, NavAreas::kAllAreas).
//
// Limitations: the meshes are static (built once per level, no run-time
// carving of moving obstacles); no off-mesh links, so agents never jump or
// drop between disconnected parts; agents of different types do not avoid
// each other (each type has its own crowd); a crowd has a fixed number of
// slots (agents beyond it stay off the mesh with a warning); everything is
// main-thread only. Building a 120 x 120 m level with 150 walls takes about
// 100 ms per agent type on a desktop (default settings), so it belongs to
// level loading, not play.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/nav/NavBuildSource.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavPath.h"
#include "platform/nav/NavTypes.h"

namespace arena {

class NavMeshAgent;

class NavWorld : public EngineSystem {
public:
    struct Config {
        int maxAgentsPerType = 64; // crowd slots per agent type, >= 1
        float maxStep = 0.1f;      // seconds, > 0; longer frames are stepped as this (the crowd misbehaves on big steps)
    };

    NavWorld();
    explicit NavWorld(Config config);
    ~NavWorld() override;

    // Builds one mesh per entry of `agentTypes` (ids must be unique) and their
    // crowds; enabled agents join their crowd at once. All or nothing: on
    // failure the world is left empty and false returned.
    bool Build(const NavMeshBuildSource& source, std::span<const NavAgentSettings> agentTypes);
    // Same, with the agent types the source carries.
    bool Build(const NavMeshBuildSource& source) { return Build(source, source.agentTypes); }
    // Drops every mesh and crowd; agents stay registered and join again on
    // the next Build.
    void Clear();

    int AgentTypeCount() const { return static_cast<int>(_layers.size()); }
    // Changes each time the meshes are built or dropped: an answer kept from
    // a query holds while it stays the same.
    std::uint64_t MeshGeneration() const { return _generation; }
    // Build settings of the agent type at `index` (0 .. AgentTypeCount() - 1).
    const NavAgentSettings& AgentTypeSettings(int index) const { return _layers[index]->mesh.Settings(); }
    // Index of an agent type id; kDefaultAgentType gives 0 when any type exists; -1 if unknown.
    int AgentTypeIndex(int agentTypeId) const;
    NavMesh* Mesh(int agentTypeId = kDefaultAgentType);
    NavCrowd* Crowd(int agentTypeId = kDefaultAgentType);

    // Nearest navigable point on `areaMask` within `maxDistance` metres of `point`.
    bool SamplePosition(const Vec3& point, float maxDistance, int areaMask, NavHit& hit,
                        int agentType = kDefaultAgentType) const;
    // Path corners from `from` to `to` on `areaMask` (see NavMesh::CalculatePath).
    bool CalculatePath(const Vec3& from, const Vec3& to, int areaMask, NavPath& path,
                       int agentType = kDefaultAgentType) const;
    // Uniform random point on the polygons of `areaMask`.
    bool RandomPoint(int areaMask, Vec3& out, int agentType = kDefaultAgentType) const;
    // Up to `attempts` times: a random point inside the sphere of `radius`
    // around `centre`, sampled onto `areaMask` within `sampleDistance`; the
    // first hit is returned. After `attempts` misses, `centre` itself comes
    // back and *found (if given) is false. Draws from arena::Random().
    Vec3 RandomPointNear(const Vec3& centre, float radius, int areaMask, float sampleDistance, int attempts,
                         bool* found = nullptr, int agentType = kDefaultAgentType) const;

    // Enabled agents known to the world (on a mesh or waiting for one).
    int AgentCount() const { return static_cast<int>(_agents.size()); }

    void Simulate(float dt) override;
    void Shutdown() override;

private:
    friend class NavMeshAgent;
    struct Layer {
        NavMesh mesh;
        NavCrowd crowd;
    };
    const Layer* LayerFor(int agentTypeId) const;
    void Register(NavMeshAgent* agent);
    void Unregister(NavMeshAgent* agent);
    void ForgetAgents();

    Config _config;
    std::vector<std::unique_ptr<Layer>> _layers;
    std::vector<NavMeshAgent*> _agents;
    std::uint64_t _generation = 0;
};

} // namespace arena
