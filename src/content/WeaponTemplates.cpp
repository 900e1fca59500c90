/*
 * Assembles four guns under a hand node from a fixed table of looks and the gear tuning.
 * BuildHumanWeapons pairs each table row with the tuning of the same index, and BuildWeapon turns
 * the pair into a weapon node with a box model and a muzzle. The muzzle carries the particles,
 * sound and light that MuzzleFlash is given, and SimpleWeapon is then configured with that muzzle.
 */
#include "content/WeaponTemplates.h"

#include <algorithm>

#include "ai/MuzzleFlash.h"
#include "ai/SimpleWeapon.h"
#include "content/TemplateParts.h"
#include "content/ProjectileTemplates.h"
#include "content/TemplateTuning.h"
#include "match/Layers.h"
#include "match/SoundCategories.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace Content {

namespace {

// What differs between the four guns besides their tunables.
struct WeaponLook {
    const char* name;
    LootType type;
    const char* projectile;
    // Taken from the tuning of the projectile, not from that of the weapon.
    int poolCapacity;
    arena::Vec3 size;    // model box, metres (z: length along the line of fire)
    arena::Color colour;
    arena::Color flash;
    const char* sound;
};

void BuildWeapon(arena::GameObject& hand, const WeaponLook& look, const GearTuning::Weapon& t) {
    arena::GameObject* weapon = Child(hand, look.name, arena::Vec3(0));
    // Half the length forward, so the back of the box sits at the weapon's origin and its front at
    // the muzzle: the 0.75 m rifle has its centre at 0.375 and its muzzle at 0.75.
    arena::GameObject* model = Child(*weapon, "Model", {0, 0, look.size.z * 0.5f});
    model->GetTransform().SetLocalScale(look.size);
    model->AddComponent<arena::MeshRenderer>(arena::MeshKind::Box, Coloured(look.colour));

    arena::GameObject* muzzle = Child(*weapon, "Muzzle", {0, 0, look.size.z});
    arena::ParticleSettings fire;
    // Room for at least one particle even if the tuning asks for none; MuzzleFlash still gets the
    // tuned count unchanged.
    fire.maxParticles = std::max(t.flashParticles, 1);
    // No looping, no start on enable and no emission rate: the system emits nothing by itself and
    // waits for a trigger.
    fire.looping = false;
    fire.playOnEnable = false;
    fire.emissionRate = 0;
    fire.lifetimeMin = 0.04f;
    fire.lifetimeMax = 0.09f;
    fire.speedMin = 2;
    fire.speedMax = 5;
    fire.spreadAngle = 15;
    fire.startSizeMin = 0.06f;
    // A flash with more particles also has larger ones: 10 particles raise the upper start size
    // from 0.12 to 0.22.
    fire.startSizeMax = 0.12f + 0.01f * static_cast<float>(t.flashParticles);
    fire.endSizeFactor = 0.4f;
    fire.startColor = look.flash;
    // Green halves while blue and alpha go to zero, so the flash reddens as it fades: the rifle's
    // 1, 0.85, 0.4 ends at 1, 0.425, 0.
    fire.endColor = {look.flash.r, look.flash.g * 0.5f, 0, 0};
    fire.additive = true;
    auto* particles = muzzle->AddComponent<arena::ParticleSystem>(fire);
    auto* source = muzzle->AddComponent<arena::AudioSource>();
    source->SetVolume(t.soundVolume);
    source->SetSpatialBlend(1);
    source->SetMaxDistance(45);
    source->SetCategory(SoundCategories::Effects);

    arena::GameObject* light = AddFlashLight(*muzzle, 0.35f, look.flash, t.flashDuration);
    MuzzleFlash::Settings flash;
    flash.flashParticles = t.flashParticles;
    flash.lightDuration = t.flashDuration;
    flash.sound = look.sound;
    muzzle->AddComponent<MuzzleFlash>()->Configure(flash, particles, light, source);

    SimpleWeapon::Settings s;
    s.weaponType = look.type;
    s.projectile = look.projectile;
    s.projectileImpulse = t.projectileSpeed;
    s.shootDelay = {t.shootDelayFrom, t.shootDelayTo};
    // Solid geometry and combatants (layer 0) block; nextbot bodies (layer 19)
    // are what a clear shot meets. Shots in flight are on neither.
    s.checkCanShootMask = arena::LayerBit(Layers::Default) | arena::LayerBit(Layers::Nextbot);
    s.lineOfFireRange = t.lineOfFireRange;
    // A zero or negative multiplier in the tuning counts as 1, so it cannot cancel or reverse the
    // damage.
    s.damageMult = t.damageMult > 0 ? t.damageMult : 1;
    s.poolCapacity = look.poolCapacity;
    weapon->AddComponent<SimpleWeapon>()->Configure(s, muzzle);
    weapon->SetActive(false);
}

} // namespace

void BuildHumanWeapons(arena::GameObject& hand) {
    const GearTuning& g = TemplateTuning::Get().gear;
    // The row order must match g.weapons, which the loop below reads with the same index. Moving a
    // row here alone would give that gun another gun's speed, delays and damage.
    const WeaponLook looks[4] = {
        {"Rifle", LootType::Weapon_1, kRifleBulletPath, g.rifleBullet.poolCapacity, {0.07f, 0.12f, 0.75f},
         {0.15f, 0.15f, 0.17f, 1}, {1, 0.85f, 0.4f, 1}, "Sounds/Weapons/Rifle_Fire"},
        {"RocketLauncher", LootType::Weapon_2, kRocketPath, g.rocket.poolCapacity, {0.16f, 0.16f, 1.0f},
         {0.3f, 0.36f, 0.24f, 1}, {1, 0.6f, 0.2f, 1}, "Sounds/Weapons/RocketLauncher_Fire"},
        {"SniperRifle", LootType::Weapon_3, kSniperBulletPath, g.sniperBullet.poolCapacity, {0.06f, 0.1f, 1.1f},
         {0.25f, 0.2f, 0.14f, 1}, {1, 0.95f, 0.7f, 1}, "Sounds/Weapons/SniperRifle_Fire"},
        {"GrenadeLauncher", LootType::Weapon_4, kGrenadePath, g.grenade.poolCapacity, {0.12f, 0.14f, 0.55f},
         {0.2f, 0.24f, 0.18f, 1}, {1, 0.7f, 0.3f, 1}, "Sounds/Weapons/GrenadeLauncher_Fire"},
    };
    for (int i = 0; i < 4; ++i) BuildWeapon(hand, looks[i], g.weapons[static_cast<std::size_t>(i)]);
}

} // namespace Content
