#include <gtest/gtest.h>

#include "SmallLayout.h"
#include "content/maps/MapLayoutLoader.h"
#include "content/maps/MapNavigation.h"
#include "platform/nav/NavAreas.h"
#include "platform/nav/NavMesh.h"

namespace Content::Maps {
namespace {

using nlohmann::json;

constexpr int kWalkable = arena::NavAreas::Mask(arena::NavAreas::kWalkable);
constexpr int kLoot = arena::NavAreas::Mask(arena::NavAreas::kLoot);

// The small layout's 130 x 130 floor with: a 10 x 10 block 4 high that may not be walked on, a
// 10 x 10 block 4 high that may, and a loot zone over the west half.
MapLayout BlocksLayout() {
    json j = test::SmallLayout();
    j["boxes"] = json::parse(R"([
      { "center": [0, -0.5, 0], "size": [130, 1, 130] },
      { "center": [-15, 2, 15], "size": [10, 4, 10], "walkable": false },
      { "center": [15, 2, 15], "size": [10, 4, 10] }
    ])");
    j["lootZones"] = json::parse(R"([{ "center": [-32, 0, 0], "size": [64, 1, 130] }])");
    j.erase("ramps");
    j.erase("stairs");
    j.erase("instances");
    j.erase("templates");
    return ParseMapLayout(j, "maps/Blocks.json");
}

class NavSource : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_mesh = new arena::NavMesh();
        ASSERT_TRUE(s_mesh->Build(NavSourceFromLayout(BlocksLayout()), MapAgentTypes()[kHumanAgentType]));
    }
    static void TearDownTestSuite() {
        delete s_mesh;
        s_mesh = nullptr;
    }
    // Height of the mesh right at (x, z) searching from high up, or -100 when there is none within 0.5 sideways.
    static float GroundHeight(float x, float z, float fromY) {
        arena::NavHit hit;
        if (!s_mesh->SamplePosition(arena::Vec3(x, fromY, z), 6, kWalkable, hit)) return -100;
        if (std::abs(hit.position.x - x) > 0.5f || std::abs(hit.position.z - z) > 0.5f) return -100;
        return hit.position.y;
    }
    static arena::NavMesh* s_mesh;
};
arena::NavMesh* NavSource::s_mesh = nullptr;

TEST_F(NavSource, AWalkableBlockHasGroundOnTopAndAClosedOneNone) {
    EXPECT_NEAR(GroundHeight(15, 15, 4.5f), 4, 0.2f);
    EXPECT_EQ(GroundHeight(-15, 15, 4.5f), -100) << "a block marked walkable: false grew a mesh on top";
}

TEST_F(NavSource, TheFloorUnderASolidBlockIsNoRoom) {
    // Recast sees surfaces only: without care the floor inside a 4 m block
    // looks like a room with a 4 m ceiling.
    EXPECT_EQ(GroundHeight(-15, 15, 1.0f), -100);
    EXPECT_GT(GroundHeight(15, 15, 1.0f), 3) << "the nearest ground inside a walkable block is its top";
    EXPECT_NEAR(GroundHeight(-15, 0, 0.5f), 0, 0.2f) << "open floor beside the blocks";
}

TEST_F(NavSource, LootZonesMarkOnlyTheGroundInsideThem) {
    arena::NavHit hit;
    ASSERT_TRUE(s_mesh->SamplePosition(arena::Vec3(-30, 0, -30), 1, arena::NavAreas::kAllAreas, hit));
    EXPECT_TRUE(hit.areaMask & kLoot);
    ASSERT_TRUE(s_mesh->SamplePosition(arena::Vec3(30, 0, -30), 1, arena::NavAreas::kAllAreas, hit));
    EXPECT_FALSE(hit.areaMask & kLoot);
    EXPECT_TRUE(hit.areaMask & kWalkable);
}

} // namespace
} // namespace Content::Maps
