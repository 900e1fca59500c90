#pragma once
// The live leaderboard shown during a match: one row per combatant, sorted
// by score as kills happen.
#include <vector>

#include "match/IPlayer.h"
#include "match/WindowCore.h"

class LeaderboardWindow : public WindowCore {
public:
    // Refreshes the row of a combatant whose score changed and re-sorts.
    // A combatant without a row is ignored.
    void UpdateScore(IPlayer* player);
    // Number of UpdateScore calls (for tests and the match summary).
    int ScoreUpdates() const { return _scoreUpdates; }

private:
    int _scoreUpdates = 0;
};
