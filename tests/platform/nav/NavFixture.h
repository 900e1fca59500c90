#pragma once
// A small level for the navigation tests, 40 x 40 m at y = 0:
//  - a thin wall along x = 0 from z = -6 to the north edge, with a 1 m gap
//    between z = 6 and z = 7 (a 0.3 m agent fits through, a 0.5 m one does not);
//  - a platform 2 m high (x 10..18, z -18..-10) reached by a ramp from z = -4;
//  - an island (x 26..34, z -4..4) beyond a 6 m gap: unreachable;
//  - loot zones on the floor (x, z -18..-12) and on the platform top.
#include "platform/nav/NavAreas.h"
#include "platform/nav/NavBuildSource.h"

namespace arena::test {

struct Rect {
    float minX, minZ, maxX, maxZ;
    bool Contains(const Vec3& p, float margin = 0) const {
        return p.x >= minX - margin && p.x <= maxX + margin && p.z >= minZ - margin && p.z <= maxZ + margin;
    }
};

inline constexpr Rect kWall{-0.5f, -6, 0.5f, 6};
inline constexpr Rect kNorthWall{-0.5f, 7, 0.5f, 20};
inline constexpr Rect kFloorLoot{-18, -18, -12, -12};
inline constexpr Rect kPlatformLoot{12, -16, 16, -12};
inline constexpr Rect kPlatform{10, -18, 18, -10};
inline constexpr float kPlatformHeight = 2;

inline NavAgentSettings DefaultAgent() {
    NavAgentSettings s;
    s.agentTypeId = 0;
    s.radius = 0.5f;
    s.height = 2;
    s.maxClimb = 0.4f;
    s.maxSlope = 45;
    return s;
}

inline NavAgentSettings NarrowAgent() {
    NavAgentSettings s = DefaultAgent();
    s.agentTypeId = 7;
    s.radius = 0.3f;
    s.cellSize = 0.15f;
    return s;
}

inline NavMeshBuildSource MakeLevel() {
    NavMeshBuildSource src;
    src.AddBox(Vec3(-20, -0.5f, -20), Vec3(20, 0, 20));            // floor
    src.AddBox(Vec3(kWall.minX, 0, kWall.minZ), Vec3(kWall.maxX, 3, kWall.maxZ));
    src.AddBox(Vec3(kNorthWall.minX, 0, kNorthWall.minZ), Vec3(kNorthWall.maxX, 3, kNorthWall.maxZ));
    src.AddBox(Vec3(kPlatform.minX, 0, kPlatform.minZ), Vec3(kPlatform.maxX, kPlatformHeight, kPlatform.maxZ));
    src.AddQuad(Vec3(12, 0, -4), Vec3(16, 0, -4), Vec3(16, kPlatformHeight, -10), Vec3(12, kPlatformHeight, -10)); // ramp
    src.AddBox(Vec3(26, -0.5f, -4), Vec3(34, 0, 4));               // island
    src.AddAreaBox(Vec3(kFloorLoot.minX, -1, kFloorLoot.minZ), Vec3(kFloorLoot.maxX, 1, kFloorLoot.maxZ), NavAreas::kLoot);
    src.AddAreaBox(Vec3(kPlatformLoot.minX, 1, kPlatformLoot.minZ), Vec3(kPlatformLoot.maxX, 3, kPlatformLoot.maxZ),
                   NavAreas::kLoot);
    return src;
}

} // namespace arena::test
