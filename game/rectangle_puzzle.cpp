/*
 * Builds the dated puzzle of a rectangle from its catalogue of solutions, and counts completions
 * with the rectangle's shared tiling enumerator. makeRectanglePuzzle draws a solution and one of
 * its images from seeded PuzzleRandom streams. It then frees pieces in drawn orders, keeping each
 * removal only while countFormCompletions still finds exactly one tiling. Among the orders that
 * free enough pieces, it keeps the board whose free pieces have the most fittingPlacements.
 * rectangleBoard builds the enumerators once, and every count goes through it.
 */
#include "game/rectangle_puzzle.h"

#include <numeric>

namespace mozaran {

namespace {

// Drawn orders tried per solution; the best board among them is the puzzle.
constexpr int OrdersPerSolution = 6;
// A year's days and levels use t < 1098.
constexpr int TimesPerYear = 1098;

int shapeIndex(const BoardShape &shape) { return static_cast<int>(rectangleIndex(shape)); }

// The board is taken by value, so the caller's board stays whole when the removal is rejected;
// every cell holding p's letter becomes empty.
Form withoutPiece(Form board, int p)
{
    for (char &c : board)
        if (c == PieceLetters[p])
            c = FormEmpty;
    return board;
}

// Sums, over the free pieces, the enumerator's placements that lie wholly on empty cells; a piece
// that fits in three spots adds 3.
std::uint64_t fittingPlacements(const BoardShape &shape, const Form &board, unsigned freePieces)
{
    const TilingEnumerator &e = rectangleBoard(shape);
    const CellSet empty = emptyCells(shape, board);
    std::uint64_t n = 0;
    for (int p = 0; p < PieceCount; ++p)
        if (freePieces & (1u << p))
            for (CellSet place : e.placementsOf(p))
                n += (place & ~empty) == 0;
    return n;
}

} // namespace

const TilingEnumerator &rectangleBoard(const BoardShape &shape)
{
    // A function-local static, built on the first call only.
    static const std::array<TilingEnumerator, RectangleCount> boards = {
        rectangleEnumerator(Rectangles[0]), rectangleEnumerator(Rectangles[1]), rectangleEnumerator(Rectangles[2]),
        rectangleEnumerator(Rectangles[3])};
    return boards[rectangleIndex(shape)];
}

int countFormCompletions(const BoardShape &shape, const Form &board, unsigned freePieces, int limit)
{
    // countTilings stops at `limit`, so a limit of 2 is enough to tell one completion from
    // several.
    return static_cast<int>(rectangleBoard(shape)
                                .countTilings(emptyCells(shape, board), freePieces, static_cast<std::uint64_t>(limit))
                                .tilings);
}

std::optional<RectanglePuzzle> makeRectanglePuzzle(const BoardShape &shape, const std::vector<Form> &catalogue,
                                                   const PuzzleDate &date, int level)
{
    if (!isPuzzleDate(date) || level < 1 || level > PuzzleLevelCount || catalogue.empty())
        return std::nullopt;
    const auto n = static_cast<std::uint64_t>(catalogue.size());
    PuzzleRandom yearly(0x5245435400000000ULL ^ (static_cast<std::uint64_t>(shapeIndex(shape)) << 16) ^
                        static_cast<std::uint64_t>(date.year));
    // With a coprime to n, k = (a*t + b) mod n runs through every solution once over n consecutive
    // t. For n = 4, a = 2 is drawn again because gcd(2, 4) = 2. When n = 1, a stays 1.
    std::uint64_t a = 1;
    if (n > 1)
        do
            a = 1 + yearly.next() % (n - 1);
        while (std::gcd(a, n) != 1);
    const std::uint64_t b = yearly.next() % n;
    const int toFree = piecesToPlace(level);
    // Day 1 at level 1 gives t0 = 0; day 366 at level 3 gives 3*365 + 2 = 1097, still below
    // TimesPerYear.
    const auto t0 = static_cast<std::uint64_t>(3 * (dayOfYear(date) - 1) + level - 1);

    for (std::uint64_t t = t0; t < t0 + 64 * TimesPerYear; t += TimesPerYear) {
        const std::uint64_t k = (a * t + b) % n;
        // The seed depends only on the date, t, the shape and the level, so the same inputs always
        // give the same puzzle.
        PuzzleRandom draw((static_cast<std::uint64_t>(puzzleDayNumber(date)) << 8) ^ (t << 20) ^
                          static_cast<std::uint64_t>(shapeIndex(shape) * 4 + level));
        const Form answer = formImage(shape, catalogue[k], draw.below(RectangleSymmetryCount));
        std::optional<RectanglePuzzle> best;
        for (int order = 0; order < OrdersPerSolution; ++order) {
            std::array<int, PieceCount> pieces;
            std::iota(pieces.begin(), pieces.end(), 0);
            // Fisher–Yates shuffle of the piece order.
            for (int i = PieceCount - 1; i > 0; --i)
                std::swap(pieces[static_cast<std::size_t>(i)], pieces[static_cast<std::size_t>(draw.below(i + 1))]);
            Form board = answer;
            unsigned freed = 0;
            int count = 0;
            for (int p : pieces) {
                if (count == toFree)
                    break;
                Form tried = withoutPiece(board, p);
                // The mask holds every piece freed so far plus p, so uniqueness is checked against
                // all of them together.
                if (countFormCompletions(shape, tried, freed | 1u << p, 2) == 1) {
                    board = std::move(tried);
                    freed |= 1u << p;
                    ++count;
                }
            }
            if (count < toFree)
                continue;
            const std::uint64_t fitting = fittingPlacements(shape, board, freed);
            // A strict comparison keeps the earliest order on ties.
            if (!best || fitting > best->fittingPlacements)
                best = RectanglePuzzle{date, level, &shape, static_cast<int>(k) + 1, board, answer, freed, fitting};
        }
        if (best)
            return best;
    }
    return std::nullopt;
}

} // namespace mozaran
