#include "core/solver.h"

#include <utility>

namespace mozaran {

namespace {

constexpr int BoardCells = BoardWidth * BoardHeight;

constexpr bool isBoardIndex(int index)
{
    return index >= 0 && index < GridStride * BoardWidth && index % GridStride != BoardHeight;
}

constexpr int bitOfIndex(int index) { return BoardHeight * (index / GridStride) + index % GridStride; }

constexpr int indexOfBit(int bit) { return cellIndex(bit / BoardHeight, bit % BoardHeight); }

// Cells at or after grid index `start`, as occupancy bits.
constexpr std::uint64_t cellsFrom(int start)
{
    if (start <= 0)
        return ~std::uint64_t{0};
    int x = start / GridStride;
    int y = start % GridStride;
    int bit = y == BoardHeight ? BoardHeight * (x + 1) : BoardHeight * x + y;
    return bit >= BoardCells ? 0 : ~std::uint64_t{0} << bit;
}

struct Placement {
    std::uint64_t mask;
    std::array<std::uint8_t, 5> cells; // grid indexes, anchor first
};

struct PlacementList {
    std::array<Placement, 8> items;
    int count = 0;
};

// Every orientation of every piece that lies on the board when anchored on
// a cell, in increasing orientation number. A placement is kept exactly when
// its five grid indexes are board cells, which is what the byte test against
// the sentinels accepts on a fresh board; on any other board the byte test
// then reduces to the occupancy test.
struct PlacementTable {
    std::array<std::array<PlacementList, PieceCount>, BoardCells> at;

    PlacementTable()
    {
        for (int bit = 0; bit < BoardCells; ++bit) {
            int anchor = indexOfBit(bit);
            for (int p = 0; p < PieceCount; ++p) {
                PlacementList &list = at[bit][p];
                for (int o = 0; o <= OrientationCount[p]; ++o) {
                    Placement pl{std::uint64_t{1} << bit, {static_cast<std::uint8_t>(anchor), 0, 0, 0, 0}};
                    bool onBoard = true;
                    for (int k = 0; k < 4; ++k) {
                        int cell = anchor + OrientationTable[p][o][k];
                        if (!isBoardIndex(cell)) {
                            onBoard = false;
                            break;
                        }
                        pl.mask |= std::uint64_t{1} << bitOfIndex(cell);
                        pl.cells[k + 1] = static_cast<std::uint8_t>(cell);
                    }
                    if (onBoard)
                        list.items[list.count++] = pl;
                }
            }
        }
    }
};

const PlacementTable &placements()
{
    static const PlacementTable table;
    return table;
}

} // namespace

AnalysisSearch::AnalysisSearch(BoardGrid &grid, PieceStatusBytes &status, CompletionHandler onCompletion)
    : grid_(grid), status_(status), onCompletion_(std::move(onCompletion))
{
    FreeList.fill(NoSelection);
}

void AnalysisSearch::prepare()
{
    SolverFound = false;
    completions_ = 0;
    FreeList.fill(NoSelection);
    int count = 0;
    for (int p = 0; p < PalettePieceCount; ++p)
        if (status_[p] == PieceFree)
            FreeList[count++] = static_cast<std::uint8_t>(p);
    FreeLast = count - 1;

    occupied_ = 0;
    for (int bit = 0; bit < BoardCells; ++bit)
        if (grid_[indexOfBit(bit)] != CellEmpty)
            occupied_ |= std::uint64_t{1} << bit;
}

int AnalysisSearch::run()
{
    // Puts the player's arrangement back however the run ends, even when a
    // handler throws in the middle of a path.
    struct Restore {
        AnalysisSearch &search;
        const BoardGrid grid;
        const PieceStatusBytes status;
        ~Restore()
        {
            search.grid_ = grid;
            search.status_ = status;
            search.SolverFound = false;
        }
    } restore{*this, grid_, status_};

    prepare();
    int freeCells = BoardCells - __builtin_popcountll(occupied_);
    if (FreeLast >= 0 && freeCells == 5 * (FreeLast + 1))
        SearchFrom(0, 0);
    return completions_;
}

void AnalysisSearch::SearchFrom(int depth, int start)
{
    if (depth > FreeLast) {
        SolverFound = true;
        ++completions_;
        if (!onCompletion_ || onCompletion_(grid_) == CompletionAnswer::GoOn)
            SolverFound = false;
        return;
    }
    if (SolverFound)
        return;

    std::uint64_t freeCells = ~occupied_ & cellsFrom(start);
    if (freeCells == 0)
        return; // only on a board with fewer free cells than pieces
    int bit = __builtin_ctzll(freeCells);
    int target = indexOfBit(bit);

    const auto &here = placements().at[bit];
    for (int i = 0; i <= FreeLast; ++i) {
        int p = FreeList[i];
        if (status_[p] != PieceFree)
            continue;
        const PlacementList &list = here[p];
        const std::uint8_t letter = static_cast<std::uint8_t>(PieceLetters[p]);
        for (int k = 0; k < list.count; ++k) {
            const Placement &pl = list.items[k];
            if (pl.mask & occupied_)
                continue;
            occupied_ |= pl.mask;
            for (std::uint8_t cell : pl.cells)
                grid_[cell] = letter;
            status_[p] = PieceUsed;

            SearchFrom(depth + 1, target + 1);
            if (SolverFound)
                return;

            occupied_ &= ~pl.mask;
            for (std::uint8_t cell : pl.cells)
                grid_[cell] = CellEmpty;
            status_[p] = PieceFree;
        }
    }
}

} // namespace mozaran
