#pragma once
// The screens of the game around the match: the menu with its lobby and
// player panels, the rank milestone rows, the loading window, the settings
// and profile windows, and the creative hand overlay.
namespace arena {
class GameObject;
class Text;
} // namespace arena
class LoadingWindow;
class MenuWindow;
class ProfileWindow;
class SettingsWindow;

namespace Content {

// "Prefabs/Interface/RankMilestone_{type}" and "Orvik/[CreativeHand]".
void RegisterMenuTemplates();

// The menu; `coins` receives the coin counter's label.
MenuWindow* BuildMenuWindow(arena::GameObject* canvas, arena::Text*& coins);
LoadingWindow* BuildLoadingWindow(arena::GameObject* canvas);
SettingsWindow* BuildSettingsWindow(arena::GameObject* canvas);
ProfileWindow* BuildProfileWindow(arena::GameObject* canvas);

} // namespace Content
