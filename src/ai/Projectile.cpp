/*
 * Turns one activation of a pooled object into one shot. OnEnabled resets the shot and raises
 * _pendingStart, the next OnFrame runs OnStart once, and OnCollision picks the reaction from the
 * tag of the object hit. Removal goes through Remove, called either by a timer sequence or
 * directly by a tagged impact. The shooter must set DamageMult and the credited player after
 * activation, since OnEnabled overwrites both.
 */
#include "ai/Projectile.h"

#include "match/ObjectPool.h"
#include "ai/props/ExplosiveBarrel.h"
#include "ai/props/GasTank.h"
#include "ai/props/PracticeTarget.h"
#include "config/Configuration.h"
#include "platform/base/Random.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/Player.h"

Projectile::Projectile() { UseHooks(arena::Hook::Frame); }

void Projectile::Configure(const Settings& s) {
    _destroyAfter = s.destroyAfter;
    _destroyOnImpact = s.destroyOnImpact;
    _minDestroyTime = s.minDestroyTime;
    _maxDestroyTime = s.maxDestroyTime;
    _blood.paths = s.bloodImpactPrefabs;
    _metal.paths = s.metalImpactPrefabs;
    _dirt.paths = s.dirtImpactPrefabs;
    _concrete.paths = s.concreteImpactPrefabs;
    // Kept apart from DamageMult, which a weapon overwrites for one shot; OnEnabled copies this
    // value back for the next.
    _templateDamageMult = s.damageMult;
    DamageMult = s.damageMult;
}

void Projectile::OnCreated() {
    DamageMult = _templateDamageMult;
    // The impact pools are made and filled with the bullet, at load time.
    for (ImpactList* list : {&_blood, &_metal, &_dirt, &_concrete}) {
        list->pools.resize(list->paths.size());
        for (std::size_t i = 0; i < list->paths.size(); ++i)
            if (const arena::Prefab* prefab = arena::Resources::LoadTemplate(list->paths[i]))
                if (ObjectPool* pool = ObjectPool::For(*prefab)) {
                    pool->Prewarm(pool->Capacity());
                    // Pools share their index with paths. A template that fails to load leaves its
                    // entry empty, and SpawnImpact tries that path again.
                    list->pools[i] = pool;
                }
    }
}

void Projectile::OnEnabled() {
    DamageMult = _templateDamageMult;
    _fromPlayer.Reset();
    _pendingStart = true;
}

// Back in the pool: no timer of this shot may reach the next one.
void Projectile::OnDisabled() { StopAllSequences(); }

void Projectile::OnFrame() {
    if (!_pendingStart) return;
    _pendingStart = false;
    OnStart();
}

void Projectile::OnStart() {
    // Bullets pass through the local player's character.
    if (const Player* player = Player::Instance())
        if (auto* character = player->Owner()->GetComponent<arena::CharacterController>())
            if (auto* own = GetComponent<arena::Collider>())
                if (arena::PhysicsWorld* world = arena::PhysicsWorld::Current()) world->IgnoreCollision(*character, *own);
    // The lifetime counts from the first frame update, not from activation.
    StartSequence(DestroyAfter());
}

arena::Sequence Projectile::DestroyAfter() {
    co_await arena::WaitSeconds(_destroyAfter);
    Remove();
}

arena::Sequence Projectile::DestroyTimer() {
    co_await arena::WaitSeconds(arena::Random().Range(_minDestroyTime, _maxDestroyTime));
    Remove();
}

void Projectile::Remove() { ObjectPool::Remove(Owner()); }

void Projectile::SpawnImpact(ImpactList& list, const arena::Vec3& normal) {
    if (list.paths.empty()) return;
    // The result indexes paths directly, so the upper bound must be exclusive: three paths call
    // Range(0, 3) and need 0, 1 or 2.
    const int i = arena::Random().Range(0, static_cast<int>(list.paths.size()));
    // Configure changes paths without resizing pools, so the sizes are matched here before
    // indexing.
    if (list.pools.size() != list.paths.size()) list.pools.resize(list.paths.size());
    ObjectPool* pool = list.pools[static_cast<std::size_t>(i)].Get();
    if (!pool) {
        const arena::Prefab* prefab = arena::Resources::LoadTemplate(list.paths[static_cast<std::size_t>(i)]);
        if (!prefab) return;
        pool = ObjectPool::For(*prefab);
        list.pools[static_cast<std::size_t>(i)] = pool;
        if (!pool) return;
    }
    pool->Spawn(GetTransform().Position(), arena::LookRotation(normal));
}

void Projectile::OnCollision(const arena::Collision& collision) {
    arena::GameObject* other = collision.OtherObject();
    // Two bullets that meet ignore each other: no effect, no removal and no timer.
    if (!other || other->GetComponent<Projectile>()) return;
    // The method carries on after this, so a tagged object still gets its effect or damage below
    // even when destroyOnImpact is set.
    if (_destroyOnImpact) Remove();
    else StartSequence(DestroyTimer());

    // A collision without contacts falls back to straight up, which gives LookRotation a usable
    // direction.
    const arena::Vec3 normal = collision.ContactCount > 0 ? collision.GetContact(0).Normal : arena::Vec3(0, 1, 0);
    if (other->CompareTag("Blood")) {
        SpawnImpact(_blood, normal);
        Remove();
    } else if (other->CompareTag("Metal")) {
        SpawnImpact(_metal, normal);
        Remove();
    } else if (other->CompareTag("Dirt")) {
        SpawnImpact(_dirt, normal);
        Remove();
    } else if (other->CompareTag("Concrete")) {
        SpawnImpact(_concrete, normal);
        Remove();
    } else if (other->CompareTag("Target")) {
        if (auto* target = other->GetComponentInParent<PracticeTarget>()) target->SetHit(true);
        Remove();
    } else if (other->CompareTag("ExplosiveBarrel")) {
        if (auto* barrel = other->GetComponentInParent<ExplosiveBarrel>()) barrel->SetExplode(true);
        Remove();
    } else if (other->CompareTag("GasTank")) {
        if (auto* tank = other->GetComponentInParent<GasTank>()) tank->SetHit(true);
        Remove();
    } else if (other->CompareTag("Nextbot")) {
        SpawnImpact(_blood, normal);
        // FindPlayer may return null, and then only the blood effect appears. With a
        // BulletDamageSize of 10 and a DamageMult of 5, the hit deals 50.
        if (IPlayer* nextbot = FindPlayer(other))
            nextbot->GetDamage(Configuration::Data().BulletDamageSize() * DamageMult, _fromPlayer.Get());
        Remove();
    }
}
