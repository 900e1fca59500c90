#pragma once
// The next corners of a corridor, exactly as dtPathCorridor::findCorners finds
// them (same count, same points to the bit, same flags and polygons), read
// from the mesh's CornerTable instead of decoding poly refs.
#include <cstdint>

namespace arena {

class NavMesh;

// The corridor: the agent at `pos` (3 floats) in path[0], heading for `target`
// in path[pathCount - 1]. Writes up to `maxCorners` corners (3 floats each
// into cornerVerts, Detour's DT_STRAIGHTPATH_* flags, and the polygon entered
// at each; the target's is 0) and returns how many. Corners within 1 cm of
// `pos` (on the ground plane) at the start are left out, so a full buffer
// mostly gives maxCorners - 1. As with Detour, a step into a polygon that does
// not border the previous one ends the corners there. All three buffers must
// hold maxCorners entries. Allocates nothing.
//
// Whatever the table cannot answer (a ref not in it, a mesh it was not built
// for, non-finite input) is handed to Detour, with the same result.
int FindCorners(const NavMesh& mesh, const float* pos, const float* target, const std::uint32_t* path, int pathCount,
                float* cornerVerts, unsigned char* cornerFlags, std::uint32_t* cornerPolys, int maxCorners);

// The string-pulled path itself, exactly as dtNavMeshQuery::findStraightPath
// gives it with no options: the start on path[0] first, nothing left out.
// Returns the count, 0 when Detour fails. A count of maxCorners is Detour's
// DT_BUFFER_TOO_SMALL: the corners may stop short of the target.
int StraightPath(const NavMesh& mesh, const float* pos, const float* target, const std::uint32_t* path, int pathCount,
                 float* cornerVerts, unsigned char* cornerFlags, std::uint32_t* cornerPolys, int maxCorners);

} // namespace arena
