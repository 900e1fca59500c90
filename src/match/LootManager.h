#pragma once
// Keeps a fixed number of pick-ups on the map: 20 while the local player is
// on the Human side, 30 otherwise; each one taken is replaced at a new
// random "Loot" point within the level's spawner radius of the manager.
#include <vector>

#include "match/LootType.h"
#include "match/Singleton.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"

class Loot;

class LootManager : public Singleton<LootManager> {
public:
    static constexpr int kHumanSideCount = 20;
    static constexpr int kOtherSideCount = 30;

    void RemoveLoot(Loot* loot);
    // The type of the next pick-up: both numbers are always drawn, in this
    // order; Jump with probability 0.4, each weapon 0.15.
    static LootType ChooseType();
    const std::vector<arena::Ref<Loot>>& Loots() const { return _loots; }

    void OnCreated() override;
    void OnFirstFrame() override;
    // Its pick-ups go back to their pools with it.
    void OnDestroyed() override;

private:
    Loot* SpawnLoot(LootType type, const arena::Vec3& point);
    int TargetCount() const;
    arena::Sequence Coroutine_Generate();

    std::vector<arena::Ref<Loot>> _loots;
};
