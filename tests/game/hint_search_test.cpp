/*
 * Checks that a hint for block position 1 with the X on placement 3 (code "0103") reaches an
 * answer the player has not saved, either from the answer catalogue through
 * unsavedCatalogueCompletion or from the completion search through hintCompletion. Helpers build a
 * board holding only the X from the first stored answer, a saved-forms byte string that lacks one
 * chosen record, and a test that accepts an answer or its mirror. The cases cover an empty board,
 * a board with three pieces preset (plain and mirrored), a catalogue with a damaged record, and a
 * board with no completion.
 */
#include "core/completion.h"
#include "game/hint_search.h"
#include "position_one.h"

#include <gtest/gtest.h>

#include <set>

using namespace mozaran;
using namespace mozaran::testing;

namespace {

// One bit per palette piece, all set, so every piece is free for the search.
constexpr unsigned AllPalette = (1u << PalettePieceCount) - 1;

const CompletionSearch &search()
{
    // Built on the first call and shared by every test that follows.
    static const CompletionSearch s;
    return s;
}

// 0103: the X at (2, 2), records 0..25, a diagonal placement.
const XPlacementRow &diagonalRow() { return *xPlacement(1, 3); }

// Starts from answer 0 and empties every cell holding a palette piece; cells whose code is not a
// palette piece, such as the X, stay.
BoardGrid xOnly()
{
    BoardGrid grid = gridFromStored(positionOneAnswers()[0]);
    for (int i = 0; i < StoredBoardSize; ++i)
        if (pieceOfCode(grid[i]) >= 0 && pieceOfCode(grid[i]) < PalettePieceCount)
            grid[i] = CellEmpty;
    return grid;
}

// Every answer of 0103 saved, alternately mirrored, except record `missing`.
std::string savedAllBut(int missing)
{
    // Records are appended one after another. Odd records are saved mirrored, so the lookup must
    // treat a mirrored save as the same answer.
    std::string bytes;
    for (int k = diagonalRow().rangeFirst; k <= diagonalRow().rangeLast; ++k)
        if (k != missing)
            bytes += recordBytes("0103", k % 2 ? mirrored(positionOneAnswers()[k]) : positionOneAnswers()[k]);
    return bytes;
}

bool isAnswerOrMirror(const BoardGrid &grid, int k)
{
    // Converting to stored form lets the grid be compared directly with an answer and with its
    // mirror.
    const StoredBoard b = storedBoard(grid);
    return b == positionOneAnswers()[k] || b == mirrored(positionOneAnswers()[k]);
}

} // namespace

TEST(HintSearch, TheCatalogueLeadsToTheOneAnswerNotSaved)
{
    const std::string catalogue = encodeAllAnswers(positionOneAnswers());
    for (int missing : {0, 12, 25}) {
        const SavedForms saved(savedAllBut(missing));
        const auto fromCatalogue = unsavedCatalogueCompletion(xOnly(), diagonalRow(), catalogue, saved);
        ASSERT_TRUE(fromCatalogue) << missing;
        EXPECT_TRUE(isAnswerOrMirror(*fromCatalogue, missing)) << missing;
        // Without the catalogue the search finds it too.
        const auto searched = hintCompletion(search(), xOnly(), AllPalette, saved, diagonalRow(), std::nullopt);
        ASSERT_TRUE(searched) << missing;
        EXPECT_TRUE(isAnswerOrMirror(*searched, missing)) << missing;
    }
}

// Answer 7, plain and mirrored, with its N, Y and V in place.
class PartialBoard : public ::testing::TestWithParam<bool> {};

TEST_P(PartialBoard, TakesOnlyAnswersThatAgreeWithIt)
{
    const std::string catalogue = encodeAllAnswers(positionOneAnswers());
    const StoredBoard source = GetParam() ? mirrored(positionOneAnswers()[7]) : positionOneAnswers()[7];
    BoardGrid grid = xOnly();
    for (int i = 0; i < StoredBoardSize; ++i)
        if (source[i] == 'N' || source[i] == 'Y' || source[i] == 'V')
            grid[i] = source[i];
    // Clears bits 0 to 2, so the search places only the pieces not already on the board.
    const unsigned freePieces = AllPalette & ~7u;
    const auto completion = unsavedCatalogueCompletion(grid, diagonalRow(), catalogue, SavedForms());
    ASSERT_TRUE(completion);
    for (int i = 0; i < StoredBoardSize; ++i) {
        if (grid[i] != CellEmpty) {
            EXPECT_EQ((*completion)[i], grid[i]) << i;
        }
    }
    // With every agreeing answer saved the catalogue has nothing new; the
    // hint still gives a completion, from the search.
    std::string bytes;
    std::set<StoredBoard> agreeing;
    // Collects every answer and mirror that matches all the preset cells and saves each one, which
    // leaves the catalogue nothing unsaved to offer.
    for (int k = diagonalRow().rangeFirst; k <= diagonalRow().rangeLast; ++k) {
        for (const StoredBoard &b : {positionOneAnswers()[k], mirrored(positionOneAnswers()[k])}) {
            bool agrees = true;
            for (int i = 0; i < StoredBoardSize; ++i)
                agrees = agrees && (grid[i] == CellEmpty || grid[i] == b[i]);
            if (agrees) {
                agreeing.insert(b);
                bytes += recordBytes("0103", b);
            }
        }
    }
    // Whatever the catalogue returns must be one of the boards that agree with the preset cells.
    EXPECT_EQ(agreeing.count(storedBoard(*completion)), 1u);
    const SavedForms saved(bytes);
    EXPECT_FALSE(unsavedCatalogueCompletion(grid, diagonalRow(), catalogue, saved));
    // The catalogue is passed in, yet the hint still succeeds, so it falls back to the search.
    const auto hint = hintCompletion(search(), grid, freePieces, saved, diagonalRow(), std::string_view(catalogue));
    ASSERT_TRUE(hint);
    EXPECT_EQ(agreeing.count(storedBoard(*hint)), 1u);
}

INSTANTIATE_TEST_SUITE_P(PlainAndMirrored, PartialBoard, ::testing::Bool());

TEST(HintSearch, DamagedCatalogueAnswersAreSkippedAndDeadEndsGiveNothing)
{
    std::vector<StoredBoard> answers = positionOneAnswers();
    // The only answer not saved, damaged in the file: two cells swapped.
    std::swap(answers[5][cellIndex(0, 0)], answers[5][cellIndex(0, 7)]);
    const std::string damaged = encodeAllAnswers(answers);
    const SavedForms saved(savedAllBut(5));
    EXPECT_FALSE(unsavedCatalogueCompletion(xOnly(), diagonalRow(), damaged, saved));
    const auto hint = hintCompletion(search(), xOnly(), AllPalette, saved, diagonalRow(), std::string_view(damaged));
    ASSERT_TRUE(hint); // from the search, which does not read the file
    // The search ignores saved forms here, so it may return answer 5 or an answer that is already
    // saved.
    EXPECT_TRUE(isAnswerOrMirror(*hint, 5) || saved.contains(*hint));

    // A W across the corner leaves (7, 7) alone: no completion either way.
    BoardGrid deadEnd = xOnly();
    // These five W cells fence in cell (7, 7), and a single empty cell can never be covered by a
    // five-cell piece.
    for (int i : {cellIndex(5, 7), cellIndex(6, 6), cellIndex(6, 7), cellIndex(7, 5), cellIndex(7, 6)})
        deadEnd[i] = 'W';
    const std::string catalogue = encodeAllAnswers(positionOneAnswers());
    // Bit 5 is cleared because the W is already on the board.
    const unsigned noW = AllPalette & ~(1u << 5);
    EXPECT_FALSE(unsavedCatalogueCompletion(deadEnd, diagonalRow(), catalogue, SavedForms()));
    EXPECT_FALSE(hintCompletion(search(), deadEnd, noW, SavedForms(), diagonalRow(), std::string_view(catalogue)));
    EXPECT_FALSE(hintCompletion(search(), deadEnd, noW, SavedForms(), diagonalRow(), std::nullopt));
}
