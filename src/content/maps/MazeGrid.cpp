/*
 * Generates a maze as a grid of edges between cells, then turns those edges into wall boxes.
 * Generation starts with walls everywhere, carves a tree that reaches every cell, and then opens
 * further edges for dead ends, loops and courts before turning some openings into doors. The
 * passes share one random generator seeded from the settings, so their order and their number of
 * draws decide the result. Box building reads the finished grid line by line, merges touching wall
 * pieces, and may add pillars at free corners.
 */
#include "content/maps/MazeGrid.h"

#include <algorithm>
#include <array>
#include <utility>

#include "content/maps/MapRandom.h"

namespace Content::Maps {

namespace {

constexpr std::array<GridSide, 4> kSides{GridSide::East, GridSide::West, GridSide::North, GridSide::South};

// North is +Z and East is +X. The result may lie outside the grid, so callers that index with it
// must test it first.
void Step(int& x, int& z, GridSide side) {
    switch (side) {
    case GridSide::North: ++z; break;
    case GridSide::South: --z; break;
    case GridSide::East: ++x; break;
    case GridSide::West: --x; break;
    }
}

bool Inside(const MazeGrid& g, int x, int z) { return x >= 0 && z >= 0 && x < g.CellsX() && z < g.CellsZ(); }

bool HasNeighbour(const MazeGrid& g, int x, int z, GridSide side) {
    Step(x, z, side);
    return Inside(g, x, z);
}

// Both cells of the edge lie in the same court.
bool InsideCourt(const MazeSettings& maze, int x, int z, GridSide side) {
    int nx = x, nz = z;
    Step(nx, nz, side);
    // One court has to hold both cells; an edge between two adjoining courts does not count as
    // inside.
    for (const CellRect& c : maze.courts)
        if (c.Contains(x, z) && c.Contains(nx, nz)) return true;
    return false;
}

// Depth-first carving with an explicit stack, which avoids deep recursion on large grids. Each
// cell except the first is entered once through one newly opened edge, so a 3 x 3 grid gets 8
// openings and exactly one route between any two cells.
void BuildSpanningTree(MazeGrid& g, MapRandom& rng) {
    std::vector<char> visited(static_cast<std::size_t>(g.CellsX() * g.CellsZ()), 0);
    auto seen = [&](int x, int z) -> char& { return visited[static_cast<std::size_t>(z * g.CellsX() + x)]; };
    std::vector<std::pair<int, int>> stack{{0, 0}};
    seen(0, 0) = 1;
    std::array<GridSide, 4> options{};
    while (!stack.empty()) {
        const auto [x, z] = stack.back();
        int count = 0;
        for (GridSide s : kSides) {
            int nx = x, nz = z;
            Step(nx, nz, s);
            if (Inside(g, nx, nz) && !seen(nx, nz)) options[static_cast<std::size_t>(count++)] = s;
        }
        if (count == 0) {
            // A cell with no unvisited neighbour is finished; going back lets earlier cells branch
            // again.
            stack.pop_back();
            continue;
        }
        // Draws even when one option remains. Skipping that draw would shift the later ones and
        // change the maze a seed produces.
        const GridSide s = options[static_cast<std::size_t>(rng.Below(count))];
        g.Side(x, z, s) = EdgeState::Open;
        int nx = x, nz = z;
        Step(nx, nz, s);
        seen(nx, nz) = 1;
        stack.emplace_back(nx, nz);
    }
}

// Gives dead ends a second way out with probability braid. Openings take effect during the scan,
// so a cell visited later may no longer be a dead end because its neighbour was opened.
void Braid(MazeGrid& g, const MazeSettings& maze, MapRandom& rng) {
    if (maze.braid <= 0) return;
    std::array<GridSide, 4> walled{};
    for (int z = 0; z < g.CellsZ(); ++z)
        for (int x = 0; x < g.CellsX(); ++x) {
            int ways = 0, count = 0;
            for (GridSide s : kSides) {
                if (!HasNeighbour(g, x, z, s)) continue;
                if (g.Passable(x, z, s)) ++ways;
                else walled[static_cast<std::size_t>(count++)] = s;
            }
            // The random test comes last, so cells that are not dead ends use no draws.
            if (ways != 1 || count == 0 || !rng.Chance(maze.braid)) continue;
            g.Side(x, z, walled[static_cast<std::size_t>(rng.Below(count))]) = EdgeState::Open;
        }
}

void OpenLoops(MazeGrid& g, const MazeSettings& maze, MapRandom& rng) {
    if (maze.loops <= 0) return;
    for (int line = 1; line < g.CellsX(); ++line)
        for (int z = 0; z < g.CellsZ(); ++z)
            if (g.LineX(line, z) == EdgeState::Wall && rng.Chance(maze.loops)) g.LineX(line, z) = EdgeState::Open;
    for (int line = 1; line < g.CellsZ(); ++line)
        for (int x = 0; x < g.CellsX(); ++x)
            if (g.LineZ(line, x) == EdgeState::Wall && rng.Chance(maze.loops)) g.LineZ(line, x) = EdgeState::Open;
}

// Clears the walls inside each court, then opens random rim edges until it has minCourtDoors ways
// in or no walled rim edge is left. Openings already carved by earlier passes count towards that
// number.
void OpenCourts(MazeGrid& g, const MazeSettings& maze, MapRandom& rng) {
    struct RimEdge {
        int x, z;
        GridSide side;
    };
    std::vector<RimEdge> walled;
    for (const CellRect& c : maze.courts) {
        for (int z = c.minZ; z <= c.maxZ; ++z)
            for (int x = c.minX; x <= c.maxX; ++x) {
                // Stopping short of maxX and maxZ leaves the rim alone: a court of 3 x 2 cells
                // clears 4 east edges and 3 north edges.
                if (x < c.maxX) g.Side(x, z, GridSide::East) = EdgeState::Open;
                if (z < c.maxZ) g.Side(x, z, GridSide::North) = EdgeState::Open;
            }
        walled.clear();
        int doors = 0;
        auto rim = [&](int x, int z, GridSide s) {
            // Rim edges on the border of the grid are neither counted nor opened, so a court
            // cannot break the outer wall.
            if (!HasNeighbour(g, x, z, s)) return;
            if (g.Passable(x, z, s)) ++doors;
            else walled.push_back({x, z, s});
        };
        for (int x = c.minX; x <= c.maxX; ++x) {
            rim(x, c.minZ, GridSide::South);
            rim(x, c.maxZ, GridSide::North);
        }
        for (int z = c.minZ; z <= c.maxZ; ++z) {
            rim(c.minX, z, GridSide::West);
            rim(c.maxX, z, GridSide::East);
        }
        while (doors < maze.minCourtDoors && !walled.empty()) {
            const std::size_t pick = static_cast<std::size_t>(rng.Below(static_cast<int>(walled.size())));
            g.Side(walled[pick].x, walled[pick].z, walled[pick].side) = EdgeState::Open;
            // Removing the edge prevents a second pick from counting the same opening twice.
            walled.erase(walled.begin() + static_cast<std::ptrdiff_t>(pick));
            ++doors;
        }
    }
}

// Runs after the passes that open edges, since it converts open edges into doors. Visiting just
// the east and north sides meets each inner edge once; using all four would give it two chances.
void MakeDoors(MazeGrid& g, const MazeSettings& maze, MapRandom& rng) {
    if (maze.doorChance <= 0) return;
    for (int z = 0; z < g.CellsZ(); ++z)
        for (int x = 0; x < g.CellsX(); ++x)
            for (GridSide s : {GridSide::East, GridSide::North}) {
                if (!HasNeighbour(g, x, z, s) || g.Side(x, z, s) != EdgeState::Open || InsideCourt(maze, x, z, s))
                    continue;
                if (rng.Chance(maze.doorChance)) g.Side(x, z, s) = EdgeState::Door;
            }
}

// Solid stretches [from, to] along one grid line, merged where they touch.
using Intervals = std::vector<std::pair<float, float>>;

// Offsets are measured from the maze origin. Both ends extend by half the wall thickness to fill
// the corner with crossing walls: with cells of 4 and thickness 0.4, a wall at index 1 runs from
// 3.8 to 8.2. A door 2 wide there leaves 3.8 to 5 and 7 to 8.2, and an open edge adds nothing.
void AddEdgeIntervals(EdgeState e, int index, const MazeSettings& maze, Intervals& out) {
    const float cs = maze.cellSize, half = maze.wallThickness * 0.5f;
    const float a = static_cast<float>(index) * cs - half, b = static_cast<float>(index + 1) * cs + half;
    if (e == EdgeState::Wall) {
        out.emplace_back(a, b);
    } else if (e == EdgeState::Door) {
        const float mid = (static_cast<float>(index) + 0.5f) * cs;
        out.emplace_back(a, mid - maze.doorWidth * 0.5f);
        out.emplace_back(mid + maze.doorWidth * 0.5f, b);
    }
}

void Merge(Intervals& in) {
    std::sort(in.begin(), in.end());
    Intervals merged;
    for (const auto& iv : in) {
        if (!merged.empty() && iv.first <= merged.back().second + 1e-4f)
            merged.back().second = std::max(merged.back().second, iv.second);
        else merged.push_back(iv);
    }
    in = std::move(merged);
}

MapBox WallBox(const MazeSettings& maze, const Vec3& center, const Vec3& size) {
    MapBox b;
    b.center = center;
    b.halfExtents = size * 0.5f;
    b.surface = maze.surface;
    b.material = maze.material;
    b.walkable = false;
    b.source = BoxSource::Maze;
    return b;
}

} // namespace

// There is one more grid line than cells in each direction: 4 x 3 cells need 15 edges on X lines
// and 16 on Z lines.
MazeGrid::MazeGrid(int cellsX, int cellsZ)
    : _nx(cellsX), _nz(cellsZ),
      _linesX(static_cast<std::size_t>((cellsX + 1) * cellsZ), EdgeState::Wall),
      _linesZ(static_cast<std::size_t>((cellsZ + 1) * cellsX), EdgeState::Wall) {}

// Neighbours share storage: the east side of one cell is the west side of the next, so a write
// through either is seen by both. The cell must be inside the grid.
EdgeState& MazeGrid::Side(int x, int z, GridSide side) {
    switch (side) {
    case GridSide::North: return LineZ(z + 1, x);
    case GridSide::South: return LineZ(z, x);
    case GridSide::East: return LineX(x + 1, z);
    case GridSide::West: break;
    }
    return LineX(x, z);
}

// Reuses the lookup above; returning a copy keeps the const grid from being changed through it.
EdgeState MazeGrid::Side(int x, int z, GridSide side) const { return const_cast<MazeGrid*>(this)->Side(x, z, side); }

MazeGrid GenerateMaze(const MazeSettings& maze) {
    MazeGrid g(maze.cellsX, maze.cellsZ);
    MapRandom rng(maze.seed);
    BuildSpanningTree(g, rng);
    Braid(g, maze, rng);
    OpenLoops(g, maze, rng);
    OpenCourts(g, maze, rng);
    MakeDoors(g, maze, rng);
    // Exits and open sides come last so that they override walls and doors left by the passes
    // above. They use no random draws.
    for (const MazeExit& e : maze.exits) g.Side(e.x, e.z, e.side) = EdgeState::Open;
    for (GridSide side : maze.openSides) {
        const bool alongX = side == GridSide::North || side == GridSide::South;
        const int count = alongX ? g.CellsX() : g.CellsZ();
        for (int i = 0; i < count; ++i) {
            // The coordinate across the side is pinned to the outermost row or column while i runs
            // along it.
            const int x = alongX ? i : (side == GridSide::East ? g.CellsX() - 1 : 0);
            const int z = alongX ? (side == GridSide::North ? g.CellsZ() - 1 : 0) : i;
            g.Side(x, z, side) = EdgeState::Open;
        }
    }
    return g;
}

// Edges on X lines become walls running along Z, and edges on Z lines walls running along X. The
// grid must have been made from the same settings, since sizes and courts are read from them.
void AppendMazeBoxes(const MazeSettings& maze, const MazeGrid& g, std::vector<MapBox>& out) {
    const float h = maze.wallHeight, t = maze.wallThickness, cs = maze.cellSize;
    // The origin lies at the foot of the walls, so box centres sit half the wall height above it.
    const float y = maze.origin.y + h * 0.5f;
    Intervals iv;
    for (int line = 0; line <= g.CellsX(); ++line) {
        iv.clear();
        for (int z = 0; z < g.CellsZ(); ++z) AddEdgeIntervals(g.LineX(line, z), z, maze, iv);
        Merge(iv);
        const float x = maze.origin.x + static_cast<float>(line) * cs;
        for (const auto& [a, b] : iv)
            out.push_back(WallBox(maze, Vec3(x, y, maze.origin.z + (a + b) * 0.5f), Vec3(t, h, b - a)));
    }
    for (int line = 0; line <= g.CellsZ(); ++line) {
        iv.clear();
        for (int x = 0; x < g.CellsX(); ++x) AddEdgeIntervals(g.LineZ(line, x), x, maze, iv);
        Merge(iv);
        const float z = maze.origin.z + static_cast<float>(line) * cs;
        for (const auto& [a, b] : iv)
            out.push_back(WallBox(maze, Vec3(maze.origin.x + (a + b) * 0.5f, y, z), Vec3(b - a, h, t)));
    }
    if (maze.pillar <= 0) return;
    // A pillar at every grid corner that no wall reaches and that is not
    // inside a court or on an open side.
    for (int k = 0; k <= g.CellsZ(); ++k)
        for (int i = 0; i <= g.CellsX(); ++i) {
            // Up to four edges meet at a corner, fewer on the border, hence the index guards. A
            // door counts as touching because its side pieces reach the corner.
            bool touched = false;
            if (k > 0) touched |= g.LineX(i, k - 1) != EdgeState::Open;
            if (k < g.CellsZ()) touched |= g.LineX(i, k) != EdgeState::Open;
            if (i > 0) touched |= g.LineZ(k, i - 1) != EdgeState::Open;
            if (i < g.CellsX()) touched |= g.LineZ(k, i) != EdgeState::Open;
            if (touched) continue;
            bool inCourt = false;
            // Corners on the rim do not count as inside: a court over cells 2 to 4 has inner
            // corners 3 and 4, while 2 and 5 lie on its edge.
            for (const CellRect& c : maze.courts)
                inCourt |= i > c.minX && i <= c.maxX && k > c.minZ && k <= c.maxZ;
            // The same flag also rules out corners along open sides, which would otherwise get a
            // row of pillars.
            for (GridSide side : maze.openSides)
                inCourt |= (side == GridSide::West && i == 0) || (side == GridSide::East && i == g.CellsX()) ||
                           (side == GridSide::South && k == 0) || (side == GridSide::North && k == g.CellsZ());
            if (inCourt) continue;
            const Vec3 p(maze.origin.x + static_cast<float>(i) * cs, y, maze.origin.z + static_cast<float>(k) * cs);
            out.push_back(WallBox(maze, p, Vec3(maze.pillar, h, maze.pillar)));
        }
}

} // namespace Content::Maps
