#pragma once
// Lowers the held weapon while the kit's LowerWeapon says so (a wall right
// ahead), by the equipped weapon's lower data: its offsets, reached with
// its interpolation spring; back to rest otherwise.
#include "platform/animation/Animator.h"
#include "platform/base/Ref.h"
#include "platform/fpkit/CharacterBehaviour.h"
#include "platform/fpkit/Inventory.h"
#include "platform/fpkit/Feel.h"
#include "platform/fpkit/Motion.h"
#include "player/MotionRefs.h"


class LoweredMotion : public arena::fpkit::Motion {
public:
    void Configure(arena::fpkit::MotionApplier* applier, arena::fpkit::LowerWeapon* lower, arena::fpkit::CharacterBehaviour* character,
                   arena::fpkit::Inventory* inventory);
    void Tick() override;
    arena::Vec3 GetLocation() override;
    arena::Vec3 GetEulerAngles() override;
    const arena::fpkit::Spring& SpringLocation() const { return loweredSpringLocation; }
    const arena::fpkit::Spring& SpringRotation() const { return loweredSpringRotation; }

private:
    arena::Ref<arena::fpkit::LowerWeapon> lowerWeapon;
    arena::Ref<arena::fpkit::CharacterBehaviour> characterBehaviour;
    arena::Ref<arena::fpkit::Inventory> inventoryBehaviour;
    arena::fpkit::Spring loweredSpringLocation, loweredSpringRotation;
    MotionRefs::ItemDataCache itemData;
    const arena::fpkit::ItemAnimation::Lower* lowerData = nullptr;
};
