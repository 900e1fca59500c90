/*
 * Drives agents through a real engine over the fixture's small level, built for two agent types,
 * and checks where they end up, which path state they report and how the world counts them. The
 * fixture builds the mesh before each test body, so a test spawns agents, gives them destinations
 * and then advances time. Time moves by whole engine frames or by stepping the navigation world
 * alone, and nothing walks in between. Walls, gaps and edges in the expectations come from the
 * level's rectangles, widened or narrowed by the agent's radius.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "support/AllocationCounter.h"
#include "NavFixture.h"
#include "platform/base/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavWorld.h"

namespace arena {
namespace {

// Every simulated frame has this fixed length, so results do not depend on how fast the machine
// runs the test.
constexpr float kFrame = 1.0f / 60.0f;

// Leaves out y, since the mesh surface may lie up to a cell height off the floor and would
// otherwise count as distance still to go.
float FlatDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// GoogleTest makes a new fixture object for each test, so agents, crowds and mesh changes of one
// test cannot reach the next.
class NavAgentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine keeps the system; this pointer is only borrowed and is valid as long as the
        // engine member lives.
        world = &engine.AddSystem<NavWorld>();
        NavMeshBuildSource level = test::MakeLevel();
        // The order matters: the default agent gets index 0 and the narrow one, whose id is 7,
        // gets index 1, which the test of queries by id relies on.
        level.agentTypes = {test::DefaultAgent(), test::NarrowAgent()};
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on a level
        // that did not build.
        ASSERT_TRUE(world->Build(level));
    }

    NavMeshAgent* Spawn(const Vec3& at, int agentType = kDefaultAgentType) {
        GameObject* go = engine.GetScene().CreateObject("agent");
        // The position comes before the component, so an agent that joins a crowd as soon as it is
        // added joins here and not at the object's default place. The type is set last and may
        // move it to another mesh.
        go->GetTransform().SetPosition(at);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->SetAgentType(agentType);
        return agent;
    }

    Vec3 PositionOf(const NavMeshAgent* a) const { return a->Owner()->GetTransform().Position(); }

    // Runs frames until `done` or `seconds` of game time pass; returns whether done.
    template <typename F> bool RunUntil(float seconds, F done) {
        // The condition is asked only after a frame has run, so one that already holds still costs
        // a frame. The cast cuts off fractions: a time shorter than one frame runs nothing. Tests
        // that just want time to pass give a condition that is always false.
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            engine.Frame(kFrame);
            if (done()) return true;
        }
        return false;
    }

    Engine engine;
    NavWorld* world = nullptr;
};

// The wall leaves only a 1 m gap, which a 0.5 m agent cannot use, so the south end is the one way
// across. Kept 0.5 m clear of the wall, the route turns near (-1, -6.5) and (1, -6.5): 9.55 + 2 +
// 9.55, about 21 m, hence the bound of 20.
TEST_F(NavAgentTest, AgentWalksAroundTheWallToItsDestination) {
    NavMeshAgent* agent = Spawn(Vec3(-8, 0, 0));
    const Vec3 goal(8, 0, 0);
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_TRUE(agent->HasPath());
    EXPECT_FALSE(agent->PathPending());
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::Complete);
    EXPECT_GT(agent->RemainingDistance(), 20.0f); // around the south end, not the 16 m straight line

    bool enteredWall = false;
    const bool arrived = RunUntil(20, [&] {
        // The flag is or-ed on each frame, so a single frame inside the wall is remembered even if
        // the agent comes out again.
        enteredWall |= test::kWall.Contains(PositionOf(agent));
        return FlatDistance(PositionOf(agent), goal) < 0.2f;
    });
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(enteredWall);
    EXPECT_LT(agent->RemainingDistance(), 0.3f);
    EXPECT_NEAR(PositionOf(agent).y, 0, 0.3f);
}

// The gap is 1 m wide. Less a radius on both sides it leaves 0.4 m for the 0.3 m agent and nothing
// for the 0.5 m one, so the same trip must split into two routes.
TEST_F(NavAgentTest, EachAgentTypeWalksItsOwnMesh) {
    NavMeshAgent* wide = Spawn(Vec3(-8, 0, 8));
    NavMeshAgent* narrow = Spawn(Vec3(-8, 0, 9), test::NarrowAgent().agentTypeId);
    EXPECT_FLOAT_EQ(narrow->Radius(), 0.3f);
    EXPECT_FLOAT_EQ(wide->Radius(), 0.5f);
    ASSERT_TRUE(wide->SetDestination(Vec3(8, 0, 8)));
    ASSERT_TRUE(narrow->SetDestination(Vec3(8, 0, 9)));
    // Each type has its own crowd, so this one counts the narrow agent and not the wide one.
    EXPECT_EQ(world->Crowd(test::NarrowAgent().agentTypeId)->ActiveCount(), 1);

    // Where each one crosses x = 0.
    float wideCrossZ = 100, narrowCrossZ = 100;
    // 100 means "not crossed yet"; the floor ends at z = 20, so no real crossing can equal it.
    // Each value is taken on the first frame past x = 0 and then kept. An agent that never crosses
    // leaves 100 behind, which fails its upper bound below.
    RunUntil(30, [&] {
        if (wideCrossZ == 100 && PositionOf(wide).x > 0) wideCrossZ = PositionOf(wide).z;
        if (narrowCrossZ == 100 && PositionOf(narrow).x > 0) narrowCrossZ = PositionOf(narrow).z;
        return wideCrossZ != 100 && narrowCrossZ != 100;
    });
    EXPECT_GT(narrowCrossZ, 6.0f); // through the gap between z 6 and 7
    EXPECT_LT(narrowCrossZ, 7.0f);
    EXPECT_LT(wideCrossZ, -6.0f);  // around the south end
}

// A partial path still counts as success for the call: the agent walks as near as the mesh allows,
// and only the status tells that the goal is out of reach.
TEST_F(NavAgentTest, DestinationOnTheIslandGivesAPartialPathToTheNearestEdge) {
    NavMeshAgent* agent = Spawn(Vec3(10, 0, 0));
    ASSERT_TRUE(agent->SetDestination(Vec3(30, 0, 0)));
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::Partial);
    RunUntil(10, [] { return false; });
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::Partial);
    // The floor ends at x = 20 and the mesh stays one radius inside it: 20 - 0.5 = 19.5.
    EXPECT_NEAR(PositionOf(agent).x, 19.5f, 0.4f);
}

// The second goal lies 40 m beyond the north edge. The failed call must also drop the good path
// set just before, or the agent would go on walking to a goal its caller has replaced.
TEST_F(NavAgentTest, DestinationFarOffTheMeshFailsAndLeavesNoPath) {
    NavMeshAgent* agent = Spawn(Vec3(-8, 0, 0));
    ASSERT_TRUE(agent->SetDestination(Vec3(8, 0, 0)));
    EXPECT_FALSE(agent->SetDestination(Vec3(0, 0, 60)));
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::Invalid);
    EXPECT_TRUE(std::isinf(agent->RemainingDistance()));
    // A second of frames shows that nothing of the first path is still being followed.
    RunUntil(1, [] { return false; });
    EXPECT_LT(FlatDistance(PositionOf(agent), Vec3(-8, 0, 0)), 0.05f);
}

TEST_F(NavAgentTest, WarpMovesAtOnceDropsThePathAndKeepsTheDestination) {
    NavMeshAgent* agent = Spawn(Vec3(-8, 0, 0));
    const Vec3 goal(8, 0, 0);
    ASSERT_TRUE(agent->SetDestination(goal));
    // Gets the agent moving first, so that the later check also covers speed left over from before
    // the warp.
    RunUntil(0.5f, [] { return false; });

    ASSERT_TRUE(agent->Warp(Vec3(10, 0, 10)));
    EXPECT_LT(FlatDistance(PositionOf(agent), Vec3(10, 0, 10)), 0.05f);
    EXPECT_NEAR(PositionOf(agent).y, 0, 0.2f); // the mesh surface lies within a cell height of the floor
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::Invalid);
    EXPECT_EQ(agent->Destination(), goal);
    RunUntil(1, [] { return false; });
    EXPECT_LT(FlatDistance(PositionOf(agent), Vec3(10, 0, 10)), 0.05f);

    // Off the mesh: the object goes there but the agent cannot walk.
    EXPECT_FALSE(agent->Warp(Vec3(0, 0, 60)));
    // Compared exactly: with no mesh near there is no surface to snap to, so the object must stand
    // at the very point given.
    EXPECT_EQ(PositionOf(agent), Vec3(0, 0, 60));
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->SetDestination(goal));
    // And back.
    ASSERT_TRUE(agent->Warp(Vec3(4, 0, 0)));
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_TRUE(RunUntil(5, [&] { return FlatDistance(PositionOf(agent), goal) < 0.2f; }));
}

TEST_F(NavAgentTest, DisabledAgentLeavesTheCrowdAndRejoinsWhereItStands) {
    NavMeshAgent* agent = Spawn(Vec3(-8, 0, 0));
    NavCrowd* crowd = world->Crowd();
    EXPECT_EQ(crowd->ActiveCount(), 1);
    ASSERT_TRUE(agent->SetDestination(Vec3(8, 0, 0)));

    agent->SetEnabled(false);
    EXPECT_EQ(crowd->ActiveCount(), 0);
    EXPECT_EQ(world->AgentCount(), 0);
    EXPECT_FALSE(agent->HasPath());
    EXPECT_FALSE(agent->SetDestination(Vec3(8, 0, 0)));
    // Moved while out of the crowd. Enabling must read this place from the transform; going back
    // to the crowd's last known position would undo the move.
    agent->Owner()->GetTransform().SetPosition(Vec3(5, 0, 5));
    agent->SetEnabled(true);
    EXPECT_EQ(crowd->ActiveCount(), 1);
    EXPECT_LT(FlatDistance(PositionOf(agent), Vec3(5, 0, 5)), 0.05f);

    // Deactivating the object does the same; a warp while inactive places it.
    agent->Owner()->SetActive(false);
    EXPECT_EQ(crowd->ActiveCount(), 0);
    // Returns false because the agent is on no mesh while inactive, yet the object is moved: it
    // joins at this point once activated below.
    EXPECT_FALSE(agent->Warp(Vec3(-10, 0, 10)));
    agent->Owner()->SetActive(true);
    EXPECT_EQ(crowd->ActiveCount(), 1);
    EXPECT_LT(FlatDistance(PositionOf(agent), Vec3(-10, 0, 10)), 0.05f);
    const Vec3 goal(-10, 0, 14);
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_TRUE(RunUntil(5, [&] { return FlatDistance(PositionOf(agent), goal) < 0.2f; }));

    engine.GetScene().Destroy(agent->Owner());
    // The counts are read after a frame, so the check holds whether the scene destroys at once or
    // at the end of the frame.
    engine.Frame(kFrame);
    EXPECT_EQ(crowd->ActiveCount(), 0);
    EXPECT_EQ(world->AgentCount(), 0);
}

TEST_F(NavAgentTest, AgentsJoinWhenTheMeshIsBuiltAfterThem) {
    // Drops the mesh made in the set-up, so the agent is spawned into a world that has none.
    world->Clear();
    NavMeshAgent* agent = Spawn(Vec3(-8, 0.5f, 0));
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->SetDestination(Vec3(-4, 0, 0)));
    const NavAgentSettings types[] = {test::DefaultAgent()};
    // No frame runs between this and the checks: the build itself has to take in agents that are
    // already waiting.
    ASSERT_TRUE(world->Build(test::MakeLevel(), types));
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_NEAR(PositionOf(agent).y, 0, 0.2f); // snapped onto the floor
    EXPECT_TRUE(agent->SetDestination(Vec3(-4, 0, 0)));
}

// The upper bound shows the agent stopped within its 2 m, the lower one that it did not drift on
// to the goal. The path is kept, as the agent is held short of the end and has not given up the
// route.
TEST_F(NavAgentTest, StoppingDistanceHoldsTheAgentShortOfTheEnd) {
    NavMeshAgent* agent = Spawn(Vec3(-15, 0, 10));
    agent->SetStoppingDistance(2);
    const Vec3 goal(-5, 0, 10);
    ASSERT_TRUE(agent->SetDestination(goal));
    RunUntil(8, [] { return false; });
    const float left = FlatDistance(PositionOf(agent), goal);
    EXPECT_LE(left, 2.0f);
    EXPECT_GT(left, 1.0f);
    EXPECT_TRUE(agent->HasPath());
    EXPECT_LT(glm::length(agent->Velocity()), 0.05f);
}

// Stopping keeps the path, unlike resetting it, so the agent goes on to the same goal with no new
// destination.
TEST_F(NavAgentTest, StoppedAgentHaltsAndResumes) {
    NavMeshAgent* agent = Spawn(Vec3(-15, 0, 10));
    const Vec3 goal(-5, 0, 10);
    ASSERT_TRUE(agent->SetDestination(goal));
    RunUntil(0.5f, [] { return false; });
    agent->SetStopped(true);
    RunUntil(1.5f, [] { return false; }); // time to brake
    const Vec3 held = PositionOf(agent);
    RunUntil(1, [] { return false; });
    EXPECT_LT(glm::distance(PositionOf(agent), held), 0.01f);
    EXPECT_TRUE(agent->HasPath());
    agent->SetStopped(false);
    EXPECT_TRUE(RunUntil(6, [&] { return FlatDistance(PositionOf(agent), goal) < 0.2f; }));
}

TEST_F(NavAgentTest, AgentWhosePathIsResetSlowsToAStopWhereItIs) {
    NavMeshAgent* agent = Spawn(Vec3(-15, 0, 10));
    ASSERT_TRUE(agent->SetDestination(Vec3(-5, 0, 10)));
    RunUntil(0.5f, [] { return false; });
    // Guards the premise: an agent that never moved would pass all the checks for standing still.
    ASSERT_GT(glm::length(agent->Velocity()), 1.0f);
    const Vec3 dropped = PositionOf(agent);
    agent->ResetPath();
    EXPECT_FALSE(agent->HasPath());
    RunUntil(1.5f, [] { return false; }); // time to brake
    const Vec3 held = PositionOf(agent);
    EXPECT_LT(FlatDistance(held, dropped), 3.0f);
    RunUntil(1, [] { return false; });
    EXPECT_LT(glm::distance(PositionOf(agent), held), 0.01f);
    EXPECT_LT(glm::length(agent->Velocity()), 0.01f);
}

// A still agent's transform is not written again each frame (which would make
// the physics world update whatever colliders ride on it); a walking one's is.
TEST_F(NavAgentTest, StillAgentLeavesItsTransformUnchanged) {
    NavMeshAgent* still = Spawn(Vec3(-15, 0, -5));
    NavMeshAgent* walker = Spawn(Vec3(-15, 0, 10));
    ASSERT_TRUE(walker->SetDestination(Vec3(-5, 0, 10)));
    // Lets the first frames pass, in which the idle agent may still be placed on the mesh and the
    // walker sets off.
    RunUntil(0.2f, [] { return false; });
    const Transform& s = still->Owner()->GetTransform();
    const Transform& w = walker->Owner()->GetTransform();
    const Vec3 at = s.Position();
    for (int i = 0; i < 30; ++i) {
        // Read anew before every frame, so a failure names the very frame in which a transform was
        // or was not written.
        const std::uint32_t stillVersion = s.Version(), walkerVersion = w.Version();
        engine.Frame(kFrame);
        EXPECT_EQ(s.Version(), stillVersion) << "frame " << i;
        EXPECT_NE(w.Version(), walkerVersion) << "frame " << i;
    }
    EXPECT_EQ(s.Position(), at);
    // Started again, it follows its agent as before.
    ASSERT_TRUE(still->SetDestination(Vec3(-15, 0, 0)));
    EXPECT_TRUE(RunUntil(4, [&] { return FlatDistance(PositionOf(still), Vec3(-15, 0, 0)) < 0.2f; }));
}

TEST_F(NavAgentTest, SpeedSetsHowFastTheAgentWalksAndLongFramesAreClamped) {
    NavMeshAgent* agent = Spawn(Vec3(-15, 0, 10));
    agent->SetSpeed(2);
    // At 100 m/s² the agent reaches 2 m/s in 0.02 s, so the speed read after a second is the limit
    // and not a point on the way up.
    agent->SetAcceleration(100);
    ASSERT_TRUE(agent->SetDestination(Vec3(-5, 0, 10)));
    RunUntil(1, [] { return false; });
    EXPECT_NEAR(glm::length(agent->Velocity()), 2.0f, 0.1f);

    // A 5 s hitch is stepped as the world's maximum step (0.1 s).
    const Vec3 before = PositionOf(agent);
    // Steps the world directly, so the clamp tested is its own and not one the engine may apply to
    // frames. One step of 0.1 s at 2 m/s is 0.2 m, plus 0.05 for tolerance; the full 5 s would be
    // enough for the 8 m or so that are left.
    world->Simulate(5);
    EXPECT_LT(glm::distance(PositionOf(agent), before), 2.0f * 0.1f + 0.05f);
}

TEST_F(NavAgentTest, SteppingAgentsDoesNotAllocate) {
    if (!test::AllocationCountingWorks()) GTEST_SKIP() << "operator new belongs to the sanitizer in this build";
    std::vector<NavMeshAgent*> agents;
    Random().Seed(7);
    for (int i = 0; i < 10; ++i) {
        // Ten agents stand 1 m apart at x = -15 to -6, each with a goal straight south of it.
        NavMeshAgent* a = Spawn(Vec3(-15 + i, 0, 12));
        ASSERT_TRUE(a->SetDestination(Vec3(-15 + i, 0, -2)));
        agents.push_back(a);
    }
    for (int i = 0; i < 30; ++i) world->Simulate(kFrame); // past any first-use growth
    const long before = test::AllocationCount();
    {
        // The inner block ends the counting before the checks, which may allocate themselves. New
        // destinations are set inside it, so planning a path is held to the same rule as stepping,
        // here with all agents crowding to one point.
        test::CountAllocations counting;
        for (int i = 0; i < 120; ++i) world->Simulate(kFrame);
        for (NavMeshAgent* a : agents) a->SetDestination(Vec3(-8, 0, 15));
        for (int i = 0; i < 60; ++i) world->Simulate(kFrame);
    }
    EXPECT_EQ(test::AllocationCount(), before);
    // Agents that stood still could pass without allocating, so the test also asks for real
    // movement.
    EXPECT_GT(FlatDistance(PositionOf(agents[0]), Vec3(-15, 0, 12)), 3.0f); // they did walk
}

TEST_F(NavAgentTest, WorldQueriesPickTheAgentTypeById) {
    EXPECT_EQ(world->AgentTypeCount(), 2);
    // Index and id are different things: index 1 holds the type with id 7, and an id that was not
    // built, such as 3, has index -1.
    EXPECT_EQ(world->AgentTypeSettings(1).agentTypeId, 7);
    EXPECT_EQ(world->AgentTypeIndex(7), 1);
    EXPECT_EQ(world->AgentTypeIndex(kDefaultAgentType), 0);
    EXPECT_EQ(world->AgentTypeIndex(3), -1);

    NavPath path;
    ASSERT_TRUE(world->CalculatePath(Vec3(-8, 0, 8), Vec3(8, 0, 8), NavAreas::Mask(NavAreas::kWalkable), path, 7));
    const float narrowLength = path.Length();
    ASSERT_TRUE(world->CalculatePath(Vec3(-8, 0, 8), Vec3(8, 0, 8), NavAreas::Mask(NavAreas::kWalkable), path));
    // Through the gap the way is about 16 m; round the south end it is about 34 m. The margin of
    // 10 therefore tells the two meshes apart without depending on exact corners.
    EXPECT_GT(path.Length(), narrowLength + 10);
    EXPECT_FALSE(world->CalculatePath(Vec3(-8, 0, 8), Vec3(8, 0, 8), NavAreas::kAllAreas, path, 3));
    // The path object still held the last good route, so a failed query has to reset it or a
    // caller would follow the old one.
    EXPECT_EQ(path.Status(), NavPathStatus::Invalid);
    NavHit hit;
    EXPECT_FALSE(world->SamplePosition(Vec3(-8, 0, 8), 1, NavAreas::kAllAreas, hit, 3));

    // An agent of an unknown type stays off every mesh.
    NavMeshAgent* lost = Spawn(Vec3(-8, 0, 0), 3);
    EXPECT_FALSE(lost->IsOnNavMesh());
    EXPECT_EQ(lost->Radius(), 0);
    // Switching to a type that has a mesh joins the agent at once, without a frame in between.
    lost->SetAgentType(7);
    EXPECT_TRUE(lost->IsOnNavMesh());
}

TEST_F(NavAgentTest, RandomPointNearFindsLootOrFallsBackToTheCentre) {
    const int loot = NavAreas::Mask(NavAreas::kLoot);
    Random().Seed(5);
    bool found = false;
    for (int i = 0; i < 50; ++i) {
        const Vec3 p = world->RandomPointNear(Vec3(-15, 0, -15), 4, loot, 2, 20, &found);
        ASSERT_TRUE(found);
        EXPECT_TRUE(test::kFloorLoot.Contains(p, 0.3f));
    }
    // No loot within reach of the north-east corner.
    const Vec3 centre(15, 0, 15);
    // The flag is still true from the loop, so this also checks that a failed search writes false
    // and does not leave it alone.
    EXPECT_EQ(world->RandomPointNear(centre, 3, loot, 5, 20, &found), centre);
    EXPECT_FALSE(found);
}

TEST_F(NavAgentTest, BuildRejectsDuplicateAgentTypeIds) {
    const NavAgentSettings twice[] = {test::DefaultAgent(), test::DefaultAgent()};
    EXPECT_FALSE(world->Build(test::MakeLevel(), twice));
    // The set-up had built two types. A failed build leaves none, not the earlier meshes.
    EXPECT_EQ(world->AgentTypeCount(), 0);
}

// Answers kept from queries (a human's last path start) are trusted while the
// generation holds: every rebuild, failed or not, and every clear must move it.
TEST_F(NavAgentTest, MeshGenerationMovesWithEveryBuildAndClear) {
    NavMeshBuildSource level = test::MakeLevel();
    level.agentTypes = {test::DefaultAgent()};
    const NavAgentSettings twice[] = {test::DefaultAgent(), test::DefaultAgent()};
    std::vector<std::uint64_t> seen{world->MeshGeneration()};
    // Compares with every generation seen so far, not only the last, so going back to an older
    // number also fails. Each call records the current value, so it is to be called once per
    // change.
    const auto moved = [&] {
        const std::uint64_t g = world->MeshGeneration();
        const bool fresh = std::find(seen.begin(), seen.end(), g) == seen.end();
        seen.push_back(g);
        return fresh;
    };
    ASSERT_TRUE(world->Build(level));
    EXPECT_TRUE(moved()) << "rebuilt from the same source";
    world->Clear();
    EXPECT_TRUE(moved()) << "cleared";
    EXPECT_FALSE(world->Build(level, twice));
    EXPECT_TRUE(moved()) << "failed build";
    NavHit hit;
    // A failed build leaves no mesh to answer from, so a query finds nothing until the next good
    // build.
    EXPECT_FALSE(world->SamplePosition(Vec3(0), 5, NavAreas::kAllAreas, hit));
    ASSERT_TRUE(world->Build(level));
    EXPECT_TRUE(moved()) << "built again";
    const std::uint64_t now = world->MeshGeneration();
    NavMeshAgent* agent = Spawn(Vec3(-8, 0, 0));
    ASSERT_TRUE(agent->SetDestination(Vec3(8, 0, 0)));
    engine.Frame(kFrame);
    EXPECT_EQ(world->MeshGeneration(), now) << "queries and crowd steps leave it alone";
}

} // namespace
} // namespace arena
