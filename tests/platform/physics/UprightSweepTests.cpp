// The closed-form sweeps of an upright capsule against upright boxes and
// capsules give Bullet's own answer: same hits and misses, the same fraction,
// normal and contact point, over random shapes, turns, sizes and moves.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/physics/detail/UprightSweeps.h"

namespace arena::detail {
namespace {

struct Case {
    btVector3 from, to;
    float halfSegment, radius;
    btTransform pose; // of the shape swept against
};

struct Tally {
    int hits = 0, misses = 0, unsure = 0;
};

// Bullet's sweep of the capsule against `target`.
bool BulletSweep(const Case& c, const btCollisionShape& target, SweepHitResult& out) {
    btCollisionObject object;
    object.setCollisionShape(const_cast<btCollisionShape*>(&target));
    object.setWorldTransform(c.pose);
    btCapsuleShape capsule(c.radius, 2 * c.halfSegment);
    btSphereShape sphere(c.radius);
    const btConvexShape* cast = c.halfSegment > 0 ? static_cast<const btConvexShape*>(&capsule) : &sphere;
    btCollisionWorld::ClosestConvexResultCallback cb(c.from, c.to);
    btCollisionWorld::objectQuerySingle(cast, btTransform(btQuaternion::getIdentity(), c.from),
                                        btTransform(btQuaternion::getIdentity(), c.to), &object, &target, c.pose, cb, 0);
    if (!cb.hasHit()) return false;
    out.Fraction = cb.m_closestHitFraction;
    out.Normal = cb.m_hitNormalWorld.normalized();
    out.Point = cb.m_hitPointWorld;
    return true;
}

void Compare(int i, const Case& c, SweepAnswer answer, const SweepHitResult& mine, const btCollisionShape& target, Tally& tally) {
    if (answer == SweepAnswer::Unsure) {
        ++tally.unsure;
        return;
    }
    SweepHitResult theirs;
    const bool bullet = BulletSweep(c, target, theirs);
    const btVector3 move = c.to - c.from;
    const float length = move.length();
    if ((answer == SweepAnswer::Hit) != bullet) {
        // A graze within a millimetre of touching may go either way in
        // Bullet's iterative solver; anything firmer must agree.
        const SweepHitResult& h = bullet ? theirs : mine;
        const float slack = 0.003f / std::max(length, 1e-3f);
        EXPECT_TRUE(h.Fraction > 1 - slack || std::abs(h.Normal.dot(move / std::max(length, 1e-6f))) < 0.05f)
            << "case " << i << ": ours " << (answer == SweepAnswer::Hit) << " Bullet " << bullet << " at " << h.Fraction;
        return;
    }
    if (!bullet) {
        ++tally.misses;
        return;
    }
    ++tally.hits;
    // Bullet stops within a millimetre of touching: compare the gap across
    // the contact, not the distance along a glancing move.
    const float closing = std::abs(move.dot(theirs.Normal));
    EXPECT_NEAR(mine.Fraction * closing, theirs.Fraction * closing, 0.0015f) << "case " << i;
    EXPECT_GT(mine.Normal.dot(theirs.Normal), 0.995f) << "case " << i;
    // Where the segment lies beside the shape, any height along the touching
    // stretch is a contact; compare across it only. The contact slides along
    // an edge with the small difference in fraction.
    btVector3 offset = c.pose.invXform(mine.Point) - c.pose.invXform(theirs.Point);
    if (std::abs(theirs.Normal.y()) < 0.01f) offset.setY(0);
    EXPECT_LT(offset.length(), 0.01f + length * std::abs(mine.Fraction - theirs.Fraction)) << "case " << i;
}

// A capsule (every fourth a sphere) somewhere around `extent` of the pose,
// moving mostly towards the shape, some past it, some level.
Case RandomCase(int i, std::mt19937& rng, const btVector3& extent, float turn) {
    std::uniform_real_distribution<float> unit(0, 1), sym(-1, 1);
    Case c;
    c.halfSegment = i % 4 == 0 ? 0.0f : 0.2f + 0.8f * unit(rng);
    c.radius = 0.1f + 0.5f * unit(rng);
    c.pose = btTransform(btQuaternion(btVector3(0, 1, 0), turn), btVector3(sym(rng), sym(rng), sym(rng)));
    const btVector3 reach = extent + btVector3(c.radius, c.radius + c.halfSegment, c.radius) + btVector3(1, 1, 1);
    c.from = c.pose(btVector3(sym(rng) * reach.x(), sym(rng) * reach.y(), sym(rng) * reach.z()));
    const btVector3 aim = c.pose(btVector3(sym(rng), sym(rng), sym(rng)) * extent);
    btVector3 move = (aim - c.from) * (0.2f + 1.6f * unit(rng));
    if (i % 5 == 0) move.setY(0);
    c.to = c.from + move;
    return c;
}

TEST(UprightSweep, BoxesAgreeWithBullet) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(0, 1), sym(-1, 1);
    Tally tally;
    for (int i = 0; i < 20000; ++i) {
        // Thin walls, floors, pillars and cubes.
        const btVector3 half(0.05f + 4 * unit(rng) * unit(rng), 0.05f + 3 * unit(rng) * unit(rng), 0.05f + 4 * unit(rng) * unit(rng));
        const Case c = RandomCase(i, rng, half, i % 3 == 0 ? 0.0f : 3.14159f * sym(rng));
        const btBoxShape box(half);
        SweepHitResult mine;
        const SweepAnswer answer = SweepUprightCapsuleAgainstBox(c.from, c.to, c.halfSegment, c.radius, box, c.pose, mine);
        Compare(i, c, answer, mine, box, tally);
    }
    EXPECT_GT(tally.hits, 5000);
    EXPECT_GT(tally.misses, 2000);
    EXPECT_LT(tally.unsure, 5000) << "only starts already overlapping are left to Bullet";
}

TEST(UprightSweep, CapsulesAndSpheresAgreeWithBullet) {
    std::mt19937 rng(12);
    std::uniform_real_distribution<float> unit(0, 1), sym(-1, 1);
    Tally tally;
    for (int i = 0; i < 20000; ++i) {
        const float otherHalf = i % 3 == 0 ? 0.0f : 0.1f + unit(rng);
        const float otherRadius = 0.1f + 0.7f * unit(rng);
        const Case c = RandomCase(i, rng, btVector3(otherRadius, otherRadius + otherHalf, otherRadius), 3.14159f * sym(rng));
        const btCapsuleShape capsule(otherRadius, 2 * otherHalf);
        const btSphereShape sphere(otherRadius);
        const btCollisionShape& target = otherHalf > 0 ? static_cast<const btCollisionShape&>(capsule) : sphere;
        SweepHitResult mine;
        const SweepAnswer answer =
            SweepUprightCapsuleAgainstCapsule(c.from, c.to, c.halfSegment, c.radius, otherHalf, otherRadius, c.pose, mine);
        Compare(i, c, answer, mine, target, tally);
    }
    EXPECT_GT(tally.hits, 5000);
    EXPECT_GT(tally.misses, 2000);
    EXPECT_LT(tally.unsure, 5000) << "only starts already overlapping are left to Bullet";
}

TEST(UprightSweep, CapsulesStartingInsideOneAnotherAgreeWithBullet) {
    // A runner caught in a chaser's body: the two capsules overlap, their
    // segments do not meet. Moving in, the sweep stops at once along the gap
    // between the segments; moving out, it is free.
    std::mt19937 rng(13);
    std::uniform_real_distribution<float> unit(0, 1), sym(-1, 1);
    Tally tally;
    for (int i = 0; i < 6000; ++i) {
        Case c;
        c.halfSegment = i % 4 == 0 ? 0.0f : 0.2f + 0.8f * unit(rng);
        c.radius = 0.1f + 0.5f * unit(rng);
        const float otherHalf = i % 3 == 0 ? 0.0f : 0.1f + unit(rng);
        const float otherRadius = 0.1f + 0.7f * unit(rng);
        c.pose = btTransform(btQuaternion(btVector3(0, 1, 0), 3.14159f * sym(rng)), btVector3(sym(rng), sym(rng), sym(rng)));
        // Axis apart by 5-95 % of the radii's sum, heights overlapping or not.
        const float apart = (0.05f + 0.9f * unit(rng)) * (c.radius + otherRadius);
        const float turn = 6.2831853f * unit(rng);
        const float dy = sym(rng) * (otherHalf + c.halfSegment + 0.5f * (c.radius + otherRadius));
        c.from = c.pose.getOrigin() + btVector3(std::cos(turn) * apart, dy, std::sin(turn) * apart);
        if ((c.from - c.pose.getOrigin()).length() >= c.radius + otherRadius && std::abs(dy) > otherHalf + c.halfSegment) continue;
        c.to = c.from + btVector3(sym(rng), sym(rng) * 0.3f, sym(rng)) * (0.05f + unit(rng));
        const btCapsuleShape capsule(otherRadius, 2 * otherHalf);
        const btSphereShape sphere(otherRadius);
        const btCollisionShape& target = otherHalf > 0 ? static_cast<const btCollisionShape&>(capsule) : sphere;
        SweepHitResult mine;
        const SweepAnswer answer =
            SweepUprightCapsuleAgainstCapsule(c.from, c.to, c.halfSegment, c.radius, otherHalf, otherRadius, c.pose, mine);
        Compare(i, c, answer, mine, target, tally);
    }
    EXPECT_GT(tally.hits, 1500);
    EXPECT_GT(tally.misses, 1500);
    EXPECT_LT(tally.unsure, 60);
}

TEST(UprightSweep, TiltedShapesAreLeftToBullet) {
    const btTransform tilted(btQuaternion(btVector3(1, 0, 0), 0.3f), btVector3(0, 0, 0));
    SweepHitResult hit;
    EXPECT_EQ(SweepUprightCapsuleAgainstBox({3, 0, 0}, {-3, 0, 0}, 0.5f, 0.3f, btBoxShape({1, 1, 1}), tilted, hit),
              SweepAnswer::Unsure);
    EXPECT_EQ(SweepUprightCapsuleAgainstCapsule({3, 0, 0}, {-3, 0, 0}, 0.5f, 0.3f, 0.5f, 0.3f, tilted, hit), SweepAnswer::Unsure);
}

} // namespace
} // namespace arena::detail
