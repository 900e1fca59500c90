#pragma once
// The registry of the game's nine windows: a plain value record whose members
// refer to the window objects themselves.
#include "platform/base/Ref.h"

class CompleteWindow;
class FailWindow;
class MenuWindow;
class LoadingWindow;
class LeaderboardWindow;
class GameWindow;
class RespawnWindow;
class ScoreboardWindow;
class SettingsWindow;

struct WindowsPreset {
    arena::Ref<CompleteWindow> Complete;
    arena::Ref<FailWindow> Fail;
    arena::Ref<MenuWindow> Menu;
    arena::Ref<LoadingWindow> Loading;
    arena::Ref<LeaderboardWindow> Leaderboard;
    arena::Ref<GameWindow> Game;
    arena::Ref<RespawnWindow> Respawn;
    arena::Ref<ScoreboardWindow> Scoreboard;
    arena::Ref<SettingsWindow> Settings;
};
