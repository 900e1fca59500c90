/*
 * Polls four named buttons each frame and forwards them to the game window, remembering whether an
 * attack began here so that only such an attack is released.
 */
#include "match/DesktopControls.h"

#include "match/GameWindow.h"

void DesktopControls::OnCreated() {
    _fire = arena::Input::Button("Fire");
    _aim = arena::Input::Button("Aim");
    _jump = arena::Input::Button("Jump");
    _shortJump = arena::Input::Button("ShortJump");
}

void DesktopControls::OnFrame() {
    GameWindow* window = _window.Get();
    if (!window) return;
    if (arena::Input::GetButtonDown(_fire) && window->AttackButtonShown()) {
        window->PlayerAttack();
        _firing = true;
    }
    // Does not ask whether the button is shown: if the HUD hides it mid-attack, the release must
    // still get through and clear _firing.
    if (arena::Input::GetButtonUp(_fire) && _firing) {
        window->PlayerAttackRelease();
        _firing = false;
    }
    if (arena::Input::GetButtonDown(_aim) && window->AimButtonShown()) window->DoAim();
    if (arena::Input::GetButtonDown(_jump) && window->JumpButtonShown()) window->PlayerJump(true);
    if (arena::Input::GetButtonUp(_jump)) window->PlayerJump(false);
    if (arena::Input::GetButtonDown(_shortJump) && window->ShortJumpButtonShown()) window->DoShortJump();
}
