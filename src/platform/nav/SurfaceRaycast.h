#pragma once
// A sight line over the mesh surface, exactly as Detour's
// dtNavMeshQuery::raycast (the form without options) casts it: same hit
// parameter and wall normal to the bit, same polygons crossed, same status;
// read from the mesh's CornerTable instead of decoding poly refs and copying
// corners.
#include <cstdint>

#include <DetourStatus.h>

class dtQueryFilter;

namespace arena {

class NavMesh;

// From `startPos` (3 floats) on polygon `startRef` towards `endPos`, on the
// ground plane, over polygons `filter` lets through. `t` is FLT_MAX when the
// line reaches `endPos`, else the share of it before the wall it meets, with
// that wall's outward normal in `hitNormal` (zero when no wall is met).
// Writes the polygons crossed, at most `maxPath` (DT_BUFFER_TOO_SMALL when
// cut). On failure `t` is 0 and `hitNormal` is not written. Like Detour's,
// it is meant for short lines. `hitNormal` and `path` may be null. Allocates
// nothing.
//
// Whatever the table cannot answer (a ref not in it, a mesh it was not built
// for) is handed to Detour, with the same result.
dtStatus SurfaceRaycast(const NavMesh& mesh, const dtQueryFilter& filter, std::uint32_t startRef,
                        const float* startPos, const float* endPos, float* t, float* hitNormal, std::uint32_t* path,
                        int* pathCount, int maxPath);

} // namespace arena
