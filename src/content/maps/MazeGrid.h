#pragma once
// A grid of square cells walled by a seeded generator: the Labyrinth's hedge
// maze and the Backrooms' office rooms come out of the same code with
// different settings.
//
// Generation, in this order, all draws from MapRandom(seed):
//  1. a spanning tree by randomised depth-first search from cell (0, 0), so
//     every cell can reach every other;
//  2. braid: each dead end (one way out) opens one more wall with this chance;
//  3. loops: every remaining inner wall is opened with this chance;
//  4. courts: rectangles of cells with no walls inside; each gets at least
//     minCourtDoors ways in (more walls on its rim are opened if needed);
//  5. doors: every opening outside the courts becomes a wall with a centred
//     doorway of doorWidth with this chance;
//  6. exits: the named outer edges are opened, and whole open sides too
//     (where a neighbouring block provides the wall).
// Walls run along the grid lines, wallThickness thick, one box per straight
// run; free-standing grid corners get a pillar when pillar > 0.
//
// Limitations: square cells on an axis-aligned grid only; one wall height;
// courts are rectangles.
#include <cstdint>
#include <vector>

#include "content/maps/MapLayout.h"

namespace Content::Maps {

enum class EdgeState : std::uint8_t { Wall, Door, Open };
enum class GridSide : std::uint8_t { North, South, East, West }; // +Z, -Z, +X, -X

struct CellRect {
    int minX = 0, minZ = 0, maxX = 0, maxZ = 0; // inclusive cell indices
    bool Contains(int x, int z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }
};

struct MazeExit {
    int x = 0, z = 0;
    GridSide side = GridSide::North;
};

struct MazeSettings {
    Vec3 origin{0};        // floor corner of cell (0, 0); cells grow along +X and +Z
    int cellsX = 2;        // >= 2
    int cellsZ = 2;        // >= 2
    float cellSize = 6;    // metres between grid lines
    float wallHeight = 4;  // metres, > 0
    float wallThickness = 1; // metres, > 0
    std::uint64_t seed = 1;
    float braid = 0;       // [0, 1] chance that a dead end is opened
    float loops = 0;       // [0, 1] chance that any other inner wall is opened
    float doorChance = 0;  // [0, 1] chance that an opening is a doorway instead
    float doorWidth = 3;   // metres, >= 3
    float pillar = 0;      // metres, side of the pillars at free grid corners; 0: none
    int minCourtDoors = 3; // >= 1
    std::vector<CellRect> courts;
    std::vector<MazeExit> exits;
    std::vector<GridSide> openSides; // outer sides left without walls or pillars
    SurfaceTag surface = SurfaceTag::Concrete;
    int material = 0;
};

class MazeGrid {
public:
    MazeGrid(int cellsX, int cellsZ);

    int CellsX() const { return _nx; }
    int CellsZ() const { return _nz; }
    // Edge on grid line x = line (0 .. cellsX), between cells (line - 1, z) and (line, z).
    EdgeState& LineX(int line, int z) { return _linesX[static_cast<std::size_t>(line * _nz + z)]; }
    EdgeState LineX(int line, int z) const { return _linesX[static_cast<std::size_t>(line * _nz + z)]; }
    // Edge on grid line z = line (0 .. cellsZ), between cells (x, line - 1) and (x, line).
    EdgeState& LineZ(int line, int x) { return _linesZ[static_cast<std::size_t>(line * _nx + x)]; }
    EdgeState LineZ(int line, int x) const { return _linesZ[static_cast<std::size_t>(line * _nx + x)]; }
    // The edge on one side of a cell.
    EdgeState& Side(int x, int z, GridSide side);
    EdgeState Side(int x, int z, GridSide side) const;
    // Whether one can walk from the cell through that side (door or opening).
    bool Passable(int x, int z, GridSide side) const { return Side(x, z, side) != EdgeState::Wall; }

private:
    int _nx, _nz;
    std::vector<EdgeState> _linesX; // (cellsX + 1) * cellsZ
    std::vector<EdgeState> _linesZ; // (cellsZ + 1) * cellsX
};

MazeGrid GenerateMaze(const MazeSettings& maze);
// Appends the walls and pillars of `grid` laid out by `maze`.
void AppendMazeBoxes(const MazeSettings& maze, const MazeGrid& grid, std::vector<MapBox>& out);

} // namespace Content::Maps
