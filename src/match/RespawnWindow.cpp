/*
 * Runs the pause between lives and between rounds. Show picks the view, has the scoreboard count
 * the kills and, after a won round, pays the coins; the side toggles then only record a choice.
 * Respawn acts on that choice and starts the next round, or just revives the player in the death
 * view, while Menu tears the map down and returns to the lobby. Both end in Hide, which closes the
 * scoreboard too.
 */
#include "match/RespawnWindow.h"

#include <vector>

#include "ai/Human.h"
#include "analytics/Analytics.h"
#include "match/GameWindow.h"
#include "match/Interface.h"
#include "match/Level.h"
#include "match/Map.h"
#include "match/ScoreboardWindow.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/Player.h"
#include "player/PlayerJoystick.h"
#include "player/ScreenEffects.h"
#include "save/Saves.h"
#include "ui/LeaderboardWindow.h"
#include "ui/MenuWindow.h"
#include "ui/MoneyHolder.h"

namespace {
const std::string kEmpty;
constexpr const char* kKilledTitle = "You was killed";
constexpr const char* kRoundTitle = "完成第{0}轮!";

void SetActive(const arena::Ref<arena::GameObject>& go, bool active) {
    if (arena::GameObject* g = go.Get()) g->SetActive(active);
}

// The title must contain the {0} mark, because replace throws when find has no match. Round 3
// gives "完成第3轮!".
std::string RoundTitle(int round) {
    std::string title = kRoundTitle;
    const std::string hole = "{0}";
    title.replace(title.find(hole), hole.size(), std::to_string(round));
    return title;
}

Level* CurrentLevel() {
    Map* map = Map::Instance();
    return map ? map->CurrentLevel.Get() : nullptr;
}
} // namespace

void RespawnWindow::Configure(const Widgets& w) {
    _titleLabel = w.titleLabel;
    for (std::size_t i = 0; i < _playersItems.size(); ++i) {
        _playersItems[i] = w.playersItems[i];
        if (arena::Toggle* toggle = w.playersItems[i])
            toggle->OnValueChanged.Subscribe([this, isHuman = i == 0](bool on) {
                // Toggles also report being switched off; acting on that would let the deselected
                // side overwrite the choice.
                if (on) SelectPlayerType(isHuman);
            });
    }
    _rewardPanel = w.rewardPanel;
    _rewardValueLabel = w.rewardValueLabel;
    _selectSidePanel = w.selectSidePanel;
    _background = w.background;
}

void RespawnWindow::OnCreated() {
    if (!_background) _background = GetComponent<arena::Image>();
}

void RespawnWindow::Show(bool endOfRound) {
    if (!_background) _background = GetComponent<arena::Image>();
    _isEndOfRound = endOfRound;
    const Player* player = Player::Instance();
    // Without a player the window falls back to the Human side, for the preselected toggle as well
    // as for the verdict below.
    const Configuration::PlayerType side = player ? player->PlayerType() : Configuration::PlayerType::Human;
    _selectedType = side;
    if (endOfRound) {
        Level* level = CurrentLevel();
        if (arena::Text* title = _titleLabel.Get()) title->SetText(RoundTitle(level ? level->CurrentRound : 1));
        SetActive(_selectSidePanel, true);
        // Raised only after the title was set, so the window names the round just finished: after
        // round 3 it shows 3 while the level already holds 4. The death view leaves the counter
        // alone.
        if (level) level->CurrentRound += 1;
    } else {
        if (arena::Text* title = _titleLabel.Get()) title->SetText(kKilledTitle);
        SetActive(_selectSidePanel, false);
        SetActive(_rewardPanel, false);
    }
    WindowCore::Show();
    // Clearing both toggles first makes the last SetIsOn a real change from off to on. The
    // clearing cannot disturb _selectedType, since the handler ignores toggles going off.
    for (auto& item : _playersItems)
        if (arena::Toggle* toggle = item.Get()) toggle->SetIsOn(false);
    if (arena::Toggle* chosen = _playersItems[_selectedType == Configuration::PlayerType::Human ? 0 : 1].Get()) chosen->SetIsOn(true);

    ScoreboardWindow* scoreboard = Interface::Windows().Scoreboard.Get();
    // The scoreboard recounts the kills inside its Show, so HumansWins must be read after it;
    // before, it would still give the result of the previous showing.
    if (scoreboard) scoreboard->Show();
    const bool humansWins = scoreboard && scoreboard->HumansWins();
    // A tie counts for the nextbots: at 12 to 12 a Human player gets nothing and a Nextbot player
    // gets the reward. The flag is refreshed in the death view too, but coins are paid only past
    // the return below.
    _playerTeamWins = (humansWins && side == Configuration::PlayerType::Human) || (!humansWins && side == Configuration::PlayerType::Nextbot);
    if (!endOfRound) return;
    if (_playerTeamWins) {
        SetActive(_rewardPanel, true);
        if (arena::Text* label = _rewardValueLabel.Get()) label->SetText("+" + std::to_string(kRoundReward));
        Orvik::Saves::Coins() += kRoundReward;
        Orvik::Saves::Save(); // coins won are kept even if the game is closed on this window
        if (MoneyHolder* money = MoneyHolder::Instance()) money->Redraw();
    } else {
        SetActive(_rewardPanel, false);
    }
}

void RespawnWindow::Hide() {
    WindowCore::Hide();
    if (ScoreboardWindow* scoreboard = Interface::Windows().Scoreboard.Get()) scoreboard->Hide();
}

void RespawnWindow::Respawn() {
    // Kept in a local so that the branch below follows the view the button was pressed in,
    // whatever the player's Respawn sets off.
    const bool endOfRound = _isEndOfRound;
    if (Player* player = Player::Instance()) player->Respawn();
    if (endOfRound) {
        const WindowsPreset windows = Interface::Windows();
        LeaderboardWindow* leaderboard = windows.Leaderboard.Get();
        GameWindow* game = windows.Game.Get();
        if (leaderboard) leaderboard->Show();
        Level* level = CurrentLevel();
        const Player* player = Player::Instance();
        // A new player is spawned only when the chosen side differs from the current one, or when
        // there is no player; otherwise the one revived above carries on. The leaderboard is
        // loaded after the spawn so that it can list the new player.
        if (level && (!player || _selectedType != player->PlayerType())) {
            level->SpawnPlayer(_selectedType, level->GetRandomMapPoint());
            if (leaderboard) leaderboard->LoadPlayers(true);
            if (game) game->ShowPlayerHUD(true);
        }
        if (level) {
            std::vector<Human*> humans;
            level->Owner()->GetComponentsInChildren(humans, true);
            // Runs even if the side stayed the same, so each human's outline is matched to the
            // side the player has for the coming round.
            for (Human* human : humans) human->TryToShowOutline(_selectedType);
        }
        Interface::SetGameStatus(StatusOfGame::Game);
        if (PlayerJoystick* joystick = PlayerJoystick::Instance()) joystick->Interactive = true;
        if (game) {
            game->ShowPlayerHUD(true);
            game->StartGame();
        }
    }
    // Reached from both views, so a revival in mid-round is reported as well. The map is looked up
    // only if somebody listens, and counts as None without a menu window.
    if (Analytics::OnLevelRestart().HasSubscribers()) {
        const MenuWindow* menu = Interface::Windows().Menu.Get();
        Analytics::OnLevelRestart().Raise(static_cast<int>(menu ? menu->SelectedMap : Configuration::MapType::None));
    }
    Hide();
}

void RespawnWindow::Menu() {
    const WindowsPreset windows = Interface::Windows();
    if (Map* map = Map::Instance()) {
        map->DestroyMap();
        map->ShowLobby(true);
    }
    if (GameWindow* game = windows.Game.Get()) {
        game->HideAllTimers();
        game->ShowPlayerHUD(false);
    }
    if (LeaderboardWindow* leaderboard = windows.Leaderboard.Get()) leaderboard->Hide();
    if (MenuWindow* menu = windows.Menu.Get()) menu->Show();
    if (ScreenEffects* effects = ScreenEffects::Instance()) effects->ShowWeaponEffect(ScreenEffects::Effects::Normal, 0);
    Hide();
}

void RespawnWindow::SelectPlayerType(bool isHuman) {
    _selectedType = isHuman ? Configuration::PlayerType::Human : Configuration::PlayerType::Nextbot;
}

void RespawnWindow::HideReward() { SetActive(_rewardPanel, false); }

// Reads the panel's own flag, which Hide does not reset, so it can stay true after the window has
// closed.
bool RespawnWindow::RewardShown() const {
    const arena::GameObject* panel = _rewardPanel.Get();
    return panel && panel->ActiveSelf();
}

bool RespawnWindow::SelectSideShown() const {
    const arena::GameObject* panel = _selectSidePanel.Get();
    return panel && panel->ActiveSelf();
}

const std::string& RespawnWindow::TitleText() const {
    const arena::Text* label = _titleLabel.Get();
    return label ? label->GetText() : kEmpty;
}
