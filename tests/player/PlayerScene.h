#pragma once
// The local player on the flat test ground: the real template, the real
// engine headless (see MatchFixture), the match status left at Menu unless a
// test sets it, input written straight into the virtual axes.
#include "ai/MatchFixture.h"
#include "match/Level.h"
#include "platform/fpkit/Inventory.h"
#include "platform/input/Input.h"
#include "player/Character.h"
#include "player/Movement.h"
#include "player/Player.h"
#include "player/Weapon.h"
#include "player/WeaponAttachmentManager.h"

struct PlayerScene {
    explicit PlayerScene(Configuration::PlayerType side = Configuration::PlayerType::Human, std::uint64_t seed = 7)
        : world(seed) {
        arena::Input::Reset();
        level = world.LoadFlatArena();
        level->SpawnPlayer(side, {0, 0, 0});
        world.Frames(2); // created, first frame, on the ground
        player = Player::Instance();
        character = player->CharacterCore();
        movement = player->Owner()->GetComponent<Movement>();
    }
    ~PlayerScene() { arena::Input::Reset(); }

    Weapon* Equipped() const { return dynamic_cast<Weapon*>(character->EquippedWeapon()); }
    WeaponAttachmentManager* Stock() const {
        return dynamic_cast<WeaponAttachmentManager*>(Equipped()->GetAttachmentManager());
    }
    static void Stick(float x, float y) {
        arena::Input::SetAxis(arena::Input::kHorizontal, x);
        arena::Input::SetAxis(arena::Input::kVertical, y);
    }
    // Holds the attack button for `seconds`, the way the game window does.
    void HoldFire(double seconds) {
        character->TryToFire(arena::InputPhase::Started);
        for (int i = 0, n = static_cast<int>(seconds / MatchFixture::kFrame); i < n; ++i) {
            character->TryToFire(arena::InputPhase::Performed);
            world.Frames(1);
        }
        character->TryToFire(arena::InputPhase::Canceled);
    }
    // Fires until the magazine in use is empty (at most 10 s).
    void EmptyMagazine() {
        character->TryToFire(arena::InputPhase::Started);
        for (int i = 0; i < 600 && Equipped()->HasAmmunition(); ++i) {
            character->TryToFire(arena::InputPhase::Performed);
            world.Frames(1);
        }
        character->TryToFire(arena::InputPhase::Canceled);
    }

    MatchFixture world;
    Level* level = nullptr;
    Player* player = nullptr;
    Character* character = nullptr;
    Movement* movement = nullptr;
};
