/*
 * The two overloads that return a vector funnel into the buffer version, which asks the current
 * physics world for the colliders in the sphere and then filters them by tag.
 */
#include "ai/PhysicsTools.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace Velkaro::Tools::Physics {

std::vector<arena::Collider*> CheckTrigger(const arena::Vec3& point, float radius) {
    return CheckTrigger(point, radius, arena::kAllLayers, {});
}

std::vector<arena::Collider*> CheckTrigger(const arena::Vec3& point, float radius, arena::LayerMask mask,
                                           std::string_view tag) {
    std::vector<arena::Collider*> found;
    CheckTrigger(point, radius, mask, tag, found);
    return found;
}

void CheckTrigger(const arena::Vec3& point, float radius, arena::LayerMask mask, std::string_view tag,
                  std::vector<arena::Collider*>& out) {
    out.clear();
    const arena::PhysicsWorld* world = arena::PhysicsWorld::Current();
    if (!world) return;
    world->OverlapSphere(point, radius, mask, out, arena::QueryTriggers::Collide);
    if (tag.empty()) return;
    // Filtering happens in place after the query, so the tag does not reduce how many colliders
    // the buffer must hold first.
    std::erase_if(out, [tag](const arena::Collider* c) { return !c->Owner()->CompareTag(tag); });
}

} // namespace Velkaro::Tools::Physics
