// The unfinished board kept between runs: what is kept, the board laid out
// again as it was (Back included), a puzzle with its clock, boards the rules
// refuse, and the file written at the close and taken up at the start.
#include "game_fixture.h"

#include "files/cp932.h"
#include "game/puzzle.h"
#include "setup/block_positions.h"

#include <algorithm>
#include <filesystem>
#include <functional>

namespace mozaran {

inline void PrintTo(const KeptPuzzle &p, std::ostream *os)
{
    *os << "{" << p.date << " level " << p.level << ", " << p.seconds << " s" << (p.solved ? ", solved}" : "}");
}

} // namespace mozaran

using namespace mozaran;
using namespace mozaran::testing;

namespace {

class KeptGame : public GameFixture {};

// N, Y and V of the answer, Y taken off again, then L, U and Y: the order placed is N V L U Y.
void playWithARemoval(Play &t)
{
    t.playAnswer(3);
    t.game.pressCell(cellIndex(7, 1)); // a cell of the Y
    for (const int i : {3, 4, 1})
        t.play(AnswerMoves[i]);
    t.game.takeChanges();
}

// A fresh game in the same directory, as the next run.
struct NextRun {
    explicit NextRun(const Play &last) : game(last.dir.path())
    {
        game.setDraw([](int n) { return n - 1; });
    }
    Game game;
};

void expectSameBoard(const Game &a, const Game &b)
{
    EXPECT_EQ(a.board(), b.board());
    EXPECT_EQ(a.pieceStatus(), b.pieceStatus());
    EXPECT_EQ(a.placedOrder(), b.placedOrder());
    EXPECT_EQ(a.placedCount(), b.placedCount());
    EXPECT_EQ(a.blockPosition(), b.blockPosition());
    EXPECT_EQ(a.xCode(), b.xCode());
    EXPECT_EQ(a.diagonalFlipAllowed(), b.diagonalFlipAllowed());
}

} // namespace

TEST_F(KeptGame, TheBoardComesBackAsItWasAndBackTakesThePiecesInTheirOrder)
{
    playWithARemoval(*this);
    game.setUserName(makeUserName(utf8ToCp932("山田　花子")));
    const auto kept = game.boardToKeep();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->blockPosition, 1);
    EXPECT_EQ(kept->xPlacement, 3);
    EXPECT_FALSE(kept->puzzle);
    std::string order;
    for (const KeptPiece &p : kept->pieces)
        order += PieceLetters[p.piece];
    EXPECT_EQ(order, "NVLUY");

    NextRun next(*this);
    std::string why;
    ASSERT_TRUE(next.game.restoreBoard(*kept, why)) << why;
    EXPECT_EQ(why, "");
    expectSameBoard(next.game, game);
    EXPECT_EQ(next.game.playState(), psReady);
    EXPECT_EQ(next.game.message(), MessageLine{});
    EXPECT_EQ(next.game.userName(), game.userName());
    const auto shown = next.game.takeChanges();
    EXPECT_EQ(shown.back(), (ViewChange{ViewChange::SlotNot, pieceOf('Y')}));
    EXPECT_NE(std::find(shown.begin(), shown.end(), ViewChange{ViewChange::BoardRedraw}), shown.end());

    for (int i = 0; i < 5; ++i) {
        game.undoLastPiece();
        next.game.undoLastPiece();
        expectSameBoard(next.game, game);
    }
}

TEST_F(KeptGame, AFlippedBoardComesBackFlipped)
{
    playAnswer(6);
    game.mirror();
    NextRun next(*this);
    std::string why;
    ASSERT_TRUE(next.game.restoreBoard(*game.boardToKeep(), why)) << why;
    expectSameBoard(next.game, game);
}

TEST(KeptNothing, WhileNoPieceOfThePlayersLiesOnAnUnfinishedBoard)
{
    const std::pair<const char *, std::function<void(Play &)>> boards[] = {
        {"the start", [](Play &) {}},
        {"a block chosen", [](Play &t) { t.game.pressBlockStar(1); }},
        {"the X placed", [](Play &t) { t.startAnswer(); }},
        {"pieces placed and all taken back",
         [](Play &t) {
             t.playAnswer(2);
             t.game.undoLastPiece();
             t.game.undoLastPiece();
         }},
        {"a complete board", [](Play &t) { t.playAnswer(11); }},
        {"the block choice after pieces",
         [](Play &t) {
             t.playAnswer(4);
             t.game.choiceRect();
         }},
        {"a puzzle just started",
         [](Play &t) {
             ScriptedAsker yes;
             ASSERT_TRUE(t.game.startPuzzle(*makePuzzle({2026, 12, 15}, 1), yes));
         }},
    };
    for (const auto &[what, reach] : boards) {
        SCOPED_TRACE(what);
        Play t;
        reach(t);
        EXPECT_FALSE(t.game.boardToKeep());
        // At the close the file goes, and nothing comes back at the next start.
        writeBytes(t.dir.file(KeptBoardFileName), "stale");
        EXPECT_TRUE(t.game.keepBoardAtClose());
        EXPECT_FALSE(std::filesystem::exists(t.dir.file(KeptBoardFileName)));
    }
}

TEST_F(KeptGame, APuzzleComesBackWithItsFixedPiecesAndItsClock)
{
    std::int64_t now = 1000;
    game.setSecondsClock([&now] { return now; });
    const Puzzle puzzle = *makePuzzle({2026, 12, 15}, 2);
    ScriptedAsker yes;
    ASSERT_TRUE(game.startPuzzle(puzzle, yes));
    auto placeNext = [&](Game &g) {
        const auto piece = hintPiece(g.board(), puzzle.answer);
        ASSERT_TRUE(piece);
        ASSERT_TRUE(g.choose(piece->piece, piece->orientation));
        g.pressCell(piece->anchor);
    };
    placeNext(game);
    now = 1070;
    placeNext(game);
    const auto kept = game.boardToKeep();
    ASSERT_TRUE(kept && kept->puzzle);
    EXPECT_EQ(*kept->puzzle, (KeptPuzzle{"2026-12-15", 2, 70, false}));
    EXPECT_EQ(kept->pieces.size(), 2u);

    NextRun next(*this);
    now = 50000; // another run, another steady clock
    next.game.setSecondsClock([&now] { return now; });
    std::string why;
    ASSERT_TRUE(next.game.restoreBoard(*kept, why)) << why;
    expectSameBoard(next.game, game);
    ASSERT_TRUE(next.game.puzzleInPlay());
    EXPECT_EQ(next.game.playerPlacedCount(), 2);
    EXPECT_TRUE(next.game.pieceLocked(__builtin_ctz(~puzzle.freePieces)));
    EXPECT_EQ(next.game.puzzleSeconds(), 70);
    EXPECT_EQ(next.game.message(), (MessageLine{Message::PuzzleStarted, 4, {}}));
    now = 50030;
    while (next.game.piecesLeft() > 0)
        placeNext(next.game);
    EXPECT_EQ(next.game.puzzleInPlay()->seconds, 100);
    EXPECT_EQ(next.game.message().id, Message::PuzzleSolved);

    // Solved, a piece taken back: it comes back solved, and completing it again is no new solve.
    next.game.undoLastPiece();
    const auto solved = next.game.boardToKeep();
    ASSERT_TRUE(solved && solved->puzzle);
    EXPECT_EQ(*solved->puzzle, (KeptPuzzle{"2026-12-15", 2, 100, true}));
    NextRun third(*this);
    ASSERT_TRUE(third.game.restoreBoard(*solved, why)) << why;
    EXPECT_TRUE(third.game.puzzleInPlay()->solved);
    placeNext(third.game);
    EXPECT_EQ(third.game.message().id, Message::Congratulation);
    EXPECT_EQ(third.game.puzzleSeconds(), 100);
}

// Boards the rules would not have let the player make are refused, and the
// game stays at its start as if nothing had been tried.
TEST_F(KeptGame, BoardsTheRulesRefuseAreRefusedWholly)
{
    playAnswer(4);
    const KeptBoard good = *game.boardToKeep();
    const Puzzle puzzle = *makePuzzle({2026, 12, 15}, 1);
    KeptBoard goodPuzzle = good;
    goodPuzzle.blockPosition = puzzle.blockPosition;
    goodPuzzle.xPlacement = puzzle.xPlacement;
    goodPuzzle.puzzle = KeptPuzzle{"2026-12-15", 1, 5, false};
    const auto piece = hintPiece(puzzle.board, puzzle.answer);
    goodPuzzle.pieces = {{piece->piece, piece->orientation, {piece->anchor / GridStride, piece->anchor % GridStride}}};
    {
        Play t;
        std::string why;
        ASSERT_TRUE(t.game.restoreBoard(goodPuzzle, why)) << why;
    }

    const struct {
        const char *what;
        std::function<void(KeptBoard &)> change;
        bool puzzle;
        std::string why;
    } cases[] = {
        {"no piece", [](KeptBoard &k) { k.pieces.clear(); }, false, "no piece on the board"},
        {"block position 11", [](KeptBoard &k) { k.blockPosition = 11; }, false, "no block position 11"},
        {"an X placement the position lacks",
         [](KeptBoard &k) {
             k.blockPosition = 7;
             k.xPlacement = 11;
         },
         false, "no X placement 11 at block position 7"},
        {"a piece on the X",
         [](KeptBoard &k) {
             k.pieces[1].anchor = {2, 1};
         },
         false, "piece Y does not fit where it lies"},
        {"a piece on the block",
         [](KeptBoard &k) {
             k.pieces[0].anchor = {3, 3};
         },
         false, "piece N does not fit where it lies"},
        {"two pieces overlapping", [](KeptBoard &k) { k.pieces[3].anchor = k.pieces[2].anchor; }, false,
         "piece L does not fit where it lies"},
        {"a piece running off the board",
         [](KeptBoard &k) {
             k.pieces[0].anchor = {7, 7};
         },
         false, "piece N does not fit where it lies"},
        {"a piece twice", [](KeptBoard &k) { k.pieces.push_back(k.pieces[0]); }, false, "piece N twice"},
        {"an orientation the piece lacks", [](KeptBoard &k) { k.pieces[2].orientation = 4; }, false,
         "a piece off the catalogue or the board"},
        {"the whole answer",
         [](KeptBoard &k) {
             k.pieces.clear();
             for (const Move &m : AnswerMoves)
                 k.pieces.push_back({pieceOf(m.letter), m.orientation, {m.column, m.row}});
         },
         false, "a complete board"},
        {"a puzzle on another block", [](KeptBoard &k) { k.blockPosition = k.blockPosition % 10 + 1; }, true,
         "the puzzle of 2026-12-15 level 1 lies elsewhere"},
        {"a puzzle of a day that is not", [](KeptBoard &k) { k.puzzle->date = "2026-02-30"; }, true,
         "no puzzle of 2026-02-30 level 1"},
        {"a fixed piece of the puzzle",
         [&](KeptBoard &k) {
             const int fixed = __builtin_ctz(~puzzle.freePieces);
             k.pieces.push_back({fixed, 0, {0, 0}});
         },
         true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        KeptBoard k = c.puzzle ? goodPuzzle : good;
        c.change(k);
        Play t;
        const BoardGrid start = t.game.board();
        std::string why;
        EXPECT_FALSE(t.game.restoreBoard(k, why));
        if (!c.why.empty()) {
            EXPECT_EQ(why, c.why);
        } else {
            EXPECT_EQ(why, "piece " + std::string(1, PieceLetters[k.pieces.back().piece]) +
                               " is a fixed piece of the puzzle");
        }
        EXPECT_EQ(t.game.playState(), psChooseBlock);
        EXPECT_EQ(t.game.board(), start);
        EXPECT_EQ(t.game.placedCount(), 0);
        EXPECT_FALSE(t.game.puzzleInPlay());
        EXPECT_TRUE(t.game.takeChanges().empty());
        EXPECT_EQ(t.game.message(), (MessageLine{Message::ChooseBlock, 0, {}}));
        EXPECT_EQ(t.game.userName(), defaultUserName());
    }

    // Only at the start: a game under way is not laid over.
    std::string why;
    EXPECT_FALSE(game.restoreBoard(good, why));
    EXPECT_EQ(why, "the game has begun");
}

TEST_F(KeptGame, TheFileIsWrittenAtTheCloseAndTakenUpOnceAtTheStart)
{
    const std::string path = dir.file(KeptBoardFileName);
    playWithARemoval(*this);
    ASSERT_TRUE(game.keepBoardAtClose());
    EXPECT_EQ(readBytes(path), writeKeptBoard(*game.boardToKeep()));

    NextRun next(*this);
    const KeptBoardStart start = next.game.restoreKeptBoard();
    EXPECT_TRUE(start.restored);
    EXPECT_EQ(start.dropped, "");
    expectSameBoard(next.game, game);
    EXPECT_FALSE(std::filesystem::exists(path));
    // Taken up once: the run after starts fresh, at the block-position choice, unless this one keeps a board again.
    NextRun third(*this);
    EXPECT_FALSE(third.game.restoreKeptBoard().restored);
    EXPECT_EQ(third.game.playState(), psChooseBlock);

    // With the option off nothing is kept, a file there goes at the close, and none is taken up.
    game.setKeepBoard(false);
    writeBytes(path, writeKeptBoard(*game.boardToKeep()));
    NextRun off(*this);
    off.game.setKeepBoard(false);
    EXPECT_FALSE(off.game.restoreKeptBoard().restored);
    EXPECT_EQ(off.game.playState(), psChooseBlock);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(game.keepBoardAtClose());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(KeptGame, AKeptBoardThatDoesNotCheckOutIsDroppedWithItsReason)
{
    const std::string path = dir.file(KeptBoardFileName);
    playAnswer(3);
    KeptBoard onTheX = *game.boardToKeep();
    onTheX.pieces[0].anchor = {2, 2};
    const struct {
        const char *what;
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"cut short", writeKeptBoard(*game.boardToKeep()).substr(0, 60), "cut short: no check line"},
        {"a byte changed",
         [&] {
             std::string b = writeKeptBoard(*game.boardToKeep());
             b[b.find("Piece=N ") + 8] ^= 1;
             return b;
         }(),
         "damaged: its check does not match"},
        {"a piece on the X", writeKeptBoard(onTheX), "piece N does not fit where it lies"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path, c.bytes);
        NextRun next(*this);
        const KeptBoardStart start = next.game.restoreKeptBoard();
        EXPECT_FALSE(start.restored);
        EXPECT_EQ(start.dropped, path + ": the kept board is dropped: " + c.reason);
        EXPECT_EQ(next.game.playState(), psChooseBlock);
        EXPECT_EQ(next.game.board(), InitialBoardImage);
        EXPECT_EQ(next.game.message(), (MessageLine{Message::ChooseBlock, 0, {}}));
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}
