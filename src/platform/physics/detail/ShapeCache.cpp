/*
 * Hands out one shared shape per kind and exact size, made on first request and owned by the
 * cache, so callers must neither delete nor alter it.
 */
#include "platform/physics/detail/ShapeCache.h"

#include <algorithm>

namespace arena::detail {

btBoxShape* ShapeCache::Box(const btVector3& h) {
    auto& slot = _shapes[{0, h.x(), h.y(), h.z()}];
    if (!slot) {
        auto box = std::make_unique<btBoxShape>(h);
        // Bullet's default 4 cm margin would eat small boxes (projectiles).
        const float smallest = std::min({h.x(), h.y(), h.z()});
        // A smallest half extent of 0.1 gives a margin of 0.02; from 0.2 upward it is 0.04.
        box->setMargin(std::min(0.04f, 0.2f * smallest));
        slot = std::move(box);
    }
    return static_cast<btBoxShape*>(slot.get());
}

btSphereShape* ShapeCache::Sphere(float r) {
    // The leading number keeps kinds with equal sizes apart.
    auto& slot = _shapes[{1, r, 0.0f, 0.0f}];
    if (!slot) slot = std::make_unique<btSphereShape>(r);
    return static_cast<btSphereShape*>(slot.get());
}

btCapsuleShape* ShapeCache::Capsule(float r, float cylinder) {
    auto& slot = _shapes[{2, r, cylinder, 0.0f}];
    if (!slot) slot = std::make_unique<btCapsuleShape>(r, cylinder);
    return static_cast<btCapsuleShape*>(slot.get());
}

} // namespace arena::detail
