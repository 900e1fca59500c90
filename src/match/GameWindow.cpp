/*
 * Drives the in-match HUD and the clocks of a round. StartGame runs the countdown sequence, which
 * ends by starting the round sequence, which in turn sets RoundEnd, hides the HUD and shows the
 * respawn window. An attack is a separate sequence that feeds fire phases to the local character
 * frame by frame until it is released or can no longer go on. Configure has to run before
 * OnCreated, which reads the attack button's resting point; widgets are checked at each use, so an
 * absent one is skipped.
 */
#include "match/GameWindow.h"

#include <cmath>
#include <cstdio>

#include "ai/Human.h"
#include "config/Configuration.h"
#include "match/Interface.h"
#include "match/Map.h"
#include "match/RespawnWindow.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/input/InputPhase.h"
#include "platform/tween/Tweens.h"
#include "player/Character.h"
#include "player/ImageWeapon.h"
#include "player/LookZone.h"
#include "player/Player.h"
#include "player/PlayerJoystick.h"
#include "ui/LeaderboardWindow.h"
#include "match/KillLog.h"

namespace {
const std::string kEmpty;
void SetActive(const arena::Ref<arena::GameObject>& go, bool active) {
    if (arena::GameObject* g = go.Get()) g->SetActive(active);
}
// Asks for the state in the hierarchy, so a button that is active itself still counts as hidden
// while a parent such as the HUD root is inactive.
bool Shown(const arena::GameObject* go) { return go && go->ActiveInHierarchy(); }
Character* LocalCharacter() {
    Player* player = Player::Instance();
    return player ? player->CharacterCore() : nullptr;
}
} // namespace

void GameWindow::Configure(const Widgets& w) {
    _hudRoot = w.hudRoot;
    _attackButton = w.attackButton;
    _weaponPanel = w.weaponPanel;
    _aimButton = w.aimButton;
    _jumpButton = w.jumpButton;
    _jumpTimeValue = w.jumpTimeValue;
    _roundTimer = w.roundTimer;
    _roundTimerPanel = w.roundTimerPanel;
    _startTimerLabel = w.startTimerLabel;
    _startTimerPanel = w.startTimerPanel;
    _runBarRoot = w.runBarRoot;
    _runBarValue = w.runBarValue;
    _shortJumpButton = w.shortJumpButton;
    _crosshair = w.crosshair;
}

void GameWindow::OnCreated() {
    std::vector<ImageWeapon*> views;
    Owner()->GetComponentsInChildren(views, true);
    _weaponView = views.empty() ? nullptr : views.front();
    // Read once, before an attack drags the button about; each attack later returns it to this
    // point.
    if (const arena::RectTransform* attack = _attackButton.Get()) _startAttackButtonPoint = attack->AnchoredPosition();
}

bool GameWindow::StartTimerActive() const {
    const arena::GameObject* panel = _startTimerPanel.Get();
    return panel && panel->ActiveSelf();
}

float GameWindow::RunBarValue() const {
    const arena::Image* bar = _runBarValue.Get();
    // Without a bar the energy reads as full.
    return bar ? bar->FillAmount() : 1.0f;
}

void GameWindow::RedrawJumpTime(float value) {
    // At zero the button disappears, which also makes JumpButtonShown false and so blocks the
    // desktop's jump press.
    SetActive(_jumpButton, value > 0);
    if (arena::Image* img = _jumpTimeValue.Get()) img->SetFillAmount(value);
}

void GameWindow::UpdateRunEnergy(float value) {
    if (arena::Image* img = _runBarValue.Get()) img->SetFillAmount(value);
    // The bar is visible only while some energy is spent: 0.99 shows it, 1 hides it.
    SetActive(_runBarRoot, value < 1);
}

void GameWindow::ShowShortJumpButton(bool active) { SetActive(_shortJumpButton, active); }

void GameWindow::ShowPlayerHUD(bool active) {
    SetActive(_hudRoot, active);
    // Runs on hiding as well as on showing, so the weapon controls always match the player's
    // current weapon and side.
    UpdateWeapon();
}

void GameWindow::UpdateWeapon() {
    Player* player = Player::Instance();
    const Character* character = player ? player->CharacterCore() : nullptr;
    // Needs a player with a character and a weapon slot above 0; on the Nextbot side this is false
    // whatever the slot. The fire, aim and crosshair widgets all follow this one flag.
    const bool armed = character && character->CurrentWeaponId() > 0 && player->PlayerType() != Configuration::PlayerType::Nextbot;
    // The panel is faded through its alpha instead of being deactivated like the widgets below, so
    // its object stays active.
    if (arena::CanvasGroup* panel = _weaponPanel.Get()) panel->SetAlpha(armed ? 1.0f : 0.0f);
    if (arena::RectTransform* attack = _attackButton.Get()) attack->Owner()->SetActive(armed);
    SetActive(_aimButton, armed);
    SetActive(_crosshair, armed);
    if (player) player->ShowBodyView(armed);
    if (ImageWeapon* view = _weaponView.Get()) view->Redraw();
}

bool GameWindow::JumpButtonShown() const { return Shown(_jumpButton.Get()); }
bool GameWindow::ShortJumpButtonShown() const { return Shown(_shortJumpButton.Get()); }
bool GameWindow::AttackButtonShown() const {
    const arena::RectTransform* attack = _attackButton.Get();
    return attack && Shown(attack->Owner());
}
bool GameWindow::AimButtonShown() const { return Shown(_aimButton.Get()); }
bool GameWindow::CrosshairShown() const { return Shown(_crosshair.Get()); }

void GameWindow::PlayerAttack() {
    // Must be cleared before the sequence starts, or the release of an earlier attack would end
    // this one at its first check.
    _attackReleased = false;
    StartSequence(Coroutine_Attack());
}

void GameWindow::PlayerAttackRelease() { _attackReleased = true; }

void GameWindow::DoAim() {
    if (Character* character = LocalCharacter()) character->SetHoldingButtonAim(!character->HoldingButtonAim());
}

void GameWindow::PlayerJump(bool active) {
    if (Player* player = Player::Instance()) player->Jump(active);
}

void GameWindow::DoShortJump() {
    if (Character* character = LocalCharacter()) character->ShortJump();
}

// Sends Started once, then Performed each frame, and Canceled on the way out if the character
// still exists. The character, look zone and button are fetched anew after each wait, because any
// of them may have gone in the meantime.
arena::Sequence GameWindow::Coroutine_Attack() {
    if (Character* character = LocalCharacter()) character->TryToFire(arena::InputPhase::Started);
    co_await arena::NextFrame();
    while (true) {
        Character* character = LocalCharacter();
        const LookZone* look = LookZone::Instance();
        arena::RectTransform* button = _attackButton.Get();
        // Every way an attack ends by itself meets here: no character, no active look zone, a
        // release, or no weapon in hand. The checks come before Performed, so no further shot is
        // asked for once one of them holds.
        if (!character || !look || !look->IsActive() || _attackReleased || character->CurrentWeaponId() <= 0) {
            if (character) character->TryToFire(arena::InputPhase::Canceled);
            if (button) arena::Tweens::MoveAnchored(*button, _startAttackButtonPoint, kAttackButtonReturn);
            co_return;
        }
        character->TryToFire(arena::InputPhase::Performed);
        // The button follows the touch while firing; the tween above takes it back to rest.
        if (button) button->SetScreenPosition(look->CurrentTouchPosition());
        co_await arena::NextFrame();
    }
}

void GameWindow::StartGame() {
    const arena::GameObject* panel = _roundTimerPanel.Get();
    // A visible round timer means the round is already running, so a repeated call does not start
    // another countdown.
    if (panel && panel->ActiveSelf()) return;
    _startTimerWorker = StartSequence(Coroutine_StartTimer());
}

void GameWindow::HideAllTimers() {
    StopSequence(_startTimerWorker);
    StopSequence(_roundTimerWorker);
    // Also stops an attack in progress, as it is a sequence of this same window.
    StopAllSequences();
    // Stopped sequences never reach their own lines that hide the panels, so both are hidden here.
    SetActive(_startTimerPanel, false);
    SetActive(_roundTimerPanel, false);
}

// Minutes are not wrapped into hours: 125 gives "02:05" and 3600 gives "60:00".
std::string GameWindow::FormatRoundTime(int value) {
    const int minutes = static_cast<int>(std::floor(value / 60.0));
    const int seconds = static_cast<int>(std::floor(std::fmod(static_cast<double>(value), 60.0)));
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}

void GameWindow::DisplayRoundTime(int value) {
    if (arena::Text* label = _roundTimer.Get()) label->SetText(FormatRoundTime(value));
}

const std::string& GameWindow::RoundTimerText() const {
    const arena::Text* label = _roundTimer.Get();
    return label ? label->GetText() : kEmpty;
}

const std::string& GameWindow::StartTimerText() const {
    const arena::Text* label = _startTimerLabel.Get();
    return label ? label->GetText() : kEmpty;
}

void GameWindow::StartRoundTimer() {
    // Sets the zero point for kill times at the moment the round clock starts.
    KillLog::BeginRound();
    _roundTimerWorker = StartSequence(Coroutine_RoundTimer());
}

arena::Sequence GameWindow::Coroutine_StartTimer() {
    SetActive(_startTimerPanel, true);
    // Shows 5, 4, 3, 2, 1 for a second each; zero is never shown.
    for (int i = kStartCountdown; i >= 1; --i) {
        if (arena::Text* label = _startTimerLabel.Get()) label->SetText(std::to_string(i));
        co_await arena::WaitSeconds(1);
    }
    SetActive(_startTimerPanel, false);
    const Player* player = Player::Instance();
    // Each human decides about its outline from the local player's side; None stands in when there
    // is no player.
    const Configuration::PlayerType side = player ? player->PlayerType() : Configuration::PlayerType::None;
    if (Map* map = Map::Instance()) {
        std::vector<Human*> humans;
        map->Owner()->GetComponentsInChildren(humans, true);
        for (Human* human : humans) human->TryToShowOutline(side);
    }
    StartRoundTimer();
}

arena::Sequence GameWindow::Coroutine_RoundTimer() {
    SetActive(_roundTimerPanel, true);
    // Read once, so a later change of the setting does not affect the running round. Zero or less
    // skips the loop and ends the round at once.
    int t = Configuration::Data().RoundTime();
    // From 3 it shows 00:03, 00:02 and 00:01, then leaves the loop without showing 00:00.
    while (t > 0) {
        DisplayRoundTime(t);
        co_await arena::WaitSeconds(1);
        t -= 1;
    }
    SetActive(_roundTimerPanel, false);
    Interface::SetGameStatus(StatusOfGame::RoundEnd);
    const WindowsPreset windows = Interface::Windows();
    RespawnWindow* respawn = windows.Respawn.Get();
    // A player still waiting to respawn is brought back first, and the window is closed before it
    // is shown again below in its end-of-round form.
    if (respawn && respawn->Opened()) {
        if (Player* player = Player::Instance()) player->Respawn();
        respawn->Hide();
    }
    if (PlayerJoystick* joystick = PlayerJoystick::Instance()) joystick->Interactive = false;
    ShowPlayerHUD(false);
    if (respawn) respawn->Show(true);
    if (LeaderboardWindow* leaderboard = windows.Leaderboard.Get()) leaderboard->Hide();
}
