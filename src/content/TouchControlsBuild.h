#pragma once
// The touch controls of the in-match HUD: the movement stick's area on the
// left part of the screen and the look area on the right part, built under
// the HUD root before its buttons so that the buttons lie on top, and the
// scene-wide PlayerJoystick and LookZone they report to.
namespace arena {
class GameObject;
}

namespace Content {

// Builds the two areas as the first children of `hudRoot`, and the
// "PlayerJoystick" and "LookZone" objects at the scene's top level (they
// must stay active while the HUD is hidden).
void BuildTouchControls(arena::GameObject* hudRoot);

} // namespace Content
