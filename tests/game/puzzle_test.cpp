// Today's puzzle: each board has exactly one completion, counted by a search
// of the test's own (shapes turned and mirrored here, first free cell first);
// the date alone decides the board, the same with and without the catalogue;
// the fixed pieces stay put in the game; the timed completion; the protocol.
#include "game_fixture.h"
#include "pentomino_shapes.h"

#include "files/all_answer_file.h"
#include "game/puzzle.h"
#include "game/puzzle_progress.h"
#include "game/text_protocol.h"
#include "game/texts.h"
#include "setup/block_positions.h"
#include "setup/x_placements.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using namespace mozaran;
using namespace mozaran::testing;

namespace {

// ---- An independent count of completions ------------------------------------------

struct OwnSearch {
    std::vector<std::vector<Shape>> shapes = orientations();
    char cells[8][8];
    int found = 0;
    std::string first;

    void run(std::vector<int> &free)
    {
        int x = -1, y = -1;
        for (int r = 0; r < 8 && y < 0; ++r)
            for (int c = 0; c < 8 && y < 0; ++c)
                if (cells[c][r] == '.')
                    x = c, y = r;
        if (y < 0) {
            if (found++ == 0)
                for (int r = 0; r < 8; ++r)
                    first += std::string(1, cells[0][r]) + cells[1][r] + cells[2][r] + cells[3][r] + cells[4][r] +
                             cells[5][r] + cells[6][r] + cells[7][r] + '\n';
            return;
        }
        for (std::size_t i = 0; i < free.size() && found < 3; ++i) {
            const int p = free[i];
            if (p < 0)
                continue;
            for (const Shape &s : shapes[p]) {
                bool fits = true;
                for (auto [dc, dr] : s) {
                    const int c = x + dc, r = y + dr;
                    fits = fits && c >= 0 && c < 8 && r < 8 && cells[c][r] == '.';
                }
                if (!fits)
                    continue;
                for (auto [dc, dr] : s)
                    cells[x + dc][y + dr] = PieceLetters[p];
                free[i] = -1;
                run(free);
                free[i] = p;
                for (auto [dc, dr] : s)
                    cells[x + dc][y + dr] = '.';
            }
        }
    }
};

// The completions of the puzzle's board (up to 3) and the first one's rows.
std::pair<int, std::string> ownCompletions(const Puzzle &puzzle)
{
    OwnSearch search;
    const std::string rows = boardText(puzzle.board);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            search.cells[c][r] = rows[r * 9 + c];
    std::vector<int> free;
    for (int p = 0; p < PalettePieceCount; ++p)
        if (puzzle.freePieces >> p & 1)
            free.push_back(p);
    search.run(free);
    return {search.found, search.first};
}

// The ways one free piece of the puzzle lies on its empty cells, counted
// with the test's own shapes: each drawn orientation at each place.
std::uint64_t ownFittingPlacements(const Puzzle &puzzle)
{
    const auto shapes = orientations();
    const std::string rows = boardText(puzzle.board);
    std::uint64_t count = 0;
    for (int p = 0; p < PalettePieceCount; ++p) {
        if (!(puzzle.freePieces >> p & 1))
            continue;
        for (const Shape &s : shapes[static_cast<std::size_t>(p)]) {
            for (int r = 0; r < 8; ++r) {
                for (int c = 0; c < 8; ++c) {
                    bool fits = true;
                    for (auto [dc, dr] : s)
                        fits = fits && c + dc >= 0 && c + dc < 8 && r + dr < 8 && rows[(r + dr) * 9 + c + dc] == '.';
                    count += fits;
                }
            }
        }
    }
    return count;
}

std::string catalogueDir()
{
    const std::string dir = MOZARAN_BINARY_DIR "/catalogue";
    return std::filesystem::exists(dir + "/ZUZ88_10.DAT") ? dir : std::string();
}

const std::vector<PuzzleDate> SampleDates = {
    {2000, 1, 1}, {2024, 2, 29}, {2026, 12, 15}, {2031, 7, 4}, {2099, 12, 31},
};

// ---- The puzzles ----------------------------------------------------------------------

TEST(Puzzle, EveryBoardOfTheSampleHasOneCompletionByAnIndependentSearch)
{
    for (const PuzzleDate &date : SampleDates) {
        for (int level = 1; level <= PuzzleLevelCount; ++level) {
            SCOPED_TRACE(puzzleDateText(date) + " level " + std::to_string(level));
            const auto puzzle = makePuzzle(date, level);
            ASSERT_TRUE(puzzle);
            EXPECT_EQ(__builtin_popcount(puzzle->freePieces), piecesToPlace(level));

            // Block and X where the position and placement say, fixed pieces as in the answer.
            const XPlacementRow *x = xPlacement(puzzle->blockPosition, puzzle->xPlacement);
            ASSERT_TRUE(x);
            for (BoardCell c : blockPositionRow(puzzle->blockPosition)->cells)
                EXPECT_EQ(puzzle->board[cellIndex(c)], CellBlock);
            for (BoardCell c : xCells(x->centre))
                EXPECT_EQ(puzzle->board[cellIndex(c)], 'X');
            int empty = 0;
            for (int i = 0; i < StoredBoardSize; ++i) {
                empty += puzzle->board[i] == CellEmpty;
                if (puzzle->board[i] != CellEmpty) {
                    EXPECT_EQ(puzzle->board[i], puzzle->answer[i]) << i;
                }
            }
            EXPECT_EQ(empty, 5 * piecesToPlace(level));

            const auto [count, completion] = ownCompletions(*puzzle);
            EXPECT_EQ(count, 1);
            EXPECT_EQ(completion, boardText(puzzle->answer));
            // The measure that chose this cut among the drawn ones.
            EXPECT_EQ(puzzle->fittingPlacements, ownFittingPlacements(*puzzle));
        }
    }
}

TEST(Puzzle, TheOwnSearchSeesMoreThanOneCompletionWhereThereAre)
{
    Puzzle open = *makePuzzle({2026, 12, 15}, 1);
    for (int i = 0; i < StoredBoardSize; ++i)
        if (pieceOfCode(open.board[i]) >= 0 && pieceOfCode(open.board[i]) < PalettePieceCount)
            open.board[i] = CellEmpty;
    open.freePieces = (1u << PalettePieceCount) - 1;
    EXPECT_EQ(ownCompletions(open).first, 3);
    EXPECT_GE(countCompletions(open.board, open.freePieces, 3), 3);
}

TEST(Puzzle, OneDateGivesOneBoardWithOrWithoutTheCatalogue)
{
    const std::string dir = catalogueDir();
    if (dir.empty())
        GTEST_SKIP() << "the build has not written the catalogue";
    for (const PuzzleDate &date : SampleDates) {
        for (int level = 1; level <= PuzzleLevelCount; ++level) {
            const auto files = makePuzzle(date, level, dir);
            const auto alone = makePuzzle(date, level);
            ASSERT_TRUE(files && alone);
            EXPECT_TRUE(files->fromCatalogue);
            EXPECT_FALSE(alone->fromCatalogue);
            EXPECT_EQ(files->board, alone->board) << puzzleDateText(date) << " level " << level;
            EXPECT_EQ(files->board, makePuzzle(date, level, dir)->board);
        }
    }
}

// Pinned, so that a change of the generator or of what it reads shows here
// before players see a different puzzle for a day already played.
TEST(Puzzle, TheBoardOfOneDayStaysAsItWas)
{
    const auto puzzle = makePuzzle({2026, 12, 15}, 2);
    ASSERT_TRUE(puzzle);
    EXPECT_EQ(boardText(puzzle->board), ".....XUU\n"
                                        "P...XXXU\n"
                                        "PP...XUU\n"
                                        "PP**...I\n"
                                        "ZZ**F..I\n"
                                        ".ZFFF..I\n"
                                        ".ZZF...I\n"
                                        ".......I\n");
}

// Distinct answers make distinct puzzles: a puzzle's board has one
// completion, its answer. Every year of the century, days and levels
// together: in 75 of them the year's first multiplier is drawn again (it
// shares a factor with 16146), and in 90 some day's first answer cannot make
// its level and a later one takes its place.
TEST(Puzzle, TheDaysAndLevelsOfEveryYearOfTheCenturyTakeDistinctAnswers)
{
    for (int year = PuzzleFirstYear; year <= PuzzleLastYear; ++year) {
        std::set<int> answers;
        int puzzles = 0;
        for (int n = puzzleDayNumber({year, 1, 1}); n <= puzzleDayNumber({year, 12, 31}); ++n) {
            for (int level = 1; level <= PuzzleLevelCount; ++level, ++puzzles) {
                const auto answer = puzzleAnswerNumber(puzzleDateOfDay(n), level);
                ASSERT_TRUE(answer);
                ASSERT_GE(*answer, 0);
                ASSERT_LT(*answer, TotalAnswerCount);
                answers.insert(*answer);
            }
        }
        const bool leap = year % 4 == 0; // 2000 is one, 2100 is not in the range
        EXPECT_EQ(puzzles, (leap ? 366 : 365) * PuzzleLevelCount) << year;
        EXPECT_EQ(answers.size(), std::size_t(puzzles)) << year;
    }
}

// Pinned, as the board of one day above is, for ten whole years: a change of
// the rule or of what it reads shows here, and a faster search does not. Each
// puzzle frees its level's pieces, is cut from the answer puzzleAnswerNumber
// names, and no two boards of a year are the same.
TEST(Puzzle, TenYearsOfPuzzlesStayAsTheyWere)
{
    std::uint64_t sum = 0xCBF29CE484222325ULL; // FNV-1a, 64 bits
    auto add = [&sum](std::uint8_t byte) { sum = (sum ^ byte) * 0x100000001B3ULL; };
    for (int year = 2026; year <= 2035; ++year) {
        std::set<BoardGrid> boards;
        for (int n = puzzleDayNumber({year, 1, 1}); n <= puzzleDayNumber({year, 12, 31}); ++n) {
            for (int level = 1; level <= PuzzleLevelCount; ++level) {
                const PuzzleDate date = puzzleDateOfDay(n);
                const auto puzzle = makePuzzle(date, level);
                ASSERT_TRUE(puzzle);
                ASSERT_EQ(__builtin_popcount(puzzle->freePieces), piecesToPlace(level)) << puzzleDateText(date);
                ASSERT_EQ(puzzle->answerNumber, puzzleAnswerNumber(date, level)) << puzzleDateText(date);
                boards.insert(puzzle->board);
                for (char c : puzzleDateText(date))
                    add(static_cast<std::uint8_t>(c));
                add(static_cast<std::uint8_t>(level));
                for (int i = 0; i < StoredBoardSize; ++i)
                    add(puzzle->board[i]);
            }
        }
        EXPECT_EQ(boards.size(),
                  std::size_t(puzzleDayNumber({year, 12, 31}) - puzzleDayNumber({year, 1, 1}) + 1) * PuzzleLevelCount)
            << year;
    }
    EXPECT_EQ(sum, 0x1B6BE4A70EBEC488ULL);
}

TEST(Puzzle, ADamagedCatalogueIsPassedOverForTheSameBoard)
{
    const std::string built = catalogueDir();
    if (built.empty())
        GTEST_SKIP() << "the build has not written the catalogue";
    const auto good = makePuzzle({2026, 12, 15}, 2, built);
    ASSERT_TRUE(good && good->fromCatalogue);
    const XPlacementRow *x = xPlacement(good->blockPosition, good->xPlacement);
    ASSERT_LT(x->rangeFirst, x->rangeLast);

    // Two records of the placement swapped: each is still a sound answer, the order is not.
    ScratchDir dir;
    const std::string name = blockPositionRow(good->blockPosition)->datFileName;
    std::ifstream in(built + "/" + name, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int a = good->answerRecord, b = a == x->rangeLast ? a - 1 : a + 1;
    std::swap_ranges(bytes.begin() + a * AllAnswerRecordSize, bytes.begin() + (a + 1) * AllAnswerRecordSize,
                     bytes.begin() + b * AllAnswerRecordSize);
    std::ofstream(dir.file(name), std::ios::binary) << bytes;

    const auto damaged = makePuzzle({2026, 12, 15}, 2, dir.path());
    ASSERT_TRUE(damaged);
    EXPECT_FALSE(damaged->fromCatalogue);
    EXPECT_EQ(damaged->board, good->board);
}

TEST(Puzzle, DatesAreReadOnlyWhole)
{
    const struct {
        const char *text;
        bool good;
    } cases[] = {
        {"2000-01-01", true},  {"2099-12-31", true},   {"2024-02-29", true},  {"2026-02-29", false},
        {"1999-12-31", false}, {"2100-01-01", false},  {"2026-1-15", false},  {"2026-13-01", false},
        {"2026-04-31", false}, {"2026-12-15 ", false}, {"2026/12/15", false}, {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parsePuzzleDate(c.text).has_value(), c.good) << c.text;
    EXPECT_EQ(puzzleDateText(*parsePuzzleDate("2024-02-29")), "2024-02-29");
    EXPECT_FALSE(makePuzzle({2026, 2, 29}, 1));
    EXPECT_FALSE(makePuzzle({2026, 12, 15}, 4));

    // Day numbers run without a gap over the century, leap days included.
    PuzzleDate previous{2000, 1, 1};
    for (int n = 1; n <= puzzleDayNumber({2099, 12, 31}); ++n) {
        const PuzzleDate d = puzzleDateOfDay(n);
        ASSERT_TRUE(isPuzzleDate(d));
        ASSERT_EQ(puzzleDayNumber(d), n);
        ASSERT_TRUE(d.day == previous.day + 1 || d.day == 1) << puzzleDateText(d);
        previous = d;
    }
    EXPECT_EQ(puzzleDayNumber({2099, 12, 31}), 36524);
}

// ---- The puzzle in the game -----------------------------------------------------------

struct PuzzlePlay : Play {
    PuzzlePlay()
    {
        game.setSecondsClock([this] { return now; });
        puzzle = *makePuzzle({2026, 12, 15}, 2);
        EXPECT_TRUE(game.startPuzzle(puzzle, asker));
    }

    // One fixed piece of the puzzle and one the player places.
    int fixedPiece() const
    {
        for (int p = 0; p < PalettePieceCount; ++p)
            if (!(puzzle.freePieces >> p & 1))
                return p;
        return -1;
    }
    // Places the piece of the answer on the first empty cell.
    void placeNext()
    {
        const auto piece = hintPiece(game.board(), puzzle.answer);
        ASSERT_TRUE(piece);
        ASSERT_TRUE(game.choose(piece->piece, piece->orientation));
        game.pressCell(piece->anchor);
    }
    void expectPuzzleBoard(const char *what)
    {
        EXPECT_EQ(game.board(), puzzle.board) << what;
        for (int p = 0; p < PalettePieceCount; ++p)
            EXPECT_EQ(game.pieceStatus()[p], puzzle.freePieces >> p & 1 ? PieceFree : PieceUsed) << what << " " << p;
    }

    Puzzle puzzle;
    ScriptedAsker asker;
    std::int64_t now = 5000;
};

class PuzzleGame : public ::testing::Test, protected PuzzlePlay {};

TEST_F(PuzzleGame, StartsReadyWithTheFixedPiecesShownUsed)
{
    const auto shown = game.takeChanges();
    expectPuzzleBoard("start");
    EXPECT_EQ(game.playState(), psReady);
    EXPECT_EQ(game.blockPosition(), puzzle.blockPosition);
    EXPECT_EQ(game.playerPlacedCount(), 0);
    EXPECT_FALSE(game.allowed(Command::MirrBtn));
    EXPECT_EQ(messageText(game.message()), "今日のパズル！ あと6個で完成");
    const auto reset = std::find(shown.begin(), shown.end(), ViewChange{ViewChange::PaletteReset, 0});
    ASSERT_NE(reset, shown.end());
    for (int p = 0; p < PalettePieceCount; ++p)
        EXPECT_EQ(std::count(reset, shown.end(), ViewChange{ViewChange::SlotNot, p}),
                  puzzle.freePieces >> p & 1 ? 0 : 1)
            << p;
    EXPECT_TRUE(asker.asked.empty());
}

TEST_F(PuzzleGame, PaletteBoardAndBackLeaveTheFixedPiecesInPlace)
{
    const int fixed = fixedPiece();
    int cell = 0;
    while (game.board()[cell] != PieceLetters[fixed])
        ++cell;

    game.palettePress(fixed);
    game.paletteRelease();
    expectPuzzleBoard("palette");
    EXPECT_EQ(game.message().id, Message::PieceLocked);
    game.pieceKey(fixed);
    expectPuzzleBoard("letter key");
    EXPECT_EQ(game.message().id, Message::PieceLocked);
    game.pressCell(cell);
    expectPuzzleBoard("board press");
    game.undoLastPiece();
    expectPuzzleBoard("back with none of the player's");
    EXPECT_EQ(game.message().id, Message::PieceLocked);

    placeNext();
    EXPECT_EQ(game.playerPlacedCount(), 1);
    game.undoLastPiece();
    expectPuzzleBoard("back of the player's piece");
    game.undoLastPiece();
    expectPuzzleBoard("back once more");
}

TEST_F(PuzzleGame, TheAnalysisFindsTheOneCompletionAndPutsTheBoardBack)
{
    placeNext();
    const BoardGrid before = game.board();
    const auto status = game.pieceStatus();
    asker.answer = [](Question q) { return q == Question::GoOnAnalysing; };
    game.runAnalysis(asker);
    EXPECT_EQ(std::count(asker.asked.begin(), asker.asked.end(), Question::SaveCompletion), 1);
    EXPECT_EQ(game.board(), before);
    EXPECT_EQ(game.pieceStatus(), status);
    game.undoLastPiece();
    expectPuzzleBoard("after the analysis");
}

TEST_F(PuzzleGame, TheCompletionIsTimedFromTheFirstMoveAndCanBeSaved)
{
    now = 6000; // waiting before the first move costs nothing
    game.takeChanges();
    for (int i = 0; i < piecesToPlace(2); ++i) {
        if (i == 1)
            now += 151;
        placeNext();
    }
    EXPECT_EQ(game.board(), puzzle.answer);
    ASSERT_TRUE(game.puzzleInPlay() && game.puzzleInPlay()->solved);
    EXPECT_EQ(game.puzzleInPlay()->seconds, 151);
    EXPECT_EQ(messageText(game.message()), "パズル完成！ 2分31秒");
    const auto shown = game.takeChanges();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), ViewChange{ViewChange::PuzzleSolved, 0}), 1);

    game.saveForm(asker);
    EXPECT_TRUE(std::filesystem::exists(dir.file(blockPositionRow(puzzle.blockPosition)->ansFileName)));
}

TEST_F(PuzzleGame, LeavingAfterPlacingAsksFirst)
{
    // Nothing of the player's on the board: the block choice asks nothing.
    game.choiceRect(asker);
    EXPECT_TRUE(asker.asked.empty());
    EXPECT_FALSE(game.puzzleInPlay());

    ASSERT_TRUE(game.startPuzzle(puzzle, asker));
    placeNext();
    asker.answer = [](Question) { return false; };
    game.choiceRect(asker);
    EXPECT_FALSE(game.startPuzzle(*makePuzzle({2026, 12, 16}, 1), asker));
    EXPECT_EQ(asker.asked, (std::vector<Question>{Question::NewSet, Question::NewSet}));
    EXPECT_TRUE(game.puzzleInPlay());
    EXPECT_EQ(game.playerPlacedCount(), 1);

    asker.answer = {};
    game.newSet(asker);
    EXPECT_FALSE(game.puzzleInPlay());
    EXPECT_EQ(game.playState(), psPlaceX);
}

TEST_F(PuzzleGame, RestartPutsTheFixedPiecesAloneAndTheClockAtZero)
{
    EXPECT_TRUE(game.allowed(Command::RestartPuzzle));
    now = 6000;
    placeNext();
    now = 6040;
    placeNext();
    EXPECT_EQ(game.puzzleSeconds(), 40);
    game.undoLastPiece();
    ASSERT_TRUE(game.allowed(Command::Redo));

    // Not yet solved, pieces of the player's: the question first, and No keeps all.
    asker.answer = [](Question) { return false; };
    game.restartPuzzle(asker);
    EXPECT_EQ(asker.asked, std::vector<Question>{Question::NewSet});
    EXPECT_EQ(game.playerPlacedCount(), 1);
    asker.answer = {};
    game.restartPuzzle(asker);
    expectPuzzleBoard("restarted");
    EXPECT_EQ(game.puzzleSeconds(), 0);
    EXPECT_FALSE(game.puzzleInPlay()->clockRunning);
    EXPECT_FALSE(game.allowed(Command::Redo));
    EXPECT_EQ(messageText(game.message()), "今日のパズル！ あと6個で完成");
    EXPECT_EQ(game.piecesLeft(), 6);

    // Timed afresh from the next first move; solved, then restarted without a question and solved again.
    now = 7000;
    for (int i = 0; i < piecesToPlace(2); ++i) {
        placeNext();
        now += 10;
    }
    ASSERT_TRUE(game.puzzleInPlay()->solved);
    EXPECT_EQ(game.puzzleInPlay()->seconds, 50);
    EXPECT_EQ(game.piecesLeft(), 0);
    asker.asked.clear();
    game.restartPuzzle(asker);
    EXPECT_TRUE(asker.asked.empty());
    EXPECT_FALSE(game.puzzleInPlay()->solved);
    game.takeChanges();
    for (int i = 0; i < piecesToPlace(2); ++i)
        placeNext();
    EXPECT_EQ(game.message().id, Message::PuzzleSolved);
    const auto shown = game.takeChanges();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), ViewChange{ViewChange::PuzzleSolved, 0}), 1);
}

TEST_F(PuzzleGame, RestartNeedsAPuzzleAndNoDrag)
{
    placeNext();
    const auto piece = hintPiece(game.board(), puzzle.answer);
    ASSERT_TRUE(game.choose(piece->piece, piece->orientation));
    game.pressOrientation(piece->orientation);
    ASSERT_EQ(game.playState(), psDragging);
    EXPECT_FALSE(game.allowed(Command::RestartPuzzle));
    game.takeChanges();
    game.restartPuzzle();
    EXPECT_TRUE(game.takeChanges().empty());
    EXPECT_EQ(game.playerPlacedCount(), 1);

    // A selection in hand is cancelled, as a new start cancels it.
    game.rightPress();
    game.restartPuzzle();
    EXPECT_EQ(game.playState(), psReady);
    EXPECT_EQ(game.selectedPiece(), NoSelection);
    expectPuzzleBoard("restarted from a choice");

    ScriptedAsker yes;
    game.newSet(yes);
    EXPECT_FALSE(game.allowed(Command::RestartPuzzle));
    const BoardGrid cleared = game.board();
    game.restartPuzzle();
    EXPECT_EQ(game.board(), cleared);
    EXPECT_FALSE(game.puzzleInPlay());
}

// A board that is solved or complete is left, or another puzzle started over
// it, without a question; one with the player's pieces still open asks. Off a
// puzzle, the block choice asks nothing and a new game asks, as ever.
TEST(PuzzleQuestions, NoneOverASolvedPuzzleOrACompleteBoard)
{
    const Puzzle other = *makePuzzle({2026, 12, 16}, 1);
    const auto solve = [](PuzzlePlay &t) {
        for (int i = 0; i < piecesToPlace(2); ++i)
            t.placeNext();
    };
    const struct {
        const char *board;
        std::function<void(PuzzlePlay &)> reach;
        std::array<bool, 3> asks; // another puzzle, the block choice, a new game
        Question question = Question::NewSet;
    } boards[] = {
        {"a puzzle solved", solve, {false, false, false}},
        {"a puzzle solved, then a piece taken back",
         [&](PuzzlePlay &t) {
             solve(t);
             t.game.undoLastPiece();
         },
         {false, false, false}},
        {"a puzzle under way", [](PuzzlePlay &t) { t.placeNext(); }, {true, true, true}},
        // Not saved: the question says so.
        {"a complete board of the player's",
         [](PuzzlePlay &t) {
             t.game.choiceRect();
             t.playAnswer(11);
         },
         {false, false, true},
         Question::NewSetUnsaved},
        {"a board of the player's under way",
         [](PuzzlePlay &t) {
             t.game.choiceRect();
             t.playAnswer(4);
         },
         {true, false, true}},
    };
    const std::pair<const char *, std::function<void(Game &, Asker &)>> leaves[] = {
        {"another puzzle", [&](Game &g, Asker &a) { EXPECT_TRUE(g.startPuzzle(other, a)); }},
        {"the block choice", [](Game &g, Asker &a) { g.choiceRect(a); }},
        {"a new game", [](Game &g, Asker &a) { g.newSet(a); }},
    };
    for (const auto &b : boards) {
        for (std::size_t l = 0; l < std::size(leaves); ++l) {
            SCOPED_TRACE(std::string(b.board) + ", " + leaves[l].first);
            PuzzlePlay t;
            b.reach(t);
            ScriptedAsker asker;
            leaves[l].second(t.game, asker);
            EXPECT_EQ(asker.asked, b.asks[l] ? std::vector<Question>{b.question} : std::vector<Question>{});
        }
    }
}

TEST_F(PuzzleGame, TheClockLeavesOutThePauses)
{
    game.setClockPaused(true); // minimised before the first move: nothing runs yet
    now = 6000;
    game.setClockPaused(false);
    EXPECT_EQ(game.puzzleSeconds(), 0);
    placeNext(); // the clock starts at 6000
    now = 6100;
    EXPECT_EQ(game.puzzleSeconds(), 100);
    game.setClockPaused(true);
    now = 9000;
    EXPECT_EQ(game.puzzleSeconds(), 100);
    game.setClockPaused(true); // twice changes nothing
    game.setClockPaused(false);
    now = 9050;
    EXPECT_EQ(game.puzzleSeconds(), 150);
    while (!game.puzzleInPlay()->solved)
        placeNext();
    EXPECT_EQ(game.puzzleInPlay()->seconds, 150);
    EXPECT_EQ(messageText(game.message()), "パズル完成！ 2分30秒");
    now = 20000;
    EXPECT_EQ(game.puzzleSeconds(), 150);
    game.setClockPaused(true);
    game.setClockPaused(false);
    EXPECT_EQ(game.puzzleSeconds(), 150);
}

TEST_F(PuzzleGame, RedoPutsBackThePlayersPiecesOnlyAndSolves)
{
    // Back down to the fixed pieces, which stay; redo all the player's, then the last piece solves.
    for (int i = 0; i < piecesToPlace(2) - 1; ++i)
        placeNext();
    for (int i = 0; i < PalettePieceCount; ++i)
        game.undoLastPiece();
    expectPuzzleBoard("taken back");
    EXPECT_EQ(game.redoPieces().size(), std::size_t(piecesToPlace(2) - 1));
    while (game.allowed(Command::Redo))
        game.redo();
    EXPECT_EQ(game.piecesLeft(), 1);
    placeNext();
    EXPECT_EQ(game.board(), puzzle.answer);
    EXPECT_EQ(game.message().id, Message::PuzzleSolved);
}

// ---- The protocol ---------------------------------------------------------------------

// The solve's time: the Japanese counts minutes and seconds as they are; a form
// written m:ss gives its seconds two digits.
TEST(PuzzleTime, SecondsAfterAColonTakeTwoDigits)
{
    struct Case {
        int seconds;
        const char *form, *shown;
    };
    const Case cases[] = {
        {65, "パズル完成！ %1分%2秒", "パズル完成！ 1分5秒"},
        {65, "Puzzle solved in %1:%2!", "Puzzle solved in 1:05!"},
        {3599, "Puzzle solved in %1:%2!", "Puzzle solved in 59:59!"},
        {600, "Puzzle solved in %1:%2!", "Puzzle solved in 10:00!"},
        {9, "%1 min %2 s", "0 min 9 s"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(withMessageArguments(c.form, {Message::PuzzleSolved, c.seconds, {}}), c.shown) << c.form;
    EXPECT_EQ(messageText({Message::PuzzleSolved, 65, {}}), "パズル完成！ 1分5秒");
}

TEST(PuzzleProtocol, SetsUpRefusesTheFixedPiecesAndAnswersTheSolve)
{
    const Puzzle puzzle = *makePuzzle({2026, 12, 15}, 1);
    ScratchDir dir;
    Game game(dir.path());
    std::string script = "puzzle 2026-12-15 1\nboard\n";
    const char fixed = PieceLetters[__builtin_ctz(~puzzle.freePieces)];
    script += std::string("remove ") + fixed + "\nundo\n";
    BoardGrid grid = puzzle.board;
    std::string expected = "今日のパズル！ あと4個で完成\n" + boardText(puzzle.board) +
                           "その駒は動かせませんよ！\n"
                           "その駒は動かせませんよ！\n";
    for (int i = 0; i < 4; ++i) {
        const auto p = *hintPiece(grid, puzzle.answer);
        script += std::string("place ") + PieceLetters[p.piece] + ' ' + std::to_string(p.orientation + 1) + ' ' +
                  std::to_string(p.anchor / GridStride) + ' ' + std::to_string(p.anchor % GridStride) + '\n';
        for (int at = 0; at < StoredBoardSize; ++at)
            if (puzzle.answer[at] == PieceLetters[p.piece])
                grid[at] = puzzle.answer[at];
        if (i < 3)
            expected += "\n"; // a quip, left out below
    }
    std::istringstream in(script);
    std::ostringstream out, err;
    game.setDraw([](int) { return 0; });
    game.setSecondsClock([] { return 0; });
    EXPECT_EQ(playCommands(game, in, out, err), 0) << err.str();
    std::string lines = out.str();
    // The quips of the first three pieces are the first rows of the table: drop them to compare.
    std::istringstream got(lines);
    std::string line, kept;
    int n = 0;
    while (std::getline(got, line)) {
        ++n;
        kept += (n >= 12 && n <= 14 ? "" : line) + "\n";
    }
    EXPECT_EQ(kept, expected + "パズル完成！ 0分0秒\n");
}

TEST(PuzzleProtocol, AMalformedDateOrLevelStopsTheReader)
{
    for (const char *line : {"puzzle 2026-02-30 1", "puzzle 2026-12-15 0", "puzzle 2026-12-15 4", "puzzle 26-12-15 1",
                             "puzzle 2026-12-15", "puzzle 2026-12-15 1 1"}) {
        ScratchDir dir;
        Game game(dir.path());
        std::istringstream in(std::string("block 1\n") + line + "\nboard\n");
        std::ostringstream out, err;
        EXPECT_EQ(playCommands(game, in, out, err), 2) << line;
        EXPECT_NE(err.str().find("line 2: puzzle takes a date"), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "駒Ｘを置く位置を＊から選択\n") << line;
    }
}

} // namespace

namespace {

TEST(PuzzleRecord, TheRunOfDaysCountsAnyLevelAndWaitsForToday)
{
    PuzzleRecords records;
    for (const auto &[date, level] : std::vector<std::pair<PuzzleDate, int>>{
             {{2026, 12, 13}, 3}, {{2026, 12, 14}, 1}, {{2026, 12, 14}, 2}, {{2026, 12, 11}, 1}, {{2026, 12, 31}, 1}})
        keepPuzzleTime(records, puzzleRecordKey(date, level), 60);
    EXPECT_EQ(puzzleSolvedRun(records, {2026, 12, 15}), 2); // today still open
    keepPuzzleTime(records, puzzleRecordKey({2026, 12, 15}, 2), 60);
    EXPECT_EQ(puzzleSolvedRun(records, {2026, 12, 15}), 3);
    EXPECT_EQ(puzzleSolvedRun(records, {2026, 12, 17}), 0);
    EXPECT_EQ(puzzleSolvedRun(records, {2000, 1, 1}), 0);
    EXPECT_EQ(puzzleBestTime(records, {2026, 12, 14}, 2), 60);
    EXPECT_FALSE(puzzleBestTime(records, {2026, 12, 14}, 3));
}

} // namespace
