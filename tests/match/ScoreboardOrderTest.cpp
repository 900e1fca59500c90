/*
 * Checks how players are ordered for the scoreboard and when the humans count as winners. Each
 * ordering case builds one dummy per score, sorts pointers to them in place, and turns the result
 * back into indices to compare.
 */
#include <gtest/gtest.h>

#include "match/ScoreboardOrder.h"
#include "support/TargetDummy.h"

namespace {

TEST(ScoreboardOrder, HighestFirstAndLaterFoundFirstAmongEqualScores) {
    struct Case {
        std::vector<int> scores;  // in hierarchy order
        std::vector<int> expected; // indices, top row first
    };
    const Case cases[] = {
        {{0, 0, 0}, {2, 1, 0}},          // all equal: reverse of hierarchy order
        {{1, 3, 2}, {1, 2, 0}},
        {{2, 5, 2, 5}, {3, 1, 2, 0}},    // ties: the later one first
        {{}, {}},
    };
    for (const Case& c : cases) {
        // Owns the dummies; players holds plain pointers into it, so it must outlive the sort and
        // the lookup below.
        std::vector<std::unique_ptr<TargetDummy>> spies;
        std::vector<IPlayer*> players;
        for (int s : c.scores) {
            spies.push_back(std::make_unique<TargetDummy>());
            spies.back()->info->Score = s;
            players.push_back(spies.back().get());
        }
        OrderByScore(players);
        std::vector<int> got;
        for (IPlayer* p : players)
            for (std::size_t i = 0; i < spies.size(); ++i)
                if (p == spies[i].get()) got.push_back(static_cast<int>(i));
        EXPECT_EQ(got, c.expected);
    }
}

// Winning takes strictly more points: 7 to 7 is no win, 8 to 7 is.
TEST(ScoreboardOrder, ATieIsNotAHumansWin) {
    ScoreboardTable t;
    t.humansScore = 7;
    t.nextbotsScore = 7;
    EXPECT_FALSE(t.HumansWins());
    t.humansScore = 8;
    EXPECT_TRUE(t.HumansWins());
}

} // namespace
