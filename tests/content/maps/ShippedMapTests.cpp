/*
 * Checks the map files that ship with the game against the rules the game relies on. The
 * parameterised ShippedMap tests run once for each name in test::kShippedMaps and look at the
 * parsed layout: its variety of surfaces and props, its platforms and the height of its walkable
 * tops. One of them loads the same file twice to show that the layout does not depend on the
 * shared random generator. The lobby has a test of its own, since it is a stage seen by a camera.
 */
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "ShippedMaps.h"
#include "content/maps/MapLayoutLoader.h"
#include "platform/base/Random.h"
#include "platform/core/Resources.h"

namespace Content::Maps {
namespace {

class ShippedMap : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedMap, LoadsAndPassesEveryCheck) {
    try {
        const MapLayout& m = test::ShippedLayout(GetParam());
        EXPECT_EQ(m.name, GetParam());
        EXPECT_EQ(m.kind, LayoutKind::Map);
    } catch (const arena::AssetError& e) {
        // A layout that fails to load is reported with the loader's own message.
        FAIL() << e.what();
    }
}

TEST_P(ShippedMap, UsesEverySurfaceTagAndEveryPropType) {
    const MapLayout& m = test::ShippedLayout(GetParam());
    std::set<SurfaceTag> surfaces;
    for (const MapBox& b : m.boxes) surfaces.insert(b.surface);
    // Exactly 3 distinct values are expected, so a map using a fourth tag would fail as well. The
    // prop types below follow the same rule.
    EXPECT_EQ(surfaces.size(), 3u);
    std::set<PropType> props;
    for (const MapProp& p : m.props) props.insert(p.type);
    EXPECT_EQ(props.size(), 3u);
}

TEST_P(ShippedMap, HasRaisedPlatformsAndWaysUpToThem) {
    const MapLayout& m = test::ShippedLayout(GetParam());
    int platforms = 0, stairs = 0, ramps = 0;
    for (const MapBox& b : m.boxes) {
        stairs += b.source == BoxSource::Stair;
        ramps += b.source == BoxSource::Ramp;
        platforms += test::IsRaisedPlatform(m, b);
    }
    EXPECT_GE(platforms, 3);
    EXPECT_GT(stairs + ramps, 0);
    // Wall tops, roofs and the like are kept out of the navigation mesh.
    int closed = 0;
    for (const MapBox& b : m.boxes) closed += !b.walkable;
    EXPECT_GT(closed, 0);
}

// Procedural blocks draw from their own seeded generator: the walls must not
// move when the game seeds its shared generator differently.
TEST_P(ShippedMap, LooksTheSameWhateverTheGameSeed) {
    const std::filesystem::path path = MapLayoutPath(ARENA_DEFAULT_ASSETS, GetParam());
    arena::Random().Seed(1);
    // Both layouts come from separate LoadMapLayout calls, so two independent expansions are
    // compared.
    const MapLayout first = LoadMapLayout(path);
    arena::Random().Seed(987654321);
    // Drawing a number moves the shared generator on, so its state differs by more than the seed.
    arena::Random().Range(0, 100);
    const MapLayout second = LoadMapLayout(path);
    // This has to stop the test on a mismatch, because the loop indexes both lists by the size of
    // the first.
    ASSERT_EQ(first.boxes.size(), second.boxes.size());
    for (std::size_t i = 0; i < first.boxes.size(); ++i) {
        EXPECT_EQ(first.boxes[i].center, second.boxes[i].center) << "box " << i;
        EXPECT_EQ(first.boxes[i].halfExtents, second.boxes[i].halfExtents) << "box " << i;
    }
}

// Nextbots hop at targets standing at most 5 above them; higher walkable
// tops would be out of their reach.
TEST_P(ShippedMap, NoWalkableTopIsBeyondHopHeight) {
    const MapLayout& m = test::ShippedLayout(GetParam());
    // Heights are measured from the map's ground level, not from zero. A top exactly 5 above it
    // still passes.
    const float ground = test::GroundLevel(m);
    for (std::size_t i = 0; i < m.boxes.size(); ++i) {
        if (m.boxes[i].walkable) {
            EXPECT_LE(m.boxes[i].Top() - ground, 5.0f) << "box " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, ShippedMap, ::testing::ValuesIn(test::kShippedMaps),
                         [](const auto& info) { return std::string(info.param); });

TEST(ShippedLobby, IsAStageWithPropsAndACameraLookingAtIt) {
    const MapLayout lobby = LoadMapLayout(MapLayoutPath(ARENA_DEFAULT_ASSETS, "Lobby"));
    EXPECT_EQ(lobby.kind, LayoutKind::Lobby);
    EXPECT_FALSE(lobby.props.empty());
    // The camera looks at something solid of the stage, from outside it.
    const Vec3 dir = glm::normalize(lobby.camera.target - lobby.camera.position);
    bool hitsStage = false;
    // Walks along the view ray in steps of 0.05 for up to 40 units. As dir has length 1, t is the
    // distance from the camera.
    for (float t = 0; t < 40 && !hitsStage; t += 0.05f) {
        const Vec3 p = lobby.camera.position + dir * t;
        for (const MapBox& b : lobby.boxes) {
            // Undoing the box's rotation brings the point into the box's own axes, where the half
            // extents apply directly, so turned boxes are tested correctly.
            const Vec3 local = glm::inverse(b.rotation) * (p - b.center);
            if (std::abs(local.x) <= b.halfExtents.x && std::abs(local.y) <= b.halfExtents.y &&
                std::abs(local.z) <= b.halfExtents.z) {
                hitsStage = true;
                // Only the first hit is judged. A camera inside a box would hit at t = 0, and a
                // stage closer than 1 fails too.
                EXPECT_GT(t, 1.0f) << "the camera starts inside the stage";
                break;
            }
        }
    }
    EXPECT_TRUE(hitsStage);
}

} // namespace
} // namespace Content::Maps
