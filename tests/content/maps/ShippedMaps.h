#pragma once
// The map layouts the game ships, loaded once per test binary.
#include <array>
#include <string>

#include "content/maps/MapLayout.h"

namespace Content::Maps::test {

inline constexpr std::array<const char*, 5> kShippedMaps{"Labyrinth", "BigCity", "DeDust2", "Lloydminster", "Backrooms"};

// Loads assets/maps/<name>.json (cached); throws like LoadMapLayout.
const MapLayout& ShippedLayout(const std::string& name);

// The height of most of a map's walkable ground: the box-top height with
// the largest total area. Platforms are "raised" relative to it.
float GroundLevel(const MapLayout& layout);

// Flat walkable box tops (no stairs or ramps) at least `rise` above the ground level.
bool IsRaisedPlatform(const MapLayout& layout, const MapBox& box, float rise = 1.5f);

} // namespace Content::Maps::test
