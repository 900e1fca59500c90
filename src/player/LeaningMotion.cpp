/*
 * Reads the weapon's curves at the leaning input instead of at a time, and springs towards the
 * result. Tick picks one of four curve sets, by motion type and by aiming, and sets the targets;
 * the getters then evaluate the springs with the picked set's settings. The same two springs serve
 * all four sets, so a change of aim changes targets and settings, not the springs.
 */
#include "player/LeaningMotion.h"

#include "platform/animation/Animator.h"
#include "platform/animation/NameHash.h"
#include "platform/fpkit/CharacterBehaviour.h"
#include "player/MotionRefs.h"

using namespace arena::fpkit;

namespace {
constexpr arena::NameHash kLeaningInput = arena::StringToHash("Leaning Input");
const ACurves* Of(const std::optional<ACurves>& c) { return c ? &*c : nullptr; }
} // namespace

void LeaningMotion::Configure(MotionApplier* applier, Inventory* inventory, CharacterBehaviour* character, arena::Animator* animator,
                              MotionType type) {
    inventoryBehaviour = inventory;
    characterBehaviour = character;
    characterAnimator = animator;
    motionType = type;
    SetApplier(applier);
}

void LeaningMotion::Tick() {
    const CharacterBehaviour* character = characterBehaviour.Get();
    const arena::Animator* animator = characterAnimator.Get();
    if (!inventoryBehaviour || !character || !animator) {
        LogReferenceError(*this);
        return;
    }
    const ItemAnimation* item = MotionRefs::EquippedItem(inventoryBehaviour.Get(), itemData);
    if (!item || !item->leaning) return;
    const ItemAnimation::Leaning& leaning = *item->leaning;
    const bool aiming = character->IsAiming();
    leaningCurves = motionType == MotionType::Item ? Of(aiming ? leaning.itemAiming : leaning.itemStanding)
                                                   : Of(aiming ? leaning.cameraAiming : leaning.cameraStanding);
    const float v = animator->GetFloat(kLeaningInput);
    const ACurves* c = leaningCurves;
    // The multiplier scales the curve's result, not the input: at input 0.5 with a location
    // multiplier of 2, the curves are read at 0.5 and the result is doubled. With no set picked,
    // the getters return zero at once instead of easing there.
    springLocation.UpdateEndValue(c ? EvaluateCurves(c->locationCurves, v) * c->locationMultiplier : arena::Vec3(0));
    springRotation.UpdateEndValue(c ? EvaluateCurves(c->rotationCurves, v) * c->rotationMultiplier : arena::Vec3(0));
}

arena::Vec3 LeaningMotion::GetLocation() { return leaningCurves ? springLocation.Evaluate(leaningCurves->locationSpring) : arena::Vec3(0); }

arena::Vec3 LeaningMotion::GetEulerAngles() {
    return leaningCurves ? springRotation.Evaluate(leaningCurves->rotationSpring) : arena::Vec3(0);
}
