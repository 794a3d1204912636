// The board kept between runs: what is kept, the board laid out again as it
// was (Back included), a puzzle with its clock, boards the rules refuse, the
// file written at the close and taken up at the start, kept until its board
// is saved or cleared, two copies' boards both kept, a complete board not
// saved kept too, and files that cannot be read left alone.
#include "game_fixture.h"

#include "core/completion.h"
#include "files/cp932.h"
#include "game/puzzle.h"
#include "setup/block_positions.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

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
    // The settings' name is the player's: the kept board's never overrides it.
    const UserNameBytes renamed = makeUserName("Renamed");
    next.game.setUserName(renamed);
    std::string why;
    ASSERT_TRUE(next.game.restoreBoard(*kept, why)) << why;
    EXPECT_EQ(why, "");
    expectSameBoard(next.game, game);
    EXPECT_EQ(next.game.playState(), psReady);
    EXPECT_EQ(next.game.message(), MessageLine{});
    EXPECT_EQ(next.game.userName(), renamed);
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

TEST(KeptNothing, WhileNoPieceOfThePlayersLiesOnTheBoardOrItIsSaved)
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
        {"a complete board saved",
         [](Play &t) {
             t.playAnswer(11);
             ScriptedAsker yes;
             t.game.saveForm(yes);
         }},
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
    // Piece p in orientation o at `anchor` on `g`, when its five cells hold `code`.
    auto covers = [](const BoardGrid &g, int p, int o, int anchor, std::uint8_t code) {
        if (g[anchor] != code)
            return false;
        for (const std::uint8_t d : OrientationTable[p][o])
            if (anchor + d >= GridSize || g[anchor + d] != code)
                return false;
        return true;
    };
    auto kept = [](int p, int o, int a) { return KeptPiece{p, o, {a / GridStride, a % GridStride}}; };
    // Piece p where the puzzle's answer has it.
    auto answerPiece = [&](int p) {
        for (int o = 0; o <= OrientationCount[p]; ++o)
            for (int a = 0; a < GridSize; ++a)
                if (covers(puzzle.answer, p, o, a, static_cast<std::uint8_t>(PieceLetters[p])))
                    return kept(p, o, a);
        return KeptPiece{};
    };
    // A free piece put where it fits but leaves the puzzle no completion.
    const KeptPiece deadEnd = [&] {
        const CompletionSearch search;
        for (int p = 0; p < PalettePieceCount; ++p)
            for (int o = 0; (puzzle.freePieces >> p & 1) && o <= OrientationCount[p]; ++o)
                for (int a = 0; a < 72; ++a) {
                    if (!covers(puzzle.board, p, o, a, CellEmpty))
                        continue;
                    BoardGrid g = puzzle.board;
                    g[a] = static_cast<std::uint8_t>(PieceLetters[p]);
                    for (const std::uint8_t d : OrientationTable[p][o])
                        g[a + d] = g[a];
                    if (!search.hasCompletion(g, puzzle.freePieces & ~(1u << p)))
                        return kept(p, o, a);
                }
        ADD_FAILURE() << "every placement leaves a completion";
        return KeptPiece{};
    }();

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
        {"a puzzle marked solved on a board that no completion follows",
         [&](KeptBoard &k) {
             k.puzzle->solved = true;
             k.pieces = {deadEnd};
         },
         true, "a puzzle marked solved on a board that has no completion"},
        {"a puzzle complete but open",
         [&](KeptBoard &k) {
             k.pieces.clear();
             for (int p = 0; p < PalettePieceCount; ++p)
                 if (puzzle.freePieces >> p & 1)
                     k.pieces.push_back(answerPiece(p));
         },
         true, "a complete puzzle not marked solved"},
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

// The file stays while its board is in play, so a run that never closes (a
// kill, an X server that dies) loses nothing; it goes once the board is
// cleared or saved, or with the option off, at the close.
TEST_F(KeptGame, TheFileStaysUntilItsBoardIsClearedOrSaved)
{
    const std::string path = dir.file(KeptBoardFileName);
    playWithARemoval(*this);
    ASSERT_TRUE(game.keepBoardAtClose());
    const std::string bytes = writeKeptBoard(*game.boardToKeep());
    EXPECT_EQ(readBytes(path), bytes);

    // Taken up, and the run is killed: the next start has it again.
    for (int run = 0; run < 2; ++run) {
        NextRun next(*this);
        const KeptBoardStart start = next.game.restoreKeptBoard();
        EXPECT_TRUE(start.restored);
        EXPECT_EQ(start.dropped, "");
        expectSameBoard(next.game, game);
        EXPECT_EQ(readBytes(path), bytes);
    }
    const std::pair<const char *, std::function<void(Game &)>> leaving[] = {
        {"the board cleared",
         [](Game &g) {
             ScriptedAsker yes;
             g.newSet(yes);
         }},
        {"the block position chosen again", [](Game &g) { g.choiceRect(); }},
        {"the board completed and saved",
         [](Game &g) {
             while (g.placedCount() > 0)
                 g.undoLastPiece();
             for (const Move &m : AnswerMoves) {
                 g.choose(pieceOf(m.letter), m.orientation);
                 g.pressCell(cellIndex(m.column, m.row));
             }
             ScriptedAsker yes;
             g.saveForm(yes);
         }},
    };
    for (const auto &[what, leave] : leaving) {
        SCOPED_TRACE(what);
        writeBytes(path, bytes);
        NextRun next(*this);
        ASSERT_TRUE(next.game.restoreKeptBoard().restored);
        leave(next.game);
        EXPECT_FALSE(std::filesystem::exists(path));
        // And the close keeps nothing of it.
        EXPECT_TRUE(next.game.keepBoardAtClose());
        EXPECT_FALSE(std::filesystem::exists(path));
    }

    // With the option off nothing is taken up, nor kept; the board this run
    // took up goes at its close, one another run left stays.
    writeBytes(path, bytes);
    NextRun off(*this);
    off.game.setKeepBoard(false);
    EXPECT_FALSE(off.game.restoreKeptBoard().restored);
    EXPECT_EQ(off.game.playState(), psChooseBlock);
    EXPECT_TRUE(off.game.keepBoardAtClose());
    EXPECT_EQ(readBytes(path), bytes);
    NextRun turnedOff(*this);
    ASSERT_TRUE(turnedOff.game.restoreKeptBoard().restored);
    turnedOff.game.setKeepBoard(false);
    EXPECT_TRUE(turnedOff.game.keepBoardAtClose());
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Two copies each leave an unfinished board: both are kept. The start after
// restores the board closed last, the start after that the other one.
TEST(KeptTwoCopies, BothBoardsAreKeptAndComeBackInTurn)
{
    ScratchDir dir;
    auto copy = [&] {
        auto g = std::make_unique<Game>(dir.path());
        g->setDraw([](int n) { return n - 1; });
        return g;
    };
    auto place = [](Game &g, std::initializer_list<int> moves) {
        for (const int i : moves) {
            const Move &m = AnswerMoves[i];
            ASSERT_TRUE(g.choose(pieceOf(m.letter), m.orientation));
            g.pressCell(cellIndex(m.column, m.row));
        }
    };
    const auto a = copy(), b = copy();
    for (Game *g : {a.get(), b.get()}) {
        EXPECT_FALSE(g->restoreKeptBoard().restored);
        g->pressBlockStar(1);
        g->pressXStar(3);
    }
    place(*a, {3, 9}); // L and P
    place(*b, {9});    // P
    const KeptBoard boardA = *a->boardToKeep(), boardB = *b->boardToKeep();
    ASSERT_TRUE(a->keepBoardAtClose());
    ASSERT_TRUE(b->keepBoardAtClose());

    const auto next = copy();
    ASSERT_TRUE(next->restoreKeptBoard().restored);
    EXPECT_EQ(*next->boardToKeep(), boardB);
    place(*next, {0}); // and N
    const KeptBoard boardB2 = *next->boardToKeep();
    ASSERT_TRUE(next->keepBoardAtClose());

    const auto after = copy();
    ASSERT_TRUE(after->restoreKeptBoard().restored);
    EXPECT_EQ(*after->boardToKeep(), boardA);
    ASSERT_TRUE(after->keepBoardAtClose());
    const auto third = copy();
    ASSERT_TRUE(third->restoreKeptBoard().restored);
    EXPECT_EQ(*third->boardToKeep(), boardB2);

    // One board saved or cleared mid-run, and the run killed: the start after has the other.
    ScriptedAsker yes;
    third->newSet(yes);
    const auto last = copy();
    ASSERT_TRUE(last->restoreKeptBoard().restored);
    EXPECT_EQ(*last->boardToKeep(), boardA);
    EXPECT_FALSE(std::filesystem::exists(dir.file(WaitingBoardFileName)));
}

// A complete board the player did not save is kept as an unfinished one is,
// comes back complete and ready to save; clearing it says it was not saved.
TEST_F(KeptGame, ACompleteBoardNotSavedIsKeptAndReadyToSave)
{
    playAnswer(11);
    ASSERT_TRUE(game.boardToKeep());
    EXPECT_EQ(game.boardToKeep()->pieces.size(), 11u);
    ASSERT_TRUE(game.keepBoardAtClose());

    NextRun next(*this);
    ASSERT_TRUE(next.game.restoreKeptBoard().restored);
    EXPECT_EQ(next.game.board(), answerGrid());
    EXPECT_EQ(next.game.piecesLeft(), 0);
    ScriptedAsker no;
    no.answer = [](Question) { return false; };
    next.game.newSet(no);
    EXPECT_EQ(no.asked, std::vector<Question>{Question::NewSetUnsaved});
    EXPECT_EQ(next.game.board(), answerGrid());
    ScriptedAsker yes;
    next.game.saveForm(yes);
    EXPECT_EQ(yes.asked, std::vector<Question>{Question::SaveForm});
    EXPECT_FALSE(std::filesystem::exists(dir.file(KeptBoardFileName)));
    // Saved, it is asked about as any board.
    next.game.newSet(no);
    EXPECT_EQ(no.asked, (std::vector<Question>{Question::NewSetUnsaved, Question::NewSet}));
    // With boards not kept, clearing asks as it always did.
    ScriptedAsker plain;
    plain.answer = [](Question) { return false; };
    Play other;
    other.game.setKeepBoard(false);
    other.playAnswer(11);
    other.game.newSet(plain);
    EXPECT_EQ(plain.asked, std::vector<Question>{Question::NewSet});
}

// A kept board that cannot be read (far too large, a directory under its
// name) is neither dropped nor replaced: the start goes on without it and
// says so, and the close does not write over it.
TEST_F(KeptGame, AKeptBoardThatCannotBeReadIsLeftAlone)
{
    const std::string path = dir.file(KeptBoardFileName);
    const std::pair<const char *, std::function<void()>> files[] = {
        {"a sparse file of 64 GiB",
         [&] {
             writeBytes(path, "MOZARAN BOARD 1\r\n");
             std::filesystem::resize_file(path, std::uintmax_t(64) << 30);
         }},
        {"a directory", [&] { std::filesystem::create_directory(path); }},
    };
    for (const auto &[what, make] : files) {
        SCOPED_TRACE(what);
        std::filesystem::remove_all(path);
        make();
        NextRun next(*this);
        const KeptBoardStart start = next.game.restoreKeptBoard();
        EXPECT_FALSE(start.restored);
        EXPECT_EQ(start.dropped, "");
        EXPECT_NE(start.leftAlone.find(path), std::string::npos) << start.leftAlone;
        EXPECT_EQ(next.game.playState(), psChooseBlock);
        next.game.pressBlockStar(1);
        next.game.pressXStar(3);
        next.game.choose(pieceOf('N'), 2);
        next.game.pressCell(cellIndex(0, 6));
        ASSERT_TRUE(next.game.boardToKeep());
        EXPECT_FALSE(next.game.keepBoardAtClose());
        EXPECT_TRUE(std::filesystem::is_directory(path) || std::filesystem::file_size(path) == std::uintmax_t(64)
                                                                                                   << 30);
    }
    std::filesystem::remove_all(path);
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
