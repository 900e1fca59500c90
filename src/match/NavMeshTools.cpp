/*
 * Looks up the named area and the engine's navigation world, then asks that world for a random
 * point near the centre; if either lookup fails, the centre itself comes back.
 */
#include "match/NavMeshTools.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavAreas.h"
#include "platform/nav/NavWorld.h"

namespace Velkaro::Tools::NavMesh {

arena::Vec3 RandomPoint(const arena::Vec3& point, float radius, std::string_view area) {
    const int index = arena::NavAreas::FromName(area);
    arena::Engine* engine = arena::Engine::TryCurrent();
    arena::NavWorld* nav = engine ? engine->GetSystem<arena::NavWorld>() : nullptr;
    if (index < 0 || !nav) return point;
    return nav->RandomPointNear(point, radius, arena::NavAreas::Mask(index), kRandomPointSampleDistance, kRandomPointAttempts);
}

} // namespace Velkaro::Tools::NavMesh
