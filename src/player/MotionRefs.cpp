/*
 * Looks up the equipped weapon's animation data and scope, giving null as soon as a link in the
 * chain is missing.
 */
#include "player/MotionRefs.h"

#include "platform/core/GameObject.h"
#include "platform/fpkit/Feel.h"
#include "platform/fpkit/Inventory.h"
#include "platform/fpkit/WeaponBehaviour.h"

namespace MotionRefs {

const arena::fpkit::ItemAnimation* EquippedItem(const arena::fpkit::Inventory* inventory, ItemDataCache& cache) {
    arena::fpkit::WeaponBehaviour* weapon = inventory ? inventory->GetEquipped() : nullptr;
    if (!weapon) return nullptr;
    arena::fpkit::ItemAnimationData* data = cache.data.Get();
    // The weapon is compared too, since the old weapon's component may still exist after a switch.
    // A weapon without the component is searched again on each call, because a null result never
    // counts as cached.
    if (!data || cache.weapon.Get() != weapon) {
        data = weapon->GetComponent<arena::fpkit::ItemAnimationData>();
        cache.weapon = weapon;
        cache.data = data;
    }
    return data ? data->Data() : nullptr;
}

arena::fpkit::ScopeBehaviour* EquippedScope(const arena::fpkit::Inventory* inventory) {
    const arena::fpkit::WeaponBehaviour* weapon = inventory ? inventory->GetEquipped() : nullptr;
    const arena::fpkit::AttachmentManagerBehaviour* manager = weapon ? weapon->GetAttachmentManager() : nullptr;
    return manager ? manager->GetEquippedScope() : nullptr;
}

} // namespace MotionRefs
