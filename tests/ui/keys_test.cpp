// The keyboard: each key, sent to the shown window, must leave the game and
// both pictures exactly as the press it stands for leaves a twin window; and
// the board cursor that shows where Enter presses.
#include "tests/ui/window_fixture.h"

#include "core/symmetry.h"
#include "ui/help.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

using namespace mozaran;
using namespace mozaran::testing;

namespace {

// The cursor walked from wherever it is to cell (x, y) by arrow keys.
void cursorTo(WindowFixture &w, int x, int y)
{
    // The cursor position is read once, then at most one loop of each pair runs: horizontal moves
    // first, vertical moves after. For example, from (2, 5) to (4, 1) this presses Right twice and
    // Up four times. If the final ASSERT fails, it returns from this helper only, so the calling
    // row carries on.
    const BoardCell at = w.form->boardCursor();
    for (int i = at.x; i < x; ++i)
        w.key(Qt::Key_Right);
    for (int i = at.x; i > x; --i)
        w.key(Qt::Key_Left);
    for (int i = at.y; i < y; ++i)
        w.key(Qt::Key_Down);
    for (int i = at.y; i > y; --i)
        w.key(Qt::Key_Up);
    ASSERT_EQ(w.form->boardCursor(), (BoardCell{x, y}));
}

// Game state, optionally the message, the beep count and both rendered pictures must all match.
// The pictures are compared as whole QImages, so one differing pixel fails the row.
void expectSame(const WindowFixture &keys, const WindowFixture &mouse, bool sameMessage = true)
{
    const Game &a = keys.form->game(), &b = mouse.form->game();
    EXPECT_EQ(a.playState(), b.playState());
    EXPECT_EQ(a.board(), b.board());
    EXPECT_EQ(a.selectedPiece(), b.selectedPiece());
    EXPECT_EQ(a.selectedOrientation(), b.selectedOrientation());
    EXPECT_EQ(a.placedCount(), b.placedCount());
    if (sameMessage) {
        EXPECT_EQ(keys.message(), mouse.message());
    }
    EXPECT_EQ(keys.prompter.beeps, mouse.prompter.beeps);
    EXPECT_TRUE(keys.form->boardPicture().image() == mouse.form->boardPicture().image());
    EXPECT_TRUE(keys.form->palettePicture().image() == mouse.form->palettePicture().image());
}

// Three pieces of the first completion of position 1, X code 0103, placed.
void threePlaced(WindowFixture &w)
{
    // Both windows of a row run the same setup, so each starts from an identical board.
    startGame(w);
    w.playCompletion(0, 8);
}

// This relies on Qt::Key_A through Qt::Key_Z being consecutive codes. A piece letter 'C' gives
// Qt::Key_A + 2.
Qt::Key letterKey(int p) { return static_cast<Qt::Key>(Qt::Key_A + (PieceLetters[p] - 'A')); }

// A cell of placed piece p.
BoardCell cellOf(const WindowFixture &w, int p)
{
    // The first stored index holding the piece's letter wins. It is split as x = i / GridStride
    // and y = i % GridStride, the same split used for anchors below.
    for (int i = 0; i < StoredBoardSize; ++i)
        if (w.form->game().board()[i] == static_cast<std::uint8_t>(PieceLetters[p]))
            return {i / GridStride, i % GridStride};
    // This is a non-fatal failure, so the row continues with a default cell.
    ADD_FAILURE() << "piece " << p << " is not on the board";
    return {};
}

// One keyboard action and the mouse action it must equal. The setup runs on both windows, keys
// only on the keyboard window and mouse only on its twin.
struct Row {
    std::string what;
    std::function<void(WindowFixture &)> setup;
    std::function<void(WindowFixture &)> keys;
    std::function<void(WindowFixture &)> mouse;
    // False where the key says more than the press (the piece a letter took off).
    bool sameMessage = true;
};

} // namespace

TEST(Keys, EachKeyIsThePressItStandsFor)
{
    // The next correct placement is found on a throwaway window. It can only be reused because
    // threePlaced gives every window the same board.
    const Placement next = completions(
        [] {
            WindowFixture w;
            threePlaced(w);
            return w.form->game().board();
        }(),
        1)[0][0];
    // The anchor is split into a cell the same way cellOf splits a stored index.
    const BoardCell nextCell{next.anchor / GridStride, next.anchor % GridStride};
    const BoardCell star1 = BlockPositionTable[0].cells[0];
    auto nothing = [](WindowFixture &) {};
    auto chosen = [next](WindowFixture &w) {
        threePlaced(w);
        w.reach(psOrientChosen, next.piece, next.orientation);
    };
    // Each call gives a mouse action that presses the orientation the marked one becomes under
    // symmetry s. This is what R, Shift+R or M should reach by key.
    auto turned = [next](int s) {
        return [next, s](WindowFixture &w) { w.pressOrientation(orientationImage(next.piece, next.orientation, s)); };
    };

    const std::vector<Row> rows = {
        {"Enter on a block star", nothing,
         [star1](WindowFixture &w) {
             cursorTo(w, star1.x, star1.y);
             w.key(Qt::Key_Return);
         },
         [star1](WindowFixture &w) { w.pressCell(star1.x, star1.y); }},
        {"Space on an X star", [](WindowFixture &w) { w.pressCell(0, 0); },
         [](WindowFixture &w) {
             cursorTo(w, 2, 2);
             w.key(Qt::Key_Space);
         },
         [](WindowFixture &w) { w.pressCell(2, 2); }},
        {"Enter on a placed piece removes it", threePlaced,
         [](WindowFixture &w) {
             // The second placed piece is looked up again inside each window after setup, so both
             // windows press the same piece.
             const BoardCell c = cellOf(w, w.form->game().placedOrder()[1]);
             cursorTo(w, c.x, c.y);
             // Key_Enter is used here and Key_Return elsewhere, so both Enter keys are covered.
             w.key(Qt::Key_Enter);
         },
         [](WindowFixture &w) {
             const BoardCell c = cellOf(w, w.form->game().placedOrder()[1]);
             w.pressCell(c.x, c.y);
         }},
        {"Enter places the marked orientation", chosen,
         [nextCell](WindowFixture &w) {
             cursorTo(w, nextCell.x, nextCell.y);
             w.key(Qt::Key_Return);
         },
         [nextCell](WindowFixture &w) { w.pressCell(nextCell.x, nextCell.y); }},
        {"Enter refused where it does not fit", chosen,
         [](WindowFixture &w) {
             // At start the cursor is at (0, 0) and hidden. The first Return only shows it and the
             // second presses (0, 0), which is the cell the twin presses.
             w.key(Qt::Key_Return); // shows the cursor
             w.key(Qt::Key_Return);
         },
         [](WindowFixture &w) { w.pressCell(0, 0); }},
        {"a digit twice picks the piece up, Space drops it", threePlaced,
         [next, nextCell](WindowFixture &w) {
             w.key(letterKey(next.piece));
             // Digits count orientations from one: Key_1 + orientation, so digit 1 is orientation
             // 0. Pressing the same digit a second time must leave the game dragging the piece.
             w.key(static_cast<Qt::Key>(Qt::Key_1 + next.orientation));
             w.key(static_cast<Qt::Key>(Qt::Key_1 + next.orientation));
             ASSERT_EQ(w.form->game().playState(), psDragging);
             cursorTo(w, nextCell.x, nextCell.y);
             w.key(Qt::Key_Space);
         },
         [next, nextCell](WindowFixture &w) {
             // The twin goes straight to dragging with the same piece and orientation, then
             // presses the target cell.
             w.reach(psDragging, next.piece, next.orientation);
             w.pressCell(nextCell.x, nextCell.y);
         }},
        {"a letter in either case is the palette slot", threePlaced,
         [next](WindowFixture &w) { w.key(letterKey(next.piece), Qt::ShiftModifier); },
         [next](WindowFixture &w) { w.clickSlot(next.piece); }},
        {"a letter of a placed piece takes it back, and says which", threePlaced,
         [](WindowFixture &w) {
             const int p = w.form->game().placedOrder()[0];
             w.key(letterKey(p));
             // Only the keyboard message names the letter of the removed piece. That is why this
             // row compares no messages.
             EXPECT_EQ(w.message(), QStringLiteral("%1 の駒を外した").arg(QLatin1Char(PieceLetters[p])));
         },
         [](WindowFixture &w) { w.clickSlot(w.form->game().placedOrder()[0]); }, false},
        {"a letter while the X is chosen does nothing", [](WindowFixture &w) { w.pressCell(0, 0); },
         [](WindowFixture &w) { w.key(Qt::Key_T); }, [](WindowFixture &w) { w.clickSlot(8); }},
        {"a digit beyond the piece's orientations does nothing",
         [](WindowFixture &w) {
             threePlaced(w);
             // Key_8 is orientation index 7 by the Key_1 offset, which is the panel entry the twin
             // presses.
             w.clickSlot(10);
         },
         [](WindowFixture &w) { w.key(Qt::Key_8); }, [](WindowFixture &w) { w.pressOrientation(7); }},
        {"R turns the mark clockwise", chosen, [](WindowFixture &w) { w.key(Qt::Key_R); },
         turned(QuarterTurnClockwise)},
        {"Shift+R turns it anticlockwise", chosen, [](WindowFixture &w) { w.key(Qt::Key_R, Qt::ShiftModifier); },
         turned(QuarterTurnAnticlockwise)},
        {"M mirrors it", chosen, [](WindowFixture &w) { w.key(Qt::Key_M); }, turned(LeftRightMirror)},
        {"R with no orientation marked does nothing",
         [next](WindowFixture &w) {
             threePlaced(w);
             w.clickSlot(next.piece);
         },
         [](WindowFixture &w) { w.key(Qt::Key_R); }, nothing},
        {"Escape is the right button", chosen, [](WindowFixture &w) { w.key(Qt::Key_Escape); },
         [](WindowFixture &w) { w.press(300, 300, Qt::RightButton); }},
        {"Backspace is Back", chosen, [](WindowFixture &w) { w.key(Qt::Key_Backspace); },
         [](WindowFixture &w) { w.click("BtnBack"); }},
        {"Ctrl+Z is Back, also on an empty board", [](WindowFixture &w) { startGame(w); },
         [](WindowFixture &w) { w.key(Qt::Key_Z, Qt::ControlModifier); }, [](WindowFixture &w) { w.click("BtnBack"); }},
        {"Ctrl+S saves", threePlaced, [](WindowFixture &w) { w.key(Qt::Key_S, Qt::ControlModifier); },
         [](WindowFixture &w) { w.click("BtnSave"); }},
        {"H is the hint", threePlaced, [](WindowFixture &w) { w.key(Qt::Key_H); },
         [](WindowFixture &w) { w.form->action(Command::Hint)->trigger(); }},
        {"Enter on an outlined cell other than the anchor takes the hint", threePlaced,
         [](WindowFixture &w) {
             w.key(Qt::Key_H);
             const auto hint = w.form->game().hintShown();
             ASSERT_TRUE(hint);
             // The cell is the anchor plus the piece's offset at index 3, a cell of the outlined
             // hint that is not the anchor. Its index is split into x and y like an anchor.
             const int cell = hint->anchor + OrientationTable[hint->piece][hint->orientation][3];
             cursorTo(w, cell / GridStride, cell % GridStride);
             w.key(Qt::Key_Return);
         },
         [](WindowFixture &w) {
             w.trigger(Command::Hint);
             const auto hint = w.form->game().hintShown();
             ASSERT_TRUE(hint);
             w.pressCell(hint->anchor / GridStride, hint->anchor % GridStride);
             // The twin must really have placed the hint: three pieces before, four after.
             ASSERT_EQ(w.form->game().placedCount(), 4);
         }},
        {"H then Enter places the hinted piece, wherever the cursor was", threePlaced,
         [](WindowFixture &w) {
             // The cursor is parked on a far cell first, to show that Enter after H ignores where
             // the cursor is.
             cursorTo(w, 7, 7);
             w.key(Qt::Key_H);
             w.key(Qt::Key_Return);
             ASSERT_EQ(w.form->game().placedCount(), 4);
         },
         [](WindowFixture &w) {
             w.trigger(Command::Hint);
             const auto hint = w.form->game().hintShown();
             ASSERT_TRUE(hint);
             w.pressCell(hint->anchor / GridStride, hint->anchor % GridStride);
         }},
        {"H where no hint is allowed does nothing", chosen, [](WindowFixture &w) { w.key(Qt::Key_H); }, nothing},
    };
    // Every row gets two fresh windows. Drawing quips as n - 1 makes any quip choice the same in
    // both windows, so messages can be compared.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        WindowFixture keys, mouse;
        for (WindowFixture *w : {&keys, &mouse})
            w->form->setQuipDraw([](int n) { return n - 1; });
        // Only the keyboard window is shown active, because it is the one sent key presses. The
        // twin is driven by direct presses.
        keys.showActive();
        row.setup(keys);
        row.setup(mouse);
        row.keys(keys);
        row.mouse(mouse);
        expectSame(keys, mouse, row.sameMessage);
    }
}

// Before the cursor shows, Enter and Space only show it: they press once the player sees where.
TEST(Keys, TheFirstEnterOnlyShowsTheCursor)
{
    // Each key is tried on its own fresh window so the cursor starts hidden both times.
    for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Space}) {
        WindowFixture w;
        w.showActive();
        const QImage before = w.form->boardPicture().image();
        w.key(k);
        EXPECT_TRUE(w.form->boardCursorShown());
        EXPECT_EQ(w.form->game().playState(), psChooseBlock);
        // Showing the cursor must not touch the board picture, because the cursor is drawn on the
        // screen only.
        EXPECT_TRUE(w.form->boardPicture().image() == before);
        w.key(k);
        EXPECT_EQ(w.form->game().playState(), psPlaceX) << "the second press acts on the star under the cursor";
    }
}

TEST(Keys, HintMenuItemIsGreyedWhereAHintIsNotAllowed)
{
    WindowFixture w;
    const QAction *hint = w.form->action(Command::Hint);
    // The hint item is traced through four states: before a game, after the start, after a palette
    // slot press, and after the right button.
    EXPECT_FALSE(hint->isEnabled());
    startGame(w);
    EXPECT_TRUE(hint->isEnabled());
    w.clickSlot(0);
    EXPECT_FALSE(hint->isEnabled());
    w.press(300, 300, Qt::RightButton);
    EXPECT_TRUE(hint->isEnabled());
}

// Turned while carried, the piece is picked up again in its new orientation
// where it was, and the mark moves with it.
TEST(Keys, TurningACarriedPieceKeepsItInHand)
{
    WindowFixture w;
    w.showActive();
    startGame(w);
    w.reach(psDragging, 0, 0);
    w.moveTo(300, 120);
    // This is the orientation R should produce from orientation 0 of piece 0, worked out
    // independently of the window.
    const int turned = orientationImage(0, 0, QuarterTurnClockwise);
    w.key(Qt::Key_R);
    EXPECT_EQ(w.form->game().playState(), psDragging);
    EXPECT_EQ(w.form->game().selectedOrientation(), turned);
    // The pointer stays on the anchor's yellow square.
    EXPECT_EQ(w.pixel(300, 120), (Rgb{255, 255, 0}));
    // A pixel just inside the marked square of orientation o, which starts two pixels inside its tile.
    const auto markCorner = [](int o) {
        // The centre minus half a tile is the tile's top-left corner. The mark starts two pixels
        // inside it, so +3 lands on the mark's first inner pixel.
        return QPoint(orientationCentreX(o) - OrientTile / 2 + 3, orientationCentreY(o) - OrientTile / 2 + 3);
    };
    const QPoint mark = markCorner(turned), old = markCorner(0);
    EXPECT_EQ(w.pixel(mark.x(), mark.y()), (Rgb{255, 255, 255})) << "the new orientation marked";
    EXPECT_EQ(w.pixel(old.x(), old.y()), EmptyColor) << "the old mark gone";
}

// F1 is on the contents item as its second key: the caption already shows it.
TEST(Keys, F1OpensTheHelpInEveryState)
{
    WindowFixture w;
    w.showActive();
    startGame(w);
    w.reach(psDragging, 0, 0);
    // Any help window left over is closed first, so the one found after F1 can only have been
    // opened by F1.
    quitHelp();
    w.key(Qt::Key_F1);
    ASSERT_NE(openHelpWindow(), nullptr);
    EXPECT_TRUE(openHelpWindow()->isVisible());
    // Help is closed again so later tests start with no help window.
    quitHelp();
}

// The cursor starts top left, stops at the edges, shows on the screen only (the
// picture stays as the mouse left it) and goes at the next mouse press on the board.
TEST(Keys, BoardCursorShowsWhereEnterPressesAndWhetherThePieceFits)
{
    WindowFixture w;
    w.showActive();
    startGame(w);
    EXPECT_FALSE(w.form->boardCursorShown());
    EXPECT_EQ(w.form->boardCursor(), (BoardCell{0, 0}));
    const QImage picture = w.form->boardPicture().image();
    // What the board picture shows on the screen at picture pixel (x, y).
    auto screen = [&w](int x, int y) {
        PictureBox *box = w.boardBox();
        const QRgb c = box->grab().toImage().pixel(widgetPointIn(box, {x, y}));
        return Rgb{static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
                   static_cast<std::uint8_t>(qBlue(c))};
    };
    const Rgb yellow{255, 255, 0}, white{255, 255, 255};

    // At the top-left corner Up and Left cannot move the cursor, but they still show it.
    w.key(Qt::Key_Up);
    w.key(Qt::Key_Left);
    EXPECT_TRUE(w.form->boardCursorShown());
    EXPECT_EQ(w.form->boardCursor(), (BoardCell{0, 0}));
    // Nine Right presses from x = 0 stop at x = 7, so the cursor halts at the edge instead of
    // wrapping.
    for (int i = 0; i < 9; ++i)
        w.key(Qt::Key_Right);
    EXPECT_EQ(w.form->boardCursor(), (BoardCell{7, 0}));
    const Rect in = cellInterior(7, 0);
    // The yellow cursor is an outline: the first interior pixel is yellow and a pixel 11 further
    // in is empty.
    EXPECT_EQ(screen(in.left, in.top), yellow);
    EXPECT_EQ(screen(in.left + 11, in.top + 11), EmptyColor);
    EXPECT_TRUE(w.form->boardPicture().image() == picture) << "the cursor is not in the picture";

    // The marked orientation's five cells where it fits, in its colour; where it
    // does not, thin and white.
    const Placement next = completions(w.form->game().board(), 1)[0][0];
    w.clickSlot(next.piece);
    EXPECT_TRUE(w.form->boardCursorShown()) << "a palette press leaves it";
    w.key(static_cast<Qt::Key>(Qt::Key_1 + next.orientation));
    ASSERT_EQ(w.form->game().playState(), psOrientChosen);
    // With an orientation marked, the cursor on the anchor previews the piece in its own colour.
    cursorTo(w, next.anchor / GridStride, next.anchor % GridStride);
    const Rgb colour = PieceColor[next.piece];
    // The cell starts at the anchor, then takes the anchor plus each offset in turn, giving the
    // anchor and four offset cells.
    for (int cell = next.anchor, i = 0; i < 5;
         cell = next.anchor + OrientationTable[next.piece][next.orientation][i++]) {
        const Rect c = cellInterior(cell / GridStride, cell % GridStride);
        EXPECT_EQ(screen(c.left + 2, c.top + 2), colour) << "cell " << cell;
    }
    cursorTo(w, 7, 7);
    const Rect corner = cellInterior(7, 7);
    // At (7, 7) the piece does not fit, so only a thin white outline appears and the pixel two
    // inside stays empty.
    EXPECT_EQ(screen(corner.left, corner.top), white);
    EXPECT_EQ(screen(corner.left + 2, corner.top + 2), EmptyColor);

    // A mouse press on the board hides the cursor and clears its outline, but keeps its position.
    w.pressCell(3, 3);
    EXPECT_FALSE(w.form->boardCursorShown());
    EXPECT_EQ(screen(corner.left, corner.top), EmptyColor);
    EXPECT_EQ(w.form->boardCursor(), (BoardCell{7, 7})) << "it stays where it was left";
}

// Each palette slot, the orientation panel and every picture button has a name
// for assistive tools and a tooltip, in the language on show.
TEST(Keys, AccessibleNamesFollowTheLanguage)
{
    WindowFixture w;
    TMainForm &f = *w.form;
    // Each widget with the given object name must have a tooltip equal to its accessible name and
    // must ignore mouse events.
    auto names = [&f](const char *object) {
        QStringList out;
        for (QWidget *c : f.findChildren<QWidget *>(QString::fromLatin1(object))) {
            EXPECT_EQ(c->toolTip(), c->accessibleName());
            EXPECT_TRUE(c->testAttribute(Qt::WA_TransparentForMouseEvents));
            out << c->accessibleName();
        }
        return out;
    };
    const QStringList slotsJa = names("PaletteSlot");
    // There must be exactly one named slot per palette piece, in palette order.
    ASSERT_EQ(slotsJa.size(), PalettePieceCount);
    EXPECT_EQ(slotsJa.first(), QStringLiteral("N の駒"));
    EXPECT_EQ(slotsJa.last(), QStringLiteral("I の駒"));
    EXPECT_EQ(names("OrientationPanel"), QStringList{QStringLiteral("駒方向選択")});
    for (GlyphButton *b : f.findChildren<GlyphButton *>()) {
        EXPECT_FALSE(b->accessibleName().isEmpty()) << b->objectName().toStdString();
        EXPECT_EQ(b->accessibleName(), b->toolTip());
    }
    EXPECT_EQ(w.find("BtnSave")->accessibleName(), QStringLiteral("完成形保存"));

    w.find<QAction>("mnuLanguageEn")->trigger();
    // Language switches post LanguageChange events, which are delivered here so the widgets
    // retranslate before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(names("PaletteSlot").first(), QStringLiteral("N piece"));
    EXPECT_EQ(names("OrientationPanel"), QStringList{QStringLiteral("Orientation")});
    EXPECT_EQ(w.find("BtnBack")->accessibleName(), QStringLiteral("Take back the last piece"));

    // Auto goes back to Japanese under the test program's locale.
    w.find<QAction>("mnuLanguageAuto")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(names("PaletteSlot").first(), QStringLiteral("N の駒"));
}
