/*
 * Checks how the short forms of a map layout (ramps, stairs, slabs with holes, templates and
 * repeats) turn into plain boxes and props, and which bounds follow from them. The first tests
 * call the builders directly and measure the boxes that come back. The last two edit the JSON of
 * test::SmallLayout() and run it through ParseMapLayout, so they depend on the content and order
 * of that shared layout.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "SmallLayout.h"
#include "content/maps/MapLayoutLoader.h"
#include "content/maps/MapPrimitives.h"
#include "content/maps/MapSlabs.h"

namespace Content::Maps {
namespace {

using nlohmann::json;

// The four top corners of a box.
std::vector<Vec3> TopCorners(const MapBox& b) {
    // The order matters to the caller: indices 0 and 2 lie on the box's local -Z edge, 1 and 3 on
    // its +Z edge, so averaging a pair gives that edge's midpoint.
    std::vector<Vec3> out;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            out.push_back(b.center + b.rotation * Vec3(sx * b.halfExtents.x, b.halfExtents.y, sz * b.halfExtents.z));
    return out;
}

void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(LayoutPrimitives, ARampsTopRunsFromItsLowEdgeToItsHighEdge) {
    // The run is sqrt(4 * 4 + 4 * 4) = 5.66 for a rise of 2, and atan(2 / 5.66) is the 19.5
    // degrees.
    const Vec3 start(5, 0, 2), end(5 + 4, 2, 2 + 4); // diagonal, 19.5 degrees
    const MapBox r = MakeRamp(start, end, 3, 0.5f, {});
    const std::vector<Vec3> top = TopCorners(r);
    // The top face's edge midpoints at both ends are start and end.
    ExpectNear((top[0] + top[2]) * 0.5f, start);
    ExpectNear((top[1] + top[3]) * 0.5f, end);
    EXPECT_NEAR(glm::distance(top[0], top[2]), 3, 1e-4f); // width across
    EXPECT_NEAR(RampDegrees(start, end), glm::degrees(std::atan(2 / std::sqrt(32.0f))), 1e-3f);
}

TEST(LayoutPrimitives, StairsClimbStepByStepToTheirTop) {
    std::vector<MapBox> steps;
    AppendStairs(Vec3(1, 0.5f, 1), 90, 8, 0.3f, 0.5f, 3, {}, steps); // climbing toward +X
    ASSERT_EQ(steps.size(), 8u);
    for (std::size_t k = 0; k < steps.size(); ++k) {
        Vec3 mn, mx;
        steps[k].Bounds(mn, mx);
        // Tops go from 0.5 + 0.3 = 0.8 for the first step to 0.5 + 8 * 0.3 = 2.9 for the last.
        EXPECT_NEAR(mx.y, 0.5f + 0.3f * static_cast<float>(k + 1), 1e-4f);
        EXPECT_NEAR(mn.y, 0.5f, 1e-4f) << "steps are solid down to the floor";
        EXPECT_NEAR(mn.x, 1 + 0.5f * static_cast<float>(k), 1e-4f);
        EXPECT_NEAR(mx.z - mn.z, 3, 1e-4f);
    }
    Vec3 mn, mx;
    steps.back().Bounds(mn, mx);
    EXPECT_NEAR(mx.x, 1 + 8 * 0.5f, 1e-4f);
}

TEST(LayoutPrimitives, ASlabCoversItsAreaExceptTheHolesWithoutOverlaps) {
    SlabShape s;
    s.area = {-10, -10, 10, 10};
    s.top = 0;
    s.thickness = 2;
    s.holes = {{-5, -5, 0, 0}, {-2, -8, 3, -3}, {8, 8, 14, 14}}; // overlapping pair, one clipped by the edge
    std::vector<MapBox> boxes;
    AppendSlabBoxes(s, boxes);
    auto inHole = [&](float x, float z) {
        for (const SlabRect& h : s.holes)
            if (x > h.minX && x < h.maxX && z > h.minZ && z < h.maxZ) return true;
        return false;
    };
    // Every sample point of the area is covered exactly once, or not at all inside a hole.
    for (float x = -9.75f; x < 10; x += 0.5f)
        for (float z = -9.75f; z < 10; z += 0.5f) {
            // Samples sit at quarter positions such as -9.75 and -9.25, while the slab and hole
            // edges are whole numbers. No sample falls on an edge, so the strict comparisons
            // cannot miss or double count a point where two boxes meet.
            int cover = 0;
            for (const MapBox& b : boxes)
                cover += std::abs(x - b.center.x) < b.halfExtents.x && std::abs(z - b.center.z) < b.halfExtents.z;
            EXPECT_EQ(cover, inHole(x, z) ? 0 : 1) << x << "," << z;
        }
    for (const MapBox& b : boxes) {
        EXPECT_NEAR(b.Top(), 0, 1e-5f);
        EXPECT_NEAR(b.halfExtents.y, 1, 1e-5f);
    }
}

TEST(LayoutPrimitives, TemplatesAndRepeatsArePlacedTurnedAndStepped) {
    json j = test::SmallLayout();
    j["templates"]["hut"]["boxes"][0]["center"] = {2, 1.5, 0}; // 2 m to the hut's local right
    j["templates"]["hut"]["props"] = json::parse(R"([{ "type": "Target", "position": [0, 0, 1], "yaw": 10 }])");
    j["instances"][0]["repeat"] = {{"count", 3}, {"step", {10, 0, 0}}};
    j["boxes"][1]["repeat"] = {{"count", 4}, {"step", {0, 0, 3}}};
    const MapLayout layout = ParseMapLayout(j, "maps/Small.json");

    std::vector<Vec3> huts, crates;
    for (const MapBox& b : layout.boxes) {
        // Boxes are told apart by their properties, so the layout must have no other unwalkable or
        // metal boxes.
        if (!b.walkable) huts.push_back(b.center);
        if (b.surface == SurfaceTag::Metal) crates.push_back(b.center);
    }
    // Instance at (-30, 0, -30) turned 90 degrees: local +X becomes world -Z.
    ASSERT_EQ(huts.size(), 3u);
    ExpectNear(huts[0], Vec3(-30, 1.5f, -32));
    // The repeat step (10, 0, 0) stays in world axes: the copies move along +X although the
    // instance is turned by 90 degrees.
    ExpectNear(huts[1], Vec3(-20, 1.5f, -32));
    ExpectNear(huts[2], Vec3(-10, 1.5f, -32));
    ASSERT_EQ(crates.size(), 4u);
    // Three steps of 3 put the last crate 9 further along Z than the first.
    ExpectNear(crates[3], Vec3(10, 1, 19));
    // Props of the template follow too, with their yaw added to the instance's.
    int targets = 0;
    for (const MapProp& p : layout.props)
        if (p.type == PropType::Target) {
            ++targets;
            EXPECT_NEAR(p.yawDegrees, 100, 1e-4f);
        }
    EXPECT_EQ(targets, 3);
    // The local offset (0, 0, 1) turns into world +X, so -30 becomes -29. Index 1 also fixes where
    // the first copy's target comes in the prop list.
    ExpectNear(layout.props[1].position, Vec3(-29, 0, -30));
}

TEST(LayoutPrimitives, DerivedBoundsComeFromWalkableBoxesOnly) {
    json j = test::SmallLayout();
    j["boxes"].push_back(json::parse(R"({ "center": [0, 5, 200], "size": [4, 10, 4], "walkable": false })"));
    j["boxes"].push_back(json::parse(R"({ "center": [0, -1.5, 0], "size": [4, 1, 4] })"));
    const MapLayout layout = ParseMapLayout(j, "maps/Small.json");
    // The unwalkable box reaches z = 202, yet the limit stays at the floor's edge.
    EXPECT_FLOAT_EQ(layout.walkableMax.z, 65);
    // The added walkable box spans y from -2 to -1, and its top is what counts as floor.
    EXPECT_FLOAT_EQ(layout.lowestFloor, -1);
    EXPECT_EQ(layout.name, "Small");
}

} // namespace
} // namespace Content::Maps
