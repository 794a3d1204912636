// The drawn picture stock and the start pictures: layouts that the copy
// operations address by coordinates.
#include "ui/stock.h"

#include "ui/board_geometry.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace mozaran;

namespace {

// The colours the stock pictures are checked against: Yellow marks an anchor cell, Red the star,
// and SilverRgb the bar's far end and the panel face.
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Yellow{255, 255, 0};
constexpr Rgb SilverRgb{192, 192, 192};

// The cells of orientation o of piece p, derived from the offsets alone, shifted so the
// span starts at (0, 0); the anchor's cell is returned separately.
std::pair<std::set<std::pair<int, int>>, std::pair<int, int>> tableShape(int p, int o)
{
    // An offset d is read as column dx = (d + 4) / 9 and row d - 9 * dx. For example, d = 8 gives
    // dx = 1 and row -1, one column right and one row up.
    std::set<std::pair<int, int>> cells{{0, 0}};
    for (int d : OrientationTable[p][o]) {
        const int dx = (d + 4) / 9;
        cells.insert({dx, d - 9 * dx});
    }
    // Only rows are shifted, so the anchor always lands in column 0. For example, cells {(0,0),
    // (1,-1)} give minY = -1, the shape {(0,1), (1,0)} and the anchor (0,1).
    int minY = 0;
    for (auto &c : cells)
        minY = std::min(minY, c.second);
    std::set<std::pair<int, int>> shifted;
    for (auto &c : cells)
        shifted.insert({c.first, c.second - minY});
    return {shifted, {0, -minY}};
}

// Black and white are taken as tile fill and frame, so any other colour counts as ink.
bool isBackground(Rgb c) { return c == Black || c == White; }

} // namespace

TEST(Stock, PictureSizes)
{
    // The other tests address these pictures by fixed coordinates, so each size must hold.
    const PictureStock &s = Stock();
    EXPECT_EQ(std::make_pair(s.PenVect.width(), s.PenVect.height()), std::make_pair(320, 320));
    EXPECT_EQ(std::make_pair(s.ImgPIcon.width(), s.ImgPIcon.height()), std::make_pair(90, 330));
    EXPECT_EQ(std::make_pair(s.ImgVect.width(), s.ImgVect.height()), std::make_pair(170, 116));
    EXPECT_EQ(std::make_pair(s.ImgClrBmp.width(), s.ImgClrBmp.height()), std::make_pair(404, 202));
}

// Every atlas tile shows the shape of its orientation with the anchor yellow: the cells
// are read back from the pixels on the 8-pixel pitch and compared with the offsets.
TEST(Stock, AtlasTilesShowTheirOrientation)
{
    const Picture &atlas = Stock().PenVect;
    for (int p = 0; p < 10; ++p)
        for (int o = 0; o <= OrientationCount[p]; ++o) {
            SCOPED_TRACE(testing::Message() << "piece " << p << " orientation " << o);
            const Rect tile = AtlasTile(p, o);
            EXPECT_EQ(atlas.pixel(tile.left, tile.top), White);
            EXPECT_EQ(atlas.pixel(tile.left + 39, tile.top + 20), White);
            // These are the smallest x and y of any ink inside the tile's frame, giving the corner
            // of the shape's span. They start at 40, past the interior, so a blank tile leaves
            // them there.
            int left = 40, top = 40;
            for (int y = 1; y < 39; ++y)
                for (int x = 1; x < 39; ++x)
                    if (!isBackground(atlas.pixel(tile.left + x, tile.top + y))) {
                        left = std::min(left, x);
                        top = std::min(top, y);
                    }
            std::set<std::pair<int, int>> cells;
            std::pair<int, int> yellow{-1, -1};
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 5; ++i) {
                    // Each sample is 3 pixels into an 8-pixel cell, inside its fill. A 5 by 4 grid
                    // covers the widest spans, and samples past the tile's last interior column or
                    // row are skipped.
                    const int x = tile.left + left + 8 * i + 3, y = tile.top + top + 8 * j + 3;
                    if (x >= tile.right - 1 || y >= tile.bottom - 1)
                        continue;
                    const Rgb c = atlas.pixel(x, y);
                    if (isBackground(c))
                        continue;
                    cells.insert({i, j});
                    // The anchor must be yellow and every other inked cell the piece's atlas
                    // colour. If several cells were yellow, only the last one seen would be kept.
                    if (c == Yellow)
                        yellow = {i, j};
                    else
                        EXPECT_EQ(c, AtlasColor(p));
                }
            // The cells read from the pixels must equal the cells derived from the offset table,
            // anchor included.
            const auto [shape, anchor] = tableShape(p, o);
            EXPECT_EQ(cells, shape);
            EXPECT_EQ(yellow, anchor);
        }
}

TEST(Stock, IBarHasItsAnchorAtTheLeftOrTopEnd)
{
    const Picture &atlas = Stock().PenVect;
    const Rect horizontal = AtlasTile(10, 0), vertical = AtlasTile(10, 1);
    // Along the bar's middle line: yellow first, then silver to the end.
    std::vector<Rgb> row, column;
    for (int x = 1; x < 39; ++x)
        if (!isBackground(atlas.pixel(horizontal.left + x, horizontal.top + 20)))
            row.push_back(atlas.pixel(horizontal.left + x, horizontal.top + 20));
    for (int y = 1; y < 39; ++y)
        if (!isBackground(atlas.pixel(vertical.left + 20, vertical.top + y)))
            column.push_back(atlas.pixel(vertical.left + 20, vertical.top + y));
    for (const auto *line : {&row, &column}) {
        // At least 30 inked pixels show that the line runs along the bar and not past it.
        ASSERT_GE(line->size(), 30u);
        EXPECT_EQ(line->at(2), Yellow);
        EXPECT_EQ(line->back(), SilverRgb);
    }
}

TEST(Stock, StarTile)
{
    const Picture &atlas = Stock().PenVect;
    EXPECT_EQ(atlas.pixel(292, 292), Red); // centre
    EXPECT_EQ(atlas.pixel(282, 292), Red); // end of the left ray
    EXPECT_EQ(atlas.pixel(285, 285), Red); // diagonal ray
    EXPECT_EQ(atlas.pixel(281, 281), Black);
    EXPECT_EQ(atlas.pixel(310, 290), White); // right of the star
    EXPECT_EQ(atlas.pixel(290, 310), White); // below it
    // Every red pixel in the 40 by 40 tile at (280, 280) must lie inside StarTileRect. More than
    // 40 of them rules out a star of only a few dots.
    int red = 0;
    for (int y = 280; y < 320; ++y)
        for (int x = 280; x < 320; ++x)
            if (atlas.pixel(x, y) == Red) {
                ++red;
                EXPECT_TRUE(StarTileRect.contains(x, y)) << x << "," << y;
            }
    EXPECT_GT(red, 40);
}

// The three looks of every icon: raised with colour, sunken with the same piece one
// pixel further, raised with no colour at all.
TEST(Stock, IconLooks)
{
    const Picture &icons = Stock().ImgPIcon;
    for (int s = 0; s < 11; ++s) {
        SCOPED_TRACE(s);
        const Rect up = paletteIconRect(s, 0), down = paletteIconRect(s, 1), used = paletteIconRect(s, 2);
        // All three looks are read at the raised icon's top, so they share rows and differ only in
        // column.
        const int top = up.top;
        // The bevel is white on the left and black on the right when raised, and the reverse when
        // sunken.
        EXPECT_EQ(icons.pixel(up.left, top + 5), White);
        EXPECT_EQ(icons.pixel(up.right - 1, top + 5), Black);
        EXPECT_EQ(icons.pixel(down.left, top + 5), Black);
        EXPECT_EQ(icons.pixel(down.right - 1, top + 5), White);
        EXPECT_EQ(icons.pixel(used.left, top + 5), White);
        EXPECT_EQ(icons.pixel(used.right - 1, top + 5), Black);
        int coloured = 0, usedColoured = 0;
        for (int y = 3; y < 26; ++y)
            for (int x = 3; x < 26; ++x) {
                const Rgb raised = icons.pixel(up.left + x, top + y);
                if (raised == IconColor(s)) {
                    ++coloured;
                    // Each coloured pixel of the raised look must reappear one pixel right and one
                    // pixel down in the sunken look.
                    EXPECT_EQ(icons.pixel(down.left + 1 + x, top + y + 1), raised);
                }
                const Rgb grey = icons.pixel(used.left + x, top + y);
                // The used look may hold only silver, white and mid grey.
                if (!(grey == SilverRgb || grey == White || grey == Rgb{128, 128, 128}))
                    ++usedColoured;
            }
        EXPECT_GT(coloured, 40);
        EXPECT_EQ(usedColoured, 0);
    }
}

TEST(Stock, EmptyPanelBoxes)
{
    const Picture &panel = Stock().ImgVect;
    EXPECT_EQ(panel.pixel(0, 0), SilverRgb);
    EXPECT_EQ(panel.pixel(4, 4), White);
    EXPECT_EQ(panel.pixel(165, 20), (Rgb{128, 128, 128}));
    EXPECT_EQ(panel.pixel(4, 60), White);
    EXPECT_EQ(panel.pixel(80, 110), (Rgb{128, 128, 128}));
    EXPECT_EQ(panel.pixel(169, 50), (Rgb{128, 128, 128}));
    EXPECT_EQ(panel.pixel(50, 115), (Rgb{128, 128, 128}));
    EXPECT_EQ(panel.pixel(80, 70), SilverRgb);
    int ink = 0;
    // This samples the interior of the upper box, between its frame columns 5 and 164 and rows 5
    // and 28.
    for (int y = 5; y < 29; ++y)
        for (int x = 5; x < 165; ++x)
            ink += panel.pixel(x, y) == Black;
    EXPECT_GT(ink, 50) << "the title is written in the upper box";
}

TEST(Stock, StarBoardHasTenStarsOnTheLeftOnly)
{
    const Picture &board = Stock().ImgClrBmp;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // This rule gives 10 star cells: 1, 2, 3 and 4 in rows 0 to 3. For example, (2,3) is a
            // star and (3,2) is not.
            const bool star = x <= y && y <= 3;
            // The pixel that lands just past cell (x, y)'s centre on the board picture.
            const int px = cellCentreX(x) + 1 - BoardOrigin, py = cellCentreY(y) + 1 - BoardOrigin;
            EXPECT_EQ(board.pixel(px, py), star ? Red : Black) << x << "," << y;
            // The right half of the picture starts 202 pixels in and shows the same cells with no
            // star at all.
            EXPECT_EQ(board.pixel(202 + px, py), Black);
        }
    // Columns 25 and 26 at row 110 are silver and column 27 is black, so the grid starts at column
    // 27.
    EXPECT_EQ(board.pixel(25, 110), SilverRgb);
    EXPECT_EQ(board.pixel(26, 110), SilverRgb);
    EXPECT_EQ(board.pixel(27, 110), Black);
    EXPECT_EQ(board.pixel(201, 110), SilverRgb);
}

TEST(Stock, StartPictures)
{
    // The start board is read at each cell's centre plus one, with no BoardOrigin subtracted,
    // unlike the star board above.
    const Picture start = StartBoardPicture();
    ASSERT_EQ(start.width(), BoardPictureWidth);
    ASSERT_EQ(start.height(), BoardPictureHeight);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(start.pixel(cellCentreX(x) + 1, cellCentreY(y) + 1), (x <= y && y <= 3) ? Red : Black)
                << x << "," << y;
    // Columns 29 and 232 and row 232 are black, while column 230 and (231, 231) are silver. Column
    // 28, column 233 and (394, 250) are white, outside the board.
    EXPECT_EQ(start.pixel(29, 100), Black);
    EXPECT_EQ(start.pixel(232, 100), Black);
    EXPECT_EQ(start.pixel(100, 232), Black);
    EXPECT_EQ(start.pixel(230, 100), SilverRgb);
    EXPECT_EQ(start.pixel(231, 231), SilverRgb);
    EXPECT_EQ(start.pixel(28, 100), White);
    EXPECT_EQ(start.pixel(233, 100), White);
    EXPECT_EQ(start.pixel(394, 250), White);
    // The empty panel with its corner at (395, 189).
    for (int y = 0; y < 116; ++y)
        for (int x = 0; x < 170; ++x)
            ASSERT_EQ(start.pixel(395 + x, 189 + y), Stock().ImgVect.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(start.pixel(565, 250), White);
    EXPECT_EQ(start.pixel(450, 305), White);

    const Picture palette = StartPalette();
    ASSERT_EQ(palette.width(), PalettePictureWidth);
    ASSERT_EQ(palette.height(), PalettePictureHeight);
    // The first 30 columns of the palette must match the first 30 columns of the icon picture.
    for (int y = 0; y < 330; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(palette.pixel(x, y), Stock().ImgPIcon.pixel(x, y)) << x << "," << y;
}

TEST(Stock, StripsAndPanelAreas)
{
    struct Row {
        int piece;
        Rect strip, area;
    };
    // Each panel area is the size of its piece's strip, placed with its corner at (400, 220). For
    // example, piece 0 has a 160 by 80 strip and area, and piece 10 an 80 by 40 one.
    const Row rows[] = {
        {0, {0, 0, 159, 79}, {400, 220, 559, 300}},       {2, {0, 160, 159, 199}, {400, 220, 559, 260}},
        {5, {160, 0, 319, 39}, {400, 220, 559, 260}},     {9, {160, 200, 319, 279}, {400, 220, 559, 300}},
        {10, {160, 280, 239, 319}, {400, 220, 479, 260}},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(OrientationStrip(r.piece), r.strip) << r.piece;
        EXPECT_EQ(PanelAreaOf(r.piece), r.area) << r.piece;
    }
    // Orientation 5 of the L lies in strip column 1, row 1.
    EXPECT_EQ(AtlasTile(3, 5), (Rect{40, 240, 80, 280}));
}
