// A recorded run replayed headless is the same run: the same input in the
// same frames with the same frame times gives the same match, summary for
// summary (the replay does not lean on the devices or the clock).
#include <gtest/gtest.h>

#include <string>

#include "MatchWorld.h"
#include "match/GameWindow.h"
#include "platform/input/Input.h"
#include "platform/input/InputReplay.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "player/Character.h"
#include "player/LookZone.h"
#include "player/Player.h"
#include "player/PlayerJoystick.h"

namespace {

// Ten seconds of a window run's uneven frames, with the stick, the look
// area, the keys and the mouse in use.
std::string Recording() {
    std::string s = "arena-input 1\nseed 11\nmap DeDust2\nside Human\n2 screen 1280 720 1280 720\n";
    for (int f = 2; f < 602; ++f) {
        const std::string n = std::to_string(f) + " ";
        if (f == 40) s += n + "finger down 9 1 0.2 0.7\n" + n + "finger down 9 2 0.8 0.4\n";
        if (f > 40 && f < 300) s += n + "finger move 9 1 0.24 0.6\n" + n + "finger move 9 2 " + std::to_string(0.8 + 0.0002 * f) + " 0.4\n";
        if (f == 300) s += n + "finger up 9 1 0.24 0.6\n" + n + "key down 225 0\n" + n + "key down 26 0\n";
        if (f == 400) s += n + "key up 26 0\n" + n + "mouse down 1 900 300\n" + n + "mouse up 1 900 300\n";
        if (f > 400 && f < 500) s += n + "motion 900 300 " + std::to_string(f % 7 - 3) + " 1\n";
        // Frames of 12 to 25 ms, as a paced window gives them.
        s += n + "end " + std::to_string(0.012 + 0.013 * ((f * 7919) % 101) / 100.0) + "\n";
    }
    return s;
}

// Plays the match of the recording's seed, map and side, fed by the
// recording, and returns its summary.
std::string Replayed(const std::string& text, bool withDurations) {
    std::string error;
    std::optional<arena::InputReplay> replay = arena::InputReplay::Parse(text, "round.txt", error);
    EXPECT_TRUE(replay) << error;
    if (!replay) return {};
    MatchWorld world(*replay->GetHeader().seed);
    arena::Input::Reset();
    auto& input = world.engine->AddSystem<arena::InputSystem>();
    world.Load(Configuration::MapType::DeDust2, Configuration::PlayerType::Human);
    world.BeginRound();
    EXPECT_EQ(world.engine->GetClock().frameCount, replay->FirstFrame());
    while (!replay->Done()) {
        const std::optional<float> dt = replay->Feed(world.engine->GetClock().frameCount, input, error);
        EXPECT_TRUE(dt) << error;
        if (!dt) break;
        world.engine->Frame(withDurations ? *dt : MatchWorld::kFrame);
    }
    EXPECT_FALSE(PlayerJoystick::Instance()->IsActive()); // the stick's finger lifted at frame 300
    // The click on the game view captured the mouse, unless the player has
    // died since and the capture was let go for the windows.
    EXPECT_EQ(arena::Input::LookHeld(), PlayerJoystick::TakesNewTouches());
    std::string summary = HeadlessMatch::Summary();
    arena::Input::Reset();
    return summary;
}

TEST(ReplayedRound, ReplayingARecordingTwiceGivesTheSameMatchAndTheFrameTimesMatter) {
    const std::string text = Recording();
    const std::string first = Replayed(text, true);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(Replayed(text, true), first);
    // The same events at a fixed frame time make another match: the recorded
    // durations are part of the run.
    EXPECT_NE(Replayed(text, false), first);
}

// Two thumbs on a phone, through the device layer: one steers the stick on
// the left, the other presses the armed player's attack button and holds it.
// The gun fires while that finger stays down, the button rides under it, and
// lifting it stops the fire without letting go of the stick.
TEST(ReplayedRound, ASecondFingerOnTheAttackButtonFiresWhileTheStickIsHeld) {
    MatchWorld world;
    arena::Input::Reset();
    auto& input = world.engine->AddSystem<arena::InputSystem>();
    world.Load(Configuration::MapType::BigCity, Configuration::PlayerType::Human);
    world.BeginRound();
    Player* player = Player::Instance();
    player->CharacterCore()->SwitchWeeapon(1);
    world.Frames(2);
    GameWindow* game = Interface::Windows().Game.Get();
    ASSERT_TRUE(game->AttackButtonShown());
    const arena::Vec2 screen(1920, 1080);
    const arena::Vec2 button = game->AttackButton()->ScreenPosition();
    const auto finger = [&](arena::Vec2 at) { return std::to_string(at.x / screen.x) + " " + std::to_string(1 - at.y / screen.y); };
    const arena::Vec2 held = button + arena::Vec2(-40, 30);

    const std::uint64_t first = world.engine->GetClock().frameCount;
    std::string s = "arena-input 1\n" + std::to_string(first) + " screen 1920 1080 1920 1080\n";
    for (std::uint64_t f = first; f < first + 90; ++f) {
        const std::string n = std::to_string(f) + " ";
        const std::uint64_t i = f - first;
        if (i == 0) s += n + "finger down 9 1 0.2 0.7\n";
        if (i > 0 && i < 90) s += n + "finger move 9 1 0.2 0.6\n";
        if (i == 10) s += n + "finger down 9 2 " + finger(button) + "\n";
        if (i > 10 && i < 60) s += n + "finger move 9 2 " + finger(held) + "\n";
        if (i == 60) s += n + "finger up 9 2 " + finger(held) + "\n";
        s += n + "end 0.0166666675\n";
    }
    std::string error;
    std::optional<arena::InputReplay> replay = arena::InputReplay::Parse(s, "thumbs.txt", error);
    ASSERT_TRUE(replay) << error;
    int shotsWhileHeld = 0;
    while (!replay->Done()) {
        const std::uint64_t i = world.engine->GetClock().frameCount - first;
        const std::optional<float> dt = replay->Feed(world.engine->GetClock().frameCount, input, error);
        ASSERT_TRUE(dt) << error;
        world.engine->Frame(*dt);
        if (i == 30) {
            EXPECT_TRUE(LookZone::Instance()->IsActive()) << "the attack finger looks too";
            EXPECT_TRUE(player->CharacterCore()->IsHoldingButtonFire());
            EXPECT_LT(glm::length(game->AttackButton()->ScreenPosition() - held), 1.0f) << "the button rides under the finger";
            EXPECT_TRUE(PlayerJoystick::Instance()->IsActive()) << "the stick keeps its own finger";
        }
        if (i == 59) shotsWhileHeld = player->Stats().shotsFired;
    }
    EXPECT_FALSE(player->IsDead());
    EXPECT_GT(shotsWhileHeld, 1) << "held fire keeps shooting";
    EXPECT_FALSE(player->CharacterCore()->IsHoldingButtonFire()) << "lifting the finger stops the fire";
    EXPECT_FALSE(LookZone::Instance()->IsActive());
    EXPECT_TRUE(PlayerJoystick::Instance()->IsActive()) << "the stick's finger is still down";
    EXPECT_GT(arena::Input::GetAxis(arena::Input::Axis(arena::Input::kVertical)), 0.5f);
    arena::Input::Reset();
}

} // namespace
