/*
 * Converts between area names and indices through one table, so both directions agree by
 * construction.
 */
#include "platform/nav/NavAreas.h"

#include <array>

namespace arena::NavAreas {

namespace {
// Order must match the index constants: kWalkable is 0, kLoot is 1.
constexpr std::array<std::string_view, kCount> kNames = {"Walkable", "Loot"};
}

int FromName(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
        if (kNames[i] == name) return i;
    return -1;
}

std::string_view Name(int index) {
    return index >= 0 && index < kCount ? kNames[index] : std::string_view();
}

} // namespace arena::NavAreas
