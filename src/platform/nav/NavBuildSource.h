#pragma once
// What a navigation mesh is built from: the level's static geometry as a
// triangle soup, area volumes that mark zones (loot), and the settings of each
// agent type. Units: metres for lengths, degrees for angles, world space with
// +Y up.
#include <span>
#include <vector>

#include "platform/base/Math.h"

namespace arena {

// Most cells (horizontal extent over cell size, along X times along Z) of the
// grid one mesh is built on; a larger level fails to build.
inline constexpr double kMaxNavGridCells = 16e6;

// How Recast splits the walkable area into regions before making polygons.
enum class NavPartition {
    Watershed, // best polygons, slowest (about 105 ms for a 120 x 120 m level at 0.25 m cells)
    Monotone,  // about 30 % faster; long thin polygons, paths may bend a little more
};

// Build settings of one agent type. One navigation mesh is built per type.
struct NavAgentSettings {
    int agentTypeId = 0;   // id agents and queries use to pick this type; unique per world
    float radius = 0.5f;   // metres, > 0; walls are kept this far from the walkable area
    float height = 2.0f;   // metres, > 0; minimum free height above walkable ground
    float maxClimb = 0.4f; // metres, >= 0; highest step the agent walks up or down
    float maxSlope = 45;   // degrees, [0, 90); steeper triangles are not walkable

    // Voxel resolution and polygon shaping. Finer cells follow the geometry
    // more closely and cost build time (about quadratically in 1 / cellSize).
    float cellSize = 0;           // metres, > 0; 0 means radius / 2
    float cellHeight = 0;         // metres, > 0; 0 means cellSize / 2
    float maxEdgeLength = 12;     // metres, >= 0; longest polygon border edge (0: unlimited)
    float maxEdgeError = 1.3f;    // cells, [0.1, 3]; how far simplified borders may stray
    float minRegionArea = 4;      // square metres, >= 0; smaller isolated islands are dropped
    float mergeRegionArea = 25;   // square metres, >= 0; smaller regions merge into neighbours
    float detailSampleDistance = 6; // cells, 0 or >= 1; height detail sampling (0: polygon heights only)
    float detailMaxError = 1;     // cell heights, >= 0; allowed height error of the detail mesh
    NavPartition partition = NavPartition::Watershed;
};

// A convex prism that marks the walkable surface inside it with an area.
// Only the ground whose height lies within [minY, maxY] is marked.
struct NavAreaVolume {
    std::vector<Vec3> points; // convex outline in the XZ plane (y ignored), 3 or more, any winding
    float minY = 0;           // metres
    float maxY = 0;           // metres
    int area = 0;             // area index (NavAreas::kLoot ...)
};

struct NavMeshBuildSource {
    // Triangle soup in world space. A triangle (a, b, c) is walkable ground
    // when (b - a) x (c - a) points up (within maxSlope); the helpers below
    // wind every face that way.
    std::vector<Vec3> vertices;
    std::vector<int> indices; // 3 per triangle
    std::vector<NavAreaVolume> areas;
    // The level's agent types, one mesh each (NavWorld::Build(source)).
    // Their order is the agent-type index the level refers to.
    std::vector<NavAgentSettings> agentTypes;

    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
    void AddTriangles(std::span<const Vec3> vertices, std::span<const int> indices);
    // Quad a-b-c-d (a loop), split along a-c.
    void AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);
    // Axis-aligned box, all six faces outward.
    void AddBox(const Vec3& min, const Vec3& max);
    // Rotated box around `center` with half sizes `halfExtents`.
    void AddBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation);

    // Marks ground inside an axis-aligned box.
    void AddAreaBox(const Vec3& min, const Vec3& max, int area);
    // Marks ground inside a box turned `yawDegrees` about +Y.
    void AddAreaBox(const Vec3& center, const Vec3& halfExtents, float yawDegrees, int area);

    std::size_t TriangleCount() const { return indices.size() / 3; }
    void Clear();
};

} // namespace arena
