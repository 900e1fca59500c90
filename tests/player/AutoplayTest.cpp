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

// Along a route it keeps going: a corner once passed is not walked back to,
// which would hold the body shuttling on the spot at a fraction of its pace.
TEST_P(AutoplayTest, WalksItsRoutesAtAPersonsPace) {
    const Case c = GetParam();
    GameWorld world(c.seed);
    arena::Input::Reset();
    world.engine->AddSystem<arena::InputSystem>();
    world.engine->AddSystem<Autoplay>();
    world.Load(c.map, c.side);
    world.BeginRound();
    world.Run(8);
    // Ground covered over whole seconds alive, as the crow flies within each second.
    float covered = 0;
    int seconds = 0;
    arena::Vec3 last = Player::Instance()->RootObject()->GetTransform().Position();
    bool wasAlive = !Player::Instance()->IsDead();
    for (int i = 0; i < 40; ++i) {
        world.Run(1);
        const Player* p = Player::Instance();
        const arena::Vec3 here = p->RootObject()->GetTransform().Position();
        if (wasAlive && !p->IsDead()) {
            covered += glm::distance(arena::Vec3(here.x, 0, here.z), arena::Vec3(last.x, 0, last.z));
            ++seconds;
        }
        last = here;
        wasAlive = !p->IsDead();
    }
    ASSERT_GT(seconds, 10);
    EXPECT_GT(covered / seconds, 2.5f) << "metres a second, on average";
    arena::Input::Reset();
}

INSTANTIATE_TEST_SUITE_P(Sides, AutoplayTest,
                         ::testing::Values(Case{Configuration::MapType::DeDust2, Configuration::PlayerType::Human, 3},
                                           Case{Configuration::MapType::BigCity, Configuration::PlayerType::Nextbot, 1}));

} // namespace
