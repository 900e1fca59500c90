/*
 * Wraps the base window's show and hide with an opened flag, the round-end status and haptics that
 * play only when the vibration setting is on.
 */
#include "ui/FailWindow.h"

#include "match/Interface.h"
#include "platform/input/Haptics.h"
#include "save/Saves.h"

void FailWindow::Show() {
    _opened = true;
    Interface::SetGameStatus(StatusOfGame::RoundEnd);
    if (Orvik::Saves::Vibro()) arena::Haptics::Play(arena::Haptics::Pattern::Failure);
    WindowCore::Show();
}

void FailWindow::Hide() {
    WindowCore::Hide();
    _opened = false;
}

void FailWindow::Restart() {
    if (Orvik::Saves::Vibro()) arena::Haptics::Play(arena::Haptics::Pattern::LightImpact);
    Hide();
}
