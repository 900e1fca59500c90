// The muzzle node of each slot; the models themselves come with the arms pass.
#include "content/FirstPersonView.h"

#include "content/TemplateParts.h"
#include "platform/core/GameObject.h"

namespace Content {

arena::GameObject* AddWeaponModel(arena::GameObject& weaponObject, int slot) {
    // Metres in front of the arms: the barrel's end of each gun, held low right.
    constexpr float kMuzzleForward[5] = {0.45f, 0.75f, 0.9f, 1.0f, 0.6f};
    const float forward = kMuzzleForward[slot >= 0 && slot < 5 ? slot : 0];
    return Child(weaponObject, "Muzzle", {0.18f, -0.16f, forward});
}

} // namespace Content
