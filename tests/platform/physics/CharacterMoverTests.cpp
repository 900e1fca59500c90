// The capsule mover on its own, against analytic planes: no Bullet involved.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/CharacterMover.h"

namespace arena::test {
namespace {

struct Plane {
    Vec3 normal; // unit, pointing out of the solid
    float offset; // solid where dot(normal, x) < offset
};

// Sweeps an upright capsule against half-spaces, as a sweep function must.
struct PlaneWorld {
    std::vector<Plane> planes;
    float radius = 0.4f;
    float halfSegment = 0.5f;
    int calls = 0;

    // Distance between the capsule's surface and the plane, negative when they overlap. The
    // segment counts only as far as the normal is vertical: on the floor a centre at 0.92 gives
    // 0.92 - 0.4 - 0.5 = 0.02, while against an upright wall only the radius is taken off.
    float Gap(const Plane& p, const Vec3& c) const {
        return glm::dot(p.normal, c) - p.offset - radius - halfSegment * std::abs(p.normal.y);
    }
    bool operator()(const Vec3& from, const Vec3& to, SweepHit& hit) {
        ++calls;
        const Vec3 move = to - from;
        bool found = false;
        for (const Plane& p : planes) {
            const float approach = glm::dot(p.normal, move);
            if (approach >= 0) continue; // moving away or along
            // Fraction of the move at which the gap closes: a gap of 0.02 and a drop of 0.03 give
            // 0.67. Clamping makes a capsule that already overlaps hit at 0 instead of at a
            // negative fraction.
            const float t = std::max(0.0f, Gap(p, from)) / -approach;
            // Only the earliest hit within the move is kept, and hit stays untouched when no plane
            // is reached.
            if (t > 1 || (found && t >= hit.Fraction)) continue;
            const Vec3 c = from + move * t;
            hit.Fraction = t;
            hit.Normal = hit.SurfaceNormal = p.normal;
            // Goes from the centre to the segment end facing the plane, then a radius against the
            // normal. An upright wall touches the whole side, and the lower end is taken.
            hit.Point = c - p.normal * radius - Vec3(0, halfSegment * (p.normal.y >= 0 ? 1.0f : -1.0f), 0);
            found = true;
        }
        return found;
    }
};

// Radius 0.4 and height 1.8 leave a half segment of 0.9 - 0.4 = 0.5. These must match PlaneWorld's
// defaults, or sweeps and states would describe different capsules.
CapsuleState Standing(const Vec3& centre) { return {centre, 0.4f, 1.8f, true}; }

TEST(CharacterMover, OpenGroundMoveCostsTwoSweepsAndKeepsTheSkinGap) {
    PlaneWorld world;
    world.planes = {{kUp, 0}};
    const MoveSettings settings;
    CharacterMoveResult r = MoveCapsule(Standing(Vec3(0, 0.92f, 0)), Vec3(0.1f, -0.03f, 0), settings, world);
    EXPECT_EQ(r.Sweeps, 2);
    EXPECT_TRUE(r.Grounded);
    EXPECT_EQ(r.Flags, CollisionFlags::Below);
    EXPECT_NEAR(r.Centre.x, 0.1f, 1e-5f);
    EXPECT_NEAR(world.Gap(world.planes[0], r.Centre), settings.SkinWidth, 1e-4f);
    ASSERT_EQ(r.ContactCount, 1);
    EXPECT_EQ(r.Contacts[0].Normal, kUp);
}

TEST(CharacterMover, CornerStopsTheCapsuleOutsideBothWalls) {
    PlaneWorld world;
    world.planes = {{kUp, 0}, {Vec3(-1, 0, 0), -2}, {Vec3(0, 0, -1), -2}}; // walls at x = 2 and z = 2
    CapsuleState s = Standing(Vec3(0, 0.92f, 0));
    // The result's centre and grounded state feed the next move. Sixty moves ask for 6 m and 4.2
    // m, far past the 1.58 where both walls stop it.
    for (int i = 0; i < 60; ++i) {
        const CharacterMoveResult r = MoveCapsule(s, Vec3(0.1f, -0.03f, 0.07f), MoveSettings{}, world);
        for (const Plane& p : world.planes) ASSERT_GE(world.Gap(p, r.Centre), -1e-4f) << "frame " << i;
        s.Centre = r.Centre;
        s.Grounded = r.Grounded;
    }
    EXPECT_NEAR(s.Centre.x, 2 - 0.4f - 0.02f, 2e-3f);
    EXPECT_NEAR(s.Centre.z, 2 - 0.4f - 0.02f, 2e-3f);
    EXPECT_TRUE(s.Grounded);
}

TEST(CharacterMover, SteepPlaneIsAWallAndAGentleOneIsClimbed) {
    for (float degrees : {30.0f, 60.0f}) {
        SCOPED_TRACE(degrees);
        // The slope's offset is its normal dotted with the point (1, 0, 0), or -sin(a), which puts
        // its foot at x = 1.
        const float a = glm::radians(degrees);
        PlaneWorld world;
        // Floor, and a slope rising toward +x from x = 1.
        world.planes = {{kUp, 0}, {Vec3(-std::sin(a), std::cos(a), 0), -std::sin(a) * 1.0f}};
        CapsuleState s = Standing(Vec3(0, 0.92f, 0));
        for (int i = 0; i < 60; ++i) {
            const CharacterMoveResult r = MoveCapsule(s, Vec3(0.05f, -0.03f, 0), MoveSettings{}, world);
            s.Centre = r.Centre;
            s.Grounded = r.Grounded;
        }
        if (degrees < 45) EXPECT_GT(s.Centre.y, 1.5f);
        else EXPECT_NEAR(s.Centre.y, 0.92f, 1e-3f);
    }
}

} // namespace
} // namespace arena::test
