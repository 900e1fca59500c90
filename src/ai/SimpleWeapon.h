#pragma once
// The gun an AI human holds. Each human carries four, one per weapon pick-up,
// hidden until picked up. A weapon tests whether its line of fire to a target
// is clear, launches one projectile per shot toward a target point (tagged
// with its owner so that kills are credited), plays its muzzle flash, and
// keeps the bullet count that pick-ups fill. Firing does not spend bullets:
// the carrier decides from BulletsCount whether the weapon may be used.
//
// Projectiles come from the pool of the weapon's projectile template (made
// when the weapon is created), so a shot allocates nothing.
//
// Limitations: the line-of-fire test is one ray (a target partly in cover
// counts as hidden when the ray meets the cover); projectiles are launched
// with no rotation, whatever the muzzle's facing.
#include <string>

#include "match/IPlayer.h"
#include "match/LootType.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace arena {
class GameObject;
class Prefab;
} // namespace arena

class MuzzleFlash;
class ObjectPool;

struct ShootDelayPreset {
    float From = 0; // seconds, >= 0
    float To = 0;   // seconds, >= From
};

class SimpleWeapon : public arena::Component {
public:
    // Authored on the human template.
    struct Settings {
        LootType weaponType = LootType::Weapon_1; // Weapon_1 .. Weapon_4: decides the projectile kind
        std::string projectile;      // projectile template path ("Prefabs/Projectiles/...")
        float projectileImpulse = 0; // launch speed, metres per second, >= 0
        ShootDelayPreset shootDelay;
        arena::LayerMask checkCanShootMask = arena::kAllLayers; // layers the line-of-fire ray can hit
        float lineOfFireRange = 30;  // metres the line-of-fire ray reaches, > 0
        float damageMult = 5;        // given to the bullets of types 1 and 3, > 0
        int poolCapacity = 32;       // projectiles of this template alive at once, >= 1
    };
    void Configure(const Settings& settings, arena::GameObject* shootPoint);

    LootType WeaponType() const { return _weaponType; }
    int BulletsCount() const { return _bulletsCount; }
    const ShootDelayPreset& ShootDelay() const { return _shootDelay; }
    // The combatant carrying the weapon, found when the weapon is created.
    IPlayer* OwnerPlayer() const { return _owner.Get(); }
    arena::GameObject* ShootPoint() const { return _shootPoint.Get(); }

    void AddBullets(int count) { _bulletsCount += count; }
    void Clear() { _bulletsCount = 0; }
    // Whether the line of fire from the muzzle to `taget` raised by `yOffset`
    // metres is clear: the ray's first hit lies on a layer other than 0.
    bool CanShoot(const arena::GameObject* taget, float yOffset) const;
    // Launches one projectile toward `targetPoint` raised by `yOffset` metres;
    // returns it (nullptr for a weapon type without a projectile kind).
    arena::GameObject* Fire(const arena::Vec3& targetPoint, float yOffset);

    // Finds (or makes) the projectile pool and fills it to its capacity, so
    // that shots allocate nothing later. The carrier calls it at load time;
    // otherwise the pool is found when the weapon is created and filled as
    // shots are fired.
    void PreparePool();

    void OnCreated() override;

private:
    ObjectPool* FindPool();

    LootType _weaponType = LootType::Weapon_1;
    arena::Ref<arena::GameObject> _shootPoint;
    std::string _projectile;
    float _projectileImpulse = 0;
    ShootDelayPreset _shootDelay;
    arena::LayerMask _checkCanShootMask = arena::kAllLayers;
    float _lineOfFireRange = 30;
    float _damageMult = 5;
    int _poolCapacity = 32;
    int _bulletsCount = 0;
    PlayerRef _owner;
    arena::Ref<MuzzleFlash> _muzzleFlash;
    arena::Ref<arena::Prefab> _projectilePrefab;
    arena::Ref<ObjectPool> _pool;
};
