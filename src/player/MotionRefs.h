#pragma once
// What the motions read off the equipped weapon: its authored animation
// data and its scope. Null where the weapon, its data, its attachment
// manager or its scope is missing.
namespace arena::fpkit {
class Inventory;
class ScopeBehaviour;
struct ItemAnimation;
} // namespace arena::fpkit

namespace MotionRefs {
const arena::fpkit::ItemAnimation* EquippedItem(const arena::fpkit::Inventory* inventory);
arena::fpkit::ScopeBehaviour* EquippedScope(const arena::fpkit::Inventory* inventory);
} // namespace MotionRefs
