#pragma once
// The player's weapons by index: the WeaponBehaviour components of the
// inventory object's direct children, in sibling order (index 0 first). The
// equipped weapon's object is shown, the others are hidden.
//
//   inventory->Init(0);                  // collects, equips index 0
//   inventory->Equip(2);                 // shows weapon 2, hides the rest
//   WeaponBehaviour* w = inventory->GetEquipped();
//
// An index that holds no weapon (out of range, or a child without one) is
// refused: Equip returns nullptr and the equipped weapon stays as it was.
// GetEquipped() is nullptr only before the first successful Equip.
#include <vector>

#include "platform/base/Ref.h"
#include "platform/core/Component.h"

namespace arena::fpkit {

class WeaponBehaviour;

class Inventory : public Component {
public:
    // Collects the weapons (inactive ones included) and equips `equippedAtStart`.
    void Init(int equippedAtStart);
    WeaponBehaviour* Equip(int index);
    WeaponBehaviour* GetEquipped() const;
    // Index of the equipped weapon; -1 before the first Equip.
    int GetEquippedIndex() const { return _equippedIndex; }
    int GetLastIndex() const { return static_cast<int>(_weapons.size()) - 1; }
    // The weapon at `index`, or nullptr.
    WeaponBehaviour* At(int index) const;

private:
    std::vector<Ref<WeaponBehaviour>> _weapons;
    int _equippedIndex = -1;
};

} // namespace arena::fpkit
