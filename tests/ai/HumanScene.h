#pragma once
// Helpers of the human, weapon and projectile tests, on top of MatchFixture's
// flat arena: a real human from its template, nextbot stand-ins on the
// nextbots' layer, the pool behind a projectile template.
#include <memory>
#include <string>

#include "MatchFixture.h"
#include "support/TargetDummy.h"
#include "ai/Human.h"
#include "match/ObjectPool.h"
#include "ai/SimpleWeapon.h"
#include "content/TemplateTuning.h"
#include "match/Layers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"

// A human from "Prefabs/Players/Human" under the current level at `at`, with
// a roster record of its own, as the level spawns one.
inline Human* SpawnHuman(MatchFixture& f, const arena::Vec3& at, const std::string& name = "Human") {
    Level* level = f.CurrentLevel();
    if (!level) return nullptr;
    Human* human = level->SpawnHuman(at);
    auto info = std::make_shared<GamePlayerInfo>();
    info->Name = name;
    human->SetPlayerType(Configuration::PlayerType::Human);
    human->SetPlayerInfo(info);
    human->SetNikname(name, {1, 1, 1, 1});
    return human;
}

// A stand-in nextbot: a dummy whose collider is tagged "Nextbot" and lies on
// the nextbots' layer, as a nextbot's body does.
inline TargetDummy* NextbotDummy(MatchFixture& f, const arena::Vec3& at, float health = 100) {
    TargetDummy* d = TargetDummy::Make(f.Scene(), "Nextbot", at, health);
    d->Owner()->SetLayer(Layers::Nextbot);
    d->info->Name = "NextbotDummy";
    return d;
}

inline ObjectPool* PoolOf(const char* templatePath) {
    const arena::Prefab* prefab = arena::Resources::LoadTemplate(templatePath);
    return prefab ? ObjectPool::For(*prefab) : nullptr;
}

inline float BulletDamage() { return Configuration::Data().BulletDamageSize(); }
