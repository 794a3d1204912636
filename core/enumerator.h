// Exact enumeration of pentomino tilings on a small rectangular board.
//
// Model: a board of W columns and H rows (W * H <= 64) is a 64-bit set with
// cell (x, y) at bit x * H + y, so bits run down each column and then to the
// next column, the same order as the grid's index order. A placement is the
// set of the five cells one orientation of one piece covers. The search keeps
// the set of free cells and the set of unused pieces. At each step it looks
// at four extreme free cells: the first and the last in column order (lowest
// and highest bit) and the first and the last in row order. Each is the
// first free cell of its own scan order, so every cell before it in that
// order is covered and only the placements whose own first cell (in that
// order) is this cell can cover it; those are tabled per order and cell, and
// a fit is one test (placement & ~free) == 0. The search branches on the
// candidate with the fewest fitting placements and gives up at once when one
// has none. After each placement the empty areas it has cut off are
// measured; one whose size is not a multiple of five can never be filled and
// the branch is dropped. Each tiling of the free cells by the requested
// pieces is visited exactly once; no symmetry is reduced here.
#pragma once

#include "core/board.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace mozaran {

using CellSet = std::uint64_t;

// One placement per piece (PieceIndex order); zero for a piece not on the board.
using Tiling = std::array<CellSet, PieceCount>;

class TilingEnumerator {
public:
    // Throws std::invalid_argument unless 1 <= width, height and width * height <= 64.
    TilingEnumerator(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    CellSet allCells() const { return all_; }
    int bit(int x, int y) const { return x * height_ + y; }
    CellSet cell(int x, int y) const { return CellSet{1} << bit(x, y); }

    // Every placement of a piece on the empty board, distinct orientations only.
    const std::vector<CellSet> &placementsOf(int piece) const { return byPiece_[piece]; }

    // True when every connected area of `freeCells` (4-neighbourhood) has a
    // size that is a multiple of five.
    bool areasDivisibleByFive(CellSet freeCells) const;

    // Visits every tiling of exactly the cells of `freeCells` by exactly the
    // pieces in `pieces` (bit p for piece p). Entries of `fixed` for other
    // pieces are passed through to each visited tiling unchanged, so a caller
    // that has already placed a piece sees it in the result.
    using Visitor = std::function<void(const Tiling &)>;
    void enumerate(CellSet freeCells, unsigned pieces, const Visitor &visit, const Tiling &fixed = {}) const;

    // Every tiling of `freeCells` by all twelve pieces: each placement of the
    // X is tried in turn and the other eleven pieces are enumerated around it.
    void enumerateAll(CellSet freeCells, const Visitor &visit) const;

    // Number of tilings the two calls above would visit.
    std::uint64_t count(CellSet freeCells, unsigned pieces, const Tiling &fixed = {}) const;
    std::uint64_t countAll(CellSet freeCells) const;

private:
    struct Search;
    std::uint64_t search(CellSet freeCells, unsigned pieces, const Visitor *visit, const Tiling &fixed) const;
    std::uint64_t searchAll(CellSet freeCells, const Visitor *visit) const;

    // Adds each neighbour of a cell of `s` (within the board) to `s`.
    CellSet grow(CellSet s) const
    {
        return s | ((s << 1) & notTopRow_) | ((s >> 1) & notBottomRow_) | (s << height_) | (s >> height_);
    }
    // True unless `placed` cuts off, within `freeAfter`, an area that is not
    // a multiple of five. Relies on every area before the placement being one.
    bool cutsCleanly(CellSet placed, CellSet freeAfter) const;

    int width_;
    int height_;
    CellSet all_;
    CellSet notTopRow_;
    CellSet notBottomRow_;
    std::array<std::vector<CellSet>, PieceCount> byPiece_;
    // Scan orders: column order forwards and backwards, row order forwards and backwards.
    static constexpr int ScanOrders = 4;
    // The first free cell of `freeCells` (not empty) in scan order k.
    int firstFree(int order, CellSet freeCells) const;

    // The placements whose first cell in scan order k is c, grouped by piece:
    // with range = first_[k * cells + c], those of piece p are
    // anchored_[range[p] .. range[p + 1]).
    using Range = std::array<std::uint32_t, PieceCount + 1>;
    std::vector<CellSet> anchored_;
    std::vector<Range> first_;
    std::vector<CellSet> rows_;
};

// The cells of a tiling of the 8x8 board, laid out as a BoardGrid: pieces by
// letter, `blocked` cells as CellBlock, everything else on the board CellEmpty.
// The enumerator must be 8x8.
BoardGrid tilingToGrid(const TilingEnumerator &board, const Tiling &tiling, CellSet blocked);

} // namespace mozaran
