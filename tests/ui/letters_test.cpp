// Letters on the pieces: each placed piece's letter readable on its colour and a
// dark line between two pieces, on the screen only; the pictures keep their pixels.
#include "tests/ui/window_fixture.h"

#include "ui/board_geometry.h"
#include "ui/piece_letters.h"

#include <QAction>
#include <QColor>

using namespace mozaran;
using namespace mozaran::testing;

namespace {

QImage shown(QWidget *w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

QColor colourOf(std::uint8_t code)
{
    const Rgb c = cellColor(code);
    return QColor(c.r, c.g, c.b);
}

// The middle of the gap between cell (x, y) and its right neighbour.
QPoint gapRightOf(int x, int y)
{
    const Rect a = cellInterior(x, y);
    return {a.right, (a.top + a.bottom) / 2};
}

} // namespace

TEST(Letters, EachPieceShowsItsLetterAndALineParts)
{
    WindowFixture w;
    w.form->show();
    startGame(w, 1, "0103");
    w.playCompletion();
    const QImage picture = w.form->boardPicture().image();
    const QImage plain = shown(w.boardBox());
    ASSERT_FALSE(w.form->action(ViewCommand::Letters)->isChecked());

    w.trigger(ViewCommand::Letters);
    EXPECT_TRUE(w.form->action(ViewCommand::Letters)->isChecked());
    const QImage lettered = shown(w.boardBox());
    EXPECT_TRUE(w.form->boardPicture().image() == picture) << "the letters are drawn over the picture only";

    const BoardGrid &grid = w.form->game().board();
    int lines = 0;
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x + 1 < BoardWidth; ++x) {
            const int a = pieceOfCode(grid[cellIndex(x, y)]), b = pieceOfCode(grid[cellIndex(x + 1, y)]);
            if (a < 0 || b < 0)
                continue;
            const QPoint gap = gapRightOf(x, y);
            if (a != b) {
                ++lines;
                EXPECT_EQ(QColor(lettered.pixel(gap)), QColor(Qt::black)) << x << "," << y;
                EXPECT_NE(QColor(plain.pixel(gap)), QColor(Qt::black)) << x << "," << y;
            } else {
                EXPECT_EQ(lettered.pixel(gap), plain.pixel(gap)) << "one piece is not cut: " << x << "," << y;
            }
        }
    EXPECT_GT(lines, 10);

    // Every piece's letter, in a colour that stands out from the piece's, on one of its cells.
    for (int p = 0; p < PieceCount; ++p) {
        SCOPED_TRACE(PieceLetters[p]);
        const QColor piece = colourOf(std::uint8_t(PieceLetters[p]));
        int letterPixels = 0;
        QColor letter;
        for (int y = 0; y < BoardHeight; ++y)
            for (int x = 0; x < BoardWidth; ++x) {
                if (pieceOfCode(grid[cellIndex(x, y)]) != p)
                    continue;
                const Rect r = cellInterior(x, y);
                for (int py = r.top; py < r.bottom; ++py)
                    for (int px = r.left; px < r.right; ++px)
                        if (const QColor c(lettered.pixel(px, py)); c != piece && contrastRatio(c, piece) >= 4.5) {
                            ++letterPixels;
                            letter = c;
                        }
            }
        EXPECT_GE(letterPixels, 15);
    }

    // The palette names its pieces.
    const QImage palette = shown(w.paletteBox());
    for (int s = 0; s < PalettePieceCount; ++s) {
        const Rect icon = paletteIconRect(s);
        int dark = 0;
        for (int py = icon.top + 1; py < icon.top + 13; ++py)
            for (int px = icon.left + 1; px < icon.left + 12; ++px)
                dark += qGray(palette.pixel(px, py)) < 64;
        EXPECT_GE(dark, 5) << PieceLetters[s];
    }

    const Settings s = w.closeAndReadSettings();
    EXPECT_EQ(s.Letters, 1);
}

TEST(Letters, ClassicShowsNoneAndOffersNone)
{
    WindowFixture w("[Option]\r\nClassic=1\r\nLetters=1\r\n");
    w.form->show();
    startGame(w, 1, "0103");
    w.playCompletion();
    const QImage board = shown(w.boardBox());
    EXPECT_TRUE(board == w.form->boardPicture().image()) << "nothing over the picture";
    EXPECT_FALSE(w.form->action(ViewCommand::Letters)->isVisible());
}

TEST(Letters, EveryPieceColourHasALetterColourThatReads)
{
    // Large bold letters read at a contrast of 3; every colour of the pieces gives more.
    for (int p = 0; p < PieceCount; ++p) {
        const QColor piece = colourOf(std::uint8_t(PieceLetters[p]));
        EXPECT_GE(contrastRatio(letterColour(piece), piece), 4.5) << PieceLetters[p];
    }
}
