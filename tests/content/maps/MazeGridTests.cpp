/*
 * Tests the maze generator at two levels: the grid of cells whose sides are walls, doors or open,
 * and the boxes built from that grid. GenerateMaze turns settings into a MazeGrid, and
 * AppendMazeBoxes needs the same settings again together with that grid. Most tests start from
 * LabyrinthLike and change a few fields before generating. Grid rules such as reachability, dead
 * ends, court doors and rim exits are checked through Passable and Side, while walls, pillars and
 * doorways are checked on the boxes.
 */
#include <queue>
#include <vector>

#include <gtest/gtest.h>

#include "content/maps/MazeGrid.h"

namespace Content::Maps {
namespace {

constexpr GridSide kAllSides[] = {GridSide::North, GridSide::South, GridSide::East, GridSide::West};

// Cells reachable from (0, 0) through doors and openings.
int ReachableCells(const MazeGrid& g) {
    // Breadth-first search over a flat array indexed by z * CellsX + x. A cell is marked when it
    // is queued, not when it is taken out, so it cannot be queued and counted twice.
    std::vector<char> seen(static_cast<std::size_t>(g.CellsX() * g.CellsZ()), 0);
    std::queue<std::pair<int, int>> open;
    open.push({0, 0});
    seen[0] = 1;
    int count = 0;
    while (!open.empty()) {
        const auto [x, z] = open.front();
        open.pop();
        ++count;
        for (GridSide s : kAllSides) {
            // East is +x and North is +z. The range check that follows also keeps the search from
            // leaving the grid through an exit, where Passable is true on the rim.
            int nx = x + (s == GridSide::East) - (s == GridSide::West);
            int nz = z + (s == GridSide::North) - (s == GridSide::South);
            if (nx < 0 || nz < 0 || nx >= g.CellsX() || nz >= g.CellsZ() || !g.Passable(x, z, s)) continue;
            char& v = seen[static_cast<std::size_t>(nz * g.CellsX() + nx)];
            if (!v) {
                v = 1;
                open.push({nx, nz});
            }
        }
    }
    return count;
}

// A dead end is a cell with exactly one passable side, so a cell closed on all four sides would
// not be counted.
int DeadEnds(const MazeGrid& g) {
    int n = 0;
    for (int z = 0; z < g.CellsZ(); ++z)
        for (int x = 0; x < g.CellsX(); ++x) {
            int ways = 0;
            for (GridSide s : kAllSides) ways += g.Passable(x, z, s) ? 1 : 0;
            n += ways == 1 ? 1 : 0;
        }
    return n;
}

MazeSettings LabyrinthLike(std::uint64_t seed) {
    MazeSettings m;
    m.cellsX = 21;
    m.cellsZ = 17;
    m.cellSize = 6;
    m.seed = seed;
    m.braid = 0.5f;
    m.loops = 0.05f;
    // Court limits are inclusive cell indices: 5 x 5 cells inside the maze and 3 x 3 in the corner
    // at (0, 0). The corner court touches the rim on two sides, which leaves 6 edges for its 4
    // doors.
    m.courts = {{8, 6, 12, 10}, {0, 0, 2, 2}};
    m.minCourtDoors = 4;
    return m;
}

std::vector<MapBox> Expand(const MazeSettings& m) {
    std::vector<MapBox> boxes;
    AppendMazeBoxes(m, GenerateMaze(m), boxes);
    return boxes;
}

// Compares in order and without tolerance, because equal seeds must repeat the same arithmetic.
// Only centres and half extents are looked at.
bool SameBoxes(const std::vector<MapBox>& a, const std::vector<MapBox>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].center != b[i].center || a[i].halfExtents != b[i].halfExtents) return false;
    return true;
}

TEST(MazeGrid, TheSameSeedAlwaysGivesTheSameWallsAndAnotherSeedOthers) {
    const std::vector<MapBox> first = Expand(LabyrinthLike(1907));
    EXPECT_TRUE(SameBoxes(first, Expand(LabyrinthLike(1907))));
    EXPECT_FALSE(SameBoxes(first, Expand(LabyrinthLike(1908))));
    EXPECT_GT(first.size(), 50u);
}

TEST(MazeGrid, EveryCellIsReachableWhateverTheSettings) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        MazeSettings m = LabyrinthLike(seed);
        // The remainders vary the settings with the seed, repeating every 12 seeds. Seed 7, for
        // example, gives braid 0.5, loops 0.3 and doorChance 0.9.
        m.braid = static_cast<float>(seed % 3) * 0.5f;
        m.loops = static_cast<float>(seed % 2) * 0.3f;
        m.doorChance = static_cast<float>(seed % 4) * 0.3f;
        const MazeGrid g = GenerateMaze(m);
        EXPECT_EQ(ReachableCells(g), m.cellsX * m.cellsZ) << "seed " << seed;
    }
}

TEST(MazeGrid, BraidTurnsDeadEndsIntoLoopsButAPerfectMazeKeepsThem) {
    MazeSettings perfect = LabyrinthLike(5);
    perfect.braid = 0;
    perfect.loops = 0;
    // Courts are open floor and would bring loops of their own, so they go too. The two mazes then
    // differ in braid alone.
    perfect.courts.clear();
    MazeSettings braided = perfect;
    braided.braid = 1;
    const int before = DeadEnds(GenerateMaze(perfect));
    EXPECT_GT(before, 20);
    EXPECT_EQ(DeadEnds(GenerateMaze(braided)), 0);
}

TEST(MazeGrid, CourtsAreOpenInsideAndHaveTheirDoors) {
    const MazeSettings m = LabyrinthLike(77);
    const MazeGrid g = GenerateMaze(m);
    for (const CellRect& c : m.courts) {
        int doors = 0;
        for (int z = c.minZ; z <= c.maxZ; ++z)
            for (int x = c.minX; x <= c.maxX; ++x) {
                // Testing only East and North covers each inner edge once, since a cell's West or
                // South side is its neighbour's East or North. The last column and row are left
                // out because those sides belong to the court's border.
                if (x < c.maxX) {
                    EXPECT_EQ(g.Side(x, z, GridSide::East), EdgeState::Open);
                }
                if (z < c.maxZ) {
                    EXPECT_EQ(g.Side(x, z, GridSide::North), EdgeState::Open);
                }
                // Border sides on the rim of the maze are skipped, so a way out of the maze would
                // not pass for a court door.
                if (x == c.minX && x > 0) doors += g.Passable(x, z, GridSide::West);
                if (x == c.maxX && x < m.cellsX - 1) doors += g.Passable(x, z, GridSide::East);
                if (z == c.minZ && z > 0) doors += g.Passable(x, z, GridSide::South);
                if (z == c.maxZ && z < m.cellsZ - 1) doors += g.Passable(x, z, GridSide::North);
            }
        EXPECT_GE(doors, m.minCourtDoors);
    }
}

TEST(MazeGrid, TheRimIsClosedExceptAtExits) {
    MazeSettings m = LabyrinthLike(3);
    m.exits = {{4, 0, GridSide::South}, {20, 9, GridSide::East}};
    const MazeGrid g = GenerateMaze(m);
    int openRim = 0;
    for (int x = 0; x < m.cellsX; ++x) openRim += g.Passable(x, 0, GridSide::South) + g.Passable(x, m.cellsZ - 1, GridSide::North);
    for (int z = 0; z < m.cellsZ; ++z) openRim += g.Passable(0, z, GridSide::West) + g.Passable(m.cellsX - 1, z, GridSide::East);
    // The sum covers all 76 rim edges. Together with the two checks below it proves that the open
    // ones are exactly the requested exits.
    EXPECT_EQ(openRim, 2);
    EXPECT_TRUE(g.Passable(4, 0, GridSide::South));
    EXPECT_TRUE(g.Passable(20, 9, GridSide::East));
}

TEST(MazeGrid, OpenSidesHaveNoRimWallsAndNoPillars) {
    MazeSettings m = LabyrinthLike(8);
    m.pillar = 0.8f;
    m.loops = 1; // every inner wall opened: pillars stand at all free corners
    m.openSides = {GridSide::South, GridSide::West};
    const MazeGrid g = GenerateMaze(m);
    for (int x = 0; x < m.cellsX; ++x) {
        EXPECT_TRUE(g.Passable(x, 0, GridSide::South));
        EXPECT_FALSE(g.Passable(x, m.cellsZ - 1, GridSide::North));
    }
    for (int z = 0; z < m.cellsZ; ++z) EXPECT_TRUE(g.Passable(0, z, GridSide::West));
    std::vector<MapBox> boxes;
    AppendMazeBoxes(m, g, boxes);
    int pillars = 0;
    for (const MapBox& b : boxes) {
        // Pillars are recognised by being square with the pillar's width. Halving and doubling a
        // float like this one is exact, so the comparison needs no tolerance.
        if (b.halfExtents.x * 2 != m.pillar || b.halfExtents.z * 2 != m.pillar) continue;
        ++pillars;
        // The origin is the maze's low corner, so a pillar on the west or south grid line would
        // have its centre exactly on it.
        EXPECT_GT(b.center.x, m.origin.x) << "pillar on the open west side";
        EXPECT_GT(b.center.z, m.origin.z) << "pillar on the open south side";
    }
    EXPECT_GT(pillars, 0);
}

// Walls follow the grid lines: every box lies on a line, spans whole cells
// (or the pieces beside a doorway) and leaves each doorway doorWidth clear.
TEST(MazeGrid, WallBoxesMatchTheGridAndDoorwaysStayClear) {
    MazeSettings m;
    m.cellsX = 6;
    m.cellsZ = 5;
    m.cellSize = 8;
    m.wallThickness = 0.4f;
    m.wallHeight = 3;
    // 6 x 8 = 48 by 5 x 8 = 40, so this origin centres the maze on (0, 0).
    m.origin = Vec3(-24, 0, -20);
    m.seed = 11;
    m.loops = 0.3f;
    m.doorChance = 1;
    m.doorWidth = 3;
    m.pillar = 0.8f;
    const MazeGrid g = GenerateMaze(m);
    std::vector<MapBox> boxes;
    AppendMazeBoxes(m, g, boxes);
    // Probe the middle of every inner edge: a doorway or an opening must be free there, a wall blocked.
    auto blocked = [&](const Vec3& p) {
        for (const MapBox& b : boxes)
            if (std::abs(p.x - b.center.x) < b.halfExtents.x && std::abs(p.z - b.center.z) < b.halfExtents.z) return true;
        return false;
    };
    int doors = 0;
    for (int z = 0; z < m.cellsZ; ++z)
        for (int x = 0; x + 1 < m.cellsX; ++x) {
            const EdgeState e = g.Side(x, z, GridSide::East);
            // The middle of the cell's east side: cell (0, 0) gives x = -24 + 8 = -16 and z = -20
            // + 4 = -16. The height is not used by blocked().
            const Vec3 mid(m.origin.x + static_cast<float>(x + 1) * m.cellSize, 1,
                           m.origin.z + (static_cast<float>(z) + 0.5f) * m.cellSize);
            EXPECT_EQ(blocked(mid), e == EdgeState::Wall) << x << "," << z;
            if (e == EdgeState::Door) {
                ++doors;
                // A doorway 3 wide reaches 1.5 to each side of the middle, so 1.45 must be free
                // and 1.6 must already hit the wall beside it.
                EXPECT_FALSE(blocked(mid + Vec3(0, 0, 1.45f)));
                EXPECT_FALSE(blocked(mid - Vec3(0, 0, 1.45f)));
                EXPECT_TRUE(blocked(mid + Vec3(0, 0, 1.6f)));
            }
        }
    EXPECT_GT(doors, 0);
    for (const MapBox& b : boxes) {
        EXPECT_FLOAT_EQ(b.center.y, 1.5f);
        EXPECT_FALSE(b.walkable);
    }
}

} // namespace
} // namespace Content::Maps
