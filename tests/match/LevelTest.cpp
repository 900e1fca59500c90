/*
 * Loads real maps into a headless game, steps its clock by frames or seconds, and checks who is on
 * the level and where. Each test builds its own MatchWorld, so no level carries over between
 * tests, and reaches the level through CurrentLevel() after Load. Respawn tests put a combatant
 * into its dead state by hand, start the respawn, then look just before and just after the moment
 * it is due. The parameterised test repeats the spawn checks per map, and the last one counts
 * scoreboard rows for either side.
 */
#include <gtest/gtest.h>

#include "ai/Human.h"
#include "ai/Nextbot.h"
#include "match/NavMeshTools.h"
#include "match/ScoreboardOrder.h"
#include "MatchWorld.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavAreas.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavWorld.h"
#include "player/Player.h"

constexpr auto BigCity = Configuration::MapType::BigCity;
constexpr auto Labyrinth = Configuration::MapType::Labyrinth;
constexpr auto HumanSide = Configuration::PlayerType::Human;

namespace {

// On the "Loot" area of the mesh of `agentType` (the humans' mesh by default).
bool OnLootArea(arena::Engine& engine, const arena::Vec3& p, int agentType = arena::kDefaultAgentType, float within = 0.6f) {
    arena::NavHit hit;
    // The mask admits Loot alone, so a point on other walkable ground fails unless Loot lies
    // within `within` metres. Only success counts; the sampled position is dropped.
    return engine.GetSystem<arena::NavWorld>()->SamplePosition(p, within, arena::NavAreas::Mask(arena::NavAreas::kLoot), hit, agentType);
}

TEST(Level, LoadingAMapWhileAnotherIsLoadedReplacesTheLevel) {
    MatchWorld world;
    world.Load(Labyrinth, HumanSide);
    // A Ref turns false once its object is gone, which a raw pointer could not show. Destruction
    // completes with the next frame, so Owner() is still readable right after the second LoadMap.
    arena::Ref<Level> first(world.CurrentLevel());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Nextbots().size(), 25u);
    EXPECT_EQ(first->Humans().size(), 14u);

    Map::Instance()->LoadMap(BigCity);
    Level* second = world.CurrentLevel();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.Get()) << "the new level registers itself when created";
    EXPECT_TRUE(first->Owner()->IsDestroyed()) << "the old level goes before the new template is made";
    world.Frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(second->Nextbots().size(), 25u);
    EXPECT_EQ(second->CurrentRound, 1);
    EXPECT_NE(Player::Instance(), nullptr);

    Map::Instance()->DestroyMap();
    Map::Instance()->DestroyMap(); // twice: nothing more happens
    world.Frames(1);
    EXPECT_EQ(world.CurrentLevel(), nullptr);
    Map::Instance()->DestroyMap();
}

TEST(Level, RandomPointFallsBackToTheCentreOffTheMesh) {
    MatchWorld world;
    world.Load(BigCity, HumanSide);
    const arena::Vec3 far{5000, 0, 5000};
    // The generator's draw counter keeps running, so only the difference counts.
    const std::uint64_t before = arena::Random().Draws();
    EXPECT_EQ(Velkaro::Tools::NavMesh::RandomPoint(far, 5, "Loot"), far);
    EXPECT_EQ(arena::Random().Draws() - before, 20u) << "20 attempts, one draw each";
    EXPECT_EQ(Velkaro::Tools::NavMesh::RandomPoint(far, 5, "NoSuchArea"), far);
    const arena::Vec3 p = world.CurrentLevel()->GetRandomMapPoint();
    EXPECT_TRUE(OnLootArea(*world.engine, p));
}

TEST(Level, NextbotComesBackAfterTheRespawnTimeWithFullHealth) {
    MatchWorld world;
    world.Load(BigCity, HumanSide);
    Level* level = world.CurrentLevel();
    Nextbot* n = level->Nextbots().front().Get();
    // Below zero on purpose: adding 100 would give 80, so the later check for 100 proves health is
    // set, not topped up.
    n->SetHealth(-20);
    n->Owner()->SetActive(false);
    level->RespawnNextbot(n);
    const float respawn = Configuration::Data().NextbotRespawnTime();
    world.Run(respawn - 0.1);
    EXPECT_FALSE(n->Owner()->ActiveSelf());
    // Now 0.1 s past the respawn time, after a look 0.1 s before it.
    world.Run(0.2);
    EXPECT_TRUE(n->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(n->Health(), 100);
    EXPECT_TRUE(OnLootArea(*world.engine, n->GetTransform().Position()));
}

TEST(Level, HumanStaysVisibleOneSecondThenComesBackAfterTheRespawnTime) {
    MatchWorld world;
    world.Load(BigCity, HumanSide);
    Level* level = world.CurrentLevel();
    Human* h = level->Humans().front().Get();
    h->SetHealth(0);
    h->SetEnabled(false);
    level->RespawnHuman(h);
    world.Run(0.9);
    EXPECT_TRUE(h->Owner()->ActiveSelf()) << "the body stays a second";
    world.Run(0.2);
    EXPECT_FALSE(h->Owner()->ActiveSelf());
    const float respawn = Configuration::Data().NextbotRespawnTime();
    // The wait starts when the body vanishes, not at death: this reaches 0.9 + 0.2 + respawn - 0.2
    // = respawn + 0.9 s, still short of respawn + 1.
    world.Run(respawn - 0.2);
    EXPECT_FALSE(h->Owner()->ActiveSelf());
    world.Run(0.2);
    EXPECT_TRUE(h->Owner()->ActiveSelf());
    EXPECT_TRUE(h->Enabled());
    EXPECT_FLOAT_EQ(h->Health(), 100);
}

TEST(Level, DestroyingTheLevelStopsItsRespawns) {
    MatchWorld world;
    world.Load(BigCity, HumanSide);
    Level* level = world.CurrentLevel();
    level->RespawnNextbot(level->Nextbots().front().Get());
    // Without a sequence under way, the rest of the test would pass without proving anything.
    EXPECT_GT(level->RunningSequences(), 0);
    Map::Instance()->DestroyMap();
    world.Run(6); // no resume into destroyed objects
    EXPECT_EQ(world.CurrentLevel(), nullptr);
}

class EveryMap : public ::testing::TestWithParam<Configuration::MapType> {};

TEST_P(EveryMap, EveryCombatantSpawnsOnTheLootArea) {
    MatchWorld world(7);
    world.Load(GetParam(), HumanSide);
    Level* level = world.CurrentLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->Nextbots().size(), 25u);
    ASSERT_EQ(level->Humans().size(), 14u);
    // A nextbot's agent snaps the spawn point onto the mesh of its own, wider
    // agent type, which ends up to 1.8 m short of the humans' at walls and
    // ledges: within two metres of its Loot area.
    for (const auto& n : level->Nextbots())
        EXPECT_TRUE(OnLootArea(*world.engine, n->GetTransform().Position(), n->Agent()->AgentType(), 2.0f)) << n->PlayerInfo()->Name;
    for (const auto& h : level->Humans()) EXPECT_TRUE(OnLootArea(*world.engine, h->GetTransform().Position())) << h->PlayerInfo()->Name;
    // Roster entries 0-24 are the nextbots, 25-38 the humans: 39 distinct names.
    std::set<std::string> names;
    for (const auto& n : level->Nextbots()) names.insert(n->PlayerInfo()->Name);
    for (const auto& h : level->Humans()) names.insert(h->PlayerInfo()->Name);
    // A set drops duplicates, so 25 + 14 names reach 39 only if no two combatants share one.
    EXPECT_EQ(names.size(), 39u);
    EXPECT_EQ(level->Humans().front()->Nickname(), level->Humans().front()->PlayerInfo()->Name);
}

// One test per map; a map added to AllMaps() is covered here too.
INSTANTIATE_TEST_SUITE_P(Maps, EveryMap, ::testing::ValuesIn(AllMaps()));

} // namespace

namespace {

TEST(Scoreboard, LocalPlayerCountsOnItsSide) {
    // The level's own lists hold 14 humans and 25 nextbots; the local player adds one row to the
    // chosen side, giving 15 and 25 or 14 and 26.
    for (auto [side, humans, nextbots] : {std::tuple{Configuration::PlayerType::Human, 15u, 25u},
                                          std::tuple{Configuration::PlayerType::Nextbot, 14u, 26u}}) {
        MatchWorld world;
        world.Load(BigCity, side);
        const ScoreboardTable table = ReadScoreboard(*world.CurrentLevel());
        EXPECT_EQ(table.humans.size(), humans);
        EXPECT_EQ(table.nextbots.size(), nextbots);
        // A tie is no win for the humans.
        EXPECT_FALSE(table.HumansWins()) << "all at 0";
    }
}

} // namespace
