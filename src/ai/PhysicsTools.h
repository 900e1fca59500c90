#pragma once
// Physics queries the AI combatants share: the tagged sphere query of the
// humans' enemy search.
//
// Limitations: the results hold raw collider pointers, valid until colliders
// are next disabled or destroyed (use them at once); with no physics world
// the result is empty.
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace arena {
class Collider;
}

namespace Velkaro::Tools::Physics {

// Every collider touching the sphere of `radius` metres around `point`, on any
// layer, triggers included, in the order the physics world reports them.
std::vector<arena::Collider*> CheckTrigger(const arena::Vec3& point, float radius);
// The colliders on the layers of `mask` touching the sphere; with a non-empty
// `tag`, only those whose object carries that tag (the order is kept).
std::vector<arena::Collider*> CheckTrigger(const arena::Vec3& point, float radius, arena::LayerMask mask,
                                           std::string_view tag);
// The same into `out` (cleared first), for callers that keep one buffer and
// must not allocate while playing.
void CheckTrigger(const arena::Vec3& point, float radius, arena::LayerMask mask, std::string_view tag,
                  std::vector<arena::Collider*>& out);

} // namespace Velkaro::Tools::Physics
