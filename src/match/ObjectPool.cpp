/*
 * Reuses instances of a prefab instead of creating and destroying them. For finds or makes the
 * pool of a prefab, Spawn activates a free instance, and Remove queues one that OnAfterFrame
 * deactivates at the end of the frame. An instance is free exactly when it is inactive. A use
 * number, raised on each spawn, ties a queued removal to the spawn it was meant for.
 */
#include "match/ObjectPool.h"

#include <algorithm>
#include <string>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"

namespace {

// Both are references that read as null after destruction; For drops such entries before it
// searches.
struct Registered {
    arena::Ref<arena::Prefab> prefab;
    arena::Ref<ObjectPool> pool;
};

std::vector<Registered>& Registry() {
    static std::vector<Registered> pools;
    return pools;
}

} // namespace

ObjectPool::ObjectPool() { UseHooks(arena::Hook::AfterFrame); }

ObjectPool* ObjectPool::For(const arena::Prefab& prefab, int capacity) {
    capacity = std::clamp(capacity, 1, 4096);
    auto& pools = Registry();
    std::erase_if(pools, [](const Registered& r) { return !r.prefab || !r.pool; });
    for (const Registered& r : pools) {
        if (r.prefab.Get() != &prefab) continue;
        ObjectPool* pool = r.pool.Get();
        // Capacity only grows: requests for 10, 30 and then 20 leave it at 30.
        pool->_capacity = std::max(pool->_capacity, capacity);
        return pool;
    }
    arena::Engine* engine = arena::Engine::TryCurrent();
    if (!engine) return nullptr;
    arena::GameObject* root = engine->GetScene().CreateObject("[Pool] " + prefab.Path());
    auto* pool = root->AddComponent<ObjectPool>();
    pool->_prefab = const_cast<arena::Prefab*>(&prefab);
    pool->_capacity = capacity;
    pool->_items.reserve(static_cast<std::size_t>(capacity));
    pool->_pending.reserve(static_cast<std::size_t>(capacity));
    pools.push_back({pool->_prefab, pool});
    return pool;
}

// Accepts objects that came from no pool, or whose pool is gone, and destroys them instead.
void ObjectPool::Remove(arena::GameObject* instance) {
    if (!instance) return;
    PoolMember* member = instance->GetComponent<PoolMember>();
    ObjectPool* pool = member ? member->Pool() : nullptr;
    if (!pool) {
        instance->GetScene().Destroy(instance);
        return;
    }
    pool->Queue(instance, member->_use);
}

void ObjectPool::Queue(arena::GameObject* instance, std::uint32_t use) {
    PoolMember* member = instance->GetComponent<PoolMember>();
    // A second removal in the same frame, or one of an instance already inactive, is ignored, so
    // an instance is not queued twice for one use.
    if (member->_queued || !instance->ActiveSelf()) return;
    member->_queued = true;
    _pending.push_back({instance, use});
}

// Instances queued for removal still count until the end of the frame.
int ObjectPool::ActiveCount() const {
    int n = 0;
    for (const Item& item : _items)
        if (const arena::GameObject* go = item.object.Get(); go && go->ActiveSelf()) ++n;
    return n;
}

arena::GameObject* ObjectPool::Make() {
    const arena::Prefab* prefab = _prefab.Get();
    if (!prefab) return nullptr;
    arena::GameObject* go = prefab->Instantiate(&GetTransform());
    go->AddComponent<PoolMember>()->_pool = this;
    // Parked inactive, which is what marks it as free for Spawn.
    go->SetActive(false);
    return go;
}

void ObjectPool::Prewarm(int count) {
    // The count is a total, not an addition: asking for 10 when 6 exist makes 4 more, and never
    // beyond the capacity.
    count = std::min(count, _capacity);
    while (static_cast<int>(_items.size()) < count) {
        arena::GameObject* go = Make();
        if (!go) return;
        _items.push_back({go});
    }
}

arena::GameObject* ObjectPool::Spawn(const arena::Vec3& position, const arena::Quat& rotation) {
    Item* chosen = nullptr;
    const std::size_t n = _items.size();
    // An idle instance, searched from where the last search stopped.
    for (std::size_t k = 0; k < n && !chosen; ++k) {
        // Wraps around the list: with 4 items and the cursor at 3 the order is 3, 0, 1, 2. An
        // empty list never enters the loop, so there is no division by zero.
        const std::size_t i = (_cursor + k) % n;
        Item& item = _items[i];
        arena::GameObject* go = item.object.Get();
        // An instance destroyed from outside is replaced in its own slot; the new one is inactive
        // and so is chosen at once.
        if (!go) {
            go = Make();
            if (!go) return nullptr;
            item.object = go;
        }
        if (!go->ActiveSelf()) {
            chosen = &item;
            _cursor = (i + 1) % n;
        }
    }
    if (!chosen) {
        // Every instance is busy: one more.
        if (static_cast<int>(n) >= _capacity && !_grewLogged) {
            // The capacity is a soft limit: the pool keeps growing, and says so once.
            _grewLogged = true;
            arena::Log::Debug("pool {} grows past its capacity of {}", _prefab ? _prefab->Path() : std::string(), _capacity);
        }
        arena::GameObject* go = Make();
        if (!go) return nullptr;
        _items.push_back({go});
        // Every instance may be removed in one frame: room for that, now.
        _pending.reserve(_items.capacity());
        // Taken after the push, which may move the items and leave earlier pointers dangling.
        chosen = &_items.back();
    }
    arena::GameObject* go = chosen->object.Get();
    PoolMember* member = go->GetComponent<PoolMember>();
    member->_queued = false;
    // Outdates any removal still queued from an earlier use. If an instance queued under use 3 is
    // deactivated elsewhere and spawned again in the same frame, it is now on use 4 and
    // OnAfterFrame leaves it active.
    ++member->_use;
    ++_spawns;
    // Placed before activation, so whatever runs on activation sees the new position.
    go->GetTransform().SetPositionAndRotation(position, rotation);
    go->SetActive(true);
    return go;
}

void ObjectPool::OnAfterFrame() {
    // Index loop: a deactivation hook may queue another removal.
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        arena::GameObject* go = _pending[i].object.Get();
        if (!go) continue;
        PoolMember* member = go->GetComponent<PoolMember>();
        if (!member || member->_use != _pending[i].use || !member->_queued) continue;
        member->_queued = false;
        go->SetActive(false);
    }
    _pending.clear();
}
