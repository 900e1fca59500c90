#pragma once
// The crowd of one navigation mesh: owns the agents' positions on that mesh,
// steers them along their paths with Detour's pieces (path corridor, local
// walls, velocity sampling for avoidance at low quality: 5 divisions, 2 rings,
// depth 1) and keeps them apart. Used by NavWorld and NavMeshAgent; game code
// talks to NavMeshAgent.
//
// Paths are planned at once on request (a full A* search on the mesh), not
// over later frames: a move request is Complete, Partial or failed when the
// call returns. The crowd re-plans by itself only when an agent nears the end
// of a corridor that is shorter than its planned path (very long routes), and
// does so at once too.
//
// Limitations: the mesh must not change while agents are on it (polygons are
// never checked for having gone); no off-mesh links; an agent with no path
// slows to a stop where it is.
#include <cstdint>
#include <memory>

#include "platform/nav/NavTypes.h"

class dtQueryFilter;

namespace arena {

class NavMesh;
class VelocitySampler;
namespace detail {
struct CrowdAgent;
}

struct NavCrowdAgentParams {
    float radius = 0.5f;       // metres, > 0
    float height = 2;          // metres, > 0
    float maxSpeed = 3.5f;     // metres per second, >= 0
    float acceleration = 8;    // metres per second squared, >= 0
    void* user = nullptr;
};

class NavCrowd {
public:
    NavCrowd();
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // maxAgents: slots, fixed for the crowd's life, >= 1.
    bool Init(NavMesh& mesh, int maxAgents);
    int Capacity() const { return _capacity; }
    int ActiveCount() const;

    // Adds an agent at the mesh point nearest `position` (within the mesh's
    // placement extents). Returns the slot, or -1 when the crowd is full.
    // `placed` is false when no mesh was near: the slot exists but the agent
    // cannot move until warped onto the mesh.
    int Add(const Vec3& position, const NavCrowdAgentParams& params, bool& placed);
    void Remove(int slot);
    // Remove and add again at `position`: drops the path. Returns the new slot.
    int Warp(int slot, const Vec3& position, bool& placed);
    void SetParams(int slot, const NavCrowdAgentParams& params);

    // Plans a path to the mesh point nearest `destination` and makes it the
    // agent's path. False (and no path) when the agent is off the mesh or the
    // destination cannot be placed.
    bool RequestMove(int slot, const Vec3& destination);
    void ResetMove(int slot);

    bool OnMesh(int slot) const;
    bool HasPath(int slot) const;
    // Paths are planned when asked: never waiting for a search.
    bool Pending(int) const { return false; }
    NavPathStatus Status(int slot) const;
    // Along the path's corners to its end, metres; infinity without a path.
    float RemainingDistance(int slot) const;
    // True when the path's end is among the next corners and within `distance`.
    bool EndWithin(int slot, float distance) const;
    Vec3 Position(int slot) const;
    Vec3 Velocity(int slot) const;
    void* User(int slot) const;

    // Steps every agent; dt seconds, > 0.
    void Update(float dt);

private:
    detail::CrowdAgent* Walking(int slot) const;
    bool Plan(detail::CrowdAgent& agent, std::uint32_t endRef, const float* end);
    void ReplanNearCorridorEnd(float dt);
    void FindNeighboursAndWalls();
    void SteerAlongCorners();
    void AvoidObstacles();
    void Integrate(float dt);
    void SeparateOverlaps();
    void MoveAlongMesh();

    NavMesh* _mesh = nullptr;
    int _capacity = 0;
    std::unique_ptr<detail::CrowdAgent[]> _agents;
    std::unique_ptr<int[]> _walking; // slots of the agents on the mesh, this update
    int _walkingCount = 0;
    std::unique_ptr<dtQueryFilter> _filter;
    std::unique_ptr<VelocitySampler> _avoidance;
    std::unique_ptr<float[]> _corners; // scratch for RemainingDistance
    std::unique_ptr<unsigned char[]> _cornerFlags;
    std::unique_ptr<std::uint32_t[]> _cornerPolys;
    int _maxCorners = 0;
};

} // namespace arena
