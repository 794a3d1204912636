/*
 * Tests the completion search, hint choice and free-piece reading against answers from the
 * catalogue and against a plain reference search. Helpers build grids holding a block and an X,
 * and place pieces by their orientation offsets. A reference counter always covers the first empty
 * cell, and a checker re-derives the orientation of each piece in a proposed completion. The
 * search and the 8x8 enumerator are built once as function-local statics and shared by all tests.
 */
#include "core/catalogue.h"
#include "core/completion.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace mozaran;

namespace {

// One bit per palette piece, set while that piece is free, the same form as the freePieces masks
// the search takes.
constexpr unsigned AllPalette = (1u << PalettePieceCount) - 1;
const BoardCell CentreBlock{3, 3};

const CompletionSearch &search()
{
    // Built on first use and shared by every test, which call only its const methods.
    static const CompletionSearch s;
    return s;
}

const TilingEnumerator &board8x8()
{
    static const TilingEnumerator board(8, 8);
    return board;
}

// The block goes in first and the X second, so an X overlapping the block would overwrite it;
// callers pass placements that do not overlap.
BoardGrid blockAndX(BoardCell block, BoardCell centre)
{
    BoardGrid grid = InitialBoardImage;
    for (BoardCell c : blockCells(block))
        grid[cellIndex(c.x, c.y)] = CellBlock;
    for (BoardCell c : xCells(centre))
        grid[cellIndex(c.x, c.y)] = 'X';
    return grid;
}

// The anchor gets the letter, then each offset of the orientation relative to it. Nothing checks
// the bounds, so callers test fits first where the cells could be taken.
void place(BoardGrid &grid, int piece, int orientation, int anchor)
{
    const auto letter = static_cast<std::uint8_t>(PieceLetters[piece]);
    grid[anchor] = letter;
    for (int d : OrientationTable[piece][orientation])
        grid[anchor + d] = letter;
}

// The number of completions by the plainest search: the first empty cell in
// index order is the anchor of whatever covers it.
int plainCompletions(BoardGrid &grid, unsigned freePieces, int limit)
{
    // When no cell below StoredBoardSize is empty, the grid is full and counts as one completion.
    int first = 0;
    while (first < StoredBoardSize && grid[first] != CellEmpty)
        ++first;
    if (first == StoredBoardSize)
        return 1;
    int n = 0;
    // The limit caps the count, and each recursive call gets only the remainder. With a limit of 1
    // the search stops at the first completion, which makes it a yes/no test.
    for (int p = 0; p < PalettePieceCount && n < limit; ++p) {
        if (!(freePieces & (1u << p)))
            continue;
        // OrientationCount[p] is the last orientation index, included, hence the <=.
        for (int o = 0; o <= OrientationCount[p] && n < limit; ++o) {
            if (!fits(grid, p, o, first))
                continue;
            // Each branch works on a copy, so the next orientation starts from the same grid with
            // nothing to undo.
            BoardGrid next = grid;
            place(next, p, o, first);
            n += plainCompletions(next, freePieces & ~(1u << p), limit - n);
        }
    }
    return n;
}

// A completion keeps every byte that was not empty and covers the rest with
// exactly the free pieces, each in a table orientation.
::testing::AssertionResult isCompletionOf(const BoardGrid &completion, const BoardGrid &grid, unsigned freePieces)
{
    // rest starts as the original grid and gains each piece once it is matched, so later fits
    // calls see the cells already claimed.
    BoardGrid rest = grid;
    for (int i = 0; i < GridSize; ++i) {
        if (grid[i] != CellEmpty && completion[i] != grid[i])
            return ::testing::AssertionFailure() << "byte " << i << " changed";
        // A negative pieceOfCode means the byte is no piece letter, so the cell was left
        // uncovered.
        if (grid[i] == CellEmpty && pieceOfCode(completion[i]) < 0)
            return ::testing::AssertionFailure() << "cell " << i << " left uncovered";
    }
    // Walks rest in index order. The first cell still empty there must be the anchor of the
    // completion piece covering it, so orientations are tried until one fits and every cell it
    // covers carries the same letter.
    for (int i = 0; i < StoredBoardSize; ++i) {
        if (rest[i] != CellEmpty)
            continue;
        const int p = pieceOfCode(completion[i]);
        if (!(freePieces & (1u << p)))
            return ::testing::AssertionFailure() << "piece " << PieceLetters[p] << " was not free";
        bool placed = false;
        for (int o = 0; o <= OrientationCount[p] && !placed; ++o) {
            placed = fits(rest, p, o, i);
            for (int d : OrientationTable[p][o])
                placed = placed && completion[i + d] == completion[i];
            if (placed)
                place(rest, p, o, i);
        }
        if (!placed)
            return ::testing::AssertionFailure() << "piece " << PieceLetters[p] << " at " << i << " is no orientation";
        freePieces &= ~(1u << p);
    }
    // Any bit still set is a free piece the completion never used.
    if (freePieces)
        return ::testing::AssertionFailure() << "free pieces left over";
    return ::testing::AssertionSuccess();
}

StoredBoard diagonalMirror(const StoredBoard &b) { return storedBoard(applySymmetry(4, gridFromStored(b))); }

} // namespace

// Position 1, X at (2, 2): one answer of the catalogue laid piece by piece.
// From every state on the way, taking the hinted piece again and again ends
// on a full board, and each hint is a legal move there.
TEST(Completion, FollowingHintsFromEveryStateOfAGameCompletesTheBoard)
{
    const auto group = enumerateAnswerGroup(board8x8(), CentreBlock, {2, 2});
    ASSERT_FALSE(group.answers.empty());
    const BoardGrid answer = gridFromStored(group.answers.front());
    BoardGrid state = blockAndX(CentreBlock, {2, 2});
    unsigned freePieces = AllPalette;
    // placed counts the answer's pieces already laid on state. Each round solves from scratch by
    // hints, from no pieces up to all of them.
    for (int placed = 0; placed <= PalettePieceCount; ++placed) {
        BoardGrid grid = state;
        unsigned left = freePieces;
        // Each hint removes one free piece, so more hints than pieces would mean a hint left the
        // free set unchanged.
        for (int hints = 0; left; ++hints) {
            ASSERT_LT(hints, PalettePieceCount);
            ASSERT_TRUE(search().hasCompletion(grid, left)) << "after " << placed << " pieces, " << hints << " hints";
            const auto completion = search().findCompletion(grid, left);
            ASSERT_TRUE(completion);
            ASSERT_TRUE(isCompletionOf(*completion, grid, left));
            const auto hint = hintPiece(grid, *completion);
            ASSERT_TRUE(hint);
            ASSERT_TRUE(left & (1u << hint->piece));
            ASSERT_TRUE(fits(grid, hint->piece, hint->orientation, hint->anchor));
            place(grid, hint->piece, hint->orientation, hint->anchor);
            left &= ~(1u << hint->piece);
        }
        EXPECT_TRUE(isCompletionOf(grid, state, freePieces));
        if (placed == PalettePieceCount)
            break;
        // The next piece of the answer, in palette order.
        const int piece = placed;
        // Only cells still empty take the answer's letter, so the block and X bytes stay as they
        // are.
        for (int i = 0; i < StoredBoardSize; ++i)
            if (answer[i] == static_cast<std::uint8_t>(PieceLetters[piece]) && state[i] == CellEmpty)
                state[i] = answer[i];
        freePieces &= ~(1u << piece);
    }
    EXPECT_EQ(state, answer);
    // A full board needs no pieces, and there is nothing left to hint.
    EXPECT_TRUE(search().hasCompletion(answer, 0));
    EXPECT_FALSE(hintPiece(answer, answer));
}

// Every way of covering the first empty cell on the way of one game, dead
// ends included, against the plain search.
TEST(Completion, AgreesWithAPlainSearchOnEveryNextMoveOfAGame)
{
    const BoardCell block{1, 1}, centre{3, 3};
    const auto group = enumerateAnswerGroup(board8x8(), block, centre);
    ASSERT_FALSE(group.answers.empty());
    // The middle answer of the group is taken as the game to play through.
    const BoardGrid answer = gridFromStored(group.answers[group.answers.size() / 2]);
    BoardGrid state = blockAndX(block, centre);
    unsigned freePieces = AllPalette;
    int deadEnds = 0, alive = 0;
    for (int piece = 0; piece < PalettePieceCount; ++piece) {
        // The first three pieces are laid without checks. From the fourth on, every piece and
        // orientation that fits the first empty cell is compared against the plain search.
        if (piece >= 3) {
            int first = 0;
            while (state[first] != CellEmpty)
                ++first;
            for (int p = 0; p < PalettePieceCount; ++p) {
                if (!(freePieces & (1u << p)))
                    continue;
                for (int o = 0; o <= OrientationCount[p]; ++o) {
                    if (!fits(state, p, o, first))
                        continue;
                    BoardGrid next = state;
                    place(next, p, o, first);
                    const unsigned left = freePieces & ~(1u << p);
                    BoardGrid scratch = next;
                    // Limited to 1, so the plain search only reports whether a completion exists.
                    // It takes a copy because plainCompletions writes into its grid.
                    const bool completable = plainCompletions(scratch, left, 1) > 0;
                    (completable ? alive : deadEnds) += 1;
                    EXPECT_EQ(search().hasCompletion(next, left), completable) << "piece " << p << " orientation " << o;
                    const auto completion = search().findCompletion(next, left);
                    EXPECT_EQ(completion.has_value(), completable);
                    if (completion) {
                        EXPECT_TRUE(isCompletionOf(*completion, next, left));
                    }
                }
            }
        }
        for (int i = 0; i < StoredBoardSize; ++i)
            if (answer[i] == static_cast<std::uint8_t>(PieceLetters[piece]))
                state[i] = answer[i];
        freePieces &= ~(1u << piece);
    }
    // Both outcomes must occur, or the comparison would have tested only one side.
    EXPECT_GT(deadEnds, 0);
    EXPECT_GT(alive, 0);
}

TEST(Completion, BoardsThatCannotBeCompletedGiveNothing)
{
    const BoardGrid start = blockAndX(CentreBlock, {2, 2});
    BoardGrid noX = InitialBoardImage;
    for (int i : {cellIndex(3, 3), cellIndex(4, 3), cellIndex(3, 4), cellIndex(4, 4)})
        noX[i] = CellBlock;
    BoardGrid strayLetter = start;
    strayLetter[cellIndex(7, 7)] = 'N';
    BoardGrid unknownByte = start;
    unknownByte[cellIndex(7, 7)] = '?';
    // A W across the corner leaves (7, 7) alone.
    BoardGrid loneCorner = start;
    place(loneCorner, 5, 1, cellIndex(5, 7));
    const struct {
        const char *name;
        BoardGrid grid;
        unsigned freePieces;
    } cases[] = {
        {"no X yet", noX, AllPalette},
        {"letter of a free piece", strayLetter, AllPalette},
        {"byte that is no cell code", unknownByte, AllPalette},
        {"the X counted as free", start, AllPalette | 1u << PieceX},
        {"one free piece too few", start, AllPalette & ~1u},
        {"lone cell cut off", loneCorner, AllPalette & ~(1u << 5)},
    };
    // Each case must fail both calls: hasCompletion must say no and findCompletion must give
    // nothing.
    for (const auto &c : cases) {
        EXPECT_FALSE(search().hasCompletion(c.grid, c.freePieces)) << c.name;
        EXPECT_FALSE(search().findCompletion(c.grid, c.freePieces)) << c.name;
    }
}

// Position 1, X at (2, 2): a diagonal placement, so a saved answer also stands
// for its mirror. With every answer saved but one, the search must lead to
// that one; with every answer saved it still gives a completion.
TEST(Completion, PrefersTheOneAnswerNotYetSaved)
{
    const auto group = enumerateAnswerGroup(board8x8(), CentreBlock, {2, 2});
    ASSERT_TRUE(group.imagesShareCentre);
    const std::size_t n = group.answers.size();
    ASSERT_GT(n, 2u);
    const BoardGrid start = blockAndX(CentreBlock, {2, 2});
    // The missing answer is tried first, in the middle and last, so the search cannot pass by the
    // order in which it finds answers.
    for (std::size_t missing : {std::size_t{0}, n / 2, n - 1}) {
        std::set<StoredBoard> saved;
        for (std::size_t k = 0; k < n; ++k) {
            if (k == missing)
                continue;
            saved.insert(group.answers[k]);
            // The mirror is saved too, so neither form of a saved answer counts as new.
            saved.insert(diagonalMirror(group.answers[k]));
        }
        const auto isSaved = [&](const BoardGrid &g) { return saved.count(storedBoard(g)) != 0; };
        const auto completion = search().findCompletion(start, AllPalette, isSaved);
        ASSERT_TRUE(completion) << missing;
        const StoredBoard found = storedBoard(*completion);
        // Either form of the missing answer is accepted, since each stands for the other.
        EXPECT_TRUE(found == group.answers[missing] || found == diagonalMirror(group.answers[missing])) << missing;
    }
    std::set<StoredBoard> all(group.answers.begin(), group.answers.end());
    for (const StoredBoard &a : group.answers)
        all.insert(diagonalMirror(a));
    // With everything saved, a completion must still come back, and it must be one of the saved
    // boards.
    const auto completion =
        search().findCompletion(start, AllPalette, [&](const BoardGrid &g) { return all.count(storedBoard(g)) != 0; });
    ASSERT_TRUE(completion);
    EXPECT_EQ(all.count(storedBoard(*completion)), 1u);
}

TEST(Completion, FreePalettePiecesReadTheStatuses)
{
    PieceStatusBytes status;
    status.fill(PieceFree);
    EXPECT_EQ(freePalettePieces(status), AllPalette);
    // Pieces 0 and 10 are marked used, so exactly those two bits drop from the mask.
    status[0] = status[10] = PieceUsed;
    EXPECT_EQ(freePalettePieces(status), AllPalette & ~1u & ~(1u << 10));
}
