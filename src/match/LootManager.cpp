/*
 * Runs one endless coroutine that tops up the list of pick-ups whenever it falls short of the
 * target. Each pass draws a type, picks a point near the manager and takes an instance from that
 * type's pool. Taking an entry off the list is what makes room for the next one.
 */
#include "match/LootManager.h"

#include <algorithm>
#include <array>
#include <string>

#include "match/Level.h"
#include "match/Loot.h"
#include "match/Map.h"
#include "match/NavMeshTools.h"
#include "match/ObjectPool.h"
#include "platform/base/Random.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "player/Player.h"

void LootManager::OnCreated() {
    Singleton<LootManager>::OnCreated();
    _loots.clear();
}

void LootManager::OnFirstFrame() { StartSequence(Coroutine_Generate()); }

void LootManager::OnDestroyed() {
    for (const arena::Ref<Loot>& loot : _loots)
        if (Loot* l = loot.Get()) ObjectPool::Remove(l->Owner());
    _loots.clear();
}

// Only unlists the pick-up and leaves its object alone; one that is not listed is ignored.
void LootManager::RemoveLoot(Loot* loot) {
    auto it = std::find(_loots.begin(), _loots.end(), arena::Ref<Loot>(loot));
    if (it != _loots.end()) _loots.erase(it);
}

LootType LootManager::ChooseType() {
    int t = arena::Random().Range(0, kLootTypeCount);
    const int r = arena::Random().Range(0, 100);
    // r runs from 0 to 99, so 25 draws in 100 force Jump and the other 75 keep the even draw of
    // five: 0.25 + 0.75 / 5 = 0.40 for Jump, 0.75 / 5 = 0.15 for each weapon.
    if (r <= 24) t = static_cast<int>(LootType::Jump);
    return static_cast<LootType>(t);
}

int LootManager::TargetCount() const {
    const Player* player = Player::Instance();
    // With no player yet, the larger count applies.
    return player && player->PlayerType() == Configuration::PlayerType::Human ? kHumanSideCount : kOtherSideCount;
}

arena::Sequence LootManager::Coroutine_Generate() {
    for (;;) {
        co_await arena::WaitUntil([this] { return static_cast<int>(_loots.size()) < TargetCount(); });
        const LootType type = ChooseType();
        const Level* level = Map::Instance() ? Map::Instance()->CurrentLevel.Get() : nullptr;
        const float radius = level ? level->SpawnerRadius() : 40.0f;
        const arena::Vec3 point = Velkaro::Tools::NavMesh::RandomPoint(GetTransform().Position(), radius, "Loot");
        // A failed spawn adds nothing, so the count stays short and the loop tries again with a
        // fresh draw.
        if (Loot* loot = SpawnLoot(type, point)) _loots.emplace_back(loot);
    }
}

Loot* LootManager::SpawnLoot(LootType type, const arena::Vec3& point) {
    // Built once, on the first call, and indexed by the type's numeric value.
    static const std::array<std::string, kLootTypeCount> paths = [] {
        std::array<std::string, kLootTypeCount> p;
        for (int t = 0; t < kLootTypeCount; ++t) p[t] = "Prefabs/Loot/Loot_" + std::string(ToString(static_cast<LootType>(t)));
        return p;
    }();
    arena::Prefab* prefab = arena::Resources::LoadTemplate(paths[static_cast<std::size_t>(type)]);
    // Pooled: a pick-up taken goes back to its pool and comes out again as a
    // replacement, so a whole round of pick-ups makes no new objects.
    ObjectPool* pool = prefab ? ObjectPool::For(*prefab, kOtherSideCount) : nullptr;
    // Made ahead, as many as the map may hold of one type: a running match
    // then never makes one.
    if (pool && pool->Size() == 0) pool->Prewarm(TargetCount());
    arena::GameObject* go = pool ? pool->Spawn(point, arena::Identity()) : nullptr;
    return go ? go->GetComponent<Loot>() : nullptr;
}
