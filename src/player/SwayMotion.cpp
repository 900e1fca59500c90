/*
 * Turns look and movement input into a springy offset and rotation. Tick picks the feel state that
 * fits the animator, sums its sway curves and hands the result to two springs as end values; the
 * getters evaluate those springs with the settings of the state Tick stored. Configure has to come
 * first, since Tick logs an error and leaves while a reference is missing.
 */
#include "player/SwayMotion.h"

#include <glm/geometric.hpp>

#include "platform/animation/Animator.h"
#include "platform/fpkit/Attachments.h"
#include "platform/fpkit/CharacterBehaviour.h"
#include "player/MotionRefs.h"

using namespace arena::fpkit;

namespace {
// The squared length is enough for the test and saves a root. A zero vector passes through
// untouched, where normalising it would divide by zero. (3, 4) becomes (0.6, 0.8), while (0.3,
// 0.4) stays as it is.
arena::Vec2 AtMostUnit(arena::Vec2 v) { return glm::dot(v, v) > 1 ? glm::normalize(v) : v; }
} // namespace

void SwayMotion::Configure(MotionApplier* applier, FeelManager* feel, arena::Animator* animator, Inventory* inventory,
                           CharacterBehaviour* character, MotionType type) {
    feelManager = feel;
    characterAnimator = animator;
    inventoryBehaviour = inventory;
    characterBehaviour = character;
    motionType = type;
    SetApplier(applier);
}

void SwayMotion::Tick() {
    const FeelManager* manager = feelManager.Get();
    const CharacterBehaviour* character = characterBehaviour.Get();
    const arena::Animator* animator = characterAnimator.Get();
    if (!manager || !character || !inventoryBehaviour || !animator) {
        LogReferenceError(*this);
        return;
    }
    const arena::Vec2 look = AtMostUnit(character->GetInputLook());
    const arena::Vec2 move = AtMostUnit(character->GetInputMovement());
    const FeelPreset* preset = manager->Preset();
    const Feel* feel = preset ? preset->GetFeel(motionType) : nullptr;
    if (!feel) return;
    // Kept as a pointer, not a copy, because the getters read their spring settings through it
    // after Tick has returned.
    feelState = &feel->GetState(*animator);
    const ScopeBehaviour* scope = MotionRefs::EquippedScope(inventoryBehaviour.Get());
    // Leaving here keeps the springs' earlier end values, although feelState is already the new
    // state.
    if (!scope || !feelState->swayData) return;
    const SwayData& s = *feelState->swayData;
    const float m = scope->GetSwayMultiplier();
    // Look and movement add up per axis, so opposite inputs can cancel each other out.
    const arena::Vec3 location = EvaluateCurves(s.look.horizontal.locationCurves, look.x) * s.look.horizontal.locationMultiplier +
                                 EvaluateCurves(s.movement.horizontal.locationCurves, move.x) * s.movement.horizontal.locationMultiplier +
                                 EvaluateCurves(s.look.vertical.locationCurves, look.y) * s.look.vertical.locationMultiplier +
                                 EvaluateCurves(s.movement.vertical.locationCurves, move.y) * s.movement.vertical.locationMultiplier;
    const arena::Vec3 rotation = EvaluateCurves(s.look.horizontal.rotationCurves, look.x) * s.look.horizontal.rotationMultiplier +
                                 EvaluateCurves(s.movement.horizontal.rotationCurves, move.x) * s.movement.horizontal.rotationMultiplier +
                                 EvaluateCurves(s.look.vertical.rotationCurves, look.y) * s.look.vertical.rotationMultiplier +
                                 EvaluateCurves(s.movement.vertical.rotationCurves, move.y) * s.movement.vertical.rotationMultiplier;
    // The scope's multiplier scales the finished sum: at 0 both springs head for zero, at 0.5 for
    // half the sway.
    springLocation.UpdateEndValue(location * m);
    springRotation.UpdateEndValue(rotation * m);
}

arena::Vec3 SwayMotion::GetLocation() {
    // Zero until a Tick has found a state, and whenever that state has no sway data.
    return feelState && feelState->swayData ? springLocation.Evaluate(feelState->swayData->springSettings) : arena::Vec3(0);
}

arena::Vec3 SwayMotion::GetEulerAngles() {
    return feelState && feelState->swayData ? springRotation.Evaluate(feelState->swayData->springSettings) : arena::Vec3(0);
}
