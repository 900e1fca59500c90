#pragma once
// The window between two lives of the local player (the death view) and
// between two rounds (the end-of-round view): the title, the scoreboard
// beside it, the round's coin reward and, at the end of a round, the choice
// of side for the next one.
#include <array>
#include <string>

#include "config/Configuration.h"
#include "match/WindowCore.h"
#include "platform/base/Ref.h"

namespace arena {
class Image;
class Text;
class Toggle;
} // namespace arena

class RespawnWindow : public WindowCore {
public:
    static constexpr int kRoundReward = 100;

    struct Widgets {
        arena::Text* titleLabel = nullptr;
        std::array<arena::Toggle*, 2> playersItems{}; // 0 Human, 1 Nextbot
        arena::GameObject* rewardPanel = nullptr;
        arena::Text* rewardValueLabel = nullptr;
        arena::GameObject* selectSidePanel = nullptr;
        arena::Image* background = nullptr;
    };
    void Configure(const Widgets& w);

    // Opens the end-of-round view (true) or the death view (false).
    void Show(bool endOfRound);
    // Hides the window and the scoreboard.
    void Hide() override;
    // Bound to the respawn button.
    void Respawn();
    // Bound to the menu button.
    void Menu();
    // Bound to the side toggles.
    void SelectPlayerType(bool isHuman);
    // Bound to the reward panel.
    void HideReward();

    bool EndOfRound() const { return _isEndOfRound; }
    bool PlayerTeamWins() const { return _playerTeamWins; }
    Configuration::PlayerType SelectedType() const { return _selectedType; }
    bool RewardShown() const;
    bool SelectSideShown() const;
    const std::string& TitleText() const;

    void OnCreated() override;

private:
    using WindowCore::Show;

    arena::Ref<arena::Text> _titleLabel;
    std::array<arena::Ref<arena::Toggle>, 2> _playersItems;
    arena::Ref<arena::GameObject> _rewardPanel;
    arena::Ref<arena::Text> _rewardValueLabel;
    arena::Ref<arena::GameObject> _selectSidePanel;
    Configuration::PlayerType _selectedType = Configuration::PlayerType::Human;
    arena::Ref<arena::Image> _background;
    bool _isEndOfRound = false;
    bool _playerTeamWins = false;
};
