/*
 * Decides whether a partial board can be finished by its free palette pieces, finds one finished
 * board, and picks a hint piece from it. emptyCellsIfCompletable runs the cheap checks and turns
 * the grid's empty cells into enumerator bits. hasCompletion and findCompletion then hand those
 * bits to the enumerator's search. hintPiece compares a grid with a completion found for it.
 */
#include "core/completion.h"

#include <algorithm>
#include <vector>

namespace mozaran {

namespace {

// The bits of every palette piece; a free set with any higher bit is refused before scanning.
constexpr unsigned PaletteMask = (1u << PalettePieceCount) - 1;

int bitCount(std::uint64_t s) { return __builtin_popcountll(s); }

} // namespace

unsigned freePalettePieces(const PieceStatusBytes &status)
{
    unsigned pieces = 0;
    for (int p = 0; p < PalettePieceCount; ++p)
        if (status[p] == PieceFree)
            pieces |= 1u << p;
    return pieces;
}

CompletionSearch::CompletionSearch() : board_(BoardWidth, BoardHeight) {}

std::optional<CellSet> CompletionSearch::emptyCellsIfCompletable(const BoardGrid &grid, unsigned freePieces) const
{
    if (freePieces & ~PaletteMask)
        return std::nullopt;
    CellSet empty = 0;
    for (int x = 0; x < BoardWidth; ++x) {
        for (int y = 0; y < BoardHeight; ++y) {
            const std::uint8_t code = grid[cellIndex(x, y)];
            if (code == CellEmpty) {
                empty |= board_.cell(x, y);
            } else if (code != CellBlock) {
                const int piece = pieceOfCode(code);
                if (piece < 0 || (freePieces & (1u << piece)))
                    return std::nullopt;
            }
        }
    }
    // For example, two free pieces need exactly ten empty cells; nine or eleven are refused
    // without searching.
    if (bitCount(empty) != 5 * bitCount(freePieces))
        return std::nullopt;
    return empty;
}

bool CompletionSearch::hasCompletion(const BoardGrid &grid, unsigned freePieces) const
{
    const auto empty = emptyCellsIfCompletable(grid, freePieces);
    return empty && board_.hasTiling(*empty, freePieces);
}

std::optional<BoardGrid> CompletionSearch::findCompletion(const BoardGrid &grid, unsigned freePieces,
                                                          const SavedTest &isSaved) const
{
    const auto empty = emptyCellsIfCompletable(grid, freePieces);
    if (!empty)
        return std::nullopt;
    std::optional<BoardGrid> unsaved, saved;
    // Returning true stops the enumeration at the first unsaved completion; the first saved one is
    // kept only as a fallback.
    board_.enumerateUntil(*empty, freePieces, [&](const Tiling &tiling) {
        BoardGrid completed = grid;
        for (unsigned rest = freePieces; rest; rest &= rest - 1) {
            const int piece = __builtin_ctz(rest);
            for (CellSet cells = tiling[piece]; cells; cells &= cells - 1) {
                // Enumerator bits run in column order, so with eight rows bit 10 is x = 1, y = 2.
                const int b = __builtin_ctzll(cells);
                completed[cellIndex(b / BoardHeight, b % BoardHeight)] = static_cast<std::uint8_t>(PieceLetters[piece]);
            }
        }
        if (!isSaved || !isSaved(completed)) {
            unsaved = completed;
            return true;
        }
        if (!saved)
            saved = completed;
        return false;
    });
    return unsaved ? unsaved : saved;
}

std::optional<PiecePlacement> hintPiece(const BoardGrid &grid, const BoardGrid &completion)
{
    // The grid's cells before `first` are all filled, so `first` is the lowest-index cell of
    // whichever piece covers it, which makes it the anchor.
    int first = 0;
    while (first < StoredBoardSize && grid[first] != CellEmpty)
        ++first;
    if (first == StoredBoardSize)
        return std::nullopt;
    const std::uint8_t letter = completion[first];
    const int piece = pieceOfCode(letter);
    if (piece < 0)
        return std::nullopt;
    std::vector<int> cells;
    for (int i = first; i < StoredBoardSize; ++i)
        if (completion[i] == letter && grid[i] == CellEmpty)
            cells.push_back(i);
    if (cells.size() != 5)
        return std::nullopt;
    // Each orientation's four offsets from the anchor, sorted with the anchor, must equal exactly
    // the five empty cells carrying that letter.
    for (int o = 0; o <= OrientationCount[piece]; ++o) {
        std::vector<int> want{first};
        for (int d : OrientationTable[piece][o])
            want.push_back(first + d);
        std::sort(want.begin(), want.end());
        if (want == cells)
            return PiecePlacement{piece, o, first};
    }
    return std::nullopt;
}

} // namespace mozaran
