// The ten block positions and the arithmetic of choosing one.
//
// Each position is one class of 2x2 block placements under the eight
// symmetries of the board; the row lists the block's four cells (its star
// lies on the top-left one), the two files of the position and the sizes of
// its X list and answer catalogue. Positions are numbered 1..10;
// BlockPositionTable is indexed by position - 1.
#pragma once

#include "core/board.h"

#include <array>
#include <string>

namespace mozaran {

struct BlockPositionRow {
    // Top-left, top-right, bottom-left, bottom-right.
    std::array<BoardCell, 4> cells;
    std::string ansFileName; // completed-form file, e.g. "RERODI01.ANS"
    std::string datFileName; // all-answers file, e.g. "ZUZ88_01.DAT"
    int xPlacementCount;     // rows of this position in XPlacementTable
    int answerCount;         // records of the all-answers file covered by its ranges
};

constexpr int BlockPositionCount = 10;
constexpr int TotalAnswerCount = 16146;

extern const std::array<BlockPositionRow, BlockPositionCount> BlockPositionTable;

// The row of a position 1..10, or nullptr for any other number.
const BlockPositionRow *blockPositionRow(int position);

// The grid work of a block setup: the whole InitialBoardImage, then CellBlock
// in the four block cells. A position outside 1..10 leaves the grid untouched
// and returns false.
bool setBlockGrid(BoardGrid &grid, int position);

} // namespace mozaran
