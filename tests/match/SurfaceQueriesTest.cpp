// The surface queries over the corner table answer exactly as Detour's
// dtNavMeshQuery (same status, same points and heights to the bit, same
// polygons), on both agent meshes of every map: moves from a frame's step to
// across the map, into walls, off the mesh and onto neighbours, from inside,
// on and just off the start polygon; heights inside, on edges, corners and
// detail edges, outside and above polygons; sight lines that reach, hit a
// wall or are cut; with the crowd's filter and two that shut polygons out,
// short result buffers, bad refs and non-finite points.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "SurfaceCases.h"
#include "platform/nav/MoveAlongSurface.h"
#include "platform/nav/NavAreaIds.h"
#include "platform/nav/NavAreas.h"
#include "platform/nav/PolyHeight.h"
#include "platform/nav/SurfaceRaycast.h"

namespace {

using surfacecases::MeshPoints;
using surfacecases::Point;
using surfacecases::SameBits;

constexpr int kCases = 2500;

// The crowd's filter (every polygon), only loot zones, everything but them.
std::vector<dtQueryFilter> Filters() {
    std::vector<dtQueryFilter> filters(3);
    filters[0].setIncludeFlags(0xffff);
    filters[1].setIncludeFlags(arena::FilterFlags(arena::NavAreas::Mask(arena::NavAreas::kLoot)));
    filters[2].setExcludeFlags(arena::FilterFlags(arena::NavAreas::Mask(arena::NavAreas::kLoot)));
    return filters;
}

// A start for a move or a sight line: its polygon and a point on, at the
// edge of or just off it; now and then a bad ref or a non-finite point.
dtPolyRef Start(MeshPoints& points, int i, float* pos) {
    dtPolyRef ref = points.RandomPoint(pos);
    if (points.Below(3) == 0) points.Around(ref, pos);
    if (i % 50 == 49) ref = points.BadRef(ref);
    if (i % 50 == 24) pos[points.Below(3)] = points.Below(2) ? NAN : INFINITY;
    return ref;
}

TEST(MoveAlongSurface, MovesAsDetourDoesOnEveryMap) {
    const int kMaxVisited[] = {16, 16, 16, 16, 1, 2, 4, 8};
    surfacecases::ForEveryMesh([&](const std::string& label, const arena::NavMesh& mesh) {
        ASSERT_TRUE(mesh.Corners().Valid()) << label;
        const dtNavMeshQuery& query = *mesh.DetourQuery();
        const dtNavMesh& nav = *query.getAttachedNavMesh();
        MeshPoints points(query, 3);
        surfacecases::SharedPoints shared(points);
        int stopped = 0, crossing = 0, cut = 0, failed = 0;
        for (const dtQueryFilter& filter : Filters()) {
            for (int i = 0; i < kCases; ++i) {
                float start[3], end[3];
                const dtPolyRef ref = Start(points, i, start);
                float scratch[3];
                const dtPolyRef around = nav.isValidPolyRef(ref) ? ref : points.RandomPoint(scratch);
                points.MoveEnd(around, start, i % MeshPoints::kMoveKinds, end);
                if (i % 97 == 96) end[points.Below(3)] = NAN;
                const int maxVisited = kMaxVisited[(i / MeshPoints::kMoveKinds) % 8];

                float expected[3] = {-1, -1, -1}, got[3] = {-1, -1, -1};
                dtPolyRef expectedVisited[16], gotVisited[16];
                int expectedCount = -1, gotCount = -1;
                const dtStatus expectedStatus = query.moveAlongSurface(ref, start, end, &filter, expected,
                                                                       expectedVisited, &expectedCount, maxVisited);
                const dtStatus status = arena::MoveAlongSurface(mesh, filter, ref, start, end, got, gotVisited,
                                                                &gotCount, maxVisited);
                const std::string what = label + " case " + std::to_string(i) + " from " + Point(start) + " to " +
                                         Point(end) + " max " + std::to_string(maxVisited);
                ASSERT_EQ(status, expectedStatus) << what;
                ASSERT_EQ(gotCount, expectedCount) << what;
                for (int k = 0; k < expectedCount; ++k) ASSERT_EQ(gotVisited[k], expectedVisited[k]) << what << " poly " << k;
                if (dtStatusFailed(status)) {
                    ++failed;
                    continue;
                }
                ASSERT_TRUE(SameBits(got, expected, 3)) << what << ": Detour " << Point(expected) << " ours " << Point(got);
                stopped += expected[0] != end[0] || expected[2] != end[2];
                crossing += expectedCount >= 3;
                cut += dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
            }
        }
        // The moves are not all alike: stopped by walls, across polygons,
        // more polygons than the buffer holds, refused.
        EXPECT_GT(stopped, kCases / 2) << label;
        EXPECT_GT(crossing, kCases / 4) << label;
        EXPECT_GT(cut, kCases / 4) << label;
        EXPECT_GT(failed, 3 * kCases / 50) << label;
    });
}

TEST(PolyHeight, GivesDetoursHeightOnEveryMap) {
    surfacecases::ForEveryMesh([&](const std::string& label, const arena::NavMesh& mesh) {
        const dtNavMeshQuery& query = *mesh.DetourQuery();
        MeshPoints points(query, 5);
        surfacecases::SharedPoints shared(points);
        int over = 0, onDetail = 0, notOver = 0;
        for (int i = 0; i < 3 * kCases; ++i) {
            float pos[3];
            dtPolyRef ref = points.RandomPoint(pos);
            const bool detail = i % 3 == 0;
            if (detail) points.OnDetail(ref, pos);
            else points.Around(ref, pos);
            if (i % 10 == 9) ref = points.RandomNeighbour(ref); // just off a neighbour, or on its edge
            if (i % 50 == 49) ref = points.BadRef(ref);
            if (i % 50 == 24) pos[points.Below(2) * 2] = NAN;
            float expected = 1234.5f, got = 1234.5f;
            const dtStatus expectedStatus = query.getPolyHeight(ref, pos, &expected);
            const dtStatus status = arena::PolyHeight(mesh, ref, pos, &got);
            const std::string what = label + " case " + std::to_string(i) + " poly " + std::to_string(ref) + " at " + Point(pos);
            ASSERT_EQ(status, expectedStatus) << what;
            ASSERT_TRUE(SameBits(&got, &expected, 1)) << what << ": Detour " << expected << " ours " << got;
            if (dtStatusSucceed(status)) ++(detail ? onDetail : over);
            else ++notOver;
        }
        EXPECT_GT(over, kCases) << label;
        EXPECT_GT(onDetail, kCases / 3) << label;
        EXPECT_GT(notOver, kCases / 5) << label;
    });
}

TEST(SurfaceRaycast, CastsAsDetourDoesOnEveryMap) {
    const int kMaxPath[] = {32, 32, 32, 1, 3, 8};
    surfacecases::ForEveryMesh([&](const std::string& label, const arena::NavMesh& mesh) {
        const dtNavMeshQuery& query = *mesh.DetourQuery();
        const dtNavMesh& nav = *query.getAttachedNavMesh();
        MeshPoints points(query, 9);
        surfacecases::SharedPoints shared(points);
        int reached = 0, walled = 0, cut = 0;
        for (const dtQueryFilter& filter : Filters()) {
            for (int i = 0; i < kCases; ++i) {
                float start[3], end[3];
                const dtPolyRef ref = Start(points, i, start);
                float scratch[3];
                const dtPolyRef around = nav.isValidPolyRef(ref) ? ref : points.RandomPoint(scratch);
                points.MoveEnd(around, start, i % 6, end);
                const int maxPath = kMaxPath[(i / 6) % 6];
                float expectedT = -1, t = -1, expectedNormal[3] = {0, 0, 0}, normal[3] = {0, 0, 0};
                dtPolyRef expectedPath[32], path[32];
                int expectedCount = -1, count = -1;
                const dtStatus expectedStatus = query.raycast(ref, start, end, &filter, &expectedT, expectedNormal,
                                                              expectedPath, &expectedCount, maxPath);
                const dtStatus status =
                    arena::SurfaceRaycast(mesh, filter, ref, start, end, &t, normal, path, &count, maxPath);
                const std::string what = label + " case " + std::to_string(i) + " from " + Point(start) + " to " +
                                         Point(end) + " max " + std::to_string(maxPath);
                ASSERT_EQ(status, expectedStatus) << what << " t " << expectedT << " / " << t << " count "
                                                  << expectedCount << " / " << count;
                ASSERT_TRUE(SameBits(&t, &expectedT, 1)) << what << ": Detour " << expectedT << " ours " << t;
                ASSERT_EQ(count, expectedCount) << what;
                for (int k = 0; k < expectedCount; ++k) ASSERT_EQ(path[k], expectedPath[k]) << what << " poly " << k;
                if (dtStatusFailed(status)) continue; // Detour leaves its normal unset
                ASSERT_TRUE(SameBits(normal, expectedNormal, 3)) << what << ": Detour " << Point(expectedNormal)
                                                                 << " ours " << Point(normal);
                reached += expectedT == FLT_MAX;
                walled += expectedT < 1;
                cut += dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
            }
        }
        EXPECT_GT(reached, kCases / 2) << label;
        EXPECT_GT(walled, kCases / 2) << label;
        EXPECT_GT(cut, kCases / 20) << label;
    });
}

} // namespace
