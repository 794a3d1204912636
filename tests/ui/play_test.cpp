// Playing pieces: the palette, the orientation choice, the drag, placing, removing,
// undo and the diagonal flip, walked through presses on the pictures and the buttons. After
// every step the screen must agree with the state: the panel, the palette icons
// and the board cells, and the bookkeeping of the placed pieces.
#include "tests/ui/window_fixture.h"

#include "game/quips.h"
#include "ui/stock.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace mozaran;
using mozaran::testing::ClassicWindow;
using mozaran::testing::startGame;
using mozaran::testing::WindowFixture;

namespace {

// Default for the expectation fields of a Step: a field left at Any is not checked after that
// step.
constexpr int Any = -1;

// Copies rectangle r out of a picture as a QImage, so one area can be compared pixel for pixel.
QImage region(const Picture &p, const Rect &r) { return p.image().copy(r.left, r.top, r.width(), r.height()); }

// The three icon rows of the stock palette image; each value is the row index passed to
// paletteIconRect.
enum Icon { Available = 0, Pressed = 1, Used = 2 };

// Compares slot s of the shown palette, taken at its row-0 position, with the same slot in each
// row of the stock image; a match with none gives nullopt, so a half-drawn icon fails the caller's
// EXPECT_EQ.
std::optional<Icon> iconOf(const TMainForm &f, int s)
{
    const QImage shown = region(f.palettePicture(), paletteIconRect(s, 0));
    for (Icon i : {Available, Pressed, Used})
        if (shown == region(Stock().ImgPIcon, paletteIconRect(s, i)))
            return i;
    return std::nullopt;
}

// The marked square of orientation o's tile: the tile without its two-pixel frame.
Rect highlightSquare(int o)
{
    // The centre minus half a tile gives the tile's top-left corner.
    const int left = orientationCentreX(o) - OrientTile / 2, top = orientationCentreY(o) - OrientTile / 2;
    return {left + 2, top + 2, left + OrientTile - 2, top + OrientTile - 2};
}

// The orientation panel as it must look: empty, or piece p's strip, perhaps with one square inverted.
QImage expectedPanel(int p, int highlighted)
{
    // The panel is rebuilt from the stock images on a fresh picture, so the result does not depend
    // on anything the form has drawn; only PanelRect is returned.
    Picture m(BoardPictureWidth, BoardPictureHeight);
    m.copyFrom(Stock().ImgVect, PanelSource, PanelRect);
    // A negative p means no piece is shown; the panel stays as it is in ImgVect.
    if (p >= 0)
        m.copyFrom(Stock().PenVect, OrientationStrip(p), PanelAreaOf(p));
    if (highlighted >= 0)
        m.invertRect(highlightSquare(highlighted));
    return region(m, PanelRect);
}

// What every state promises on screen and in the bookkeeping.
void checkConsistent(const TMainForm &f)
{
    // Placed pieces: counted, listed once in order, five cells each; free pieces none.
    int used = 0;
    // Each palette piece with status 'U' must cover exactly five cells with its letter, and each
    // with 'F' none; any other status fails the EXPECT_EQ in the else branch.
    for (int p = 0; p < PalettePieceCount; ++p) {
        int cells = 0;
        for (int i = 0; i < StoredBoardSize; ++i)
            cells += f.game().board()[i] == static_cast<std::uint8_t>(PieceLetters[p]);
        if (f.game().pieceStatus()[p] == 'U') {
            ++used;
            EXPECT_EQ(cells, 5) << PieceLetters[p];
        } else {
            EXPECT_EQ(f.game().pieceStatus()[p], 'F');
            EXPECT_EQ(cells, 0) << PieceLetters[p];
        }
    }
    // The loop covers palette slots only, so the X's status is checked here: it must read 'F'
    // whatever the board holds.
    EXPECT_EQ(f.game().pieceStatus()[PieceX], 'F');
    EXPECT_EQ(f.game().placedCount(), used);
    std::vector<int> listed;
    // The first placedCount entries must be distinct pieces, each with status 'U', counted against
    // those already listed; every later entry up to PieceCount must be NoSelection.
    for (int i = 0; i < PieceCount; ++i) {
        if (i < f.game().placedCount()) {
            EXPECT_EQ(f.game().pieceStatus()[f.game().placedOrder()[i]], 'U');
            EXPECT_EQ(std::count(listed.begin(), listed.end(), f.game().placedOrder()[i]), 0);
            listed.push_back(f.game().placedOrder()[i]);
        } else {
            EXPECT_EQ(f.game().placedOrder()[i], NoSelection);
        }
    }
    for (int i = 0; i < GridSize; ++i) {
        // Border cells: index 72 onward, and every index that leaves 8 after division by 9 (8, 17,
        // 26 and so on), must always hold CellBorder.
        if (i >= 72 || i % 9 == 8) {
            EXPECT_EQ(f.game().board()[i], CellBorder) << i;
        }
    }

    EXPECT_EQ(f.game().dragActive(), f.game().playState() == psDragging);

    const Picture &board = f.boardPicture();
    // While dragging, the sprite can cover cells, so cell colours are checked only in other
    // states, one pixel right of and below each cell centre.
    if (f.game().playState() != psDragging) {
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                EXPECT_EQ(board.pixel(cellCentreX(x) + 1, cellCentreY(y) + 1),
                          cellColor(f.game().board()[cellIndex(x, y)]))
                    << "cell " << x << "," << y;
    }

    const QImage panel = region(board, PanelRect);
    switch (f.game().playState()) {
    // With nothing selected, the panel must be empty and each icon must show Used or Available by
    // the piece's status.
    case psReady:
        EXPECT_EQ(f.game().selectedPiece(), NoSelection);
        EXPECT_TRUE(panel == expectedPanel(-1, -1)) << "the panel is not empty";
        for (int p = 0; p < PalettePieceCount; ++p)
            EXPECT_EQ(iconOf(f, p), f.game().pieceStatus()[p] == 'U' ? Used : Available) << "slot " << p;
        break;
    case psChooseOrient:
    // Both orientation states show the selected piece's strip; only psOrientChosen inverts a
    // square, that of the selected orientation. The selected slot shows Pressed and the others
    // follow their status.
    case psOrientChosen: {
        EXPECT_EQ(f.game().shownPiece(), f.game().selectedPiece());
        // Stops before selectedPiece is used as an index into pieceStatus when it is out of range.
        ASSERT_LT(f.game().selectedPiece(), PalettePieceCount);
        EXPECT_EQ(f.game().pieceStatus()[f.game().selectedPiece()], 'F');
        const int highlighted = f.game().playState() == psOrientChosen ? f.game().selectedOrientation() : -1;
        EXPECT_TRUE(panel == expectedPanel(f.game().selectedPiece(), highlighted)) << "the panel is wrong";
        for (int p = 0; p < PalettePieceCount; ++p) {
            const Icon expected = p == f.game().selectedPiece()      ? Pressed
                                  : f.game().pieceStatus()[p] == 'U' ? Used
                                                                     : Available;
            EXPECT_EQ(iconOf(f, p), expected) << "slot " << p;
        }
        break;
    }
    // Other states, such as dragging, have no panel or icon checks.
    default: break;
    }
}

// ---- State walks -------------------------------------------------------------------

enum class Act {
    Palette,      // press and release on slot a with the left button
    PaletteRight, // the same with the right button
    PaletteAtY,   // press and release at palette row a
    Panel,        // left press on the centre of orientation tile a
    At,           // left press at (a, b) of the board picture
    Cell,         // left press in the middle of board cell (a, b)
    Right,        // right press on the board picture
    Move,         // mouse movement to (a, b)
    Undo,         // a click on BtnBack
    Flip,         // a click on MirrBtn
};

// Fields fill in order, so {Act::Cell, 2, 3, psOrientChosen, 10, 1, 0, CannotPlace} presses cell
// (2, 3) and expects state psOrientChosen, piece 10, orientation 1, none placed and the refusal
// message.
struct Step {
    Act act;
    int a = 0, b = 0;
    int state = Any, selected = Any, orientation = Any, placed = Any;
    const char *message = nullptr; // null: not checked; "": empty
};

struct Walk {
    const char *name;
    std::vector<Step> steps;
};

// Act::Right ignores a and b and always presses at (300, 300).
void perform(WindowFixture &w, const Step &s)
{
    switch (s.act) {
    case Act::Palette: w.clickSlot(s.a); break;
    case Act::PaletteRight: w.clickSlot(s.a, Qt::RightButton); break;
    case Act::PaletteAtY: w.clickPaletteRow(s.a); break;
    case Act::Panel: w.pressOrientation(s.a); break;
    case Act::At: w.press(s.a, s.b); break;
    case Act::Cell: w.pressCell(s.a, s.b); break;
    case Act::Right: w.press(300, 300, Qt::RightButton); break;
    case Act::Move: w.moveTo(s.a, s.b); break;
    case Act::Undo: w.click("BtnBack"); break;
    case Act::Flip: w.click("MirrBtn"); break;
    }
}

// The message a refused placement must show.
const char *const CannotPlace = "置けませんよ！";

// Pieces: N 0, Y 1, V 2, L 3, I 10. Free spots on the board above: N 0 at (4, 0),
// Y 7 at (0, 4), V 0 at (5, 5); the I 1 anchored on the X's cell (2, 3) would
// otherwise fit.
const std::vector<Walk> &walks()
{
    // Built once, on the first call. Each walk runs on a fresh ClassicWindow after startGame, so
    // every walk starts from the same board.
    static const std::vector<Walk> list = {
        {"press again cancels", {{Act::Palette, 0, 0, psChooseOrient, 0}, {Act::Palette, 0, 0, psReady, NoSelection}}},
        {"switch piece drops the highlight",
         {{Act::Palette, 0, 0, psChooseOrient, 0},
          {Act::Panel, 2, 0, psOrientChosen, 0, 2},
          {Act::Palette, 1, 0, psChooseOrient, 1},
          {Act::Panel, 3, 0, psOrientChosen, 1, 3}}},
        {"right button selects like the left",
         {{Act::PaletteRight, 3, 0, psChooseOrient, 3}, {Act::PaletteRight, 3, 0, psReady, NoSelection}}},
        {"palette rows",
         {{Act::PaletteAtY, 329, 0, psChooseOrient, 10},
          {Act::PaletteAtY, 30, 0, psChooseOrient, 1},
          {Act::PaletteAtY, 59, 0, psReady, NoSelection}}},
        {"the I's narrow panel",
         {{Act::Palette, 10, 0, psChooseOrient, 10},
          {Act::At, 500, 230, psChooseOrient, 10},
          {Act::At, 445, 230, psOrientChosen, 10, 1},
          {Act::At, 500, 230, psOrientChosen, 10, 1}}},
        {"four orientations leave the lower row",
         {{Act::Palette, 2, 0, psChooseOrient, 2},
          {Act::At, 410, 270, psChooseOrient, 2},
          {Act::At, 390, 230, psChooseOrient, 2},
          {Act::At, 530, 230, psOrientChosen, 2, 3}}},
        {"N 2 then 5, then 5 again drags",
         {{Act::Palette, 0, 0, psChooseOrient, 0},
          {Act::Panel, 2, 0, psOrientChosen, 0, 2},
          {Act::Panel, 5, 0, psOrientChosen, 0, 5},
          {Act::Panel, 5, 0, psDragging, 0, 5},
          {Act::Right, 0, 0, psOrientChosen, 0, 5},
          {Act::Panel, 5, 0, psDragging, 0, 5}}},
        {"board presses do nothing before an orientation",
         {{Act::Palette, 0, 0, psChooseOrient, 0}, {Act::Cell, 4, 0, psChooseOrient, 0, Any, 0}}},
        {"occupied anchor refused, then placed",
         {{Act::Palette, 10, 0, psChooseOrient, 10},
          {Act::Panel, 1, 0, psOrientChosen, 10, 1},
          {Act::Cell, 2, 3, psOrientChosen, 10, 1, 0, CannotPlace},
          {Act::Cell, 2, 4, psOrientChosen, 10, 1, 0, CannotPlace},
          {Act::Cell, 7, 3, psReady, NoSelection, Any, 1}}},
        {"refused drop returns to the orientation choice",
         {{Act::Palette, 3, 0, psChooseOrient, 3},
          {Act::Panel, 0, 0, psOrientChosen, 3, 0},
          {Act::Panel, 0, 0, psDragging, 3, 0},
          {Act::Move, 150, 150, psDragging},
          {Act::Move, 90, 90, psDragging},
          {Act::At, 500, 100, psDragging, 3, 0, 0},
          {Act::Cell, 2, 2, psChooseOrient, 3, NoSelection, 0, CannotPlace},
          {Act::Panel, 0, 0, psOrientChosen, 3, 0},
          {Act::Panel, 0, 0, psDragging, 3, 0},
          {Act::Move, 60, 50, psDragging},
          {Act::Cell, 0, 0, psReady, NoSelection, Any, 1}}},
        {"a palette press on a placed piece takes it off, from every state",
         {{Act::Palette, 0, 0, psChooseOrient, 0},
          {Act::Panel, 0, 0, psOrientChosen, 0, 0},
          {Act::Cell, 4, 0, psReady, NoSelection, Any, 1},
          {Act::Palette, 0, 0, psReady, NoSelection, Any, 0, ""},
          {Act::Palette, 0, 0, psChooseOrient, 0},
          {Act::Panel, 0, 0, psOrientChosen, 0, 0},
          {Act::Cell, 4, 0, psReady, NoSelection, Any, 1},
          {Act::Palette, 2, 0, psChooseOrient, 2},
          {Act::Palette, 0, 0, psReady, NoSelection, Any, 0, ""},
          {Act::Palette, 0, 0, psChooseOrient, 0},
          {Act::Panel, 0, 0, psOrientChosen, 0, 0},
          {Act::Cell, 4, 0, psReady, NoSelection, Any, 1},
          {Act::Palette, 2, 0, psChooseOrient, 2},
          {Act::Panel, 1, 0, psOrientChosen, 2, 1},
          {Act::Palette, 0, 0, psReady, NoSelection, Any, 0, ""}}},
        {"N, Y, V placed; X, block and free cells ignored; Y removed; undone to the end",
         {{Act::Palette, 0},
          {Act::Panel, 0},
          {Act::Cell, 4, 0, psReady, NoSelection, Any, 1},
          {Act::Palette, 1},
          {Act::Panel, 7},
          {Act::Cell, 0, 4, psReady, NoSelection, Any, 2},
          {Act::Palette, 2},
          {Act::Panel, 0},
          {Act::Cell, 5, 5, psReady, NoSelection, Any, 3},
          {Act::Cell, 2, 2, psReady, NoSelection, Any, 3, ""},
          {Act::Cell, 3, 4, psReady, NoSelection, Any, 3, ""},
          {Act::Cell, 0, 0, psReady, NoSelection, Any, 3, ""},
          {Act::Cell, 0, 7, psReady, NoSelection, Any, 2, ""},
          {Act::Cell, 0, 7, psReady, NoSelection, Any, 2, ""},
          {Act::Undo, 0, 0, psReady, NoSelection, Any, 1, ""},
          {Act::Undo, 0, 0, psReady, NoSelection, Any, 0, ""},
          {Act::Undo, 0, 0, psReady, NoSelection, Any, 0, "いやーん！ 裸になっちゃう！"}}},
        {"undo with an orientation chosen cancels it first",
         {{Act::Palette, 0},
          {Act::Panel, 0},
          {Act::Cell, 4, 0, psReady, NoSelection, Any, 1},
          {Act::Palette, 2},
          {Act::Panel, 0, 0, psOrientChosen, 2, 0},
          {Act::Undo, 0, 0, psReady, NoSelection, Any, 0, ""}}},
        {"undo on an empty board keeps the selection",
         {{Act::Palette, 2, 0, psChooseOrient, 2},
          {Act::Undo, 0, 0, psChooseOrient, 2, Any, 0, "いやーん！ 裸になっちゃう！"}}},
        {"undo does nothing while dragging",
         {{Act::Palette, 0},
          {Act::Panel, 0},
          {Act::Cell, 4, 0, psReady, NoSelection, Any, 1},
          {Act::Palette, 2},
          {Act::Panel, 0},
          {Act::Panel, 0, 0, psDragging, 2, 0},
          {Act::Undo, 0, 0, psDragging, 2, 0, 1},
          {Act::Right, 0, 0, psOrientChosen, 2, 0, 1}}},
    };
    return list;
}

} // namespace

TEST(PlayWalks, StatesAndScreenAgreeAfterEveryStep)
{
    // Each walk gets its own window, so state from one walk never reaches the next.
    for (const Walk &walk : walks()) {
        SCOPED_TRACE(walk.name);
        ClassicWindow w;
        startGame(w);
        TMainForm &f = *w.form;
        for (size_t i = 0; i < walk.steps.size(); ++i) {
            const Step &s = walk.steps[i];
            SCOPED_TRACE(::testing::Message() << "step " << i);
            perform(w, s);
            if (s.state != Any) {
                EXPECT_EQ(f.game().playState(), s.state);
            }
            if (s.selected != Any) {
                EXPECT_EQ(f.game().selectedPiece(), s.selected);
            }
            if (s.orientation != Any) {
                EXPECT_EQ(f.game().selectedOrientation(), s.orientation);
            }
            if (s.placed != Any) {
                EXPECT_EQ(f.game().placedCount(), s.placed);
            }
            if (s.message) {
                EXPECT_EQ(w.message(), QString::fromUtf8(s.message));
            }
            // The full consistency check runs after every step, including steps that set no
            // expectations.
            checkConsistent(f);
        }
    }
}

TEST(Play, RemovalAndUndoOrder)
{
    ClassicWindow w;
    startGame(w);
    TMainForm &f = *w.form;
    for (const Step &s :
         {Step{Act::Palette, 0}, Step{Act::Panel, 0}, Step{Act::Cell, 4, 0}, Step{Act::Palette, 1}, Step{Act::Panel, 7},
          Step{Act::Cell, 0, 4}, Step{Act::Palette, 2}, Step{Act::Panel, 0}, Step{Act::Cell, 5, 5}})
        perform(w, s);
    ASSERT_EQ(f.game().placedCount(), 3);
    // Removing the Y, the second of three in placedOrder, closes the gap: N and V move up and the
    // third entry becomes NoSelection.
    w.pressCell(0, 5); // a cell of the Y
    EXPECT_EQ(f.game().placedCount(), 2);
    EXPECT_EQ(f.game().placedOrder()[0], 0);
    EXPECT_EQ(f.game().placedOrder()[1], 2);
    EXPECT_EQ(f.game().placedOrder()[2], NoSelection);

    // Undo takes off the last piece in placedOrder, the V (2), and leaves the N.
    w.click("BtnBack");
    EXPECT_EQ(f.game().pieceStatus()[2], 'F');
    EXPECT_EQ(f.game().pieceStatus()[0], 'U');
    // The menu command undoes like the button, here taking off the N.
    w.trigger(Command::UndoLastPiece);
    EXPECT_EQ(f.game().pieceStatus()[0], 'F');
    EXPECT_EQ(w.prompter.beeps, 0);
    // With nothing left to undo, the press beeps once and shows the message; the X and the block
    // stay where startGame put them.
    w.click("BtnBack");
    EXPECT_EQ(w.prompter.beeps, 1);
    EXPECT_EQ(w.message(), QStringLiteral("いやーん！ 裸になっちゃう！"));
    EXPECT_EQ(f.game().board()[cellIndex(2, 2)], 'X');
    EXPECT_EQ(f.game().board()[cellIndex(3, 3)], CellBlock);
}

TEST(Play, PlacementShowsAQuipAndTheUsedIcon)
{
    ClassicWindow w;
    startGame(w);
    TMainForm &f = *w.form;
    // The draw is replaced by one returning n - 1 for a table of n entries, so the quip shown is
    // fixed; the test expects entry 106.
    f.setQuipDraw([](int n) { return n - 1; });
    for (const Step &s : {Step{Act::Palette, 0}, Step{Act::Panel, 0}, Step{Act::Cell, 4, 0}})
        perform(w, s);
    EXPECT_EQ(w.message(), QString::fromUtf8(QuipTable[106]));
    EXPECT_EQ(iconOf(f, 0), Used);
    for (int x : {4, 5, 6})
        EXPECT_EQ(f.game().board()[cellIndex(x, 0)], 'N');
    // The pixel of cell (7, 1) must show the N's colour, so the N placed at (4, 0) reaches that
    // cell.
    EXPECT_EQ(w.pixel(cellCentreX(7) + 1, cellCentreY(1) + 1), PieceColor[0]);
}

// The flip swaps the cells across the main diagonal; twice gives the board back.
TEST(Play, DiagonalFlipTwiceRestores)
{
    ClassicWindow w;
    startGame(w);
    TMainForm &f = *w.form;
    ASSERT_TRUE(f.game().diagonalFlipAllowed());
    for (const Step &s : {Step{Act::Palette, 0}, Step{Act::Panel, 0}, Step{Act::Cell, 4, 0}, Step{Act::Palette, 1},
                          Step{Act::Panel, 7}, Step{Act::Cell, 0, 4}})
        perform(w, s);
    const BoardGrid before = f.game().board();
    const auto order = f.game().placedOrder();
    // Each cell (x, y) must now hold what (y, x) held before; the placement order is left as it
    // was.
    perform(w, Step{Act::Flip});
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            EXPECT_EQ(f.game().board()[cellIndex(x, y)], before[cellIndex(y, x)]);
    EXPECT_EQ(f.game().placedOrder(), order);
    checkConsistent(f);
    perform(w, Step{Act::Flip});
    EXPECT_EQ(f.game().board(), before);
    checkConsistent(f);

    // Without the permission the button is hidden and its command (its key) does nothing.
    WindowFixture plain;
    startGame(plain, 1, "0101");
    perform(plain, Step{Act::Palette, 0});
    perform(plain, Step{Act::Panel, 0});
    perform(plain, Step{Act::Cell, 4, 0});
    const BoardGrid unflipped = plain.form->game().board();
    ASSERT_FALSE(plain.form->game().diagonalFlipAllowed());
    // isVisibleTo the form, because this form is never shown and isVisible would be false for any
    // child.
    EXPECT_FALSE(plain.find("MirrBtn")->isVisibleTo(plain.form.get()));
    // The command is triggered directly, as its key would be, bypassing the hidden button.
    plain.trigger(Command::MirrBtn);
    EXPECT_EQ(plain.form->game().board(), unflipped);
}

// A flip in the middle of a drag must not bring back unflipped cells under the
// sprite: the picture ends as a twin's that flipped before picking the piece up.
TEST(Play, FlipDuringADragLeavesNoStaleCells)
{
    ClassicWindow w, twin;
    startGame(w);
    startGame(twin);
    TMainForm &f = *w.form;
    for (const Step &s : {Step{Act::Palette, 0}, Step{Act::Panel, 0}, Step{Act::Cell, 4, 0}, Step{Act::Palette, 3},
                          Step{Act::Panel, 4}, Step{Act::Panel, 4}})
        perform(w, s);
    ASSERT_EQ(f.game().playState(), psDragging);
    // The flip then happens while the sprite lies over placed cells.
    w.moveTo(180, 60); // the sprite over the N
    perform(w, Step{Act::Flip});
    w.moveTo(120, 200);
    // The right press ends the drag and leaves the orientation chosen.
    w.press(300, 300, Qt::RightButton);
    ASSERT_EQ(f.game().playState(), psOrientChosen);
    checkConsistent(f);

    // The twin flips before picking piece 3, and it presses orientation 4 only once, so it stops
    // in psOrientChosen, the state w reached when its drag was cancelled.
    for (const Step &s : {Step{Act::Palette, 0}, Step{Act::Panel, 0}, Step{Act::Cell, 4, 0}, Step{Act::Flip},
                          Step{Act::Palette, 3}, Step{Act::Panel, 4}})
        perform(twin, s);
    ASSERT_EQ(twin.form->game().board(), f.game().board());
    ASSERT_EQ(twin.form->game().playState(), psOrientChosen);
    // Both pictures must match pixel for pixel, so the flip under the sprite left no unflipped
    // cells behind.
    EXPECT_TRUE(f.boardPicture().image() == twin.form->boardPicture().image());
    EXPECT_TRUE(f.palettePicture().image() == twin.form->palettePicture().image());
}

// A right press ends the drag; later movements draw nothing.
TEST(Play, CancelledDragRestoresThePicture)
{
    ClassicWindow w;
    startGame(w);
    TMainForm &f = *w.form;
    // The first press on orientation 6 marks it; the second, below, starts the drag.
    for (const Step &s : {Step{Act::Palette, 6}, Step{Act::Panel, 6}})
        perform(w, s);
    const QImage beforeDrag = f.boardPicture().image();
    perform(w, Step{Act::Panel, 6});
    ASSERT_EQ(f.game().playState(), psDragging);
    for (auto [x, y] : {std::pair{200, 200}, std::pair{10, 10}, std::pair{597, 331}, std::pair{300, 150}})
        w.moveTo(x, y);
    EXPECT_FALSE(f.boardPicture().image() == beforeDrag);
    w.press(300, 300, Qt::RightButton);
    // After the cancel the picture equals the one taken before the drag, so everything the sprite
    // covered was put back.
    EXPECT_TRUE(f.boardPicture().image() == beforeDrag);
    w.moveTo(100, 100);
    // A movement after the drag ended must draw nothing.
    EXPECT_TRUE(f.boardPicture().image() == beforeDrag);
    EXPECT_EQ(f.game().playState(), psOrientChosen);
    // Cancelling keeps the orientation marked, so a further press on it would drag again.
    EXPECT_EQ(f.game().selectedOrientation(), 6);
}
