// The game class played by moves: a whole game, refusals, removal and undo,
// the diagonal flip, the guards of the commands and the save rules.
#include "game_fixture.h"

#include "game/text_protocol.h"
#include "game/texts.h"

#include <algorithm>
#include <filesystem>

using namespace mozaran;
using namespace mozaran::testing;

namespace {

using VC = ViewChange;

// Builds the message line the game shows for a plain prompt or refusal: row 0 and no file name, as
// ChooseBlock, ChooseX and CannotPlace are expected to carry.
MessageLine line(Message id) { return {id, 0, {}}; }

// What a record of the answer saved by the default player at FixedMinute holds, byte by byte.
std::string answerRecordBytes()
{
    // The name field is eight bytes, then twelve spaces and a NUL: 21 bytes. With the 5-byte code,
    // the 17-byte date and the 71-byte grid, the record comes to 114 bytes, the size SaveRules
    // expects for one saved form.
    std::string r = "\x83\x6B\x83\x4B\x83\x79\x83\x8D"; // ヌガペロ
    r += std::string(12, ' ') + '\0';
    r += std::string("0103") + '\0';
    r += std::string("2026/12/15 10:07") + '\0';
    // The grid is written column by column, x outer and y inner, so the record holds the answer
    // transposed against AnswerRows.
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y)
            r += AnswerRows[y][x];
        // 'B' separates columns but does not follow the last one: 8 columns of 8 letters plus 7
        // separators makes 71 bytes.
        if (x < 7)
            r += 'B';
    }
    return r;
}

// The answer as boardText is expected to print it: eight lines of eight characters, each ending in
// a newline, with the block shown as '*'.
std::string answerText()
{
    std::string s;
    for (const char *row : AnswerRows)
        s += std::string(row) + '\n';
    return s;
}

// Empty subclass that only names the suite; each TEST_F gets a fresh Play with its own scratch
// directory, the fixed clock and a draw that records its argument and returns the last row.
class GameRules : public GameFixture {};

} // namespace

TEST_F(GameRules, WholeGamePlayedByMovesAndSaved)
{
    // A fresh game waits for a block position before anything else.
    EXPECT_EQ(game.playState(), psChooseBlock);
    EXPECT_EQ(game.message(), line(Message::ChooseBlock));
    game.pressBlockStar(1);
    EXPECT_EQ(game.playState(), psPlaceX);
    EXPECT_EQ(game.message(), line(Message::ChooseX));
    // Choosing the block reports its view changes in this order: board, palette, empty panel, then
    // the X marks.
    EXPECT_EQ(game.takeChanges(), changes({{VC::BoardRedraw}, {VC::PaletteReset}, {VC::PanelEmpty}, {VC::XMarks}}));
    game.pressXStar(3);
    EXPECT_EQ(game.playState(), psReady);
    // Once the X is placed, the prompt is cleared.
    EXPECT_EQ(game.message(), MessageLine{});
    EXPECT_EQ(game.xCode(), "0103");
    // Placement 3 lies in the index range 0..25, labelled "( 1-26)"; placement 1 of the same
    // position gives "(27-45)" in DiagonalFlipRefusedOffTheDiagonal.
    EXPECT_EQ(game.xChoice().rangeFirst, 0);
    EXPECT_EQ(game.xChoice().rangeLast, 25);
    EXPECT_EQ(game.xChoice().rangeLabel, "( 1-26)");
    // The X centred at (2, 2) sits on the diagonal, so the flip is allowed; an X at (1, 2) is not.
    EXPECT_TRUE(game.diagonalFlipAllowed());
    EXPECT_EQ(game.takeChanges(), changes({{VC::BoardRedraw}}));

    for (int i = 0; i < 11; ++i) {
        const Move &m = AnswerMoves[i];
        const int p = pieceOf(m.letter);
        ASSERT_TRUE(game.choose(p, m.orientation));
        EXPECT_EQ(game.playState(), psOrientChosen);
        // Choosing reports the slot pressed down, the piece's strip in the panel and the
        // highlighted orientation, whose number is the change's argument.
        EXPECT_EQ(game.takeChanges(),
                  changes({{VC::SlotDown, p}, {VC::PanelStrip, p}, {VC::HighlightToggle, m.orientation}}));
        game.pressCell(cellIndex(m.column, m.row));
        // The slot goes to its used look after the board and the empty panel.
        EXPECT_EQ(game.takeChanges(), changes({{VC::BoardRedraw}, {VC::PanelEmpty}, {VC::SlotNot, p}})) << m.letter;
        EXPECT_EQ(game.playState(), psReady);
        EXPECT_EQ(game.selectedPiece(), NoSelection);
        EXPECT_EQ(game.selectedOrientation(), NoSelection);
        EXPECT_EQ(game.placedCount(), i + 1);
        EXPECT_EQ(game.placedOrder()[i], p);
        // The draw is called with 107 for a quip and returns 106, so rows 106 follow each of the
        // first ten moves; the eleventh draws with 5, gets 4, and shows Congratulation row 4.
        EXPECT_EQ(game.message(),
                  (MessageLine{i < 10 ? Message::Quip : Message::Congratulation, i < 10 ? 106 : 4, {}}));
        // The tenth quip's text is checked, so the quip table's row 106 is pinned to an exact
        // string.
        if (i == 9) {
            EXPECT_EQ(messageText(game.message()), "ほらほら　出来そうや！？");
        }
    }
    EXPECT_EQ(messageText(game.message()), "おおっ！　でけた！");
    // Ten draws of 107 for the quips, then one of 5 for the congratulation, in the order they were
    // made.
    std::vector<int> wanted(10, 107);
    wanted.push_back(5);
    EXPECT_EQ(draws, wanted);
    EXPECT_EQ(game.board(), answerGrid());
    EXPECT_EQ(boardText(game.board()), answerText());
    // The order array has a slot past the eleventh piece, and that slot stays NoSelection.
    EXPECT_EQ(game.placedOrder()[11], NoSelection);
    for (int p = 0; p < PalettePieceCount; ++p)
        EXPECT_EQ(game.pieceStatus()[p], PieceUsed) << p;

    // An unset answer means Yes, so the save goes through.
    ScriptedAsker asker;
    game.saveForm(asker);
    EXPECT_EQ(asker.asked, std::vector<Question>{Question::SaveForm});
    // A successful save beeps, then reports FormSaved.
    EXPECT_EQ(game.takeChanges(), changes({{VC::Beep}, {VC::FormSaved}}));
    EXPECT_EQ(messageText(game.message()), "おおっ！　でけた！"); // a save leaves the line as it was
    // The file holds exactly one 114-byte record, with the date taken from FixedMinute.
    EXPECT_EQ(readBytes(ansFile()), answerRecordBytes());
    EXPECT_EQ(game.playState(), psReady);
}

// A press beside every star, or on a star the position does not have, only
// empties the message line.
TEST_F(GameRules, PressesBesideTheStarsChangeNothing)
{
    // One bad press per case; when block is 0, the block star press itself is tested, otherwise
    // block is chosen first and the X star press is tested.
    struct Case {
        const char *what;
        int block; // 0: the block press itself is tested
        int press;
    };
    const Case cases[] = {
        {"beside the block stars", 0, 0},
        {"no block position 11", 0, 11},
        {"beside the X stars", 1, 0},
        {"no X placement 4 in position 1", 1, 4},
        {"no X placement 27 in position 8", 8, 27},
    };
    // Each case gets its own Play, so the game and scratch directory from one case do not reach
    // the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Play t;
        // The block press's own changes are dropped next, so only the tested press can leave
        // changes behind.
        if (c.block)
            t.game.pressBlockStar(c.block);
        t.game.takeChanges();
        const BoardGrid board = t.game.board();
        const std::uint8_t state = t.game.playState();
        if (c.block)
            t.game.pressXStar(c.press);
        else
            t.game.pressBlockStar(c.press);
        EXPECT_EQ(t.game.playState(), state);
        EXPECT_EQ(t.game.board(), board);
        EXPECT_TRUE(t.game.takeChanges().empty());
        // The message must end empty: in the X cases the bad press also clears the ChooseX prompt
        // the block press left.
        EXPECT_EQ(t.game.message(), MessageLine{});
        // No X code appears and the block position stays as it was: 0 when none was chosen.
        EXPECT_EQ(t.game.xCode(), "");
        EXPECT_EQ(t.game.blockPosition(), c.block);
    }
}

TEST_F(GameRules, RefusedPlacementsChangeNothingButTheMessage)
{
    // After N alone, only its five cells hold pieces; the later cases aim at them.
    playAnswer(1); // N covers (2,5) (3,5) (0,6) (1,6) (2,6)
    const BoardGrid before = game.board();
    struct Case {
        const char *what;
        char letter;
        int orientation, column, row;
    };
    // L in orientation 2 covers its anchor, the three cells to its right and the cell above the last.
    const Case cases[] = {
        {"anchor on a placed piece", 'L', 2, 0, 6}, {"a cell on a placed piece", 'L', 2, 0, 5},
        {"anchor on the X", 'L', 2, 2, 2},          {"a cell on the X", 'L', 2, 0, 3},
        {"anchor on the block", 'L', 2, 3, 3},      {"a cell on the block", 'L', 2, 0, 4},
        {"off the right edge", 'L', 2, 5, 7},       {"off the top edge", 'L', 2, 0, 0},
        {"off the bottom edge", 'I', 1, 7, 4},
    };
    // All cases share one game; each refusal must leave the board, state and selection as they
    // were, so the next case starts from the same point.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int p = pieceOf(c.letter);
        // Choosing again while a piece is already chosen still succeeds, which resets the choice
        // for each case.
        ASSERT_TRUE(game.choose(p, c.orientation));
        // Changes from the choice are dropped so that the refusal can be shown to report none.
        game.takeChanges();
        game.pressCell(cellIndex(c.column, c.row));
        EXPECT_EQ(game.message(), line(Message::CannotPlace));
        EXPECT_EQ(game.board(), before);
        EXPECT_TRUE(game.takeChanges().empty());
        // A refused press outside a drag keeps the piece and orientation chosen, unlike a refused
        // drop after dragging.
        EXPECT_EQ(game.playState(), psOrientChosen);
        EXPECT_EQ(game.selectedPiece(), p);
        EXPECT_EQ(game.selectedOrientation(), c.orientation);
        EXPECT_EQ(game.placedCount(), 1);
        EXPECT_EQ(game.pieceStatus()[p], PieceFree);
    }
    // The choice survives a refusal: a fitting cell places it.
    ASSERT_TRUE(game.choose(pieceOf('L'), 2));
    // The anchor (5, 7) puts the right end past column 7 and is refused; the anchor (0, 7) then
    // covers (0..3, 7) and (3, 6), so (3, 6) becomes 'L'.
    game.pressCell(cellIndex(5, 7));
    game.pressCell(cellIndex(0, 7));
    EXPECT_EQ(game.pieceStatus()[pieceOf('L')], PieceUsed);
    EXPECT_EQ(game.board()[cellIndex(3, 6)], 'L');
}

TEST_F(GameRules, DropRefusedErasesTheSpriteAndAsksForAnOrientationAgain)
{
    playAnswer(1);
    const int l = pieceOf('L');
    ASSERT_TRUE(game.choose(l, 2));
    game.takeChanges();
    // A second press on the orientation already chosen starts a drag.
    game.pressOrientation(2);
    EXPECT_EQ(game.playState(), psDragging);
    EXPECT_TRUE(game.dragActive());
    EXPECT_EQ(game.takeChanges(), changes({{VC::DragStart}}));

    // A refused drop erases the sprite, shows the piece's strip again and drops back to choosing
    // an orientation with none chosen.
    game.pressCell(cellIndex(5, 7));
    EXPECT_EQ(game.takeChanges(), changes({{VC::SpriteErase}, {VC::PanelStrip, l}}));
    EXPECT_EQ(game.message(), line(Message::CannotPlace));
    EXPECT_EQ(game.playState(), psChooseOrient);
    EXPECT_FALSE(game.dragActive());
    EXPECT_EQ(game.selectedPiece(), l);
    EXPECT_EQ(game.selectedOrientation(), NoSelection);

    // A new orientation, a second press on it to drag, and a drop that fits.
    game.pressOrientation(2);
    game.pressOrientation(2);
    game.takeChanges();
    game.pressCell(cellIndex(0, 7));
    // A fitting drop erases the sprite before the board redraw, then empties the panel and greys
    // the slot.
    EXPECT_EQ(game.takeChanges(), changes({{VC::SpriteErase}, {VC::BoardRedraw}, {VC::PanelEmpty}, {VC::SlotNot, l}}));
    EXPECT_EQ(game.playState(), psReady);
    EXPECT_FALSE(game.dragActive());
    // The second piece placed draws a quip, row 106 as after every move before the last.
    EXPECT_EQ(game.message(), (MessageLine{Message::Quip, 106, {}}));
}

TEST_F(GameRules, RightPressPutsADraggedPieceBackToItsChoiceThenCancelsIt)
{
    playAnswer(1);
    const int l = pieceOf('L');
    ASSERT_TRUE(game.choose(l, 2));
    game.pressOrientation(2);
    game.takeChanges();
    // The first right press ends the drag, keeping orientation 2 chosen.
    game.rightPress();
    EXPECT_EQ(game.takeChanges(), changes({{VC::SpriteErase}}));
    EXPECT_EQ(game.playState(), psOrientChosen);
    EXPECT_EQ(game.selectedOrientation(), 2);
    // The second right press cancels the piece: its slot comes back up and the panel empties.
    game.rightPress();
    EXPECT_EQ(game.takeChanges(), changes({{VC::SlotUp, l}, {VC::PanelEmpty}}));
    EXPECT_EQ(game.playState(), psReady);
    EXPECT_EQ(game.selectedPiece(), NoSelection);
}

// The release of a held press drops, or off the board puts back, only while
// the option is on and a drag is in progress; off, the drag waits for a press.
TEST(GameRelease, ReleaseOfAHeldPressDropsOnlyWhileTheOptionIsOn)
{
    // Each row gives the option, whether a drag was started, where the release happens and the
    // state and placement that must follow.
    struct Case {
        const char *what;
        bool option;
        bool dragging;
        // cellIndex for a cell on the board, or -1 for a release off it.
        int at; // a cell, or -1 off the board
        std::uint8_t state;
        bool placed;
    } cases[] = {
        {"on, dragging, on the board", true, true, 0, psReady, true},
        {"on, dragging, off the board", true, true, -1, psOrientChosen, false},
        {"on, orientation marked only", true, false, 0, psOrientChosen, false},
        {"off, dragging, on the board", false, true, 0, psDragging, false},
        {"off, dragging, off the board", false, true, -1, psDragging, false},
    };
    // N's first answer move fits on the board after startAnswer, so a release at its anchor can
    // place it.
    const Move &m = AnswerMoves[0];
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Play play;
        Game &g = play.game;
        play.startAnswer();
        ASSERT_TRUE(g.choose(pieceOf(m.letter), m.orientation));
        // The second press on the same orientation starts the drag; without it the orientation is
        // only marked.
        if (c.dragging)
            g.pressOrientation(m.orientation);
        // The option is set after the drag has started, so the release alone decides what happens.
        g.setReleaseDrops(c.option);
        EXPECT_EQ(g.releaseDrops(), c.option);
        const BoardGrid before = g.board();
        // The release is either off the board or on N's anchor cell.
        g.releaseHeld(c.at < 0 ? -1 : cellIndex(m.column, m.row));
        EXPECT_EQ(g.playState(), c.state);
        // A placement is seen as any change to the board.
        EXPECT_EQ(g.board() != before, c.placed);
    }
}

TEST_F(GameRules, RemovalKeepsTheOrderAndUndoTakesBackTheRestNewestFirst)
{
    // N, Y and V are on the board, placed in that order.
    playAnswer(3); // N, Y, V
    const int n = pieceOf('N'), y = pieceOf('Y'), v = pieceOf('V');
    const BoardGrid three = game.board();

    // The X, a block cell and a free cell are not removable.
    for (int cell : {cellIndex(2, 2), cellIndex(4, 4), cellIndex(0, 0)}) {
        game.pressCell(cell);
        EXPECT_EQ(game.board(), three);
        EXPECT_TRUE(game.takeChanges().empty());
    }

    // With nothing in hand, a press on a placed piece's cell takes that piece off; the order
    // closes up to N, V.
    game.pressCell(cellIndex(7, 4)); // a cell of Y
    EXPECT_EQ(game.takeChanges(), changes({{VC::BoardRedraw}, {VC::SlotUp, y}}));
    EXPECT_EQ(game.placedCount(), 2);
    EXPECT_EQ(game.placedOrder()[0], n);
    EXPECT_EQ(game.placedOrder()[1], v);
    EXPECT_EQ(game.placedOrder()[2], NoSelection);
    EXPECT_EQ(game.pieceStatus()[y], PieceFree);
    EXPECT_EQ(game.board()[cellIndex(7, 4)], CellEmpty);
    EXPECT_EQ(game.message(), MessageLine{});

    // Undo takes back the newest piece first: V, then N.
    for (int expected : {v, n}) {
        game.undoLastPiece();
        EXPECT_EQ(game.takeChanges(), changes({{VC::BoardRedraw}, {VC::SlotUp, expected}}));
        EXPECT_EQ(game.pieceStatus()[expected], PieceFree);
        // Each undo sets the order slot it freed back to NoSelection.
        EXPECT_EQ(game.placedOrder()[game.placedCount()], NoSelection);
    }
    EXPECT_EQ(game.placedCount(), 0);
    // A board with nothing placed still holds the 2x2 block at (3..4, 3..4) and the five cells of
    // the X around (2, 2).
    BoardGrid empty = InitialBoardImage;
    for (int cell : {cellIndex(3, 3), cellIndex(4, 3), cellIndex(3, 4), cellIndex(4, 4)})
        empty[cell] = CellBlock;
    for (int cell : {cellIndex(2, 2), cellIndex(1, 2), cellIndex(3, 2), cellIndex(2, 1), cellIndex(2, 3)})
        empty[cell] = 'X';
    EXPECT_EQ(game.board(), empty);

    // An undo with nothing placed only beeps and shows a message; board and state stay the same.
    game.undoLastPiece();
    EXPECT_EQ(game.takeChanges(), changes({{VC::Beep}}));
    EXPECT_EQ(messageText(game.message()), "いやーん！ 裸になっちゃう！");
    EXPECT_EQ(game.board(), empty);
    EXPECT_EQ(game.playState(), psReady);
}

TEST_F(GameRules, PalettePressOnAPlacedPieceTakesItOff)
{
    playAnswer(2);
    const int n = pieceOf('N');
    // A palette press and release on a placed piece takes it off: slot down, board redraw, slot
    // up, empty panel.
    game.palettePress(n);
    game.paletteRelease();
    EXPECT_EQ(game.takeChanges(), changes({{VC::SlotDown, n}, {VC::BoardRedraw}, {VC::SlotUp, n}, {VC::PanelEmpty}}));
    EXPECT_EQ(game.pieceStatus()[n], PieceFree);
    EXPECT_EQ(game.placedCount(), 1);
    // Taking N off leaves Y as the only piece, now first in the order.
    EXPECT_EQ(game.placedOrder()[0], pieceOf('Y'));
    EXPECT_EQ(game.playState(), psReady);
    EXPECT_EQ(game.selectedPiece(), NoSelection);
}

// The letter key does what the palette press and release do, and says so
// when it took a piece off; the mouse's removal keeps the line empty.
TEST_F(GameRules, ALetterKeyIsAPaletteClickThatNamesAPieceTakenOff)
{
    const int n = pieceOf('N'), z = pieceOf('Z');
    // Each case gives an optional step after the two moves, the piece key to press and the message
    // the key must leave.
    const struct {
        const char *what;
        std::function<void(Play &)> before;
        int key;
        MessageLine said;
    } cases[] = {
        {"a piece on the board", nullptr, n, {Message::PieceTakenOff, n, {}}},
        {"a piece on the board, another in hand",
         [z](Play &t) { ASSERT_TRUE(t.game.choose(z, 1)); },
         n,
         {Message::PieceTakenOff, n, {}}},
        {"a free piece", nullptr, z, {}},
        {"the piece in hand", [z](Play &t) { ASSERT_TRUE(t.game.choose(z, 1)); }, z, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Both games reach the same state, one for the key and one for the palette click, so their
        // results can be compared.
        Play keyed, clicked;
        for (Play *t : {&keyed, &clicked}) {
            t->playAnswer(2);
            if (c.before)
                c.before(*t);
            t->game.takeChanges();
        }
        keyed.game.pieceKey(c.key);
        clicked.game.palettePress(c.key);
        clicked.game.paletteRelease();
        // The key and the click must report the same changes and leave the same board, statuses,
        // state and selection.
        EXPECT_EQ(keyed.game.takeChanges(), clicked.game.takeChanges());
        EXPECT_EQ(keyed.game.board(), clicked.game.board());
        EXPECT_EQ(keyed.game.pieceStatus(), clicked.game.pieceStatus());
        EXPECT_EQ(keyed.game.playState(), clicked.game.playState());
        EXPECT_EQ(keyed.game.selectedPiece(), clicked.game.selectedPiece());
        // The key names the piece only when it took one off the board; on a free piece or the
        // piece in hand it leaves the line empty.
        EXPECT_EQ(keyed.game.message(), c.said);
        EXPECT_EQ(clicked.game.message(), MessageLine{});
    }
    // Keys below 0 or at PalettePieceCount and above are ignored.
    game.pieceKey(-1);
    game.pieceKey(PalettePieceCount);
    EXPECT_TRUE(game.takeChanges().empty());
    // The message's argument is the piece's index, shown as its letter.
    EXPECT_EQ(messageText({Message::PieceTakenOff, n, {}}), "N の駒を外した");
}

TEST_F(GameRules, UndoWithAPieceInHandCancelsTheChoiceFirst)
{
    playAnswer(2);
    const int y = pieceOf('Y'), v = pieceOf('V');
    ASSERT_TRUE(game.choose(v, 2));
    game.takeChanges();
    // One undo both cancels the chosen V (slot up, empty panel) and takes back Y, the newest piece
    // placed.
    game.undoLastPiece();
    EXPECT_EQ(game.takeChanges(), changes({{VC::SlotUp, v}, {VC::PanelEmpty}, {VC::BoardRedraw}, {VC::SlotUp, y}}));
    EXPECT_EQ(game.playState(), psReady);
    EXPECT_EQ(game.selectedPiece(), NoSelection);
    EXPECT_EQ(game.placedCount(), 1);
    EXPECT_EQ(game.pieceStatus()[y], PieceFree);
    EXPECT_EQ(game.pieceStatus()[v], PieceFree);
}

TEST_F(GameRules, DiagonalFlipMirrorsTheCellsAndTwiceRestoresThem)
{
    playAnswer(3);
    // With the X at (2, 2) and pieces on the board, the flip command is allowed.
    ASSERT_TRUE(game.allowed(Command::MirrBtn));
    const BoardGrid before = game.board();
    const auto order = game.placedOrder();
    const auto status = game.pieceStatus();
    game.mirror();
    EXPECT_EQ(game.takeChanges(), changes({{VC::BoardRedraw}}));
    // Each index i is split by GridStride into a pair; board[i] must hold what the board held at
    // cellIndex(y, x), with the two coordinates swapped. Every index outside the first 72 or past
    // the eighth in a stride must be CellBorder.
    for (int i = 0; i < GridSize; ++i) {
        const int x = i / GridStride, y = i % GridStride;
        const bool cell = i < 72 && y < 8;
        EXPECT_EQ(game.board()[i], cell ? before[cellIndex(y, x)] : CellBorder) << i;
    }
    EXPECT_NE(game.board(), before);
    // The flip changes only cells: placement order and piece statuses stay.
    EXPECT_EQ(game.placedOrder(), order);
    EXPECT_EQ(game.pieceStatus(), status);
    // Flipping twice gives the original board back.
    game.mirror();
    EXPECT_EQ(game.board(), before);

    // While dragging, the sprite is lifted off and put back over the flipped board.
    ASSERT_TRUE(game.choose(pieceOf('L'), 2));
    game.pressOrientation(2);
    game.takeChanges();
    game.mirror();
    // During a drag the flip lifts the sprite, redraws the board, puts the sprite back and keeps
    // dragging.
    EXPECT_EQ(game.takeChanges(), changes({{VC::SpriteLift}, {VC::BoardRedraw}, {VC::SpriteRestore}}));
    EXPECT_EQ(game.playState(), psDragging);
}

TEST_F(GameRules, DiagonalFlipRefusedOffTheDiagonal)
{
    game.pressBlockStar(1);
    // This X sits off the diagonal, so its flipped image would not match the X.
    game.pressXStar(1); // centred at (1, 2)
    EXPECT_EQ(game.xCode(), "0101");
    EXPECT_EQ(game.xChoice().rangeLabel, "(27-45)");
    EXPECT_FALSE(game.diagonalFlipAllowed());
    game.takeChanges();
    const BoardGrid before = game.board();
    game.mirror();
    EXPECT_EQ(game.board(), before);
    EXPECT_TRUE(game.takeChanges().empty());
    // The X stays at (1, 2) and its transposed cell (2, 1) stays empty: no flip took place.
    EXPECT_EQ(game.board()[cellIndex(1, 2)], 'X');
    EXPECT_EQ(game.board()[cellIndex(2, 1)], CellEmpty);
}

// A new game keeps the block position and asks for the X again; a new block
// choice resets the pieces at once but keeps the board until a star is pressed.
TEST_F(GameRules, NewSetAndBlockChoiceStartOver)
{
    playAnswer(5);
    const BoardGrid five = game.board();
    ScriptedAsker no;
    // Answered No, a new game only asks its question and changes nothing else.
    no.answer = [](Question) { return false; };
    game.newSet(no);
    EXPECT_EQ(no.asked, std::vector<Question>{Question::NewSet});
    EXPECT_EQ(game.board(), five);
    EXPECT_EQ(game.placedCount(), 5);
    EXPECT_TRUE(game.takeChanges().empty());

    ScriptedAsker yes;
    // Answered Yes, the pieces are freed and the board keeps only the block, waiting for a new X.
    game.newSet(yes);
    EXPECT_EQ(game.playState(), psPlaceX);
    EXPECT_EQ(game.message(), line(Message::ChooseX));
    EXPECT_EQ(game.placedCount(), 0);
    for (std::uint8_t s : game.pieceStatus())
        EXPECT_EQ(s, PieceFree);
    BoardGrid blockOnly = InitialBoardImage;
    for (int cell : {cellIndex(3, 3), cellIndex(4, 3), cellIndex(3, 4), cellIndex(4, 4)})
        blockOnly[cell] = CellBlock;
    EXPECT_EQ(game.board(), blockOnly);
    const auto shown = game.takeChanges();
    // Only the presence of the X marks and the palette reset is checked, not their order among the
    // other changes.
    EXPECT_NE(std::find(shown.begin(), shown.end(), ViewChange{VC::XMarks}), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), ViewChange{VC::PaletteReset}), shown.end());
    // Placement 2 gives the code 0102 and, like placement 1, no diagonal flip.
    game.pressXStar(2); // another X this time
    EXPECT_EQ(game.xCode(), "0102");
    EXPECT_FALSE(game.diagonalFlipAllowed());
    EXPECT_EQ(game.takeChanges(), changes({{VC::BoardRedraw}}));

    // The block choice reports the star board and asks for a block again.
    game.choiceRect();
    EXPECT_EQ(game.takeChanges(), changes({{VC::StarBoard}}));
    EXPECT_EQ(game.playState(), psChooseBlock);
    EXPECT_EQ(game.message(), line(Message::ChooseBlock));
    game.choiceRect(); // a second press while choosing does nothing
    EXPECT_TRUE(game.takeChanges().empty());
    // The new block position sets the board: (0, 0) is now a block cell and (3, 3) is empty. The
    // answer file's name follows the position.
    game.pressBlockStar(2);
    EXPECT_EQ(game.playState(), psPlaceX);
    EXPECT_EQ(game.blockPosition(), 2);
    EXPECT_EQ(game.board()[cellIndex(0, 0)], CellBlock);
    EXPECT_EQ(game.board()[cellIndex(3, 3)], CellEmpty);
    EXPECT_EQ(game.ansFilePath(), dir.file("RERODI02.ANS"));
}

// Every command in every state: allowed() answers the guard, and a command
// whose guard fails changes nothing, reports nothing and asks nothing.
TEST_F(GameRules, GuardsOfEveryCommandInEveryState)
{
    // The 15 commands, in the same order as the columns of each row's allowed table.
    constexpr int Commands = 15;
    const Command all[Commands] = {Command::ChoiceRect,     Command::ShowAbout,      Command::Help,
                                   Command::RunAnalysis,    Command::User,           Command::SaveForm,
                                   Command::ShowSavedForms, Command::ShowAllAnswers, Command::NewSet,
                                   Command::UndoLastPiece,  Command::Quit,           Command::MirrBtn,
                                   Command::Hint,           Command::ShowProgress,   Command::DeadEndWarning};
    struct Row {
        const char *state;
        std::function<void(Play &)> reach;
        std::uint8_t playState;
        // ChoiceRect About Help Auto User Save SavedForms AllAnswers New Back Quit Mirror Hint Progress DeadEnd
        std::array<bool, Commands> allowed;
    };
    // Each step builds on the one before: three moves placed, then L taken from the palette, then
    // an orientation chosen, then a second press to drag.
    auto ready = [](Play &t) { t.playAnswer(3); };
    auto inHand = [ready](Play &t) {
        ready(t);
        t.game.palettePress(pieceOf('L'));
        t.game.paletteRelease();
    };
    auto chosen = [inHand](Play &t) {
        inHand(t);
        t.game.pressOrientation(2);
    };
    auto dragging = [chosen](Play &t) {
        chosen(t);
        t.game.pressOrientation(2);
    };
    const Row rows[] = {
        {"choose block at start",
         [](Play &) {},
         psChooseBlock,
         {false, true, true, false, true, true, true, true, false, true, true, false, false, true, true}},
        {"place X",
         [](Play &t) { t.game.pressBlockStar(1); },
         psPlaceX,
         {true, false, true, false, false, false, false, false, false, false, true, false, false, true, true}},
        {"ready",
         ready,
         psReady,
         {true, true, true, true, true, true, true, true, true, true, true, true, true, true, true}},
        {"choose orientation",
         inHand,
         psChooseOrient,
         {false, true, true, false, true, true, true, true, false, true, true, true, false, true, true}},
        {"orientation chosen",
         chosen,
         psOrientChosen,
         {false, true, true, false, true, true, true, true, false, true, true, true, false, true, true}},
        {"dragging",
         dragging,
         psDragging,
         {false, false, true, false, false, false, false, false, false, false, true, true, false, false, true}},
        {"choose block again",
         [ready](Play &t) {
             ready(t);
             t.game.choiceRect();
         },
         psChooseBlock,
         {false, true, true, false, true, true, true, true, false, true, true, true, false, true, true}},
        {"place X of a new game",
         [ready](Play &t) {
             ready(t);
             ScriptedAsker yes;
             t.game.newSet(yes);
         },
         psPlaceX,
         {true, false, true, false, false, false, false, false, false, false, true, true, false, true, true}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.state);
        Play t;
        row.reach(t);
        // The row's setup must land in the state it names before the guards are checked.
        ASSERT_EQ(t.game.playState(), row.playState);
        t.game.takeChanges();
        // allowed() must match the table for every command in this state.
        for (int c = 0; c < Commands; ++c)
            EXPECT_EQ(t.game.allowed(all[c]), row.allowed[c]) << "command " << c;

        // The commands the game carries out itself, each on a copy of the state.
        const std::pair<Command, std::function<void(Game &, Asker &)>> calls[] = {
            {Command::ChoiceRect, [](Game &g, Asker &) { g.choiceRect(); }},
            {Command::NewSet, [](Game &g, Asker &a) { g.newSet(a); }},
            {Command::UndoLastPiece, [](Game &g, Asker &) { g.undoLastPiece(); }},
            {Command::MirrBtn, [](Game &g, Asker &) { g.mirror(); }},
            {Command::SaveForm, [](Game &g, Asker &a) { g.saveForm(a); }},
            {Command::RunAnalysis, [](Game &g, Asker &a) { g.runAnalysis(a); }},
            {Command::Hint, [](Game &g, Asker &) { g.hint(); }},
        };
        // Only commands refused in this state are run; each must leave no trace.
        for (const auto &[command, call] : calls) {
            if (t.game.allowed(command))
                continue;
            // A copy keeps the original for comparison and gives each refused command the same
            // starting point.
            Game copy = t.game;
            ScriptedAsker asker;
            call(copy, asker);
            EXPECT_TRUE(asker.asked.empty()) << "command " << int(command);
            EXPECT_TRUE(copy.takeChanges().empty()) << "command " << int(command);
            EXPECT_EQ(copy.playState(), t.game.playState()) << "command " << int(command);
            EXPECT_EQ(copy.board(), t.game.board()) << "command " << int(command);
            EXPECT_EQ(copy.message(), t.game.message()) << "command " << int(command);
            EXPECT_EQ(copy.placedCount(), t.game.placedCount()) << "command " << int(command);
        }
        // No row ever writes the answer file, since a save is only run when it is refused.
        EXPECT_FALSE(std::filesystem::exists(t.ansFile()));
    }
}

TEST_F(GameRules, PalettePressesIgnoredWhileTheXIsChosenOrAPieceIsDragged)
{
    game.pressBlockStar(1);
    game.takeChanges();
    // While the X is being placed, a palette press and release are ignored and the ChooseX prompt
    // stays.
    game.palettePress(0);
    game.paletteRelease();
    EXPECT_TRUE(game.takeChanges().empty());
    EXPECT_EQ(game.message(), line(Message::ChooseX));
    EXPECT_EQ(game.selectedPiece(), NoSelection);

    game.pressXStar(3);
    ASSERT_TRUE(game.choose(pieceOf('L'), 2));
    game.pressOrientation(2);
    game.takeChanges();
    // During a drag a palette press is ignored too; L stays in hand and the drag goes on.
    game.palettePress(0);
    game.paletteRelease();
    EXPECT_TRUE(game.takeChanges().empty());
    EXPECT_EQ(game.selectedPiece(), pieceOf('L'));
    EXPECT_EQ(game.playState(), psDragging);
}

// The save rules, each from a board reached by moves: the changes and
// questions of the save, the message it leaves and the records in the file.
TEST_F(GameRules, SaveRules)
{
    struct Case {
        const char *what;
        // Moves from the answer, or -1 to save before any block is chosen.
        int pieces;                         // moves of the answer played (-1: no block chosen)
        std::function<void(Play &)> before; // after the moves, before the save
        bool answer;                        // to "完成形保存しますか？"
        std::vector<Question> asked;
        std::vector<ViewChange> reported;
        Message message;
        // 114 bytes is one record: 21 + 5 + 17 + 71, as in answerRecordBytes.
        std::uintmax_t fileBytes; // 0: no file
    };
    // Saves with a Yes answer and drops the changes, leaving one record in the file.
    auto saved = [](Play &t) {
        ScriptedAsker a;
        t.game.saveForm(a);
        t.game.takeChanges();
    };
    // The board is saved and then flipped, so the next save offers the saved form's mirror image.
    auto savedThenFlipped = [saved](Play &t) {
        saved(t);
        t.game.mirror();
    };
    // The flipped board is saved and then flipped back, so the next save offers the form whose
    // mirror image is on file.
    auto flippedThenSaved = [saved](Play &t) {
        t.game.mirror();
        saved(t);
        t.game.mirror();
    };
    // A symlink at the answer file's path points into a directory that does not exist, so the file
    // cannot be created; is_regular_file is false for it, so the size reads as 0.
    auto unwritable = [](Play &t) { std::filesystem::create_symlink(t.dir.file("missing/RERODI01.ANS"), t.ansFile()); };
    // A directory at the answer file's path makes reading the saved forms fail before the question
    // is asked.
    auto unreadable = [](Play &t) { std::filesystem::create_directory(t.ansFile()); };
    const std::vector<Question> none, confirm{Question::SaveForm};
    const Case cases[] = {
        {"no block chosen yet", -1, nullptr, true, none, {{VC::Beep}, {VC::Beep}}, Message::NotComplete, 0},
        {"ten pieces", 10, nullptr, true, none, {{VC::Beep}, {VC::Beep}}, Message::NotComplete, 0},
        {"answered No", 11, nullptr, false, confirm, {{VC::Beep}}, Message::Congratulation, 0},
        {"a new form", 11, nullptr, true, confirm, {{VC::Beep}, {VC::FormSaved}}, Message::Congratulation, 114},
        {"the same form again", 11, saved, true, none, {{VC::Beep}}, Message::SameSaved, 114},
        {"the mirror image of a saved form", 11, savedThenFlipped, true, none, {{VC::Beep}}, Message::SameSaved, 114},
        {"a form whose mirror image was saved",
         11,
         flippedThenSaved,
         true,
         none,
         {{VC::Beep}},
         Message::SameSaved,
         114},
        {"a file that cannot be created",
         11,
         unwritable,
         true,
         confirm,
         {{VC::Beep}, {VC::Beep}},
         Message::SaveFailed,
         0},
        {"a file that breaks off while read",
         11,
         unreadable,
         true,
         none,
         {{VC::Beep}, {VC::ReadError}},
         Message::Congratulation,
         0},
    };
    // Each case runs on its own Play, with its own scratch directory and answer file.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Play t;
        if (c.pieces >= 0)
            t.playAnswer(c.pieces);
        if (c.before)
            c.before(t);
        t.game.takeChanges();
        const BoardGrid board = t.game.board();
        ScriptedAsker asker;
        // The answer is captured by reference and given to every question the save asks.
        asker.answer = [&](Question) { return c.answer; };
        t.game.saveForm(asker);
        EXPECT_EQ(asker.asked, c.asked);
        EXPECT_EQ(t.game.takeChanges(), c.reported);
        EXPECT_EQ(t.game.message().id, c.message);
        // No save, whether it succeeds or not, changes the board.
        EXPECT_EQ(t.game.board(), board);
        EXPECT_EQ(std::filesystem::is_regular_file(t.ansFile()) ? std::filesystem::file_size(t.ansFile()) : 0,
                  c.fileBytes);
        // When reading fails, the detail names the answer file.
        if (!c.reported.empty() && c.reported.back().kind == VC::ReadError) {
            EXPECT_NE(t.game.readErrorDetail().find("RERODI01.ANS"), std::string::npos) << t.game.readErrorDetail();
        }
        // The failed-save message includes the file's name.
        if (c.message == Message::SaveFailed) {
            EXPECT_EQ(messageText(t.game.message()), "RERODI01.ANS に保存できません！");
        } else if (c.message == Message::NotComplete) {
            EXPECT_EQ(messageText(t.game.message()), "まだ完成してまへん！ ﾒﾒ");
        }
    }
}
