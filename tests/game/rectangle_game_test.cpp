// A game on the rectangles: placing all twelve pieces, the refusals, undo and
// redo, the hint towards a solution not yet saved, saves refused in any turn
// or mirror, the dead-end warning, the analysis of a partial board, and
// today's puzzle of a whole year on every rectangle, each checked against the
// catalogue: exactly one solution agrees with its fixed pieces.
#include "files/answer_file.h"
#include "game/rectangle_game.h"

#include "game_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace mozaran {
namespace {

using testing::ScratchDir;

// Dereferences the lookup without a check, so every caller here passes a rectangle name the table
// is expected to hold, such as "6x10" or "3x20".
const BoardShape &named(const char *name) { return *rectangleNamed(name); }

const std::vector<Form> &catalogueOf(const BoardShape &shape)
{
    // One cached catalogue per rectangle for the whole run. An empty vector marks a shape not yet
    // computed, so the first test that asks builds it.
    static std::array<std::vector<Form>, RectangleCount> forms;
    std::vector<Form> &f = forms[rectangleIndex(shape)];
    if (f.empty())
        f = distinctSolutions(shape);
    return f;
}

std::vector<int> cellsOf(const Form &form, int piece)
{
    std::vector<int> cells;
    for (std::size_t i = 0; i < form.size(); ++i)
        if (form[i] == PieceLetters[piece])
            cells.push_back(static_cast<int>(i));
    return cells;
}

// The moves that lay `form`, pieces in index order.
std::vector<RectanglePlacement> movesOf(const BoardShape &shape, const Form &form)
{
    std::vector<RectanglePlacement> moves;
    // Dereferences placementOf, so the form must hold each of the twelve pieces in a shape the
    // table knows. The first test below checks this for every image of every 6x10 solution.
    for (int p = 0; p < PieceCount; ++p)
        moves.push_back(*placementOf(shape, p, cellsOf(form, p)));
    return moves;
}

struct RectanglePlay {
    // dir is declared before game, so the scratch directory exists when the game is built with its
    // path. Swapping the two members would hand the game a path from an object not yet
    // constructed.
    explicit RectanglePlay(const char *name) : game(named(name), dir.path(), catalogueOf(named(name)))
    {
        game.setDraw([](int) { return 0; });
        game.setClock([] { return LocalTime{2026, 12, 18, 10, 30}; });
        // The lambda reads the member at each call, so a test moves the game's clock by changing
        // t.seconds between moves.
        game.setSecondsClock([this] { return seconds; });
    }
    void play(const Form &form)
    {
        for (const RectanglePlacement &m : movesOf(game.shape(), form))
            ASSERT_TRUE(game.place(m)) << PieceLetters[m.piece];
    }
    ScratchDir dir;
    RectangleGame game;
    std::int64_t seconds = 100;
};

TEST(RectangleGame, EveryPieceOfEverySolutionLiesInOneOrientationOfTheTable)
{
    const BoardShape &shape = named("6x10");
    // A round trip for every image of every 6x10 solution: cells to a placement with placementOf,
    // then back to cells with placementCells. Those are sorted to match cellsOf's ascending order
    // and must equal where they started.
    for (const Form &solution : catalogueOf(shape))
        for (int s = 0; s < RectangleSymmetryCount; ++s) {
            const Form form = formImage(shape, solution, s);
            for (int p = 0; p < PieceCount; ++p) {
                const auto placement = placementOf(shape, p, cellsOf(form, p));
                ASSERT_TRUE(placement) << form << ' ' << PieceLetters[p];
                const auto cells = placementCells(shape, *placement);
                std::vector<int> got(cells->begin(), cells->end());
                std::sort(got.begin(), got.end());
                ASSERT_EQ(got, cellsOf(form, p));
            }
        }
}

TEST(RectangleGame, PlacementsRefusedOffTheBoardOnAPieceOrTwice)
{
    RectanglePlay t("3x20");
    RectangleGame &g = t.game;
    const int i = pieceOfCode('I'), x = pieceOfCode('X');
    EXPECT_TRUE(g.place({i, 0, 15, 0})); // columns 15..19
    EXPECT_EQ(g.message().id, Message::Quip);
    const RectanglePlacement refused[] = {
        {i, 0, 16, 1}, // its last cell past column 19
        {i, 1, 0, 0},  // five rows on a board of three
        {x, 0, 14, 1}, // its right arm on the I
        {x, 0, 0, 0},  // its top arm above row 0
        {i, 0, 0, 2},  // the I twice
        {x, 1, 0, 1},  // the X has one orientation
    };
    for (const RectanglePlacement &p : refused) {
        EXPECT_FALSE(g.place(p)) << p.piece << ' ' << p.orientation << ' ' << p.column << ' ' << p.row;
        EXPECT_EQ(g.message().id, Message::CannotPlace);
    }
    EXPECT_TRUE(g.place({x, 0, 0, 1}));
    // board() is row-major, twenty cells to a row on 3x20, with '.' for empty. The X anchored at
    // column 0, row 1 covers column 1 of row 0 and columns 0..2 of row 1, so its anchor is the
    // left arm.
    EXPECT_EQ(g.board().substr(0, 20), ".X.............IIIII");
    EXPECT_EQ(g.board().substr(20, 20), "XXX.................");
}

TEST(RectangleGame, UndoRedoAndRemoveAndTheTwelfthPiece)
{
    RectanglePlay t("6x10");
    RectangleGame &g = t.game;
    const Form solution = catalogueOf(g.shape())[100];
    const auto moves = movesOf(g.shape(), solution);
    EXPECT_FALSE(g.undo());
    EXPECT_EQ(g.message().id, Message::EmptyBoard);
    // Places the first eleven moves (k from 0 to 10). Two undos then take back moves 10 and 9,
    // leaving nine, and the redo brings move 9 back.
    for (std::size_t k = 0; k + 1 < moves.size(); ++k)
        ASSERT_TRUE(g.place(moves[k]));
    ASSERT_TRUE(g.undo());
    ASSERT_TRUE(g.undo());
    EXPECT_EQ(g.placedCount(), 9);
    ASSERT_TRUE(g.redo());
    EXPECT_TRUE(g.remove(moves[0].piece));
    EXPECT_FALSE(g.redo()) << "a removal drops what waits";
    EXPECT_FALSE(g.remove(moves[0].piece));
    // Putting move 0 back restores ten pieces, so moves 10 and 11 finish the board, and the
    // twelfth placement answers with a congratulation.
    ASSERT_TRUE(g.place(moves[0]));
    ASSERT_TRUE(g.place(moves[10]));
    ASSERT_TRUE(g.place(moves[11]));
    EXPECT_EQ(g.message().id, Message::Congratulation);
    EXPECT_TRUE(g.complete());
    EXPECT_EQ(g.board(), solution);
}

TEST(RectangleGame, SaveRefusesTheSameSolutionInEveryTurnAndMirror)
{
    RectanglePlay t("5x12");
    RectangleGame &g = t.game;
    const Form solution = catalogueOf(g.shape())[500];
    EXPECT_FALSE(g.save());
    EXPECT_EQ(g.message().id, Message::NotComplete);
    t.play(formImage(g.shape(), solution, 1));
    EXPECT_TRUE(g.save());
    EXPECT_EQ(g.progress().found, 1);
    EXPECT_EQ(g.progress().total, 1010);
    // Image 1 is in the loop too: replaying the very board already saved is refused the same way
    // as its other turns and mirrors.
    for (int s = 0; s < RectangleSymmetryCount; ++s) {
        g.clear();
        t.play(formImage(g.shape(), solution, s));
        EXPECT_FALSE(g.save()) << s;
        EXPECT_EQ(g.message().id, Message::SameSaved);
    }
    std::string bytes;
    FileStatus status;
    ASSERT_TRUE(readWholeFile(t.dir.file("RECT5X12.ANS"), bytes, status, FormFileSizeLimit));
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(AnswerRecordSize));
    const AnswerRecord record = AnswerRecord::fromBytes(bytes.data());
    EXPECT_EQ(record.code(), "0501");
    // The record keeps the board as it was laid, in image 1, not in the catalogue's own
    // orientation of the solution.
    EXPECT_EQ(formOfRecord(g.shape(), record), formImage(g.shape(), solution, 1));

    // Another game in the same directory sees the save too.
    RectangleGame again(g.shape(), t.dir.path(), catalogueOf(g.shape()));
    EXPECT_EQ(again.progress().found, 1);
}

TEST(RectangleGame, HintLeadsToASolutionNotYetSavedThenToAnyWhenAllAre)
{
    RectanglePlay t("3x20");
    RectangleGame &g = t.game;
    // The first two rounds must each be hinted to a different unsaved solution. The third, with
    // found at 2, may only reach one already saved.
    std::set<Form> saved;
    for (int round = 0; round < 3; ++round) {
        g.clear();
        for (int k = 0; k < PieceCount; ++k) {
            const auto hint = g.hint();
            ASSERT_TRUE(hint) << round << ' ' << k;
            EXPECT_EQ(g.message(), (MessageLine{Message::HintPiece, hint->piece, {}}));
            ASSERT_TRUE(g.place(*hint));
        }
        // canonicalForm folds a board and its turns and mirrors into one form, so a mirror image
        // of a saved solution counts as saved.
        const Form canonical = canonicalForm(g.shape(), g.board());
        if (round < 2)
            EXPECT_TRUE(saved.insert(canonical).second) << "hinted to a saved solution";
        else
            EXPECT_TRUE(saved.count(canonical));
        g.save();
    }
    EXPECT_EQ(g.progress().found, 2);
    // All twelve pieces are still on the board from round 2, so there is nothing left to hint.
    EXPECT_FALSE(g.hint());
    EXPECT_EQ(g.message().id, Message::AlreadyComplete);
}

TEST(RectangleGame, DeadEndWarningAndTheAnalysisOfAPartialBoard)
{
    RectanglePlay t("6x10");
    RectangleGame &g = t.game;
    const int i = pieceOfCode('I'), x = pieceOfCode('X');
    // The X in the corner's reach leaves a cell no piece can cover.
    g.setDeadEndWarning(true);
    // Anchored at its left arm in column 0, row 1, the X shuts cell (0,0) in between its top arm,
    // its left arm and the corner. No completion exists, and the warning fires at once.
    ASSERT_TRUE(g.place({x, 0, 0, 1}));
    EXPECT_EQ(g.message().id, Message::NoCompletion);
    EXPECT_FALSE(g.hint());
    EXPECT_EQ(g.message().id, Message::NoCompletion);
    g.clear();
    ASSERT_TRUE(g.place({i, 0, 0, 0}));
    EXPECT_EQ(g.message().id, Message::Quip);

    // A solution with three pieces taken off: the analysis finds it among
    // its completions, each a board of the catalogue holding the rest as it was.
    const Form solution = catalogueOf(g.shape())[7];
    Form partial = solution;
    for (char c : std::string("TWZ"))
        std::replace(partial.begin(), partial.end(), c, FormEmpty);
    // completionsOf is asked with AllPieces for every way to finish the fifteen empty cells left
    // by T, W and Z. The original solution must be one of them.
    const auto completions = completionsOf(g.shape(), partial, AllPieces);
    EXPECT_NE(std::find(completions.begin(), completions.end(), solution), completions.end());
    for (const Form &c : completions) {
        EXPECT_NE(solutionNumber(g.shape(), catalogueOf(g.shape()), c), 0) << c;
        for (std::size_t k = 0; k < c.size(); ++k) {
            if (partial[k] != FormEmpty) {
                EXPECT_EQ(c[k], partial[k]);
            }
        }
    }
    EXPECT_EQ(completionsOf(g.shape(), partial, AllPieces, 1).size(), 1u);
}

// The boards of the catalogue's solutions (in all four images) that agree
// with every fixed cell of `board`.
int catalogueCompletions(const std::vector<Form> &allBoards, const Form &board)
{
    // With no fixed cell, all_of is true for every image, so an empty board would count all of
    // allBoards.
    std::vector<int> fixed;
    for (std::size_t i = 0; i < board.size(); ++i)
        if (board[i] != FormEmpty)
            fixed.push_back(static_cast<int>(i));
    return static_cast<int>(std::count_if(allBoards.begin(), allBoards.end(), [&](const Form &image) {
        return std::all_of(fixed.begin(), fixed.end(), [&](int i) { return image[i] == board[i]; });
    }));
}

TEST(RectanglePuzzle, EveryDayOfAYearOnEveryRectangleHasExactlyOneCompletion)
{
    // For each rectangle, every day of 2027 at every level must give a puzzle whose fixed cells
    // agree with exactly one image of one solution. The answer is then unique even counting turns
    // and mirrors.
    for (const BoardShape &shape : Rectangles) {
        SCOPED_TRACE(shape.name);
        std::vector<Form> allBoards;
        for (const Form &solution : catalogueOf(shape))
            for (int s = 0; s < RectangleSymmetryCount; ++s)
                allBoards.push_back(formImage(shape, solution, s));
        std::set<Form> boards;
        std::set<int> solutions;
        int puzzles = 0;
        for (int day = puzzleDayNumber({2027, 1, 1}); day <= puzzleDayNumber({2027, 12, 31}); ++day) {
            const PuzzleDate date = puzzleDateOfDay(day);
            for (int level = 1; level <= PuzzleLevelCount; ++level) {
                const auto puzzle = makeRectanglePuzzle(shape, catalogueOf(shape), date, level);
                ASSERT_TRUE(puzzle) << puzzleDateText(date) << ' ' << level;
                // freePieces is a bit mask of the pieces left to place, one bit per piece index.
                // Its popcount must equal what piecesToPlace gives for the level.
                ASSERT_EQ(__builtin_popcount(puzzle->freePieces), piecesToPlace(level));
                ASSERT_EQ(catalogueCompletions(allBoards, puzzle->board), 1) << puzzleDateText(date) << ' ' << level;
                ASSERT_EQ(solutionNumber(shape, catalogueOf(shape), puzzle->answer), puzzle->solution);
                boards.insert(puzzle->board);
                solutions.insert(puzzle->solution);
                ++puzzles;
            }
        }
        // Days and levels rarely meet on one board; on 3x20 its eight boards bound how far they differ.
        EXPECT_GT(boards.size(), shape.solutions > 2 ? 1000u : 300u);
        // A year holds 365 times PuzzleLevelCount puzzles. Only where the catalogue has at least
        // that many solutions must every puzzle use a different one.
        if (shape.solutions >= puzzles) {
            EXPECT_EQ(solutions.size(), static_cast<std::size_t>(puzzles))
                << "two puzzles of the year share a solution";
        }
    }
}

TEST(RectanglePuzzle, StableForADateAndPlayedWithItsPiecesFixed)
{
    const BoardShape &shape = named("4x15");
    // The same shape, date and level give the same board, so the puzzle follows from its inputs
    // alone.
    const auto a = makeRectanglePuzzle(shape, catalogueOf(shape), {2031, 7, 9}, 2);
    const auto b = makeRectanglePuzzle(shape, catalogueOf(shape), {2031, 7, 9}, 2);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->board, b->board);
    EXPECT_NE(a->board, makeRectanglePuzzle(shape, catalogueOf(shape), {2031, 7, 9}, 3)->board);
    EXPECT_FALSE(makeRectanglePuzzle(shape, catalogueOf(shape), {1999, 12, 31}, 1));
    EXPECT_FALSE(makeRectanglePuzzle(shape, catalogueOf(shape), {2031, 7, 9}, 4));

    RectanglePlay t("4x15");
    RectangleGame &g = t.game;
    g.startPuzzle(*a);
    EXPECT_EQ(g.message(), (MessageLine{Message::PuzzleStarted, 6, {}}));
    EXPECT_EQ(g.board(), a->board);
    // The lowest-indexed fixed piece is taken from the bits of AllPieces outside freePieces.
    // __builtin_ctz of 0 is undefined, so this needs a level that fixes at least one piece.
    const int fixedPiece = __builtin_ctz(~a->freePieces & AllPieces);
    EXPECT_FALSE(g.remove(fixedPiece));
    EXPECT_EQ(g.message().id, Message::PieceLocked);
    EXPECT_FALSE(g.undo());
    std::vector<RectanglePlacement> rest;
    for (const RectanglePlacement &m : movesOf(shape, a->answer))
        if ((a->freePieces >> m.piece) & 1u)
            rest.push_back(m);
    for (const RectanglePlacement &m : rest) {
        // Ten seconds pass on the game's clock before each placement; the solved message carries
        // 50.
        t.seconds += 10;
        ASSERT_TRUE(g.place(m));
    }
    EXPECT_EQ(g.message(), (MessageLine{Message::PuzzleSolved, 50, {}}));
}

} // namespace
} // namespace mozaran
