/*
 * Static access to the one hub, with fallbacks when there is none; a status set without a hub is
 * dropped, so GameStatus still answers Menu.
 */
#include "match/Interface.h"

void Interface::OnCreated() {
    Singleton<Interface>::OnCreated();
    arena::Application::SetTargetFrameRate(60);
}

WindowsPreset Interface::Windows() {
    const Interface* hub = Instance();
    return hub ? hub->_windows : WindowsPreset{};
}

StatusOfGame Interface::GameStatus() {
    const Interface* hub = Instance();
    return hub ? hub->_gameStatus : StatusOfGame::Menu;
}

void Interface::SetGameStatus(StatusOfGame status) {
    if (Interface* hub = Instance()) hub->_gameStatus = status;
}
