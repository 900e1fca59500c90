#pragma once
// An explosive round (rockets, grenades). Launched by a push along its forward
// axis on its first frame (or, in propelled mode, one push on its first
// physics step and a self-explosion a set time later). It is unarmed for
// 0.15 s after launch unless armed from the start; once armed, the first
// collision with anything but the local player makes it explode: the
// explosion effect, a push on every rigid body within the blast radius, the
// prop reactions, and BulletDamageSize x 5 to every nextbot in reach,
// credited to FromPlayer. It then hides, stops and is removed after
// destroyDelay.
//
// Pooled: OnEnabled puts the round back to its launch state (flags cleared,
// mesh shown, dynamic body, solid box collider, trails playing); what happens
// "on the first frame" runs in the first frame update after each activation,
// and the physics-step behaviour waits for it.
//
// Needs a Rigidbody, a BoxCollider and a MeshRenderer on its own object.
// Limitations: the blast reaches through walls (a sphere query, no line of
// sight); several nextbot colliders in reach each take damage.
#include <string>
#include <vector>

#include "match/IPlayer.h"
#include "platform/base/Ref.h"
#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace arena {
class BoxCollider;
class Collider;
class MeshRenderer;
class ParticleSystem;
class Prefab;
class Rigidbody;
} // namespace arena
class ObjectPool;

class ProjectileScript : public arena::Component {
public:
    // Authored on the projectile template; defaults as when the component is made.
    struct Settings {
        bool useConstantForce = false;  // propelled mode
        float constantForceSpeed = 0;   // propelled push, newtons over one physics step, >= 0
        float explodeAfter = 0;         // propelled self-explosion delay, seconds, >= 0
        std::string explosionPrefab;    // effect template path; empty: no effect
        float force = 5000;             // launch push along the forward axis, newtons over one step, >= 0
        float despawnTime = 30;         // lifetime after arming, seconds, >= 0
        float radius = 50;              // blast radius, metres, > 0
        float power = 250;              // blast strength; the explosion force is power x 50, >= 0
        bool usesParticles = false;
        float destroyDelay = 0;         // impact or self-explosion to removal, seconds, >= 0
        bool canExplodeOnStart = false; // armed from the first frame
        int explosionPoolCapacity = 16; // explosion effects alive at once, >= 1
    };

    ProjectileScript();
    // Template data; the trail particles may be null when usesParticles is false.
    void Configure(const Settings& settings, arena::ParticleSystem* smokeParticles = nullptr,
                   arena::ParticleSystem* flameParticles = nullptr);

    IPlayer* FromPlayer() const { return _fromPlayer.Get(); }
    void SetFromPlayer(IPlayer* player) { _fromPlayer = player; }
    bool HasStartedExplode() const { return _hasStartedExplode; }
    bool HasCollided() const { return _hasCollided; }
    bool CanExplode() const { return _canExplode; }
    const Settings& GetSettings() const { return _settings; }

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnCollision(const arena::Collision& collision) override;

private:
    void OnStart();
    void ResetLaunchState();
    void StopTrails();
    void Hide();
    void MakeExplosion(const arena::Vec3& position, const arena::Quat& rotation);
    void Blast();
    void Remove();
    arena::Sequence DestroyTimer();
    arena::Sequence ExplodeSelf();
    arena::Sequence DestroyTimerAfterCollision();

    Settings _settings;
    bool _hasStartedExplode = false;
    bool _hasCollided = false;
    PlayerRef _fromPlayer;
    bool _canExplode = false;
    bool _pendingStart = false;
    arena::Ref<arena::ParticleSystem> _smokeParticles;
    arena::Ref<arena::ParticleSystem> _flameParticles;
    arena::Rigidbody* _body = nullptr;
    arena::BoxCollider* _box = nullptr;
    arena::MeshRenderer* _mesh = nullptr;
    arena::CollisionDetectionMode _templateDetection = arena::CollisionDetectionMode::Discrete;
    arena::Ref<ObjectPool> _explosionPool;
    std::vector<arena::Collider*> _blastBuffer;
};
