#pragma once
// Holds the camera or the weapon at the stance's resting offset: the
// equipped weapon's offsets for running, aiming (plus its scope's aiming
// offsets), crouching or standing, plus its action offset by the arms
// animator's "Alpha Action Offset", plus the feel state's own offset.
#include "platform/animation/Animator.h"
#include "platform/base/Ref.h"
#include "platform/fpkit/CharacterBehaviour.h"
#include "platform/fpkit/Inventory.h"
#include "platform/fpkit/Feel.h"
#include "platform/fpkit/Motion.h"
#include "player/MotionRefs.h"


class OffsetMotion : public arena::fpkit::Motion {
public:
    void Configure(arena::fpkit::MotionApplier* applier, arena::fpkit::FeelManager* feel, arena::Animator* characterAnimator,
                   arena::fpkit::CharacterBehaviour* character, arena::fpkit::Inventory* inventory, arena::fpkit::MotionType type);
    void Tick() override;
    arena::Vec3 GetLocation() override;
    arena::Vec3 GetEulerAngles() override;
    const arena::fpkit::Spring& SpringLocation() const { return springLocation; }
    const arena::fpkit::Spring& SpringRotation() const { return springRotation; }

private:
    arena::Ref<arena::fpkit::FeelManager> feelManager;
    arena::Ref<arena::Animator> characterAnimator;
    arena::Ref<arena::fpkit::CharacterBehaviour> characterBehaviour;
    arena::Ref<arena::fpkit::Inventory> inventoryBehaviour;
    arena::fpkit::MotionType motionType = arena::fpkit::MotionType::Camera;
    arena::fpkit::Spring springLocation, springRotation;
    MotionRefs::ItemDataCache itemData;
    const arena::fpkit::FeelState* feelState = nullptr;
};
