#pragma once
// The main menu. The lobby panel holds the map and side tiles and the play
// control; the player panel shows the rank table of the chosen side with
// that side's skin. Owns the selection of map and side, and grants the
// rewards of the rank milestones reached since the last opening.
#include <functional>
#include <string>
#include <vector>

#include "config/Configuration.h"
#include "match/WindowCore.h"
#include "platform/base/Ref.h"

class RankTableItemCore;
namespace arena {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
} // namespace arena

class MenuWindow : public WindowCore {
public:
    struct Widgets {
        arena::Text* playerNameTitle = nullptr;
        arena::Image* rankIconHolder = nullptr;
        arena::Text* scoreLabel = nullptr;
        std::vector<arena::GameObject*> newRankEffects;
        arena::RectTransform* rankTableItemsRoot = nullptr;
        arena::ScrollRect* rankTableScroll = nullptr;
        arena::GameObject* playerPanel = nullptr;
        arena::CanvasGroup* playerPanelAlpha = nullptr;
        arena::GameObject* lobbyPanel = nullptr;
        arena::Image* playerSkinPreview = nullptr;
        std::string humanSkin, nextbotSkin; // pictures
    };
    void Configure(const Widgets& w);

    // The chosen map and side; None until a tile reports its selection.
    Configuration::MapType SelectedMap = Configuration::MapType::None;
    Configuration::PlayerType SelectedPlayer = Configuration::PlayerType::None;

    void Show() override;
    void Hide() override;
    // Bound to the controls that switch between the two panels.
    void OpenLobbyPanel();
    void OpenPlayerPanel();
    // Bound to the play control: loads the selected map and opens the loading window.
    void StartGame();
    void UpdatePlayerName();

    // Rank ladder of the selected side.
    int GetProgressId() const;
    void DrawRankItems();
    // Grants the rewards of the milestones reached since the last grant;
    // true when at least one was granted.
    bool CheckRankReward();
    void DrawRank(int playerScore, int targetScore, const std::string& rankIcon, bool isNew);
    arena::Sequence Coroutine_LoadRankTableItems(std::function<void()> callback);

    // What is shown (tests).
    const std::vector<arena::Ref<RankTableItemCore>>& RankTableItems() const { return _rankTableItems; }
    const std::string& ScoreText() const;
    const std::string& PlayerNameText() const;
    bool NewRankShown() const;
    bool PlayerPanelShown() const;
    bool LobbyPanelShown() const;
    float PlayerPanelAlpha() const;
    const std::string& PlayerSkinShown() const;

private:
    void Callback_OpenPlayerPanel();
    int& Kills() const;
    int& LastReward() const;
    int& LastRank() const;

    arena::Ref<arena::Text> _playerNameTitle;
    arena::Ref<arena::Image> _rankIconHolder;
    arena::Ref<arena::Text> _scoreLabel;
    std::vector<arena::Ref<arena::GameObject>> _newRankEffects;
    arena::Ref<arena::RectTransform> _rankTableItemsRoot;
    arena::Ref<arena::ScrollRect> _rankTableScroll;
    arena::Ref<arena::GameObject> _playerPanel;
    arena::Ref<arena::CanvasGroup> _playerPanelAlpha;
    arena::Ref<arena::GameObject> _lobbyPanel;
    arena::Ref<arena::Image> _playerSkinPreview;
    std::string _humanSkin, _nextbotSkin;
    std::vector<arena::Ref<RankTableItemCore>> _rankTableItems;
};
