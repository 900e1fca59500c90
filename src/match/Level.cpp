/*
 * Fills a new level with its combatants and puts the dead back into play. OnCreated registers the
 * level with the map and resets the lists, the round and the kill log; OnFirstFrame then spawns
 * the local player, the nextbots and the humans, in that order. The AI combatants share one roster
 * that fixes who each of them is. The respawn sequences wait and then revive the same object, so a
 * respawn adds nothing to the lists.
 */
#include "match/Level.h"

#include <string>

#include "ai/Human.h"
#include "ai/Nextbot.h"
#include "config/ConfigurationNames.h"
#include "match/Interface.h"
#include "match/Map.h"
#include "match/NavMeshTools.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "player/Player.h"
#include "ui/MenuWindow.h"
#include "match/KillLog.h"

namespace {
// Nextbots take roster entries 0 to 24 and humans 25 to 38, so the roster needs at least 39
// entries and the configured nextbot lineup at least 25.
constexpr int kNextbotCount = 25;
constexpr int kHumanCount = 14;
} // namespace

void Level::Configure(const Settings& s, arena::GameObject* spawnCenter, arena::GameObject* playerSpawn) {
    _experimentalHumanMoves = s.experimentalHumanMoves;
    _spawnerRadius = s.spawnerRadius;
    _nextbotsAgentType = s.nextbotsAgentType;
    _playersSpawnCenter = spawnCenter;
    _playerSpawn = playerSpawn;
}

void Level::OnCreated() {
    _nextobts.clear();
    _humans.clear();
    if (Map* map = Map::Instance()) map->CurrentLevel = this;
    GetTransform().SetLocalPosition(arena::Vec3(0));
    GetTransform().SetLocalEulerAngles(arena::Vec3(0));
    CurrentRound = 1;
    KillLog::Clear();
}

void Level::OnFirstFrame() { CreatePlayers(); }

// Searches around the authored spawn centre, or around the level itself when that centre is gone.
// Spawns and respawns of the AI combatants share this "Loot" area.
arena::Vec3 Level::GetRandomMapPoint() const {
    const arena::GameObject* centre = _playersSpawnCenter.Get();
    const arena::Vec3 c = centre ? centre->GetTransform().Position() : GetTransform().Position();
    return Velkaro::Tools::NavMesh::RandomPoint(c, _spawnerRadius, "Loot");
}

void Level::CreatePlayers() {
    const MenuWindow* menu = Interface::Windows().Menu.Get();
    // Without a menu the side is None, and SpawnPlayer then looks for the template named after
    // that value.
    const Configuration::PlayerType side = menu ? menu->SelectedPlayer : Configuration::PlayerType::None;
    const arena::GameObject* spawn = _playerSpawn.Get();
    SpawnPlayer(side, spawn ? spawn->GetTransform().Position() : GetTransform().Position());

    const Configuration& config = Configuration::Data();
    auto roster = config.GetLeaderboardPlayers();
    for (int id = 0; id < kNextbotCount; ++id) {
        const arena::Vec3 point = GetRandomMapPoint();
        Nextbot* nextbot = SpawnNextbot(config.Nextbots()[static_cast<std::size_t>(id)], point, id);
        // A failed spawn leaves its roster entry unused and shifts nobody: if id 3 fails, id 4
        // still gets entry 4.
        if (!nextbot) continue;
        nextbot->SetPlayerType(Configuration::PlayerType::Nextbot);
        nextbot->SetPlayerInfo(roster[static_cast<std::size_t>(id)]);
        _nextobts.emplace_back(nextbot);
    }
    for (int i = kNextbotCount; i < kNextbotCount + kHumanCount; ++i) {
        const arena::Vec3 point = GetRandomMapPoint();
        Human* human = SpawnHuman(point);
        if (!human) continue;
        const auto& info = roster[static_cast<std::size_t>(i)];
        human->SetPlayerType(Configuration::PlayerType::Human);
        human->SetPlayerInfo(info);
        human->SetNikname(info->Name, info->Color);
        _humans.emplace_back(human);
    }
}

void Level::SpawnPlayer(Configuration::PlayerType player, const arena::Vec3& point) {
    // The previous player goes first, even if no template is then found for the new side.
    if (Player* existing = Player::Instance()) GetScene().Destroy(existing->Owner());
    arena::Prefab* prefab = arena::Resources::LoadTemplate("Prefabs/Players/Player_" + std::string(ToString(player)));
    if (!prefab) return;
    arena::GameObject* go = prefab->Instantiate(point, arena::Identity());
    go->GetTransform().SetParent(&GetTransform(), true);
}

Nextbot* Level::SpawnNextbot(const Configuration::NextbotInfoPreset& infoPreset, const arena::Vec3& point, int id) {
    arena::Prefab* prefab = arena::Resources::LoadTemplate("Prefabs/Players/Nextbot");
    if (!prefab) return nullptr;
    Nextbot* nextbot = prefab->Instantiate(&GetTransform())->GetComponent<Nextbot>();
    if (nextbot) nextbot->Set(infoPreset, point, id);
    return nextbot;
}

// The instance is created under the level first and brought to its point by ForceMoveToPoint;
// returns null when the template or its Human component is missing.
Human* Level::SpawnHuman(const arena::Vec3& point) {
    arena::Prefab* prefab = arena::Resources::LoadTemplate("Prefabs/Players/Human");
    if (!prefab) return nullptr;
    Human* human = prefab->Instantiate(&GetTransform())->GetComponent<Human>();
    if (human) human->ForceMoveToPoint(point);
    return human;
}

// The pointer becomes a Ref in the sequence's parameter, which is what lets it notice after a wait
// that the combatant has been destroyed.
void Level::RespawnNextbot(Nextbot* nextbot) { StartSequence(Coroutine_RespawnNextbot(nextbot)); }
void Level::RespawnHuman(Human* human) { StartSequence(Coroutine_RespawnHuman(human)); }

arena::Sequence Level::Coroutine_RespawnNextbot(arena::Ref<Nextbot> nextbot) {
    co_await arena::WaitSeconds(Configuration::Data().NextbotRespawnTime());
    const arena::Vec3 point = GetRandomMapPoint();
    Nextbot* n = nextbot.Get();
    if (!n) co_return;
    // Health and position are set while the object is still inactive, so it reappears already
    // healed and in its new place; it starts moving last.
    n->SetHealth(100);
    n->ForceMoveToPoint(point);
    n->Owner()->SetActive(true);
    n->StartMoving();
}

arena::Sequence Level::Coroutine_RespawnHuman(arena::Ref<Human> human) {
    // The body stays for one second before it is hidden, and the respawn time counts from then:
    // with a respawn time of 5 s the human is back after 6 s.
    co_await arena::WaitSeconds(1);
    if (Human* h = human.Get()) h->Owner()->SetActive(false);
    co_await arena::WaitSeconds(Configuration::Data().NextbotRespawnTime());
    const arena::Vec3 point = GetRandomMapPoint();
    // Looked up again, because the human may have been destroyed during the second wait.
    Human* h = human.Get();
    if (!h) co_return;
    h->Owner()->SetActive(true);
    h->SetHealth(100);
    h->ForceMoveToPoint(point);
    h->SetEnabled(true);
    h->StartMoving();
}
