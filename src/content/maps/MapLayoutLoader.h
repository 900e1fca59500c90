#pragma once
// Reads a map layout file (format: MapLayout.h), expands its templates,
// stairs, ramps, slabs and mazes into boxes, and checks the result. Every
// problem throws arena::AssetError naming the file and the JSON path of the
// field ("boxes[12].size", "mazes[0].courts[1]", "killVolume").
//
// Besides the shape of each field, a map must have: at least 120 x 120 units
// of walkable ground (the horizontal bounds of its walkable boxes); its spawn
// centre, player spawn and props over that ground; a kill volume wholly below
// the lowest floor and spanning the map; loot zones that each cover some
// walkable top; corridors of mazes at least 3 wide. A lobby has a camera
// instead of spawns, loot and a kill volume.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "content/maps/MapLayout.h"

namespace Content::Maps {

// Narrowest passage a maze may have, metres (a nextbot is 1.6 wide).
inline constexpr float kMinCorridorWidth = 3;
// Smallest play area of a map, metres along X and along Z.
inline constexpr float kMinPlayArea = 120;
// Most boxes, props and loot zones a layout may expand to (repeats, stairs,
// slabs and mazes counted box by box). The largest shipped map has about 450.
inline constexpr std::size_t kMaxPrimitives = 20000;
// Most holes in one slab.
inline constexpr std::size_t kMaxSlabHoles = 100;

// `fileName` names the source in errors; the layout's name is its stem.
MapLayout ParseMapLayout(const nlohmann::json& json, const std::string& fileName);
// Reads and parses a file; a missing file or bad JSON is an AssetError too.
MapLayout LoadMapLayout(const std::filesystem::path& path);

// assets/maps/<name>.json under `assetsDirectory`.
std::filesystem::path MapLayoutPath(const std::filesystem::path& assetsDirectory, const std::string& name);

} // namespace Content::Maps
