/*
 * Turns the gear sections of the tuning document into one GearTuning value, checking units' ranges
 * as it reads. GearTuning::Parse walks the root's sections and hands each object to a parser that
 * states the expected keys, reads every field through a range check and then compares fields that
 * depend on each other. Nothing is kept between calls: each parser returns a plain struct by
 * value, and a refused value surfaces as arena::AssetError rather than as a partly filled result.
 */
#include "content/GearTuning.h"

#include <string>

#include "config/JsonFieldReader.h"
#include "content/TuningChecks.h"

namespace {

using namespace TuningChecks;






// The key list and the reads below must change together: a new tunable needs its name in the list,
// a read here and a field in GearTuning::Body.
GearTuning::Body ParseBody(const JsonFieldReader& b) {
    b.ExpectObject({"ragdollPartMass", "ragdollDrag", "ragdollAngularDrag", "nicknameTextHeight", "nicknameMaxDistance",
                    "outlineColor", "outlineWidth", "outlinePixelWidth", "outlineGrow", "deathSoundMaxDistance", "jetpackFlameRate", "jetpackFlameSpeed",
                    "jetpackFlameLifetime"});
    // The braces zero every field, so a struct field that nobody reads below stays 0 without any
    // error.
    GearTuning::Body t{};
    // This is the mass of one part, and HumanTemplate builds seven: 10 here makes a ragdoll of 70
    // kg.
    t.ragdollPartMass = Positive(b.Field("ragdollPartMass"));
    t.ragdollDrag = NonNegative(b.Field("ragdollDrag"));
    t.ragdollAngularDrag = NonNegative(b.Field("ragdollAngularDrag"));
    t.nicknameTextHeight = InRange(b.Field("nicknameTextHeight"), 0.01f, 10);
    t.nicknameMaxDistance = NonNegative(b.Field("nicknameMaxDistance"));
    t.outlineColor = b.Field("outlineColor").Color();
    t.outlineWidth = InRange(b.Field("outlineWidth"), 0, 0.5f);
    t.outlinePixelWidth = InRange(b.Field("outlinePixelWidth"), 0, 16);
    t.outlineGrow = InRange(b.Field("outlineGrow"), 0, 0.2f);
    // Either width may be 0, but not both, or the rim would have no thickness. A world width of
    // 0.02 with a pixel width of 0 passes; 0 and 0 is refused and reported against
    // outlinePixelWidth.
    if (t.outlineWidth <= 0 && t.outlinePixelWidth <= 0) b.Field("outlinePixelWidth").Fail("must be above 0 when outlineWidth is 0");
    t.deathSoundMaxDistance = Positive(b.Field("deathSoundMaxDistance"));
    // A second, tighter bound after the sign check: 0.8 is positive yet refused here, as is
    // exactly 1, while 1.5 passes.
    if (t.deathSoundMaxDistance <= 1) b.Field("deathSoundMaxDistance").Fail("must be greater than 1 (the full-volume distance)");
    t.jetpackFlameRate = InRange(b.Field("jetpackFlameRate"), 0, 10000);
    t.jetpackFlameSpeed = Positive(b.Field("jetpackFlameSpeed"));
    // HumanTemplate lets particles live between 0.6 of this value and the whole of it, and caps a
    // nozzle at 64. With 0.5 s and a rate of 300, at least 300 x 0.3 = 90 would be alive at once,
    // more than the cap.
    t.jetpackFlameLifetime = InRange(b.Field("jetpackFlameLifetime"), 0.01f, 60);
    return t;
}

// `bullets` selects the key list as well as the reads: damageMult belongs to the bullet weapons
// alone, so the explosive ones are described without it.
GearTuning::Weapon ParseWeapon(const JsonFieldReader& w, bool bullets) {
    if (bullets)
        w.ExpectObject({"projectileSpeed", "shootDelayFrom", "shootDelayTo", "lineOfFireRange", "damageMult", "flashParticles",
                        "flashDuration", "soundVolume"});
    else
        w.ExpectObject({"projectileSpeed", "shootDelayFrom", "shootDelayTo", "lineOfFireRange", "flashParticles",
                        "flashDuration", "soundVolume"});
    GearTuning::Weapon t{};
    t.projectileSpeed = Positive(w.Field("projectileSpeed"));
    t.shootDelayFrom = NonNegative(w.Field("shootDelayFrom"));
    t.shootDelayTo = NonNegative(w.Field("shootDelayTo"));
    // Equal bounds are allowed and give a fixed pause: 0.2 to 0.2 passes, 0.3 to 0.2 is refused.
    if (t.shootDelayTo < t.shootDelayFrom) w.Field("shootDelayTo").Fail("must not be below shootDelayFrom");
    t.lineOfFireRange = Positive(w.Field("lineOfFireRange"));
    // The conditional evaluates only the chosen side, so damageMult is never looked up for an
    // explosive weapon, whose section doesn't list it.
    t.damageMult = bullets ? Positive(w.Field("damageMult")) : 0;
    t.flashParticles = Count(w.Field("flashParticles"), 0, 4096);
    t.flashDuration = NonNegative(w.Field("flashDuration"));
    t.soundVolume = InRange(w.Field("soundVolume"), 0, 1);
    return t;
}

GearTuning::Bullet ParseBullet(const JsonFieldReader& b) {
    b.ExpectObject({"radius", "mass", "destroyAfter", "destroyTimeFrom", "destroyTimeTo", "poolCapacity"});
    GearTuning::Bullet t{};
    t.radius = Positive(b.Field("radius"));
    t.mass = Positive(b.Field("mass"));
    t.destroyAfter = Positive(b.Field("destroyAfter"));
    t.destroyTimeFrom = NonNegative(b.Field("destroyTimeFrom"));
    t.destroyTimeTo = NonNegative(b.Field("destroyTimeTo"));
    // Both ends may be 0, which means no removal delay; only a reversed range is refused.
    if (t.destroyTimeTo < t.destroyTimeFrom) b.Field("destroyTimeTo").Fail("must not be below destroyTimeFrom");
    t.poolCapacity = Count(b.Field("poolCapacity"), 1, 4096);
    return t;
}

// Serves the rocket and the grenade. `propelled` adds constantForceSpeed and explodeAfter to the
// expected keys, and both stay 0 in the result without it.
GearTuning::Explosive ParseExplosive(const JsonFieldReader& e, bool propelled) {
    if (propelled)
        e.ExpectObject({"size", "mass", "gravity", "force", "constantForceSpeed", "explodeAfter", "despawnTime", "radius",
                        "power", "destroyDelay", "poolCapacity"});
    else
        e.ExpectObject({"size", "mass", "gravity", "force", "despawnTime", "radius", "power", "destroyDelay", "poolCapacity"});
    GearTuning::Explosive t{};
    const JsonFieldReader size = e.Field("size");
    // The length is checked before the items are read, so a two-number size is reported as a wrong
    // shape, not as a missing item.
    if (size.ArraySize() != 3) size.Fail("must be [x, y, z]");
    t.size = {Positive(size.Item(0)), Positive(size.Item(1)), Positive(size.Item(2))};
    t.mass = Positive(e.Field("mass"));
    t.useGravity = Flag(e.Field("gravity"));
    t.force = NonNegative(e.Field("force"));
    t.constantForceSpeed = propelled ? NonNegative(e.Field("constantForceSpeed")) : 0;
    t.explodeAfter = propelled ? NonNegative(e.Field("explodeAfter")) : 0;
    t.despawnTime = NonNegative(e.Field("despawnTime"));
    t.radius = Positive(e.Field("radius"));
    t.power = NonNegative(e.Field("power"));
    t.destroyDelay = NonNegative(e.Field("destroyDelay"));
    t.poolCapacity = Count(e.Field("poolCapacity"), 1, 4096);
    return t;
}

// Used for impacts and explosions alike. Unlike a weapon's flashParticles, the burst can't be 0.
GearTuning::Effect ParseEffect(const JsonFieldReader& e) {
    e.ExpectObject({"particles", "lifetime", "speed", "size", "gravity", "soundVolume", "soundMaxDistance", "poolCapacity"});
    GearTuning::Effect t{};
    t.particles = Count(e.Field("particles"), 1, 4096);
    t.lifetime = InRange(e.Field("lifetime"), 0.01f, 60);
    t.speed = Positive(e.Field("speed"));
    t.size = Positive(e.Field("size"));
    // A signed multiplier here, not the on/off flag of the same key in a projectile: 0 lets
    // particles drift and a negative value makes them rise.
    t.gravity = InRange(e.Field("gravity"), -10, 10);
    t.soundVolume = InRange(e.Field("soundVolume"), 0, 1);
    t.soundMaxDistance = Positive(e.Field("soundMaxDistance"));
    if (t.soundMaxDistance <= 1) e.Field("soundMaxDistance").Fail("must be greater than 1 (the full-volume distance)");
    t.poolCapacity = Count(e.Field("poolCapacity"), 1, 4096);
    return t;
}

GearTuning::Props ParseProps(const JsonFieldReader& p) {
    p.ExpectObject({"targetFallSeconds", "targetStandUpAfter", "barrelRadius", "barrelForce", "barrelDamage",
                    "barrelRespawnTime", "gasTankRadius", "gasTankForce", "gasTankDamage", "gasTankRespawnTime", "gasTankFuse"});
    GearTuning::Props t{};
    t.targetFallSeconds = Positive(p.Field("targetFallSeconds"));
    t.targetStandUpAfter = NonNegative(p.Field("targetStandUpAfter"));
    // The stand-up time counts from the hit, so it has to cover the fall: with a fall of 0.5 s,
    // 0.5 passes and 0.4 is refused. As the fall is above 0, a stand-up time of 0 never gets
    // through.
    if (t.targetStandUpAfter < t.targetFallSeconds) p.Field("targetStandUpAfter").Fail("must not be below targetFallSeconds");
    t.barrelRadius = Positive(p.Field("barrelRadius"));
    t.barrelForce = NonNegative(p.Field("barrelForce"));
    t.barrelDamage = NonNegative(p.Field("barrelDamage"));
    t.barrelRespawnTime = NonNegative(p.Field("barrelRespawnTime"));
    t.gasTankRadius = Positive(p.Field("gasTankRadius"));
    t.gasTankForce = NonNegative(p.Field("gasTankForce"));
    t.gasTankDamage = NonNegative(p.Field("gasTankDamage"));
    t.gasTankRespawnTime = NonNegative(p.Field("gasTankRespawnTime"));
    t.gasTankFuse = NonNegative(p.Field("gasTankFuse"));
    return t;
}

} // namespace

// The root gets no key list of its own, because the same document also holds the other template
// tunables.
GearTuning GearTuning::Parse(const JsonFieldReader& root) {
    GearTuning t{};
    t.body = ParseBody(root.Field("humanBody"));

    const JsonFieldReader w = root.Field("humanWeapons");
    w.ExpectObject({"rifle", "rocketLauncher", "sniperRifle", "grenadeLauncher"});
    // The position in the array is the weapon's identity, in pick-up order: index 0 is the rifle,
    // 3 the grenade launcher. Reordering these calls would swap the weapons' numbers without an
    // error, since all four have the same type.
    t.weapons = {ParseWeapon(w.Field("rifle"), true), ParseWeapon(w.Field("rocketLauncher"), false),
                 ParseWeapon(w.Field("sniperRifle"), true), ParseWeapon(w.Field("grenadeLauncher"), false)};

    const JsonFieldReader p = root.Field("projectiles");
    p.ExpectObject({"rifleBullet", "sniperBullet", "rocket", "grenade"});
    t.rifleBullet = ParseBullet(p.Field("rifleBullet"));
    t.sniperBullet = ParseBullet(p.Field("sniperBullet"));
    t.rocket = ParseExplosive(p.Field("rocket"), true);
    t.grenade = ParseExplosive(p.Field("grenade"), false);

    const JsonFieldReader e = root.Field("impactEffects");
    // The colours sit beside the two effects, not inside them: the four surface colours share the
    // single "impact" burst.
    e.ExpectObject({"impact", "explosion", "bloodColor", "metalColor", "dirtColor", "concreteColor", "explosionColor"});
    t.impact = ParseEffect(e.Field("impact"));
    t.explosion = ParseEffect(e.Field("explosion"));
    t.bloodColor = e.Field("bloodColor").Color();
    t.metalColor = e.Field("metalColor").Color();
    t.dirtColor = e.Field("dirtColor").Color();
    t.concreteColor = e.Field("concreteColor").Color();
    t.explosionColor = e.Field("explosionColor").Color();

    t.props = ParseProps(root.Field("props"));
    return t;
}
