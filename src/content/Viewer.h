#pragma once
// The ways to look at the game: a window, or one off-screen frame to a PNG.
#include <string>

namespace arena {
class Engine;
class HeadlessGl;
} // namespace arena

namespace Viewer {

// Where the view comes from in a screenshot or a spectated match.
enum class CameraView { Player, Overview };

// Places (or finds) the camera of `view` for the loaded map and makes it the one drawn.
void UseCamera(arena::Engine& engine, CameraView view);

// The overview camera, free to fly with the movement keys and the mouse.
void Spectate(arena::Engine& engine);

// Draws one frame of the current scene from `view` into the off-screen
// context and writes it to `path` as a PNG. Adds the renderer if the engine
// has none (a headless run simulates without drawing, then draws once).
bool Screenshot(arena::Engine& engine, arena::HeadlessGl& gl, CameraView view, const std::string& path);

} // namespace Viewer
