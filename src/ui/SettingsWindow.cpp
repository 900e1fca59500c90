/*
 * Moves the player's preferences between the saved state and the window's controls. Show loads the
 * controls, and Hide writes them back through Save, which then has Settings push them to the
 * platform. GoToMenu ends in Hide, so it saves too. A control that is not there is skipped both
 * ways, and its saved value stays as it was.
 */
#include "ui/SettingsWindow.h"

#include "match/Interface.h"
#include "match/RespawnWindow.h"
#include "platform/input/Haptics.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "save/Saves.h"
#include "ui/Settings.h"

void SettingsWindow::Configure(arena::Toggle* sounds, arena::Toggle* vibro, arena::Slider* cameraSensitivity) {
    _sounds = sounds;
    _vibro = vibro;
    _cameraSensitivity = cameraSensitivity;
}

void SettingsWindow::Show() {
    WindowCore::Show();
    if (arena::Toggle* t = _sounds.Get()) t->SetIsOn(Orvik::Saves::Sounds());
    if (arena::Toggle* t = _vibro.Get()) t->SetIsOn(Orvik::Saves::Vibro());
    if (arena::Slider* s = _cameraSensitivity.Get()) s->SetValue(Orvik::Saves::CameraSensitivity());
}

void SettingsWindow::Hide() {
    WindowCore::Hide();
    Save();
}

void SettingsWindow::Save() {
    // Read before the toggle is copied, or switching on could not be told from having been on.
    const bool vibroWasOn = Orvik::Saves::Vibro();
    if (arena::Toggle* t = _sounds.Get()) Orvik::Saves::Sounds() = t->IsOn();
    if (arena::Toggle* t = _vibro.Get()) Orvik::Saves::Vibro() = t->IsOn();
    if (arena::Slider* s = _cameraSensitivity.Get()) Orvik::Saves::CameraSensitivity() = s->Value();
    if (Settings* settings = Settings::Instance()) settings->UpdateSettings();
    // Vibration just switched on answers with a short buzz where a device can.
    if (!vibroWasOn && Orvik::Saves::Vibro()) arena::Haptics::Rumble(0.5f, 120);
}

void SettingsWindow::GoToMenu() {
    if (RespawnWindow* respawn = Interface::Windows().Respawn.Get()) respawn->Menu();
    Hide();
}
