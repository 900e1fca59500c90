#pragma once
// Tunable numbers of the local player's template, authored in
// assets/Prefabs.json ("playerMovement", "playerWeapons") beside the other
// template tunables and checked with them. Units: metres, seconds, degrees.
#include <array>
#include <string>

#include "player/Movement.h"
#include "player/Weapon.h"

class JsonFieldReader;

struct PlayerTuning {
    // Movement: speeds (m/s), rates (1/s), gravities (m/s^2, > 0), jumpForce
    // (the held jump rises at 3 x jumpForce m/s, > 0), crouchHeight (m).
    Movement::Settings movement;

    struct Slot {
        Weapon::Settings weapon;
        // Rounds per magazine, >= 1; the key "magazineCapacity" may also be
        // the text "WeaponBulletsCount" (Configuration._weaponBulletsCount).
        int magazineCapacity = 0;
        bool capacityFromConfiguration = false;
        std::string animation;         // the arms animation set, a file under assets/
        float scopeFieldOfView = 1;    // world camera FOV factor at full aim, 0.1..1
        float scopeFieldOfViewArms = 1; // arms camera FOV factor, 0.1..1
        float scopeSpread = 1;         // spread factor while aiming, >= 0
        int flashParticles = 0;        // 0..4096
        float flashDuration = 0;       // seconds, >= 0
        std::string fireSound;         // sound resource; empty: none
    };
    // Inventory slots 0 (unarmed: no projectile) to 4.
    std::array<Slot, 5> slots;

    // Reads "playerMovement" and "playerWeapons" of the document's root;
    // throws arena::AssetError naming the file and the field.
    static PlayerTuning Parse(const JsonFieldReader& root);
};
