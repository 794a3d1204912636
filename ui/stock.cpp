/*
 * Draws the game's stock pictures: an orientation atlas of 40-pixel tiles, an icon strip with
 * three button looks for each palette slot, the orientation-choice panel and a double star board.
 * The first Stock() call builds all four into one function-local PictureStock and keeps them.
 * SetOrientationPanelTitle redraws the title inside that kept panel. StartBoardPicture and
 * StartPalette build new pictures from the kept ones on every call, so a title set before
 * StartBoardPicture shows in its result. The Glyph functions paint small transparent QImages for
 * buttons, with words drawn from a built-in 5 x 8 letter font. For fillRect, right and bottom
 * edges are exclusive: {x, y, x + 1, y + 1} is one pixel.
 */
#include "ui/stock.h"

#include "ui/language.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace mozaran {

namespace {

constexpr Rgb Yellow{255, 255, 0};
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Grey{128, 128, 128};
constexpr Rgb SilverGrey{192, 192, 192};

// Offset in whole cells from the piece's anchor cell.
struct Cell {
    int dx, dy;
};

// The five cells of orientation o of piece p, anchor first, shifted so the span starts at (0, 0).
struct Shape {
    std::array<Cell, 5> cells;
    int columns, rows;
};

// Both the anchor and the bounds start at 0, so the anchor is always inside the span. Only y is
// shifted. For cells with dy -1, 0 and 1, minY is -1, rows is 3, and the shifted dy run 0..2.
// Columns count from the anchor's column as maxX + 1.
Shape shapeOf(int p, int o)
{
    Shape s{};
    s.cells[0] = {0, 0};
    for (int i = 0; i < 4; ++i) {
        const int d = OrientationTable[p][o][i];
        s.cells[i + 1] = {offsetDx(d), offsetDy(d)};
    }
    int minY = 0, maxY = 0, maxX = 0;
    for (const Cell &c : s.cells) {
        minY = std::min(minY, c.dy);
        maxY = std::max(maxY, c.dy);
        maxX = std::max(maxX, c.dx);
    }
    for (Cell &c : s.cells)
        c.dy -= minY;
    s.columns = maxX + 1;
    s.rows = maxY - minY + 1;
    return s;
}

// Draws a one-pixel outline on the inside of r. The lines sit on rows top and bottom - 1 and
// columns left and right - 1.
void frameRect(Picture &pic, const Rect &r, Rgb colour)
{
    pic.fillRect({r.left, r.top, r.right, r.top + 1}, colour);
    pic.fillRect({r.left, r.bottom - 1, r.right, r.bottom}, colour);
    pic.fillRect({r.left, r.top, r.left + 1, r.bottom}, colour);
    pic.fillRect({r.right - 1, r.top, r.right, r.bottom}, colour);
}

void setPixel(Picture &pic, int x, int y, Rgb colour) { pic.fillRect({x, y, x + 1, y + 1}, colour); }

// A star on a square of side `size` at (left, top): a filled 5 x 5 centre and eight
// one-pixel rays, the straight ones reaching one pixel short of the edge.
void drawStar(Picture &pic, int left, int top, int size, Rgb colour)
{
    // c is the centre offset: for size 23 it is 11. The centre block covers c - 2 .. c + 2, the
    // straight rays run from 1 to size - 2, and the diagonals run from 3 to size - 4.
    const int c = size / 2;
    pic.fillRect({left + c - 2, top + c - 2, left + c + 3, top + c + 3}, colour);
    pic.fillRect({left + 1, top + c, left + size - 1, top + c + 1}, colour);
    pic.fillRect({left + c, top + 1, left + c + 1, top + size - 1}, colour);
    for (int i = 3; i <= size - 4; ++i) {
        setPixel(pic, left + i, top + i, colour);
        setPixel(pic, left + size - 1 - i, top + i, colour);
    }
}

void drawAtlasShape(Picture &pic, int tileLeft, int tileTop, int p, int o, Rgb colour)
{
    const Shape s = shapeOf(p, o);
    // Cells sit 8 pixels apart: a 7-pixel square plus a 1-pixel gap. A three-column shape is 23
    // pixels wide and starts 8 pixels into the 40-pixel tile.
    const int w = 8 * s.columns - 1, h = 8 * s.rows - 1;
    const int x0 = tileLeft + (40 - w) / 2, y0 = tileTop + (40 - h) / 2;
    for (int i = 0; i < 5; ++i) {
        const int x = x0 + 8 * s.cells[i].dx, y = y0 + 8 * s.cells[i].dy;
        // Each cell is a silver 7 x 7 square with a 5 x 5 coloured inside. The anchor (index 0) is
        // yellow so it can be picked out.
        pic.fillRect({x, y, x + 7, y + 7}, SilverGrey);
        pic.fillRect({x + 1, y + 1, x + 6, y + 6}, i == 0 ? Yellow : colour);
    }
}

// The I as one bar with the anchor at its left or top end.
void drawAtlasBar(Picture &pic, int tileLeft, int tileTop, bool vertical)
{
    const int len = 35, thick = 7;
    const int w = vertical ? thick : len, h = vertical ? len : thick;
    // A 35 x 7 bar is centred at offset (2, 16) in the tile, or at (16, 2) when vertical. Its
    // yellow anchor is the first 5 x 5 inside square.
    const int x0 = tileLeft + (40 - w) / 2, y0 = tileTop + (40 - h) / 2;
    pic.fillRect({x0, y0, x0 + w, y0 + h}, SilverGrey);
    pic.fillRect({x0 + 1, y0 + 1, x0 + thick - 1, y0 + thick - 1}, Yellow);
}

void drawEmptyBoard(Picture &pic, int left)
{
    // A 202 x 202 black square with nine 2-pixel silver lines each way at 25-pixel pitch, at 0, 25
    // .. 200. This leaves 8 x 8 black cells of 23 pixels.
    pic.fillRect({left, 0, left + 202, 202}, Black);
    for (int k = 0; k <= 8; ++k) {
        pic.fillRect({left + 25 * k, 0, left + 25 * k + 2, 202}, SilverGrey);
        pic.fillRect({left, 25 * k, left + 202, 25 * k + 2}, SilverGrey);
    }
}

// Raised or sunken face of a 29 x 29 button whose top-left is (x, y).
void drawButtonFace(Picture &pic, int x, int y, bool sunken)
{
    // The silver fill is 30 wide. Raised: white on the top and left, grey just inside the bottom
    // and right, and black on the outer bottom and right. Sunken swaps these, with black on the
    // top and left and white on the bottom and right.
    pic.fillRect({x, y, x + 30, y + 30}, SilverGrey);
    if (!sunken) {
        pic.fillRect({x, y, x + 28, y + 1}, White);
        pic.fillRect({x, y, x + 1, y + 28}, White);
        pic.fillRect({x + 1, y + 27, x + 28, y + 28}, Grey);
        pic.fillRect({x + 27, y + 1, x + 28, y + 28}, Grey);
        pic.fillRect({x, y + 28, x + 29, y + 29}, Black);
        pic.fillRect({x + 28, y, x + 29, y + 29}, Black);
    } else {
        pic.fillRect({x, y, x + 29, y + 1}, Black);
        pic.fillRect({x, y, x + 1, y + 29}, Black);
        pic.fillRect({x + 1, y + 1, x + 28, y + 2}, Grey);
        pic.fillRect({x + 1, y + 1, x + 2, y + 28}, Grey);
        pic.fillRect({x, y + 28, x + 29, y + 29}, White);
        pic.fillRect({x + 28, y, x + 29, y + 29}, White);
    }
}

// The order sets the column of the icon strip: 0, 1 and 2, each 30 pixels wide.
enum class IconLook { Available, Pressed, Used };

void drawIcon(Picture &pic, int slot, IconLook look)
{
    // Slot s is row s, 30 pixels high, so by = 30 * slot.
    const int column = look == IconLook::Available ? 0 : look == IconLook::Pressed ? 1 : 2;
    const int bx = 30 * column, by = 30 * slot;
    drawButtonFace(pic, bx, by, look == IconLook::Pressed);
    const Shape s = shapeOf(slot, 0);
    // The cell size q is 6 when the shape spans at most 4 cells, else 5. A 5-cell span then takes
    // 5 * 5 + 1 = 26 pixels, which fits the 29-pixel face.
    const int q = std::max(s.columns, s.rows) <= 4 ? 6 : 5;
    const int w = q * s.columns + 1, h = q * s.rows + 1;
    int x0 = bx + (29 - w) / 2, y0 = by + (29 - h) / 2;
    // The Pressed shape moves one pixel down and right, matching the sunken face.
    if (look == IconLook::Pressed) {
        ++x0;
        ++y0;
    }
    if (look == IconLook::Used) {
        // Embossed: a white outline one pixel down-right under a grey one.
        for (int pass = 0; pass < 2; ++pass) {
            const int shift = pass == 0 ? 1 : 0;
            const Rgb colour = pass == 0 ? White : Grey;
            for (const Cell &c : s.cells) {
                const int x = x0 + q * c.dx + shift, y = y0 + q * c.dy + shift;
                frameRect(pic, {x, y, x + q + 1, y + q + 1}, colour);
            }
        }
        return;
    }
    // Each black square is q + 1 wide, so neighbouring cells share a one-pixel border line.
    for (const Cell &c : s.cells) {
        const int x = x0 + q * c.dx, y = y0 + q * c.dy;
        pic.fillRect({x, y, x + q + 1, y + q + 1}, Black);
    }
    for (const Cell &c : s.cells) {
        const int x = x0 + q * c.dx, y = y0 + q * c.dy;
        // The inside is q - 1 square, inside that border. Slot 10 is white rather than its atlas
        // colour.
        pic.fillRect({x + 1, y + 1, x + q, y + q}, IconColor(slot));
    }
}

void raisedBox(Picture &pic, int l, int t, int r, int b)
{
    // Unlike frameRect, r and b here are the last pixels, drawn inclusive. The box has white on
    // the top and left edges and grey on the bottom and right.
    pic.fillRect({l, t, r + 1, t + 1}, White);
    pic.fillRect({l, t, l + 1, b + 1}, White);
    pic.fillRect({l + 1, b, r + 1, b + 1}, Grey);
    pic.fillRect({r, t + 1, r + 1, b + 1}, Grey);
}

// Atlas strip of each piece. A strip spanning 80 rows holds two rows of four tiles, and one
// spanning 40 rows holds one row. Piece 10's strip is two tiles wide.
constexpr std::array<Rect, 11> Strips = {{
    {0, 0, 159, 79},
    {0, 80, 159, 159},
    {0, 160, 159, 199},
    {0, 200, 159, 279},
    {0, 280, 159, 319},
    {160, 0, 319, 39},
    {160, 40, 319, 119},
    {160, 120, 319, 159},
    {160, 160, 319, 199},
    {160, 200, 319, 279},
    {160, 280, 239, 319},
}};

// Index 10 is silver. The atlas draws piece 10 as a bar and never reads this colour.
constexpr std::array<Rgb, 11> AtlasColors = {{
    {0, 0, 128},
    {0, 128, 128},
    {128, 0, 128},
    {0, 0, 255},
    {128, 128, 0},
    {0, 255, 0},
    {128, 0, 0},
    {0, 255, 255},
    {0, 128, 0},
    {255, 0, 255},
    {192, 192, 192},
}};

} // namespace

// std::array::at throws std::out_of_range for p outside 0..10, as do the other lookups below.
Rgb AtlasColor(int p) { return AtlasColors.at(p); }

Rgb IconColor(int p) { return p == 10 ? White : AtlasColors.at(p); }

Rect OrientationStrip(int p) { return Strips.at(p); }

Rect PanelAreaOf(int p)
{
    const Rect s = Strips.at(p);
    // Placed at (400, 220) with the strip's width, 80 high for a strip of two tile rows and 40 for
    // one.
    return {400, 220, 400 + s.width(), 220 + (s.height() > 40 ? 80 : 40)};
}

Rect AtlasTile(int p, int o)
{
    const Rect s = Strips.at(p);
    // Orientations 0..3 fill the first row of tiles and 4..7 the second. For p = 1 and o = 5, the
    // tile is {40, 120, 80, 160}.
    const int l = s.left + 40 * (o % 4), t = s.top + 40 * (o / 4);
    return {l, t, l + 40, t + 40};
}

Picture DrawOrientationAtlas()
{
    Picture pic(320, 320, White);
    // Each 40-pixel tile gets a black inside from 1 to 38, which leaves a white grid line between
    // tiles.
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r)
            pic.fillRect({40 * c + 1, 40 * r + 1, 40 * c + 39, 40 * r + 39}, Black);
    // The upper bound is inclusive: orientations 0 through OrientationCount[p] are drawn.
    for (int p = 0; p < PalettePieceCount; ++p)
        for (int o = 0; o <= OrientationCount[p]; ++o) {
            const Rect tile = AtlasTile(p, o);
            if (p == 10)
                drawAtlasBar(pic, tile.left, tile.top, o == 1);
            else
                drawAtlasShape(pic, tile.left, tile.top, p, o, AtlasColors[p]);
        }
    // The PieceX shape in red fills the tile at (240, 280).
    drawAtlasShape(pic, 240, 280, PieceX, 0, Red);
    // The star tile: the star itself, white beside and below it.
    pic.fillRect({306, 282, 318, 306}, White);
    pic.fillRect({282, 306, 318, 318}, White);
    drawStar(pic, StarTileRect.left, StarTileRect.top, 23, Red);
    return pic;
}

// Three 30-pixel columns, one per IconLook, and one 30-pixel row for each slot. The height of 330
// makes room for 11 rows.
Picture DrawIconStrip()
{
    Picture pic(90, 330, SilverGrey);
    for (int s = 0; s < PalettePieceCount; ++s) {
        drawIcon(pic, s, IconLook::Available);
        drawIcon(pic, s, IconLook::Pressed);
        drawIcon(pic, s, IconLook::Used);
    }
    return pic;
}

namespace {

// The title inside the panel's upper box, on silver.
void drawPanelTitle(Picture &pic, const QString &title)
{
    // Refilling the title area with silver first erases any earlier title before the new one is
    // drawn over it.
    pic.fillRect(PanelTitleSource, SilverGrey);
    QPainter painter(&pic.image());
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(15);
    font.setStyleStrategy(QFont::NoAntialias);
    // languageFont may swap in a font for the current language. NoAntialias keeps the text to the
    // picture's solid colours.
    painter.setFont(languageFont(font));
    painter.setPen(Qt::black);
    painter.drawText(QRect(5, 5, 160, 24), Qt::AlignCenter, title);
}

PictureStock &stockInstance()
{
    // Built on the first call only, in the argument order atlas, icon strip, panel, star board.
    // The reference is non-const so SetOrientationPanelTitle can redraw the panel in place.
    static PictureStock stock{DrawOrientationAtlas(), DrawIconStrip(), DrawOrientationPanel(), DrawStarBoard()};
    return stock;
}

} // namespace

Picture DrawOrientationPanel()
{
    Picture pic(170, 116, SilverGrey);
    raisedBox(pic, 4, 4, 165, 29);
    raisedBox(pic, 4, 30, 165, 110);
    // The grey last column and last row form an outer shadow line under and beside both boxes.
    pic.fillRect({169, 0, 170, 116}, Grey);
    pic.fillRect({0, 115, 170, 116}, Grey);
    drawPanelTitle(pic, QStringLiteral("駒方向選択"));
    return pic;
}

Picture DrawStarBoard()
{
    Picture pic(404, 202, White);
    drawEmptyBoard(pic, 0);
    drawEmptyBoard(pic, 202);
    // Stars go on the left board only, in a triangle: row y holds y + 1 stars, ten in all. Each is
    // 19 pixels, 4 pixels into its 25-pixel cell.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x <= y; ++x)
            drawStar(pic, 25 * x + 4, 25 * y + 4, 19, Red);
    return pic;
}

const PictureStock &Stock() { return stockInstance(); }

void SetOrientationPanelTitle(const QString &title)
{
    // Starts as the title DrawOrientationPanel draws, so setting that title, or any title twice,
    // skips the redraw.
    static QString shown = QStringLiteral("駒方向選択");
    if (title == shown)
        return;
    shown = title;
    // Only the kept panel changes. StartBoardPicture reads it on each call, so the new title shows
    // only in boards built after this.
    drawPanelTitle(stockInstance().ImgVect, title);
}

Picture StartBoardPicture()
{
    const PictureStock &stock = Stock();
    Picture pic(598, 332, White);
    frameRect(pic, {29, 29, 233, 233}, Black);
    // The star board is copied inside the black frame drawn at 29..232.
    pic.copyFrom(stock.ImgClrBmp, StarBoardSource, BoardRect);
    // These come after the copy, so the silver lines at 230..231 lie over the copied picture's
    // edge.
    pic.fillRect({230, 30, 232, 232}, SilverGrey);
    pic.fillRect({30, 230, 232, 232}, SilverGrey);
    // The orientation panel, with its current title, goes at (395, 189).
    pic.copyFrom(stock.ImgVect, {0, 0, 170, 116}, {395, 189, 565, 305});
    return pic;
}

Picture StartPalette()
{
    Picture pic(30, 330, White);
    // Only the first 30 columns are copied, which is the Available look of every slot.
    pic.copyFrom(Stock().ImgPIcon, {0, 0, 30, 330}, {0, 0, 30, 330});
    return pic;
}

namespace {

// 5 x 8 lettering (the last row for descenders), one string of 40 cells per letter.
struct Letter {
    // Looked up by exact char, so case matters.
    char ch;
    // Forty characters in eight rows of five, read by index 5 * row + column, where '#' marks ink.
    // The eighth row is for descenders.
    const char *rows;
};

constexpr Letter Font[] = {
    {'H', "#...##...##...#######...##...##...#....."}, {'e', "...........###.#...#######.....###......"},
    {'l', ".##....#....#....#....#....#...###......"}, {'p', "..........####.#...##...#####.#....#...."},
    {'a', "...........###.....#.#####...#.####....."}, {'u', "..........#...##...##...##..##.##.#....."},
    {'t', ".#....#...####..#....#....#..#..##......"}, {'o', "...........###.#...##...##...#.###......"},
    {'U', "#...##...##...##...##...##...#.###......"}, {'y', "..........#...##...##...#.####....#.###."},
    {'S', ".#####....#.....###.....#....#####......"}, {'v', "..........#...##...##...#.#.#...#......."},
    {'L', "#....#....#....#....#....#....#####....."}, {'d', "....#....#.#####...##...##...#.####....."},
    {'N', "#...###..##.#.##..###...##...##...#....."}, {'w', "..........#...##...##.#.##.#.#.#.#......"},
    {'B', "####.#...##...#####.#...##...#####......"}, {'c', "...........###.#....#....#...#.###......"},
    {'k', "#....#....#..#.#.#..##...#.#..#..#......"}, {'E', "######....#....####.#....#....#####....."},
    {'n', "..........#.##.##..##...##...##...#....."},
};

// Linear search returning the first match. A char missing from Font gives nullptr, and WordGlyph
// then leaves that letter's slot blank.
const char *letterRows(char ch)
{
    for (const Letter &l : Font)
        if (l.ch == ch)
            return l.rows;
    return nullptr;
}

QImage transparentImage(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

} // namespace

QImage WordGlyph(const char *word, QColor colour)
{
    // Each letter is 5 pixels plus a 1-pixel gap, and each font row is drawn 2 pixels high. A
    // 4-letter word is 23 x 16 and starts at (2, 6).
    QImage img = transparentImage(28, 28);
    const int n = static_cast<int>(std::strlen(word));
    const int width = 6 * n - 1, height = 16;
    const int x0 = (28 - width) / 2, y0 = (28 - height) / 2;
    const bool black = colour == QColor(Qt::black);
    const QRgb ink = colour.rgb();
    const QRgb shadow = colour.darker(250).rgb();
    auto plot = [&](int x, int y, QRgb c) {
        // Words wider than 28 pixels are cut at the image edge rather than written outside it.
        if (x >= 0 && y >= 0 && x < 28 && y < 28)
            img.setPixel(x, y, c);
    };
    // Each font cell is one pixel wide and two high; the coloured look has a dark shadow.
    for (int pass = black ? 1 : 0; pass < 2; ++pass)
        for (int i = 0; i < n; ++i) {
            const char *rows = letterRows(word[i]);
            if (!rows)
                continue;
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 5; ++c)
                    if (rows[5 * r + c] == '#') {
                        const int x = x0 + 6 * i + c + (pass == 0 ? 1 : 0);
                        const int y = y0 + 2 * r + (pass == 0 ? 1 : 0);
                        plot(x, y, pass == 0 ? shadow : ink);
                        plot(x, y + 1, pass == 0 ? shadow : ink);
                    }
        }
    return img;
}

QImage HebiGlyph()
{
    // A small board with the silver block and a red star: the block-position choice.
    QImage img = transparentImage(28, 28);
    QPainter p(&img);
    // A silver border around a 24 x 24 black board. Grey lines at 6-pixel pitch split it into 4 x
    // 4 cells.
    p.fillRect(1, 1, 26, 26, QColor(192, 192, 192));
    p.fillRect(2, 2, 24, 24, Qt::black);
    for (int k = 1; k < 4; ++k) {
        p.fillRect(2 + 6 * k - 1, 2, 1, 24, QColor(128, 128, 128));
        p.fillRect(2, 2 + 6 * k - 1, 24, 1, QColor(128, 128, 128));
    }
    p.fillRect(8, 8, 11, 11, QColor(192, 192, 192));
    // Each star is a 5 x 5 centre plus a 7-pixel cross. One sits in the bottom-right cell and one
    // in the top-left.
    p.fillRect(20, 20, 5, 5, QColor(255, 0, 0));
    p.fillRect(22, 19, 1, 7, QColor(255, 0, 0));
    p.fillRect(19, 22, 7, 1, QColor(255, 0, 0));
    p.fillRect(3, 3, 5, 5, QColor(255, 0, 0));
    p.fillRect(5, 2, 1, 7, QColor(255, 0, 0));
    p.fillRect(2, 5, 7, 1, QColor(255, 0, 0));
    return img;
}

QImage AbortGlyph()
{
    QImage img = transparentImage(28, 28);
    QPainter p(&img);
    p.fillRect(0, 0, 28, 28, Qt::black);
    const int pieces[9] = {0, 5, 6, 9, 3, 7, 2, 8, 4};
    for (int i = 0; i < 9; ++i) {
        const Rgb c = PieceColor[pieces[i]];
        // A 3 x 3 grid of 8 x 8 squares at 9-pixel pitch, coloured in the order of pieces[]. i = 4
        // lands at (10, 10), and the 1-pixel black edge stays around the grid.
        p.fillRect(1 + 9 * (i % 3), 1 + 9 * (i / 3), 8, 8, QColor(c.r, c.g, c.b));
    }
    return img;
}

QImage EturanGlyph()
{
    // This glyph is 32 x 32, not 28 like the others.
    QImage img = transparentImage(32, 32);
    QPainter p(&img);
    p.fillRect(0, 0, 32, 32, Qt::black);
    p.fillRect(1, 1, 30, 30, QColor(0, 128, 128));
    p.fillRect(2, 2, 28, 28, QColor(0, 255, 255));
    p.fillRect(2, 2, 28, 1, Qt::white);
    p.fillRect(2, 2, 1, 28, Qt::white);
    // A few cells of a board inside the box.
    for (int k = 0; k < 4; ++k) {
        p.fillRect(7 + 5 * k, 7, 1, 18, QColor(0, 128, 128));
        p.fillRect(7, 7 + 5 * k, 18, 1, QColor(0, 128, 128));
    }
    return img;
}

} // namespace mozaran
