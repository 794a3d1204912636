// Completions of a partial board, for hints and the dead-end warning.
//
// Model: a partial board is a BoardGrid holding the block, the X and some of
// the palette pieces, with the free palette pieces given as a bit set (bit p
// for PieceIndex p). It can be completed only when each board cell is empty,
// the block or the letter of a piece that is not free, and the empty cells
// are exactly five per free piece, which also rules out a board without its
// X; any other board is turned away before a search starts. The search is
// the TilingEnumerator's (most constrained cell first, cut-off areas
// measured), not the analysis' order, so which completion comes first is its
// own choice; what is promised is that every board returned is a completion
// of the one given: the same bytes wherever that board is not empty, and
// each free piece in one of its orientations on the empty cells.
#pragma once

#include "core/board.h"
#include "core/enumerator.h"

#include <functional>
#include <optional>

namespace mozaran {

// Bit p for each palette piece whose status is PieceFree.
unsigned freePalettePieces(const PieceStatusBytes &status);

// A piece as the player would place it: its orientation number in the
// OrientationTable and the grid index of its anchor, its first cell in index order.
struct PiecePlacement {
    int piece = 0;
    int orientation = 0;
    int anchor = 0;
    friend bool operator==(const PiecePlacement &a, const PiecePlacement &b)
    {
        return a.piece == b.piece && a.orientation == b.orientation && a.anchor == b.anchor;
    }
};

// Holds the enumerator's tables, which take about a millisecond to build:
// make one and keep it for the game.
class CompletionSearch {
public:
    CompletionSearch();

    // True when the free pieces can cover the empty cells of `grid`; stops at
    // the first tiling found. A full board with no free piece is its own completion.
    bool hasCompletion(const BoardGrid &grid, unsigned freePieces) const;

    // Tells whether a completed board is one the player has already saved.
    using SavedTest = std::function<bool(const BoardGrid &)>;

    // A completion of `grid`: the first found that `isSaved` rejects, or, when
    // it accepts every completion (or is empty), the first found at all;
    // nothing when the board has no completion.
    std::optional<BoardGrid> findCompletion(const BoardGrid &grid, unsigned freePieces,
                                            const SavedTest &isSaved = {}) const;

private:
    // The empty cells as enumerator bits, or nothing when `grid` cannot be
    // completed by `freePieces` for a reason seen without searching.
    std::optional<CellSet> emptyCellsIfCompletable(const BoardGrid &grid, unsigned freePieces) const;

    TilingEnumerator board_;
};

// The piece of `completion` to show as a hint on `grid`: the one covering the
// first empty cell of `grid` in index order. Nothing when `grid` has no empty
// cell or `completion` covers that cell with no piece in a table orientation.
std::optional<PiecePlacement> hintPiece(const BoardGrid &grid, const BoardGrid &completion);

} // namespace mozaran
