/*
 * Runs the loading screen up to the start of the match. Show resets the bar, fills in the chosen
 * map's details and starts the sequence. The sequence only raises the target; OnFrame moves the
 * visible fill after it, and the sequence reads that fill to decide when to go on.
 */
#include "match/LoadingWindow.h"

#include <cmath>

#include "match/GameWindow.h"
#include "match/Interface.h"
#include "match/Map.h"
#include "platform/base/Random.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerJoystick.h"
#include "ui/LeaderboardWindow.h"
#include "ui/MenuWindow.h"

void LoadingWindow::Configure(arena::Image* progressValue, arena::Image* background, arena::Text* titleLabel) {
    _progressValue = progressValue;
    _background = background;
    _titleLabel = titleLabel;
}

LoadingWindow::LoadingWindow() { UseHooks(arena::Hook::Frame); }

void LoadingWindow::Show() {
    const MenuWindow* menu = Interface::Windows().Menu.Get();
    const Configuration::MapInfoPreset info =
        Configuration::Data().GetMapInfo(menu ? menu->SelectedMap : Configuration::MapType::None);
    // Reset together with the bar, or the new bar would run straight to the target left by the
    // previous load.
    _targetProgress = 0;
    if (arena::Image* bar = _progressValue.Get()) bar->SetFillAmount(0);
    if (arena::Image* background = _background.Get()) background->SetPicture(info.Preview);
    if (arena::Text* title = _titleLabel.Get()) title->SetText(info.Name);
    WindowCore::Show();
    StartSequence(Coroutine_Loading());
}

float LoadingWindow::ShownProgress() const { return _progressValue ? _progressValue->FillAmount() : 0; }

void LoadingWindow::Smooth(float seconds) {
    arena::Image* bar = _progressValue.Get();
    if (!bar) return;
    const float f = bar->FillAmount(), t = _targetProgress;
    // Lands exactly on the target once it is within one step, instead of swinging around it. With
    // a step of 0.02 and a target of 0.8, 0.5 becomes 0.52 and 0.79 becomes 0.8.
    if (std::fabs(t - f) <= seconds) bar->SetFillAmount(t);
    else bar->SetFillAmount(f + (t - f >= 0 ? seconds : -seconds));
}

void LoadingWindow::OnFrame() { Smooth(arena::Time::DeltaTime()); }

arena::Sequence LoadingWindow::Coroutine_Loading() {
    const WindowsPreset windows = Interface::Windows();
    LeaderboardWindow* leaderboard = windows.Leaderboard.Get();
    if (leaderboard) {
        leaderboard->Show();
        // Cleared before loading starts, so a flag left from an earlier load cannot end the wait
        // below.
        leaderboard->PlayersLoaded = false;
        leaderboard->LoadPlayers(false);
    }
    arena::RandomGenerator& random = arena::Random(arena::RandomStream::Presentation);
    while (ShownProgress() < 0.9f) {
        co_await arena::WaitSeconds(random.Range(1.0f, 2.0f));
        _targetProgress += random.Range(0.1f, 0.3f);
    }
    // A missing leaderboard counts as loaded.
    co_await arena::WaitUntil([leaderboard] { return !leaderboard || leaderboard->PlayersLoaded; });
    _targetProgress = 1;
    // At one bar per second the remaining tenth or less fills well within this second, so the bar
    // is seen full before the window hides.
    co_await arena::WaitSeconds(1);
    WindowCore::Hide();
    if (Map* map = Map::Instance()) map->ShowLobby(false);
    Interface::SetGameStatus(StatusOfGame::Game);
    if (PlayerJoystick* joystick = PlayerJoystick::Instance()) joystick->Interactive = true;
    if (GameWindow* game = windows.Game.Get()) {
        game->ShowPlayerHUD(true);
        game->StartGame();
    }
}
