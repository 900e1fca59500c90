#pragma once
// What the navigation world is built from for a map: the agent types (one
// mesh each) and the level geometry as the builder's triangle soup with the
// loot zones as "Loot" area volumes.
//
// Boxes become closed triangle boxes. Two details keep the mesh honest:
//  - a box with "walkable": false gets its top face turned downward, so it
//    is solid but never ground;
//  - where walkable ground runs into a taller box (the floor it stands on or
//    is sunk into), a hidden downward face 1 m above that ground inside the
//    box takes the head room away, so the ground is not mistaken for a room
//    inside the box (Recast sees surfaces, not solids).
//
// Limitations: no off-mesh links (drops from platforms are not walked down by
// agents, stairs and ramps are the only ways up); the agent types are fixed
// here, not per map.
#include <array>
#include <string>

#include "content/maps/MapLayout.h"
#include "platform/nav/NavBuildSource.h"

namespace Content::Maps {

// Index of each agent type in MapAgentTypes(); a map's nextbotsAgentType is one of them.
inline constexpr int kHumanAgentType = 0;   // radius 0.4, height 1.8: humans, the player, loot
inline constexpr int kNextbotAgentType = 1; // radius 0.8, height 2.5: nextbots

// The agent types every map is built for; agentTypeId equals the index.
// Humans climb 0.45 (stairs rise at most 0.35), nextbots 0.7; both walk
// slopes of up to 40 degrees (ramps are at most 30). Cells are 0.25 and 0.4
// wide, 0.1 high.
std::array<arena::NavAgentSettings, 2> MapAgentTypes();

// Most cells of one agent type's navigation grid (its horizontal extent
// divided by its cell size, along X times along Z). The shipped maps need
// about 280 000 for humans; 4 000 000 allows a map of 500 x 500 metres.
inline constexpr double kMaxNavigationCells = 4e6;

// Cells of the largest agent type's navigation grid for this layout.
double NavigationCells(const MapLayout& layout);
// Throws arena::AssetError naming `file` when the grid would exceed the cap.
void CheckNavigationSize(const MapLayout& layout, const std::string& file);

arena::NavMeshBuildSource NavSourceFromLayout(const MapLayout& layout);

} // namespace Content::Maps
