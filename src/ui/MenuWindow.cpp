/*
 * Drives the main menu's two panels and the start of a match. Show redraws coins and name, checks
 * for rank rewards and opens the lobby panel. The player panel opens in two steps: a sequence
 * loads its rows, then Callback_OpenPlayerPanel reveals it. The selection fields are public, so
 * tiles write them from outside; they are read here when a skin is picked or a map is loaded.
 * Widgets that are absent are skipped.
 */
#include "ui/MenuWindow.h"

#include <chrono>

#include "analytics/Analytics.h"
#include "config/ConfigurationNames.h"
#include "platform/base/Log.h"

#include "match/Interface.h"
#include "match/LoadingWindow.h"
#include "match/Map.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "save/Saves.h"
#include "ui/MoneyHolder.h"
#include "ui/RankTableItemCore.h"

void MenuWindow::Configure(const Widgets& w) {
    _playerNameTitle = w.playerNameTitle;
    _rankIconHolder = w.rankIconHolder;
    _scoreLabel = w.scoreLabel;
    _newRankEffects.assign(w.newRankEffects.begin(), w.newRankEffects.end());
    _rankTableItemsRoot = w.rankTableItemsRoot;
    _rankTableScroll = w.rankTableScroll;
    _playerPanel = w.playerPanel;
    _playerPanelAlpha = w.playerPanelAlpha;
    _lobbyPanel = w.lobbyPanel;
    _playerSkinPreview = w.playerSkinPreview;
    _humanSkin = w.humanSkin;
    _nextbotSkin = w.nextbotSkin;
}

void MenuWindow::Show() {
    if (Map* map = Map::Instance()) map->ShowLobby(true);
    if (MoneyHolder* money = MoneyHolder::Instance()) money->Redraw();
    if (Analytics::OnMenuOpen().HasSubscribers()) Analytics::OnMenuOpen().Raise();
    UpdatePlayerName();
    CheckRankReward();
    OpenLobbyPanel();
    WindowCore::Show();
}

void MenuWindow::Hide() {
    // New-rank effects are switched off here so that they do not reappear at the next opening
    // unless something turns them on again.
    for (const auto& effect : _newRankEffects)
        if (arena::GameObject* go = effect.Get()) go->SetActive(false);
    WindowCore::Hide();
}

void MenuWindow::OpenLobbyPanel() {
    if (arena::GameObject* panel = _playerPanel.Get()) panel->SetActive(false);
    if (arena::GameObject* panel = _lobbyPanel.Get()) panel->SetActive(true);
}

void MenuWindow::OpenPlayerPanel() {
    if (arena::GameObject* panel = _playerPanel.Get()) panel->SetActive(true);
    // Active but transparent: the rows load unseen while the lobby stays visible. The callback
    // ends this state, so without it the panel would stay invisible.
    if (arena::CanvasGroup* alpha = _playerPanelAlpha.Get()) alpha->SetAlpha(0);
    StartSequence(Coroutine_LoadRankTableItems([this] { Callback_OpenPlayerPanel(); }));
}

void MenuWindow::Callback_OpenPlayerPanel() {
    // Any side but Human, None included, gets the nextbot skin.
    if (arena::Image* preview = _playerSkinPreview.Get())
        preview->SetPicture(SelectedPlayer == Configuration::PlayerType::Human ? _humanSkin : _nextbotSkin);
    if (arena::CanvasGroup* alpha = _playerPanelAlpha.Get()) alpha->SetAlpha(1);
    // The lobby goes last, once the player panel is opaque, so there is no moment with neither
    // panel showing.
    if (arena::GameObject* panel = _lobbyPanel.Get()) panel->SetActive(false);
}

void MenuWindow::StartGame() {
    // A steady clock does not jump when the system time is set, so the logged duration cannot be
    // negative.
    const auto started = std::chrono::steady_clock::now();
    if (Map* map = Map::Instance()) map->LoadMap(SelectedMap);
    arena::Log::Info("{} loaded in {:.0f} ms", ToString(SelectedMap),
                     std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    if (Analytics::OnLevelStart().HasSubscribers()) Analytics::OnLevelStart().Raise(static_cast<int>(SelectedMap));
    // Opened before the menu hides, so the screen is handed straight from one window to the other.
    if (LoadingWindow* loading = Interface::Windows().Loading.Get()) loading->Show();
    Hide();
}

void MenuWindow::UpdatePlayerName() {
    if (arena::Text* label = _playerNameTitle.Get()) label->SetText(Orvik::Saves::PlayerName());
}

const std::string& MenuWindow::ScoreText() const {
    // Static because a reference is returned: a local string would be gone before the caller could
    // read it.
    static const std::string none;
    return _scoreLabel ? _scoreLabel->GetText() : none;
}

const std::string& MenuWindow::PlayerNameText() const {
    static const std::string none;
    return _playerNameTitle ? _playerNameTitle->GetText() : none;
}

bool MenuWindow::NewRankShown() const {
    for (const auto& effect : _newRankEffects)
        if (effect && effect->ActiveSelf()) return true;
    return false;
}

bool MenuWindow::PlayerPanelShown() const { return _playerPanel && _playerPanel->ActiveSelf(); }
bool MenuWindow::LobbyPanelShown() const { return _lobbyPanel && _lobbyPanel->ActiveSelf(); }
// Without a canvas group nothing fades the panel, so it counts as opaque.
float MenuWindow::PlayerPanelAlpha() const { return _playerPanelAlpha ? _playerPanelAlpha->Alpha() : 1; }

const std::string& MenuWindow::PlayerSkinShown() const {
    static const std::string none;
    return _playerSkinPreview ? _playerSkinPreview->Picture() : none;
}
