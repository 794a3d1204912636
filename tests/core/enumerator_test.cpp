/*
 * Checks the tiling enumerator and the catalogue built on it, mostly on one shared 8x8 board.
 * plainCount is a slow search over a grid image; the grid helpers turn that image into the
 * enumerator's free-cell and fixed-X bit sets, so both searches can be counted on the same
 * position. EachSearchBuild runs some tests once per search build: it switches the global build in
 * SetUp and puts back in TearDown whatever build was active when the fixture was made. Hard-coded
 * totals (rectangle counts, per-position answer counts) pin the results, and several tests
 * cross-check those totals against each other.
 */
#include "core/catalogue.h"
#include "core/enumerator.h"
#include "tests/core/enumerator_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>

using namespace mozaran;
using namespace mozaran::testing;

namespace {

// Top-left cells of the ten block positions, position 1 first.
const BoardCell Blocks[10] = {{3, 3}, {0, 0}, {1, 1}, {2, 2}, {0, 3}, {1, 3}, {2, 3}, {0, 1}, {0, 2}, {1, 2}};

// A function-local static, so the 8x8 enumerator is built once, on first use. Every helper and
// test that calls this gets the same object by reference, and bit sets made through it can be
// mixed freely.
const TilingEnumerator &board8x8()
{
    static const TilingEnumerator board(8, 8);
    return board;
}

// The block is written first and the X second, so if the two ever overlapped the X letter would
// win in the returned grid. The result is a copy; InitialBoardImage itself is not changed.
BoardGrid gridWithBlockAndX(BoardCell block, BoardCell centre)
{
    BoardGrid grid = InitialBoardImage;
    for (BoardCell c : blockCells(block))
        grid[cellIndex(c.x, c.y)] = CellBlock;
    for (BoardCell c : xCells(centre))
        grid[cellIndex(c.x, c.y)] = 'X';
    return grid;
}

// The plainest search there is: cover the first empty grid cell in index order
// with every unused piece in every orientation anchored there, no pruning.
std::uint64_t plainCount(BoardGrid &grid, unsigned used)
{
    // Index order puts the first empty cell at the smallest index. Every orientation offset is
    // positive, so each placement anchored here only reaches cells further on, and no gap can be
    // left behind.
    int first = 0;
    while (first < StoredBoardSize && grid[first] != CellEmpty)
        ++first;
    // No empty cell left means the grid is filled, which counts as one tiling. If pieces run out
    // while cells are still empty, the loops below find nothing to place and return 0.
    if (first == StoredBoardSize)
        return 1;
    std::uint64_t n = 0;
    for (int p = 0; p < PalettePieceCount; ++p) {
        if (used & (1u << p))
            continue;
        for (int o = 0; o <= OrientationCount[p]; ++o) {
            if (!fits(grid, p, o, first))
                continue;
            const auto &offsets = OrientationTable[p][o];
            const auto letter = static_cast<std::uint8_t>(PieceLetters[p]);
            grid[first] = letter;
            for (auto d : offsets)
                grid[first + d] = letter;
            // The same grid is passed down and changed in place, so the writes below must undo
            // this placement exactly before the next orientation or piece is tried.
            n += plainCount(grid, used | (1u << p));
            grid[first] = CellEmpty;
            for (auto d : offsets)
                grid[first + d] = CellEmpty;
        }
    }
    return n;
}

// Only the 8x8 cells are read, so border or sentinel entries of the grid never reach the set. The
// bits come from board8x8, so the result fits that enumerator.
CellSet freeCellsOf(const BoardGrid &grid)
{
    CellSet free = 0;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (grid[cellIndex(x, y)] == CellEmpty)
                free |= board8x8().cell(x, y);
    return free;
}

// The same walk as freeCellsOf, but it keeps cells holding the given code, for example 'X' to
// rebuild the fixed X placement.
CellSet cellsOf(const BoardGrid &grid, std::uint8_t code)
{
    CellSet cells = 0;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (grid[cellIndex(x, y)] == code)
                cells |= board8x8().cell(x, y);
    return cells;
}

// Runs a test on one build of the search, and skips it on a processor that
// cannot run that build.
class EachSearchBuild : public ::testing::TestWithParam<SearchBuild> {
protected:
    // A skip ends SetUp before the switch, so on an unsupported processor the global build is
    // never changed. If the switch itself fails, ASSERT_TRUE stops the test.
    void SetUp() override
    {
        if (!searchBuildSupported(GetParam()))
            GTEST_SKIP() << "this processor cannot run the " << buildName(GetParam()) << " build of the search";
        ASSERT_TRUE(setSearchBuild(GetParam()));
    }
    // before_ was read when the fixture was built, before SetUp ran, so this puts back the build
    // that was active before the test.
    void TearDown() override { setSearchBuild(before_); }

public:
    // This gives the skip message and, through INSTANTIATE_TEST_SUITE_P, the suffix of each test
    // name. "Unknown" covers a value outside the three named builds.
    static std::string buildName(SearchBuild build)
    {
        switch (build) {
        case SearchBuild::Plain: return "Plain";
        case SearchBuild::Popcount: return "Popcount";
        case SearchBuild::BitManipulation: return "BitManipulation";
        }
        return "Unknown";
    }

private:
    const SearchBuild before_ = searchBuild();
};

// The mask sets bits 0 to PalettePieceCount - 1, so every palette piece must be placed. X is fixed
// to the grid's X cells rather than searched, which matches plainCount, where X is already written
// into the grid.
std::uint64_t enumeratorCount(const BoardGrid &grid)
{
    Tiling fixed{};
    fixed[PieceX] = cellsOf(grid, 'X');
    return countTilings(board8x8(), freeCellsOf(grid), (1u << PalettePieceCount) - 1, fixed);
}

} // namespace

TEST(Enumerator, AgreesWithAPlainSearchOnWholeXPlacements)
{
    // Raw tilings, images not merged: a diagonal placement holds each answer twice.
    const struct {
        // block and centre give the position, and tilings is the raw count expected from both
        // searches.
        BoardCell block, centre;
        std::uint64_t tilings;
    } cases[] = {
        {{3, 3}, {1, 2}, 19},
        {{3, 3}, {2, 2}, 52},
        {{2, 3}, {4, 1}, 7},
        {{0, 2}, {3, 2}, 6},
    };
    for (const auto &c : cases) {
        BoardGrid grid = gridWithBlockAndX(c.block, c.centre);
        // Both counts use the same grid, so a mismatch between the enumerator and the plain search
        // shows as one of these two failing with the block and centre in the message.
        EXPECT_EQ(plainCount(grid, 0), c.tilings) << c.block.x << c.block.y << " X " << c.centre.x << c.centre.y;
        EXPECT_EQ(enumeratorCount(grid), c.tilings) << c.block.x << c.block.y << " X " << c.centre.x << c.centre.y;
    }
}

TEST(Enumerator, EveryVisitedTilingIsAnExactCoverByItsPieces)
{
    // The block at (1, 1) with X centred at (3, 3) is the same position that
    // OnePerMirrorPairVisitsHalf uses, so the 184 there and here describe the same set of tilings.
    const TilingEnumerator &board = board8x8();
    const BoardGrid start = gridWithBlockAndX({1, 1}, {3, 3});
    const CellSet free = freeCellsOf(start);
    Tiling fixed{};
    fixed[PieceX] = cellsOf(start, 'X');
    std::set<Tiling> seen;
    board.enumerate(
        free, (1u << PalettePieceCount) - 1,
        [&](const Tiling &t) {
            CellSet covered = 0;
            for (int p = 0; p < PalettePieceCount; ++p) {
                // Every placement a piece can have on the empty board. If t[p] is not among them,
                // it is not a real five-cell shape of piece p.
                const auto options = placementsOf(board, p);
                EXPECT_NE(std::find(options.begin(), options.end(), t[p]), options.end()) << "piece " << p;
                EXPECT_EQ(covered & t[p], 0u);
                covered |= t[p];
            }
            // Disjoint pieces whose union is exactly the free set make an exact cover. X is left
            // out of the loop because its cells were never free.
            EXPECT_EQ(covered, free);
            EXPECT_EQ(t[PieceX], fixed[PieceX]);
            EXPECT_TRUE(seen.insert(t).second) << "visited twice";
        },
        fixed);
    EXPECT_EQ(seen.size(), 184u); // 92 answers, each with its diagonal image
}

TEST_P(EachSearchBuild, CentreBlockBoardHas520TilingsIn65Classes)
{
    const TilingEnumerator &board = board8x8();
    // The four centre cells. The free set is the other 60, enough for all twelve pieces.
    const CellSet block = board.cell(3, 3) | board.cell(4, 3) | board.cell(3, 4) | board.cell(4, 4);
    std::set<StoredBoard> classes;
    std::uint64_t tilings = 0;
    board.enumerateAll(board.allCells() & ~block, [&](const Tiling &t) {
        ++tilings;
        // Symmetry numbers 1 to 7, which is every number but 0. keptImage maps each tiling to one
        // representative grid, so equal representatives fall into one class: 520 tilings fall into
        // 65 classes.
        std::vector<int> all{1, 2, 3, 4, 5, 6, 7};
        classes.insert(keptImage(tilingToGrid(board, t, block), all));
    });
    EXPECT_EQ(tilings, 520u);
    EXPECT_EQ(classes.size(), 65u);
    // A second count, without the visitor's work, that must agree with the total counted above.
    EXPECT_EQ(countAllTilings(board, board.allCells() & ~block), 520u);
}

// enumerateAll searches one X placement per class under the symmetries that
// keep the free cells and visits the images; each X placement counted on its
// own must give the same tilings, and a position's raw tilings are its
// answers times the number of its block's symmetries.
TEST(Enumerator, AllTilingsAgreeWithEveryXPlacementCountedOnItsOwn)
{
    const TilingEnumerator &board = board8x8();
    const struct {
        BoardCell block;
        std::uint64_t tilings; // answers of the position times its symmetries
    } cases[] = {{Blocks[2], 987 * 2}, {Blocks[6], 768 * 2}, {Blocks[8], 1839}};
    for (const auto &c : cases) {
        CellSet block = 0;
        for (BoardCell d : blockCells(c.block))
            block |= board.cell(d.x, d.y);
        const CellSet free = board.allCells() & ~block;
        std::uint64_t separately = 0;
        // Every X placement on the empty board, each counted as its own fixed-X search. Placements
        // that overlap the block are skipped, so separately covers every legal X exactly once.
        for (CellSet x : placementsOf(board, PieceX)) {
            if (x & block)
                continue;
            Tiling fixed{};
            fixed[PieceX] = x;
            separately += countTilings(board, free & ~x, (1u << PalettePieceCount) - 1, fixed);
        }
        std::set<Tiling> seen;
        board.enumerateAll(free, [&](const Tiling &t) {
            CellSet covered = 0;
            // Here the tiling includes X, so the union must be the whole free set, X cells
            // included.
            for (CellSet m : t)
                covered |= m;
            EXPECT_EQ(covered, free);
            EXPECT_TRUE(seen.insert(t).second) << "visited twice";
        });
        EXPECT_EQ(separately, c.tilings) << c.block.x << c.block.y;
        EXPECT_EQ(seen.size(), c.tilings) << c.block.x << c.block.y;
        EXPECT_EQ(countAllTilings(board, free), c.tilings) << c.block.x << c.block.y;
    }
}

TEST(Enumerator, OnePerMirrorPairVisitsHalfAndTheirImagesAreTheRest)
{
    const TilingEnumerator &board = board8x8();
    // A CellMap is indexed by bit number. Entry b holds the bit of the cell that the diagonal
    // mirror sends cell b to.
    TilingEnumerator::CellMap diagonal{};
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            const BoardCell image = applySymmetry(DiagonalMirror, BoardCell{x, y});
            diagonal[board.bit(x, y)] = static_cast<std::uint8_t>(board.bit(image.x, image.y));
        }
    // Rebuilds the tiling piece by piece, moving each set bit through the diagonal map.
    auto mirrored = [&](const Tiling &t) {
        Tiling u{};
        for (int p = 0; p < PieceCount; ++p)
            for (int b = 0; b < 64; ++b)
                if (t[p] >> b & 1)
                    u[p] |= CellSet{1} << diagonal[b];
        return u;
    };
    const BoardGrid start = gridWithBlockAndX({1, 1}, {3, 3});
    const CellSet free = freeCellsOf(start);
    Tiling fixed{};
    fixed[PieceX] = cellsOf(start, 'X');
    const unsigned pieces = (1u << PalettePieceCount) - 1;
    std::set<Tiling> all, half;
    board.enumerate(
        free, pieces, [&](const Tiling &t) { all.insert(t); }, fixed);
    board.enumerateOnePerMirrorPair(
        free, pieces, diagonal, [&](const Tiling &t) { half.insert(t); }, fixed);
    // ASSERT rather than EXPECT, because the checks after this only make sense if the full set is
    // the known 184.
    ASSERT_EQ(all.size(), 184u);
    EXPECT_EQ(half.size(), 92u);
    // Each kept tiling plus its mirror must give back every tiling. Together with half being
    // exactly 92 and no pair kept twice, this shows each mirror pair is kept exactly once.
    std::set<Tiling> covered = half;
    for (const Tiling &t : half) {
        EXPECT_EQ(half.count(mirrored(t)), 0u) << "both of a pair";
        covered.insert(mirrored(t));
    }
    EXPECT_EQ(covered, all);
    // With F left out of the piece set, the call is expected to throw std::invalid_argument.
    const unsigned withoutF = pieces & ~(1u << pieceOfCode('F'));
    EXPECT_THROW(board.enumerateOnePerMirrorPair(
                     free, withoutF, diagonal, [](const Tiling &) {}, fixed),
                 std::invalid_argument);
}

TEST_P(EachSearchBuild, SixByTenRectangleHas9356TilingsAnd2339UpToSymmetry)
{
    const TilingEnumerator board(10, 6);
    std::uint64_t tilings = 0, canonical = 0;
    // Maps a cell set through symmetry s of the 10x6 rectangle, cell by cell.
    auto image = [&](CellSet m, int s) {
        CellSet out = 0;
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 6; ++y)
                if (m & board.cell(x, y)) {
                    const BoardCell to = applySymmetry(s, BoardCell{x, y}, 10, 6);
                    out |= board.cell(to.x, to.y);
                }
        return out;
    };
    board.enumerateAll(board.allCells(), [&](const Tiling &t) {
        ++tilings;
        bool smallest = true;
        // Symmetries 1 to 3 are the three images of a rectangle other than itself. A tiling counts
        // as canonical only if it is strictly smaller than all three. EXPECT_NE checks that no
        // tiling is its own image, so each class has four distinct members and one smallest
        // member: 2339 * 4 = 9356.
        for (int s = 1; s < 4; ++s) {
            Tiling u;
            for (int p = 0; p < PieceCount; ++p)
                u[p] = image(t[p], s);
            EXPECT_NE(u, t) << "a symmetric tiling";
            smallest = smallest && t < u;
        }
        canonical += smallest;
    });
    EXPECT_EQ(tilings, 9356u);
    EXPECT_EQ(canonical, 2339u);
}

namespace {

// The classic rectangles, columns x rows, with their tilings and their
// classes under rotation and mirror.
const struct Rectangle {
    int columns, rows;
    std::uint64_t tilings, classes;
} Rectangles[] = {{10, 6, 9356, 2339}, {12, 5, 4040, 1010}, {15, 4, 1472, 368}, {20, 3, 8, 2}};

} // namespace

// The count with the X and F cut, on one thread and shared by two: the same
// figures, and the same placements, as every branch is searched exactly once.
TEST_P(EachSearchBuild, RectanglesCountedUpToSymmetryOnOneAndTwoThreads)
{
    for (const Rectangle &r : Rectangles) {
        const TilingEnumerator board(r.columns, r.rows);
        // countWholeBoard takes a thread count. The placements field must be equal for one and two
        // threads, as well as the two totals.
        const TilingEnumerator::ClassCount one = board.countWholeBoard(1), two = board.countWholeBoard(2);
        EXPECT_EQ(one.tilings, r.tilings) << r.columns << "x" << r.rows;
        EXPECT_EQ(one.classes, r.classes) << r.columns << "x" << r.rows;
        EXPECT_EQ(two.tilings, r.tilings) << r.columns << "x" << r.rows;
        EXPECT_EQ(two.classes, r.classes) << r.columns << "x" << r.rows;
        EXPECT_EQ(two.placements, one.placements) << r.columns << "x" << r.rows;
    }
}

// The same counts from the search without any cut: every tiling of the
// whole board, each checked against its three images, none of which may be
// itself, and the classes counted by their smallest member.
TEST(Enumerator, RectangleCountsAgreeWithTheSearchWithoutItsCut)
{
    for (const Rectangle &r : Rectangles) {
        const TilingEnumerator board(r.columns, r.rows);
        std::array<TilingEnumerator::CellMap, 4> maps{};
        // One CellMap for each of the four rectangle symmetries, so images can be built from bit
        // numbers without going back through coordinates.
        for (int s = 0; s < 4; ++s)
            for (int x = 0; x < r.columns; ++x)
                for (int y = 0; y < r.rows; ++y) {
                    const BoardCell to = applySymmetry(s, BoardCell{x, y}, r.columns, r.rows);
                    maps[s][board.bit(x, y)] = static_cast<std::uint8_t>(board.bit(to.x, to.y));
                }
        std::uint64_t tilings = 0, smallest = 0;
        // This mask holds all PieceCount pieces, X included, and no piece is fixed, so X is
        // searched like any other piece.
        board.enumerate(board.allCells(), (1u << PieceCount) - 1, [&](const Tiling &t) {
            ++tilings;
            bool least = true;
            for (int s = 1; s < 4; ++s) {
                Tiling u{};
                for (int p = 0; p < PieceCount; ++p)
                    for (CellSet m = t[p]; m; m &= m - 1)
                        u[p] |= CellSet{1} << maps[s][__builtin_ctzll(m)];
                EXPECT_NE(u, t) << "a tiling that is its own image";
                least = least && t < u;
            }
            smallest += least;
        });
        EXPECT_EQ(tilings, r.tilings) << r.columns << "x" << r.rows;
        EXPECT_EQ(smallest, r.classes) << r.columns << "x" << r.rows;
        EXPECT_EQ(countAllTilings(board, board.allCells()), r.tilings) << r.columns << "x" << r.rows;
    }
    // countWholeBoard is expected to throw std::invalid_argument for the 8x8 board. A 30x2 strip
    // has no tiling, as the X needs three rows.
    EXPECT_THROW(board8x8().countWholeBoard(), std::invalid_argument);
    EXPECT_EQ(TilingEnumerator(30, 2).countWholeBoard(2).tilings, 0u);
}

TEST(Enumerator, AStoppingVisitorEndsTheSearchAtTheTilingItChooses)
{
    const BoardGrid grid = gridWithBlockAndX({3, 3}, {1, 2});
    const CellSet free = freeCellsOf(grid);
    Tiling fixed{};
    fixed[PieceX] = cellsOf(grid, 'X');
    const unsigned pieces = (1u << PalettePieceCount) - 1;
    std::vector<Tiling> all;
    board8x8().enumerate(
        free, pieces, [&](const Tiling &t) { all.push_back(t); }, fixed);
    ASSERT_EQ(all.size(), 19u);
    // Stopping at the 1st, 7th and 19th tiling, and at 20, past the last one. At 20 the visitor
    // never returns true, so the call returns false after all 19 tilings.
    for (std::size_t stopAt : {std::size_t{1}, std::size_t{7}, std::size_t{19}, std::size_t{20}}) {
        std::vector<Tiling> seen;
        const bool stopped = board8x8().enumerateUntil(
            free, pieces,
            [&](const Tiling &t) {
                seen.push_back(t);
                return seen.size() == stopAt;
            },
            fixed);
        EXPECT_EQ(stopped, stopAt <= all.size()) << stopAt;
        // The tilings seen before the stop must be the first ones in the same order that enumerate
        // gave, so both calls walk the tilings in the same order.
        EXPECT_EQ(seen, std::vector<Tiling>(all.begin(), all.begin() + std::min(stopAt, all.size()))) << stopAt;
    }
    EXPECT_TRUE(board8x8().hasTiling(free, pieces));
    // The same free cells plus one more cell cannot be exactly covered by the same pieces.
    EXPECT_FALSE(board8x8().hasTiling(free | board8x8().cell(3, 3), pieces));
    const CellSet corner =
        board8x8().cell(0, 0) | board8x8().cell(1, 0) | board8x8().cell(0, 1) | board8x8().cell(1, 1);
    // Bits 5 and 9 are W and P in PieceIndex order. The 2x2 corner plus (2, 0) has the shape of a
    // P, so only the P covers it.
    EXPECT_FALSE(board8x8().hasTiling(corner | board8x8().cell(2, 0), 1u << 5));
    EXPECT_TRUE(board8x8().hasTiling(corner | board8x8().cell(2, 0), 1u << 9));
}

TEST(Enumerator, RejectsBoardsThatDoNotFitInSixtyFourBits)
{
    // 9 x 8 = 72 cells do not fit in 64 bits, and a board with no columns is rejected as well.
    EXPECT_THROW(TilingEnumerator(9, 8), std::invalid_argument);
    EXPECT_THROW(TilingEnumerator(0, 8), std::invalid_argument);
}

TEST(Enumerator, FreeCellsThatCannotBeCoveredGiveNothing)
{
    const TilingEnumerator &board = board8x8();
    // Wrong number of cells for the pieces, and an area of four cut off in a corner.
    EXPECT_EQ(countTilings(board, board.cell(0, 0) | board.cell(0, 1), 1u << 10), 0u);
    const CellSet corner = board.cell(0, 0) | board.cell(1, 0) | board.cell(0, 1) | board.cell(1, 1);
    // Five cells, so the count is right. But (3, 0) does not touch the corner square, so no single
    // P covers them.
    EXPECT_EQ(countTilings(board, corner | board.cell(3, 0), 1u << 9), 0u);
}

TEST(Catalogue, SymmetriesOfTheBlocks)
{
    // Position 1, the centre block, keeps all eight symmetries. Positions 8 to 10 keep only
    // symmetry 0.
    const std::vector<int> expected[10] = {
        {0, 1, 2, 3, 4, 5, 6, 7}, {0, 4}, {0, 4}, {0, 4}, {0, 2}, {0, 2}, {0, 2}, {0}, {0}, {0}};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(blockSymmetries(Blocks[i]), expected[i]) << "position " << i + 1;
}

TEST(Catalogue, CanonicalXCentresOfPositionOneAndListSizes)
{
    EXPECT_EQ(canonicalXCentres(Blocks[0]), (std::vector<BoardCell>{{1, 2}, {1, 3}, {2, 2}}));
    // Position 1's list of three is spelled out above. The sizes 3, 11, 26 and 23 for positions 1,
    // 4, 8 and 10 equal the numbers of groups given for those positions in
    // AnswerCountsPerPlacementAndPerPosition.
    const std::size_t sizes[10] = {3, 16, 14, 11, 13, 11, 10, 26, 25, 23};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(canonicalXCentres(Blocks[i]).size(), sizes[i]) << "position " << i + 1;
}

// Regression figures of the whole catalogue; positions 1, 4, 8 and 10 group
// by group. The raw counts above confirm some of them independently.
TEST_P(EachSearchBuild, AnswerCountsPerPlacementAndPerPosition)
{
    // One answer count per canonical X centre, in enumerateAnswers order. Position 1's groups give
    // 19 + 20 + 26 = 65, the class count of CentreBlockBoardHas520Tilings. Its first group, 19, is
    // the raw count found for X at (1, 2).
    const std::vector<std::size_t> groups[10] = {
        {19, 20, 26},
        {},
        {},
        {111, 38, 18, 100, 61, 30, 37, 21, 49, 33, 84},
        {},
        {},
        {},
        {211, 128, 76, 76,  179, 68, 41,  102, 123, 88,  124, 126, 102,
         58,  147, 93, 222, 46,  99, 136, 76,  274, 204, 87,  63,  258},
        {},
        {146, 26, 108, 43, 142, 39, 41, 4, 48, 19, 21, 120, 41, 147, 77, 43, 45, 34, 159, 90, 27, 27, 215},
    };
    // The ten totals add up to 16146, the figure checked at the end.
    const std::size_t totals[10] = {65, 5027, 987, 582, 1288, 721, 768, 3207, 1839, 1662};
    std::size_t all = 0;
    for (int i = 0; i < 10; ++i) {
        const auto answers = enumerateAnswers(board8x8(), Blocks[i]);
        std::vector<std::size_t> sizes;
        std::size_t total = 0;
        for (const auto &g : answers) {
            sizes.push_back(g.answers.size());
            total += g.answers.size();
        }
        if (!groups[i].empty()) {
            EXPECT_EQ(sizes, groups[i]) << "position " << i + 1;
        }
        EXPECT_EQ(total, totals[i]) << "position " << i + 1;
        all += total;
    }
    EXPECT_EQ(all, 16146u);
}

TEST(Catalogue, OnDiagonalGroupsKeepOneOfEachMirrorPair)
{
    // Block at (0, 0) with X centred at (2, 2), a cell on the diagonal. The group reports that the
    // diagonal images share the X centre, and it keeps one answer of each mirror pair.
    const auto group = enumerateAnswerGroup(board8x8(), Blocks[1], {2, 2});
    EXPECT_TRUE(group.imagesShareCentre);
    ASSERT_EQ(group.answers.size(), 314u);
    EXPECT_TRUE(std::is_sorted(group.answers.begin(), group.answers.end()));
    std::set<StoredBoard> kept(group.answers.begin(), group.answers.end());
    EXPECT_EQ(kept.size(), group.answers.size());
    for (const auto &a : group.answers) {
        const StoredBoard mirror = storedBoard(applySymmetry(DiagonalMirror, gridFromStored(a)));
        // Each kept answer is smaller than its diagonal mirror, and the mirror itself is absent.
        // So of each pair the smaller answer is the one kept.
        EXPECT_LT(a, mirror);
        EXPECT_EQ(kept.count(mirror), 0u);
    }
    // Centre (1, 4) is off the diagonal, so the flag is false there.
    EXPECT_FALSE(enumerateAnswerGroup(board8x8(), Blocks[1], {1, 4}).imagesShareCentre);
}

TEST(Catalogue, AnswersAreCompleteBoardsWithBlockAndX)
{
    const auto group = enumerateAnswerGroup(board8x8(), Blocks[6], {4, 1});
    // The same position, blocks[6] with X at (4, 1), that gives 7 raw tilings in
    // AgreesWithAPlainSearchOnWholeXPlacements.
    ASSERT_EQ(group.answers.size(), 7u);
    const BoardGrid expectedFixed = gridWithBlockAndX(Blocks[6], {4, 1});
    for (const auto &a : group.answers) {
        std::array<int, PieceCount> cells{};
        for (int i = 0; i < StoredBoardSize; ++i) {
            // Indices whose remainder by GridStride is 8 are the border entries of the stored
            // layout. They must hold CellBorder, and they are not counted as cells.
            if (i % GridStride == 8) {
                EXPECT_EQ(a[i], CellBorder);
                continue;
            }
            EXPECT_NE(a[i], CellEmpty);
            // Block and X cells must stay as written. Every other cell must carry a piece letter,
            // and each palette piece must own exactly five cells.
            if (expectedFixed[i] != CellEmpty)
                EXPECT_EQ(a[i], expectedFixed[i]) << i;
            else if (pieceOfCode(a[i]) >= 0)
                ++cells[pieceOfCode(a[i])];
        }
        for (int p = 0; p < PalettePieceCount; ++p)
            EXPECT_EQ(cells[p], 5) << PieceLetters[p];
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, EachSearchBuild,
                         ::testing::Values(SearchBuild::Plain, SearchBuild::Popcount, SearchBuild::BitManipulation),
                         [](const ::testing::TestParamInfo<SearchBuild> &info) {
                             // Names each instance after its build, for example
                             // Builds/EachSearchBuild.CentreBlockBoardHas520TilingsIn65Classes/Popcount.
                             return EachSearchBuild::buildName(info.param);
                         });
