#include "match/LootManager.h"

#include <algorithm>
#include <string>

#include "match/Level.h"
#include "match/Loot.h"
#include "match/Map.h"
#include "match/NavMeshTools.h"
#include "platform/base/Random.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "player/Player.h"

void LootManager::OnCreated() {
    Singleton<LootManager>::OnCreated();
    _loots.clear();
}

void LootManager::OnFirstFrame() { StartSequence(Coroutine_Generate()); }

void LootManager::RemoveLoot(Loot* loot) {
    auto it = std::find(_loots.begin(), _loots.end(), arena::Ref<Loot>(loot));
    if (it != _loots.end()) _loots.erase(it);
}

LootType LootManager::ChooseType() {
    int t = arena::Random().Range(0, kLootTypeCount);
    const int r = arena::Random().Range(0, 100);
    if (r <= 24) t = static_cast<int>(LootType::Jump);
    return static_cast<LootType>(t);
}

int LootManager::TargetCount() const {
    const Player* player = Player::Instance();
    return player && player->PlayerType() == Configuration::PlayerType::Human ? kHumanSideCount : kOtherSideCount;
}

arena::Sequence LootManager::Coroutine_Generate() {
    for (;;) {
        co_await arena::WaitUntil([this] { return static_cast<int>(_loots.size()) < TargetCount(); });
        const LootType type = ChooseType();
        const Level* level = Map::Instance() ? Map::Instance()->CurrentLevel.Get() : nullptr;
        const float radius = level ? level->SpawnerRadius() : 40.0f;
        const arena::Vec3 point = Velkaro::Tools::NavMesh::RandomPoint(GetTransform().Position(), radius, "Loot");
        if (Loot* loot = SpawnLoot(type, point)) _loots.emplace_back(loot);
    }
}

Loot* LootManager::SpawnLoot(LootType type, const arena::Vec3& point) {
    arena::Prefab* prefab = arena::Resources::LoadTemplate("Prefabs/Loot/Loot_" + std::string(ToString(type)));
    if (!prefab) return nullptr;
    Loot* loot = prefab->Instantiate(&GetTransform())->GetComponent<Loot>();
    if (loot) loot->GetTransform().SetPosition(point);
    return loot;
}
