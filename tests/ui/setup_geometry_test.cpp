// Where the setup stars are clicked on the board picture, and the viewer
// captions of each block position.
#include "ui/setup_geometry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace mozaran;

// Star click areas are 24 x 24 pixels from the cell's top-left, except position 3's, which is 19
// wide. left + width - 1 and top + 23 are the last pixels that hit.
TEST(BlockChoice, ClickEdgesOfEveryStar)
{
    for (int p = 1; p <= BlockPositionCount; ++p) {
        BoardCell star = BlockPositionTable[p - 1].cells[0];
        const Rect cell = cellClickArea(star.x, star.y);
        int left = cell.left, top = cell.top;
        int width = p == 3 ? 19 : 24;
        EXPECT_EQ(blockPositionAt(left, top), p);
        EXPECT_EQ(blockPositionAt(left + width - 1, top + 23), p);
        EXPECT_EQ(blockPositionAt(left + width, top + 10), 0) << p;
        // The cell's last pixel column and row (just past its click area) belong to no star.
        EXPECT_EQ(blockPositionAt(cell.right, top + 10), 0) << p;
        EXPECT_EQ(blockPositionAt(left + 10, cell.bottom), 0) << p;
    }
}

TEST(BlockChoice, NarrowStarOfPositionThree)
{
    // The scan spans a full 24-column cell from 55. Only x 55..73 and y 55..78 give position 3,
    // matching its clickRect {55, 55, 74, 79}, whose right and bottom lie one past the last hit.
    for (int x = 55; x <= 78; ++x)
        for (int y = 55; y <= 79; ++y)
            EXPECT_EQ(blockPositionAt(x, y), (x <= 73 && y <= 78) ? 3 : 0) << x << "," << y;
}

TEST(BlockChoice, MissesOffTheStars)
{
    struct Case {
        int x, y;
    };
    const Case misses[] = {{29, 30},   {30, 29},  {0, 0},    {230, 230}, {400, 100},
                           {190, 190}, {142, 42}, {117, 42}, {42, 180}};
    for (const Case &c : misses)
        EXPECT_EQ(blockPositionAt(c.x, c.y), 0) << c.x << "," << c.y;

    // Slot 0 counts misses. Counting every pixel of a 260 x 260 square shows each star hits only
    // over its own area, since any overlap would leave one star's count short.
    int hits[BlockPositionCount + 1] = {};
    for (int y = 0; y < 260; ++y)
        for (int x = 0; x < 260; ++x)
            ++hits[blockPositionAt(x, y)];
    for (int p = 1; p <= BlockPositionCount; ++p)
        EXPECT_EQ(hits[p], p == 3 ? 19 * 24 : 24 * 24) << p;
}

TEST(BlockPositionScreen, CaptionsAndStarAreaOfEveryRow)
{
    for (int p = 1; p <= BlockPositionCount; ++p) {
        const BlockPositionScreenRow *row = blockPositionScreen(p);
        // The row returned is the table's own entry, compared by address.
        ASSERT_EQ(row, &BlockPositionScreenTable[p - 1]);
        // Captions carry the position as two digits, so 5 gives KAZMO_05.
        const std::string nn = (p < 10 ? "0" : "") + std::to_string(p);
        EXPECT_EQ(row->patCaption, "完成形閲覧 KAZMO_" + nn);
        EXPECT_EQ(row->allCaption, "全解答閲覧 KAZMO_" + nn);
        const BoardCell star = BlockPositionTable[p - 1].cells[0];
        if (p == 3)
            EXPECT_EQ(row->clickRect, (Rect{55, 55, 74, 79}));
        else
            EXPECT_EQ(row->clickRect, cellClickArea(star.x, star.y)) << p;
    }
    // Positions 0 and 11 lie outside the table and give null.
    EXPECT_EQ(blockPositionScreen(0), nullptr);
    EXPECT_EQ(blockPositionScreen(11), nullptr);
}

TEST(XHitRects, StaleEntriesOfALongerListAreOutOfReach)
{
    XHitRects rects;
    EXPECT_EQ(rects.count(), 0);
    EXPECT_EQ(rects.hit(42, 42), 0);

    // Position 2 has 16 placements; entry 11 stays a hit target until a shorter list replaces it.
    rects.assign(2);
    ASSERT_EQ(rects.count(), 16);
    Rect entry11 = rects.entry(11); // centre (3, 6) of position 2
    EXPECT_EQ(entry11, cellClickArea(3, 6));
    int px = entry11.left + 5, py = entry11.top + 5;
    EXPECT_EQ(rects.hit(px, py), 11);

    // Position 7 has only 10 entries, so the point inside old entry 11 no longer hits. Entries are
    // numbered from 1, so entry(0) is out of range as well as entry(11).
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
        // Hit numbers follow the order of xPlacementsOf, counting from 1; the click area's right
        // and bottom are outside it.
        for (const XPlacementRow &row : xPlacementsOf(p)) {
            ++k;
            const Rect cell = cellClickArea(row.centre.x, row.centre.y);
            EXPECT_EQ(rects.hit(cell.left, cell.top), k);
            EXPECT_EQ(rects.hit(cell.right - 1, cell.bottom - 1), k);
            EXPECT_EQ(rects.hit(cell.right, cell.top + 10), 0) << row.xCode;
            EXPECT_EQ(rects.hit(cell.left + 10, cell.bottom), 0) << row.xCode;
        }
        // No star on the block itself.
        for (BoardCell c : BlockPositionTable[p - 1].cells)
            EXPECT_EQ(rects.hit(cellCentreX(c.x), cellCentreY(c.y)), 0);
    }
}

TEST(XHitRects, ClickOnAStarGivesItsPlacementNumber)
{
    const struct {
        int position;
        BoardCell centre;
        int number;
    } cases[] = {
        {1, {2, 2}, 3},  {1, {1, 2}, 1}, {4, {4, 6}, 9},  {7, {6, 3}, 10},
        {8, {5, 4}, 20}, {8, {2, 3}, 2}, {10, {1, 5}, 1}, {2, {5, 5}, 15},
    };
    for (const auto &c : cases) {
        XHitRects rects;
        rects.assign(c.position);
        EXPECT_EQ(rects.hit(cellCentreX(c.centre.x), cellCentreY(c.centre.y)), c.number) << c.position;
    }
    XHitRects rects;
    rects.assign(8);
    EXPECT_EQ(rects.position(), 8);
    ASSERT_EQ(rects.count(), 26);
    EXPECT_EQ(rects.entry(1), cellClickArea(1, 5));
    EXPECT_EQ(rects.entry(26), cellClickArea(6, 5));
    // A position outside the table leaves the areas of the last one.
    for (int p : {0, -1, 11}) {
        rects.assign(p);
        EXPECT_EQ(rects.position(), 8);
        EXPECT_EQ(rects.count(), 26);
    }
    XHitRects none; // before any block setup
    EXPECT_EQ(none.position(), 0);
    EXPECT_EQ(none.hit(80, 80), 0);
}
