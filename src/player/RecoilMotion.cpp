/*
 * Makes recoil follow the number of shots fired. Tick reads the equipped item's curves at that
 * number, scales the result and sets it as the target of two springs; the getters evaluate them
 * with the spring settings of the curves Tick selected.
 */
#include "player/RecoilMotion.h"

#include "platform/fpkit/CharacterBehaviour.h"
#include "player/MotionRefs.h"

using namespace arena::fpkit;

void RecoilMotion::Configure(MotionApplier* applier, Inventory* inventory, CharacterBehaviour* character, MotionType type) {
    inventoryBehaviour = inventory;
    characterBehaviour = character;
    motionType = type;
    SetApplier(applier);
}

void RecoilMotion::Tick() {
    const CharacterBehaviour* character = characterBehaviour.Get();
    if (!inventoryBehaviour || !character) {
        LogReferenceError(*this);
        return;
    }
    const ItemAnimation* item = MotionRefs::EquippedItem(inventoryBehaviour.Get(), itemData);
    const ItemAnimation::Recoil* recoil = item ? item->GetRecoil(motionType) : nullptr;
    if (!recoil) return;
    const float n = static_cast<float>(character->GetShotsFired());
    const bool aiming = character->IsAiming();
    const std::optional<ACurves>& set = aiming ? recoil->aimingState : recoil->standingState;
    const float s = aiming ? recoil->aimingStateMultiplier : recoil->standingStateMultiplier;
    // Points into the item's own data, not at a copy. Null also makes both getters return zero
    // directly, without evaluating the springs.
    recoilCurves = set ? &*set : nullptr;
    if (!recoilCurves) {
        recoilSpringLocation.UpdateEndValue(arena::Vec3(0));
        recoilSpringRotation.UpdateEndValue(arena::Vec3(0));
        return;
    }
    const ACurves& c = *recoilCurves;
    // Three curves are needed, one for each component; with any other number the offset is zero.
    const arena::Vec3 location = c.locationCurves.size() == 3 ? EvaluateCurves(c.locationCurves, n) : arena::Vec3(0);
    const arena::Vec3 rotation = c.rotationCurves.size() == 3 ? EvaluateCurves(c.rotationCurves, n) : arena::Vec3(0);
    // Both factors multiply: a curve value of 0.02 with a stance multiplier of 0.5 and a location
    // multiplier of 3 gives 0.03.
    recoilSpringLocation.UpdateEndValue(location * s * c.locationMultiplier);
    recoilSpringRotation.UpdateEndValue(rotation * s * c.rotationMultiplier);
}

arena::Vec3 RecoilMotion::GetLocation() {
    return recoilCurves ? recoilSpringLocation.Evaluate(recoilCurves->locationSpring) : arena::Vec3(0);
}

arena::Vec3 RecoilMotion::GetEulerAngles() {
    return recoilCurves ? recoilSpringRotation.Evaluate(recoilCurves->rotationSpring) : arena::Vec3(0);
}
