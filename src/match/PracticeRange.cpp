/*
 * Hands the player a gun and opens the in-match HUD on the first frame, then leaves two sequences
 * running: one refills the gun rack, the other loads the menu scene once the menu window opens.
 * They share no state; the rack belongs to the first, where an entry that reads null counts as a
 * taken gun. Configure has to come before the first frame, which already uses the spawn point.
 */
#include "match/PracticeRange.h"

#include <string>

#include "match/GameWindow.h"
#include "match/Interface.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "player/Player.h"
#include "player/PlayerJoystick.h"
#include "ui/MenuWindow.h"

namespace {
LootType Gun(int slot) { return static_cast<LootType>(slot); }
} // namespace

arena::GameObject* PracticeRange::RackPickUp(int slot) const {
    return slot >= 1 && slot <= kGuns ? _rack[static_cast<std::size_t>(slot - 1)].Get() : nullptr;
}

// Centres the row on the spawn point: with four slots the middle is 2.5, so slot 1 lies at -3
// across and slot 4 at +3.
arena::Vec3 PracticeRange::RackPoint(int slot) const {
    const float across = (static_cast<float>(slot) - (kGuns + 1) * 0.5f) * kRackSpacing;
    return _playerSpawn + arena::Vec3(across, 0, kRackAhead);
}

void PracticeRange::OnFirstFrame() {
    if (Player* player = Player::Instance()) player->PickUpLoot(LootType::Weapon_1);
    Interface::SetGameStatus(StatusOfGame::Game);
    if (PlayerJoystick* joystick = PlayerJoystick::Instance()) joystick->Interactive = true;
    if (GameWindow* game = Interface::Windows().Game.Get()) {
        game->HideAllTimers();
        game->ShowPlayerHUD(true);
    }
    for (int slot = 1; slot <= kGuns; ++slot) PlaceGun(slot);
    StartSequence(Coroutine_Restock());
    StartSequence(Coroutine_LeaveForMenu());
}

void PracticeRange::PlaceGun(int slot) {
    arena::Prefab* prefab = arena::Resources::LoadTemplate("Prefabs/Loot/Loot_" + std::string(ToString(Gun(slot))));
    if (!prefab) return;
    _rack[static_cast<std::size_t>(slot - 1)] = prefab->Instantiate(RackPoint(slot), arena::Identity(), &GetTransform());
}

arena::Sequence PracticeRange::Coroutine_Restock() {
    while (true) {
        co_await arena::WaitUntil([this] {
            for (const auto& gun : _rack)
                if (!gun) return true;
            return false;
        });
        // One wait serves every empty slot: guns taken at 0 s and 2 s both return at 3 s.
        co_await arena::WaitSeconds(kRestockSeconds);
        for (int slot = 1; slot <= kGuns; ++slot)
            if (!RackPickUp(slot)) PlaceGun(slot);
    }
}

arena::Sequence PracticeRange::Coroutine_LeaveForMenu() {
    co_await arena::WaitUntil([] {
        const MenuWindow* menu = Interface::Windows().Menu.Get();
        return menu && menu->Opened();
    });
    GetScene().LoadScene(_menuScene);
}
