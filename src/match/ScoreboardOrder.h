#pragma once
// How the scoreboard reads a level: every combatant under it in hierarchy
// order, split by side, each list by score from the highest down (among equal
// scores the one found later comes first), and each side's sum.
#include <vector>

class IPlayer;
class Level;

struct ScoreboardTable {
    std::vector<IPlayer*> humans;
    std::vector<IPlayer*> nextbots; // side None is listed here too but not summed
    int humansScore = 0;
    int nextbotsScore = 0;
    // Strictly more kills than the nextbots; a tie is not a Humans win.
    bool HumansWins() const { return humansScore > nextbotsScore; }
};

ScoreboardTable ReadScoreboard(const Level& level);
// Ascending stable sort by score, then reversed.
void OrderByScore(std::vector<IPlayer*>& players);
