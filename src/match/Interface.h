#pragma once
// The interface hub: the window registry and the match status, read by the
// rest of the game through the static Interface::Windows() and
// Interface::GameStatus(). Creating the hub caps the frame rate at 60.
#include "match/Singleton.h"
#include "match/StatusOfGame.h"
#include "match/WindowsPreset.h"

class Interface : public Singleton<Interface> {
public:
    // A copy of the registry of the hub instance; its members refer to the
    // windows themselves. Empty when there is no hub.
    static WindowsPreset Windows();
    // The match status; Menu when there is no hub.
    static StatusOfGame GameStatus();
    static void SetGameStatus(StatusOfGame status);

    // Scene data: set by the code that builds the start-up scene.
    void SetWindows(const WindowsPreset& windows) { _windows = windows; }
    StatusOfGame Status() const { return _gameStatus; }

    void OnCreated() override;

private:
    WindowsPreset _windows;
    StatusOfGame _gameStatus = StatusOfGame::Menu;
};
