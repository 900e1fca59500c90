/*
 * Runs an explosive round as a small state machine over three flags: _pendingStart holds back
 * launch work until the first frame, _canExplode arms the round, and _hasCollided limits it to one
 * impact. Timer sequences handle arming, the propelled self-explosion and removal, all started
 * from the frame, physics or collision hooks. An armed impact first freezes and hides the round,
 * then spawns the effect, and last runs Blast over everything in the radius. ResetLaunchState must
 * undo whatever the impact changed, because the same object is launched again.
 */
#include "ai/ProjectileScript.h"

#include <glm/gtx/norm.hpp>

#include "match/ObjectPool.h"
#include "ai/props/ExplosiveBarrel.h"
#include "ai/props/GasTank.h"
#include "ai/props/PracticeTarget.h"
#include "config/Configuration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace {
// Colliders one blast can reach without growing its buffer (walls, bodies, props).
constexpr std::size_t kBlastCapacity = 128;
constexpr float kArmDelay = 0.15f;          // seconds from launch to arming
constexpr float kUpwardsModifier = 3;       // metres, lifts what the blast pushes
constexpr float kPowerToForce = 50;         // explosion force = power x this
constexpr float kNextbotDamageMult = 5;     // blast damage = BulletDamageSize x this
// Compared with a squared speed, so the threshold is about 0.00001 metres per second.
constexpr float kMinMovingSpeedSq = 9.9999994e-11f;
} // namespace

ProjectileScript::ProjectileScript() { UseHooks(arena::Hook::Frame | arena::Hook::PhysicsStep); }

void ProjectileScript::Configure(const Settings& settings, arena::ParticleSystem* smoke, arena::ParticleSystem* flame) {
    _settings = settings;
    _smokeParticles = smoke;
    _flameParticles = flame;
}

void ProjectileScript::OnCreated() {
    _blastBuffer.reserve(kBlastCapacity);
    _body = GetComponent<arena::Rigidbody>();
    _box = GetComponent<arena::BoxCollider>();
    _mesh = GetComponent<arena::MeshRenderer>();
    // Remembered because OnCollision switches the body to another detection mode, and
    // ResetLaunchState needs the template's value to restore.
    if (_body) _templateDetection = _body->CollisionDetection();
    if (!_settings.explosionPrefab.empty())
        if (const arena::Prefab* prefab = arena::Resources::LoadTemplate(_settings.explosionPrefab))
            if (ObjectPool* pool = ObjectPool::For(*prefab, _settings.explosionPoolCapacity)) {
                pool->Prewarm(_settings.explosionPoolCapacity);
                _explosionPool = pool;
            }
}

void ProjectileScript::ResetLaunchState() {
    if (_mesh) _mesh->SetEnabled(true);
    if (_body) {
        // Undoes the kinematic state left by OnCollision or Hide, and clears leftover motion so
        // that one flight cannot add to the next. A launcher must therefore set its velocity after
        // activation.
        _body->SetIsKinematic(false);
        _body->SetCollisionDetection(_templateDetection);
        _body->SetVelocity(arena::Vec3(0));
        _body->SetAngularVelocity(arena::Vec3(0));
    }
    if (_box) _box->SetIsTrigger(false);
}

void ProjectileScript::OnEnabled() {
    ResetLaunchState();
    _hasStartedExplode = false;
    _hasCollided = false;
    _canExplode = false;
    _fromPlayer.Reset();
    _pendingStart = true;
}

// Put back on the way out too, so that the next activation finds the body
// and collider as they are launched and does not rebuild them; and no timer
// of this round may reach the next one.
void ProjectileScript::OnDisabled() {
    StopAllSequences();
    ResetLaunchState();
}

void ProjectileScript::OnFrame() {
    if (!_pendingStart) return;
    _pendingStart = false;
    OnStart();
}

void ProjectileScript::OnStart() {
    // From here the template decides whether the round is armed at once; otherwise DestroyTimer
    // arms it after kArmDelay.
    _canExplode = _settings.canExplodeOnStart;
    if (!_settings.useConstantForce && _body) _body->AddForce(GetTransform().Forward() * _settings.force);
    StartSequence(DestroyTimer());
}

void ProjectileScript::OnPhysicsStep() {
    // OnFrame clears _pendingStart, so a physics step that comes before the first frame does
    // nothing.
    if (_pendingStart || !_body) return;
    const arena::Vec3 v = _body->Velocity();
    // Turns the round to face along its flight path. A body almost at rest keeps its rotation,
    // since a zero vector gives LookRotation no direction.
    if (glm::length2(v) >= kMinMovingSpeedSq) _body->SetRotation(arena::LookRotation(v));
    if (_settings.useConstantForce && !_hasStartedExplode) {
        _body->AddForce(GetTransform().Forward() * _settings.constantForceSpeed);
        StartSequence(ExplodeSelf());
        // Without this flag every physics step would push again and start another ExplodeSelf.
        _hasStartedExplode = true;
    }
}

arena::Sequence ProjectileScript::DestroyTimer() {
    co_await arena::WaitSeconds(kArmDelay);
    _canExplode = true;
    // The two waits add up: with the default despawnTime of 30, an untouched round is removed
    // 30.15 seconds after its first frame.
    co_await arena::WaitSeconds(_settings.despawnTime);
    Remove();
}

void ProjectileScript::StopTrails() {
    if (!_settings.usesParticles) return;
    if (arena::ParticleSystem* p = _flameParticles.Get()) p->Stop();
    if (arena::ParticleSystem* p = _smokeParticles.Get()) p->Stop();
}

void ProjectileScript::Hide() {
    if (_mesh) _mesh->SetEnabled(false);
    if (_body) _body->SetIsKinematic(true);
    if (_box) _box->SetIsTrigger(true);
    StopTrails();
}

arena::Sequence ProjectileScript::ExplodeSelf() {
    co_await arena::WaitSeconds(_settings.explodeAfter);
    // After an impact OnCollision has already spawned the effect, so this one is skipped, while
    // the hiding and removal below still run.
    if (!_hasCollided) MakeExplosion(GetTransform().Position(), GetTransform().Rotation());
    Hide();
    co_await arena::WaitSeconds(_settings.destroyDelay);
    Remove();
}

arena::Sequence ProjectileScript::DestroyTimerAfterCollision() {
    co_await arena::WaitSeconds(_settings.destroyDelay);
    Remove();
}

void ProjectileScript::Remove() { ObjectPool::Remove(Owner()); }

void ProjectileScript::MakeExplosion(const arena::Vec3& position, const arena::Quat& rotation) {
    if (ObjectPool* pool = _explosionPool.Get()) pool->Spawn(position, rotation);
}

void ProjectileScript::OnCollision(const arena::Collision& collision) {
    arena::GameObject* other = collision.OtherObject();
    // These tests come before _hasCollided is set, so touching the player or bouncing while
    // unarmed does not use up the round's one explosion.
    if (!other || other->CompareTag("Player") || !_canExplode) return;
    // One explosion per round, even when it meets two colliders in one step.
    if (_hasCollided) return;
    _hasCollided = true;
    if (_mesh) _mesh->SetEnabled(false);
    if (_body) {
        _body->SetCollisionDetection(arena::CollisionDetectionMode::ContinuousSpeculative);
        _body->SetIsKinematic(true);
    }
    if (_box) _box->SetIsTrigger(true);
    StopTrails();
    StartSequence(DestroyTimerAfterCollision());

    // Without a contact the effect is placed at the round's own position, facing up.
    const arena::ContactPoint contact =
        collision.ContactCount > 0 ? collision.GetContact(0) : arena::ContactPoint{GetTransform().Position(), arena::kUp, 0};
    const arena::Quat facing = arena::LookRotation(contact.Normal);
    MakeExplosion(contact.Point, facing);
    if (other->CompareTag("Target"))
        if (auto* target = other->GetComponentInParent<PracticeTarget>(); target && !target->IsHit()) {
            MakeExplosion(contact.Point, facing);
            target->SetHit(true);
        }
    Blast();
}

void ProjectileScript::Blast() {
    const arena::PhysicsWorld* world = arena::PhysicsWorld::Current();
    if (!world) return;
    const arena::Vec3 centre = GetTransform().Position();
    world->OverlapSphere(centre, _settings.radius, arena::kAllLayers, _blastBuffer);
    for (arena::Collider* c : _blastBuffer) {
        arena::GameObject* go = c->Owner();
        if (go->CompareTag("Player")) continue;
        // The push comes before the tag checks, so a prop with a rigid body is both thrown and
        // triggered. The default power of 250 gives a force of 250 x 50 = 12500.
        if (arena::Rigidbody* body = go->GetComponent<arena::Rigidbody>())
            body->AddExplosionForce(_settings.power * kPowerToForce, centre, _settings.radius, kUpwardsModifier);
        if (go->CompareTag("Target")) {
            if (auto* target = go->GetComponentInParent<PracticeTarget>(); target && !target->IsHit()) target->SetHit(true);
        } else if (go->CompareTag("ExplosiveBarrel")) {
            if (auto* barrel = go->GetComponentInParent<ExplosiveBarrel>()) barrel->SetExplode(true);
        } else if (go->CompareTag("GasTank")) {
            if (auto* tank = go->GetComponentInParent<GasTank>()) {
                tank->SetHit(true);
                // A bullet only calls SetHit on a tank; a blast also sets its explosion timer to
                // 0.05.
                tank->SetExplosionTimer(0.05f);
            }
        } else if (go->CompareTag("Nextbot")) {
            if (IPlayer* nextbot = FindPlayer(go))
                nextbot->GetDamage(Configuration::Data().BulletDamageSize() * kNextbotDamageMult, _fromPlayer.Get());
            // A nextbot in reach requests removal now instead of after destroyDelay. The loop
            // still visits the remaining colliders, and OnDisabled leaves _fromPlayer set, so
            // later damage keeps its credit.
            Remove();
        }
    }
}
