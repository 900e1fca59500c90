/*
 * Turns the two saved switches into platform state as soon as the object is created, so they hold
 * before the settings window is ever opened.
 */
#include "ui/Settings.h"

#include "match/Interface.h"
#include "platform/audio/AudioListener.h"
#include "platform/input/Haptics.h"
#include "save/Saves.h"
#include "ui/SettingsWindow.h"

void Settings::OnCreated() {
    Singleton<Settings>::OnCreated();
    UpdateSettings();
}

void Settings::UpdateSettings() {
    arena::AudioListener::SetVolume(Orvik::Saves::Sounds() ? 1.0f : 0.0f);
    arena::Haptics::SetEnabled(Orvik::Saves::Vibro());
}

void Settings::Show() {
    // Without a window the control does nothing.
    if (SettingsWindow* window = Interface::Windows().Settings.Get()) window->Show();
}
