// Rays against boxes in closed form agree with Bullet's general convex cast
// over random sizes, turns and places: the same rays hit, at the same place
// within the cast's centimetre, through the same face away from the edges.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include <btBulletCollisionCommon.h>

#include "platform/physics/detail/RayBox.h"

namespace arena::detail {
namespace {

struct BulletHit {
    bool hit = false;
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0};
};

BulletHit BulletRay(const btVector3& from, const btVector3& to, btBoxShape& box, const btTransform& pose) {
    btCollisionObject object;
    object.setCollisionShape(&box);
    object.setWorldTransform(pose);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to),
                                    &object, &box, pose, cb);
    return {cb.hasHit(), cb.m_closestHitFraction, cb.m_hitNormalWorld};
}

// How far a box-local point is from the nearest edge of the box's faces it lies on.
btScalar EdgeDistance(const btVector3& local, const btVector3& half) {
    btScalar best = BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) best = std::min(best, half[i] - std::abs(local[i]));
    // The face's own axis is ~0 away; the edge is the smallest of the other two.
    btScalar second = BT_LARGE_FLOAT;
    bool skipped = false;
    for (int i = 0; i < 3; ++i) {
        const btScalar gap = half[i] - std::abs(local[i]);
        if (!skipped && gap == best) {
            skipped = true;
            continue;
        }
        second = std::min(second, gap);
    }
    return second;
}

TEST(RayBox, AgreesWithBulletsConvexCast) {
    std::mt19937 rng(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    int hits = 0, misses = 0, inside = 0, grazes = 0;
    for (int n = 0; n < 4000; ++n) {
        btBoxShape box(btVector3(uniform(0.05f, 3), uniform(0.05f, 3), uniform(0.05f, 3)));
        const btQuaternion turn(btVector3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)).normalized(), uniform(-3.1f, 3.1f));
        const btTransform pose(n % 4 == 0 ? btQuaternion::getIdentity() : turn, btVector3(uniform(-5, 5), uniform(-5, 5), uniform(-5, 5)));
        btVector3 from(uniform(-12, 12), uniform(-12, 12), uniform(-12, 12));
        if (n % 40 == 0) from = pose * (box.getHalfExtentsWithMargin() * btVector3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)));
        // Mostly toward the box, some beside it, some straight along an axis.
        btVector3 to = pose.getOrigin() + btVector3(uniform(-2, 2), uniform(-2, 2), uniform(-2, 2));
        if (n % 5 == 0) to = from + btVector3(0, -uniform(1, 20), 0);
        to = from + (to - from) * uniform(0.3f, 2.5f);
        RayBoxHit closed;
        const RayBoxResult r = RayEntersBox(from, to, box, pose, closed);
        const BulletHit bullet = BulletRay(from, to, box, pose);
        const btVector3 half = box.getHalfExtentsWithMargin();
        const btVector3 local = pose.invXform(from);
        if (std::abs(local.x()) <= half.x() && std::abs(local.y()) <= half.y() && std::abs(local.z()) <= half.z()) {
            EXPECT_EQ(r, RayBoxResult::StartsInside) << n;
            ++inside;
            continue;
        }
        ASSERT_NE(r, RayBoxResult::StartsInside) << n;
        const btScalar length = (to - from).length();
        if ((r == RayBoxResult::Hit) != bullet.hit) {
            // Only where the ray passes within the cast's tolerance of the box.
            const RayBoxHit& h = closed;
            const btScalar at = r == RayBoxResult::Hit ? h.fraction : bullet.fraction;
            const btVector3 point = pose.invXform(from + (to - from) * at);
            EXPECT_LT(std::min(EdgeDistance(point, half), std::abs(1 - at) * length), 0.02f) << n;
            ++grazes;
            continue;
        }
        if (r != RayBoxResult::Hit) {
            ++misses;
            continue;
        }
        ++hits;
        // The cast stops short of the face, by up to some centimetres on a
        // long ray; the closed form is on it.
        const btScalar later = (closed.fraction - bullet.fraction) * length;
        EXPECT_GT(later, -1e-4f) << n;
        EXPECT_LT(later, 0.01f + 0.01f * length) << n;
        const btVector3 on = pose.invXform(from + (to - from) * closed.fraction);
        const btVector3 normalLocal = pose.getBasis().transpose() * closed.normal;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(normalLocal[i]) > 0.5f) EXPECT_NEAR(on[i], normalLocal[i] * half[i], 1e-3f) << n << " on the face it names";
            else EXPECT_LE(std::abs(on[i]), half[i] + 1e-3f) << n;
        }
        const btVector3 point = pose.invXform(from + (to - from) * closed.fraction);
        if (EdgeDistance(point, half) > 0.05f) {
            EXPECT_GT(closed.normal.dot(bullet.normal), 0.98f) << n;
        }
        EXPECT_NEAR(closed.normal.length(), 1, 1e-5f) << n;
    }
    // The cases cover every kind, and disagreements are rare.
    EXPECT_GT(hits, 600);
    EXPECT_GT(misses, 600);
    EXPECT_GT(inside, 50);
    EXPECT_LT(grazes, 20);
}

} // namespace
} // namespace arena::detail
