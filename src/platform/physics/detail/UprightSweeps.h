#pragma once
// Sweeps of an upright capsule (or a sphere) against boxes and capsules that
// stand upright too (turned about the vertical only), solved in closed form.
// They answer as Bullet's convex sweep does (shapes run on until they touch,
// starts within a millimetre count as touching, margins round a box's edges,
// only approaching contacts count) at a fraction of the cost; anything they
// cannot settle exactly is left to Bullet.
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <LinearMath/btTransform.h>

namespace arena::detail {

enum class SweepAnswer { Miss, Hit, Unsure };

struct SweepHitResult {
    float Fraction = 1;
    btVector3 Normal{0, 1, 0}; // world, from the shape hit toward the capsule
    btVector3 Point{0, 0, 0};  // world, on the surface of the shape hit
};

// `from` and `to` are the capsule's centre; `halfSegment` is half the
// distance between its two end spheres' centres (0 for a sphere).
SweepAnswer SweepUprightCapsuleAgainstBox(const btVector3& from, const btVector3& to, float halfSegment, float radius,
                                       const btBoxShape& box, const btTransform& boxPose, SweepHitResult& hit);

// The same against an upright capsule of half segment `otherHalfSegment` and
// radius `otherRadius` centred at `otherPose` (a sphere: half segment 0).
SweepAnswer SweepUprightCapsuleAgainstCapsule(const btVector3& from, const btVector3& to, float halfSegment, float radius,
                                           float otherHalfSegment, float otherRadius, const btTransform& otherPose,
                                           SweepHitResult& hit);

} // namespace arena::detail
