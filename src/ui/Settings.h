#pragma once
// Applies the saved sound and vibration settings to the platform, and opens
// the settings window.
#include "match/Singleton.h"

class Settings : public Singleton<Settings> {
public:
    // Global volume 1 or 0 from Saves::Sounds; the haptic switch from Saves::Vibro.
    void UpdateSettings();
    // Bound to the settings control of the menu and the HUD.
    void Show();

    void OnCreated() override;
};
