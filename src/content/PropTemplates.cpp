/*
 * Assembles a map prop on an object that is already placed: a box collider sized by the map
 * layout, coloured meshes on child objects, and last the behaviour component with its tuned
 * numbers. BuildProp picks the routine by type and hands it the shared tuning. The prop's origin
 * is its foot, so heights are measured up from there.
 */
#include "content/PropTemplates.h"

#include "ai/props/ExplosiveBarrel.h"
#include "ai/props/GasTank.h"
#include "ai/props/PracticeTarget.h"
#include "content/TemplateParts.h"
#include "content/maps/MapLayout.h"
#include "content/ImpactEffects.h"
#include "content/TemplateTuning.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace Content {

namespace {

// The mesh gets a child object of its own, so its scale and any later rotation leave the parent's
// collider as it is. The child is returned for callers that still have to turn it.
arena::GameObject* Mesh(arena::GameObject& parent, arena::MeshKind kind, const arena::Vec3& centre, const arena::Vec3& scale,
                        const arena::Color& colour) {
    arena::GameObject* mesh = Child(parent, "Mesh", centre);
    mesh->GetTransform().SetLocalScale(scale);
    mesh->AddComponent<arena::MeshRenderer>(kind, Coloured(colour));
    return mesh;
}

void BuildTarget(arena::GameObject& prop, const GearTuning::Props& t) {
    // The board turns about its foot; it carries the tag and the collider shots meet.
    arena::GameObject* board = Child(prop, "Board", arena::Vec3(0));
    board->SetTag("Target");
    auto* box = board->AddComponent<arena::BoxCollider>();
    const arena::Vec3 size = Maps::PropSize(Maps::PropType::Target);
    box->SetSize(size);
    // Lifted by half its height so that its base, not its middle, sits at the board's origin: a
    // height of 1.6 would span 0 to 1.6.
    box->SetCenter({0, size.y * 0.5f, 0});
    Mesh(*board, arena::MeshKind::Box, {0, 0.35f, 0}, {0.08f, 0.7f, 0.08f}, {0.45f, 0.32f, 0.2f, 1});
    // Two discs facing +Z (a cylinder's axis is its Y, turned onto Z).
    Mesh(*board, arena::MeshKind::Cylinder, {0, 1.1f, 0}, {0.8f, 0.04f, 0.8f}, {0.9f, 0.9f, 0.9f, 1})
        ->GetTransform()
        .SetLocalEulerAngles({90, 0, 0});
    // The red disc sits 0.01 further along Z and is slightly thicker than the white one, so its
    // front face stands clear of the white face instead of sharing a plane with it.
    Mesh(*board, arena::MeshKind::Cylinder, {0, 1.1f, 0.01f}, {0.35f, 0.045f, 0.35f}, {0.85f, 0.1f, 0.1f, 1})
        ->GetTransform()
        .SetLocalEulerAngles({90, 0, 0});
    prop.AddComponent<PracticeTarget>()->Configure({t.targetFallSeconds, t.targetStandUpAfter}, board);
}

// The barrel and the gas tank share one explosion effect; only these three numbers set their
// blasts apart.
PropBlastSettings Blast(float radius, float force, float damage) {
    PropBlastSettings b;
    b.radius = radius;
    b.force = force;
    b.damage = damage;
    b.explosion = kExplosionPath;
    return b;
}

void BuildBarrel(arena::GameObject& prop, const GearTuning::Props& t) {
    auto* box = prop.AddComponent<arena::BoxCollider>();
    const arena::Vec3 size = Maps::PropSize(Maps::PropType::ExplosiveBarrel);
    box->SetSize(size);
    box->SetCenter({0, size.y * 0.5f, 0});
    Mesh(prop, arena::MeshKind::Cylinder, {0, 0.45f, 0}, {0.6f, 0.45f, 0.6f}, {0.75f, 0.12f, 0.08f, 1});
    ExplosiveBarrel::Settings s;
    s.blast = Blast(t.barrelRadius, t.barrelForce, t.barrelDamage);
    s.respawnTime = t.barrelRespawnTime;
    prop.AddComponent<ExplosiveBarrel>()->Configure(s);
}

void BuildGasTank(arena::GameObject& prop, const GearTuning::Props& t) {
    auto* box = prop.AddComponent<arena::BoxCollider>();
    const arena::Vec3 size = Maps::PropSize(Maps::PropType::GasTank);
    box->SetSize(size);
    box->SetCenter({0, size.y * 0.5f, 0});
    Mesh(prop, arena::MeshKind::Cylinder, {0, 0.6f, 0}, {0.45f, 0.6f, 0.45f}, {0.9f, 0.85f, 0.2f, 1});
    arena::GameObject* valve = Child(prop, "Flame", {0, 1.25f, 0});
    valve->GetTransform().SetLocalEulerAngles({-90, 0, 0}); // forward axis points up
    arena::ParticleSettings flame;
    flame.maxParticles = 64;
    flame.looping = true;
    // The flame does not start with the object; it waits until it is told to play, then loops.
    flame.playOnEnable = false;
    // At 50 particles a second living at most 0.45 s, about 23 are alive at once, well under the
    // limit of 64.
    flame.emissionRate = 50;
    flame.lifetimeMin = 0.25f;
    flame.lifetimeMax = 0.45f;
    flame.speedMin = 1.5f;
    flame.speedMax = 3;
    flame.spreadAngle = 15;
    flame.startSizeMin = 0.15f;
    flame.startSizeMax = 0.25f;
    flame.endSizeFactor = 0.3f;
    flame.startColor = {1, 0.75f, 0.3f, 1};
    flame.endColor = {1, 0.25f, 0.05f, 0};
    flame.additive = true;
    valve->AddComponent<arena::ParticleSystem>(flame);
    GasTank::Settings s;
    s.blast = Blast(t.gasTankRadius, t.gasTankForce, t.gasTankDamage);
    s.fuse = t.gasTankFuse;
    s.respawnTime = t.gasTankRespawnTime;
    prop.AddComponent<GasTank>()->Configure(s);
}

} // namespace

void BuildProp(arena::GameObject& prop, Maps::PropType type) {
    // The first read of the tuning loads its file, so building a prop can throw. A type outside
    // the three cases leaves the prop unchanged.
    const GearTuning::Props& t = TemplateTuning::Get().gear.props;
    switch (type) {
    case Maps::PropType::Target: BuildTarget(prop, t); break;
    case Maps::PropType::ExplosiveBarrel: BuildBarrel(prop, t); break;
    case Maps::PropType::GasTank: BuildGasTank(prop, t); break;
    }
}

} // namespace Content
