#pragma once
// The map templates "Maps/Map_{type}": each builds the map's level from its
// layout (assets/maps/{type}.json): static geometry with surface tags, the
// navigation meshes, spawn points, the kill volume, the loot manager and the
// props, under a root carrying the Level.
#include <string>

namespace arena {
class GameObject;
}
namespace Content::Maps {
struct MapLayout;
}

namespace Content {
void RegisterMapTemplates();
// The layout of a map or the lobby ("BigCity", "Lobby"), parsed once and kept.
const Maps::MapLayout& Layout(const std::string& name);
// The layout's boxes as static, drawn geometry (with colliders or not) and its suns, under `root`.
void BuildScenery(arena::GameObject& root, const Maps::MapLayout& layout, bool withColliders);
// The layout's props (targets, barrels, gas tanks) under a "Props" child of `root`.
void BuildProps(arena::GameObject& root, const Maps::MapLayout& layout);
// Fog and ambient light of the layout.
void ApplyLook(const Maps::MapLayout& layout);
} // namespace Content
