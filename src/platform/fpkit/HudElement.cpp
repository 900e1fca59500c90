/*
 * Caches the player character, inventory and equipped weapon for HUD elements. Refresh() fills all
 * three, while the frame hook renews only the weapon before Tick(), so a weapon change shows
 * without a refresh.
 */
#include "platform/fpkit/HudElement.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/fpkit/CharacterBehaviour.h"
#include "platform/fpkit/GameModeService.h"
#include "platform/fpkit/Inventory.h"
#include "platform/fpkit/WeaponBehaviour.h"

namespace arena::fpkit {

HudElement::HudElement() { UseHooks(Hook::Frame); }

CharacterBehaviour* HudElement::PlayerCharacter() const { return _playerCharacter.Get(); }
Inventory* HudElement::PlayerInventory() const { return _inventory.Get(); }
WeaponBehaviour* HudElement::EquippedWeapon() const { return _equippedWeapon.Get(); }

void HudElement::Refresh() {
    CharacterBehaviour* character = GameModeService::GetPlayerCharacter();
    _playerCharacter = character;
    // Without a character the inventory is cleared too, which stops Tick() until a later Refresh()
    // finds one.
    _inventory = character ? character->GetInventory() : nullptr;
    LoadEquipped();
}

void HudElement::LoadEquipped() {
    const Inventory* inventory = _inventory.Get();
    _equippedWeapon = inventory ? inventory->GetEquipped() : nullptr;
}

void HudElement::OnFrame() {
    // Only the inventory is checked, so Tick() can run with a null EquippedWeapon().
    if (!_inventory) return;
    LoadEquipped();
    Tick();
}

void HudElement::RefreshAll(Scene& scene) {
    std::vector<HudElement*> elements;
    // Gathers the elements before refreshing them, so no Refresh() runs during the walk over the
    // roots.
    for (GameObject* root : scene.Roots()) root->GetComponentsInChildren(elements, true);
    for (HudElement* e : elements) e->Refresh();
}

} // namespace arena::fpkit
