// The cells of the block and the X, and the test of the empty areas.
#include "core/board.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace mozaran;

namespace {

// Sets bit x * height + y for each cell, column by column, the layout emptyCells is expected to
// use. The height parameter lets the same helper describe 6-row boards; for example, (2, 3) on an
// 8-high board is bit 19.
CellSet cellsAt(std::initializer_list<BoardCell> cells, int height = BoardHeight)
{
    CellSet s = 0;
    for (BoardCell c : cells)
        s |= CellSet{1} << (c.x * height + c.y);
    return s;
}

} // namespace

TEST(BoardCells, BlockAndXCellsInTheirOrder)
{
    // Block cells run top-left, right, below, below-right. X cells run centre, left, right, above
    // (y - 1), below.
    EXPECT_EQ(blockCells({2, 5}), (std::array<BoardCell, 4>{{{2, 5}, {3, 5}, {2, 6}, {3, 6}}}));
    EXPECT_EQ(xCells({3, 1}), (std::array<BoardCell, 5>{{{3, 1}, {2, 1}, {4, 1}, {3, 0}, {3, 2}}}));
    EXPECT_TRUE(onBoard({0, 7}));
    EXPECT_FALSE(onBoard({8, 0}));
    EXPECT_FALSE(onBoard({0, -1}));
}

TEST(BoardCells, EmptyCellsOfAGrid)
{
    BoardGrid grid = InitialBoardImage;
    // A fresh grid has all 64 cells empty, so every bit is set.
    EXPECT_EQ(emptyCells(grid), ~CellSet{0});
    grid[cellIndex(0, 0)] = CellBlock;
    grid[cellIndex(7, 7)] = 'X';
    grid[cellIndex(2, 3)] = 'F';
    EXPECT_EQ(emptyCells(grid), ~cellsAt({{0, 0}, {7, 7}, {2, 3}}));
}

TEST(BoardCells, AreasThatAreNotAMultipleOfFive)
{
    const CellSet corner = cellsAt({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // Each case reads the bit set in cellsAt's layout with the given width and height and states
    // the expected answer. For example, the whole 8x8 board is one area of 64 cells, which is not
    // a multiple of five, and 25 cells plus bit 30 on a 5x5 board count as one area of 25.
    const struct {
        const char *what;
        CellSet cells;
        int width, height;
        bool multiples;
    } cases[] = {
        {"no cells", 0, 8, 8, true},
        {"the whole board", ~CellSet{0}, 8, 8, false},
        {"four in a corner and one apart", corner | cellsAt({{3, 0}}), 8, 8, false},
        {"five in a corner", corner | cellsAt({{2, 0}}), 8, 8, true},
        // Bottom of one column and top of the next are no neighbours.
        {"split between columns", cellsAt({{0, 5}, {0, 6}, {0, 7}, {1, 0}, {1, 1}}), 8, 8, false},
        {"two areas of five", cellsAt({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}),
         8, 8, true},
        {"the 6x10 rectangle", (CellSet{1} << 60) - 1, 10, 6, true},
        {"a 6x10 row across columns", cellsAt({{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}}, 6), 10, 6, true},
        {"a 6x10 column into the next", cellsAt({{0, 3}, {0, 4}, {0, 5}, {1, 0}, {1, 1}}, 6), 10, 6, false},
        {"bits past a 5x5 board", ((CellSet{1} << 25) - 1) | (CellSet{1} << 30), 5, 5, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(areasAreMultiplesOfFive(c.cells, c.width, c.height), c.multiples) << c.what;
}
