// The ten block positions and the arithmetic of choosing one.
//
// Each position is one class of 2x2 block placements under the eight
// symmetries of the board; the row lists the block's four cells, the click
// rectangle of its star (on the block's top-left cell), the two files of the
// position, the captions of the two viewers and the sizes of its X list and
// answer catalogue. Positions are numbered 1..10; BlockPositionTable is
// indexed by position - 1.
#pragma once

#include "core/board.h"
#include "core/board_geometry.h"

#include <array>
#include <string>

namespace mozaran {

struct BlockPositionRow {
    // Top-left, top-right, bottom-left, bottom-right.
    std::array<BoardCell, 4> cells;
    // Star click area on the board picture; position 3's is narrower than its cell.
    Rect clickRect;
    std::string ansFileName; // completed-form file, e.g. "RERODI01.ANS"
    std::string datFileName; // all-answers file, e.g. "ZUZ88_01.DAT"
    std::string patCaption;  // saved-forms viewer caption
    std::string allCaption;  // all-answers viewer caption
    int xPlacementCount;     // rows of this position in XPlacementTable
    int answerCount;         // records of the all-answers file covered by its ranges
};

constexpr int BlockPositionCount = 10;
constexpr int TotalAnswerCount = 16146;

extern const std::array<BlockPositionRow, BlockPositionCount> BlockPositionTable;

// The row of a position 1..10, or nullptr for any other number.
const BlockPositionRow *blockPositionRow(int position);

// The star click: the position whose click rectangle holds pixel (px, py) of
// the board picture, testing positions 1..10 in order; 0 for a point outside
// BoardRect or in no rectangle.
int blockPositionAt(int px, int py);

// The grid work of a block setup: the whole InitialBoardImage, then CellBlock
// in the four block cells. A position outside 1..10 leaves the grid untouched
// and returns false.
bool setBlockGrid(BoardGrid &grid, int position);

} // namespace mozaran
