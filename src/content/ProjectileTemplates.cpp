// "Prefabs/Projectiles/{RifleBullet,SniperBullet,Rocket,Grenade}".
#include "content/ProjectileTemplates.h"

#include "ai/Projectile.h"
#include "ai/ProjectileScript.h"
#include "content/TemplateParts.h"
#include "content/ImpactEffects.h"
#include "content/TemplateTuning.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace Content {

namespace {

// Shared by both bullet kinds, which differ only in the tuning block and tracer colour passed in.
void BuildBullet(arena::GameObject& root, const GearTuning::Bullet& t, const arena::Color& tracer) {
    root.SetLayer(kProjectileLayer);
    auto* body = root.AddComponent<arena::Rigidbody>();
    body->SetMass(t.mass);
    body->SetUseGravity(false); // fast enough that the drop over its range does not matter
    // A fast body can cross a thin wall between two physics steps; continuous detection sweeps its
    // path so the hit is still found.
    body->SetCollisionDetection(arena::CollisionDetectionMode::Continuous);
    root.AddComponent<arena::SphereCollider>()->SetRadius(t.radius);
    // The tracer: a stretched sphere on a child (scaling the bullet itself would scale its collider).
    arena::GameObject* tracerObject = root.GetScene().CreateObject("Tracer", &root.GetTransform());
    // Width and height equal the collider's diameter and the length is four times that: a radius
    // of 0.05 gives 0.1 by 0.1 by 0.4, stretched along the flight axis.
    tracerObject->GetTransform().SetLocalScale({t.radius * 2, t.radius * 2, t.radius * 8});
    tracerObject->AddComponent<arena::MeshRenderer>(arena::MeshKind::Sphere, Coloured(tracer));

    Projectile::Settings s;
    s.destroyAfter = t.destroyAfter;
    s.destroyOnImpact = false;
    s.minDestroyTime = t.destroyTimeFrom;
    s.maxDestroyTime = t.destroyTimeTo;
    // Each surface gets a list with one entry, using the same path constants that
    // RegisterImpactEffects registers, so the two cannot drift apart.
    s.bloodImpactPrefabs = {kBloodImpactPath};
    s.metalImpactPrefabs = {kMetalImpactPath};
    s.dirtImpactPrefabs = {kDirtImpactPath};
    s.concreteImpactPrefabs = {kConcreteImpactPath};
    s.damageMult = 1;
    root.AddComponent<Projectile>()->Configure(s);
}

// The emitter sits on a child because it has to be turned round; turning the round itself would
// change its flight direction. The caller passes the returned pointer on to the projectile's
// script.
arena::ParticleSystem* Trail(arena::GameObject& root, const char* name, const arena::ParticleSettings& settings) {
    arena::GameObject* go = root.GetScene().CreateObject(name, &root.GetTransform());
    go->GetTransform().SetLocalEulerAngles({0, 180, 0}); // emits backwards
    return go->AddComponent<arena::ParticleSystem>(settings);
}

// `propelled` separates the rocket (true) from the grenade (false): it selects the mesh, the
// constant force, the smoke density and whether the flame emits. Mass, gravity, fuse and blast
// values come from the tuning.
void BuildExplosive(arena::GameObject& root, const GearTuning::Explosive& t, bool propelled, const arena::Color& colour) {
    root.SetLayer(kProjectileLayer);
    auto* body = root.AddComponent<arena::Rigidbody>();
    body->SetMass(t.mass);
    body->SetUseGravity(t.useGravity);
    body->SetCollisionDetection(arena::CollisionDetectionMode::Continuous);
    // The round is scaled to its size, so the unit box collider and the unit
    // primitive (both on this object) match it.
    root.GetTransform().SetLocalScale(t.size);
    root.AddComponent<arena::BoxCollider>()->SetSize(arena::Vec3(1));
    root.AddComponent<arena::MeshRenderer>(propelled ? arena::MeshKind::Box : arena::MeshKind::Sphere, Coloured(colour));

    arena::ParticleSettings smoke;
    // Enough room for the steady state: at most 60 particles a second living up to 1.0 second
    // means about 60 alive, below the cap of 96.
    smoke.maxParticles = 96;
    smoke.emissionRate = propelled ? 60 : 25;
    smoke.lifetimeMin = 0.6f;
    smoke.lifetimeMax = 1.0f;
    smoke.speedMin = 0.2f;
    smoke.speedMax = 0.6f;
    smoke.spreadAngle = 20;
    smoke.startSizeMin = 0.12f;
    smoke.startSizeMax = 0.2f;
    // Smoke swells as it fades, from at most 0.2 to 0.8, while its end colour brings alpha down to
    // 0.
    smoke.endSizeFactor = 4;
    smoke.startColor = {0.75f, 0.75f, 0.75f, 0.7f};
    smoke.endColor = {0.5f, 0.5f, 0.5f, 0};
    // Copied after the smoke is filled in, so the flame inherits what is not overridden below,
    // such as the spread of 20. Changing such a smoke value changes the flame too.
    arena::ParticleSettings flame = smoke;
    flame.maxParticles = 48;
    // A grenade gets the flame object with a rate of zero, so the script receives two emitters for
    // either kind. For a rocket, 80 a second for up to 0.15 seconds is about 12 alive, well under
    // 48.
    flame.emissionRate = propelled ? 80 : 0;
    flame.lifetimeMin = 0.08f;
    flame.lifetimeMax = 0.15f;
    flame.speedMin = 2;
    flame.speedMax = 4;
    flame.startSizeMin = 0.1f;
    flame.startSizeMax = 0.16f;
    // The opposite of the smoke: flames shrink to under a third of their size, 0.16 ending near
    // 0.05.
    flame.endSizeFactor = 0.3f;
    flame.startColor = {1, 0.7f, 0.2f, 1};
    flame.endColor = {1, 0.2f, 0, 0};
    flame.additive = true;
    arena::ParticleSystem* smokeTrail = Trail(root, "Smoke", smoke);
    arena::ParticleSystem* flameTrail = Trail(root, "Flame", flame);

    ProjectileScript::Settings s;
    s.useConstantForce = propelled;
    s.constantForceSpeed = t.constantForceSpeed;
    s.explodeAfter = t.explodeAfter;
    s.explosionPrefab = kExplosionPath;
    s.force = t.force;
    s.despawnTime = t.despawnTime;
    s.radius = t.radius;
    s.power = t.power;
    s.usesParticles = true;
    s.destroyDelay = t.destroyDelay;
    s.canExplodeOnStart = false;
    // Taken from the explosion effect's tuning, not from `t`, so rockets and grenades ask for the
    // same capacity for the explosion they share.
    s.explosionPoolCapacity = TemplateTuning::Get().gear.explosion.poolCapacity;
    root.AddComponent<ProjectileScript>()->Configure(s, smokeTrail, flameTrail);
}

} // namespace

// The builders capture nothing and fetch the tuning when they run, so values loaded after
// registration but before a template is built still count.
void RegisterProjectileTemplates() {
    arena::Resources::RegisterTemplate(kRifleBulletPath, [](arena::GameObject& root) {
        BuildBullet(root, TemplateTuning::Get().gear.rifleBullet, {1, 0.9f, 0.5f, 1});
    });
    arena::Resources::RegisterTemplate(kSniperBulletPath, [](arena::GameObject& root) {
        BuildBullet(root, TemplateTuning::Get().gear.sniperBullet, {0.6f, 0.9f, 1, 1});
    });
    arena::Resources::RegisterTemplate(kRocketPath, [](arena::GameObject& root) {
        BuildExplosive(root, TemplateTuning::Get().gear.rocket, true, {0.35f, 0.4f, 0.3f, 1});
    });
    arena::Resources::RegisterTemplate(kGrenadePath, [](arena::GameObject& root) {
        BuildExplosive(root, TemplateTuning::Get().gear.grenade, false, {0.25f, 0.3f, 0.2f, 1});
    });
}

} // namespace Content
