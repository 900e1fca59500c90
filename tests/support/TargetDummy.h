#pragma once
// A combatant that stands where it is put and records every hit and pick-up:
// a capsule controller with a combatant's tag ("Human", "Player", "Nextbot")
// on that tag's layer. Like the real ones it ignores damage once dead.
#include <vector>

#include "match/IPlayer.h"
#include "match/Layers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/CharacterController.h"

class TargetDummy : public arena::Component, public IPlayer {
public:
    struct Hit {
        float size;
        IPlayer* from;
        bool taken; // false when it came while the dummy was already dead
    };
    std::vector<Hit> hits;
    std::vector<LootType> pickups;
    float health = 100;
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
        hits.push_back({size, from, !IsDead()});
        if (!IsDead()) health -= size;
    }
    void PickUpLoot(LootType type) override { pickups.push_back(type); }

    int TakenHits() const {
        int n = 0;
        for (const Hit& h : hits) n += h.taken;
        return n;
    }
    // Moves it at once (no sweep), staying inside any trigger it is already in.
    void Place(const arena::Vec3& p) { GetTransform().SetPosition(p); }

    // A dummy on a 0.4 x 1.8 capsule with `tag` ("Human" or "Player"), feet at `position`.
    static TargetDummy* Make(arena::Scene& scene, const char* tag, const arena::Vec3& position, float health = 100) {
        arena::GameObject* go = scene.CreateObject(std::string(tag) + "Dummy");
        go->SetTag(tag);
        go->SetLayer(Layers::ForTag(tag));
        go->GetTransform().SetPosition(position);
        auto* controller = go->AddComponent<arena::CharacterController>();
        controller->SetRadius(0.4f);
        controller->SetHeight(1.8f);
        controller->SetCenter({0, 0.9f, 0});
        TargetDummy* dummy = go->AddComponent<TargetDummy>();
        dummy->health = health;
        return dummy;
    }
};
