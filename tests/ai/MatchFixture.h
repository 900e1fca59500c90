#pragma once
// The real game, headless, for the AI tests: the engine with physics,
// navigation, tweens and silent audio, the start-up scene, a fresh saved state
// in a temporary folder, a fixed seed and a fixed frame time. Two grounds:
//  - LoadMap: a whole match on one of the game's maps, exactly as the
//    headless game starts one (everybody spawned by the level);
//  - LoadFlatArena: a flat square with an optional raised block, its own
//    navigation meshes (the maps' agent types, "Loot" everywhere) and a level
//    that spawns nobody, so a test places exactly the combatants it needs.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "ai/Nextbot.h"
#include "support/GameWorld.h"
#include "config/Configuration.h"
#include "content/Content.h"
#include "content/HeadlessMatch.h"
#include "content/maps/MapNavigation.h"
#include "match/Interface.h"
#include "match/Level.h"
#include "match/Map.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAreas.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/TweenService.h"
#include "save/GameStatusHelper.h"
#include "save/Saves.h"

class MatchFixture : public GameWorld {
public:

    // The flat ground: a square of 2 x halfSize metres with its top at y = 0;
    // with blockHeight > 0, a block standing on it whose top is walkable but
    // not connected to the ground (no ramp).
    struct FlatArena {
        float halfSize = 25;
        arena::Vec3 blockCentre{0, 0, -8}; // centre of the block's footprint, on the ground
        arena::Vec3 blockHalfSize{3, 0, 3}; // x and z used
        float blockHeight = 0;             // metres; 0: no block
        // "Loot" (spawn and roaming points) over the whole ground, or only in this box.
        bool lootEverywhere = true;
        arena::Vec3 lootMin{0}, lootMax{0};
        bool experimentalHumanMoves = false; // the level's other way of roaming
    };

    explicit MatchFixture(std::uint64_t seed = 7, arena::AudioOutput audio = arena::AudioOutput::Silent)
        : GameWorld(seed, nullptr, audio) {}

    // One of the game's maps; the level spawns everybody in the next frame.
    Level* LoadMap(Configuration::MapType map, Configuration::PlayerType side) { return Load(map, side); }
    // Builds the flat ground and its level (the current level, spawning
    // nobody; its respawns work). The match status is left as it is.
    Level* LoadFlatArena() { return LoadFlatArena(FlatArena()); }
    Level* LoadFlatArena(const FlatArena& a) {
        arena::Scene& scene = Scene();
        Map* map = Map::Instance();
        arena::GameObject* root = scene.CreateObject("FlatArena", map ? &map->GetTransform() : nullptr);

        arena::GameObject* ground = scene.CreateObject("Ground", &root->GetTransform());
        ground->SetTag("Concrete");
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<arena::BoxCollider>()->SetSize({2 * a.halfSize, 1, 2 * a.halfSize});

        arena::NavMeshBuildSource source;
        source.AddBox({-a.halfSize, -1, -a.halfSize}, {a.halfSize, 0, a.halfSize});
        if (a.lootEverywhere) source.AddAreaBox({-a.halfSize, -1, -a.halfSize}, {a.halfSize, 1, a.halfSize}, arena::NavAreas::kLoot);
        else source.AddAreaBox(a.lootMin, a.lootMax, arena::NavAreas::kLoot);
        if (a.blockHeight > 0) {
            const arena::Vec3 lo(a.blockCentre.x - a.blockHalfSize.x, 0, a.blockCentre.z - a.blockHalfSize.z);
            const arena::Vec3 hi(a.blockCentre.x + a.blockHalfSize.x, a.blockHeight, a.blockCentre.z + a.blockHalfSize.z);
            source.AddBox(lo, hi);
            arena::GameObject* block = scene.CreateObject("Block", &root->GetTransform());
            block->GetTransform().SetPosition((lo + hi) * 0.5f);
            block->AddComponent<arena::BoxCollider>()->SetSize(hi - lo);
        }
        const auto types = Content::Maps::MapAgentTypes();
        if (!engine->GetSystem<arena::NavWorld>()->Build(source, types)) return nullptr;

        arena::GameObject* centre = scene.CreateObject("SpawnCenter", &root->GetTransform());
        arena::GameObject* playerSpawn = scene.CreateObject("PlayerSpawn", &root->GetTransform());
        playerSpawn->GetTransform().SetPosition({a.halfSize - 2, 0, a.halfSize - 2});
        Level* level = nullptr;
        {
            arena::Scene::BuildScope scope(scene);
            level = root->AddComponent<Level>();
            level->SetEnabled(false); // no first frame: nobody is spawned
            Level::Settings settings;
            settings.spawnerRadius = a.halfSize * 0.5f;
            settings.nextbotsAgentType = Content::Maps::kNextbotAgentType;
            settings.experimentalHumanMoves = a.experimentalHumanMoves;
            level->Configure(settings, centre, playerSpawn);
        }
        return level;
    }

    // A nextbot made from its template under the current level, the way the
    // level spawns one (preset `id`, a roster record of its own), at `at`.
    Nextbot* SpawnNextbot(const arena::Vec3& at, int id = 0) {
        Level* level = CurrentLevel();
        arena::Prefab* prefab = arena::Resources::LoadTemplate("Prefabs/Players/Nextbot");
        if (!level || !prefab) return nullptr;
        Nextbot* nextbot = prefab->Instantiate(&level->GetTransform())->GetComponent<Nextbot>();
        nextbot->Set(Configuration::Data().Nextbots()[static_cast<std::size_t>(id)], at, id);
        nextbot->SetPlayerType(Configuration::PlayerType::Nextbot);
        auto info = std::make_shared<GamePlayerInfo>();
        info->Name = "Nextbot" + std::to_string(id);
        nextbot->SetPlayerInfo(info);
        return nextbot;
    }

};
