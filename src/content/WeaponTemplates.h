#pragma once
// The four weapons of the human template, built under its hand node in
// pick-up order (Weapon_1 .. Weapon_4): a rifle and a sniper rifle firing
// bullets, a rocket launcher and a grenade launcher firing explosive rounds.
// Each is hidden until picked up and points along the hand's +Z axis.
namespace arena {
class GameObject;
}

namespace Content {

void BuildHumanWeapons(arena::GameObject& hand);

} // namespace Content
