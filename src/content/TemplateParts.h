#pragma once
// Small helpers shared by the object templates built in code.
#include "platform/base/Math.h"
#include "platform/render/Material.h"

namespace arena {
class CharacterController;
class GameObject;
} // namespace arena

namespace Content {

// A new child of `parent` at a local position.
arena::GameObject* Child(arena::GameObject& parent, const char* name, const arena::Vec3& localPosition);
// An upright capsule controller standing on the object's position (metres, degrees).
arena::CharacterController* AddCapsuleController(arena::GameObject& root, float radius, float height, float stepOffset,
                                                 float slopeLimit);
// Steps on the ground: a Footsteps component on `root` (which carries the
// CharacterController) and its source on a child "Feet" (the "sound" tuning);
// `occludable`: walls muffle them (others' steps, not one's own).
void AddFootsteps(arena::GameObject& root, bool occludable);
// A plain, non-static material of one colour.
arena::Material Coloured(const arena::Color& colour);
// The light of a muzzle flash: an inactive child "FlashLight" of `muzzle`
// that, each time it is switched on, glows once (a soft round additive
// sprite of `size` metres, fading over `duration` seconds) at the barrel.
arena::GameObject* AddFlashLight(arena::GameObject& muzzle, float size, const arena::Color& tint, float duration);

} // namespace Content
