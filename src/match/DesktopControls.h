#pragma once
// The desktop's buttons for the HUD's actions: "Fire" presses and releases
// the attack, "Aim" flips the aim hold, "Jump" holds the jump ability,
// "ShortJump" hops. A press counts only while its HUD button is shown, as a
// finger could only press what it sees; the jump's release always counts.
#include "platform/base/Ref.h"
#include "platform/core/Component.h"
#include "platform/input/Input.h"

class GameWindow;

class DesktopControls : public arena::Component {
public:
    DesktopControls() { UseHooks(arena::Hook::Frame); }
    void Configure(GameWindow* window) { _window = window; }

    void OnCreated() override;
    void OnFrame() override;

private:
    arena::Ref<GameWindow> _window;
    arena::ButtonId _fire;
    arena::ButtonId _aim;
    arena::ButtonId _jump;
    arena::ButtonId _shortJump;
    // The attack this binding started and has not released yet.
    bool _firing = false;
};
