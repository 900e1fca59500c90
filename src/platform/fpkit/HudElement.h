#pragma once
// Base of the kit's HUD elements: keeps the player character (from the
// game-mode service), its inventory and the equipped weapon. Every frame,
// while it knows the inventory, it reloads the equipped weapon and calls
// Tick(). Refresh() looks all three up again (the game asks every element to
// do so when its player appears: RefreshAll).
//
// Hooks: Hook::Frame. Limitations: an element that never found an inventory
// does nothing until Refresh() is called again.
#include "platform/base/Ref.h"
#include "platform/core/Component.h"

namespace arena {
class Scene;
namespace fpkit {

class CharacterBehaviour;
class Inventory;
class WeaponBehaviour;

class HudElement : public Component {
public:
    HudElement();
    void Refresh();
    // The element's every-frame work, after the equipped weapon was reloaded.
    virtual void Tick() {}
    // Refresh() on every element in the scene (inactive ones included).
    static void RefreshAll(Scene& scene);

    void OnCreated() override { Refresh(); }
    void OnFrame() override;

protected:
    // Reloads the equipped weapon from the inventory (the load step).
    void LoadEquipped();
    CharacterBehaviour* PlayerCharacter() const;
    Inventory* PlayerInventory() const;
    WeaponBehaviour* EquippedWeapon() const;

private:
    Ref<CharacterBehaviour> _playerCharacter;
    Ref<Inventory> _inventory;
    Ref<WeaponBehaviour> _equippedWeapon;
};

} // namespace fpkit
} // namespace arena
