#pragma once
// The game's windows, built under the interface hub.
#include "match/WindowsPreset.h"

namespace arena {
class GameObject;
}

namespace Content {

// The row template of the scoreboard and the live leaderboard.
void RegisterInterfaceTemplates();
// Builds the canvas and the nine windows under `hub`; returns the registry.
WindowsPreset BuildWindows(arena::GameObject* hub);
// The lobby scenery behind the menu, under the map holder.
arena::GameObject* BuildLobby(arena::GameObject* mapHolder);

} // namespace Content
