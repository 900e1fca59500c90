#pragma once
// A short move over the mesh surface, exactly as Detour's
// dtNavMeshQuery::moveAlongSurface makes it (same end point to the bit, same
// polygons visited, same status), read from the mesh's CornerTable instead of
// decoding poly refs and copying corners.
#include <cstdint>

#include <DetourStatus.h>

#include "platform/nav/CornerTable.h"

class dtQueryFilter;

namespace arena {

class NavMesh;

// From `startPos` (3 floats) on polygon `startRef` towards `endPos`, over
// polygons `filter` lets through. Writes where the move ends (`endPos` when
// it lies over a polygon reached, else the nearest point of a wall met;
// its height is not placed on the surface) and the polygons from `startRef`
// to the one it ends on, at most `maxVisited` of them (DT_BUFFER_TOO_SMALL
// when that many or more). The walk keeps within a circle around the move,
// as Detour's does: it is meant for a frame's step, not for long moves.
// Allocates nothing.
//
// `endedOver`, when given, returns the table's polygon the move ended over
// (when it reached `endPos`; else, or when Detour answered, null), which
// spares the caller that test when it wants the height there.
//
// Whatever the table cannot answer (a ref not in it, a mesh it was not built
// for) is handed to Detour, with the same result.
dtStatus MoveAlongSurface(const NavMesh& mesh, const dtQueryFilter& filter, std::uint32_t startRef,
                          const float* startPos, const float* endPos, float* resultPos, std::uint32_t* visited,
                          int* visitedCount, int maxVisited, const CornerTable::Poly** endedOver = nullptr);

} // namespace arena
