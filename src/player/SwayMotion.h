#pragma once
// Sways the camera or the held weapon with the look and the movement input:
// the feel state's sway curves at the look and stick directions (each
// normalised when longer than 1), scaled by the scope's sway multiplier.
#include "platform/animation/Animator.h"
#include "platform/base/Ref.h"
#include "platform/fpkit/CharacterBehaviour.h"
#include "platform/fpkit/Inventory.h"
#include "platform/fpkit/Feel.h"
#include "platform/fpkit/Motion.h"


class SwayMotion : public arena::fpkit::Motion {
public:
    void Configure(arena::fpkit::MotionApplier* applier, arena::fpkit::FeelManager* feel, arena::Animator* characterAnimator,
                   arena::fpkit::Inventory* inventory, arena::fpkit::CharacterBehaviour* character, arena::fpkit::MotionType type);
    void Tick() override;
    arena::Vec3 GetLocation() override;
    arena::Vec3 GetEulerAngles() override;
    const arena::fpkit::Spring& SpringLocation() const { return springLocation; }
    const arena::fpkit::Spring& SpringRotation() const { return springRotation; }

private:
    arena::Ref<arena::fpkit::FeelManager> feelManager;
    arena::Ref<arena::Animator> characterAnimator;
    arena::Ref<arena::fpkit::Inventory> inventoryBehaviour;
    arena::Ref<arena::fpkit::CharacterBehaviour> characterBehaviour;
    arena::fpkit::MotionType motionType = arena::fpkit::MotionType::Camera;
    arena::fpkit::Spring springLocation, springRotation;
    const arena::fpkit::FeelState* feelState = nullptr;
};
