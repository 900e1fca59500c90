#pragma once
// Kicks the camera or the held weapon by the shots of the current burst:
// the equipped weapon's recoil curves for this motion type, indexed by the
// shot number, so a long burst climbs. The aiming set while aiming.
// A set needs exactly three curves on a side to move that side.
#include "platform/animation/Animator.h"
#include "platform/base/Ref.h"
#include "platform/fpkit/CharacterBehaviour.h"
#include "platform/fpkit/Inventory.h"
#include "platform/fpkit/Feel.h"
#include "platform/fpkit/Motion.h"
#include "player/MotionRefs.h"


class RecoilMotion : public arena::fpkit::Motion {
public:
    void Configure(arena::fpkit::MotionApplier* applier, arena::fpkit::Inventory* inventory, arena::fpkit::CharacterBehaviour* character,
                   arena::fpkit::MotionType type);
    void Tick() override;
    arena::Vec3 GetLocation() override;
    arena::Vec3 GetEulerAngles() override;
    const arena::fpkit::Spring& SpringLocation() const { return recoilSpringLocation; }
    const arena::fpkit::Spring& SpringRotation() const { return recoilSpringRotation; }

private:
    arena::Ref<arena::fpkit::Inventory> inventoryBehaviour;
    arena::Ref<arena::fpkit::CharacterBehaviour> characterBehaviour;
    arena::fpkit::MotionType motionType = arena::fpkit::MotionType::Camera;
    arena::fpkit::Spring recoilSpringLocation, recoilSpringRotation;
    MotionRefs::ItemDataCache itemData;
    const arena::fpkit::ACurves* recoilCurves = nullptr;
};
