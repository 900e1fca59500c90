#pragma once
// The component on the root of every map template: registers itself with the
// Map when created, spawns the local player and the 39 AI combatants on its
// first frame, hands out random spawn points and brings the dead back.
// Everything it spawns is its child, so destroying the level ends the match.
#include <vector>

#include "config/Configuration.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/core/Component.h"

class Nextbot;
class Human;

class Level : public arena::Component {
public:
    // Authored per map template.
    struct Settings {
        bool experimentalHumanMoves = false;
        float spawnerRadius = 40;   // units around the spawn centre
        int nextbotsAgentType = 0;  // index into the navigation agent types
    };
    void Configure(const Settings& s, arena::GameObject* spawnCenter, arena::GameObject* playerSpawn);

    bool ExperimentalHumanMoves() const { return _experimentalHumanMoves; }
    float SpawnerRadius() const { return _spawnerRadius; }
    int NextbotsAgentType() const { return _nextbotsAgentType; }
    int CurrentRound = 1;

    arena::Vec3 GetRandomMapPoint() const;
    void SpawnPlayer(Configuration::PlayerType player, const arena::Vec3& point);
    void CreatePlayers();
    Human* SpawnHuman(const arena::Vec3& point);
    void RespawnNextbot(Nextbot* nextbot);
    void RespawnHuman(Human* human);

    arena::Sequence Coroutine_RespawnNextbot(arena::Ref<Nextbot> nextbot);
    arena::Sequence Coroutine_RespawnHuman(arena::Ref<Human> human);

    // The spawned combatants, in spawn order (for tests and the match summary).
    const std::vector<arena::Ref<Nextbot>>& Nextbots() const { return _nextobts; }
    const std::vector<arena::Ref<Human>>& Humans() const { return _humans; }

    void OnCreated() override;
    void OnFirstFrame() override;

private:
    Nextbot* SpawnNextbot(const Configuration::NextbotInfoPreset& infoPreset, const arena::Vec3& point, int id);

    bool _experimentalHumanMoves = false;
    float _spawnerRadius = 40;
    int _nextbotsAgentType = 0;
    arena::Ref<arena::GameObject> _playersSpawnCenter;
    arena::Ref<arena::GameObject> _playerSpawn;
    std::vector<arena::Ref<Nextbot>> _nextobts;
    std::vector<arena::Ref<Human>> _humans;
};
