/*
 * Turns the player's part of the tuning document into typed settings, checking each value as it is
 * read. Parse reads the movement block, then checks the number of weapons before ParseSlot handles
 * them one by one. A bad value is reported through the reader of its own field, so the error can
 * point at the place in the file. Rules that span several fields are checked in ParseSlot once the
 * fields involved have been read.
 */
#include "content/PlayerTuning.h"

#include <string>

#include "config/JsonFieldReader.h"
#include "content/TuningChecks.h"
#include "content/ProjectileTemplates.h"
#include "platform/core/Resources.h"

namespace {

using namespace TuningChecks;






Movement::Settings ParseMovement(const JsonFieldReader& m) {
    // The names here and the Field calls below must stay in step: a new setting needs both.
    m.ExpectObject({"acceleration", "accelerationInAir", "deceleration", "speedWalking", "speedAiming", "speedCrouching",
                    "speedRunning", "walkingMultiplierForward", "walkingMultiplierSideways", "walkingMultiplierBackwards",
                    "airControl", "gravity", "jumpGravity", "jumpForce", "stickToGroundForce", "crouchHeight",
                    "rigidbodyPushForce"});
    Movement::Settings s;
    s.acceleration = Positive(m.Field("acceleration"));
    // Zero is accepted here but not for acceleration on the ground: a player may have no push in
    // the air, yet must be able to start walking.
    s.accelerationInAir = NonNegative(m.Field("accelerationInAir"));
    s.deceleration = Positive(m.Field("deceleration"));
    s.speedWalking = Positive(m.Field("speedWalking"));
    s.speedAiming = Positive(m.Field("speedAiming"));
    s.speedCrouching = Positive(m.Field("speedCrouching"));
    s.speedRunning = Positive(m.Field("speedRunning"));
    s.walkingMultiplierForward = NonNegative(m.Field("walkingMultiplierForward"));
    s.walkingMultiplierSideways = NonNegative(m.Field("walkingMultiplierSideways"));
    s.walkingMultiplierBackwards = NonNegative(m.Field("walkingMultiplierBackwards"));
    s.airControl = InRange(m.Field("airControl"), 0, 10);
    s.gravity = InRange(m.Field("gravity"), 0.1f, 100);
    s.jumpGravity = InRange(m.Field("jumpGravity"), 0.1f, 100);
    s.jumpForce = InRange(m.Field("jumpForce"), 0.1f, 10);
    s.stickToGroundForce = InRange(m.Field("stickToGroundForce"), 0, 1);
    s.crouchHeight = Positive(m.Field("crouchHeight"));
    s.rigidbodyPushForce = NonNegative(m.Field("rigidbodyPushForce"));
    return s;
}

// `index` is the inventory position; it matters only for the rule that slot 0 carries no
// projectile.
PlayerTuning::Slot ParseSlot(const JsonFieldReader& w, std::size_t index) {
    w.ExpectObject({"name", "automatic", "boltAction", "shotCount", "spread", "projectileSpeed", "roundsPerMinute",
                    "automaticReloadOnEmpty", "automaticReloadOnEmptyDelay", "multiplierMovementSpeed",
                    "magazineCapacity", "projectile", "picture", "animation", "scopeFieldOfView",
                    "scopeFieldOfViewArms", "scopeSpread", "flashParticles", "flashDuration", "fireSound",
                    "reloadSound", "reloadEmptySound", "fireEmptySound"});
    PlayerTuning::Slot s;
    Weapon::Settings& weapon = s.weapon;
    weapon.weaponName = w.Field("name").String();
    weapon.automatic = Flag(w.Field("automatic"));
    weapon.boltAction = Flag(w.Field("boltAction"));
    weapon.shotCount = Count(w.Field("shotCount"), 1, 64);
    weapon.spread = InRange(w.Field("spread"), 0, 45);
    weapon.projectileImpulse = Positive(w.Field("projectileSpeed"));
    weapon.roundsPerMinutes = Count(w.Field("roundsPerMinute"), 1, 6000);
    weapon.automaticReloadOnEmpty = Flag(w.Field("automaticReloadOnEmpty"));
    weapon.automaticReloadOnEmptyDelay = InRange(w.Field("automaticReloadOnEmptyDelay"), 0, 10);
    weapon.multiplierMovementSpeed = InRange(w.Field("multiplierMovementSpeed"), 0, 2);
    const JsonFieldReader capacity = w.Field("magazineCapacity");
    // The field takes a number or one fixed word. 30 passes Count and is stored;
    // "WeaponBulletsCount" makes Count throw, and the catch sets the flag instead, leaving
    // magazineCapacity at its default. Another string, such as "many", ends in Fail.
    try {
        s.magazineCapacity = Count(capacity, 0, 1000);
    } catch (const arena::AssetError&) {
        if (capacity.String() != "WeaponBulletsCount") capacity.Fail("must be 0 to 1000 or \"WeaponBulletsCount\"");
        s.capacityFromConfiguration = true;
    }
    const std::string projectile = w.Field("projectile").String();
    const char* known[] = {Content::kRifleBulletPath, Content::kSniperBulletPath, Content::kRocketPath, Content::kGrenadePath};
    // Empty counts as found, since it means a slot that does not shoot; otherwise the path must
    // equal one of the four templates exactly.
    bool found = projectile.empty();
    for (const char* k : known) found = found || projectile == k;
    if (!found) w.Field("projectile").Fail("must be empty or one of the projectile templates (\"Prefabs/Projectiles/...\")");
    if (index == 0 && !projectile.empty()) w.Field("projectile").Fail("slot 0 is the unarmed slot: leave it empty");
    // The flag has to be tested too, because with the capacity taken from the configuration the
    // number stored here says nothing. A slot without a projectile may have 0 rounds.
    if (!projectile.empty() && s.magazineCapacity == 0 && !s.capacityFromConfiguration)
        capacity.Fail("a gun needs at least 1 round per magazine");
    weapon.prefabProjectile = projectile;
    weapon.spriteBody = w.Field("picture").String();
    s.animation = w.Field("animation").String();
    // Required even for the unarmed slot, whose set the arms animator starts with.
    if (s.animation.empty()) w.Field("animation").Fail("must name the arms animation set");
    s.scopeFieldOfView = InRange(w.Field("scopeFieldOfView"), 0.1f, 1);
    s.scopeFieldOfViewArms = InRange(w.Field("scopeFieldOfViewArms"), 0.1f, 1);
    s.scopeSpread = InRange(w.Field("scopeSpread"), 0, 10);
    s.flashParticles = Count(w.Field("flashParticles"), 0, 4096);
    s.flashDuration = InRange(w.Field("flashDuration"), 0, 10);
    s.fireSound = w.Field("fireSound").String();
    weapon.audioClipReload = w.Field("reloadSound").String();
    weapon.audioClipReloadEmpty = w.Field("reloadEmptySound").String();
    weapon.audioClipFireEmpty = w.Field("fireEmptySound").String();
    return s;
}

} // namespace

PlayerTuning PlayerTuning::Parse(const JsonFieldReader& root) {
    PlayerTuning t;
    t.movement = ParseMovement(root.Field("playerMovement"));
    const JsonFieldReader weapons = root.Field("playerWeapons");
    // Checked before the loop, so that each slot has exactly one entry and Item stays within the
    // array. The count in the message is plain text: update it if the number of slots changes.
    if (weapons.ArraySize() != t.slots.size()) weapons.Fail("must list the 5 inventory slots (0 unarmed, then Weapon_1 .. Weapon_4)");
    for (std::size_t i = 0; i < t.slots.size(); ++i) t.slots[i] = ParseSlot(weapons.Item(i), i);
    return t;
}
