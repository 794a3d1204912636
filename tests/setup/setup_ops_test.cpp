// The block setup of the grid and the X choice, as the main window drives them.
#include "setup/block_positions.h"
#include "setup/x_placements.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace mozaran;

namespace {

// A board from an earlier game: letters, block and X in odd places.
BoardGrid usedBoard()
{
    // Starts from the initial image so the border sentinels stay, then writes a code into each
    // playing cell by (x*3+y)%13. Cell (0,0) gets 'N' and cell (1,0) gets 'L'.
    BoardGrid grid = InitialBoardImage;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            grid[cellIndex(x, y)] = static_cast<std::uint8_t>("NYVLUWFZTPIX*"[(x * 3 + y) % 13]);
    return grid;
}

// Counts over the playing cells only, not the border around them.
int countCode(const BoardGrid &grid, std::uint8_t code)
{
    int n = 0;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            n += grid[cellIndex(x, y)] == code;
    return n;
}

void expectSentinelsIntact(const BoardGrid &grid)
{
    // Walks the whole grid, border included, and requires every border cell of the initial image
    // to survive.
    for (int i = 0; i < GridSize; ++i)
        if (InitialBoardImage[i] == CellBorder) {
            ASSERT_EQ(grid[i], CellBorder) << i;
        }
}

} // namespace

TEST(BlockSetup, GridHoldsOnlyTheBlockAfterAnyEarlierGame)
{
    for (int p = 1; p <= BlockPositionCount; ++p) {
        BoardGrid grid = usedBoard();
        // Whatever the earlier game left, setBlockGrid must leave only the 2x2 block, with its
        // star cells[0] at the top-left, and empty cells: 4 + 60 = 64.
        ASSERT_TRUE(setBlockGrid(grid, p));
        BoardCell star = BlockPositionTable[p - 1].cells[0];
        for (int x = 0; x < BoardWidth; ++x)
            for (int y = 0; y < BoardHeight; ++y) {
                bool block = (x == star.x || x == star.x + 1) && (y == star.y || y == star.y + 1);
                EXPECT_EQ(grid[cellIndex(x, y)], block ? CellBlock : CellEmpty) << p << ": " << x << "," << y;
            }
        EXPECT_EQ(countCode(grid, CellBlock), 4);
        EXPECT_EQ(countCode(grid, CellEmpty), 60);
        expectSentinelsIntact(grid);
    }
}

TEST(BlockSetup, PositionOutsideTheTableChangesNothing)
{
    for (int p : {0, -1, 11}) {
        BoardGrid grid = usedBoard();
        EXPECT_FALSE(setBlockGrid(grid, p));
        // usedBoard is deterministic, so a fresh call stands for the grid as it was before the
        // refused call.
        EXPECT_EQ(grid, usedBoard());
        EXPECT_EQ(blockPositionRow(p), nullptr);
    }
}

TEST(BlockSetup, FieldsOfTheChosenRow)
{
    BoardGrid grid = usedBoard();
    ASSERT_TRUE(setBlockGrid(grid, 8));
    const BlockPositionRow *row = blockPositionRow(8);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->ansFileName, "RERODI08.ANS");
    EXPECT_EQ(row->datFileName, "ZUZ88_08.DAT");
    EXPECT_EQ(countCode(grid, CellBlock), 4);
    EXPECT_EQ(grid[cellIndex(0, 1)], CellBlock);
}

TEST(XChoice, ChoosingAPlacementPlacesTheXAndRecordsItsRow)
{
    struct Case {
        int position;
        BoardCell centre;
        int number, first, last;
        const char *label, *code;
        bool diagonal;
    };
    const Case cases[] = {
        {1, {2, 2}, 3, 0, 25, "( 1-26)", "0103", true},
        {1, {1, 2}, 1, 26, 44, "(27-45)", "0101", false},
        {4, {4, 6}, 9, 416, 464, "(417-465)", "0409", false},
        {7, {6, 3}, 10, 726, 767, "(727-768)", "0710", false},
        {8, {5, 4}, 20, 2109, 2244, "(2110-2245)", "0820", false},
        {8, {2, 3}, 2, 211, 338, "(212-339)", "0802", false},
        {10, {1, 5}, 1, 0, 145, "(1-146)", "1001", false},
        {2, {5, 5}, 15, 4240, 4366, "(4241-4367)", "0215", true},
    };
    for (const Case &c : cases) {
        BoardGrid grid = usedBoard();
        ASSERT_TRUE(setBlockGrid(grid, c.position));
        XChoice choice;
        // Seeded with the opposite of the expected flag, so the check at the end shows setX wrote
        // the field.
        choice.diagonalFlipAllowed = !c.diagonal;
        ASSERT_EQ(xPlacement(c.position, c.number)->centre, c.centre) << c.code;
        ASSERT_TRUE(setX(c.position, c.number, grid, choice));
        // rangeFirst and rangeLast are zero-based while the label is one-based: 0103 spans 0..25
        // and reads "( 1-26)".
        EXPECT_EQ(choice.rangeFirst, c.first) << c.code;
        EXPECT_EQ(choice.rangeLast, c.last) << c.code;
        EXPECT_EQ(choice.rangeLabel, c.label) << c.code;
        EXPECT_EQ(std::string(choice.xCode.data(), 4), c.code);
        // xCode holds eight bytes: the four-digit code and four NULs.
        for (int i = 4; i < 8; ++i)
            EXPECT_EQ(choice.xCode[i], '\0');
        EXPECT_EQ(choice.diagonalFlipAllowed, c.diagonal) << c.code;

        const int cx = c.centre.x, cy = c.centre.y;
        for (int x = 0; x < BoardWidth; ++x)
            for (int y = 0; y < BoardHeight; ++y) {
                bool inX = (x == cx && std::abs(y - cy) <= 1) || (y == cy && std::abs(x - cx) <= 1);
                EXPECT_EQ(grid[cellIndex(x, y)] == 'X', inX) << c.code << ": " << x << "," << y;
            }
        EXPECT_EQ(countCode(grid, CellBlock), 4);
        // The block's 4 cells, the X's 5 and 55 empty ones make the 64 playing cells.
        EXPECT_EQ(countCode(grid, CellEmpty), 55);
        expectSentinelsIntact(grid);
    }
}

TEST(XChoice, NoSuchPlacementChangesNothing)
{
    BoardGrid grid = InitialBoardImage;
    setBlockGrid(grid, 7);
    const BoardGrid before = grid;
    XChoice choice;
    choice.rangeFirst = 5;
    choice.rangeLabel = "old";
    // Numbers 0 and 11 and positions 0 and 11 are all refused here.
    EXPECT_FALSE(setX(7, 0, grid, choice));
    EXPECT_FALSE(setX(7, 11, grid, choice));
    EXPECT_FALSE(setX(0, 1, grid, choice));
    EXPECT_FALSE(setX(11, 1, grid, choice));
    // A refused setX writes nothing, not even over the choice fields set beforehand.
    EXPECT_EQ(grid, before);
    EXPECT_EQ(choice.rangeFirst, 5);
    EXPECT_EQ(choice.rangeLabel, "old");
}

TEST(XChoice, RestartingThePositionAcceptsADifferentStar)
{
    BoardGrid grid = InitialBoardImage;
    XChoice choice;
    ASSERT_TRUE(setBlockGrid(grid, 1));
    ASSERT_TRUE(setX(1, 3, grid, choice));
    // Setting the block again clears the previous X, which is what lets a second placement be
    // accepted.
    ASSERT_TRUE(setBlockGrid(grid, 1));
    EXPECT_EQ(countCode(grid, 'X'), 0);
    ASSERT_TRUE(setX(1, 2, grid, choice));
    EXPECT_EQ(countCode(grid, 'X'), 5);
    EXPECT_EQ(grid[cellIndex(1, 3)], 'X');
    // Placement 2 of position 1 is not diagonal, so the flag left true by 0103 is overwritten with
    // false.
    EXPECT_EQ(choice.rangeLabel, "(46-65)");
    EXPECT_FALSE(choice.diagonalFlipAllowed);
}
