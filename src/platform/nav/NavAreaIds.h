#pragma once
// How area indices map to Recast/Detour area ids and poly flags (internal to
// the navigation module). Area index i becomes Recast area id i + 1 (0 is
// Recast's "not walkable"); its polygons carry Walkable | (1 << i).
#include "platform/nav/NavAreas.h"

namespace arena {

constexpr unsigned char RecastAreaId(int areaIndex) { return static_cast<unsigned char>(areaIndex + 1); }

constexpr unsigned short PolyFlagsForRecastArea(unsigned char recastArea) {
    const int index = static_cast<int>(recastArea) - 1;
    return static_cast<unsigned short>(NavAreas::Mask(NavAreas::kWalkable) | NavAreas::Mask(index));
}

// Detour filters take 16 flag bits; kAllAreas (-1) keeps them all.
constexpr unsigned short FilterFlags(int areaMask) { return static_cast<unsigned short>(areaMask & 0xffff); }

} // namespace arena
