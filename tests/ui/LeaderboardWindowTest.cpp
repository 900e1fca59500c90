/*
 * Drives the leaderboard in a loaded level and reads its rows back. LoadPlayers starts a fill that
 * goes on over later frames and sets PlayersLoaded when done, so each test runs frames before it
 * looks at the rows. Passing true fills the board in one frame, passing false adds the rows over
 * several seconds. After that, UpdateScore re-sorts the board, and the tests compare the order
 * before and after.
 */
#include <gtest/gtest.h>

#include "ai/Human.h"
#include "ai/Nextbot.h"
#include "match/LeaderboardItem.h"
#include "platform/core/GameObject.h"
#include "player/Player.h"
#include "support/GameWorld.h"
#include "ui/LeaderboardWindow.h"

namespace {

constexpr auto BigCity = Configuration::MapType::BigCity;

// Takes the players out in display order as raw pointers, so that a whole board can be compared in
// one expectation.
std::vector<IPlayer*> Shown(const LeaderboardWindow& board) {
    std::vector<IPlayer*> out;
    for (const auto& [player, row] : board.Items()) out.push_back(player.Get());
    return out;
}

TEST(LeaderboardWindow, FillsThePlayerAndTheFirstNineOfItsSideInSceneOrder) {
    for (auto side : {Configuration::PlayerType::Human, Configuration::PlayerType::Nextbot}) {
        GameWorld world;
        Level* level = world.Load(BigCity, side);
        LeaderboardWindow* board = Interface::Windows().Leaderboard.Get();
        board->Show();
        board->LoadPlayers(true);
        // LoadPlayers has returned but the fill is not over; PlayersLoaded is what tells the two
        // apart.
        EXPECT_FALSE(board->PlayersLoaded);
        world.Frames(1);
        EXPECT_TRUE(board->PlayersLoaded) << "a forced fill ends one frame after it starts";
        // The player comes first, then nine of the same side: ten rows.
        std::vector<IPlayer*> expected{Player::Instance()};
        for (int i = 0; i < 9; ++i)
            expected.push_back(side == Configuration::PlayerType::Human ? static_cast<IPlayer*>(level->Humans()[i].Get())
                                                                         : static_cast<IPlayer*>(level->Nextbots()[i].Get()));
        EXPECT_EQ(Shown(*board), expected);
        for (const auto& [player, row] : board->Items()) EXPECT_FALSE(row->PlayerOutlineShown()) << "no outline here";

        // A second fill removes the old rows before making new ones.
        std::vector<arena::Ref<LeaderboardItem>> old;
        // Held as Refs, which turn false when a row is destroyed, so the check below needs no
        // dangling pointer.
        for (const auto& [player, row] : board->Items()) old.push_back(row);
        board->LoadPlayers(true);
        world.Frames(1);
        for (const auto& row : old) EXPECT_FALSE(row);
        EXPECT_EQ(board->Items().size(), 10u);
    }
}

TEST(LeaderboardWindow, OneByOneFillTakesFourToSixSeconds) {
    GameWorld world(9);
    world.Load(BigCity, Configuration::PlayerType::Human);
    LeaderboardWindow* board = Interface::Windows().Leaderboard.Get();
    board->Show();
    const double start = world.Time();
    board->LoadPlayers(false);
    // The limit of 8 lies above the 6 allowed, so a slightly slow fill fails on the measured time
    // and not on a bare timeout.
    ASSERT_TRUE(world.RunUntil([board] { return board->PlayersLoaded; }, 8));
    const double took = world.Time() - start;
    EXPECT_GE(took, 4.0);
    // The end is noticed at frame steps, hence two frames of slack.
    EXPECT_LE(took, 6.0 + 2 * GameWorld::kFrame);
    EXPECT_EQ(board->Items().size(), 10u);
}

TEST(LeaderboardWindow, KillsReSortAndTiesSwapAtEveryReSort) {
    GameWorld world;
    Level* level = world.Load(BigCity, Configuration::PlayerType::Human);
    LeaderboardWindow* board = Interface::Windows().Leaderboard.Get();
    board->Show();
    board->LoadPlayers(true);
    world.Frames(1);
    // Row 0 is the player, so these are three others, all at score 0.
    IPlayer* a = board->Items()[1].first.Get();
    IPlayer* b = board->Items()[2].first.Get();
    IPlayer* c = board->Items()[3].first.Get();
    c->PlayerInfo()->Score = 2;
    board->UpdateScore(c);
    EXPECT_EQ(board->Items().front().first.Get(), c);
    EXPECT_EQ(board->Items().front().second->ScoreText(), "2");
    EXPECT_EQ(board->Items().front().second->Owner()->GetTransform().SiblingIndex(), 0);
    // Gives the row index, or -1 for somebody not on the board.
    auto position = [board](IPlayer* p) {
        for (std::size_t i = 0; i < board->Items().size(); ++i)
            if (board->Items()[i].first.Get() == p) return static_cast<int>(i);
        return -1;
    };
    // Recorded and not assumed, because the first re-sort may already have swapped the tied rows.
    const bool aFirst = position(a) < position(b);
    board->UpdateScore(c); // everybody else still tied at 0
    EXPECT_EQ(position(a) < position(b), !aFirst) << "tied rows swap";
    board->UpdateScore(c);
    EXPECT_EQ(position(a) < position(b), aFirst) << "and back";

    const auto before = Shown(*board);
    Nextbot* nextbot = level->Nextbots().front().Get();
    // The score would be the highest on the board, so a missing check of the side would show.
    nextbot->PlayerInfo()->Score = 5;
    board->UpdateScore(nextbot);
    EXPECT_EQ(Shown(*board), before) << "a kill on the other side changes nothing";
}

} // namespace
