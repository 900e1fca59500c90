#pragma once
// A ray against a box in closed form: where the ray from `from` to `to`
// (world) enters a box shape posed at `pose`, as the fraction along the ray
// and the world normal of the face it crosses there. Bullet answers this with
// its general convex cast, which converges on the same face within a
// centimetre at many times the cost.
//
// Limitations: a ray that starts inside or on the box is reported as such
// and left to Bullet; a ray that only grazes an edge or a face (enters and
// leaves at one fraction) counts as a hit.
#include <btBulletCollisionCommon.h>

namespace arena::detail {

enum class RayBoxResult { Miss, Hit, StartsInside };

struct RayBoxHit {
    btScalar fraction = 1;
    btVector3 normal{0, 1, 0};
};

RayBoxResult RayEntersBox(const btVector3& from, const btVector3& to, const btBoxShape& box, const btTransform& pose,
                          RayBoxHit& hit);

} // namespace arena::detail
