/*
 * Cross-checks AnalysisSearch, which completes a partly filled 8x8 board, against a slow
 * exact-cover search over the same free pieces drawn from hand-made pictures. boardOf turns a
 * picture into the grid and status bytes that the search changes in place, and tilingOf reads a
 * grid back as 64 row-major characters. offerAll runs the search with a handler that records every
 * completion offered. expectSameTilingsInSearchOrder then requires the same set of tilings as
 * BruteForce, no repeats, an order that rises by searchKey, and the board given back unchanged.
 * Further tests drive the handler's Stop answer, a throwing handler, prepare with SearchFrom
 * called directly, the free list, and boards whose free cells cannot match their free pieces.
 */
#include "core/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <numeric>
#include <ostream>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace mozaran;

namespace {

// A board as eight rows, top to bottom: '.' free, '*' block, a letter for a piece.
using Picture = std::array<const char *, 8>;

// Row-major text of the 64 cells, the form in which tilings are compared.
using Tiling = std::string;

// The search works on this grid and these status bytes while it runs, so a test keeps a copy of
// the start to compare with afterwards.
struct Board {
    BoardGrid grid;
    PieceStatusBytes status;
};

// Starts from InitialBoardImage, so every cell outside the picture keeps what that image holds. A
// '.' becomes CellEmpty, and every other character is stored as its own byte, so '*' and piece
// letters go in unchanged.
Board boardOf(const Picture &rows)
{
    Board b{InitialBoardImage, {}};
    // Every piece counts as free unless its letter appears in the picture; a letter seen on five
    // cells just marks the same piece used five times.
    b.status.fill(PieceFree);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            char c = rows[y][x];
            b.grid[cellIndex(x, y)] = c == '.' ? CellEmpty : static_cast<std::uint8_t>(c);
            int p = pieceOfCode(static_cast<std::uint8_t>(c));
            if (p >= 0)
                b.status[p] = PieceUsed;
        }
    return b;
}

// Reads the board row by row, whatever order cellIndex uses inside the grid, so tilings from the
// search and from the brute force compare as plain strings; cells outside the 8x8 are left out.
Tiling tilingOf(const BoardGrid &grid)
{
    Tiling t;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            t += static_cast<char>(grid[cellIndex(x, y)]);
    return t;
}

// --- the brute force: pieces drawn as pictures, turned and mirrored here ---

// clang-format off
const std::map<char, std::vector<const char *>> Shapes = {
    {'N', {"##..", ".###"}}, {'Y', {".#..", "####"}}, {'V', {"#..", "#..", "###"}},
    {'L', {"####", "#..."}}, {'U', {"#.#", "###"}},   {'W', {"#..", "##.", ".##"}},
    {'F', {".##", "##.", ".#."}}, {'Z', {"##.", ".#.", ".##"}}, {'T', {"###", ".#.", ".#."}},
    {'P', {"##", "##", "#."}},   {'I', {"#####"}},     {'X', {".#.", "###", ".#."}},
};
// clang-format on

using Cells = std::vector<std::pair<int, int>>; // (x, y)

// Shifts a shape so its smallest x and smallest y are both 0, then sorts its cells, so two copies
// of the same look compare equal in a std::set. The 99 start only has to exceed any coordinate a
// five-cell shape can reach.
Cells normalised(Cells cells)
{
    int mx = 99, my = 99;
    for (auto [x, y] : cells)
        mx = std::min(mx, x), my = std::min(my, y);
    for (auto &[x, y] : cells)
        x -= mx, y -= my;
    std::sort(cells.begin(), cells.end());
    return cells;
}

std::set<Cells> shapesOf(char letter)
{
    Cells base;
    const auto &rows = Shapes.at(letter);
    // A row ends at its terminating zero, so the rows of one picture may differ in length.
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; rows[y][x]; ++x)
            if (rows[y][x] == '#')
                base.emplace_back(x, y);
    std::set<Cells> out;
    for (int mirror = 0; mirror < 2; ++mirror)
        for (int turn = 0; turn < 4; ++turn) {
            Cells c;
            for (auto [x, y] : base) {
                if (mirror)
                    x = -x;
                // (x, y) -> (-y, x) is one quarter turn; it is applied after the mirror, so turn k
                // rotates the mirrored or the plain drawing.
                for (int k = 0; k < turn; ++k)
                    std::tie(x, y) = std::pair{-y, x};
                c.emplace_back(x, y);
            }
            out.insert(normalised(c));
        }
    return out;
}

// Every tiling that extends the board, by exact cover over all on-board
// placements, always covering the last free cell in row-major order.
class BruteForce {
public:
    // For every free piece, lists each orientation at each offset whose five cells all land on the
    // 8x8 board, as row-major indices 8*y + x that match the tiling text. It then runs the whole
    // search, so tilings() is ready once construction ends.
    explicit BruteForce(const Board &b) : tiling_(tilingOf(b.grid))
    {
        // Only the first PalettePieceCount pieces are ever placed here, so any other piece must
        // already stand on the board for a tiling to be found.
        for (int p = 0; p < PalettePieceCount; ++p) {
            if (b.status[p] != PieceFree)
                continue;
            char letter = PieceLetters[p];
            letters_.push_back(letter);
            for (const Cells &shape : shapesOf(letter))
                for (int ox = 0; ox < 8; ++ox)
                    for (int oy = 0; oy < 8; ++oy) {
                        std::vector<int> at;
                        for (auto [x, y] : shape)
                            if (x + ox < 8 && y + oy < 8)
                                at.push_back(8 * (y + oy) + x + ox);
                        // A cell past column 7 or row 7 is skipped, so fewer than five indices
                        // means the placement hangs off the board, and it is dropped.
                        if (at.size() == 5)
                            placements_[letter].push_back(at);
                    }
        }
        used_.assign(letters_.size(), false);
        solve();
    }

    const std::set<Tiling> &tilings() const { return tilings_; }

private:
    void solve()
    {
        // Takes the highest-index empty cell. Every tiling must cover that cell with exactly one
        // placement, so trying only the placements through it still reaches every tiling, each
        // along a single branch.
        int last = static_cast<int>(tiling_.rfind('\\'));
        // With no empty cell left, the board counts only if every free piece was used; a board
        // filled with pieces left over is rejected.
        if (last < 0) {
            if (std::all_of(used_.begin(), used_.end(), [](bool u) { return u; }))
                tilings_.insert(tiling_);
            return;
        }
        for (size_t i = 0; i < letters_.size(); ++i) {
            if (used_[i])
                continue;
            for (const auto &at : placements_[letters_[i]]) {
                if (std::find(at.begin(), at.end(), last) == at.end())
                    continue;
                // The placement must lie wholly on empty cells, not over a piece placed on this
                // branch or one from the start board.
                if (!std::all_of(at.begin(), at.end(), [&](int c) { return tiling_[c] == '\\'; }))
                    continue;
                for (int c : at)
                    tiling_[c] = letters_[i];
                // Mark, recurse, then clear the mark and restore the five cells, so the text is
                // back as it was before the next placement is tried.
                used_[i] = true;
                solve();
                used_[i] = false;
                for (int c : at)
                    tiling_[c] = '\\';
            }
        }
    }

    // The board as 64 row-major characters, changed and restored during solve.
    Tiling tiling_;
    // Letters of the free palette pieces in index order; used_ runs parallel to it.
    std::vector<char> letters_;
    std::vector<bool> used_;
    // For each letter, its on-board placements as five row-major indices each.
    std::map<char, std::vector<std::vector<int>>> placements_;
    // Every full tiling found, held sorted and without duplicates by the set.
    std::set<Tiling> tilings_;
};

// Where a tiling lies in the search order: walking the free cells of the
// start board in index order, the (rank among the free pieces, orientation
// number) of the piece anchored on each first uncovered cell.
std::vector<std::pair<int, int>> searchKey(const Board &start, const Tiling &t)
{
    // A piece's rank is its position in this list of free pieces in index order, the order
    // FreeList shows in the test further down.
    std::vector<int> freePieces;
    for (int p = 0; p < PalettePieceCount; ++p)
        if (start.status[p] == PieceFree)
            freePieces.push_back(p);
    // index % GridStride is taken as the row and index / GridStride as the column, so this maps a
    // grid index to the tiling's row-major position.
    auto letterAt = [&](int index) { return t[8 * (index % GridStride) + index / GridStride]; };

    std::vector<std::pair<int, int>> key;
    // A private copy, filled piece by piece, so the first still-empty index is always the anchor
    // of the next piece in search order.
    BoardGrid g = start.grid;
    for (int index = 0; index < 71; ++index) {
        if (g[index] != CellEmpty)
            continue;
        int p = pieceOfCode(static_cast<std::uint8_t>(letterAt(index)));
        std::set<int> cells;
        // The piece's cells are those carrying its letter that are still empty in the copy.
        for (int j = 0; j < 71; ++j)
            if (g[j] == CellEmpty && letterAt(j) == PieceLetters[p])
                cells.insert(j);
        int orientation = -1;
        // Orientation offsets are unsigned and added to the anchor, so the anchor is the piece's
        // lowest index. The orientation whose anchor-plus-offsets set equals the piece's cells is
        // the one recorded; OrientationCount holds the last orientation number, hence the <=.
        for (int o = 0; o <= OrientationCount[p]; ++o) {
            std::set<int> shape{index};
            for (std::uint8_t d : OrientationTable[p][o])
                shape.insert(index + d);
            if (shape == cells)
                orientation = o;
        }
        EXPECT_GE(orientation, 0) << "piece " << PieceLetters[p] << " at index " << index;
        int rank = static_cast<int>(std::find(freePieces.begin(), freePieces.end(), p) - freePieces.begin());
        // Keys compare lexicographically: at the first anchor where two tilings differ, a
        // lower-ranked piece, or the same piece in a lower orientation, comes first, so
        // (0,2),(3,1) sorts before (1,0),(0,0).
        key.emplace_back(rank, orientation);
        for (int j : cells)
            g[j] = PieceLetters[p];
    }
    return key;
}

// The completions in the order offered, and the board the search worked on, to be compared with
// the start afterwards.
struct Offered {
    std::vector<Tiling> tilings;
    Board after;
};

Offered offerAll(const Board &start)
{
    // The search is given r.after, a copy of the start, so the start itself stays as it was for
    // the comparison.
    Offered r{{}, start};
    AnalysisSearch search(r.after.grid, r.after.status, [&](const BoardGrid &grid) {
        r.tilings.push_back(tilingOf(grid));
        return CompletionAnswer::GoOn;
    });
    // run returns how many completions were offered, which must equal the handler's calls;
    // SolverFound must be false once run has returned.
    int count = search.run();
    EXPECT_EQ(count, static_cast<int>(r.tilings.size()));
    EXPECT_FALSE(search.SolverFound);
    return r;
}

// Block in the top-left corner, X at (2, 6), L, U and I in the other corners.
// clang-format off
const Picture ThreeInCorners = {
    "**..LLLL",
    "**.....L",
    "........",
    "........",
    "........",
    "UUX.....",
    "UXXX....",
    "UUXIIIII",
};
// clang-format on

// A complete board of that game, less its Z: only the Z fits the hole.
// clang-format off
const Picture TenPlaced = {
    "**VWLLLL",
    "**VWWFFL",
    "VVVTWWFF",
    "PPPT..FY",
    "PPTTT.YY",
    "UUXNN..Y",
    "UXXXNNNY",
    "UUXIIIII",
};
// clang-format on

// A real game that no placement of the remaining pieces completes, though
// every empty area holds whole pieces.
// clang-format off
const Picture NoCompletion = {
    "......FF",
    ".....FFI",
    ".....XFI",
    "**..XXXI",
    "**...X.I",
    "....WW.I",
    ".....WW.",
    "......W.",
};
// clang-format on

// A lone corner cell: the search dies on its first free cell.
// clang-format off
const Picture DeadCorner = {
    ".LLLL...",
    "I...L...",
    "I.......",
    "I..**...",
    "I..**X..",
    "I...XXXP",
    ".....XPP",
    "......PP",
};
// clang-format on

struct Case {
    const char *name;
    Picture rows;
    // The number of distinct tilings BruteForce finds for the picture.
    int completions;
};

// Two boards with completions and two with none; the brute force has to agree with each count.
const Case Cases[] = {
    {"three pieces in corners", ThreeInCorners, 27},
    {"ten pieces", TenPlaced, 1},
    {"no completion", NoCompletion, 0},
    {"dead corner", DeadCorner, 0},
};

// gtest calls this to print a case by its name instead of dumping its bytes.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class SolverCrossCheck : public ::testing::TestWithParam<Case> {};

} // namespace

// The search against the brute force on one board; returns the number of tilings.
size_t expectSameTilingsInSearchOrder(const Board &start)
{
    Offered offered = offerAll(start);
    // The brute force collects into a set, so duplicates can only show up in the search's list,
    // which is checked next.
    std::set<Tiling> expected = BruteForce(start).tilings();

    std::set<Tiling> distinct(offered.tilings.begin(), offered.tilings.end());
    EXPECT_EQ(distinct.size(), offered.tilings.size()) << "a completion was offered twice";
    EXPECT_EQ(distinct, expected);

    // Each adjacent pair must rise by searchKey; this fails if two completions come out of the
    // search's own order.
    for (size_t i = 1; i < offered.tilings.size(); ++i)
        EXPECT_LT(searchKey(start, offered.tilings[i - 1]), searchKey(start, offered.tilings[i]))
            << "completions " << i - 1 << " and " << i << " out of order";

    // After run, the grid and the status bytes must equal the start's byte for byte.
    EXPECT_EQ(offered.after.grid, start.grid);
    EXPECT_EQ(offered.after.status, start.status);
    // The count returned is the brute force's, so a case's number also checks the brute force.
    return expected.size();
}

TEST_P(SolverCrossCheck, OffersEveryTilingOnceInSearchOrderAndRestoresTheBoard)
{
    const Case &c = GetParam();
    EXPECT_EQ(expectSameTilingsInSearchOrder(boardOf(c.rows)), static_cast<size_t>(c.completions));
}

// gtest test names may hold only letters, digits and underscores, so spaces in case names become
// underscores.
INSTANTIATE_TEST_SUITE_P(Arrangements, SolverCrossCheck, ::testing::ValuesIn(Cases), [](const auto &info) {
    std::string n = info.param.name;
    std::replace(n.begin(), n.end(), ' ', '_');
    return n;
});

TEST(Solver, CrossCheckOnPiecesTakenOffACompleteBoard)
{
    // Forty random sets of two to six pieces taken off one complete board.
    Board full = boardOf(TenPlaced);
    // Fills every empty cell of TenPlaced with Z, the one piece that fits its hole, and marks Z
    // used, giving a full board.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (full.grid[cellIndex(x, y)] == CellEmpty)
                full.grid[cellIndex(x, y)] = 'Z';
    full.status[pieceOfCode('Z')] = PieceUsed;

    // A fixed seed makes the forty rounds the same on every run.
    std::mt19937 rng(7);
    for (int round = 0; round < 40; ++round) {
        // taken cycles through 2, 3, 4, 5 and 6 over the rounds.
        int taken = 2 + round % 5;
        std::vector<int> pieces(PalettePieceCount);
        std::iota(pieces.begin(), pieces.end(), 0);
        // The first taken entries of the shuffled indices pick the pieces; their cells go empty
        // and their status goes back to free.
        std::shuffle(pieces.begin(), pieces.end(), rng);
        Board b = full;
        std::string names;
        for (int k = 0; k < taken; ++k) {
            int p = pieces[k];
            names += PieceLetters[p];
            for (auto &cell : b.grid)
                if (cell == static_cast<std::uint8_t>(PieceLetters[p]))
                    cell = CellEmpty;
            b.status[p] = PieceFree;
        }
        SCOPED_TRACE("taken off: " + names);
        // At least one completion always exists, because the removed pieces can go back where they
        // were.
        EXPECT_GE(expectSameTilingsInSearchOrder(b), 1u);
    }
}

// Ties the brute force's pictures to the search's tables: each piece's distinct shapes must number
// OrientationCount + 1.
TEST(Solver, PictureShapesMatchTheOrientationCounts)
{
    for (int p = 0; p < PieceCount; ++p)
        EXPECT_EQ(shapesOf(PieceLetters[p]).size(), OrientationCount[p] + 1u) << PieceLetters[p];
}

TEST(Solver, FirstCompletionCoversTheFirstFreeCellWithTheFirstFittingPiece)
{
    Board start = boardOf(ThreeInCorners);
    Offered offered = offerAll(start);
    ASSERT_FALSE(offered.tilings.empty());
    // (0, 0) is the first free cell.
    std::set<char> firstCoverers;
    for (const Tiling &t : offered.tilings)
        firstCoverers.insert(t[0]);
    char expectedFirst = *std::min_element(firstCoverers.begin(), firstCoverers.end(), [](char a, char b) {
        return pieceOfCode(static_cast<std::uint8_t>(a)) < pieceOfCode(static_cast<std::uint8_t>(b));
    });
    EXPECT_EQ(offered.tilings.front()[0], expectedFirst);
}

TEST(Solver, StoppingAtTheKthCompletionOffersThePrefixAndRestoresEverything)
{
    Board start = boardOf(ThreeInCorners);
    // The full list from an unstopped run; a run stopped at stopAt must offer exactly its first
    // stopAt entries.
    std::vector<Tiling> all = offerAll(start).tilings;
    ASSERT_GE(all.size(), 3u);

    for (size_t stopAt : {size_t{1}, size_t{2}, all.size()}) {
        SCOPED_TRACE(stopAt);
        Board b = start;
        std::vector<Tiling> seen;
        // The handler needs the search, which does not exist yet when the lambda is built, so it
        // reads it through a pointer that is set right after construction.
        AnalysisSearch *self = nullptr;
        AnalysisSearch search(b.grid, b.status, [&](const BoardGrid &grid) {
            // While a completion is offered, SolverFound is true, every piece including the X is
            // used, and the grid shown is the caller's own b.grid, not a copy.
            EXPECT_TRUE(self->SolverFound);
            for (int p = 0; p < PieceCount; ++p)
                EXPECT_EQ(b.status[p], PieceUsed) << PieceLetters[p];
            EXPECT_EQ(&grid, &b.grid) << "completions are shown on the live grid";
            seen.push_back(tilingOf(grid));
            // Stops on the stopAt-th call. With stopAt equal to all.size(), the stop falls on the
            // last completion, and run must still count it and restore the board.
            return seen.size() == stopAt ? CompletionAnswer::Stop : CompletionAnswer::GoOn;
        });
        self = &search;
        EXPECT_EQ(search.run(), static_cast<int>(stopAt));
        EXPECT_EQ(seen, std::vector<Tiling>(all.begin(), all.begin() + stopAt));
        // After run, SolverFound is false again and the board is restored, even though the handler
        // said Stop.
        EXPECT_FALSE(search.SolverFound);
        EXPECT_EQ(b.grid, start.grid);
        EXPECT_EQ(b.status, start.status);
    }
}

TEST(Solver, AHandlerThatThrowsStillGetsTheArrangementBack)
{
    Board start = boardOf(ThreeInCorners);
    Board b = start;
    int calls = 0;
    // Throws on the second completion, once the search has pieces on the grid; the exception must
    // leave run with the board put back and SolverFound cleared.
    AnalysisSearch search(b.grid, b.status, [&](const BoardGrid &) -> CompletionAnswer {
        if (++calls == 2)
            throw std::runtime_error("save failed");
        return CompletionAnswer::GoOn;
    });
    EXPECT_THROW(search.run(), std::runtime_error);
    EXPECT_EQ(b.grid, start.grid);
    EXPECT_EQ(b.status, start.status);
    EXPECT_FALSE(search.SolverFound);
}

// Calling prepare and SearchFrom without run: after the first Stop, the grid still holds the first
// completion with no empty cell, SolverFound stays true, and one completion is counted.
TEST(Solver, AStoppedSearchLeavesItsPathOnTheGridForTheRunToUndo)
{
    Board start = boardOf(ThreeInCorners);
    Board b = start;
    AnalysisSearch search(b.grid, b.status, [](const BoardGrid &) { return CompletionAnswer::Stop; });
    search.prepare();
    search.SearchFrom(0, 0);
    EXPECT_TRUE(search.SolverFound);
    EXPECT_EQ(search.completionsOffered(), 1);
    EXPECT_EQ(tilingOf(b.grid), offerAll(start).tilings.front());
    EXPECT_EQ(tilingOf(b.grid).find('\\'), std::string::npos);
}

TEST(Solver, FreeListHoldsTheFreePalettePiecesInIndexOrder)
{
    Board b = boardOf(ThreeInCorners);
    // A null handler is enough, since only prepare runs.
    AnalysisSearch search(b.grid, b.status, nullptr);
    search.prepare();
    // L(3), U(4), I(10) and the X are on the board.
    const std::array<std::uint8_t, PalettePieceCount> expected = {0, 1, 2, 5, 6, 7, 8, 9, 99, 99, 99};
    EXPECT_EQ(search.FreeList, expected);
    EXPECT_EQ(search.FreeLast, 7);
    EXPECT_FALSE(search.SolverFound);
}

TEST(Solver, BoardsWithoutFivefreeCellsPerFreePieceOfferNothing)
{
    struct Bad {
        const char *name;
        Board board;
    };
    // No X on the board: 60 empty cells against eleven free palette pieces, which cover only 55.
    Board noX =
        boardOf({"........", "........", "........", "...**...", "...**...", "........", "........", "........"});
    Board complete = boardOf(TenPlaced);
    // TenPlaced leaves a five-cell hole with Z free; marking Z used leaves 5 empty cells and no
    // free piece.
    complete.status[7] = PieceUsed; // Z counted as placed, its five cells still empty
    Board extraCells = boardOf(TenPlaced);
    // Clearing one block cell gives 6 empty cells for the one free piece.
    extraCells.grid[cellIndex(0, 0)] = CellEmpty; // a block cell lost
    for (const Bad &bad :
         {Bad{"no X", noX}, Bad{"status without letters", complete}, Bad{"one cell too many", extraCells}}) {
        SCOPED_TRACE(bad.name);
        Board b = bad.board;
        int calls = 0;
        AnalysisSearch search(b.grid, b.status, [&](const BoardGrid &) {
            ++calls;
            return CompletionAnswer::GoOn;
        });
        // Each board must end at once: nothing offered, the handler never called, and the board
        // untouched.
        EXPECT_EQ(search.run(), 0);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(b.grid, bad.board.grid);
        EXPECT_EQ(b.status, bad.board.status);
    }
}
