/*
 * Checks the game window in a headless world: the clock's text, a round timed from countdown to
 * end, the guard against a second start, and the jump and run bars. Each test that needs the
 * window loads a map first and only then fetches it. Time passes only when a test steps the world,
 * so the round tests measure simulated seconds, not real ones.
 */
#include <gtest/gtest.h>

#include "match/GameWindow.h"
#include "match/RespawnWindow.h"
#include "MatchWorld.h"
#include "platform/core/GameObject.h"
#include "ui/MenuWindow.h"

namespace {

TEST(RoundClock, FormatsMinutesAndSecondsWithLeadingZeros) {
    // Minutes do not roll over into hours: 3601 seconds is 60 full minutes and 1 second, so the
    // text is 60:01.
    const std::pair<int, const char*> cases[] = {{90, "01:30"}, {1, "00:01"}, {59, "00:59"}, {60, "01:00"}, {3601, "60:01"}, {180, "03:00"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(GameWindow::FormatRoundTime(seconds), text) << seconds;
}

TEST(RoundClock, NinetySecondRoundEndsNinetyFiveSecondsAfterStartGame) {
    MatchWorld world(3, [](nlohmann::json& doc) { doc["_roundTime"] = 90; });
    world.Load(Configuration::MapType::BigCity, Configuration::PlayerType::Human);
    GameWindow* game = Interface::Windows().Game.Get();
    ASSERT_NE(game, nullptr);
    world.BeginRound();
    EXPECT_EQ(Interface::GameStatus(), StatusOfGame::Game);
    EXPECT_TRUE(game->StartTimerActive());
    EXPECT_EQ(game->StartTimerText(), "5");

    std::string first, last;
    double endedAt = -1;
    const double start = world.engine->GetClock().time;
    // The limit of 100 simulated seconds keeps a round that never ends from hanging the test;
    // endedAt then stays -1 and the check below fails.
    while (world.engine->GetClock().time - start < 100 && endedAt < 0) {
        world.Frames(1);
        const std::string& text = game->RoundTimerText();
        // Empty text and 00:00 are skipped, so first and last hold only values with time left on
        // the clock.
        if (!text.empty() && text != "00:00") {
            if (first.empty()) first = text;
            last = text;
        }
        if (Interface::GameStatus() == StatusOfGame::RoundEnd) endedAt = world.engine->GetClock().time - start;
    }
    EXPECT_EQ(first, "01:30");
    EXPECT_EQ(last, "00:01");
    // 5 seconds of countdown plus the 90 of the round make 95; the end is seen only at whole
    // frames, hence the slack of two.
    EXPECT_NEAR(endedAt, 95.0, 2 * MatchWorld::kFrame);
    EXPECT_FALSE(game->StartTimerActive());
    EXPECT_TRUE(Interface::Windows().Respawn->Opened()) << "the end-of-round view opens";
}

TEST(RoundClock, SecondStartGameDuringARoundIsIgnoredAndHideAllTimersStopsBoth) {
    MatchWorld world;
    world.Load(Configuration::MapType::BigCity, Configuration::PlayerType::Human);
    GameWindow* game = Interface::Windows().Game.Get();
    world.BeginRound();
    world.Run(6); // countdown over, round running
    const std::string before = game->RoundTimerText();
    game->StartGame();
    EXPECT_FALSE(game->StartTimerActive()) << "no new countdown while the round runs";
    game->HideAllTimers();
    EXPECT_EQ(game->RunningSequences(), 0);
    world.Run(3);
    EXPECT_EQ(game->RoundTimerText(), before) << "the clock stopped";
    // Stopping the timers does not end the round; the status stays as it was.
    EXPECT_EQ(Interface::GameStatus(), StatusOfGame::Game);
}

TEST(GameWindowBars, JumpButtonAndRunBarFollowTheirValues) {
    MatchWorld world;
    world.Load(Configuration::MapType::BigCity, Configuration::PlayerType::Human);
    GameWindow* game = Interface::Windows().Game.Get();
    arena::GameObject* hud = game->Owner()->GetTransform().Find("Hud")->Owner();
    arena::GameObject* jump = hud->GetTransform().Find("JumpButton")->Owner();
    arena::GameObject* run = hud->GetTransform().Find("RunBar")->Owner();
    game->RedrawJumpTime(0);
    EXPECT_FALSE(jump->ActiveSelf());
    game->RedrawJumpTime(0.01f);
    EXPECT_TRUE(jump->ActiveSelf());
    // The run bar hides when full, at 1, and shows at 0.99, while the jump button hides at 0 and
    // shows from the smallest value tested.
    game->UpdateRunEnergy(1);
    EXPECT_FALSE(run->ActiveSelf());
    game->UpdateRunEnergy(0.99f);
    EXPECT_TRUE(run->ActiveSelf());
    EXPECT_FLOAT_EQ(game->RunBarValue(), 0.99f);
}

} // namespace
