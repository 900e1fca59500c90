#pragma once
// The smallest map layout that passes every check, for tests to break one
// field at a time: a 130 x 130 floor at y = 0 (boxes[0]), a 2 m crate
// (boxes[1]), a ramp, a flight of stairs, a loot zone on the floor, one prop,
// a template "hut" with one instance, and a kill volume at y = -20.
#include <nlohmann/json.hpp>

namespace Content::Maps::test {

inline nlohmann::json SmallLayout() {
    return nlohmann::json::parse(R"({
      "materials": { "stone": { "color": "#808080" }, "wood": { "color": "#806040" } },
      "defaults": { "surface": "Concrete", "material": "stone" },
      "fog": { "color": "#a0a0a0", "start": 10, "end": 100 },
      "boxes": [
        { "center": [0, -0.5, 0], "size": [130, 1, 130] },
        { "center": [10, 1, 10], "size": [2, 2, 2], "surface": "Metal", "material": "wood" }
      ],
      "ramps": [ { "start": [20, 0, 0], "end": [20, 2, 6], "width": 3 } ],
      "stairs": [ { "start": [-20, 0, 0], "yaw": 90, "steps": 6, "rise": 0.3, "depth": 0.5, "width": 3 } ],
      "lootZones": [ { "center": [0, 0, 0], "size": [120, 1, 120] } ],
      "props": [ { "type": "GasTank", "position": [5, 0, 5] } ],
      "templates": { "hut": { "boxes": [ { "center": [0, 1.5, 0], "size": [4, 3, 4], "walkable": false } ] } },
      "instances": [ { "template": "hut", "position": [-30, 0, -30], "yaw": 90 } ],
      "spawnCenter": [0, 0, 0],
      "playerSpawn": [5, 0, 0],
      "killVolume": { "center": [0, -20, 0], "size": [300, 10, 300] }
    })");
}

inline nlohmann::json SmallLobby() {
    return nlohmann::json::parse(R"({
      "kind": "lobby",
      "materials": { "stone": { "color": "#808080" } },
      "defaults": { "surface": "Concrete", "material": "stone" },
      "boxes": [ { "center": [0, -0.5, 0], "size": [10, 1, 10] } ],
      "props": [ { "type": "Target", "position": [0, 0, 2] } ],
      "camera": { "position": [0, 1.7, -6], "target": [0, 1, 0] }
    })");
}

} // namespace Content::Maps::test
