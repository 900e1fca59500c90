/*
 * Aims and launches pooled projectiles for a carrier. OnCreated looks up the muzzle flash, the
 * owner and the pool, so Configure has to supply the projectile path and pool capacity before it
 * for the pool to be found then. CanShoot and Fire aim from the shoot point with the same
 * Direction helper, but Fire does not call CanShoot: the caller decides whether to test first.
 */
#include "ai/SimpleWeapon.h"

#include "ai/MuzzleFlash.h"
#include "match/ObjectPool.h"
#include "ai/Projectile.h"
#include "ai/ProjectileScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

arena::Vec3 Direction(const arena::Vec3& from, const arena::Vec3& to) {
    const arena::Vec3 d = to - from;
    const float length = glm::length(d);
    // Dividing by the length gives a unit vector: an offset of (3, 0, 4) has length 5 and becomes
    // (0.6, 0, 0.8). Points that almost coincide give zero, which avoids dividing by zero.
    return length > 0.00001f ? d / length : arena::Vec3(0);
}

} // namespace

void SimpleWeapon::Configure(const Settings& s, arena::GameObject* shootPoint) {
    _weaponType = s.weaponType;
    _shootPoint = shootPoint;
    _projectile = s.projectile;
    _projectileImpulse = s.projectileImpulse;
    _shootDelay = s.shootDelay;
    _checkCanShootMask = s.checkCanShootMask;
    _lineOfFireRange = s.lineOfFireRange;
    _damageMult = s.damageMult;
    _poolCapacity = s.poolCapacity;
}

void SimpleWeapon::OnCreated() {
    _muzzleFlash = Owner()->GetComponentInChildren<MuzzleFlash>(true);
    _owner = FindPlayer(Owner());
    FindPool();
}

ObjectPool* SimpleWeapon::FindPool() {
    if (ObjectPool* pool = _pool.Get()) return pool;
    // The template is loaded once and kept. If loading fails the reference stays empty, so the
    // next call tries again.
    if (!_projectilePrefab && !_projectile.empty()) _projectilePrefab = arena::Resources::LoadTemplate(_projectile);
    if (const arena::Prefab* prefab = _projectilePrefab.Get()) _pool = ObjectPool::For(*prefab, _poolCapacity);
    return _pool.Get();
}

void SimpleWeapon::PreparePool() {
    if (ObjectPool* pool = FindPool()) pool->Prewarm(_poolCapacity);
}

bool SimpleWeapon::CanShoot(const arena::GameObject* taget, float yOffset) const {
    const arena::GameObject* muzzle = _shootPoint.Get();
    const arena::PhysicsWorld* world = arena::PhysicsWorld::Current();
    if (!taget || !muzzle || !world) return false;
    const arena::Vec3 origin = muzzle->GetTransform().Position();
    const arena::Vec3 d = Direction(origin, taget->GetTransform().Position() + arena::Vec3(0, yOffset, 0));
    arena::RaycastHit hit;
    // A ray that meets nothing within range counts as no shot, so the target or something else off
    // layer 0 must actually be hit.
    if (!world->Raycast(origin, d, _lineOfFireRange, _checkCanShootMask, hit)) return false;
    return hit.HitCollider->Owner()->Layer() != 0;
}

arena::GameObject* SimpleWeapon::Fire(const arena::Vec3& targetPoint, float yOffset) {
    const arena::GameObject* muzzle = _shootPoint.Get();
    if (!muzzle) return nullptr;
    const arena::Vec3 origin = muzzle->GetTransform().Position();
    const arena::Vec3 d = Direction(origin, targetPoint + arena::Vec3(0, yOffset, 0));

    const bool bullet = _weaponType == LootType::Weapon_1 || _weaponType == LootType::Weapon_3;
    const bool explosive = _weaponType == LootType::Weapon_2 || _weaponType == LootType::Weapon_4;
    // Rejected before Spawn, so an unsupported type takes nothing from the pool.
    if (!bullet && !explosive) return nullptr;
    ObjectPool* pool = FindPool();
    if (!pool) return nullptr;
    arena::GameObject* shot = pool->Spawn(origin, arena::Identity());
    if (!shot) return nullptr;
    if (bullet) {
        if (Projectile* p = shot->GetComponent<Projectile>()) {
            // Must follow Spawn, because activation resets the multiplier and the credited player.
            p->DamageMult = _damageMult;
            p->SetFromPlayer(_owner.Get());
        }
    } else if (ProjectileScript* p = shot->GetComponent<ProjectileScript>()) {
        p->SetFromPlayer(_owner.Get());
    }
    // Direction times launch speed: (0.6, 0, 0.8) at 50 gives (30, 0, 40). An explosive round may
    // add its own push on its first frame.
    if (arena::Rigidbody* body = shot->GetComponent<arena::Rigidbody>()) body->SetVelocity(d * _projectileImpulse);
    if (MuzzleFlash* flash = _muzzleFlash.Get()) flash->Play();
    return shot;
}
