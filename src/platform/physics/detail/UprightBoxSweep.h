#pragma once
// The sweep of an upright capsule (or a sphere) against a box that stands
// upright too (turned about the vertical only), solved in closed form. It
// answers as Bullet's convex sweep does (a touch at a millimetre, margins
// rounding the box's edges, only approaching contacts) at a fraction of the
// cost; anything it cannot settle exactly is left to Bullet.
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <LinearMath/btTransform.h>

namespace arena::detail {

enum class BoxSweep { Miss, Hit, Unsure };

struct BoxSweepHit {
    float Fraction = 1;
    btVector3 Normal{0, 1, 0}; // world, from the box toward the capsule
    btVector3 Point{0, 0, 0};  // world, on the box's surface
};

// `from` and `to` are the capsule's centre; `halfSegment` is half the
// distance between its two end spheres' centres (0 for a sphere).
BoxSweep SweepUprightCapsuleAgainstBox(const btVector3& from, const btVector3& to, float halfSegment, float radius,
                                       const btBoxShape& box, const btTransform& boxPose, BoxSweepHit& hit);

} // namespace arena::detail
