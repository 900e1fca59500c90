#pragma once
// What the motions read off the equipped weapon: its authored animation
// data and its scope. Null where the weapon, its data, its attachment
// manager or its scope is missing.
#include "platform/base/Ref.h"

namespace arena::fpkit {
class Inventory;
class ItemAnimationData;
class ScopeBehaviour;
class WeaponBehaviour;
struct ItemAnimation;
} // namespace arena::fpkit

namespace MotionRefs {
// The animation data component last found on a weapon, kept by a motion that
// reads it every frame: found again only when another weapon is equipped or
// the component is gone.
struct ItemDataCache {
    arena::Ref<arena::fpkit::WeaponBehaviour> weapon;
    arena::Ref<arena::fpkit::ItemAnimationData> data;
};
const arena::fpkit::ItemAnimation* EquippedItem(const arena::fpkit::Inventory* inventory, ItemDataCache& cache);
arena::fpkit::ScopeBehaviour* EquippedScope(const arena::fpkit::Inventory* inventory);
} // namespace MotionRefs
