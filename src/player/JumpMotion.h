#pragma once
// Bobs the camera or the held weapon through a jump: the state's jumping
// curves from the jump's start, then its falling curves; the falling curves
// alone after walking off an edge; back to rest on the ground. The jumping
// curves last as many seconds as their longest curve has keys.
#include "platform/animation/Animator.h"
#include "platform/base/Ref.h"
#include "platform/fpkit/CharacterBehaviour.h"
#include "platform/fpkit/Inventory.h"
#include "platform/fpkit/Feel.h"
#include "platform/fpkit/Motion.h"


class JumpMotion : public arena::fpkit::Motion {
public:
    void Configure(arena::fpkit::MotionApplier* applier, arena::fpkit::FeelManager* feel, arena::fpkit::MovementBehaviour* movement,
                   arena::Animator* characterAnimator, arena::fpkit::MotionType type);
    void Tick() override;
    arena::Vec3 GetLocation() override;
    arena::Vec3 GetEulerAngles() override;
    // The curve set played by the last Tick in the air (null before any).
    const arena::fpkit::ACurves* PlayedCurves() const { return playedCurves; }
    const arena::fpkit::Spring& SpringLocation() const { return springLocation; }

private:
    arena::Ref<arena::fpkit::FeelManager> feelManager;
    arena::Ref<arena::fpkit::MovementBehaviour> movementBehaviour;
    arena::Ref<arena::Animator> characterAnimator;
    arena::fpkit::MotionType motionType = arena::fpkit::MotionType::Camera;
    arena::fpkit::Spring springLocation, springRotation;
    const arena::fpkit::ACurves* playedCurves = nullptr;
};
