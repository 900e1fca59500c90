#pragma once
// Named navigation areas. Every walkable polygon carries the Walkable flag;
// polygons inside an area volume also carry that area's flag. An area mask is
// a flag mask (1 << index): a path on mask Walkable may cross any area, a
// sample on mask Loot finds only polygons marked Loot.
#include <string_view>

namespace arena::NavAreas {

inline constexpr int kWalkable = 0;
inline constexpr int kLoot = 1;
inline constexpr int kCount = 2;
// Mask that accepts every polygon (like passing every area's bit).
inline constexpr int kAllAreas = -1;

// Area index by name ("Walkable", "Loot"); -1 for an unknown name.
int FromName(std::string_view name);
// Name of an area index; "" when out of range.
std::string_view Name(int index);

// Flag mask of one area index; 0 for an index that is not a known area.
constexpr int Mask(int index) { return index >= 0 && index < kCount ? 1 << index : 0; }

} // namespace arena::NavAreas
