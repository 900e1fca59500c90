/*
 * Gives tests a player whose treatment can be read back: damage and loot are appended to lists in
 * call order, while death and a change of player type do nothing. Make assembles the object in a
 * scene, with its tag, layer, position and capsule, and returns the spy component.
 */
#pragma once
// A combatant that records what is done to it, on a capsule controller.
#include <vector>

#include "match/IPlayer.h"
#include "match/Layers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/CharacterController.h"

class SpyPlayer : public arena::Component, public IPlayer {
public:
    struct Hit {
        float size;
        IPlayer* from;
    };
    std::vector<Hit> hits;
    std::vector<LootType> pickups;
    float health = 100;
    // Set from the start, so a test can use the info without calling SetPlayerInfo first.
    std::shared_ptr<GamePlayerInfo> info = std::make_shared<GamePlayerInfo>();

    arena::GameObject* RootObject() const override { return Owner(); }
    float Health() const override { return health; }
    void SetHealth(float h) override { health = h; }
    Configuration::PlayerType PlayerType() const override { return Configuration::PlayerType::Human; }
    void SetPlayerType(Configuration::PlayerType) override {}
    const std::shared_ptr<GamePlayerInfo>& PlayerInfo() const override { return info; }
    void SetPlayerInfo(std::shared_ptr<GamePlayerInfo> i) override { info = std::move(i); }
    void Death() override {}
    void GetDamage(float size, IPlayer* from) override {
        hits.push_back({size, from});
        // Health is neither clamped nor tested for zero, and Death is not called: a hit of 120 on
        // 100 leaves -20.
        health -= size;
    }
    void PickUpLoot(LootType type) override { pickups.push_back(type); }

    // A spy on a controller with `tag`, at `position`.
    static SpyPlayer* Make(arena::Scene& scene, const char* tag, const arena::Vec3& position) {
        arena::GameObject* go = scene.CreateObject(tag);
        go->SetTag(tag);
        go->SetLayer(Layers::ForTag(tag));
        go->GetTransform().SetPosition(position);
        auto* controller = go->AddComponent<arena::CharacterController>();
        controller->SetRadius(0.4f);
        controller->SetHeight(1.8f);
        // Half the height of 1.8, so the capsule's bottom lies at the object's position.
        controller->SetCenter({0, 0.9f, 0});
        return go->AddComponent<SpyPlayer>();
    }
};
