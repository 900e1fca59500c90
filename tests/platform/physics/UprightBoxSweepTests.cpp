// The closed-form sweep of an upright capsule against an upright box gives
// Bullet's own answer: same hits and misses, the same fraction, normal and
// contact point, over random boxes, turns, sizes and moves around them.
#include <gtest/gtest.h>

#include <random>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/physics/detail/UprightBoxSweep.h"

namespace arena::detail {
namespace {

struct Case {
    btVector3 from, to;
    float halfSegment, radius;
    btVector3 halfExtents;
    btTransform pose;
};

// Bullet's sweep of the same shapes.
bool BulletSweep(const Case& c, BoxSweepHit& out) {
    btBoxShape box(c.halfExtents);
    btCollisionObject object;
    object.setCollisionShape(&box);
    object.setWorldTransform(c.pose);
    btCapsuleShape capsule(c.radius, 2 * c.halfSegment);
    btSphereShape sphere(c.radius);
    const btConvexShape* cast = c.halfSegment > 0 ? static_cast<const btConvexShape*>(&capsule) : &sphere;
    btCollisionWorld::ClosestConvexResultCallback cb(c.from, c.to);
    btCollisionWorld::objectQuerySingle(cast, btTransform(btQuaternion::getIdentity(), c.from),
                                        btTransform(btQuaternion::getIdentity(), c.to), &object, &box, c.pose, cb, 0);
    if (!cb.hasHit()) return false;
    out.Fraction = cb.m_closestHitFraction;
    out.Normal = cb.m_hitNormalWorld.normalized();
    out.Point = cb.m_hitPointWorld;
    return true;
}

TEST(UprightBoxSweep, AgreesWithBulletOverRandomCapsulesBoxesAndMoves) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(0, 1), sym(-1, 1);
    int hits = 0, misses = 0, unsure = 0, compared = 0;
    for (int i = 0; i < 20000; ++i) {
        Case c;
        c.halfSegment = i % 4 == 0 ? 0.0f : 0.2f + 0.8f * unit(rng);
        c.radius = 0.1f + 0.5f * unit(rng);
        // Thin walls, floors, pillars and cubes.
        c.halfExtents = btVector3(0.05f + 4 * unit(rng) * unit(rng), 0.05f + 3 * unit(rng) * unit(rng), 0.05f + 4 * unit(rng) * unit(rng));
        const float turn = i % 3 == 0 ? 0.0f : 3.14159f * sym(rng);
        c.pose = btTransform(btQuaternion(btVector3(0, 1, 0), turn), btVector3(sym(rng), sym(rng), sym(rng)));
        const btVector3 reach = c.halfExtents + btVector3(c.radius, c.radius + c.halfSegment, c.radius) + btVector3(1, 1, 1);
        c.from = c.pose(btVector3(sym(rng) * reach.x(), sym(rng) * reach.y(), sym(rng) * reach.z()));
        // Mostly towards the box, some past it, some along a face.
        const btVector3 aim = c.pose(btVector3(sym(rng), sym(rng), sym(rng)) * c.halfExtents);
        btVector3 move = (aim - c.from) * (0.2f + 1.6f * unit(rng));
        if (i % 5 == 0) move.setY(0);
        c.to = c.from + move;

        BoxSweepHit mine, theirs;
        const BoxSweep answer = SweepUprightCapsuleAgainstBox(c.from, c.to, c.halfSegment, c.radius, btBoxShape(c.halfExtents), c.pose, mine);
        if (answer == BoxSweep::Unsure) {
            ++unsure;
            continue;
        }
        const bool bullet = BulletSweep(c, theirs);
        const float length = move.length();
        // A graze within a millimetre of touching may go either way in Bullet's
        // iterative solver; anything firmer must agree.
        if ((answer == BoxSweep::Hit) != bullet) {
            const BoxSweepHit& h = bullet ? theirs : mine;
            const float slack = 0.003f / std::max(length, 1e-3f);
            EXPECT_TRUE(h.Fraction > 1 - slack || std::abs(h.Normal.dot(move / std::max(length, 1e-6f))) < 0.05f)
                << "case " << i << ": ours " << (answer == BoxSweep::Hit) << " Bullet " << bullet << " at " << h.Fraction;
            continue;
        }
        if (!bullet) {
            ++misses;
            continue;
        }
        ++hits;
        ++compared;
        // Bullet stops within a millimetre of touching: compare the gap
        // across the contact, not the distance along a glancing move.
        const float closing = std::abs(move.dot(theirs.Normal));
        EXPECT_NEAR(mine.Fraction * closing, theirs.Fraction * closing, 0.0015f) << "case " << i;
        EXPECT_GT(mine.Normal.dot(theirs.Normal), 0.995f) << "case " << i;
        // Where the segment lies beside the box, any height along the touching
        // stretch is a contact; compare across the face only. The contact
        // slides along an edge with the small difference in fraction.
        btVector3 offset = c.pose.invXform(mine.Point) - c.pose.invXform(theirs.Point);
        if (std::abs(theirs.Normal.y()) < 0.01f) offset.setY(0);
        EXPECT_LT(offset.length(), 0.01f + length * std::abs(mine.Fraction - theirs.Fraction)) << "case " << i;
    }
    EXPECT_GT(hits, 5000);
    EXPECT_GT(misses, 2000);
    EXPECT_LT(unsure, 5000) << "only starts already overlapping the box are left to Bullet";
    EXPECT_GT(compared, 0);
}

} // namespace
} // namespace arena::detail
