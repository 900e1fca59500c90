#pragma once
// The instances of one object template, reused instead of made and destroyed:
// projectiles and impact effects. Each pool is a scene root object
// "[Pool] <template path>" holding its instances, inactive while idle.
//
//   ObjectPool* pool = ObjectPool::For(*prefab, 48);
//   GameObject* shot = pool->Spawn(muzzle, arena::Identity());
//   ...
//   ObjectPool::Remove(shot); // back to the pool at the end of the frame
//
// Spawn places an idle instance and activates it, so its components see
// OnEnabled each time: pooled components put their per-shot state back there
// (OnCreated and OnFirstFrame run only once per instance). When every
// instance is busy, the one spawned longest ago is taken back at once and
// reused. Instances are made on demand up to the capacity, or ahead with
// Prewarm; after that, spawning and removing allocate nothing.
//
// Limitations: one capacity per template (the first For call sets it; later
// calls may only raise it); the pool lives in the current scene and goes with
// it (For makes a new one afterwards); an instance reparented out of its pool
// is still taken back to it.
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/core/Component.h"

namespace arena {
class GameObject;
class Prefab;
} // namespace arena

class ObjectPool : public arena::Component {
public:
    static constexpr int kDefaultCapacity = 32;

    ObjectPool();

    // The pool of `prefab` in the current scene, made on first use.
    // `capacity`: instances expected alive at once, 1 to 4096 (room for them
    // is reserved; more are made when needed).
    static ObjectPool* For(const arena::Prefab& prefab, int capacity = kDefaultCapacity);
    // Takes a pooled instance back at the end of this frame (its after-frame
    // stage); an object that is not pooled is destroyed at the end of the frame.
    static void Remove(arena::GameObject* instance);

    // An instance at `position` and `rotation` (world), made active.
    arena::GameObject* Spawn(const arena::Vec3& position, const arena::Quat& rotation);
    // Makes idle instances until `count` exist (at most the capacity).
    void Prewarm(int count);

    int Capacity() const { return _capacity; }
    // Instances made so far (may exceed the capacity), and those active now.
    int Size() const { return static_cast<int>(_items.size()); }
    int ActiveCount() const;
    // Spawn calls so far.
    std::uint64_t Spawns() const { return _spawns; }

    void OnAfterFrame() override;

private:
    friend class PoolMember;
    struct Item {
        arena::Ref<arena::GameObject> object;
    };
    struct Pending {
        arena::Ref<arena::GameObject> object;
        std::uint32_t use = 0; // the spawn it belongs to
    };
    arena::GameObject* Make();
    void Queue(arena::GameObject* instance, std::uint32_t use);

    arena::Ref<arena::Prefab> _prefab;
    int _capacity = kDefaultCapacity;
    std::vector<Item> _items;
    std::vector<Pending> _pending;
    std::uint64_t _spawns = 0;
    std::size_t _cursor = 0;
    bool _grewLogged = false;
};

// Marks an instance as pooled; added by the pool.
class PoolMember : public arena::Component {
public:
    ObjectPool* Pool() const { return _pool.Get(); }

private:
    friend class ObjectPool;
    arena::Ref<ObjectPool> _pool;
    std::uint32_t _use = 0;   // bumped on every spawn
    bool _queued = false;     // a Remove is waiting for the end of the frame
};
