// The symmetries of the board.
//
// A rectangular board of width x height cells has four symmetries (identity,
// left-right and top-bottom mirror, half turn); a square one has eight. They
// are numbered 0..7: bit 2 swaps columns and rows ((x, y) to (y, x), square
// boards only), then bit 0 mirrors left-right and bit 1 top-bottom. So 0 is
// the identity and 4 the mirror in the main diagonal, the one symmetry that
// block positions and X placements can share with the completed forms.
#pragma once

#include "core/board.h"

namespace mozaran {

constexpr int BoardSymmetryCount = 8;
constexpr int IdentitySymmetry = 0;
constexpr int LeftRightMirror = 1;
constexpr int TopBottomMirror = 2;
constexpr int DiagonalMirror = 4;
// The quarter turns as the board is seen, rows running down the screen.
constexpr int QuarterTurnClockwise = 5;
constexpr int QuarterTurnAnticlockwise = 6;

// True when symmetry `s` maps a board of width x height cells onto itself.
constexpr bool isSymmetryOf(int s, int width, int height) { return !(s & 4) || width == height; }

// The image of cell c under symmetry `s` of a board of width x height cells.
constexpr BoardCell applySymmetry(int s, BoardCell c, int width = BoardWidth, int height = BoardHeight)
{
    if (s & 4) {
        const int x = c.x;
        c.x = c.y;
        c.y = x;
    }
    if (s & 1)
        c.x = width - 1 - c.x;
    if (s & 2)
        c.y = height - 1 - c.y;
    return c;
}

// The board with the content of each cell (x, y) moved to its image; the
// sentinels stay where they are.
BoardGrid applySymmetry(int s, const BoardGrid &grid);

// The orientation of palette piece `piece` whose cells are the image of
// orientation `orientation` under symmetry `s`, or -1 for a piece or
// orientation that does not exist.
int orientationImage(int piece, int orientation, int s);

} // namespace mozaran
