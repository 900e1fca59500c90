/*
 * Turns the equipped weapon's authored offsets into two spring-smoothed values, a location and a
 * rotation. Tick picks one stance from the animator's flags, adds up that stance's offsets and
 * sets the sums as spring targets. GetLocation and GetEulerAngles then evaluate the springs with
 * the settings of the stance Tick stored in feelState, so they give zero until a Tick has got that
 * far.
 */
#include "player/OffsetMotion.h"

#include "platform/animation/Animator.h"
#include "platform/animation/NameHash.h"
#include "platform/fpkit/Attachments.h"
#include "platform/fpkit/CharacterBehaviour.h"
#include "player/MotionRefs.h"

using namespace arena::fpkit;

namespace {
// Hashed at compile time; the strings must match the animator's parameter names exactly.
constexpr arena::NameHash kRunning = arena::StringToHash("Running");
constexpr arena::NameHash kAim = arena::StringToHash("Aim");
constexpr arena::NameHash kCrouching = arena::StringToHash("Crouching");
constexpr arena::NameHash kAlphaActionOffset = arena::StringToHash("Alpha Action Offset");
} // namespace

void OffsetMotion::Configure(MotionApplier* applier, FeelManager* feel, arena::Animator* animator, CharacterBehaviour* character,
                             Inventory* inventory, MotionType type) {
    feelManager = feel;
    characterAnimator = animator;
    characterBehaviour = character;
    inventoryBehaviour = inventory;
    motionType = type;
    SetApplier(applier);
}

// An early return leaves feelState and both spring targets as the last complete Tick set them. A
// scope is required in every stance, although only aiming reads its offsets.
void OffsetMotion::Tick() {
    const FeelManager* manager = feelManager.Get();
    const arena::Animator* animator = characterAnimator.Get();
    if (!manager || !characterBehaviour || !inventoryBehaviour || !animator) {
        LogReferenceError(*this);
        return;
    }
    const FeelPreset* preset = manager->Preset();
    const Feel* feel = preset ? preset->GetFeel(motionType) : nullptr;
    const ItemAnimation* item = MotionRefs::EquippedItem(inventoryBehaviour.Get(), itemData);
    const ScopeBehaviour* scope = MotionRefs::EquippedScope(inventoryBehaviour.Get());
    if (!feel || !item || !scope || !item->offsets) return;
    const ItemAnimation::Offsets& o = *item->offsets;

    arena::Vec3 location, rotation;
    // The order sets the priority: running beats aiming, and aiming beats crouching. With both
    // Running and Aim true, the running offsets apply and the scope's are left out.
    if (animator->GetBool(kRunning)) {
        feelState = &feel->running;
        location = o.runningLocation;
        rotation = o.runningRotation;
    } else if (animator->GetBool(kAim)) {
        feelState = &feel->aiming;
        location = o.aimingLocation + scope->GetOffsetAimingLocation();
        rotation = o.aimingRotation + scope->GetOffsetAimingRotation();
    } else if (animator->GetBool(kCrouching)) {
        feelState = &feel->crouching;
        location = o.crouchingLocation;
        rotation = o.crouchingRotation;
    } else {
        feelState = &feel->standing;
        location = o.standingLocation;
        rotation = o.standingRotation;
    }
    const float a = animator->GetFloat(kAlphaActionOffset);
    // The action offset is scaled by the animator's alpha: at 0.5, an action offset of 0.02 adds
    // 0.01, and at 0 it adds nothing.
    springLocation.UpdateEndValue(location + a * o.actionLocation + feelState->offset.offsetLocation);
    springRotation.UpdateEndValue(rotation + a * o.actionRotation + feelState->offset.offsetRotation);
}

arena::Vec3 OffsetMotion::GetLocation() {
    return feelState ? springLocation.Evaluate(feelState->offset.springSettingsLocation) : arena::Vec3(0);
}

arena::Vec3 OffsetMotion::GetEulerAngles() {
    return feelState ? springRotation.Evaluate(feelState->offset.springSettingsRotation) : arena::Vec3(0);
}
