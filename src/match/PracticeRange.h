#pragma once
// The practice range's director: a scene without a match, where the local
// player (Human side) walks among practice targets, barrels and gas tanks and
// tries every gun. The scene places the player (Player_Human) at the spawn
// point; on its first frame the range hands it the rifle, opens the in-match HUD without the round's
// clocks (status Game, touch controls on) and lays out a gun rack: one weapon
// pick-up of each gun, each put back a few seconds after it was taken.
//
// The way back is the portal the scene places; should the menu open in the
// range (the settings' Menu button), the main scene is loaded instead.
//
// Limitations: no round, no nextbots, no kill credit (props are not
// combatants); the rack's pick-ups are made anew, not pooled.
#include <array>
#include <string>

#include "match/LootType.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace arena {
class GameObject;
}

class PracticeRange : public arena::Component {
public:
    static constexpr int kGuns = 4;                  // Weapon_1 .. Weapon_4
    static constexpr float kRackAhead = 3.5f;        // metres in front of the spawn
    static constexpr float kRackSpacing = 2.0f;      // metres between pick-ups
    static constexpr float kRestockSeconds = 3.0f;   // until a taken gun is back

    // Scene data: where the player starts (facing +Z) and the scene the
    // menu lives in.
    void Configure(const arena::Vec3& playerSpawn, std::string menuScene) {
        _playerSpawn = playerSpawn;
        _menuScene = std::move(menuScene);
    }

    // The rack's pick-up of gun `slot` (1 to 4), while it lies there.
    arena::GameObject* RackPickUp(int slot) const;
    arena::Vec3 RackPoint(int slot) const;

    void OnFirstFrame() override;

private:
    void PlaceGun(int slot);
    arena::Sequence Coroutine_Restock();
    arena::Sequence Coroutine_LeaveForMenu();

    arena::Vec3 _playerSpawn{0};
    std::string _menuScene;
    std::array<arena::Ref<arena::GameObject>, kGuns> _rack;
};
