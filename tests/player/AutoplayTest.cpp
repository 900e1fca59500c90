// The autoplay bot plays through the controls only: on the Human side it
// picks up guns and fires them at nextbots, on the Nextbot side it runs
// humans down.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "player/Autoplay.h"
#include "player/Player.h"
#include "support/GameWorld.h"

namespace {

struct Case {
    Configuration::MapType map;
    Configuration::PlayerType side;
    std::uint64_t seed;
};

class AutoplayTest : public ::testing::TestWithParam<Case> {};

TEST_P(AutoplayTest, PlaysARoundThroughTheControls) {
    const Case c = GetParam();
    GameWorld world(c.seed);
    arena::Input::Reset();
    world.engine->AddSystem<arena::InputSystem>(); // closes each input frame, as in a headless run
    world.engine->AddSystem<Autoplay>();
    world.Load(c.map, c.side);
    world.BeginRound();
    const arena::Vec3 start = Player::Instance()->RootObject()->GetTransform().Position();
    world.Run(8); // the countdown, when a Nextbot-side player stands still, and a few seconds more
    EXPECT_GT(glm::distance(start, Player::Instance()->RootObject()->GetTransform().Position()), 3.0f)
        << "it moved off its spawn point";
    world.Run(100);
    const PlayerStats& s = Player::Instance()->Stats();
    EXPECT_GT(s.kills, 0);
    if (c.side == Configuration::PlayerType::Human) {
        EXPECT_GT(s.pickUps, 0);
        EXPECT_GT(s.shotsFired, 0);
    }
    arena::Input::Reset();
}

INSTANTIATE_TEST_SUITE_P(Sides, AutoplayTest,
                         ::testing::Values(Case{Configuration::MapType::DeDust2, Configuration::PlayerType::Human, 2},
                                           Case{Configuration::MapType::BigCity, Configuration::PlayerType::Nextbot, 1}));

} // namespace
