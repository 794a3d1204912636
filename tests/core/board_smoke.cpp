/*
 * Checks the fresh grid image: each of the 64 playing cells is empty, and every other byte of the
 * padded grid is a border sentinel.
 */
#include "core/board.h"
#include <gtest/gtest.h>

using namespace mozaran;

TEST(Board, FreshGridHasSixtyFourFreeCellsAndFiftyThreeSentinels)
{
    int empty = 0, border = 0;
    for (int i = 0; i < GridSize; ++i) {
        // A byte is on the board when its index is below 72 and outside the last column of each
        // stride; cellIndex(7, 7) = 70 places the last cell just before that limit.
        bool onBoard = i < 72 && i % GridStride != 8;
        EXPECT_EQ(InitialBoardImage[i], onBoard ? CellEmpty : CellBorder) << i;
        empty += InitialBoardImage[i] == CellEmpty;
        border += InitialBoardImage[i] == CellBorder;
    }
    EXPECT_EQ(empty, 64);
    EXPECT_EQ(border, 53);
    EXPECT_EQ(cellIndex(7, 7), 70);
}
