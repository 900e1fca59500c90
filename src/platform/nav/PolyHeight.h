#pragma once
// The height of the mesh surface at a point over a polygon, exactly as
// Detour's dtNavMeshQuery::getPolyHeight gives it (same status, same height
// to the bit), read from the mesh's CornerTable: the polygon's detail
// triangles come with their corners already looked up.
#include <cstdint>

#include <DetourStatus.h>

#include "platform/nav/CornerTable.h"

namespace arena {

class NavMesh;

// The height under `pos` (3 floats; only x and z are read) on polygon `ref`,
// into `height`. Fails (DT_FAILURE | DT_INVALID_PARAM, `height` untouched)
// when `ref` is not a polygon of the mesh, `pos` is not finite or not over the
// polygon. Allocates nothing.
//
// Whatever the table cannot answer (a ref not in it, a mesh it was not built
// for, a point on no detail triangle) is handed to Detour, with the same
// result.
dtStatus PolyHeight(const NavMesh& mesh, std::uint32_t ref, const float* pos, float* height);

// The same for a finite `pos` already known to lie over `poly`, the table's
// polygon of `ref` (say, where MoveAlongSurface ended): skips that test.
dtStatus PolyHeightOver(const NavMesh& mesh, std::uint32_t ref, const CornerTable::Poly& poly, const float* pos,
                        float* height);

} // namespace arena
