#pragma once
// Tunable numbers of the AI humans' gear, authored in assets/Prefabs.json
// beside the other template tunables (TemplateTuning) and checked with them:
// the human's body, its four weapons, the projectiles they fire, the impact
// and explosion effects, and the level props. Units: metres, seconds,
// kilograms, newtons; colours "#RRGGBB[AA]".
#include <array>

#include "platform/base/Math.h"

class JsonFieldReader;

struct GearTuning {
    struct Body {
        float ragdollPartMass;     // kilograms per ragdoll part, > 0
        float ragdollDrag;         // per second, >= 0: keeps the loose parts close
        float ragdollAngularDrag;  // per second, >= 0
        float nicknameTextHeight;  // metres, 0.01 to 10
        float nicknameMaxDistance; // metres, >= 0 (0: no limit)
        arena::Color outlineColor;
        float outlineWidth;        // rim in the world, metres, 0 to 0.5
        float outlinePixelWidth;   // rim on screen, pixels of a 720-pixel-high picture, 0 to 16
        float outlineGrow;         // metres the parts grow by, closing the gaps between them, 0 to 0.2
        float deathSoundMaxDistance; // metres, > 1
        float jetpackFlameRate;    // particles per second per nozzle, 0 to 10000
        float jetpackFlameSpeed;   // metres per second, > 0
        float jetpackFlameLifetime; // seconds, 0.01 to 60
    } body;

    struct Weapon {
        float projectileSpeed;     // launch speed, metres per second, > 0
        float shootDelayFrom;      // pause after a shot, seconds, >= 0
        float shootDelayTo;        // seconds, >= shootDelayFrom
        float lineOfFireRange;     // metres the line-of-fire ray reaches, > 0
        float damageMult;          // bullet weapons: damage multiplier of their bullets, > 0 (explosive: unused, 0)
        int flashParticles;        // muzzle flash particles per shot, 0 to 4096
        float flashDuration;       // seconds the flash light stays on, >= 0
        float soundVolume;         // shot sound, 0..1
    };
    // In pick-up order: rifle (Weapon_1), rocket launcher (Weapon_2),
    // sniper rifle (Weapon_3), grenade launcher (Weapon_4).
    std::array<Weapon, 4> weapons;

    struct Bullet {
        float radius;              // collider radius, metres, > 0
        float mass;                // kilograms, > 0
        float destroyAfter;        // lifetime, seconds, > 0
        float destroyTimeFrom;     // removal delay after an untagged collision, seconds, >= 0
        float destroyTimeTo;       // seconds, >= destroyTimeFrom
        int poolCapacity;          // bullets of this kind alive at once, 1 to 4096
    };
    Bullet rifleBullet, sniperBullet;

    struct Explosive {
        arena::Vec3 size;          // box collider, metres, each > 0
        float mass;                // kilograms, > 0
        bool useGravity;           // from the key "gravity": 1 or 0
        float force;               // launch push along the forward axis, newtons over one step, >= 0
        float constantForceSpeed;  // propelled push, newtons over one step, >= 0 (rocket only)
        float explodeAfter;        // propelled self-explosion, seconds, >= 0 (rocket only)
        float despawnTime;         // seconds after arming, >= 0
        float radius;              // blast radius, metres, > 0
        float power;               // blast strength (force = power x 50), >= 0
        float destroyDelay;        // seconds from the explosion to removal, >= 0
        int poolCapacity;          // rounds alive at once, 1 to 4096
    };
    Explosive rocket, grenade;

    struct Effect {
        int particles;             // burst size, 1 to 4096
        float lifetime;            // seconds the effect lives (and its particles at most), 0.01 to 60
        float speed;               // particle start speed, metres per second, > 0
        float size;                // particle size at birth, metres, > 0
        float gravity;             // multiples of 9.81 m/s^2 downward, -10 to 10
        float soundVolume;         // 0..1
        float soundMaxDistance;    // metres, > 1
        int poolCapacity;          // effects of this kind alive at once, 1 to 4096
    };
    Effect impact, explosion;
    // Particle colours of the impact on each surface kind, and of the explosion.
    arena::Color bloodColor, metalColor, dirtColor, concreteColor, explosionColor;

    struct Props {
        float targetFallSeconds;   // > 0
        float targetStandUpAfter;  // seconds from the hit, >= targetFallSeconds
        float barrelRadius, barrelForce, barrelDamage, barrelRespawnTime;    // metres > 0, N >= 0, >= 0, s >= 0
        float gasTankRadius, gasTankForce, gasTankDamage, gasTankRespawnTime; // the same
        float gasTankFuse;         // seconds from a bullet hit to the explosion, >= 0
    } props;

    // Reads the sections "humanBody", "humanWeapons", "projectiles",
    // "impactEffects" and "props" of the document's root; throws arena::AssetError.
    static GearTuning Parse(const JsonFieldReader& root);
};
