#pragma once
// Contacts between a sphere and a capsule, solved in closed form (the nearest
// point of the capsule's segment to the sphere's centre) instead of Bullet's
// general convex solver: the pairs a match makes most, detection and touch
// spheres around the capsules of the people they watch. With a trigger on
// either side (its object's info says so) the pair gets a single fresh point
// when they touch, which is all a trigger asks.
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace arena::detail {

// Makes `dispatcher` use it for sphere-capsule pairs, either way round.
void UseSphereCapsuleContacts(btCollisionDispatcher& dispatcher);

} // namespace arena::detail
