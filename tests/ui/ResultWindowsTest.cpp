/*
 * Drives the win and loss windows through the calls the game makes on them and checks the round
 * status, the visibility of their objects and the haptic pulses. Time is stepped with world.Run,
 * which lets the tests look at both sides of the one-second delay. Haptic counts are compared with
 * the saved vibration setting, because no pulse is expected when it is off.
 */
#include <gtest/gtest.h>

#include "match/Interface.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/input/Haptics.h"
#include "save/Saves.h"
#include "support/GameWorld.h"
#include "ui/CompleteWindow.h"
#include "ui/FailWindow.h"

namespace {

using arena::Haptics::Pattern;

class ResultWindows : public ::testing::Test {
protected:
    // The members are built before this body runs, so world already exists when the windows are
    // looked up.
    ResultWindows() {
        arena::Haptics::Reset();
        complete = Interface::Windows().Complete.Get();
        fail = Interface::Windows().Fail.Get();
    }
    ~ResultWindows() override { arena::Haptics::Reset(); }
    GameWorld world;
    CompleteWindow* complete = nullptr;
    FailWindow* fail = nullptr;
};

TEST_F(ResultWindows, CompleteEndsThePlayAtOnceAndAppearsOneSecondLater) {
    ASSERT_NE(complete, nullptr);
    Interface::SetGameStatus(StatusOfGame::Game);
    complete->Show();
    EXPECT_EQ(Interface::GameStatus(), StatusOfGame::RoundEnd);
    EXPECT_TRUE(complete->Opened());
    EXPECT_FALSE(complete->Owner()->ActiveSelf());
    EXPECT_EQ(arena::Haptics::PlayedCount(Pattern::Success), Orvik::Saves::Vibro() ? 1 : 0);
    // 0.9 s stays short of the delay; the further 0.2 s makes 1.1 s and passes it.
    world.Run(0.9);
    EXPECT_FALSE(complete->Owner()->ActiveSelf());
    world.Run(0.2);
    EXPECT_TRUE(complete->Owner()->ActiveSelf());
}

TEST_F(ResultWindows, AHideDuringTheDelayLeavesTheCompleteWindowHidden) {
    complete->Show();
    world.Run(0.5);
    complete->Hide();
    EXPECT_FALSE(complete->Opened());
    // 1.5 s in total, so a delayed appearance that outlived Hide would show up here.
    world.Run(1.0);
    EXPECT_FALSE(complete->Owner()->ActiveSelf());
    EXPECT_FALSE(complete->Opened());
}

TEST_F(ResultWindows, NextWrapsTheLocationPastTheLastLevelWhileTheLevelKeepsGrowing) {
    const int levels = arena::Resources::CountTemplatesIn("Levels");
    // max keeps the index at 0 if no levels are found. With 5 levels the start is 4, the last one,
    // and Next must go to 0.
    Orvik::Saves::Location() = std::max(levels - 1, 0);
    const int level = Orvik::Saves::Level();
    complete->Show();
    world.Run(1.1);
    complete->Next();
    EXPECT_EQ(Orvik::Saves::Level(), level + 1);
    EXPECT_EQ(Orvik::Saves::Location(), 0);
    EXPECT_FALSE(complete->Owner()->ActiveSelf());
    EXPECT_EQ(arena::Haptics::PlayedCount(Pattern::LightImpact), Orvik::Saves::Vibro() ? 1 : 0);
}

TEST_F(ResultWindows, FailShowsAtOnceAndRestartCloses) {
    ASSERT_NE(fail, nullptr);
    fail->Show();
    EXPECT_EQ(Interface::GameStatus(), StatusOfGame::RoundEnd);
    EXPECT_TRUE(fail->Opened());
    EXPECT_TRUE(fail->Owner()->ActiveSelf());
    EXPECT_EQ(arena::Haptics::PlayedCount(Pattern::Failure), Orvik::Saves::Vibro() ? 1 : 0);
    fail->Restart();
    EXPECT_FALSE(fail->Opened());
    EXPECT_FALSE(fail->Owner()->ActiveSelf());
}

} // namespace
