// The answers of one block position, one per class of tilings.
//
// Model: a 2x2 block named by its top-left cell lies on the 8x8 board; the
// symmetries of the board (four rotations, four reflections) that map the
// block onto itself are the block's own. Two tilings that such a symmetry
// maps onto each other are one answer. The X lies on the board with its
// centre at (x, y), 1 <= x, y <= 6; of each class of X placements under the
// block's symmetries only the canonical one, the member with the smallest
// (x, y) in column-then-row order, is searched, and every answer is filed
// under it. When a symmetry of the block also keeps the X where it is (the X
// centred on the main diagonal of a diagonal-symmetric block), a tiling and
// its image are both found there; the one whose stored board is smaller
// byte by byte is kept. No tiling of the block board is its own image (the F
// has no symmetry), so every class has exactly one answer. Answers are
// grouped by canonical X centre, centres in column-then-row order, answers in
// each group in byte order of their stored boards: the same bytes on every
// run.
#pragma once

#include "core/board.h"
#include "core/enumerator.h"
#include "core/symmetry.h"

#include <array>
#include <cstdint>
#include <vector>

namespace mozaran {

// The symmetries that map the block with top-left cell `block` onto itself.
std::vector<int> blockSymmetries(BoardCell block);

// The canonical X centres of the block, in column-then-row order: the X lies
// on the board, misses the block, and leaves every empty area a multiple of
// five cells.
std::vector<BoardCell> canonicalXCentres(BoardCell block);

struct AnswerGroup {
    BoardCell centre;
    // True when a symmetry of the block keeps this X in place, so that a
    // tiling and its image are one answer.
    bool imagesShareCentre = false;
    std::vector<StoredBoard> answers; // ascending byte order
};

// The stored board: indexes 0..70 of the grid.
StoredBoard storedBoard(const BoardGrid &grid);
BoardGrid gridFromStored(const StoredBoard &stored);

// The answers with the X at `centre`, which must be one of canonicalXCentres(block).
// `board` must be an 8x8 enumerator.
AnswerGroup enumerateAnswerGroup(const TilingEnumerator &board, BoardCell block, BoardCell centre);

// All groups of the block, in the order of canonicalXCentres(block).
std::vector<AnswerGroup> enumerateAnswers(const TilingEnumerator &board, BoardCell block);

// The answer among a tiling and its images under `symmetries` that is kept:
// the one whose stored board is smallest.
StoredBoard keptImage(const BoardGrid &grid, const std::vector<int> &symmetries);

} // namespace mozaran
