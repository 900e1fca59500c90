#pragma once
// The layout of one map (or of the lobby stage): every solid box of its
// geometry, its loot zones, spawn points, props, kill volume and palette,
// expanded from assets/maps/<Name>.json by LoadMapLayout (MapLayoutLoader.h).
//
// File format. Lengths in metres (1 unit = 1 m), angles in degrees, +Y up,
// +Z forward; a yaw turns +Z toward +X. Points are [x, y, z]; colours are
// "#rrggbb" or "#rrggbbaa". Unknown fields are errors, so typos are caught.
//
//   kind          "map" (default), "lobby" (the stage behind the menu) or
//                 "range" (the practice range: no navigation, no loot)
//   defaults      { surface, material }: used by primitives that name none
//   materials     { "<name>": { color } }: every material a primitive names
//   sky           colour; fog { color, start, end }: distances from the camera
//   ambience      the map's looping background sound, a resource under "Sounds/"
//                 ("Sounds/Ambience/Backrooms"); none when left out (maps only)
//   lights        [ { kind: "ambient" | "sun", color, intensity, direction } ]
//   surfaces      { "<material>": "<kind>" }: the look of a material's faces, one of
//                 SurfaceKindName's names (a texture mapped by world position
//                 and tinted by the colour; "Water" is see-through)
//   ceilingLights [ { min: [x, z], max: [x, z], height, spacing: [x, z], size: [x, z], color } ]
//                 glowing panels hung under a ceiling, `spacing` apart in a grid
//                 over the rectangle; height is their underside
//   boxes         [ { center, size, yaw = 0, surface, material, walkable = true } ]
//                 walkable = false keeps the top out of the navigation mesh
//                 (wall tops, roofs nobody should be sent to)
//   ramps         [ { start, end, width, thickness = 0.5, surface, material } ]
//                 start and end are the middles of the low and high edges of
//                 the top surface; at most 30 degrees steep
//   stairs        [ { start, yaw, steps, rise, depth, width, surface, material } ]
//                 rise 0.05 to 0.35, depth 0.5 to 3; start is the middle of the front edge of the first step at
//                 floor level; each step is solid down to start.y; the top of
//                 the flight is at start + steps * (depth forward, rise up)
//   slabs         [ { min: [x, z], max: [x, z], top, thickness, holes: [[x0, z0, x1, z1]],
//                     surface, material, walkable = true } ]
//                 a floor or ceiling plate with rectangular holes, cut into boxes
//   mazes         [ { origin, cells: [nx, nz], cellSize, wallHeight, wallThickness = 1,
//                     seed, braid = 0, loops = 0, doorChance = 0, doorWidth = 3,
//                     pillar = 0, courts: [[x0, z0, x1, z1]], minCourtDoors = 3,
//                     exits: [[x, z, "north" | "south" | "east" | "west"]], openSides: ["south"],
//                     surface, material } ]
//                 a grid of cells walled by a seeded generator (MazeGrid.h);
//                 origin is the floor corner of cell (0, 0), cells grow along +X and +Z;
//                 openSides get no rim walls (a neighbouring block has them)
//   lootZones     [ { center, size, yaw = 0 } ]: ground inside is the "Loot" area
//   props         [ { type: "Target" | "ExplosiveBarrel" | "GasTank", position, yaw = 0 } ]
//   templates     { "<name>": { boxes, ramps, stairs, lootZones, props } } in local
//                 coordinates; each must be placed at least once
//   instances     [ { template, position, yaw = 0 } ]: a template placed and turned
//   spawnCenter, playerSpawn   points (maps only)
//   spawnerRadius = 40, nextbotsAgentType = 1 (index into MapAgentTypes()),
//   experimentalHumanMoves = false
//   killVolume    { center, size }: a trigger box under the whole map (maps only)
//   description   free text for authors
//   camera        { position, target, fieldOfView = 60 } (lobby only)
//   playerSpawn, portal { center, size }   (range: where the player starts,
//                 and the trigger box of the portal back to the menu)
//
// Any entry of boxes, ramps, stairs, lootZones, props and instances may carry
// "repeat": { count, step: [x, y, z] } to be placed count times, step apart.
//
// Limitations: boxes are the only solid shape (no meshes, no curved walls);
// rotations are yaw only, except ramps, which also pitch; the lobby has no
// navigation data; materials are flat colours for now.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"

namespace Content::Maps {

using arena::Color;
using arena::Quat;
using arena::Vec3;

// Tag of the surface a projectile hits (picks the impact effect).
enum class SurfaceTag : std::uint8_t { Concrete, Metal, Dirt };
// Tagged level props that react to shots and blasts.
enum class PropType : std::uint8_t { Target, ExplosiveBarrel, GasTank };
enum class LayoutKind : std::uint8_t { Map, Lobby, Range };
enum class LightKind : std::uint8_t { Ambient, Sun };
// Which primitive of the file a box was made from.
enum class BoxSource : std::uint8_t { Box, Ramp, Stair, Slab, Maze };

std::string_view SurfaceTagName(SurfaceTag tag);
std::string_view PropTypeName(PropType type);
// False for a name that is not a known tag or type.
bool SurfaceTagFromName(std::string_view name, SurfaceTag& out);
bool PropTypeFromName(std::string_view name, PropType& out);
// The solid size of a prop (metres, standing on its position): its collider,
// and the obstacle the navigation meshes keep clear of.
Vec3 PropSize(PropType type);

// Looks of a material's faces: each has a generated texture.
enum class SurfaceKind : std::uint8_t {
    None, Concrete, Asphalt, Sandstone, Brick, Grass, Hedge, Wood, Metal, Water, Wallpaper, Carpet, CeilingTiles
};
inline constexpr int kSurfaceKindCount = 13;
std::string_view SurfaceKindName(SurfaceKind kind);
bool SurfaceKindFromName(std::string_view name, SurfaceKind& out); // None is no valid name

struct MapMaterial {
    std::string name;
    Color color;
    SurfaceKind look = SurfaceKind::None;
};

struct MapCeilingLights {
    arena::Vec2 min{0}, max{0}; // x, z
    float height = 3;           // underside of the panels
    arena::Vec2 spacing{4};     // x, z; > 0
    arena::Vec2 size{1.2f, 0.6f};
    Color color{1, 1, 1, 1};
};

struct MapBox {
    Vec3 center{0};
    Vec3 halfExtents{0.5f};
    Quat rotation = arena::Identity();
    SurfaceTag surface = SurfaceTag::Concrete;
    int material = 0;     // index into MapLayout::materials
    bool walkable = true; // false: the top is no ground for the navigation mesh
    BoxSource source = BoxSource::Box;

    // Height of the highest corner, metres.
    float Top() const;
    // World-space bounds of the (possibly turned) box.
    void Bounds(Vec3& min, Vec3& max) const;
};

struct MapLootZone {
    Vec3 center{0};
    Vec3 halfExtents{0.5f};
    float yawDegrees = 0;
};

struct MapTriggerBox {
    Vec3 center{0};
    Vec3 halfExtents{0};
};

struct MapProp {
    PropType type = PropType::Target;
    Vec3 position{0};
    float yawDegrees = 0;
};

struct MapLight {
    LightKind kind = LightKind::Ambient;
    Color color{1, 1, 1, 1};
    float intensity = 1;   // >= 0
    Vec3 direction{0, -1, 0}; // unit vector the light travels along (suns)
};

struct MapFog {
    Color color{0.7f, 0.7f, 0.7f, 1};
    float start = 30;  // metres from the camera where fog begins, >= 0
    float end = 150;   // metres where it is full, > start
};

struct MapCamera {
    Vec3 position{0, 2, -8};
    Vec3 target{0};
    float fieldOfView = 60; // vertical, degrees, (10, 120)
};

struct MapLayout {
    std::string name; // file name without folder and extension ("BigCity")
    LayoutKind kind = LayoutKind::Map;

    std::vector<MapMaterial> materials;
    std::vector<MapBox> boxes; // solid level geometry, static
    std::vector<MapLootZone> lootZones;
    std::vector<MapProp> props;
    MapTriggerBox killVolume; // maps only
    MapTriggerBox portal;     // ranges only

    Vec3 spawnCenter{0};
    Vec3 playerSpawn{0};
    float spawnerRadius = 40; // metres around spawnCenter where spawns and loot are drawn
    int nextbotsAgentType = 1;
    bool experimentalHumanMoves = false;

    Color sky{0.5f, 0.6f, 0.8f, 1};
    MapFog fog;
    std::string ambience; // sound resource name; empty: silence
    std::vector<MapLight> lights;
    std::vector<MapCeilingLights> ceilingLights;
    MapCamera camera; // lobby only

    // Derived at load: the horizontal bounds of the walkable boxes (y spans
    // their tops) and the lowest walkable top.
    Vec3 walkableMin{0};
    Vec3 walkableMax{0};
    float lowestFloor = 0;

    int MaterialIndex(std::string_view materialName) const; // -1 when unknown
};

} // namespace Content::Maps
