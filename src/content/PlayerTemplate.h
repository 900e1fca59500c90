#pragma once
// The local player's object tree, both sides: body and touch volume, the
// world camera with the death-camera motion, the arms camera, the "Arms"
// object with the arms animator and the inventory, one weapon object per
// inventory slot (its model from AddWeaponModel), and the Player, Character,
// Movement and camera-look components. Numbers from Prefabs.json.
#include "config/Configuration.h"

namespace arena {
class GameObject;
}

namespace Content {

void BuildPlayerTemplate(arena::GameObject& root, Configuration::PlayerType side);

} // namespace Content
