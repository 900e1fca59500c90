#pragma once
// An agent's corridor: the polygons from the one it stands on to the one its
// target lies on, with its position and target. It keeps the same state and
// gives the same results as Detour's dtPathCorridor for the calls a crowd
// makes (to the bit: positions, polygons, counts), but moves and looks over
// the mesh's CornerTable (MoveAlongSurface, PolyHeight, SurfaceRaycast)
// instead of Detour's queries. Init comes first; nothing allocates after it.
//
// Limitations: no findCorners (FindCorners takes the corridor's state), no
// topology optimisation, no off-mesh links, no trimming of invalid paths.
// Each call that moves takes the mesh, and the filter of the polygons it may
// cross, as Detour's does.
#include <cstdint>
#include <memory>

class dtQueryFilter;

namespace arena {

class NavMesh;

class PathCorridor {
public:
    // Room for `maxPath` polygons, allocated here and only here. False when
    // `maxPath` is not positive.
    bool Init(int maxPath);

    // A corridor of the one polygon `ref`, the target at `pos`.
    void Reset(std::uint32_t ref, const float* pos);

    // A new path (`path[0]` the agent's polygon, `path[count - 1]` the
    // target's) and target; a path longer than the capacity is cut.
    void SetCorridor(const float* target, const std::uint32_t* path, int count);

    // Moves the agent over the surface towards `pos` (within a frame's
    // step): the corridor gains the polygons it crossed or drops those it
    // left, and the position lands on the surface of the first. False, with
    // nothing changed, when the move is impossible (an empty corridor, a bad
    // polygon, a non-finite point).
    bool MovePosition(const float* pos, const NavMesh& mesh, const dtQueryFilter& filter);

    // The same for the target, at the corridor's far end (its height is not
    // placed on the surface, as with Detour).
    bool MoveTargetPosition(const float* pos, const NavMesh& mesh, const dtQueryFilter& filter);

    // When `next` (a corner ahead) is in plain sight within `range` metres,
    // replaces the start of the corridor by the polygons the sight line
    // crosses.
    void OptimizePathVisibility(const float* next, float range, const NavMesh& mesh, const dtQueryFilter& filter);

    const float* Pos() const { return _pos; }
    const float* Target() const { return _target; }
    const std::uint32_t* Path() const { return _path.get(); }
    int PathCount() const { return _count; }
    int Capacity() const { return _capacity; }
    std::uint32_t FirstPoly() const { return _count ? _path[0] : 0; }
    std::uint32_t LastPoly() const { return _count ? _path[_count - 1] : 0; }

private:
    void MergeStartMoved(const std::uint32_t* visited, int visitedCount);
    void MergeEndMoved(const std::uint32_t* visited, int visitedCount);
    void MergeStartShortcut(const std::uint32_t* shortcut, int shortcutCount);

    float _pos[3] = {0, 0, 0};
    float _target[3] = {0, 0, 0};
    std::unique_ptr<std::uint32_t[]> _path;
    int _count = 0;
    int _capacity = 0;
    // Known to hold no polygon twice: then a move along the corridor's start
    // needs no search of the rest of it (true of every path Detour plans).
    bool _allDifferent = true;
};

} // namespace arena
