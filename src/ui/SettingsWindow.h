#pragma once
// The settings window: sound, vibration and camera sensitivity, and the way
// from a match back to the menu. Closing it by any route saves and applies.
#include "match/WindowCore.h"
#include "platform/base/Ref.h"

namespace arena {
class Slider;
class Toggle;
} // namespace arena

class SettingsWindow : public WindowCore {
public:
    void Configure(arena::Toggle* sounds, arena::Toggle* vibro, arena::Slider* cameraSensitivity);

    void Show() override;
    // Hides, then saves.
    void Hide() override;
    // Copies the controls into the saved state and applies them.
    void Save();
    // Bound to the menu control: leaves the match for the menu, then hides.
    void GoToMenu();

private:
    arena::Ref<arena::Toggle> _sounds;
    arena::Ref<arena::Toggle> _vibro;
    arena::Ref<arena::Slider> _cameraSensitivity;
};
