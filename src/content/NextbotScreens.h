#pragma once
// The menu's nextbot page (NextbotsWindow) and the menu button that opens it.
namespace arena {
class GameObject;
} // namespace arena
class NextbotsWindow;

namespace Content {

NextbotsWindow* BuildNextbotsWindow(arena::GameObject* canvas);
// The "Nextbots" button of the menu's top bar; opens the page under `canvas`.
void BuildNextbotsButton(arena::GameObject* topBar, arena::GameObject* canvas);

} // namespace Content
