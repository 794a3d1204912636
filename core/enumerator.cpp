#include "core/enumerator.h"

#include <algorithm>
#include <stdexcept>

namespace mozaran {

namespace {

int lowestBit(CellSet s) { return __builtin_ctzll(s); }
int highestBit(CellSet s) { return 63 - __builtin_clzll(s); }
int cellCount(CellSet s) { return __builtin_popcountll(s); }

} // namespace

TilingEnumerator::TilingEnumerator(int width, int height) : width_(width), height_(height)
{
    if (width < 1 || height < 1 || width * height > 64)
        throw std::invalid_argument("TilingEnumerator: the board must have 1..64 cells");
    const int cells = width * height;
    all_ = cells == 64 ? ~CellSet{0} : (CellSet{1} << cells) - 1;
    CellSet topRow = 0, bottomRow = 0;
    for (int x = 0; x < width; ++x) {
        topRow |= cell(x, 0);
        bottomRow |= cell(x, height - 1);
    }
    notTopRow_ = all_ & ~topRow;
    notBottomRow_ = all_ & ~bottomRow;

    rows_.assign(height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rows_[y] |= cell(x, y);

    for (int p = 0; p < PieceCount; ++p) {
        for (int o = 0; o <= OrientationCount[p]; ++o) {
            std::array<int, 5> dx{}, dy{};
            for (int i = 0; i < 4; ++i) {
                dx[i + 1] = offsetDx(OrientationTable[p][o][i]);
                dy[i + 1] = offsetDy(OrientationTable[p][o][i]);
            }
            for (int x = 0; x < width; ++x) {
                for (int y = 0; y < height; ++y) {
                    CellSet m = 0;
                    bool inside = true;
                    for (int i = 0; i < 5 && inside; ++i) {
                        int cx = x + dx[i], cy = y + dy[i];
                        inside = cx >= 0 && cx < width && cy >= 0 && cy < height;
                        if (inside)
                            m |= cell(cx, cy);
                    }
                    if (inside && std::find(byPiece_[p].begin(), byPiece_[p].end(), m) == byPiece_[p].end())
                        byPiece_[p].push_back(m);
                }
            }
        }
    }

    std::vector<std::array<std::vector<CellSet>, PieceCount>> byAnchor(ScanOrders * cells);
    for (int p = 0; p < PieceCount; ++p)
        for (CellSet m : byPiece_[p])
            for (int k = 0; k < ScanOrders; ++k)
                byAnchor[k * cells + firstFree(k, m)][p].push_back(m);
    first_.resize(ScanOrders * cells);
    for (int i = 0; i < ScanOrders * cells; ++i) {
        for (int p = 0; p < PieceCount; ++p) {
            first_[i][p] = static_cast<std::uint32_t>(anchored_.size());
            anchored_.insert(anchored_.end(), byAnchor[i][p].begin(), byAnchor[i][p].end());
        }
        first_[i][PieceCount] = static_cast<std::uint32_t>(anchored_.size());
    }
}

int TilingEnumerator::firstFree(int order, CellSet freeCells) const
{
    switch (order) {
    case 0:
        return lowestBit(freeCells);
    case 1:
        return highestBit(freeCells);
    case 2:
        for (int y = 0;; ++y)
            if (CellSet r = freeCells & rows_[y])
                return lowestBit(r);
    default:
        for (int y = height_ - 1;; --y)
            if (CellSet r = freeCells & rows_[y])
                return highestBit(r);
    }
}

bool TilingEnumerator::areasDivisibleByFive(CellSet freeCells) const
{
    freeCells &= all_;
    while (freeCells) {
        CellSet area = freeCells & (~freeCells + 1);
        for (CellSet next; (next = grow(area) & freeCells) != area;)
            area = next;
        if (cellCount(area) % 5 != 0)
            return false;
        freeCells &= ~area;
    }
    return true;
}

bool TilingEnumerator::cutsCleanly(CellSet placed, CellSet freeAfter) const
{
    // The area the piece went into was a multiple of five, so the areas it
    // leaves behind add up to one: the last of them needs no measuring. A
    // flood stops as soon as it has reached every remaining seed, which
    // spares filling the large open area in the common case.
    CellSet seeds = grow(placed) & freeAfter;
    // A free cell with no free neighbour is the commonest cut-off area.
    const CellSet besideFree = ((freeAfter << 1) & notTopRow_) | ((freeAfter >> 1) & notBottomRow_) |
                               (freeAfter << height_) | (freeAfter >> height_);
    if (seeds & ~besideFree)
        return false;
    while (seeds) {
        CellSet area = seeds & (~seeds + 1);
        if (area == seeds)
            return true;
        for (;;) {
            CellSet next = grow(area) & freeAfter;
            if (next == area)
                break;
            area = next;
            if ((seeds & ~area) == 0)
                return true;
        }
        if (cellCount(area) % 5 != 0)
            return false;
        seeds &= ~area;
    }
    return true;
}

struct TilingEnumerator::Search {
    const TilingEnumerator &board;
    const Visitor *visit;
    Tiling tiling;
    std::uint64_t found = 0;

    struct Move {
        CellSet cells;
        int piece;
    };
    // More than any cell has placements of all twelve pieces in one scan order.
    static constexpr int MaxMoves = 128;

    // The placements of unused pieces in `range` that fit, stopping once
    // there are `limit` of them; returns how many were stored in `out`.
    int fitting(const Range &range, CellSet freeCells, unsigned pieces, int limit, Move *out) const
    {
        int n = 0;
        for (unsigned rest = pieces; rest; rest &= rest - 1) {
            const int p = lowestBit(rest);
            for (std::uint32_t i = range[p], end = range[p + 1]; i < end; ++i) {
                const CellSet m = board.anchored_[i];
                if (m & ~freeCells)
                    continue;
                out[n++] = {m, p};
                if (n >= limit)
                    return n;
            }
        }
        return n;
    }

    void run(CellSet freeCells, unsigned pieces)
    {
        if (freeCells == 0) {
            ++found;
            if (visit)
                (*visit)(tiling);
            return;
        }
        const int cells = board.width_ * board.height_;
        Move moves[2][MaxMoves];
        int best = -1, bestCount = MaxMoves;
        int seen[ScanOrders];
        for (int k = 0; k < ScanOrders; ++k) {
            const int c = board.firstFree(k, freeCells);
            seen[k] = c;
            bool repeated = false;
            for (int j = 0; j < k; ++j)
                repeated = repeated || seen[j] == c;
            if (repeated)
                continue;
            // Two buffers: the best so far and the one being filled.
            const int slot = best == 0 ? 1 : 0;
            const int n = fitting(board.first_[k * cells + c], freeCells, pieces, bestCount, moves[slot]);
            if (n == 0)
                return;
            if (n < bestCount) {
                best = slot;
                bestCount = n;
                if (n == 1)
                    break;
            }
        }
        for (int i = 0; i < bestCount; ++i) {
            const Move &move = moves[best][i];
            const CellSet after = freeCells ^ move.cells;
            if (!board.cutsCleanly(move.cells, after))
                continue;
            tiling[move.piece] = move.cells;
            run(after, pieces & ~(1u << move.piece));
            tiling[move.piece] = 0;
        }
    }
};

std::uint64_t TilingEnumerator::search(CellSet freeCells, unsigned pieces, const Visitor *visit,
                                       const Tiling &fixed) const
{
    Search search{*this, visit, fixed};
    pieces &= (1u << PieceCount) - 1;
    if ((freeCells & ~all_) || cellCount(freeCells) != 5 * cellCount(pieces) || !areasDivisibleByFive(freeCells))
        return 0;
    for (int p = 0; p < PieceCount; ++p)
        if (pieces & (1u << p))
            search.tiling[p] = 0;
    search.run(freeCells, pieces);
    return search.found;
}

std::uint64_t TilingEnumerator::searchAll(CellSet freeCells, const Visitor *visit) const
{
    std::uint64_t found = 0;
    Tiling fixed{};
    const unsigned others = ((1u << PieceCount) - 1) & ~(1u << PieceX);
    for (CellSet x : byPiece_[PieceX]) {
        if (x & ~freeCells)
            continue;
        fixed[PieceX] = x;
        found += search(freeCells ^ x, others, visit, fixed);
    }
    return found;
}

void TilingEnumerator::enumerate(CellSet freeCells, unsigned pieces, const Visitor &visit, const Tiling &fixed) const
{
    search(freeCells, pieces, visit ? &visit : nullptr, fixed);
}

void TilingEnumerator::enumerateAll(CellSet freeCells, const Visitor &visit) const
{
    searchAll(freeCells, visit ? &visit : nullptr);
}

std::uint64_t TilingEnumerator::count(CellSet freeCells, unsigned pieces, const Tiling &fixed) const
{
    return search(freeCells, pieces, nullptr, fixed);
}

std::uint64_t TilingEnumerator::countAll(CellSet freeCells) const { return searchAll(freeCells, nullptr); }

BoardGrid tilingToGrid(const TilingEnumerator &board, const Tiling &tiling, CellSet blocked)
{
    if (board.width() != BoardWidth || board.height() != BoardHeight)
        throw std::invalid_argument("tilingToGrid: the board must be 8x8");
    BoardGrid grid = InitialBoardImage;
    for (int x = 0; x < BoardWidth; ++x) {
        for (int y = 0; y < BoardHeight; ++y) {
            const CellSet c = board.cell(x, y);
            if (blocked & c)
                grid[cellIndex(x, y)] = CellBlock;
            for (int p = 0; p < PieceCount; ++p)
                if (tiling[p] & c)
                    grid[cellIndex(x, y)] = static_cast<std::uint8_t>(PieceLetters[p]);
        }
    }
    return grid;
}

} // namespace mozaran
