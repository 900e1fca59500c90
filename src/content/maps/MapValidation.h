#pragma once
// Whole-layout checks that no single field can make: play area, spawn points
// over the map, kill volume under it, loot zones on walkable ground. Also
// fills the derived fields of the layout (walkable bounds, lowest floor).
#include <string>
#include <vector>

#include "content/maps/MapLayout.h"

namespace Content::Maps {

// lootPaths / propPaths: the JSON path of each loot zone and prop, in order,
// for the messages. Throws arena::AssetError.
void ValidateMapLayout(MapLayout& layout, const std::string& file, const std::vector<std::string>& lootPaths,
                       const std::vector<std::string>& propPaths);

} // namespace Content::Maps
