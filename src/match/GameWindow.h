#pragma once
// The in-match screen: the HUD (attack, aim, jump and short-jump buttons, the
// jump-time and run-energy bars, the weapon display) and the two clocks of a
// round, the five-second start countdown and the round timer. The round timer
// ends the round: status RoundEnd and the end-of-round view.
#include <string>

#include "match/WindowCore.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/ui/RectTransform.h"

namespace arena {
class Image;
class Text;
class CanvasGroup;
class RectTransform;
} // namespace arena

class ImageWeapon;

class GameWindow : public WindowCore {
public:
    static constexpr int kStartCountdown = 5;
    static constexpr float kAttackButtonReturn = 0.15f; // seconds

    // The window's widgets, set by the code that builds the interface.
    struct Widgets {
        arena::GameObject* hudRoot = nullptr;
        arena::RectTransform* attackButton = nullptr;
        arena::CanvasGroup* weaponPanel = nullptr;
        arena::GameObject* aimButton = nullptr;
        arena::GameObject* jumpButton = nullptr;
        arena::Image* jumpTimeValue = nullptr;
        arena::Text* roundTimer = nullptr;
        arena::GameObject* roundTimerPanel = nullptr;
        arena::Text* startTimerLabel = nullptr;
        arena::GameObject* startTimerPanel = nullptr;
        arena::GameObject* runBarRoot = nullptr;
        arena::Image* runBarValue = nullptr;
        arena::GameObject* shortJumpButton = nullptr;
        // A small mark at the screen's centre, where the shots go.
        arena::GameObject* crosshair = nullptr;
    };
    void Configure(const Widgets& w);

    // True while the start countdown panel is marked active.
    bool StartTimerActive() const;
    // The run-energy bar's fill, 0 to 1.
    float RunBarValue() const;

    void StartGame();
    void HideAllTimers();
    void ShowPlayerHUD(bool active);
    void UpdateWeapon();
    void RedrawJumpTime(float value);
    void UpdateRunEnergy(float value);
    void ShowShortJumpButton(bool active);

    // Bound to the HUD's buttons.
    // The attack button's press: fires while the touch that pressed it lasts.
    void PlayerAttack();
    // The desktop's fire release: ends the attack as a finger's lift does.
    void PlayerAttackRelease();
    // Flips the local player's aim hold.
    void DoAim();
    void PlayerJump(bool active);
    void DoShortJump();

    bool JumpButtonShown() const;
    bool ShortJumpButtonShown() const;
    bool AttackButtonShown() const;
    bool AimButtonShown() const;
    // Shown with the weapon controls: while armed on the Human side.
    bool CrosshairShown() const;
    // The attack button's placement and its resting point (anchored).
    arena::RectTransform* AttackButton() const { return _attackButton.Get(); }
    arena::Vec2 StartAttackButtonPoint() const { return _startAttackButtonPoint; }

    // "mm:ss" of a number of seconds, as the round timer shows it.
    static std::string FormatRoundTime(int value);
    const std::string& RoundTimerText() const;
    const std::string& StartTimerText() const;

    void OnCreated() override;

private:
    void StartRoundTimer();
    void DisplayRoundTime(int value);
    arena::Sequence Coroutine_StartTimer();
    arena::Sequence Coroutine_RoundTimer();
    arena::Sequence Coroutine_Attack();

    arena::Ref<arena::GameObject> _hudRoot;
    arena::Ref<arena::RectTransform> _attackButton;
    arena::Ref<arena::CanvasGroup> _weaponPanel;
    arena::Ref<arena::GameObject> _aimButton;
    arena::Ref<arena::GameObject> _jumpButton;
    arena::Ref<arena::Image> _jumpTimeValue;
    arena::Ref<arena::Text> _roundTimer;
    arena::Ref<arena::GameObject> _roundTimerPanel;
    arena::Ref<arena::Text> _startTimerLabel;
    arena::Ref<arena::GameObject> _startTimerPanel;
    arena::Ref<arena::GameObject> _runBarRoot;
    arena::Ref<arena::Image> _runBarValue;
    arena::Ref<arena::GameObject> _shortJumpButton;
    arena::Ref<arena::GameObject> _crosshair;
    arena::Vec2 _startAttackButtonPoint{0};
    arena::Ref<ImageWeapon> _weaponView;
    // Set by PlayerAttackRelease; read by the attack in progress.
    bool _attackReleased = false;
    arena::SequenceHandle _roundTimerWorker;
    arena::SequenceHandle _startTimerWorker;
};
