#pragma once
// Tilts the camera or the held weapon by the arms animator's "Leaning Input"
// (-1 left .. 1 right) through the equipped weapon's leaning curves: the
// aiming set while aiming, the standing set otherwise.
#include "platform/animation/Animator.h"
#include "platform/base/Ref.h"
#include "platform/fpkit/CharacterBehaviour.h"
#include "platform/fpkit/Inventory.h"
#include "platform/fpkit/Feel.h"
#include "platform/fpkit/Motion.h"
#include "player/MotionRefs.h"


class LeaningMotion : public arena::fpkit::Motion {
public:
    void Configure(arena::fpkit::MotionApplier* applier, arena::fpkit::Inventory* inventory, arena::fpkit::CharacterBehaviour* character,
                   arena::Animator* characterAnimator, arena::fpkit::MotionType type);
    void Tick() override;
    arena::Vec3 GetLocation() override;
    arena::Vec3 GetEulerAngles() override;
    const arena::fpkit::ACurves* LeaningCurves() const { return leaningCurves; }

private:
    arena::Ref<arena::fpkit::Inventory> inventoryBehaviour;
    arena::Ref<arena::fpkit::CharacterBehaviour> characterBehaviour;
    arena::Ref<arena::Animator> characterAnimator;
    arena::fpkit::MotionType motionType = arena::fpkit::MotionType::Camera;
    arena::fpkit::Spring springLocation, springRotation;
    MotionRefs::ItemDataCache itemData;
    const arena::fpkit::ACurves* leaningCurves = nullptr;
};
