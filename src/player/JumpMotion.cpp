/*
 * Turns the time since the player left the ground into targets for a location spring and a
 * rotation spring. Tick picks a curve set from the feel state and only moves the targets;
 * GetLocation and GetEulerAngles evaluate the springs with the settings of the set picked last.
 * Until a Tick in the air has picked a set, both getters return zero.
 */
#include "player/JumpMotion.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/fpkit/CharacterBehaviour.h"

using namespace arena::fpkit;

namespace {
const ACurves* Of(const std::optional<ACurves>& c) { return c ? &*c : nullptr; }
int LongestKeys(const ACurves& c) {
    int k = 0;
    for (const Curve& curve : c.locationCurves) k = std::max(k, curve.KeyCount());
    for (const Curve& curve : c.rotationCurves) k = std::max(k, curve.KeyCount());
    return k;
}
} // namespace

void JumpMotion::Configure(MotionApplier* applier, FeelManager* feel, MovementBehaviour* movement, arena::Animator* characterAnimator_,
                           MotionType type) {
    feelManager = feel;
    movementBehaviour = movement;
    characterAnimator = characterAnimator_;
    motionType = type;
    SetApplier(applier);
}

void JumpMotion::Tick() {
    const FeelManager* manager = feelManager.Get();
    const MovementBehaviour* movement = movementBehaviour.Get();
    const FeelPreset* preset = manager ? manager->Preset() : nullptr;
    const Feel* feel = preset ? preset->GetFeel(motionType) : nullptr;
    if (!movement || !feel) {
        LogReferenceError(*this);
        return;
    }
    // playedCurves is kept on landing, because the getters need its spring settings to ease the
    // offset back; clearing it here would snap the offset to zero.
    if (movement->IsGrounded()) {
        springLocation.UpdateEndValue(arena::Vec3(0));
        springRotation.UpdateEndValue(arena::Vec3(0));
        return;
    }
    const arena::Animator* animator = characterAnimator.Get();
    const FeelState& state = animator ? feel->GetState(*animator) : feel->standing;
    float t = static_cast<float>(arena::Time::GameTime() - movement->GetLastJumpTime());
    const ACurves* played = Of(state.fallingCurves);
    if (movement->IsJumping() && state.jumpingCurves) {
        // Past the jumping set its length is taken off t, so the falling set starts at its own
        // beginning: with a longest curve of 3 keys, t = 3.4 plays the falling set at 0.4.
        const float length = static_cast<float>(LongestKeys(*state.jumpingCurves));
        if (t < length) played = Of(state.jumpingCurves);
        else t -= length;
    }
    playedCurves = played;
    springLocation.UpdateEndValue(played ? EvaluateCurves(played->locationCurves, t) : arena::Vec3(0));
    springRotation.UpdateEndValue(played ? EvaluateCurves(played->rotationCurves, t) : arena::Vec3(0));
}

arena::Vec3 JumpMotion::GetLocation() { return playedCurves ? springLocation.Evaluate(playedCurves->locationSpring) : arena::Vec3(0); }

arena::Vec3 JumpMotion::GetEulerAngles() {
    return playedCurves ? springRotation.Evaluate(playedCurves->rotationSpring) : arena::Vec3(0);
}
