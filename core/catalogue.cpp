/*
 * Builds the answer catalogue of the 8x8 board for one 2x2 block. canonicalXCentres keeps the X
 * centres that are the first of their orbit under the block's symmetries and leave every free area
 * a multiple of five. enumerateAnswerGroup then fills the rest of the board with the other eleven
 * pieces through TilingEnumerator. Each answer is stored as its lexicographically smallest 71-byte
 * image under the symmetries that also fix the X. enumerateAnswers runs these steps for each
 * canonical centre in order.
 */
#include "core/catalogue.h"

#include <algorithm>
#include <stdexcept>

namespace mozaran {

namespace {

// Column-major order, the same as grid index order.
bool columnOrderLess(BoardCell a, BoardCell b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }

} // namespace

// Keeps each symmetry under which the four block cells map onto themselves as a set.
std::vector<int> blockSymmetries(BoardCell block)
{
    const auto cells = blockCells(block);
    std::vector<int> result;
    for (int s = 0; s < BoardSymmetryCount; ++s) {
        bool keeps = true;
        for (BoardCell c : cells)
            keeps = keeps && std::find(cells.begin(), cells.end(), applySymmetry(s, c)) != cells.end();
        if (keeps)
            result.push_back(s);
    }
    return result;
}

std::vector<BoardCell> canonicalXCentres(BoardCell block)
{
    const auto symmetries = blockSymmetries(block);
    BoardGrid grid = InitialBoardImage;
    for (BoardCell c : blockCells(block))
        grid[cellIndex(c.x, c.y)] = CellBlock;
    std::vector<BoardCell> result;
    for (int x = 0; x < BoardWidth; ++x) {
        for (int y = 0; y < BoardHeight; ++y) {
            const BoardCell centre{x, y};
            bool canonical = true;
            // A centre is skipped when any block symmetry sends it to a cell that comes earlier in
            // column order, so each orbit keeps only its first cell.
            for (int s : symmetries)
                canonical = canonical && !columnOrderLess(applySymmetry(s, centre), centre);
            BoardGrid withX = grid;
            // Starts from `canonical` so that non-canonical centres are not tested. A centre on an
            // edge fails onBoard for one of its arms.
            bool fits = canonical;
            for (BoardCell c : xCells(centre)) {
                fits = fits && onBoard(c) && withX[cellIndex(c.x, c.y)] == CellEmpty;
                if (fits)
                    withX[cellIndex(c.x, c.y)] = 'X';
            }
            if (fits && areasAreMultiplesOfFive(emptyCells(withX)))
                result.push_back(centre);
        }
    }
    return result;
}

// Drops the last column's sentinel and the five right sentinel columns.
StoredBoard storedBoard(const BoardGrid &grid)
{
    StoredBoard stored;
    std::copy_n(grid.begin(), StoredBoardSize, stored.begin());
    return stored;
}

BoardGrid gridFromStored(const StoredBoard &stored)
{
    // The dropped sentinel bytes are restored from InitialBoardImage.
    BoardGrid grid = InitialBoardImage;
    std::copy(stored.begin(), stored.end(), grid.begin());
    return grid;
}

// std::array compares lexicographically, and the grid's own image always takes part. An empty
// symmetry list therefore returns the board unchanged.
StoredBoard keptImage(const BoardGrid &grid, const std::vector<int> &symmetries)
{
    StoredBoard best = storedBoard(grid);
    for (int s : symmetries)
        best = std::min(best, storedBoard(applySymmetry(s, grid)));
    return best;
}

AnswerGroup enumerateAnswerGroup(const TilingEnumerator &board, BoardCell block, BoardCell centre)
{
    if (board.width() != BoardWidth || board.height() != BoardHeight)
        throw std::invalid_argument("enumerateAnswerGroup: the board must be 8x8");
    AnswerGroup group;
    group.centre = centre;
    std::vector<int> keepingX;
    // Symmetry 0 is excluded here. This list then decides between three cases: no reduction, the
    // mirror-pair search, or filtering.
    for (int s : blockSymmetries(block))
        if (s != 0 && applySymmetry(s, centre) == centre)
            keepingX.push_back(s);
    group.imagesShareCentre = !keepingX.empty();

    CellSet blocked = 0, x = 0;
    for (BoardCell c : blockCells(block))
        blocked |= board.cell(c.x, c.y);
    for (BoardCell c : xCells(centre))
        if (onBoard(c))
            x |= board.cell(c.x, c.y);
    // Off-board arms are skipped above, so a count below five catches an X that leaves the board.
    if (__builtin_popcountll(x) != 5 || (x & blocked))
        throw std::invalid_argument("enumerateAnswerGroup: the X does not lie on the free board");

    Tiling fixed{};
    fixed[PieceX] = x;
    const unsigned others = ((1u << PieceCount) - 1) & ~(1u << PieceX);
    const CellSet free = board.allCells() & ~blocked & ~x;
    // With exactly one symmetry fixing the X, the bit permutation it induces lets the enumerator
    // visit only one tiling of each mirror pair.
    if (keepingX.size() == 1) {
        // Half the search: one tiling of each mirror pair, filed as the kept one.
        TilingEnumerator::CellMap mirror{};
        for (int cx = 0; cx < BoardWidth; ++cx) {
            for (int cy = 0; cy < BoardHeight; ++cy) {
                const BoardCell to = applySymmetry(keepingX[0], BoardCell{cx, cy});
                mirror[board.bit(cx, cy)] = static_cast<std::uint8_t>(board.bit(to.x, to.y));
            }
        }
        board.enumerateOnePerMirrorPair(
            free, others, mirror,
            [&](const Tiling &t) { group.answers.push_back(keptImage(tilingToGrid(board, t, blocked), keepingX)); },
            fixed);
    } else {
        // With none or several symmetries, every tiling is generated and only the tiling that is
        // already its own smallest image is kept. With none, every tiling is kept.
        board.enumerate(
            free, others,
            [&](const Tiling &t) {
                const BoardGrid grid = tilingToGrid(board, t, blocked);
                const StoredBoard stored = storedBoard(grid);
                if (keptImage(grid, keepingX) == stored)
                    group.answers.push_back(stored);
            },
            fixed);
    }
    // Sorting leaves the answers independent of the enumeration order.
    std::sort(group.answers.begin(), group.answers.end());
    return group;
}

std::vector<AnswerGroup> enumerateAnswers(const TilingEnumerator &board, BoardCell block)
{
    std::vector<AnswerGroup> groups;
    for (BoardCell centre : canonicalXCentres(block))
        groups.push_back(enumerateAnswerGroup(board, block, centre));
    return groups;
}

} // namespace mozaran
