/*
 * Turns the node's children into an indexed weapon list and shows one at a time; lookups go
 * through At, whose bounds check is the guard for a bad index.
 */
#include "platform/fpkit/Inventory.h"

#include "platform/core/GameObject.h"
#include "platform/fpkit/WeaponBehaviour.h"

namespace arena::fpkit {

void Inventory::Init(int equippedAtStart) {
    _weapons.clear();
    // A child without a weapon still takes an entry, so indexes match sibling positions.
    for (Transform* child : GetTransform().Children()) _weapons.emplace_back(child->Owner()->GetComponent<WeaponBehaviour>());
    // Reset first, because a refused Equip would leave an index from the previous list.
    _equippedIndex = -1;
    Equip(equippedAtStart);
}

WeaponBehaviour* Inventory::At(int index) const {
    if (index < 0 || index >= static_cast<int>(_weapons.size())) return nullptr;
    return _weapons[static_cast<std::size_t>(index)].Get();
}

WeaponBehaviour* Inventory::Equip(int index) {
    WeaponBehaviour* weapon = At(index);
    if (!weapon) return nullptr;
    _equippedIndex = index;
    for (const auto& w : _weapons)
        if (WeaponBehaviour* other = w.Get()) other->Owner()->SetActive(other == weapon);
    return weapon;
}

WeaponBehaviour* Inventory::GetEquipped() const { return At(_equippedIndex); }

} // namespace arena::fpkit
