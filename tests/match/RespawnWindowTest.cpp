/*
 * Plays matches in a headless game world and checks what the respawn and scoreboard windows show
 * and what they change: coins, titles, verdicts, the round count, the player object and the return
 * to the menu. A test loads one map for one side, writes scores or the game status straight into
 * the level, then opens a window and reads the result. Scores and status have to be in place
 * before the window is shown, as its content is checked right after. Windows, status and player
 * are reached through global accessors, so each test, and each side within one, builds its own
 * world.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ai/Human.h"
#include "ai/Nextbot.h"
#include "match/GameWindow.h"
#include "match/LeaderboardItem.h"
#include "match/RespawnWindow.h"
#include "match/ScoreboardWindow.h"
#include "MatchWorld.h"
#include "platform/core/GameObject.h"
#include "player/Player.h"
#include "platform/render/ScreenTint.h"
#include "player/ScreenEffects.h"
#include "save/Saves.h"
#include "ui/LeaderboardWindow.h"
#include "ui/MenuWindow.h"

namespace {

constexpr auto BigCity = Configuration::MapType::BigCity;
constexpr auto HumanSide = Configuration::PlayerType::Human;
constexpr auto NextbotSide = Configuration::PlayerType::Nextbot;

// Every combatant's score to 0, then `humans` kills to the first AI human and
// `nextbots` to the first nextbot.
void SetSums(Level& level, int humans, int nextbots) {
    std::vector<IPlayer*> all;
    level.Owner()->GetComponentsInChildren(all, true);
    // Cases share one level, so a score left from the case before would otherwise count towards a
    // side's sum.
    for (IPlayer* p : all) p->PlayerInfo()->Score = 0;
    // Both lists must hold at least one combatant, as front() of an empty one is undefined. The
    // whole sum sits on one AI, so the local player stays at 0.
    level.Humans().front()->PlayerInfo()->Score = humans;
    level.Nextbots().front()->PlayerInfo()->Score = nextbots;
}

int Outlined(const ScoreboardWindow::Rows& rows) {
    int n = 0;
    // Dereferences each row, so it may be called only while the board is shown: hiding destroys
    // the rows.
    for (const auto& [player, row] : rows) n += row->PlayerOutlineShown() ? 1 : 0;
    return n;
}

TEST(RespawnWindow, RewardGoesToTheWinningSideOnlyAtTheEndOfARound) {
    struct Case {
        Configuration::PlayerType side;
        int humans, nextbots;
        bool endOfRound;
        bool reward;
    };
    const Case cases[] = {
        {HumanSide, 8, 7, true, true},
        {HumanSide, 7, 7, true, false},   // a tie is a Nextbot win
        {HumanSide, 7, 8, true, false},
        {HumanSide, 8, 7, false, false},  // no coins after a death
        {NextbotSide, 7, 7, true, true},
        {NextbotSide, 8, 7, true, false},
        {NextbotSide, 3, 9, false, false},
    };
    // The local player's side is fixed when the map loads, so each side gets a fresh world and
    // runs only its own cases.
    for (auto side : {HumanSide, NextbotSide}) {
        MatchWorld world;
        Level* level = world.Load(BigCity, side);
        RespawnWindow* respawn = Interface::Windows().Respawn.Get();
        for (const Case& c : cases) {
            if (c.side != side) continue;
            SetSums(*level, c.humans, c.nextbots);
            // The balance carries over from case to case, so only the difference counts. For a
            // human player 8:7 at the end of a round adds 100, while 7:7 adds 0.
            const int coins = Orvik::Saves::Coins();
            // Showing the window is what pays the reward: the balance is compared before any
            // respawn.
            respawn->Show(c.endOfRound);
            const char* what = c.endOfRound ? "end of round" : "death";
            EXPECT_EQ(Orvik::Saves::Coins() - coins, c.reward ? 100 : 0) << what << " " << c.humans << ":" << c.nextbots;
            EXPECT_EQ(respawn->RewardShown(), c.reward) << what << " " << c.humans << ":" << c.nextbots;
            // Strictly greater, so 7:7 is no human win. It holds in the death view too, where no
            // reward is paid.
            EXPECT_EQ(Interface::Windows().Scoreboard->HumansWins(), c.humans > c.nextbots);
            // Closing and running a frame lets the old scoreboard rows be destroyed before the
            // next case shows new ones.
            respawn->Hide();
            world.Frames(1);
        }
    }
}

// The death view opens while the round runs: its scoreboard says who leads,
// never who won; the end-of-round view names the winner (a tie: nextbots).
TEST(Scoreboard, VerdictNamesAWinnerOnlyOnceTheRoundIsOver) {
    MatchWorld world;
    Level* level = world.Load(BigCity, HumanSide);
    RespawnWindow* respawn = Interface::Windows().Respawn.Get();
    struct Case {
        int humans, nextbots;
        StatusOfGame status;
        const char* verdict;
    };
    const Case cases[] = {
        {8, 7, StatusOfGame::Game, "Humans lead"},     {7, 8, StatusOfGame::Game, "Nextbots lead"},
        {7, 7, StatusOfGame::Game, "Scores level"},    {8, 7, StatusOfGame::RoundEnd, "Humans win"},
        {7, 8, StatusOfGame::RoundEnd, "Nextbots win"}, {7, 7, StatusOfGame::RoundEnd, "Nextbots win"},
    };
    for (const Case& c : cases) {
        SetSums(*level, c.humans, c.nextbots);
        // Status and the Show argument are changed together, so the two never contradict each
        // other. The same 7:7 then reads "Scores level" during the game and "Nextbots win" at the
        // end of the round.
        Interface::SetGameStatus(c.status);
        respawn->Show(c.status == StatusOfGame::RoundEnd);
        EXPECT_EQ(Interface::Windows().Scoreboard->VerdictText(), c.verdict) << c.humans << ":" << c.nextbots;
        respawn->Hide();
        world.Frames(1);
    }
}

TEST(RespawnWindow, TitlesOfBothViewsAndTheRoundCountRising) {
    // A short round lets two of them finish within the limits given to RunUntil below.
    MatchWorld world(2, [](nlohmann::json& doc) { doc["_roundTime"] = 2; });
    Level* level = world.Load(BigCity, HumanSide);
    RespawnWindow* respawn = Interface::Windows().Respawn.Get();
    respawn->Show(false);
    EXPECT_EQ(respawn->TitleText(), "You was killed");
    EXPECT_FALSE(respawn->SelectSideShown());
    EXPECT_EQ(level->CurrentRound, 1) << "a death does not count a round";
    // Closes the death view, so that the window found open in the loop can only have been opened
    // by the end of a round.
    respawn->Respawn();
    EXPECT_FALSE(respawn->Opened());

    world.BeginRound();
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(world.RunUntil([] { return Interface::GameStatus() == StatusOfGame::RoundEnd; }, 10)) << round;
        EXPECT_TRUE(respawn->Opened());
        EXPECT_TRUE(respawn->EndOfRound());
        // The title names the round just finished while the counter has already moved on: in the
        // first pass the title says 1 and CurrentRound is 2.
        EXPECT_EQ(respawn->TitleText(), "完成第" + std::to_string(round) + "轮!");
        EXPECT_TRUE(respawn->SelectSideShown());
        EXPECT_EQ(level->CurrentRound, round + 1);
        // Puts the status back to Game. Without that the next RunUntil would return at once on the
        // old RoundEnd.
        respawn->Respawn();
        EXPECT_EQ(Interface::GameStatus(), StatusOfGame::Game);
        EXPECT_TRUE(Interface::Windows().Game->StartTimerActive()) << "the next round counts down";
    }
}

TEST(RespawnWindow, RoundEndRespawnsADeadPlayerBeforeTheEndOfRoundView) {
    MatchWorld world(4, [](nlohmann::json& doc) { doc["_roundTime"] = 2; });
    world.Load(BigCity, HumanSide);
    world.BeginRound();
    Player* player = Player::Instance();
    RespawnWindow* respawn = Interface::Windows().Respawn.Get();
    world.Run(6);
    player->SetHealth(0); // killed: the death view is open
    // The death view is left open on purpose. Since the window is open before and after the round
    // ends, only EndOfRound and the title tell the two views apart.
    respawn->Show(false);
    ASSERT_TRUE(world.RunUntil([] { return Interface::GameStatus() == StatusOfGame::RoundEnd; }, 10));
    EXPECT_FALSE(player->IsDead()) << "respawned before the end-of-round view";
    EXPECT_TRUE(respawn->Opened());
    EXPECT_TRUE(respawn->EndOfRound());
    EXPECT_EQ(respawn->TitleText(), "完成第1轮!");
}

TEST(RespawnWindow, RespawningOnTheOtherSideMakesANewPlayerAndReloadsTheLeaderboard) {
    MatchWorld world;
    world.Load(BigCity, HumanSide);
    RespawnWindow* respawn = Interface::Windows().Respawn.Get();
    LeaderboardWindow* leaderboard = Interface::Windows().Leaderboard.Get();
    // A reference that turns false once the player is destroyed, so it can still be tested after
    // the swap, when a raw pointer would dangle.
    arena::Ref<Player> first(Player::Instance());

    respawn->Show(true);
    respawn->Respawn(); // same side
    EXPECT_EQ(Player::Instance(), first.Get());
    // Destruction may show only after a frame, so one passes before the player is said to have
    // survived.
    world.Frames(1);
    EXPECT_TRUE(first);

    Interface::SetGameStatus(StatusOfGame::RoundEnd);
    respawn->Show(true);
    // The selection starts at the current side, which is why the respawn above, made without
    // selecting, kept the same player.
    EXPECT_EQ(respawn->SelectedType(), HumanSide);
    respawn->SelectPlayerType(false);
    respawn->Respawn();
    Player* second = Player::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.Get());
    EXPECT_EQ(second->PlayerType(), NextbotSide);
    EXPECT_EQ(second->Owner()->GetTransform().Parent(), &world.CurrentLevel()->Owner()->GetTransform());
    // Respawning only marks the list as stale. It is filled again during the next frames, so its
    // items are read after those.
    EXPECT_FALSE(leaderboard->PlayersLoaded);
    world.Frames(2);
    EXPECT_FALSE(first) << "the old player is gone";
    EXPECT_TRUE(leaderboard->PlayersLoaded);
    // Stops the test on a wrong size, since front() below needs a row. Ten is fewer than the 26
    // nextbots on this side.
    ASSERT_EQ(leaderboard->Items().size(), 10u);
    EXPECT_EQ(leaderboard->Items().front().first.Get(), static_cast<IPlayer*>(second));
    for (const auto& [p, row] : leaderboard->Items()) EXPECT_EQ(p->PlayerType(), NextbotSide);
}

TEST(RespawnWindow, MenuDestroysTheLevelClearsTheTintAndShowsTheMenu) {
    MatchWorld world;
    world.Load(BigCity, HumanSide);
    world.BeginRound();
    world.Run(1);
    RespawnWindow* respawn = Interface::Windows().Respawn.Get();
    respawn->Show(false);
    ScreenEffects::Instance()->ShowWeaponEffect(ScreenEffects::Effects::Death, 1);
    // Leaves the fade part of the way through when the menu is called; a finished one could not
    // show that it gets stopped.
    world.Run(0.5);
    respawn->Menu();
    world.Frames(1);
    EXPECT_EQ(world.CurrentLevel(), nullptr);
    EXPECT_EQ(Player::Instance(), nullptr);
    EXPECT_FALSE(respawn->Opened());
    EXPECT_FALSE(Interface::Windows().Scoreboard->Opened());
    EXPECT_FALSE(Interface::Windows().Leaderboard->Opened());
    EXPECT_TRUE(Interface::Windows().Menu->Opened()) << "never a blank screen";
    EXPECT_EQ(Interface::GameStatus(), StatusOfGame::Game) << "the status stays until the next map";
    // Gives a fade that was still alive time to write its tint again, so a single reset at the
    // call would not be enough to pass.
    world.Run(1);
    const arena::Color tint = ScreenEffects::Instance()->GetComponent<arena::ScreenTint>()->Filter();
    EXPECT_EQ(tint, (arena::Color{1, 1, 1, 1})) << "the death fade still running was stopped";
}

TEST(Scoreboard, BothSidesRowsWithTheLocalPlayerOutlined) {
    // The local player counts on the chosen side, so one place moves between them: 15 + 25 and 14
    // + 26 both make 40.
    for (auto [side, humans, nextbots] : {std::tuple{HumanSide, 15u, 25u}, std::tuple{NextbotSide, 14u, 26u}}) {
        MatchWorld world;
        Level* level = world.Load(BigCity, side);
        SetSums(*level, 0, 0);
        ScoreboardWindow* board = Interface::Windows().Scoreboard.Get();
        board->Show();
        ASSERT_EQ(board->HumansItems().size(), humans);
        ASSERT_EQ(board->NextbotsItems().size(), nextbots);
        const ScoreboardWindow::Rows& own = side == HumanSide ? board->HumansItems() : board->NextbotsItems();
        const ScoreboardWindow::Rows& other = side == HumanSide ? board->NextbotsItems() : board->HumansItems();
        EXPECT_EQ(Outlined(own), 1);
        EXPECT_EQ(Outlined(other), 0);
        // With the count of one above, this ties the outline to the local player's row and to no
        // other.
        for (const auto& [player, row] : own)
            EXPECT_EQ(row->PlayerOutlineShown(), player.Get() == static_cast<IPlayer*>(Player::Instance()));
        // All at 0: the one found last in the level stands on top, the first at the bottom.
        EXPECT_EQ(board->HumansItems().back().first.Get(), side == HumanSide ? static_cast<IPlayer*>(Player::Instance())
                                                                             : static_cast<IPlayer*>(level->Humans().front().Get()));
        EXPECT_EQ(board->HumansItems().front().first.Get(), static_cast<IPlayer*>(level->Humans().back().Get()));
        // The list order is also the order of the row objects under their parent, so sorting has
        // to move both.
        for (std::size_t i = 0; i < board->HumansItems().size(); ++i)
            EXPECT_EQ(board->HumansItems()[i].second->Owner()->GetTransform().SiblingIndex(), static_cast<int>(i));
        EXPECT_FALSE(board->HumansWins());

        board->Hide();
        world.Frames(1);
        for (const auto& [player, row] : board->HumansItems()) EXPECT_FALSE(row) << "hiding destroys the rows";
    }
}

TEST(Scoreboard, RowShowsNameScoreAndResetsOnSet) {
    MatchWorld world;
    Level* level = world.Load(BigCity, HumanSide);
    SetSums(*level, 4, 2);
    ScoreboardWindow* board = Interface::Windows().Scoreboard.Get();
    board->Show();
    // Rows stand highest score first, so the AI given 4 comes before the others at 0.
    LeaderboardItem* top = board->HumansItems().front().second.Get();
    EXPECT_EQ(top->ViewScore(), 4);
    EXPECT_EQ(top->ScoreText(), "4");
    EXPECT_EQ(top->NameText(), level->Humans().front()->PlayerInfo()->Name);
    // Set clears the score in the row alone. The verdict checked last still rests on 4:2, so the
    // humans go on winning.
    top->Set("Someone", arena::Color{1, 0, 0, 1});
    EXPECT_EQ(top->ViewScore(), 0);
    EXPECT_EQ(top->ScoreText(), "0");
    EXPECT_TRUE(board->HumansWins());
}

} // namespace
