// PathCorridor keeps exactly the state of Detour's dtPathCorridor driven by
// the same calls (position and target to the bit, the same polygons), on
// both agent meshes of every map: agents walking their corridors a frame at a
// time with the crowd's sight shortcuts, and moves a crowd meets now and
// then: across several polygons, into walls, off the mesh, onto the
// corridor's next polygons and past them, a target moved near or far, a
// refused move, a reset and a new path.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include <DetourPathCorridor.h>

#include "SurfaceCases.h"
#include "platform/nav/FindCorners.h"
#include "platform/nav/PathCorridor.h"

namespace {

using surfacecases::MeshPoints;
using surfacecases::Point;
using surfacecases::SameBits;

constexpr int kCapacity = 256; // the crowd's
constexpr int kEpisodes = 120;
constexpr int kCallsPerEpisode = 80;
constexpr float kFrameStep = 3.5f / 60; // metres: an agent's step in a 60 Hz frame

std::string Describe(const dtPathCorridor& theirs, const arena::PathCorridor& ours) {
    std::ostringstream s;
    s << "\n Detour: pos " << Point(theirs.getPos()) << " target " << Point(theirs.getTarget()) << " path";
    for (int i = 0; i < theirs.getPathCount(); ++i) s << " " << theirs.getPath()[i];
    s << "\n ours:   pos " << Point(ours.Pos()) << " target " << Point(ours.Target()) << " path";
    for (int i = 0; i < ours.PathCount(); ++i) s << " " << ours.Path()[i];
    return s.str();
}

bool Same(const dtPathCorridor& theirs, const arena::PathCorridor& ours) {
    if (theirs.getPathCount() != ours.PathCount() || !SameBits(theirs.getPos(), ours.Pos(), 3) ||
        !SameBits(theirs.getTarget(), ours.Target(), 3))
        return false;
    for (int i = 0; i < ours.PathCount(); ++i)
        if (theirs.getPath()[i] != ours.Path()[i]) return false;
    return theirs.getFirstPoly() == ours.FirstPoly() && theirs.getLastPoly() == ours.LastPoly();
}

TEST(PathCorridor, KeepsTheStateOfTheDetourCorridorOnEveryMap) {
    int shortcuts = 0; // few on maze-like maps, where a corridor has no way round
    int repeats = 0;   // paths through some polygon twice
    surfacecases::ForEveryMesh([&](const std::string& label, const arena::NavMesh& mesh) {
        dtNavMeshQuery* query = mesh.DetourQuery();
        dtQueryFilter filter; // the crowd's: every flag, none shut out
        filter.setIncludeFlags(0xffff);
        filter.setExcludeFlags(0);
        MeshPoints points(*query, 13);
        surfacecases::SharedPoints shared(points);
        dtPathCorridor theirs;
        ASSERT_TRUE(theirs.init(kCapacity));
        arena::PathCorridor ours;
        ASSERT_TRUE(ours.Init(kCapacity));
        dtPolyRef polys[kCapacity];
        int grew = 0, shrank = 0, stopped = 0, refused = 0, targetsMoved = 0;

        for (int episode = 0; episode < kEpisodes; ++episode) {
            // A planned path, as the crowd sets it.
            float start[3], end[3], target[3];
            const dtPolyRef startRef = points.RandomPoint(start);
            const dtPolyRef endRef = points.RandomPoint(end);
            int n = 0;
            query->findPath(startRef, endRef, start, end, &filter, polys, &n, kCapacity - 1);
            if (n == 0) continue;
            if (episode % 2) {
                // A path that wanders by way of a point off to the side, as a
                // corridor gets after moves outside it: sight lines cut it short.
                float via[3];
                const dtPolyRef viaRef = points.RandomPoint(via);
                int first = 0, second = 0;
                query->findPath(startRef, viaRef, start, via, &filter, polys, &first, kCapacity - 1);
                if (first == 0 || polys[first - 1] != viaRef) continue;
                query->findPath(viaRef, endRef, via, end, &filter, polys + first - 1, &second, kCapacity - first);
                if (second == 0) continue;
                n = first - 1 + second;
                repeats += std::set<dtPolyRef>(polys, polys + n).size() < static_cast<std::size_t>(n);
            }
            if (polys[n - 1] == endRef) dtVcopy(target, end);
            else query->closestPointOnPoly(polys[n - 1], end, target, nullptr);
            theirs.reset(startRef, start);
            ours.Reset(startRef, start);
            theirs.setCorridor(target, polys, n);
            ours.SetCorridor(target, polys, n);
            ASSERT_TRUE(Same(theirs, ours)) << label << " episode " << episode << Describe(theirs, ours);

            for (int call = 0; call < kCallsPerEpisode; ++call) {
                const int kind = points.Below(16);
                const int countBefore = ours.PathCount();
                float to[3];
                std::string what;
                bool moved = true, theirResult = true, ourResult = true;
                if (kind < 8) {
                    // A frame of walking: a step towards the next corner,
                    // pushed a little aside, then the crowd's sight shortcut.
                    float verts[4 * 3];
                    unsigned char flags[4];
                    dtPolyRef cornerPolys[4];
                    const int corners = arena::FindCorners(mesh, ours.Pos(), ours.Target(), ours.Path(), ours.PathCount(),
                                                           verts, flags, cornerPolys, 4);
                    dtVcopy(to, ours.Pos());
                    if (corners > 0) {
                        float dir[3];
                        dtVsub(dir, verts, ours.Pos());
                        dir[1] = 0;
                        const float len = dtVlen(dir);
                        if (len > 1e-4f) dtVmad(to, to, dir, dtMin(kFrameStep, len) / len);
                    }
                    // Mostly a nudge; now and then a shove off the corridor,
                    // as avoidance gives, which a later shortcut undoes.
                    const float aside = points.Below(4) ? 0.02f : 0.4f;
                    to[0] += points.Between(-aside, aside);
                    to[2] += points.Between(-aside, aside);
                    what = "frame step to " + Point(to);
                    theirResult = theirs.movePosition(to, query, &filter);
                    ourResult = ours.MovePosition(to, mesh, filter);
                    ASSERT_EQ(ourResult, theirResult) << label << " " << what;
                    ASSERT_TRUE(Same(theirs, ours)) << label << " episode " << episode << " call " << call << ": " << what
                                                    << Describe(theirs, ours);
                    if (corners > 0) {
                        const float* next = &verts[dtMin(1, corners - 1) * 3];
                        // The crowd's range (15 m), or one short of the
                        // corner: then the line ends there.
                        const float range = points.Below(2) ? points.Between(1, 30) : points.Between(0.05f, 1);
                        const int before = ours.PathCount();
                        std::memcpy(polys, ours.Path(), sizeof(dtPolyRef) * before);
                        theirs.optimizePathVisibility(next, range, query, &filter);
                        ours.OptimizePathVisibility(next, range, mesh, filter);
                        what += ", sight to " + Point(next) + " range " + std::to_string(range);
                        shortcuts += ours.PathCount() != before ||
                                     std::memcmp(polys, ours.Path(), sizeof(dtPolyRef) * before) != 0;
                        moved = false;
                    }
                } else if (kind < 12) {
                    // A move of any kind from where the agent is.
                    const int moveKind = kind == 8 ? 1 + points.Below(MeshPoints::kMoveKinds - 1) : kind - 8;
                    points.MoveEnd(ours.FirstPoly(), ours.Pos(), moveKind, to);
                    what = "move (" + std::to_string(moveKind) + ") to " + Point(to);
                    theirResult = theirs.movePosition(to, query, &filter);
                    ourResult = ours.MovePosition(to, mesh, filter);
                } else if (kind == 12) {
                    // Onto the corridor's second polygon, or further along it.
                    const int k = ours.PathCount() > 1 ? 1 + points.Below(dtMin(6, ours.PathCount() - 1)) : 0;
                    points.Around(ours.Path()[k], to);
                    what = "move onto path[" + std::to_string(k) + "] at " + Point(to);
                    theirResult = theirs.movePosition(to, query, &filter);
                    ourResult = ours.MovePosition(to, mesh, filter);
                } else if (kind == 13) {
                    // The target moves: a little, onto a neighbour, or far.
                    const int moveKind = points.Below(3) == 0 ? 0 : 1 + points.Below(MeshPoints::kMoveKinds - 1);
                    points.MoveEnd(ours.LastPoly(), ours.Target(), moveKind, to);
                    what = "target move (" + std::to_string(moveKind) + ") to " + Point(to);
                    theirResult = theirs.moveTargetPosition(to, query, &filter);
                    ourResult = ours.MoveTargetPosition(to, mesh, filter);
                    targetsMoved += ourResult;
                    moved = false;
                } else if (kind == 14) {
                    // A move the corridor must refuse.
                    dtVcopy(to, ours.Pos());
                    to[points.Below(3)] = points.Below(2) ? NAN : -INFINITY;
                    what = "non-finite move to " + Point(to);
                    if (points.Below(2)) {
                        theirResult = theirs.movePosition(to, query, &filter);
                        ourResult = ours.MovePosition(to, mesh, filter);
                    } else {
                        theirResult = theirs.moveTargetPosition(to, query, &filter);
                        ourResult = ours.MoveTargetPosition(to, mesh, filter);
                    }
                    moved = false;
                } else {
                    // The crowd's reset of an agent without a target, or a new path from here.
                    if (points.Below(2)) {
                        what = "reset";
                        theirs.reset(theirs.getFirstPoly(), theirs.getPos());
                        ours.Reset(ours.FirstPoly(), ours.Pos());
                    } else {
                        const dtPolyRef goal = points.RandomPoint(end);
                        query->findPath(ours.FirstPoly(), goal, ours.Pos(), end, &filter, polys, &n, kCapacity - 1);
                        if (n == 0) continue;
                        what = "new path of " + std::to_string(n);
                        theirs.setCorridor(end, polys, n);
                        ours.SetCorridor(end, polys, n);
                    }
                    moved = false;
                }
                ASSERT_EQ(ourResult, theirResult) << label << " " << what;
                ASSERT_TRUE(Same(theirs, ours)) << label << " episode " << episode << " call " << call << ": " << what
                                                << Describe(theirs, ours);
                if (!theirResult) ++refused;
                if (!moved || !theirResult) continue;
                grew += ours.PathCount() > countBefore;
                shrank += ours.PathCount() < countBefore;
                stopped += ours.Pos()[0] != to[0] || ours.Pos()[2] != to[2];
            }
        }
        // The calls did change the corridor in every way they can.
        EXPECT_GT(grew, 100) << label;
        EXPECT_GT(shrank, 100) << label;
        EXPECT_GT(stopped, 300) << label;
        EXPECT_GT(refused, 100) << label;
        EXPECT_GT(targetsMoved, 300) << label;
    });
    EXPECT_GT(shortcuts, 100);
    EXPECT_GT(repeats, 50);
}

} // namespace
