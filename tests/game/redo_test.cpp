// Redo: what Back took comes back in order, each piece placed as the player
// would place it, until a move forgets it; the command's guard; the protocol.
#include "game_fixture.h"

#include "game/quips.h"
#include "game/text_protocol.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <sstream>

using namespace mozaran;
using namespace mozaran::testing;

namespace {

using VC = ViewChange;

// Empty, so each TEST_F gets the fixture's game, its record of draws and helpers such as
// playAnswer.
class Redo : public GameFixture {};

// Back three times from six pieces of the answer: N, Y and V stay.
void sixThenBackThree(Play &t)
{
    t.playAnswer(6);
    for (int i = 0; i < 3; ++i)
        t.game.undoLastPiece();
    // Clears the view changes of the setup so a test sees only those its own move produces.
    t.game.takeChanges();
}

} // namespace

TEST_F(Redo, PutsBackWhatBackTookInOrderAsPlacements)
{
    playAnswer(5);
    const BoardGrid whole = game.board();
    const auto order = game.placedOrder();
    // Before any Back nothing waits, so Redo is not offered.
    EXPECT_FALSE(game.allowed(Command::Redo));
    for (int i = 0; i < 3; ++i)
        game.undoLastPiece();
    game.takeChanges();
    // draws records the bound of every random draw, so clearing it here leaves only the bounds the
    // redos ask for.
    draws.clear();

    // The last piece taken comes back first: U, then L, then V.
    for (int i = 2; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(game.allowed(Command::Redo));
        const int p = pieceOf(AnswerMoves[i].letter);
        game.redo();
        EXPECT_EQ(game.pieceStatus()[p], PieceUsed);
        EXPECT_EQ(game.placedOrder()[i], p);
        EXPECT_EQ(game.placedCount(), i + 1);
        // Each redo reports as a placement does: a board redraw, an empty panel and SlotNot for
        // the restored piece, with a quip drawn.
        EXPECT_EQ(game.takeChanges(), changes({{VC::BoardRedraw}, {VC::PanelEmpty}, {VC::SlotNot, p}}));
        EXPECT_EQ(game.message(), (MessageLine{Message::Quip, QuipCount - 1, {}}));
        EXPECT_EQ(game.playState(), psReady);
    }
    EXPECT_EQ(draws, std::vector<int>(3, QuipCount));
    EXPECT_EQ(game.board(), whole);
    EXPECT_EQ(game.placedOrder(), order);
    EXPECT_FALSE(game.allowed(Command::Redo));
    // With nothing waiting, the command is a no-op and reports no view change.
    game.redo();
    EXPECT_TRUE(game.takeChanges().empty());
}

TEST_F(Redo, TheEleventhPieceBackIsCongratulated)
{
    playAnswer(11);
    game.undoLastPiece();
    draws.clear();
    game.redo();
    EXPECT_EQ(game.placedCount(), 11);
    EXPECT_EQ(game.board(), answerGrid());
    // Putting back the eleventh piece completes the board, so redo congratulates instead of
    // quipping and draws once with bound CongratulationCount.
    EXPECT_EQ(game.message(), (MessageLine{Message::Congratulation, CongratulationCount - 1, {}}));
    EXPECT_EQ(draws, std::vector<int>{CongratulationCount});
}

TEST_F(Redo, ASelectionInHandIsCancelledFirstAsBackCancelsIt)
{
    sixThenBackThree(*this);
    const int held = pieceOf('Z');
    ASSERT_TRUE(game.choose(held, 1));
    game.takeChanges();
    // The held Z is put back first (SlotUp, PanelEmpty), then the redone piece arrives with its
    // own three changes.
    game.redo();
    const int back = pieceOf(AnswerMoves[3].letter);
    EXPECT_EQ(
        game.takeChanges(),
        changes({{VC::SlotUp, held}, {VC::PanelEmpty}, {VC::BoardRedraw}, {VC::PanelEmpty}, {VC::SlotNot, back}}));
    EXPECT_EQ(game.pieceStatus()[held], PieceFree);
    EXPECT_EQ(game.selectedPiece(), NoSelection);
    EXPECT_EQ(game.playState(), psReady);
}

TEST_F(Redo, APieceFlippedWithTheBoardComesBackFlipped)
{
    playAnswer(11);
    game.mirror();
    const BoardGrid flipped = game.board();
    // Back after the flip records pieces as they lie on the flipped board, so eleven redos rebuild
    // the flipped board, not the answer as first laid.
    for (int i = 0; i < 11; ++i)
        game.undoLastPiece();
    for (int i = 0; i < 11; ++i)
        game.redo();
    EXPECT_EQ(game.board(), flipped);
    EXPECT_EQ(game.placedCount(), 11);
}

// Each move that changes the board or the setup forgets what waits; choosing
// a piece, an orientation or the hint keeps it.
TEST_F(Redo, WhatWaitsIsForgottenByTheNextMove)
{
    const struct {
        const char *move;
        std::function<void(Game &)> play;
        bool kept;
    } cases[] = {
        {"a placement",
         [](Game &g) {
             // Z in orientation 3 fits at (5,5) but not at (2,2), which the refused case below
             // relies on.
             ASSERT_TRUE(g.choose(pieceOf('Z'), 3));
             g.pressCell(cellIndex(5, 5));
             ASSERT_EQ(g.pieceStatus()[pieceOf('Z')], PieceUsed);
         },
         false},
        {"a removal on the board", [](Game &g) { g.pressCell(cellIndex(0, 6)); }, false},
        {"a removal from the palette",
         [](Game &g) {
             g.palettePress(pieceOf('Y'));
             g.paletteRelease();
         },
         false},
        {"the diagonal flip", [](Game &g) { g.mirror(); }, false},
        {"a new game",
         [](Game &g) {
             ScriptedAsker yes;
             g.newSet(yes);
         },
         false},
        {"the block choice", [](Game &g) { g.choiceRect(); }, false},
        {"the analysis",
         [](Game &g) {
             ScriptedAsker no;
             no.answer = [](Question) { return false; };
             g.runAnalysis(no);
         },
         false},
        {"a refused placement",
         [](Game &g) {
             ASSERT_TRUE(g.choose(pieceOf('Z'), 3));
             g.pressCell(cellIndex(2, 2));
             ASSERT_EQ(g.message().id, Message::CannotPlace);
         },
         true},
        {"a piece chosen and put back",
         [](Game &g) {
             ASSERT_TRUE(g.choose(pieceOf('Z'), 3));
             g.rightPress();
         },
         true},
        {"the hint", [](Game &g) { g.hint(); }, true},
        {"Back on the board that remains", [](Game &g) { g.undoLastPiece(); }, true},
    };
    // Each case starts a fresh Play, so one move's effect cannot leak into the next case.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.move);
        Play t;
        sixThenBackThree(t);
        c.play(t.game);
        EXPECT_EQ(t.game.allowed(Command::Redo), c.kept);
        // allowed(Redo) and redoPieces must agree: a kept case has something waiting and the
        // command offered.
        EXPECT_EQ(t.game.redoPieces().empty(), !c.kept);
    }
}

TEST_F(Redo, AllowedOnlyWhereBackIsAndSomethingWaits)
{
    sixThenBackThree(*this);
    EXPECT_TRUE(game.allowed(Command::Redo));
    ASSERT_TRUE(game.choose(pieceOf('Z'), 3));
    EXPECT_TRUE(game.allowed(Command::Redo));
    // Pressing an orientation with a piece chosen picks it up into a drag, during which Redo is
    // refused.
    game.pressOrientation(3); // picked up: a drag
    ASSERT_EQ(game.playState(), psDragging);
    EXPECT_FALSE(game.allowed(Command::Redo));
    game.takeChanges();
    // Forced anyway, redo does nothing: there are no changes and still three pieces.
    game.redo();
    EXPECT_TRUE(game.takeChanges().empty());
    EXPECT_EQ(game.placedCount(), 3);
}

TEST_F(Redo, TheProtocolsRedoAnswersAsAPlacement)
{
    startAnswer();
    std::istringstream in("redo\nplace N 3 0 6\nundo\nredo\nredo\nboard\n");
    std::ostringstream out, err;
    // Each command writes one line. The first redo, the undo and the last redo write an empty
    // line, the placement and the redo that restores it write the quip, and board writes the grid.
    ASSERT_EQ(playCommands(game, in, out, err), 0) << err.str();
    const std::string quip = "ほらほら　出来そうや！？\n";
    std::string board;
    for (const char *row : AnswerRows) {
        for (const char *c = row; *c; ++c)
            board += std::strchr("NX*", *c) ? *c : '.';
        board += '\n';
    }
    EXPECT_EQ(out.str(), "\n" + quip + "\n" + quip + "\n" + board);
}
