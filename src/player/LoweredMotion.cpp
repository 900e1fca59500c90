/*
 * Switches two springs between the equipped weapon's lowered offsets and zero. Tick sets the
 * targets from the lowered flag, and the getters evaluate both springs with the one interpolation
 * setting in the weapon's lower data.
 */
#include "player/LoweredMotion.h"

#include "platform/fpkit/CharacterBehaviour.h"
#include "player/MotionRefs.h"

using namespace arena::fpkit;

void LoweredMotion::Configure(MotionApplier* applier, LowerWeapon* lower, CharacterBehaviour* character, Inventory* inventory) {
    lowerWeapon = lower;
    characterBehaviour = character;
    inventoryBehaviour = inventory;
    SetApplier(applier);
}

void LoweredMotion::Tick() {
    const LowerWeapon* lower = lowerWeapon.Get();
    if (!lower || !characterBehaviour || !inventoryBehaviour) {
        LogReferenceError(*this);
        return;
    }
    const ItemAnimation* item = MotionRefs::EquippedItem(inventoryBehaviour.Get(), itemData);
    if (!item) return;
    // Assigned before the null check on purpose of the getters: for a weapon without lower data
    // they then return zero, not an offset sprung with the previous weapon's settings.
    lowerData = item->lower ? &*item->lower : nullptr;
    if (!lowerData) {
        LogReferenceError(*this);
        return;
    }
    loweredSpringLocation.UpdateEndValue(lower->lowered ? lowerData->locationOffset : arena::Vec3(0));
    loweredSpringRotation.UpdateEndValue(lower->lowered ? lowerData->rotationOffset : arena::Vec3(0));
}

arena::Vec3 LoweredMotion::GetLocation() { return lowerData ? loweredSpringLocation.Evaluate(lowerData->interpolation) : arena::Vec3(0); }

arena::Vec3 LoweredMotion::GetEulerAngles() {
    return lowerData ? loweredSpringRotation.Evaluate(lowerData->interpolation) : arena::Vec3(0);
}
