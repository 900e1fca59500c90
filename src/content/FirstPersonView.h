#pragma once
// The visible first-person model of one inventory slot (0 bare hands, 1
// rifle, 2 rocket launcher, 3 sniper rifle, 4 grenade launcher), built under
// the slot's weapon object, with a child named "Muzzle" where the flash and
// the shots start. Returns the muzzle node.
namespace arena {
class GameObject;
}

namespace Content {

arena::GameObject* AddWeaponModel(arena::GameObject& weaponObject, int slot);

} // namespace Content
