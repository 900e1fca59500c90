// Whole rounds on every map with the real engine: kills on both sides,
// respawns, credit, a frozen field after RoundEnd, and repeatability.
#include <gtest/gtest.h>

#include <cmath>

#include "ai/Human.h"
#include "ai/Nextbot.h"
#include "content/HeadlessMatch.h"
#include "content/TemplateTuning.h"
#include "match/ScoreboardOrder.h"
#include "MatchWorld.h"
#include "platform/core/GameObject.h"
#include "player/Player.h"
#include "save/Saves.h"

namespace {

struct Snapshot {
    std::vector<arena::Vec3> positions;
    std::vector<float> health;
};

Snapshot Take(const Level& level) {
    Snapshot s;
    for (const auto& n : level.Nextbots()) {
        s.positions.push_back(n->GetTransform().Position());
        s.health.push_back(n->Health());
    }
    for (const auto& h : level.Humans()) {
        s.positions.push_back(h->GetTransform().Position());
        s.health.push_back(h->Health());
    }
    return s;
}

class WholeRound : public ::testing::TestWithParam<Configuration::MapType> {};

TEST_P(WholeRound, BothSidesKillTheDeadComeBackAndRoundEndFreezesTheField) {
    // A seed under which every map's round has kills on both sides by a wide
    // margin (rounds are chaotic: a change anywhere in physics can swing one
    // map's humans from a dozen kills to none under a given seed).
    MatchWorld world(3);
    world.Load(GetParam(), Configuration::PlayerType::Human);
    world.BeginRound();
    Level* level = world.CurrentLevel();
    const int savedKills = Orvik::Saves::PlayerHumanKills();

    int deathsSeen = 0, comebacks = 0;
    std::vector<bool> wasDead(level->Nextbots().size() + level->Humans().size(), false);
    const double roundLength = 5.0 + Configuration::Data().RoundTime();
    for (double t = 0; t < roundLength + 1 && Interface::GameStatus() != StatusOfGame::RoundEnd; t += 0.25) {
        world.Run(0.25);
        std::size_t i = 0;
        auto track = [&](const IPlayer& p) {
            const bool dead = p.IsDead() || !p.RootObject()->ActiveSelf();
            if (dead && !wasDead[i]) ++deathsSeen;
            if (!dead && wasDead[i]) ++comebacks;
            wasDead[i++] = dead;
        };
        for (const auto& n : level->Nextbots()) track(*n);
        for (const auto& h : level->Humans()) track(*h);
    }
    ASSERT_EQ(Interface::GameStatus(), StatusOfGame::RoundEnd);

    const ScoreboardTable table = ReadScoreboard(*level);
    EXPECT_GT(table.nextbotsScore, 0) << "nextbots kill by touch";
    EXPECT_GT(table.humansScore, 0) << "humans kill nextbots with their weapons";
    EXPECT_GT(deathsSeen, 0);
    EXPECT_GT(comebacks, 0) << "the dead come back";
    // The local player stood still all round: it killed nobody, and the
    // saved counters belong to it alone.
    EXPECT_EQ(Player::Instance()->PlayerInfo()->Score, 0);
    EXPECT_EQ(Orvik::Saves::PlayerHumanKills(), savedKills);

    // After RoundEnd nothing moves, fires or takes damage.
    world.Run(0.5); // let anything in flight land
    const Snapshot before = Take(*level);
    const int humansScore = table.humansScore, nextbotsScore = table.nextbotsScore;
    world.Run(4);
    const Snapshot after = Take(*level);
    for (std::size_t i = 0; i < before.positions.size(); ++i) {
        if (before.health[i] <= 0) continue; // the dead may still be carried by a respawn
        // Horizontally: a human caught in the air by the round's end still
        // falls. The crowd still parts nextbots that stand inside each other,
        // by less than a body radius; walking or chasing for these 4 s would
        // be tens of metres.
        const arena::Vec3 d = after.positions[i] - before.positions[i];
        EXPECT_LT(std::hypot(d.x, d.z), TemplateTuning::Get().nextbot.bodyRadius) << "combatant " << i << " moved";
        EXPECT_FLOAT_EQ(before.health[i], after.health[i]) << "combatant " << i << " was hurt";
    }
    const ScoreboardTable later = ReadScoreboard(*level);
    EXPECT_EQ(later.humansScore, humansScore);
    EXPECT_EQ(later.nextbotsScore, nextbotsScore);
}

INSTANTIATE_TEST_SUITE_P(Maps, WholeRound, ::testing::ValuesIn(AllMaps()));

TEST(WholeRound, SameSeedGivesTheSameScoreboard) {
    std::string first;
    for (int run = 0; run < 2; ++run) {
        MatchWorld world(33);
        world.Load(Configuration::MapType::DeDust2, Configuration::PlayerType::Human);
        world.BeginRound();
        world.Run(60);
        const std::string summary = HeadlessMatch::Summary();
        if (run == 0) first = summary;
        else EXPECT_EQ(summary, first);
    }
}

} // namespace
