#pragma once
// The nearest polygon to a point within a box, as Detour's findNearestPoly
// finds it (same polygon, same point, same tie-break), but testing only the
// polygons whose bounds could beat the best found so far: a wide box over a
// whole mesh costs a few exact tests instead of one per polygon.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace arena {

// Returns 0 when no polygon passing `filter` touches the box; `nearest` is
// written only when a polygon is found. `score`, when given, returns Detour's
// measure of the answer (squared distance; no more than the climb height
// counts when right above or below the polygon). Passing in the score of a
// polygon known to lie in the box (found with a smaller box around the same
// point) speeds the search and still gives Detour's answer.
dtPolyRef FindNearestPoly(const dtNavMeshQuery& query, const float* centre, const float* halfExtents,
                          const dtQueryFilter& filter, float* nearest, float* score = nullptr);

} // namespace arena
