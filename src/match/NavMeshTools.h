#pragma once
// The random-point sampler every spawn uses.
#include <string_view>

#include "platform/base/Math.h"

namespace Velkaro::Tools::NavMesh {

// A random navigable point of the named area near `point`: up to 20 random
// candidates inside a sphere of `radius` around it, each snapped to the
// nearest point of that area within 50 units. After 20 misses (or with no
// navigation mesh, or an unknown area) returns `point` itself, which may lie
// off the mesh.
arena::Vec3 RandomPoint(const arena::Vec3& point, float radius, std::string_view area);

inline constexpr int kRandomPointAttempts = 20;
inline constexpr float kRandomPointSampleDistance = 50;

} // namespace Velkaro::Tools::NavMesh
