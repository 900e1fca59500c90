/*
 * Checks mesh building and the queries on a finished mesh (paths, nearest points, random points)
 * directly, without engine or agents. Most tests share one mesh that is built once for the suite,
 * and they only query it; tests needing other settings or broken input build their own. Results
 * are held against the level's rectangles, widened by 0.3 m where the mesh's cells may blur an
 * edge. Queries report failure both by return value and in the result object, and the tests check
 * that the two agree.
 */
#include <gtest/gtest.h>

#include "NavFixture.h"
#include "platform/base/Random.h"
#include "platform/nav/NavAreas.h"
#include "platform/nav/NavMesh.h"

namespace arena {
namespace {

using test::MakeLevel;

// Area i owns bit i, so Walkable is 1 and Loot is 2. Loot floor carries both bits, which is why
// the walkable mask also reaches into loot zones.
constexpr int kWalkableMask = NavAreas::Mask(NavAreas::kWalkable);
constexpr int kLootMask = NavAreas::Mask(NavAreas::kLoot);

// Does segment a-b (in XZ) cross the rectangle? Sampled densely, good enough
// for corner paths.
bool SegmentCrosses(const Vec3& a, const Vec3& b, const test::Rect& r) {
    // Takes 201 points, so a 40 m segment is tested every 0.2 m, well below the 1 m thickness of
    // the walls. Height is ignored.
    for (int i = 0; i <= 200; ++i) {
        const Vec3 p = glm::mix(a, b, i / 200.0f);
        if (r.Contains(p)) return true;
    }
    return false;
}

// The mesh is shared by all tests of this fixture, so they may only query it; rebuilding it in one
// would change what the others see.
class NavMeshTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_mesh = new NavMesh();
        ASSERT_TRUE(s_mesh->Build(MakeLevel(), test::DefaultAgent()));
    }
    static void TearDownTestSuite() {
        delete s_mesh;
        // Cleared so that a repeated run of the suite in the same process starts from null again.
        s_mesh = nullptr;
    }
    static NavMesh* s_mesh;
};
NavMesh* NavMeshTest::s_mesh = nullptr;

TEST(NavAreas, NamesMapToIndicesAndUnknownNamesToMinusOne) {
    EXPECT_EQ(NavAreas::FromName("Walkable"), 0);
    EXPECT_EQ(NavAreas::FromName("Loot"), 1);
    EXPECT_EQ(NavAreas::FromName("loot"), -1);
    EXPECT_EQ(NavAreas::FromName(""), -1);
    EXPECT_EQ(NavAreas::Mask(NavAreas::FromName("Loot")), 2);
    // An unknown name thus turns into an empty mask, which matches nothing, and not into some
    // stray bit.
    EXPECT_EQ(NavAreas::Mask(-1), 0);
}

TEST_F(NavMeshTest, PathAroundTheWallTurnsPastItsEnd) {
    NavPath path;
    ASSERT_TRUE(s_mesh->CalculatePath(Vec3(-8, 0, 0), Vec3(8, 0, 0), kWalkableMask, path));
    EXPECT_EQ(path.Status(), NavPathStatus::Complete);
    const auto c = path.Corners();
    // Start, at least one turn and the end: with only two corners the path would run straight
    // through the wall.
    ASSERT_GE(c.size(), 3u);
    EXPECT_NEAR(c.front().x, -8, 0.1f);
    EXPECT_NEAR(c.back().x, 8, 0.1f);
    bool passedSouthEnd = false;
    for (std::size_t i = 1; i < c.size(); ++i) {
        EXPECT_FALSE(SegmentCrosses(c[i - 1], c[i], test::kWall)) << "segment " << i;
        EXPECT_FALSE(SegmentCrosses(c[i - 1], c[i], test::kNorthWall)) << "segment " << i;
        // One corner south of z = -6 is enough to show which way round the path went.
        passedSouthEnd |= c[i].z < test::kWall.minZ;
    }
    // The 1 m gap in the north is too narrow for a 0.5 m radius.
    EXPECT_TRUE(passedSouthEnd);
}

TEST(NavMeshAgentTypes, NarrowAgentSqueezesThroughTheGapTheWideOneWalksAround) {
    // The radius goes into the mesh when it is built, so another agent size needs a mesh of its
    // own.
    NavMesh narrow;
    ASSERT_TRUE(narrow.Build(MakeLevel(), test::NarrowAgent()));
    NavPath path;
    ASSERT_TRUE(narrow.CalculatePath(Vec3(-8, 0, 8), Vec3(8, 0, 8), kWalkableMask, path));
    EXPECT_EQ(path.Status(), NavPathStatus::Complete);
    EXPECT_LT(path.Length(), 18.0f); // through the gap: about 16 m; around the south end: over 40 m
}

TEST(NavMeshPartition, MonotoneMeshRoutesAndMarksLikeWatershed) {
    NavAgentSettings settings = test::DefaultAgent();
    // Only the way the floor is split into regions changes. Polygons may differ, but the routes,
    // the partial result and the area marks must hold just the same.
    settings.partition = NavPartition::Monotone;
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(MakeLevel(), settings));
    NavPath path;
    ASSERT_TRUE(mesh.CalculatePath(Vec3(-8, 0, 0), Vec3(8, 0, 0), kWalkableMask, path));
    EXPECT_EQ(path.Status(), NavPathStatus::Complete);
    const auto c = path.Corners();
    for (std::size_t i = 1; i < c.size(); ++i) EXPECT_FALSE(SegmentCrosses(c[i - 1], c[i], test::kWall));
    ASSERT_TRUE(mesh.CalculatePath(Vec3(10, 0, 0), Vec3(30, 0, 0), kWalkableMask, path));
    EXPECT_EQ(path.Status(), NavPathStatus::Partial);
    NavHit hit;
    ASSERT_TRUE(mesh.SamplePosition(Vec3(-10, 0, -10), 5, kLootMask, hit));
    EXPECT_TRUE(test::kFloorLoot.Contains(hit.position, 0.3f));
}

// The platform's edge is 2 m high against a climb limit of 0.4 m. The ramp rises 2 m over 6 m,
// about 18 degrees and well below the 45 allowed, so it is the one way up; its foot at z = -4
// makes the path from z = -14 go out and back.
TEST_F(NavMeshTest, PlatformIsReachedOnlyByTheRamp) {
    NavPath path;
    ASSERT_TRUE(s_mesh->CalculatePath(Vec3(5, 0, -14), Vec3(14, test::kPlatformHeight, -14), kWalkableMask, path));
    EXPECT_EQ(path.Status(), NavPathStatus::Complete);
    EXPECT_NEAR(path.Corners().back().y, test::kPlatformHeight, 0.3f);
    // Straight over the 2 m edge would be 9 m; via the ramp it is over 20.
    EXPECT_GT(path.Length(), 18.0f);
}

TEST_F(NavMeshTest, PathToTheIslandIsPartialAndEndsAtTheNearestReachablePoint) {
    NavPath path;
    const Vec3 island(30, 0, 0);
    // A partial path still counts as success; callers have to look at the status to learn that the
    // goal was not reached.
    ASSERT_TRUE(s_mesh->CalculatePath(Vec3(10, 0, 0), island, kWalkableMask, path));
    EXPECT_EQ(path.Status(), NavPathStatus::Partial);
    const Vec3 end = path.Corners().back();
    EXPECT_NEAR(end.x, 19.5f, 0.4f); // the floor's east edge less the agent radius
    EXPECT_NEAR(end.z, 0, 0.5f);
}

TEST_F(NavMeshTest, PathWithAnEndOffTheMeshIsInvalidAndEmpty) {
    struct Case {
        Vec3 from, to;
        int mask;
    };
    // Each case spoils one thing only: the end, the start, the start's height or the mask.
    const Case cases[] = {
        {{-8, 0, 0}, {0, 0, 40}, kWalkableMask},  // end 20 m beyond the edge
        {{0, 0, 40}, {-8, 0, 0}, kWalkableMask},  // start off the mesh
        {{-8, 9, 0}, {8, 0, 0}, kWalkableMask},   // start 9 m above the floor
        {{-8, 0, 0}, {8, 0, 0}, kLootMask},       // start outside every loot zone
        {{-8, 0, 0}, {8, 0, 0}, 0},               // empty mask
    };
    NavPath path;
    for (const Case& c : cases) {
        // A path filled before must be emptied.
        ASSERT_TRUE(s_mesh->CalculatePath(Vec3(-8, 0, 0), Vec3(-4, 0, 0), kWalkableMask, path));
        EXPECT_FALSE(s_mesh->CalculatePath(c.from, c.to, c.mask, path));
        EXPECT_EQ(path.Status(), NavPathStatus::Invalid);
        EXPECT_TRUE(path.Corners().empty());
    }
}

TEST_F(NavMeshTest, PathLongerThanTheCornerBufferIsCutAndPartial) {
    // Room for two corners, while the way round the wall needs at least three. The call still
    // succeeds, but the status must not claim a complete path.
    NavPath small(2);
    ASSERT_TRUE(s_mesh->CalculatePath(Vec3(-8, 0, 0), Vec3(8, 0, 0), kWalkableMask, small));
    EXPECT_EQ(small.Status(), NavPathStatus::Partial);
    EXPECT_EQ(small.CornerCount(), 2);
}

TEST_F(NavMeshTest, SamplePositionHonoursDistanceAndMask) {
    struct Case {
        const char* what;
        Vec3 point;
        float maxDistance;
        int mask;
        bool hit;
    };
    // The corner cases work like this: the mesh ends near (19.5, 19.5), 3 m short of the point on
    // both axes. That is inside a box reaching 3.6 m, but the true distance is about 4.24 m, so
    // 3.6 must miss and 5 must hit.
    const Case cases[] = {
        {"on the floor", {-8, 0, 0}, 1, kWalkableMask, true},
        {"beyond the corner, inside the search box but outside the sphere", {22.5f, 0, 22.5f}, 3.6f, kWalkableMask, false},
        {"beyond the corner, within reach", {22.5f, 0, 22.5f}, 5, kWalkableMask, true},
        {"high above the floor", {-8, 4.5f, 0}, 4, kWalkableMask, false},
        {"plain floor on mask Loot", {-8, 0, 0}, 3, kLootMask, false},
        {"next to the floor loot zone on mask Loot", {-10, 0, -10}, 5, kLootMask, true},
        {"inside the loot zone on mask Walkable", {-15, 0, -15}, 1, kWalkableMask, true},
        {"every area", {-8, 0, 0}, 1, NavAreas::kAllAreas, true},
        {"loot 20 m away on a wide reach", {5, 0, -15}, 50, kLootMask, true},
    };
    for (const Case& c : cases) {
        NavHit hit;
        EXPECT_EQ(s_mesh->SamplePosition(c.point, c.maxDistance, c.mask, hit), c.hit) << c.what;
        // The flag in the result has to say the same as the return value, on misses as well.
        EXPECT_EQ(hit.hit, c.hit) << c.what;
        if (!c.hit) continue;
        EXPECT_LE(hit.distance, c.maxDistance) << c.what;
        // The distance is measured in three dimensions, height included, and belongs to the
        // position returned.
        EXPECT_NEAR(hit.distance, glm::distance(hit.position, c.point), 1e-3f) << c.what;
        EXPECT_NE(hit.areaMask & kWalkableMask, 0) << c.what;
        if (c.mask == kLootMask) {
            EXPECT_NE(hit.areaMask & kLootMask, 0) << c.what;
            EXPECT_TRUE(test::kFloorLoot.Contains(hit.position, 0.3f) || test::kPlatformLoot.Contains(hit.position, 0.3f))
                << c.what;
        }
    }
    NavHit loot;
    ASSERT_TRUE(s_mesh->SamplePosition(Vec3(-15, 0, -15), 1, kWalkableMask, loot));
    // The query asked for Walkable only, yet the answer lists every area bit of the spot: 1 | 2 =
    // 3.
    EXPECT_EQ(loot.areaMask, kWalkableMask | kLootMask);
    // The nearest loot from (5, 0, -15) is the platform zone's west edge
    // (about 7 m, 2 m up), not the floor zone 17 m away.
    NavHit nearest;
    ASSERT_TRUE(s_mesh->SamplePosition(Vec3(5, 0, -15), 50, kLootMask, nearest));
    EXPECT_TRUE(test::kPlatformLoot.Contains(nearest.position, 0.3f));
    EXPECT_LT(nearest.distance, 8.0f);
}

TEST_F(NavMeshTest, RandomPointsLieOnTheMeshWithinTheirMask) {
    Random().Seed(1234);
    int onPlatform = 0;
    for (int i = 0; i < 300; ++i) {
        Vec3 p;
        ASSERT_TRUE(s_mesh->RandomPoint(kLootMask, p));
        NavHit hit;
        // Sampling again with a reach of 5 cm proves that the point lies on the mesh and not just
        // near it.
        ASSERT_TRUE(s_mesh->SamplePosition(p, 0.05f, kLootMask, hit)) << p.x << "," << p.y << "," << p.z;
        // Height is checked along with the rectangle, so a point under the platform's loot zone at
        // floor level would not count.
        const bool floor = test::kFloorLoot.Contains(p, 0.3f) && std::abs(p.y) < 0.3f;
        const bool platform = test::kPlatformLoot.Contains(p, 0.3f) && std::abs(p.y - test::kPlatformHeight) < 0.3f;
        EXPECT_TRUE(floor || platform) << p.x << "," << p.y << "," << p.z;
        onPlatform += platform;
    }
    // Both zones are drawn from (areas 36 and 16 square metres).
    EXPECT_GT(onPlatform, 30);
    EXPECT_LT(onPlatform, 150);

    for (int i = 0; i < 300; ++i) {
        Vec3 p;
        ASSERT_TRUE(s_mesh->RandomPoint(kWalkableMask, p));
        NavHit hit;
        EXPECT_TRUE(s_mesh->SamplePosition(p, 0.05f, kWalkableMask, hit));
        EXPECT_FALSE(test::kWall.Contains(p) || test::kNorthWall.Contains(p));
    }
    Vec3 none;
    // An empty mask leaves nothing to draw from, which must be reported as failure.
    EXPECT_FALSE(s_mesh->RandomPoint(0, none));
}

TEST_F(NavMeshTest, RandomPointsRepeatWithTheSameSeed) {
    Vec3 first[5], second[5];
    Random().Seed(99);
    for (Vec3& p : first) ASSERT_TRUE(s_mesh->RandomPoint(kWalkableMask, p));
    Random().Seed(99);
    for (Vec3& p : second) ASSERT_TRUE(s_mesh->RandomPoint(kWalkableMask, p));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(first[i], second[i]);
    // Guards against a generator that passes the repeat check by giving the same point every time.
    EXPECT_NE(first[0], first[1]);
}

TEST(NavMeshBuild, MalformedInputOrNothingWalkableFails) {
    NavMesh mesh;
    NavMeshBuildSource empty;
    EXPECT_FALSE(mesh.Build(empty, test::DefaultAgent()));

    NavMeshBuildSource badIndex = MakeLevel();
    // Far past the level's last vertex; Build has to refuse it before anything reads through that
    // index.
    badIndex.indices.back() = 100000;
    EXPECT_FALSE(mesh.Build(badIndex, test::DefaultAgent()));

    NavMeshBuildSource wallOnly; // one vertical face: no horizontal extent at all
    wallOnly.AddQuad(Vec3(0, 0, 0), Vec3(0, 3, 0), Vec3(0, 3, 5), Vec3(0, 0, 5));
    EXPECT_FALSE(mesh.Build(wallOnly, test::DefaultAgent()));

    NavMeshBuildSource tooSteep; // a 63 degree slope
    tooSteep.AddQuad(Vec3(0, 0, 0), Vec3(0, 10, 5), Vec3(5, 10, 5), Vec3(5, 0, 0));
    EXPECT_FALSE(mesh.Build(tooSteep, test::DefaultAgent()));

    NavAgentSettings steep = test::DefaultAgent();
    // The level itself is fine here, so the refusal comes from the setting alone.
    steep.maxSlope = 90;
    EXPECT_FALSE(mesh.Build(MakeLevel(), steep));
    EXPECT_FALSE(mesh.Valid());
    NavHit hit;
    // Queries on a mesh that was never built must answer false, even with every area allowed and a
    // wide reach.
    EXPECT_FALSE(mesh.SamplePosition(Vec3(0), 10, NavAreas::kAllAreas, hit));
}

} // namespace
} // namespace arena
