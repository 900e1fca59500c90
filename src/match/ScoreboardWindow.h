#pragma once
// The end-of-round scoreboard beside the respawn window: one list per side,
// each by score from the highest down, each side's total and the verdict
// that decides the round's reward. Built anew at every showing, emptied at
// every hiding.
#include <string>
#include <utility>
#include <vector>

#include "match/IPlayer.h"
#include "match/WindowCore.h"
#include "platform/base/Ref.h"

class LeaderboardItem;
namespace arena {
class Text;
class RectTransform;
} // namespace arena

class ScoreboardWindow : public WindowCore {
public:
    using Rows = std::vector<std::pair<PlayerRef, arena::Ref<LeaderboardItem>>>;

    struct Widgets {
        arena::Text* humansScoreLabel = nullptr;
        arena::Text* nextbotsScoreLabel = nullptr;
        arena::RectTransform* humansItemsRoot = nullptr;
        arena::RectTransform* nextbotsItemsRoot = nullptr;
        arena::Text* verdictLabel = nullptr; // optional
    };
    void Configure(const Widgets& w);

    void Show() override;
    void Hide() override;
    // Strictly more kills for the humans at the last showing.
    bool HumansWins() const { return _humansWins; }
    // The line above the lists: who won once the round is over ("Humans
    // win", "Nextbots win": a tie goes to the nextbots), who leads while it
    // still runs ("Humans lead", "Nextbots lead", "Scores level").
    static std::string Verdict(int humansScore, int nextbotsScore, bool roundOver);
    const std::string& VerdictText() const;

    // The rows of the last showing, top row first.
    const Rows& HumansItems() const { return _humansItems; }
    const Rows& NextbotsItems() const { return _nextbotsItems; }

private:
    void LoadItems();
    void RedrawOrder();

    arena::Ref<arena::Text> _humansScoreLabel;
    arena::Ref<arena::Text> _nextbotsScoreLabel;
    arena::Ref<arena::RectTransform> _humansItemsRoot;
    arena::Ref<arena::RectTransform> _nextbotsItemsRoot;
    arena::Ref<arena::Text> _verdictLabel;
    bool _humansWins = false;
    Rows _humansItems;
    Rows _nextbotsItems;
};
