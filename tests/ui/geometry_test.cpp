/*
 * Checks the board's pixel geometry: boardCellAt maps a pixel to a cell index, or -1 outside
 * BoardRect, and the cell rectangles must agree with it. The expectations pin a 25-pixel pitch
 * from pixel 30, so each cell is two grid-line pixels followed by a 23 by 23 interior.
 */
#include "ui/board_geometry.h"

#include <gtest/gtest.h>

#include <array>

using namespace mozaran;

TEST(BoardGeometry, HitTestEdges)
{
    struct Case {
        int px, py, index;
    };
    // Each pair straddles an edge: 54 is the last pixel of column 0 and 55 the first of column 1
    // (index 9), while 229 is the last board pixel, so (229,229) is cell 70 = 7*9+7.
    const Case cases[] = {
        {30, 30, 0},    {29, 30, -1},   {30, 29, -1},   {29, 29, -1}, {229, 229, 70},
        {230, 100, -1}, {100, 230, -1}, {230, 230, -1}, {54, 30, 0},  {55, 30, 9},
        {30, 54, 0},    {30, 55, 1},    {229, 30, 63},  {30, 229, 7}, {-5, 40, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(boardCellAt(c.px, c.py), c.index) << c.px << "," << c.py;
}

TEST(BoardGeometry, EveryCellOwnsAFullPitchSquareThatHoldsItsInterior)
{
    std::array<int, GridSize> pixels{};
    // The 260-pixel scan reaches past the board on every side, so outside pixels are checked to
    // give -1.
    for (int py = 0; py < 260; ++py)
        for (int px = 0; px < 260; ++px) {
            int index = boardCellAt(px, py);
            EXPECT_EQ(index >= 0, BoardRect.contains(px, py));
            if (index >= 0)
                ++pixels[index];
        }
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y) {
            // Cells tile the board with no gap or overlap: each owns exactly CellPitch squared
            // pixels, 25*25 = 625.
            EXPECT_EQ(pixels[cellIndex(x, y)], CellPitch * CellPitch);
            Rect interior = cellInterior(x, y);
            EXPECT_EQ(interior.width(), 23);
            EXPECT_EQ(interior.height(), 23);
            for (int py = interior.top; py < interior.bottom; ++py)
                for (int px = interior.left; px < interior.right; ++px)
                    ASSERT_EQ(boardCellAt(px, py), cellIndex(x, y));
            // The two grid-line pixels before the interior belong to the cell too.
            EXPECT_EQ(boardCellAt(interior.left - 2, interior.top - 2), cellIndex(x, y));
            EXPECT_EQ(boardCellAt(interior.left - 1, interior.top - 1), cellIndex(x, y));
        }
}

TEST(BoardGeometry, CellRectangles)
{
    // Column x's interior starts at 32 + 25x, so column 3 gives 107 and row 5 gives 157; the right
    // edge is exclusive, so 107 to 130 spans 23 pixels.
    EXPECT_EQ(cellInterior(0, 0), (Rect{32, 32, 55, 55}));
    EXPECT_EQ(cellInterior(7, 7), (Rect{207, 207, 230, 230}));
    EXPECT_EQ(cellInterior(3, 5), (Rect{107, 157, 130, 180}));
    EXPECT_EQ(cellClickArea(2, 1), (Rect{80, 55, 104, 79}));
    EXPECT_EQ(cellStarArea(2, 1), (Rect{82, 57, 104, 79}));
    EXPECT_EQ(BoardRect, (Rect{30, 30, 230, 230}));
}

TEST(BoardGeometry, RectContainsExcludesRightAndBottom)
{
    // Rect is half-open: left and top are inclusive, right and bottom exclusive.
    Rect r{10, 20, 30, 40};
    EXPECT_TRUE(r.contains(10, 20));
    EXPECT_TRUE(r.contains(29, 39));
    EXPECT_FALSE(r.contains(30, 39));
    EXPECT_FALSE(r.contains(29, 40));
    EXPECT_FALSE(r.contains(9, 20));
    EXPECT_FALSE(r.contains(10, 19));
}
