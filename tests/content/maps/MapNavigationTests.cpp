// Builds the navigation meshes of every shipped map and checks that the game
// can use them: spawns on the mesh, loot reachable, platforms reachable. The
// figures (build time, polygons, coverage) are printed for the record; build
// time is measured properly in bench/bench_maps.cpp.
#include <cstdio>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "ShippedMaps.h"
#include "content/maps/MapNavigation.h"
#include "platform/base/Random.h"
#include "platform/nav/NavAreas.h"
#include "platform/nav/NavMesh.h"

namespace Content::Maps {
namespace {

using arena::NavHit;
using arena::NavMesh;
using arena::NavPath;
using arena::NavPathStatus;
using arena::Vec3;

constexpr int kWalkable = arena::NavAreas::Mask(arena::NavAreas::kWalkable);
constexpr int kLoot = arena::NavAreas::Mask(arena::NavAreas::kLoot);

struct BuiltMap {
    const MapLayout* layout = nullptr;
    NavMesh meshes[2];
    bool built[2] = {false, false};
};

BuiltMap& Built(const std::string& name) {
    static std::map<std::string, std::unique_ptr<BuiltMap>> cache;
    auto& slot = cache[name];
    if (!slot) {
        slot = std::make_unique<BuiltMap>();
        slot->layout = &test::ShippedLayout(name);
        const arena::NavMeshBuildSource src = NavSourceFromLayout(*slot->layout);
        const auto types = MapAgentTypes();
        for (int i = 0; i < 2; ++i) slot->built[i] = slot->meshes[i].Build(src, types[static_cast<std::size_t>(i)]);
    }
    return *slot;
}

// Share of `samples` target points whose path from `origin` over
// Walkable is Complete; targets drawn by `draw`.
template <typename Draw>
double CompleteShare(const NavMesh& mesh, const Vec3& origin, int samples, Draw&& draw) {
    NavPath path(2048);
    int complete = 0;
    for (int i = 0; i < samples; ++i) {
        Vec3 target;
        if (!draw(target)) continue; // a failed draw counts as unreachable
        if (mesh.CalculatePath(origin, target, kWalkable, path) && path.Status() == NavPathStatus::Complete) ++complete;
    }
    return static_cast<double>(complete) / samples;
}

class MapNavigation : public ::testing::TestWithParam<const char*> {
protected:
    BuiltMap& Map() { return Built(GetParam()); }
};

TEST_P(MapNavigation, BuildsAMeshForEveryAgentType) {
    BuiltMap& m = Map();
    const auto types = MapAgentTypes();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(m.built[i]) << "agent type " << i;
        std::printf("[map] %-12s agent %d (radius %.1f): %5d polygons, built in %6.1f ms\n", GetParam(), i,
                    static_cast<double>(types[static_cast<std::size_t>(i)].radius), m.meshes[i].PolygonCount(),
                    m.meshes[i].BuildMilliseconds());
    }
    std::printf("[map] %-12s %zu boxes, %zu loot zones, %zu props\n", GetParam(), m.layout->boxes.size(),
                m.layout->lootZones.size(), m.layout->props.size());
}

TEST_P(MapNavigation, SpawnPointsLieOnTheMesh) {
    BuiltMap& m = Map();
    ASSERT_TRUE(m.built[0] && m.built[1]);
    NavHit hit;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(m.meshes[i].SamplePosition(m.layout->spawnCenter, 1.5f, kWalkable, hit)) << "spawn centre, agent " << i;
        EXPECT_TRUE(hit.areaMask & kLoot) << "the spawn centre should stand in a loot zone";
    }
    ASSERT_TRUE(m.meshes[kHumanAgentType].SamplePosition(m.layout->playerSpawn, 1.5f, kWalkable, hit)) << "player spawn";
}

TEST_P(MapNavigation, LootIsReachableFromTheSpawnCentre) {
    BuiltMap& m = Map();
    ASSERT_TRUE(m.built[0] && m.built[1]);
    const MapLayout& l = *m.layout;
    for (int i = 0; i < 2; ++i) {
        const NavMesh& mesh = m.meshes[i];
        arena::Random().Seed(1234);
        // Anywhere on the Loot area, uniformly by area.
        const double uniform = CompleteShare(mesh, l.spawnCenter, 300, [&](Vec3& p) { return mesh.RandomPoint(kLoot, p); });
        // The way the level draws spawn points: a random point in the sphere
        // of the spawner radius, snapped to the nearest Loot within 50.
        const double spawns = CompleteShare(mesh, l.spawnCenter, 300, [&](Vec3& p) {
            NavHit hit;
            const Vec3 candidate = l.spawnCenter + arena::Random().InsideUnitSphere() * l.spawnerRadius;
            if (!mesh.SamplePosition(candidate, 50, kLoot, hit)) return false;
            p = hit.position;
            return true;
        });
        std::printf("[map] %-12s agent %d: loot reachable %.1f %% (uniform), %.1f %% (spawn draws)\n", GetParam(), i,
                    100 * uniform, 100 * spawns);
        EXPECT_GE(uniform, 0.95) << "agent " << i;
        EXPECT_GE(spawns, 0.95) << "agent " << i;
    }
}

TEST_P(MapNavigation, LootZonesCoverMostOfTheWalkableGround) {
    BuiltMap& m = Map();
    ASSERT_TRUE(m.built[0]);
    const NavMesh& mesh = m.meshes[kHumanAgentType];
    arena::Random().Seed(99);
    int loot = 0, total = 0;
    for (int i = 0; i < 2000; ++i) {
        Vec3 p;
        NavHit hit;
        if (!mesh.RandomPoint(kWalkable, p) || !mesh.SamplePosition(p, 0.05f, arena::NavAreas::kAllAreas, hit)) continue;
        ++total;
        loot += (hit.areaMask & kLoot) != 0;
    }
    ASSERT_GT(total, 1900);
    const double share = static_cast<double>(loot) / total;
    std::printf("[map] %-12s loot coverage %.1f %% of the walkable area\n", GetParam(), 100 * share);
    EXPECT_GE(share, 0.6);
}

// A raised platform: a flat walkable box top at least 1.5 above the ground level.
TEST_P(MapNavigation, RaisedPlatformsCanBeReached) {
    BuiltMap& m = Map();
    ASSERT_TRUE(m.built[0] && m.built[1]);
    const MapLayout& l = *m.layout;
    for (int i = 0; i < 2; ++i) {
        const NavMesh& mesh = m.meshes[i];
        NavPath path(2048);
        int platforms = 0, reached = 0;
        for (const MapBox& b : l.boxes) {
            if (!test::IsRaisedPlatform(l, b) || b.halfExtents.x < 1.5f || b.halfExtents.z < 1.5f) continue;
            const float top = b.Top();
            NavHit hit;
            const Vec3 probe(b.center.x, top, b.center.z);
            // Skip tops covered by something else (a tier on a tier, a hut on a roof).
            if (!mesh.SamplePosition(probe, 1.0f, kWalkable, hit) || std::abs(hit.position.y - top) > 0.3f) continue;
            ++platforms;
            if (mesh.CalculatePath(l.spawnCenter, hit.position, kWalkable, path) && path.Status() == NavPathStatus::Complete)
                ++reached;
        }
        std::printf("[map] %-12s agent %d: %d of %d raised platforms reachable\n", GetParam(), i, reached, platforms);
        EXPECT_GE(reached, 1) << "agent " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, MapNavigation, ::testing::ValuesIn(test::kShippedMaps),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace Content::Maps
