// The drag sprite: its geometry for every palette orientation and the compositing
// that must leave no mark on the board picture.
#include "ui/Movepice.h"
#include "ui/board_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <tuple>
#include <vector>

using namespace mozaran;

namespace {

constexpr int MainWidth = BoardPictureWidth, MainHeight = BoardPictureHeight;

Rect interiorOf(int cell) { return cellInterior(cell / GridStride, cell % GridStride); }

std::tuple<int, int, int, int> key(const Rect &r) { return {r.left, r.top, r.right, r.bottom}; }

struct GeometryRow {
    const char *name;
    int piece, orientation;
    std::vector<Rect> squares; // anchor first
    int boxLeft, boxRight, boxTop, boxBottom;
    int offsetX, offsetY, width, height;
};

// Pixel values worked out by hand for a few shapes of different spans.
const std::vector<GeometryRow> &geometryRows()
{
    // clang-format off
    static const std::vector<GeometryRow> rows = {
        {"N0", 0, 0, {{13, 38, 35, 60}, {38, 38, 60, 60}, {63, 38, 85, 60}, {63, 63, 85, 85}, {88, 63, 110, 85}},
         12, 111, 37, 86, 0, 0, 99, 49},
        {"N1", 0, 1, {{13, 63, 35, 85}, {38, 63, 60, 85}, {38, 38, 60, 60}, {63, 38, 85, 60}, {88, 38, 110, 60}},
         12, 111, 37, 86, 0, -25, 99, 49},
        {"L4", 3, 4, {{38, 88, 60, 110}, {63, 13, 85, 35}, {63, 38, 85, 60}, {63, 63, 85, 85}, {63, 88, 85, 110}},
         37, 86, 12, 111, 0, -75, 49, 99},
        {"V1", 2, 1, {{26, 76, 48, 98}, {51, 76, 73, 98}, {76, 76, 98, 98}, {76, 51, 98, 73}, {76, 26, 98, 48}},
         25, 99, 25, 99, 0, -50, 74, 74},
        {"P0", 9, 0, {{26, 38, 48, 60}, {26, 63, 48, 85}, {51, 38, 73, 60}, {51, 63, 73, 85}, {76, 38, 98, 60}},
         25, 99, 37, 86, 0, 0, 74, 49},
        {"I0", 10, 0, {{1, 51, 23, 73}, {26, 51, 48, 73}, {51, 51, 73, 73}, {76, 51, 98, 73}, {101, 51, 123, 73}},
         0, 124, 50, 74, 0, 0, 124, 24},
        {"I1", 10, 1, {{51, 1, 73, 23}, {51, 26, 73, 48}, {51, 51, 73, 73}, {51, 76, 73, 98}, {51, 101, 73, 123}},
         50, 74, 0, 124, 0, 0, 24, 124},
    };
    // clang-format on
    return rows;
}

// A background in which neighbouring pixels differ, so a stray copy shows.
Picture noisyPicture(unsigned seed)
{
    Picture p(MainWidth, MainHeight);
    std::mt19937 g(seed);
    QImage &img = p.image();
    for (int y = 0; y < MainHeight; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < MainWidth; ++x)
            line[x] = 0xff000000u | (g() & 0xffffffu);
    }
    return p;
}

// True when `after` equals `before` everywhere but on the sprite's squares as last drawn.
bool onlySquaresDiffer(const Picture &before, const Picture &after, const TMakeMovePice &maker,
                       const SpriteFields &sprite)
{
    const int shiftX = sprite.SpriteDest.left - sprite.SpriteSource.left;
    const int shiftY = sprite.SpriteDest.top - sprite.SpriteSource.top;
    Picture patched = after;
    for (const Rect &r : maker.SquareRects) {
        const Rect onScreen{
            std::max(r.left + shiftX, sprite.SpriteDest.left), std::max(r.top + shiftY, sprite.SpriteDest.top),
            std::min(r.right + shiftX, sprite.SpriteDest.right), std::min(r.bottom + shiftY, sprite.SpriteDest.bottom)};
        if (onScreen.width() > 0 && onScreen.height() > 0)
            patched.copyFrom(before, onScreen, onScreen);
    }
    return patched.image() == before.image();
}

} // namespace

TEST(SpriteGeometry, HandWorkedRows)
{
    for (const GeometryRow &row : geometryRows()) {
        SCOPED_TRACE(row.name);
        TMakeMovePice maker;
        SpriteFields sprite;
        maker.MakePice(row.piece, row.orientation, sprite);

        EXPECT_EQ(key(maker.SquareRects[0]), key(row.squares[0]));
        EXPECT_EQ(key(maker.HandleRect), key(row.squares[0]));
        // Beyond the anchor the squares may come in any order.
        std::set<std::tuple<int, int, int, int>> expected, actual;
        for (int i = 1; i < 5; ++i) {
            expected.insert(key(row.squares[i]));
            actual.insert(key(maker.SquareRects[i]));
        }
        EXPECT_EQ(actual, expected);

        EXPECT_EQ(std::make_tuple(maker.BoxLeft, maker.BoxRight, maker.BoxTop, maker.BoxBottom),
                  std::make_tuple(row.boxLeft, row.boxRight, row.boxTop, row.boxBottom));
        EXPECT_EQ(key(sprite.SpriteBox), std::make_tuple(row.boxLeft, row.boxTop, row.boxRight, row.boxBottom));
        EXPECT_EQ(std::make_tuple(sprite.SpriteOffsetX, sprite.SpriteOffsetY, sprite.SpriteWidth, sprite.SpriteHeight),
                  std::make_tuple(row.offsetX, row.offsetY, row.width, row.height));
    }
}

// For every palette orientation: the box is centred in the mask, and a sprite drawn for a
// pointer in a cell puts each square inside the interior of one cell of the placement
// anchored there, the anchor's square first.
TEST(SpriteGeometry, EveryOrientationLandsOnItsCells)
{
    int orientations = 0;
    for (int p = 0; p < PalettePieceCount; ++p)
        for (int o = 0; o <= OrientationCount[p]; ++o) {
            SCOPED_TRACE(testing::Message() << "piece " << p << " orientation " << o);
            ++orientations;
            TMakeMovePice maker;
            SpriteFields sprite;
            maker.MakePice(p, o, sprite);

            const int w = sprite.SpriteWidth, h = sprite.SpriteHeight;
            EXPECT_EQ(maker.BoxRight - maker.BoxLeft, w);
            EXPECT_EQ(maker.BoxBottom - maker.BoxTop, h);
            EXPECT_LE(std::abs(maker.BoxLeft - (124 - maker.BoxRight)), 1);
            EXPECT_LE(std::abs(maker.BoxTop - (124 - maker.BoxBottom)), 1);
            EXPECT_EQ((w + 1) % CellPitch, 0);
            EXPECT_EQ((h + 1) % CellPitch, 0);

            // Find an anchor where the orientation fits on an empty board.
            const BoardGrid empty = InitialBoardImage;
            int anchor = -1;
            for (int i = 0; i < 72 && anchor < 0; ++i)
                if (fits(empty, p, o, i))
                    anchor = i;
            ASSERT_GE(anchor, 0);
            std::set<int> cells = {anchor};
            for (int d : OrientationTable[p][o])
                cells.insert(anchor + d);

            const int ax = anchor / GridStride, ay = anchor % GridStride;
            const int px = cellInterior(ax, ay).left + 9, py = cellInterior(ax, ay).top + 9;
            const int left = px + sprite.SpriteOffsetX - 10, top = py + sprite.SpriteOffsetY - 10;
            std::set<int> covered;
            for (int s = 0; s < 5; ++s) {
                const Rect &sq = maker.SquareRects[s];
                ASSERT_EQ(sq.width(), 22);
                ASSERT_EQ(sq.height(), 22);
                const Rect onBoard{left + sq.left - maker.BoxLeft, top + sq.top - maker.BoxTop,
                                   left + sq.right - maker.BoxLeft, top + sq.bottom - maker.BoxTop};
                const int cell = boardCellAt(onBoard.left, onBoard.top);
                ASSERT_GE(cell, 0);
                const Rect interior = interiorOf(cell);
                EXPECT_TRUE(interior.contains(onBoard.left, onBoard.top) &&
                            interior.contains(onBoard.right - 1, onBoard.bottom - 1));
                if (s == 0) {
                    EXPECT_EQ(cell, anchor);
                }
                covered.insert(cell);
            }
            EXPECT_EQ(covered, cells);
        }
    EXPECT_EQ(orientations, 62);
}

TEST(SpriteGeometry, NoSpriteForTheXOrAnUnknownOrientation)
{
    TMakeMovePice maker;
    SpriteFields sprite;
    maker.MakePice(0, 0, sprite);
    const SpriteFields before = sprite;
    for (auto [p, o] : {std::pair{PieceX, 0}, std::pair{int(NoSelection), 0}, std::pair{10, 2}, std::pair{2, 4}}) {
        maker.MakePice(p, o, sprite);
        EXPECT_EQ(sprite.SpriteBox, before.SpriteBox);
        EXPECT_EQ(sprite.SpriteOffsetY, before.SpriteOffsetY);
    }
}

TEST(SpriteMasks, OrMaskWhiteSquaresAndMaskColourAndYellowAnchor)
{
    TMakeMovePice maker;
    SpriteFields sprite;
    maker.MakePice(3, 4, sprite); // L 4: anchor (38, 88, 60, 110)
    EXPECT_EQ(maker.MoveXor.pixel(38, 88), White);
    EXPECT_EQ(maker.MoveXor.pixel(59, 109), White);
    EXPECT_EQ(maker.MoveXor.pixel(60, 88), Black);
    EXPECT_EQ(maker.MoveXor.pixel(0, 0), Black);
    EXPECT_EQ(maker.MoveAnd.pixel(38, 88), HandleColor);
    EXPECT_EQ(maker.MoveAnd.pixel(63, 13), PieceColor[3]);
    EXPECT_EQ(maker.MoveAnd.pixel(62, 13), White);
    EXPECT_EQ(maker.MoveAnd.pixel(123, 123), White);
}

// A drag over a noisy background: while shown, only the squares differ from the
// background and they carry the piece's colours; after moving back and erasing,
// the picture is exactly as before.
TEST(SpriteCompositing, DragLeavesNoMarks)
{
    const Picture before = noisyPicture(7);
    const std::vector<std::pair<int, int>> path = {{100, 100}, {101, 103}, {0, 0},    {597, 331}, {590, 100},
                                                   {3, 320},   {300, 5},   {200, 20}, {100, 100}};
    for (int p = 0; p < PalettePieceCount; ++p)
        for (int o = 0; o <= OrientationCount[p]; ++o) {
            SCOPED_TRACE(testing::Message() << "piece " << p << " orientation " << o);
            Picture mainImg = before;
            TMakeMovePice maker;
            SpriteFields sprite;
            maker.MakePice(p, o, sprite);
            DrawSprite(mainImg, maker, sprite, path[0].first, path[0].second);
            for (size_t i = 1; i < path.size(); ++i) {
                EraseSprite(mainImg, maker, sprite);
                DrawSprite(mainImg, maker, sprite, path[i].first, path[i].second);
                ASSERT_TRUE(onlySquaresDiffer(before, mainImg, maker, sprite)) << "step " << i;
                // Never on the last column or row.
                ASSERT_LE(sprite.SpriteDest.right, MainWidth - 1);
                ASSERT_LE(sprite.SpriteDest.bottom, MainHeight - 1);
            }
            // Back at (100, 100): the whole sprite is on screen with its anchor under the pointer.
            EXPECT_EQ(sprite.SpriteSource, sprite.SpriteBox);
            EXPECT_EQ(mainImg.pixel(100, 100), HandleColor);
            EraseSprite(mainImg, maker, sprite);
            ASSERT_EQ(mainImg.image(), before.image());
        }
}

TEST(SpriteCompositing, ClippedAtTheRightEdge)
{
    const Picture before = noisyPicture(11);
    Picture mainImg = before;
    TMakeMovePice maker;
    SpriteFields sprite;
    maker.MakePice(10, 0, sprite); // the I lying down
    DrawSprite(mainImg, maker, sprite, 590, 100);

    EXPECT_EQ(sprite.SpriteDest, (Rect{580, 90, 597, 114}));
    EXPECT_EQ(sprite.SpriteSource, (Rect{0, 50, 17, 74}));
    // Box column 0 is the gap before the first square; columns 1..16 are the anchor.
    EXPECT_EQ(mainImg.pixel(580, 95), before.pixel(580, 95));
    EXPECT_EQ(mainImg.pixel(581, 91), HandleColor);
    EXPECT_EQ(mainImg.pixel(596, 112), HandleColor);
    EXPECT_EQ(mainImg.pixel(597, 100), before.pixel(597, 100));
    EXPECT_EQ(mainImg.pixel(581, 90), before.pixel(581, 90));

    // Moving back shows the whole bar; the erase leaves nothing behind.
    EraseSprite(mainImg, maker, sprite);
    DrawSprite(mainImg, maker, sprite, 300, 100);
    EXPECT_EQ(sprite.SpriteSource, sprite.SpriteBox);
    for (int x = 291; x < 291 + 22; ++x)
        EXPECT_EQ(mainImg.pixel(x, 91), HandleColor);
    for (int c = 1; c < 5; ++c)
        EXPECT_EQ(mainImg.pixel(291 + CellPitch * c, 91), PieceColor[10]);
    EraseSprite(mainImg, maker, sprite);
    EXPECT_EQ(mainImg.image(), before.image());
}

TEST(SpriteCompositing, ClippedAtTheTopEdge)
{
    const Picture before = noisyPicture(13);
    Picture mainImg = before;
    TMakeMovePice maker;
    SpriteFields sprite;
    maker.MakePice(3, 4, sprite); // L 4, anchor three rows below the box's top
    DrawSprite(mainImg, maker, sprite, 200, 20);

    // The box's top would be at -65: drawing starts at box row 65 (77 in the mask).
    EXPECT_EQ(sprite.SpriteDest, (Rect{190, 0, 239, 34}));
    EXPECT_EQ(sprite.SpriteSource, (Rect{37, 77, 86, 111}));
    EXPECT_EQ(mainImg.pixel(191, 11), HandleColor);
    EXPECT_EQ(mainImg.pixel(200, 20), HandleColor);
    EXPECT_EQ(mainImg.pixel(191, 10), before.pixel(191, 10));
    EXPECT_EQ(mainImg.pixel(216, 0), PieceColor[3]);
    EXPECT_EQ(mainImg.pixel(216, 8), before.pixel(216, 8));
    EXPECT_EQ(mainImg.pixel(216, 11), PieceColor[3]);
    EXPECT_EQ(mainImg.pixel(200, 34), before.pixel(200, 34));

    EraseSprite(mainImg, maker, sprite);
    EXPECT_EQ(mainImg.image(), before.image());
}

// A grabbed mouse reports points beyond the picture; the sprite then stays on it.
TEST(SpriteCompositing, PointerOffThePictureStaysOnIt)
{
    const Picture before = noisyPicture(17);
    Picture mainImg = before;
    TMakeMovePice maker;
    SpriteFields sprite;
    maker.MakePice(0, 1, sprite);
    for (auto [x, y] : {std::pair{-400, -300}, std::pair{2000, 900}, std::pair{-5, 5000}}) {
        DrawSprite(mainImg, maker, sprite, x, y);
        EXPECT_GT(sprite.SpriteDest.width(), 0);
        EXPECT_GT(sprite.SpriteDest.height(), 0);
        EXPECT_EQ(sprite.SpriteDest.width(), sprite.SpriteSource.width());
        EXPECT_EQ(sprite.SpriteDest.height(), sprite.SpriteSource.height());
        EraseSprite(mainImg, maker, sprite);
        EXPECT_EQ(mainImg.image(), before.image());
    }
}
