// The block choice, the block setup of the grid and the X choice, as the
// main window drives them.
#include "setup/block_positions.h"
#include "setup/x_placements.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

using namespace mozaran;

namespace {

// A board from an earlier game: letters, block and X in odd places.
BoardGrid usedBoard()
{
    BoardGrid grid = InitialBoardImage;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            grid[cellIndex(x, y)] = static_cast<std::uint8_t>("NYVLUWFZTPIX*"[(x * 3 + y) % 13]);
    return grid;
}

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
    for (int i = 0; i < GridSize; ++i)
        if (InitialBoardImage[i] == CellBorder) {
            ASSERT_EQ(grid[i], CellBorder) << i;
        }
}

} // namespace

TEST(BlockChoice, ClickEdgesOfEveryStar)
{
    for (int p = 1; p <= BlockPositionCount; ++p) {
        BoardCell star = BlockPositionTable[p - 1].cells[0];
        int left = 30 + 25 * star.x, top = 30 + 25 * star.y;
        int width = p == 3 ? 19 : 24;
        EXPECT_EQ(blockPositionAt(left, top), p);
        EXPECT_EQ(blockPositionAt(left + width - 1, top + 23), p);
        EXPECT_EQ(blockPositionAt(left + width, top + 10), 0) << p;
        // The cell's last pixel column and row belong to no star.
        EXPECT_EQ(blockPositionAt(54 + 25 * star.x, top + 10), 0) << p;
        EXPECT_EQ(blockPositionAt(left + 10, 54 + 25 * star.y), 0) << p;
    }
}

TEST(BlockChoice, NarrowStarOfPositionThree)
{
    for (int x = 55; x <= 78; ++x)
        for (int y = 55; y <= 79; ++y)
            EXPECT_EQ(blockPositionAt(x, y), (x <= 73 && y <= 78) ? 3 : 0) << x << "," << y;
}

TEST(BlockChoice, MissesOffTheStars)
{
    struct Case {
        int x, y;
    };
    const Case misses[] = {{29, 30}, {30, 29}, {0, 0}, {230, 230}, {400, 100},
                           {190, 190}, {142, 42}, {117, 42}, {42, 180}};
    for (const Case &c : misses)
        EXPECT_EQ(blockPositionAt(c.x, c.y), 0) << c.x << "," << c.y;

    int hits[BlockPositionCount + 1] = {};
    for (int y = 0; y < 260; ++y)
        for (int x = 0; x < 260; ++x)
            ++hits[blockPositionAt(x, y)];
    for (int p = 1; p <= BlockPositionCount; ++p)
        EXPECT_EQ(hits[p], p == 3 ? 19 * 24 : 24 * 24) << p;
}

TEST(BlockSetup, GridHoldsOnlyTheBlockAfterAnyEarlierGame)
{
    for (int p = 1; p <= BlockPositionCount; ++p) {
        BoardGrid grid = usedBoard();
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
        XHitRects rects;
        rects.assign(2);
        EXPECT_FALSE(setBlockGrid(grid, p));
        EXPECT_EQ(grid, usedBoard());
        EXPECT_EQ(blockPositionRow(p), nullptr);
        rects.assign(p);
        EXPECT_EQ(rects.position(), 2);
        EXPECT_EQ(rects.count(), 16);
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
    EXPECT_EQ(row->patCaption, "完成形閲覧 KAZMO_08");
    EXPECT_EQ(row->allCaption, "全解答閲覧 KAZMO_08");
    XHitRects rects;
    rects.assign(8);
    EXPECT_EQ(rects.position(), 8);
    ASSERT_EQ(rects.count(), 26);
    EXPECT_EQ(rects.entry(1), cellClickArea(1, 5));
    EXPECT_EQ(rects.entry(26), cellClickArea(6, 5));
    EXPECT_EQ(countCode(grid, CellBlock), 4);
    EXPECT_EQ(grid[cellIndex(0, 1)], CellBlock);
}

TEST(XHitRects, StaleEntriesOfALongerListAreOutOfReach)
{
    XHitRects rects;
    EXPECT_EQ(rects.count(), 0);
    EXPECT_EQ(rects.hit(42, 42), 0);

    rects.assign(2);
    ASSERT_EQ(rects.count(), 16);
    Rect entry11 = rects.entry(11); // centre (3, 6) of position 2
    EXPECT_EQ(entry11, cellClickArea(3, 6));
    int px = entry11.left + 5, py = entry11.top + 5;
    EXPECT_EQ(rects.hit(px, py), 11);

    rects.assign(7);
    EXPECT_EQ(rects.position(), 7);
    EXPECT_EQ(rects.count(), 10);
    EXPECT_EQ(rects.hit(px, py), 0);
    EXPECT_THROW(rects.entry(11), std::out_of_range);
    EXPECT_THROW(rects.entry(0), std::out_of_range);
}

TEST(XHitRects, EveryStarHitsItsPlacementAndNotItsLastPixelLine)
{
    for (int p = 1; p <= BlockPositionCount; ++p) {
        XHitRects rects;
        rects.assign(p);
        ASSERT_EQ(rects.count(), xPlacementsOf(p).size());
        int k = 0;
        for (const XPlacementRow &row : xPlacementsOf(p)) {
            ++k;
            int x = row.centre.x, y = row.centre.y;
            EXPECT_EQ(rects.hit(30 + 25 * x, 30 + 25 * y), k);
            EXPECT_EQ(rects.hit(53 + 25 * x, 53 + 25 * y), k);
            EXPECT_EQ(rects.hit(54 + 25 * x, 40 + 25 * y), 0) << row.xCode;
            EXPECT_EQ(rects.hit(40 + 25 * x, 54 + 25 * y), 0) << row.xCode;
        }
        // No star on the block itself.
        for (BoardCell c : BlockPositionTable[p - 1].cells)
            EXPECT_EQ(rects.hit(40 + 25 * c.x, 40 + 25 * c.y), 0);
    }
}

TEST(XChoice, ClickOnAStarPlacesTheXAndRecordsItsRow)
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
        XHitRects rects;
        rects.assign(c.position);
        XChoice choice;
        choice.diagonalFlipAllowed = !c.diagonal;
        const int k = rects.hit(40 + 25 * c.centre.x, 40 + 25 * c.centre.y);
        ASSERT_EQ(k, c.number) << c.code;
        ASSERT_TRUE(setX(c.position, k, grid, choice));
        EXPECT_EQ(choice.rangeFirst, c.first) << c.code;
        EXPECT_EQ(choice.rangeLast, c.last) << c.code;
        EXPECT_EQ(choice.rangeLabel, c.label) << c.code;
        EXPECT_EQ(std::string(choice.xCode.data(), 4), c.code);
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
    EXPECT_FALSE(setX(7, 0, grid, choice));
    EXPECT_FALSE(setX(7, 11, grid, choice));
    EXPECT_FALSE(setX(0, 1, grid, choice));
    EXPECT_FALSE(setX(11, 1, grid, choice));
    EXPECT_EQ(grid, before);
    EXPECT_EQ(choice.rangeFirst, 5);
    EXPECT_EQ(choice.rangeLabel, "old");

    XHitRects none; // before any block setup
    EXPECT_EQ(none.hit(80, 80), 0);
}

TEST(XChoice, RestartingThePositionAcceptsADifferentStar)
{
    BoardGrid grid = InitialBoardImage;
    XHitRects rects;
    XChoice choice;
    ASSERT_TRUE(setBlockGrid(grid, 1));
    rects.assign(1);
    ASSERT_EQ(rects.hit(82, 82), 3);
    ASSERT_TRUE(setX(1, 3, grid, choice));
    ASSERT_TRUE(setBlockGrid(grid, 1));
    EXPECT_EQ(countCode(grid, 'X'), 0);
    ASSERT_EQ(rects.hit(57, 107), 2);
    ASSERT_TRUE(setX(1, 2, grid, choice));
    EXPECT_EQ(countCode(grid, 'X'), 5);
    EXPECT_EQ(grid[cellIndex(1, 3)], 'X');
    EXPECT_EQ(choice.rangeLabel, "(46-65)");
    EXPECT_FALSE(choice.diagonalFlipAllowed);
}
