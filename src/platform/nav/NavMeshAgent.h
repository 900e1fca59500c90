#pragma once
// A thin handle on a crowd agent: the component moves its object over the
// navigation mesh of its agent type. It joins the crowd of that type when
// enabled (at the object's position, snapped onto the mesh) and leaves it when
// disabled or destroyed; re-enabling joins again where the object stands. The
// NavWorld's Simulate moves the agent and writes its object's world position
// (and, with UpdateRotation, its heading) every frame; setting the object's
// position by hand while the agent is on the mesh has no lasting effect; use
// Warp. The component has no per-frame hooks of its own.
//
// Paths are planned when SetDestination is called, so PathPending() is false
// right after it; the crowd re-plans by itself only for very long routes.
//
// Limitations: no off-mesh links (no jumping between separate parts of the
// mesh); the agent does not brake early for sharp corners; stopping distance
// holds the agent where it first comes within that distance of the end.
#include "platform/core/Component.h"
#include "platform/nav/NavTypes.h"

namespace arena {

class NavWorld;
class NavCrowd;

class NavMeshAgent : public Component {
public:
    NavMeshAgent() = default;
    ~NavMeshAgent() override;

    // Tunables; each takes effect at once.
    float Speed() const { return _speed; }
    void SetSpeed(float metresPerSecond);          // >= 0, default 3.5
    float Acceleration() const { return _acceleration; }
    void SetAcceleration(float metresPerSecond2);  // >= 0, default 8
    float AngularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { _angularSpeed = degreesPerSecond < 0 ? 0 : degreesPerSecond; } // default 120
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float metres) { _stoppingDistance = metres < 0 ? 0 : metres; } // >= 0, default 0
    // Turn the object toward where it walks (about +Y, at AngularSpeed).
    bool UpdateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool on) { _updateRotation = on; } // default true

    // Agent type id (NavAgentSettings::agentTypeId); kDefaultAgentType is the
    // world's first type. Changing it moves the agent to that type's crowd at
    // its current position and drops its path.
    int AgentType() const { return _agentType; }
    void SetAgentType(int agentTypeId);
    // Radius and height of the agent type, metres; 0 while the type is unknown.
    float Radius() const;
    float Height() const;

    // Plans a path to the mesh point nearest `target` and starts walking it.
    // False, and no path, when the agent is not on a mesh (disabled, no world,
    // placed off the mesh) or `target` is too far from the mesh; a reachable
    // part of the way still counts (PathStatus Partial).
    bool SetDestination(const Vec3& target);
    // A destination closer than this (metres, horizontally) to where the
    // agent stands holds it still instead of planning a walk.
    static constexpr float kArrivedDistance = 0.1f;
    // The target of the last SetDestination call, kept through Warp and ResetPath.
    const Vec3& Destination() const { return _destination; }
    bool HasPath() const;
    bool PathPending() const;
    // Complete / Partial for the current path; Invalid while there is none.
    NavPathStatus PathStatus() const;
    // Metres along the path's corners to its end; infinity without a path.
    float RemainingDistance() const;
    // Moves the agent (and its object) to the mesh point nearest `position` at
    // once, dropping its path. Returns whether it landed on the mesh. On an
    // agent that is not in a crowd (disabled) it only moves the object; the
    // agent joins there when enabled.
    bool Warp(const Vec3& position);
    // A stopped agent keeps its path and slows to a halt.
    bool IsStopped() const { return _stopped; }
    void SetStopped(bool stopped);
    void ResetPath();
    // Current velocity, metres per second; zero off the mesh.
    Vec3 Velocity() const;
    bool IsOnNavMesh() const;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    friend class NavWorld;
    NavCrowd* CurrentCrowd() const;
    void FindWorld();
    void Join();
    void Leave();
    void PushParams();
    void AfterCrowdStep(float dt);

    NavWorld* _world = nullptr;
    int _slot = -1;
    int _layer = -1;
    int _agentType = kDefaultAgentType;
    float _speed = 3.5f;
    float _acceleration = 8;
    float _angularSpeed = 120;
    float _stoppingDistance = 0;
    bool _updateRotation = true;
    bool _stopped = false;
    bool _arrived = false; // destination where it stood: PathStatus Complete, no walk
    bool _holding = false; // within the stopping distance of the path end
    Vec3 _destination{0};
};

} // namespace arena
