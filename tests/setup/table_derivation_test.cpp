// The block and X tables against facts derived from the board's symmetries
// and from the rule that every empty area must be fillable by pentominoes.
#include "core/symmetry.h"
#include "setup/block_positions.h"
#include "setup/x_placements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace mozaran;

namespace {

using Cells = std::set<std::pair<int, int>>;

// The image of a set of cells under one board symmetry, taken cell by cell through applySymmetry.
Cells mapped(const Cells &cells, int symmetry)
{
    Cells out;
    for (auto [x, y] : cells) {
        const BoardCell image = applySymmetry(symmetry, BoardCell{x, y});
        out.insert({image.x, image.y});
    }
    return out;
}

// Turns a table's fixed array of cells into a set, so the order of cells does not matter in
// comparisons.
template <std::size_t N> Cells cellsOf(const std::array<BoardCell, N> &cells)
{
    Cells out;
    for (BoardCell c : cells)
        out.insert({c.x, c.y});
    return out;
}

Cells squareAt(int x, int y) { return cellsOf(blockCells({x, y})); }

Cells blockOf(int position) { return cellsOf(BlockPositionTable[position - 1].cells); }

Cells crossAt(int x, int y) { return cellsOf(xCells({x, y})); }

// The symmetries of the board that map the cells onto themselves.
std::vector<int> stabiliser(const Cells &cells)
{
    std::vector<int> result;
    for (int s = 0; s < BoardSymmetryCount; ++s)
        if (mapped(cells, s) == cells)
            result.push_back(s);
    return result;
}

// The X fits beside the block and every empty area left could hold whole pentominoes.
bool validX(const Cells &block, int cx, int cy)
{
    Cells taken = block;
    for (auto cell : crossAt(cx, cy)) {
        if (!onBoard({cell.first, cell.second}) || block.count(cell))
            return false;
        taken.insert(cell);
    }
    // One bit per empty cell at x*BoardHeight+y.
    CellSet free = 0;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            if (!taken.count({x, y}))
                free |= CellSet{1} << (x * BoardHeight + y);
    return areasAreMultiplesOfFive(free);
}

// Which member of a class of placements the list holds.
bool canonicalCentre(int position, int x, int y)
{
    // Position 1's block is fixed by all eight symmetries, so one eighth of the board is kept: x
    // <= y <= 3.
    if (position == 1)
        return x <= y && y <= 3;
    // Positions 2..4 are fixed by the diagonal mirror only, so one side of the diagonal is kept: x
    // <= y.
    if (position <= 4)
        return x <= y;
    // Positions 5..7 are fixed by the top-bottom mirror, so the upper half is kept: y <= 3.
    if (position <= 7)
        return y <= 3;
    // Positions 8..10 are fixed by no symmetry but the identity, so every centre is its own class.
    return true;
}

// Zero-padded to two digits: 8 gives "08".
std::string twoDigits(int n)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

} // namespace

TEST(BlockPositionTable, OnePositionPerSymmetryClassOfTwoByTwoBlocks)
{
    std::map<Cells, int> classOf; // every 2x2 block to its class representative's number
    std::vector<Cells> representatives;
    // Top-left corners 0..6 on each axis give the 49 2x2 squares that fit. Each square not yet
    // classed becomes a representative, and all its images are marked with its class.
    for (int x = 0; x <= 6; ++x)
        for (int y = 0; y <= 6; ++y) {
            Cells block = squareAt(x, y);
            if (classOf.count(block))
                continue;
            int id = static_cast<int>(representatives.size());
            representatives.push_back(block);
            for (int s = 0; s < BoardSymmetryCount; ++s)
                classOf[mapped(block, s)] = id;
        }
    ASSERT_EQ(representatives.size(), 10u);

    std::set<int> classesHit;
    for (int p = 1; p <= BlockPositionCount; ++p) {
        const BlockPositionRow &row = BlockPositionTable[p - 1];
        Cells block = blockOf(p);
        // A 2x2 square whose first cell is the top-left, where the star lies.
        EXPECT_EQ(block, squareAt(row.cells[0].x, row.cells[0].y)) << p;
        // The star's corner must lie in the eighth x <= y <= 3.
        EXPECT_LE(row.cells[0].x, row.cells[0].y) << p;
        EXPECT_LE(row.cells[0].y, 3) << p;
        ASSERT_TRUE(classOf.count(block)) << p;
        // No two positions may share a class, and all ten classes must be hit.
        EXPECT_TRUE(classesHit.insert(classOf[block]).second) << p << " shares a class";
    }
    EXPECT_EQ(classesHit.size(), 10u);
}

TEST(BlockPositionTable, BlockSymmetriesAreTheOnesTheXListsRelyOn)
{
    for (int p = 1; p <= BlockPositionCount; ++p) {
        std::vector<int> expected;
        if (p == 1)
            expected = {0, 1, 2, 3, 4, 5, 6, 7};
        else if (p <= 4)
            expected = {0, DiagonalMirror};
        else if (p <= 7)
            expected = {0, TopBottomMirror};
        else
            expected = {0};
        // These groups are the ones canonicalCentre assumes for each range of positions.
        EXPECT_EQ(stabiliser(blockOf(p)), expected) << p;
    }
}

TEST(BlockPositionTable, RowsCarryTheirOwnNumberInTheirFileNames)
{
    int answers = 0, placements = 0;
    for (int p = 1; p <= BlockPositionCount; ++p) {
        const BlockPositionRow &row = BlockPositionTable[p - 1];
        const std::string nn = twoDigits(p);
        EXPECT_EQ(row.ansFileName, "RERODI" + nn + ".ANS");
        EXPECT_EQ(row.datFileName, "ZUZ88_" + nn + ".DAT");
        EXPECT_EQ(blockPositionRow(p), &row);
        EXPECT_EQ(row.xPlacementCount, xPlacementsOf(p).size()) << p;
        answers += row.answerCount;
        placements += row.xPlacementCount;
    }
    // Summed over the rows, answer counts and placement counts must reach the table totals.
    EXPECT_EQ(answers, TotalAnswerCount);
    EXPECT_EQ(placements, XPlacementTotal);
    EXPECT_EQ(blockPositionRow(0), nullptr);
    EXPECT_EQ(blockPositionRow(11), nullptr);
}

TEST(XPlacementTable, OneCanonicalPlacementPerClassOfValidXPlacements)
{
    int total = 0;
    for (int p = 1; p <= BlockPositionCount; ++p) {
        Cells block = blockOf(p);
        std::vector<int> group = stabiliser(block);

        // Classes of valid placements under the block's own symmetries, by their smallest centre.
        std::map<std::pair<int, int>, std::set<std::pair<int, int>>> classes;
        // Centres run 1..6 on each axis, the ones whose arms can stay within the board.
        for (int x = 1; x <= 6; ++x)
            for (int y = 1; y <= 6; ++y) {
                if (!validX(block, x, y))
                    continue;
                std::set<std::pair<int, int>> members;
                for (int s : group) {
                    const BoardCell image = applySymmetry(s, BoardCell{x, y});
                    members.insert({image.x, image.y});
                }
                // A class is keyed by its smallest centre, and every member yields the same key,
                // so the map holds each class once.
                classes[*members.begin()] = members;
            }

        std::set<std::pair<int, int>> expected;
        for (const auto &[key, members] : classes) {
            int canonical = 0;
            for (auto [x, y] : members)
                if (canonicalCentre(p, x, y)) {
                    ++canonical;
                    expected.insert({x, y});
                }
            // Exactly one member of each class may pass canonicalCentre, otherwise the listing
            // rule would be ambiguous.
            EXPECT_EQ(canonical, 1) << "position " << p << " class of (" << key.first << "," << key.second << ")";
        }

        std::vector<std::pair<int, int>> listed;
        for (const XPlacementRow &row : xPlacementsOf(p))
            listed.push_back({row.centre.x, row.centre.y});
        // Listed centres must be sorted by (x, y); an equal set and an equal size then rule out
        // duplicates.
        EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end())) << p;
        const std::set<std::pair<int, int>> listedSet(listed.begin(), listed.end());
        EXPECT_EQ(listedSet, expected) << p;
        EXPECT_EQ(listed.size(), expected.size()) << p;
        total += static_cast<int>(listed.size());
    }
    EXPECT_EQ(total, XPlacementTotal);
}

TEST(XPlacementTable, DiagonalExactlyWhereBlockAndXMirrorOntoThemselves)
{
    int diagonal = 0;
    for (const XPlacementRow &row : XPlacementTable) {
        Cells cells = blockOf(row.position);
        Cells x = crossAt(row.centre.x, row.centre.y);
        cells.insert(x.begin(), x.end());
        // A diagonal row is one whose block and X together are their own diagonal mirror. Only
        // positions 1..4 have such blocks, and then the centre must lie on x == y.
        bool symmetric = mapped(cells, DiagonalMirror) == cells;
        EXPECT_EQ(row.diagonal, symmetric) << row.xCode;
        EXPECT_EQ(row.diagonal, row.position <= 4 && row.centre.x == row.centre.y) << row.xCode;
        diagonal += row.diagonal;
    }
    EXPECT_EQ(diagonal, 10);
}

TEST(XPlacementTable, DiagonalCodesAreTheCodesOfTheDiagonalRows)
{
    for (const XPlacementRow &row : XPlacementTable)
        EXPECT_EQ(diagonalCode(row.xCode), row.diagonal) << row.xCode;
    for (const char *code : {"0103", "0203", "0208", "0212", "0215", "0306", "0310", "0313", "0407", "0410"})
        EXPECT_TRUE(diagonalCode(code)) << code;
    // Codes of the wrong length, an empty code, or codes of non-diagonal rows must all be
    // rejected.
    for (const char *code : {"0204", "020", "02030", "", "0503", "9999"})
        EXPECT_FALSE(diagonalCode(code)) << code;
}

TEST(XPlacementTable, RangesFollowOneAnotherFromZeroToTheLastAnswer)
{
    for (int p = 1; p <= BlockPositionCount; ++p) {
        XPlacementList list = xPlacementsOf(p);
        std::vector<const XPlacementRow *> byRange;
        for (const XPlacementRow &row : list)
            byRange.push_back(&row);
        // Rows sorted by where their range starts must tile 0..answerCount-1 with no gap or
        // overlap.
        std::sort(byRange.begin(), byRange.end(), [](auto *a, auto *b) { return a->rangeFirst < b->rangeFirst; });
        int next = 0;
        std::vector<int> order;
        for (const XPlacementRow *row : byRange) {
            EXPECT_EQ(row->rangeFirst, next) << row->xCode;
            EXPECT_LE(row->rangeFirst, row->rangeLast) << row->xCode;
            next = row->rangeLast + 1;
            order.push_back(row->number);
        }
        EXPECT_EQ(next, BlockPositionTable[p - 1].answerCount) << p;

        std::vector<int> expectedOrder;
        for (int k = 1; k <= list.size(); ++k)
            expectedOrder.push_back(k);
        // Position 1 numbers its placements by centre, but their ranges run 3, 1, 2: placement 3,
        // the diagonal one, holds answers 0..25.
        if (p == 1)
            expectedOrder = {3, 1, 2};
        EXPECT_EQ(order, expectedOrder) << p;
    }
}

TEST(XPlacementTable, LabelsCodesAndNumbers)
{
    int blanks = 0;
    for (int p = 1; p <= BlockPositionCount; ++p) {
        int k = 0;
        for (const XPlacementRow &row : xPlacementsOf(p)) {
            ++k;
            EXPECT_EQ(row.position, p);
            EXPECT_EQ(row.number, k);
            EXPECT_EQ(row.xCode, twoDigits(p) + twoDigits(k));
            EXPECT_EQ(xPlacement(p, k), &row);
            std::string plain =
                "(" + std::to_string(row.rangeFirst + 1) + "-" + std::to_string(row.rangeLast + 1) + ")";
            // Only row 0103 may differ from the plain one-based label, and only by the space in "(
            // 1-26)".
            if (row.rangeLabel != plain) {
                ++blanks;
                EXPECT_EQ(row.xCode, "0103");
                EXPECT_EQ(row.rangeLabel, "( 1-26)");
                EXPECT_EQ(plain, "(1-26)");
            }
        }
        // Numbers run 1..k, so 0 and k+1 return null.
        EXPECT_EQ(xPlacement(p, 0), nullptr);
        EXPECT_EQ(xPlacement(p, k + 1), nullptr);
    }
    EXPECT_EQ(blanks, 1);
    EXPECT_TRUE(xPlacementsOf(0).empty());
    EXPECT_TRUE(xPlacementsOf(11).empty());
}
