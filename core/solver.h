// The analysis search: every completion of a partial board.
//
// Model: the search fills the free cells of a BoardGrid (core/board.h) with
// the palette pieces whose PieceStatus byte is PieceFree, working in place:
// a piece on the current path has its letter in its five cells and status
// PieceUsed, and taking it back writes CellEmpty and PieceFree again. Each
// level covers the first free cell in index order, which can only be the
// anchor of the piece that covers it, since every other cell of an
// orientation lies after its anchor. So every completion is reached by
// exactly one path, and completions come in the order: for the first free
// cell the pieces in FreeList order (increasing PieceIndex), for each piece
// its orientations from 0 up, then the same for the next free cell. Beside
// the grid the search keeps a 64-bit occupancy mask (bit 8x + y for cell
// (x, y), so bit order is index order) and a table of every on-board
// placement per cell and piece, which makes a placement test one AND; the
// grid bytes stay the truth that completions are read from.
#pragma once

#include "core/board.h"

#include <array>
#include <cstdint>
#include <functional>

namespace mozaran {

enum class CompletionAnswer { GoOn, Stop };

class AnalysisSearch {
public:
    // Called once per completion with the completed grid in place (every
    // FreeList piece is PieceUsed); SolverFound is set during the call.
    using CompletionHandler = std::function<CompletionAnswer(const BoardGrid &grid)>;

    AnalysisSearch(BoardGrid &grid, PieceStatusBytes &status, CompletionHandler onCompletion);

    // The whole run: lists the free palette pieces, searches from index 0
    // and puts grid and statuses back exactly as they were, whether the
    // search was exhausted or stopped. Returns the number of completions
    // offered. A board whose free cells are not exactly five per free piece
    // (no X yet, a stray letter) cannot be completed and offers nothing;
    // neither does a board without free pieces.
    int run();

    // Fills FreeList and FreeLast from the statuses, reads the occupancy of
    // the grid and clears SolverFound. run() calls it; callers that drive
    // SearchFrom themselves must call it first.
    void prepare();

    // One level of the search: depth FreeList pieces are on the current
    // path, and the target is the first free cell at or after grid index
    // start. After a Stop the path stays on the grid and SolverFound stays
    // set; every level then returns without taking its piece back.
    void SearchFrom(int depth, int start);

    // The free palette pieces at the start of the run, in PieceIndex order;
    // entries after FreeLast hold NoSelection.
    std::array<std::uint8_t, PalettePieceCount> FreeList{};
    // Index of the last valid FreeList entry; -1 when no piece is free.
    int FreeLast = -1;
    // Set when a completion is offered and the search is to unwind; cleared
    // when the handler answers GoOn.
    bool SolverFound = false;

    // Completions offered since the last prepare().
    int completionsOffered() const { return completions_; }

private:
    BoardGrid &grid_;
    PieceStatusBytes &status_;
    CompletionHandler onCompletion_;
    std::uint64_t occupied_ = 0;
    int completions_ = 0;
};

} // namespace mozaran
