#include "core/symmetry.h"

#include <algorithm>
#include <array>

namespace mozaran {

BoardGrid applySymmetry(int s, const BoardGrid &grid)
{
    BoardGrid out = grid;
    for (int x = 0; x < BoardWidth; ++x) {
        for (int y = 0; y < BoardHeight; ++y) {
            const BoardCell from{x, y};
            out[cellIndex(applySymmetry(s, from))] = grid[cellIndex(from)];
        }
    }
    return out;
}

namespace {

// The five cells of orientation o of piece p, as (x, y) in a 9 x 9 box with
// the anchor at (0, 4): every offset fits, and the box is square for the swap.
using PieceCells = std::array<BoardCell, 5>;
constexpr int ShapeBox = 9;

PieceCells shapeOf(int p, int o)
{
    PieceCells cells{BoardCell{0, 4}};
    for (int i = 0; i < 4; ++i) {
        const int d = OrientationTable[p][o][i];
        cells[i + 1] = {offsetDx(d), 4 + offsetDy(d)};
    }
    return cells;
}

// The cells moved so that the first in index order sits at the box's (0, 4), sorted.
PieceCells normalised(PieceCells cells)
{
    auto byIndex = [](BoardCell a, BoardCell b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
    std::sort(cells.begin(), cells.end(), byIndex);
    const BoardCell first = cells[0];
    for (BoardCell &c : cells)
        c = {c.x - first.x, c.y - first.y + 4};
    return cells;
}

} // namespace

int orientationImage(int piece, int orientation, int s)
{
    if (piece < 0 || piece >= PieceCount || orientation < 0 || orientation > OrientationCount[piece])
        return -1;
    PieceCells image = shapeOf(piece, orientation);
    for (BoardCell &c : image)
        c = applySymmetry(s, c, ShapeBox, ShapeBox);
    image = normalised(image);
    for (int o = 0; o <= OrientationCount[piece]; ++o)
        if (normalised(shapeOf(piece, o)) == image)
            return o;
    return -1;
}

} // namespace mozaran
