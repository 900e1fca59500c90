// The pruned nearest-polygon search answers exactly as Detour's own search,
// on the meshes of every map, for points on, above, below and beside them and
// for boxes from a hand's width to the whole map, also when bounded by the
// answer of a smaller box.
#include <gtest/gtest.h>

#include <cfloat>
#include <random>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "MatchWorld.h"
#include "config/ConfigurationNames.h"
#include "platform/nav/NavAreaIds.h"
#include "platform/nav/NavAreas.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavWorld.h"
#include "platform/nav/NearestPoly.h"

namespace {

TEST(NearestPoly, FindsWhatDetourFindsOnEveryMap) {
    MatchWorld world;
    std::mt19937 rng(7);
    const float extents[] = {0.3f, 2.0f, 8.0f, 32.0f, 90.0f};
    for (const Configuration::MapType map : AllMaps()) {
        world.Load(map, Configuration::PlayerType::Human);
        arena::NavWorld* nav = world.engine->GetSystem<arena::NavWorld>();
        for (int t = 0; t < nav->AgentTypeCount(); ++t) {
            const arena::NavMesh* mesh = nav->Mesh(nav->AgentTypeSettings(t).agentTypeId);
            const dtNavMeshQuery& query = *mesh->DetourQuery();
            const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh->DetourMesh())->getTile(0);
            ASSERT_TRUE(tile && tile->header);
            const float* lo = tile->header->bmin;
            const float* hi = tile->header->bmax;
            std::uniform_real_distribution<float> x(lo[0] - 10, hi[0] + 10), y(lo[1] - 20, hi[1] + 30), z(lo[2] - 10, hi[2] + 10);
            for (const int mask : {arena::NavAreas::kAllAreas, arena::NavAreas::Mask(arena::NavAreas::kLoot)}) {
                dtQueryFilter filter;
                filter.setIncludeFlags(arena::FilterFlags(mask));
                int found = 0;
                for (int i = 0; i < 400; ++i) {
                    const float p[3] = {x(rng), y(rng), z(rng)};
                    const float e = extents[i % 5];
                    const float box[3] = {e, e, e};
                    dtPolyRef expected = 0;
                    float expectedPoint[3] = {0, 0, 0};
                    query.findNearestPoly(p, box, &filter, &expected, expectedPoint);
                    float point[3] = {0, 0, 0};
                    const dtPolyRef ref = arena::FindNearestPoly(query, p, box, filter, point);
                    ASSERT_EQ(ref, expected) << ToString(map) << " type " << t << " point " << p[0] << "," << p[1] << "," << p[2] << " box " << e;
                    if (!ref) continue;
                    ++found;
                    for (int k = 0; k < 3; ++k) EXPECT_EQ(point[k], expectedPoint[k]);
                    // Bounded by the answer of this box, a wider box still
                    // gives Detour's answer for the wider box.
                    float score = FLT_MAX;
                    arena::FindNearestPoly(query, p, box, filter, point, &score);
                    const float wider[3] = {e * 3, e * 3, e * 3};
                    query.findNearestPoly(p, wider, &filter, &expected, expectedPoint);
                    ASSERT_EQ(arena::FindNearestPoly(query, p, wider, filter, point, &score), expected);
                    for (int k = 0; k < 3; ++k) EXPECT_EQ(point[k], expectedPoint[k]);
                }
                EXPECT_GT(found, 100) << ToString(map) << ": most of the boxes reach the mesh";
            }
        }
    }
}

} // namespace
