#pragma once
// Sits on the arms model next to its Animator and turns the animation events
// of the arms animation set into the player character's callbacks:
//   "EjectCasing", "Grenade", "AnimationEndedBolt", "AnimationEndedReload",
//   "AnimationEndedGrenadeThrow", "AnimationEndedMelee",
//   "AnimationEndedInspect", "AnimationEndedHolster" (no parameter);
//   "FillAmmunition", "SetActiveMagazine", "SetSlideBack", "SetActiveKnife"
//   (the event's int parameter).
// The character is the game-mode service's player character, looked up at
// each event. Other event names are ignored.
#include "platform/animation/AnimationEvent.h"
#include "platform/core/Component.h"

namespace arena::fpkit {

class ArmsEventReceiver : public Component, public IAnimationEventReceiver {
public:
    void OnAnimationEvent(const AnimationEvent& animationEvent) override;
};

} // namespace arena::fpkit
