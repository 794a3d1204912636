// Exact enumeration of pentomino tilings on a small rectangular board.
//
// Model: a board of W columns and H rows (W * H <= 64) is kept as two 64-bit
// words: in column order, cell (x, y) at bit x * H + y (bits run down each
// column and then to the next column, the grid's index order), and in row
// order, at bit y * W + x. Bits past the board count as covered. A piece's
// orientation is a slot 0..62 of a 64-bit slot set. The search keeps the two
// words of covered cells and the slots of the unused pieces. At each step it
// looks at four extreme free cells: the lowest and the highest free bit of
// each word. Every cell before such a cell in its own scan order is covered,
// so only a placement whose first cell in that order is this cell can cover
// it, and each orientation gives at most one. Which of them are blocked
// depends only on the covered cells at fixed offsets after the cell in the
// scan order: the 32 bits (for 8x8) after it are read in bytes, and a table
// per byte gives the slots that byte leaves open, so the fitting placements
// of a cell are a few loads and ANDs, with no placement tested one by one.
// The search branches on the cell with the fewest fitting placements and
// gives up at once when one has none. A placement that leaves a lone free
// cell beside it is refused; otherwise, among the first few pieces placed,
// the empty areas it has cut off are flooded, and one whose size is not a
// multiple of five, or of five cells that no unused piece covers, drops the
// branch (deeper down a dead area soon leaves a cell where nothing fits). enumerate() visits each
// tiling of the free cells by the requested pieces exactly once and reduces
// no symmetry; enumerateAll() uses the board's symmetries as it says below.
// A visitor that returns a bool ends the search when it returns true; the
// test is compiled only into the searches of such visitors.
#pragma once

#include "core/board.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace mozaran {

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

    // Visits every tiling of exactly the cells of `freeCells` by exactly the
    // pieces in `pieces` (bit p for piece p). Entries of `fixed` for other
    // pieces are passed through to each visited tiling unchanged, so a caller
    // that has already placed a piece sees it in the result.
    using Visitor = std::function<void(const Tiling &)>;
    void enumerate(CellSet freeCells, unsigned pieces, const Visitor &visit, const Tiling &fixed = {}) const;

    // As enumerate(), but the search ends as soon as `visit` returns true.
    // Returns true when it was ended so.
    using StoppingVisitor = std::function<bool(const Tiling &)>;
    bool enumerateUntil(CellSet freeCells, unsigned pieces, const StoppingVisitor &visit,
                        const Tiling &fixed = {}) const;

    // The tilings of enumerate(), counted up to `limit` (0: all), and the
    // placements the search made on the way: a measure of how hard the
    // search is that is the same on every processor and every build of it.
    struct Count {
        std::uint64_t tilings = 0;
        std::uint64_t placements = 0;
    };
    Count countTilings(CellSet freeCells, unsigned pieces, std::uint64_t limit = 0, const Tiling &fixed = {}) const;

    // True when the pieces tile the free cells at least once; the search ends
    // at the first tiling.
    bool hasTiling(CellSet freeCells, unsigned pieces) const;

    // Every place of every orientation of piece `p` on the board, as cells.
    const std::vector<CellSet> &placementsOf(int p) const { return byPiece_[p]; }

    // A symmetry of the board as the image of each bit (bit(x, y) order).
    using CellMap = std::array<std::uint8_t, 64>;

    // As enumerate(), but of each pair of tilings that `mirror` maps onto
    // each other only the one whose F covers the smaller set of bits. `mirror`
    // must be its own inverse and map `freeCells` and the placements in
    // `fixed` onto themselves; the F must be among `pieces`. As the F has no
    // symmetry, no tiling is its own image and the search leaves out half
    // of the F's placements. Throws std::invalid_argument without the F.
    void enumerateOnePerMirrorPair(CellSet freeCells, unsigned pieces, const CellMap &mirror, const Visitor &visit,
                                   const Tiling &fixed = {}) const;

    // Every tiling of `freeCells` by all twelve pieces. The symmetries of the
    // board that map `freeCells` onto itself map tilings onto tilings, so the
    // other eleven pieces are enumerated only around one X placement of each
    // class under them (the one with the smallest set), and each tiling found
    // is visited together with its images that have the X elsewhere.
    void enumerateAll(CellSet freeCells, const Visitor &visit) const;

    // The tilings of the whole board by all twelve pieces, for a board of 60
    // cells: all of them, their classes under the board's symmetries, and the
    // placements the search made. No tiling of such a board is its own image
    // (a mirror would have to keep the F, a half turn the X's centre, which
    // the board's centre never is), so each class holds four tilings and the
    // search needs to find only one of each: the X goes to one placement of
    // each class under the symmetries, and where a mirror keeps that X, the F
    // goes only to the smaller of each of its mirror pairs. Each X
    // placement's search is shared out to `threads` threads branch by branch.
    // Throws std::invalid_argument for a board of another size.
    struct ClassCount {
        std::uint64_t tilings = 0;
        std::uint64_t classes = 0;
        std::uint64_t placements = 0;
    };
    ClassCount countWholeBoard(unsigned threads = 1) const;

private:
    // Scans 0 and 1 read `ColumnChunks` window bytes, scans 2 and 3 `RowChunks`. With `RowChunks`
    // 0, the whole-board count on a board no higher than wide, it branches on scan 0's cell alone
    // and floods nothing.
    template <int ColumnChunks, int RowChunks, int Height, class Visit> struct Search;
    // A search split among threads that all run it: the branches at the
    // second cell it branches on are taken in the same order by every thread,
    // and each by the one that claims it from `next`. The placements before
    // them, which every thread makes, are counted by the one thread with
    // `countsCommon`.
    struct Share {
        std::atomic<unsigned> *next;
        bool countsCommon;
    };
    // `onBoard`, when given: a copy of onBoard_ without some placements, which the search then never
    // makes; `placed`, when given, receives the number of placements the search made.
    template <class Visit>
    std::uint64_t search(CellSet freeCells, unsigned pieces, const Tiling &fixed, Visit &visit,
                         const CellSet *onBoard = nullptr, std::uint64_t *placed = nullptr,
                         const Share *share = nullptr) const;
    template <class S, class Visit>
    std::uint64_t runSearch(Visit &visit, const Tiling &tiling, const CellSet *onBoard, CellSet byColumn, CellSet byRow,
                            CellSet slots, std::uint64_t *placed, const Share *share) const;
    template <class Visit> std::uint64_t searchAll(CellSet freeCells, Visit &visit) const;
    std::vector<CellMap> symmetriesKeeping(CellSet cells) const;
    // One X placement within `freeCells` of each class under `symmetries`
    // (the one with the smallest set), with one symmetry to each distinct
    // image of it, and the symmetries other than the identity that keep it.
    struct XClass {
        CellSet x;
        std::vector<const CellMap *> images;
        std::vector<const CellMap *> keeping;
    };
    std::vector<XClass> xClasses(CellSet freeCells, const std::vector<CellMap> &symmetries) const;
    // onBoard_ without the F placements whose image under `mirror` is smaller.
    std::vector<CellSet> withoutLargerOfFMirrorPairs(const CellMap &mirror) const;

    CellSet neighbours(CellSet s) const
    {
        return ((s << 1) & notTopRow_) | ((s >> 1) & notBottomRow_) | (s << height_) | (s >> height_);
    }
    // The same cells in row order.
    CellSet toRowOrder(CellSet s) const;

    int width_;
    int height_;
    CellSet all_;
    CellSet notTopRow_;
    CellSet notBottomRow_;
    std::array<std::vector<CellSet>, PieceCount> byPiece_;

    // Scans 0 and 1 read the lowest and the highest free bit in column
    // order, scans 2 and 3 in row order.
    static constexpr int Scans = 4;
    static constexpr int ChunkBits = 8;
    // The window bytes that reach every cell of every placement on this board, in column and in row order.
    int columnChunks_ = 0;
    int rowChunks_ = 0;
    // The pieces of the slots, and the slots of each piece.
    std::array<std::uint8_t, 64> slotPiece_{};
    std::array<CellSet, PieceCount> pieceSlots_{};
    // open_[(scan * 8 + chunk) * 256 + byte]: the slots whose placement at
    // the scan's cell covers no cell that a set bit of window byte `chunk`
    // stands for.
    std::vector<CellSet> open_;
    // onBoard_[scan * 64 + cell]: the slots whose placement there lies on the board.
    std::vector<CellSet> onBoard_;
    // placementAt_[(scan * 64 + cell) * 64 + slot]: index into placements_.
    std::vector<std::uint16_t> placementAt_;
    struct Placement {
        CellSet byColumn, byRow;
        CellSet around; // its neighbours on the board, in column order
    };
    std::vector<Placement> placements_;
    std::vector<std::uint8_t> placementPiece_;
};

// The search is compiled for three instruction sets, and every search runs the
// best one the processor has: plain x86-64, with POPCNT, or with POPCNT, BMI
// and BMI2. Other processors have only the plain build.
enum class SearchBuild { Plain, Popcount, BitManipulation };

// True when this processor can run `build`.
bool searchBuildSupported(SearchBuild build);
// The build searches run now.
SearchBuild searchBuild();
// Makes later searches run `build`, so that tests and benchmarks reach each
// one; returns false, changing nothing, when the processor cannot run it.
bool setSearchBuild(SearchBuild build);

// The cells of a tiling of the 8x8 board, laid out as a BoardGrid: pieces by
// letter, `blocked` cells as CellBlock, everything else on the board CellEmpty.
// The enumerator must be 8x8.
BoardGrid tilingToGrid(const TilingEnumerator &board, const Tiling &tiling, CellSet blocked);

} // namespace mozaran
