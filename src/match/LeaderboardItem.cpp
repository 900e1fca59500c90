/*
 * Fills one row of a leaderboard and reads back what it shows. Set names and colours the row and
 * leaves it at score 0 through RedrawScore, which later score changes go through too. The labels
 * and the outline are held by reference and looked up on each use, so a row whose parts are gone
 * skips them.
 */
#include "match/LeaderboardItem.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace {
// Lets NameText and ScoreText return a reference even without a label; a local string would
// dangle.
const std::string kEmpty;
}

void LeaderboardItem::Configure(arena::Text* nameLabel, arena::Text* scoreLabel, arena::GameObject* playerOutline) {
    _nameLabel = nameLabel;
    _scoreLabel = scoreLabel;
    _playerOutline = playerOutline;
}

void LeaderboardItem::Set(const std::string& name, const arena::Color& color) {
    if (arena::Text* label = _nameLabel.Get()) {
        label->SetText(name);
        label->SetColor(color);
    }
    if (arena::Text* label = _scoreLabel.Get()) label->SetColor(color);
    RedrawScore(0);
}

void LeaderboardItem::RedrawScore(int score) {
    // Stored before the label is tried, so ViewScore is right even when there is no label to draw
    // on.
    _viewScore = score;
    if (arena::Text* label = _scoreLabel.Get()) label->SetText(std::to_string(score));
}

void LeaderboardItem::ShowPlayerOutline() {
    if (arena::GameObject* outline = _playerOutline.Get()) outline->SetActive(true);
}

bool LeaderboardItem::PlayerOutlineShown() const {
    const arena::GameObject* outline = _playerOutline.Get();
    return outline && outline->ActiveSelf();
}

const std::string& LeaderboardItem::NameText() const {
    const arena::Text* label = _nameLabel.Get();
    return label ? label->GetText() : kEmpty;
}

const std::string& LeaderboardItem::ScoreText() const {
    const arena::Text* label = _scoreLabel.Get();
    return label ? label->GetText() : kEmpty;
}
