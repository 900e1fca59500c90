#pragma once
// Small value types shared by the navigation queries and agents.
#include <cstdint>

#include "platform/base/Math.h"

namespace arena {

// Agent type id meaning "the first agent type the world was built with".
inline constexpr int kDefaultAgentType = -1;

enum class NavPathStatus : std::uint8_t {
    Complete, // the path reaches the requested end
    Partial,  // the end is unreachable; the path ends at the closest reachable point
    Invalid,  // no path: start or end could not be placed on the mesh
};

// Result of a nearest-point sample.
struct NavHit {
    Vec3 position{0};  // the navigable point found (world space, metres)
    float distance = 0; // straight-line distance from the sampled point, metres
    int areaMask = 0;   // area flags of the polygon hit (see NavAreas)
    bool hit = false;
};

} // namespace arena
