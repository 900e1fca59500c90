#pragma once
// One row of the scoreboard and of the live leaderboard: a combatant's name
// and score in its colour, and the mark of the local player's row.
#include <string>

#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/core/Component.h"

namespace arena {
class Text;
}

class LeaderboardItem : public arena::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/Interface/LeaderboardItem";

    void Configure(arena::Text* nameLabel, arena::Text* scoreLabel, arena::GameObject* playerOutline);

    // Name and colour; the shown score goes back to 0.
    void Set(const std::string& name, const arena::Color& color);
    void RedrawScore(int score);
    void ShowPlayerOutline();

    int ViewScore() const { return _viewScore; }
    bool PlayerOutlineShown() const;
    const std::string& NameText() const;
    const std::string& ScoreText() const;

private:
    arena::Ref<arena::Text> _nameLabel;
    arena::Ref<arena::Text> _scoreLabel;
    arena::Ref<arena::GameObject> _playerOutline;
    int _viewScore = 0;
};
