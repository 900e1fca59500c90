#pragma once
// The local player's first-person view: the arms camera that draws the hands
// and the gun over the world, and the low-poly models of the guns in the
// hands, one per inventory slot.
//
// Everything built here lies on Layers::FirstPerson, which only the arms
// camera draws, and carries no collider. The models are laid out in the
// weapon object's space as if that object sat at the eye looking along +Z
// (give it no offset under the camera or the "Arms" object): the grip about
// 0.25 m ahead, a little right of and below the eye, the muzzle beyond.
//
//   <weaponObject>
//     ViewModel            WeaponViewMotion: posed from the "Arms" animator
//       Gun                the gun's parts (slot 0: none)
//         Magazine         leaves the gun during a reload (slots 1 to 4)
//       HandR, HandL       hand and forearm on the grip and the fore-grip
//       Muzzle             ParticleSystem and MuzzleFlash: Play() per shot
//                          (bare hands: a MuzzleFlash that shows nothing)
namespace arena {
class Camera;
class GameObject;
} // namespace arena

namespace Content {

// Slots of the local player's inventory: 0 bare hands, 1 automatic rifle,
// 2 rocket launcher, 3 sniper rifle with scope, 4 grenade launcher.
inline constexpr int kFirstPersonSlots = 5;

// Builds the model of inventory slot `slot` (0 to 4; others build the bare
// hands) under `weaponObject` and returns its "Muzzle".
arena::GameObject* AddWeaponModel(arena::GameObject& weaponObject, int slot);

// Adds the arms camera as a child of the world camera's object, drawn after
// it with only the depth cleared and only Layers::FirstPerson, with the
// field of view and clip planes of the tuning (55 degrees, 0.01 to 20 m by
// default). The world camera stops drawing Layers::FirstPerson.
arena::Camera* AddArmsCamera(arena::GameObject& worldCamera);

} // namespace Content
