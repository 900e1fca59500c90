#include "platform/nav/PathCorridor.h"

#include <algorithm>
#include <cstring>

#include <DetourCommon.h>

#include "platform/nav/MoveAlongSurface.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/PolyHeight.h"
#include "platform/nav/SurfaceRaycast.h"

namespace arena {

namespace {

// Polygons a move may pass (Detour's corridor keeps to the same).
constexpr int kMaxVisited = 16;
// Polygons a sight line may cross.
constexpr int kMaxSight = 32;
// Metres: a corner this close (on the ground plane) is not worth a sight test.
constexpr float kNearCorner = 0.01f;
// Metres the sight line reaches past the corner.
constexpr float kSightOvershoot = 0.01f;
// Share of the sight line that must be clear.
constexpr float kClearSight = 0.99f;
// Paths up to half the slots are checked for repeated polygons when set;
// longer ones are taken to have some.
constexpr int kSlotBits = 10;
constexpr int kSlots = 1 << kSlotBits;

// The last index of path[0, count) whose polygon is in list[0, listCount), or -1.
int LastShared(const std::uint32_t* path, int count, const std::uint32_t* list, int listCount) {
    for (int i = count - 1; i >= 0; --i)
        for (int j = 0; j < listCount; ++j)
            if (path[i] == list[j]) return i;
    return -1;
}

// The first index of path[0, count) whose polygon is in the list, or -1.
int FirstShared(const std::uint32_t* path, int count, const std::uint32_t* list, int listCount) {
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < listCount; ++j)
            if (path[i] == list[j]) return i;
    return -1;
}

// The first place of `ref` in a list that holds it.
int PlaceOf(std::uint32_t ref, const std::uint32_t* list) {
    int j = 0;
    while (list[j] != ref) ++j;
    return j;
}

// Whether no polygon comes twice in list[0, count) (a short list).
bool AllDifferent(const std::uint32_t* list, int count) {
    for (int i = 1; i < count; ++i)
        for (int j = 0; j < i; ++j)
            if (list[i] == list[j]) return false;
    return true;
}

// The same for a path, through a small hash set.
bool AllDifferentPath(const std::uint32_t* path, int count) {
    if (count > kSlots / 2) return false;
    std::uint32_t slots[kSlots];
    bool used[kSlots] = {};
    for (int i = 0; i < count; ++i) {
        unsigned s = (path[i] * 2654435761u) >> (32 - kSlotBits);
        while (used[s]) {
            if (slots[s] == path[i]) return false;
            s = (s + 1) & (kSlots - 1);
        }
        used[s] = true;
        slots[s] = path[i];
    }
    return true;
}

// Whether the walk (start first) went along the corridor from its start:
// visited[j] is path[j] for every j.
bool AlongPath(const std::uint32_t* path, int count, const std::uint32_t* visited, int visitedCount) {
    if (visitedCount > count) return false;
    for (int j = 0; j < visitedCount; ++j)
        if (visited[j] != path[j]) return false;
    return true;
}

} // namespace

bool PathCorridor::Init(int maxPath) {
    if (maxPath <= 0) return false;
    _path = std::make_unique<std::uint32_t[]>(static_cast<std::size_t>(maxPath));
    _capacity = maxPath;
    _count = 0;
    _allDifferent = true;
    return true;
}

void PathCorridor::Reset(std::uint32_t ref, const float* pos) {
    dtVcopy(_pos, pos);
    dtVcopy(_target, pos);
    _path[0] = ref;
    _count = 1;
    _allDifferent = true;
}

void PathCorridor::SetCorridor(const float* target, const std::uint32_t* path, int count) {
    dtVcopy(_target, target);
    _count = std::clamp(count, 0, _capacity);
    std::memcpy(_path.get(), path, sizeof(std::uint32_t) * static_cast<std::size_t>(_count));
    _allDifferent = AllDifferentPath(_path.get(), _count);
}

// The polygons walked (start first) replace those before the last one the
// corridor shares with them.
void PathCorridor::MergeStartMoved(const std::uint32_t* visited, int visitedCount) {
    std::uint32_t* path = _path.get();
    int pathAt, visitedAt;
    if (_allDifferent && AlongPath(path, _count, visited, visitedCount)) {
        // The walk kept to the corridor, whose polygons come once each: it
        // shares no polygon further on.
        if (visitedCount == 0) return;
        pathAt = visitedAt = visitedCount - 1;
    } else {
        pathAt = LastShared(path, _count, visited, visitedCount);
        if (pathAt < 0) return;
        visitedAt = PlaceOf(path[pathAt], visited);
        // What comes after the shared polygon holds none of the walked ones.
        _allDifferent = _allDifferent && AllDifferent(visited + visitedAt, visitedCount - visitedAt);
    }
    // The walked polygons, the shared one included, go first (newest first).
    const int keep = std::min(visitedCount - visitedAt, _capacity);
    const int from = pathAt + 1;
    int rest = std::max(0, _count - from);
    if (keep + rest > _capacity) rest = _capacity - keep;
    if (rest > 0 && keep != from) // a move within the first polygon leaves the path as it is
        std::memmove(path + keep, path + from, sizeof(std::uint32_t) * static_cast<std::size_t>(rest));
    for (int i = 0; i < keep; ++i) path[i] = visited[visitedCount - 1 - i];
    _count = keep + rest;
}

// The polygons walked by the target replace those after the first one the
// corridor shares with them.
void PathCorridor::MergeEndMoved(const std::uint32_t* visited, int visitedCount) {
    std::uint32_t* path = _path.get();
    // A target that stayed on the last polygon, which comes once: no change.
    if (_allDifferent && visitedCount == 1 && _count > 0 && path[_count - 1] == visited[0]) return;
    const int pathAt = FirstShared(path, _count, visited, visitedCount);
    if (pathAt < 0) return;
    const int visitedAt = PlaceOf(path[pathAt], visited);
    // What comes before the shared polygon holds none of the walked ones.
    _allDifferent = _allDifferent && AllDifferent(visited + visitedAt, visitedCount - visitedAt);
    const int at = pathAt + 1;
    const int from = visitedAt + 1;
    const int add = std::min(visitedCount - from, _capacity - at);
    if (add > 0) std::memcpy(path + at, visited + from, sizeof(std::uint32_t) * static_cast<std::size_t>(add));
    _count = at + add;
}

// The start of the corridor up to the last polygon it shares with a
// shortcut (start first) is replaced by the shortcut's polygons before it.
void PathCorridor::MergeStartShortcut(const std::uint32_t* shortcut, int shortcutCount) {
    std::uint32_t* path = _path.get();
    // A line that follows the corridor, whose polygons come once each, cuts nothing.
    if (_allDifferent && AlongPath(path, _count, shortcut, shortcutCount)) return;
    const int pathAt = LastShared(path, _count, shortcut, shortcutCount);
    if (pathAt < 0) return;
    const int keep = std::min(PlaceOf(path[pathAt], shortcut), _capacity);
    if (keep <= 0) return;
    _allDifferent = _allDifferent && AllDifferent(shortcut, keep);
    int rest = std::max(0, _count - pathAt);
    if (keep + rest > _capacity) rest = _capacity - keep;
    if (rest > 0 && keep != pathAt)
        std::memmove(path + keep, path + pathAt, sizeof(std::uint32_t) * static_cast<std::size_t>(rest));
    for (int i = 0; i < keep; ++i) path[i] = shortcut[i];
    _count = keep + rest;
}

bool PathCorridor::MovePosition(const float* pos, const NavMesh& mesh, const dtQueryFilter& filter) {
    if (_count == 0) return false;
    float result[3];
    std::uint32_t visited[kMaxVisited];
    int visitedCount = 0;
    const CornerTable::Poly* endedOver = nullptr;
    const dtStatus status =
        MoveAlongSurface(mesh, filter, _path[0], _pos, pos, result, visited, &visitedCount, kMaxVisited, &endedOver);
    if (!dtStatusSucceed(status)) return false;
    MergeStartMoved(visited, visitedCount);
    // Onto the surface of the polygon the agent is now on; where the point is
    // not over it, the height stays.
    float height = _pos[1];
    if (endedOver && endedOver == mesh.Corners().Find(_path[0]))
        PolyHeightOver(mesh, _path[0], *endedOver, result, &height);
    else
        PolyHeight(mesh, _path[0], result, &height);
    result[1] = height;
    dtVcopy(_pos, result);
    return true;
}

bool PathCorridor::MoveTargetPosition(const float* pos, const NavMesh& mesh, const dtQueryFilter& filter) {
    if (_count == 0) return false;
    float result[3];
    std::uint32_t visited[kMaxVisited];
    int visitedCount = 0;
    const dtStatus status =
        MoveAlongSurface(mesh, filter, _path[_count - 1], _target, pos, result, visited, &visitedCount, kMaxVisited);
    if (!dtStatusSucceed(status)) return false;
    MergeEndMoved(visited, visitedCount);
    dtVcopy(_target, result);
    return true;
}

void PathCorridor::OptimizePathVisibility(const float* next, float range, const NavMesh& mesh,
                                          const dtQueryFilter& filter) {
    // A corridor of one polygon has no start to cut short: the line would
    // leave it where it began (a straight line crosses a polygon once).
    if (_count < 2) return;
    float dist = dtVdist2D(_pos, next);
    if (dist < kNearCorner) return;
    // A line of `range` metres towards the corner.
    dist = dtMin(dist + kSightOvershoot, range);
    float delta[3], goal[3];
    dtVsub(delta, next, _pos);
    dtVmad(goal, _pos, delta, range / dist);
    std::uint32_t crossed[kMaxSight];
    int crossedCount = 0;
    float t = 0;
    SurfaceRaycast(mesh, filter, _path[0], _pos, goal, &t, nullptr, crossed, &crossedCount, kMaxSight);
    if (crossedCount > 1 && t > kClearSight) MergeStartShortcut(crossed, crossedCount);
}

} // namespace arena
