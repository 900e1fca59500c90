/*
 * Collects the players under a level, splits them into two lists by side with a running total
 * each, then sorts both lists.
 */
#include "match/ScoreboardOrder.h"

#include <algorithm>

#include "match/IPlayer.h"
#include "match/Level.h"
#include "platform/core/GameObject.h"

namespace {
// A player without info counts as 0.
int ScoreOf(const IPlayer* p) { return p->PlayerInfo() ? p->PlayerInfo()->Score : 0; }
} // namespace

void OrderByScore(std::vector<IPlayer*>& players) {
    // Scores A 3, B 5, C 3 sort to A, C, B and reverse to B, C, A.
    std::stable_sort(players.begin(), players.end(), [](const IPlayer* a, const IPlayer* b) { return ScoreOf(a) < ScoreOf(b); });
    std::reverse(players.begin(), players.end());
}

ScoreboardTable ReadScoreboard(const Level& level) {
    ScoreboardTable t;
    std::vector<IPlayer*> all;
    level.Owner()->GetComponentsInChildren(all, true);
    for (IPlayer* p : all) {
        if (p->PlayerType() == Configuration::PlayerType::Human) {
            t.humans.push_back(p);
            t.humansScore += ScoreOf(p);
        } else {
            t.nextbots.push_back(p);
            if (p->PlayerType() == Configuration::PlayerType::Nextbot) t.nextbotsScore += ScoreOf(p);
        }
    }
    OrderByScore(t.humans);
    OrderByScore(t.nextbots);
    return t;
}
