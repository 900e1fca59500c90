#pragma once
// The live leaderboard shown during a match: the local player and up to nine
// combatants of its side, sorted by score as kills are credited.
#include <utility>
#include <vector>

#include "match/IPlayer.h"
#include "match/WindowCore.h"
#include "platform/base/Ref.h"
#include "platform/ui/RectTransform.h"

class LeaderboardItem;
namespace arena {
class RectTransform;
}

class LeaderboardWindow : public WindowCore {
public:
    static constexpr int kMaxItems = 10;
    using Rows = std::vector<std::pair<PlayerRef, arena::Ref<LeaderboardItem>>>;

    void Configure(arena::RectTransform* itemsRoot) { _itemsRoot = itemsRoot; }

    // Refills the rows: all at once with `force`, else one by one with pauses.
    void LoadPlayers(bool force);
    // Refreshes the row of a combatant whose score changed and re-sorts.
    // A combatant without a row is ignored.
    void UpdateScore(IPlayer* player);
    // True once the current fill has finished.
    bool PlayersLoaded = false;

    // The rows now shown, top row first.
    const Rows& Items() const { return _items; }
    // Number of UpdateScore calls (for tests and the match summary).
    int ScoreUpdates() const { return _scoreUpdates; }

private:
    arena::Sequence Coroutine_LoadPlayers(bool force);
    void CreateItem(IPlayer* player);
    void RedrawOrder();

    arena::Ref<arena::RectTransform> _itemsRoot;
    Rows _items;
    int _scoreUpdates = 0;
};
