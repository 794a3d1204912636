// The orientation table against shapes derived by rotating and mirroring
// each pentomino, and the sentinel guarantee of the grid layout.
#include "core/board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace mozaran;

namespace {

using Cell = std::pair<int, int>; // (dx, dy)

// One drawing of each pentomino in PieceIndex order; '#' marks a cell.
// clang-format off
const std::array<std::vector<std::string>, PieceCount> Drawings = {{
    {".#", ".#", "##", "#."},   // N
    {".#", "##", ".#", ".#"},   // Y
    {"#..", "#..", "###"},      // V
    {"#.", "#.", "#.", "##"},   // L
    {"#.#", "###"},             // U
    {"#..", "##.", ".##"},      // W
    {".##", "##.", ".#."},      // F
    {"##.", ".#.", ".##"},      // Z
    {"###", ".#.", ".#."},      // T
    {"##", "##", "#."},         // P
    {"#", "#", "#", "#", "#"},  // I
    {".#.", "###", ".#."},      // X
}};
// clang-format on

std::vector<Cell> cellsOfDrawing(const std::vector<std::string> &drawing)
{
    // A column of the drawing becomes dx and a row becomes dy, so each cell is stored as (column,
    // row).
    std::vector<Cell> cells;
    for (int row = 0; row < static_cast<int>(drawing.size()); ++row)
        for (int col = 0; col < static_cast<int>(drawing[row].size()); ++col)
            if (drawing[row][col] == '#')
                cells.push_back({col, row});
    return cells;
}

// Offsets of a shape from its first cell in index order (leftmost column, top of it).
Offsets offsetsFromAnchor(std::vector<Cell> cells)
{
    // Pairs sort by dx, then dy, so cells[0] is the anchor: the top cell of the leftmost column.
    // Later cells have dx > 0, or dx == 0 with dy > 0. So GridStride * dx + dy is positive even
    // when dy is negative; for example, (1, -1) encodes as GridStride - 1.
    std::sort(cells.begin(), cells.end());
    Offsets offsets{};
    for (int i = 1; i < 5; ++i) {
        int dx = cells[i].first - cells[0].first;
        int dy = cells[i].second - cells[0].second;
        // This is the same x * GridStride + y layout that placementOnBoard splits an anchor into,
        // so an offset here is a step in the grid index.
        offsets[i - 1] = static_cast<std::uint8_t>(GridStride * dx + dy);
    }
    return offsets;
}

// The distinct orientations of a shape under the eight symmetries of the square.
std::set<Offsets> derivedOrientations(const std::vector<Cell> &shape)
{
    std::set<Offsets> result;
    for (int t = 0; t < 8; ++t) {
        std::vector<Cell> cells;
        for (auto [x, y] : shape) {
            int a = x, b = y;
            for (int r = 0; r < t % 4; ++r)
                std::tie(a, b) = std::make_pair(-b, a);
            if (t >= 4)
                a = -a;
            cells.push_back({a, b});
        }
        result.insert(offsetsFromAnchor(cells));
    }
    return result;
}

// A sorted copy, so offsets can be compared as sets whatever order they are stored in.
Offsets sorted(Offsets o)
{
    std::sort(o.begin(), o.end());
    return o;
}

struct StatedOrientation {
    char letter;
    int orientation;
    // The five cells as (dx, dy) from the anchor. The four after the anchor are given in the same
    // order as the table's offsets.
    std::array<Cell, 5> cells; // anchor first
};

// The cells of every orientation as drawn in the catalogue, orientation numbers included.
// clang-format off
const StatedOrientation StatedCells[] = {
    {'N', 0, {{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 1}}}},
    {'N', 1, {{{0, 0}, {1, -1}, {1, 0}, {2, -1}, {3, -1}}}},
    {'N', 2, {{{0, 0}, {1, 0}, {2, -1}, {2, 0}, {3, -1}}}},
    {'N', 3, {{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {3, 1}}}},
    {'N', 4, {{{0, 0}, {0, 1}, {1, -2}, {1, -1}, {1, 0}}}},
    {'N', 5, {{{0, 0}, {0, 1}, {1, 1}, {1, 2}, {1, 3}}}},
    {'N', 6, {{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 3}}}},
    {'N', 7, {{{0, 0}, {0, 1}, {0, 2}, {1, -1}, {1, 0}}}},
    {'Y', 0, {{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 0}}}},
    {'Y', 1, {{{0, 0}, {1, 0}, {1, 1}, {2, 0}, {3, 0}}}},
    {'Y', 2, {{{0, 0}, {1, 0}, {2, -1}, {2, 0}, {3, 0}}}},
    {'Y', 3, {{{0, 0}, {1, -1}, {1, 0}, {2, 0}, {3, 0}}}},
    {'Y', 4, {{{0, 0}, {1, -2}, {1, -1}, {1, 0}, {1, 1}}}},
    {'Y', 5, {{{0, 0}, {1, -1}, {1, 0}, {1, 1}, {1, 2}}}},
    {'Y', 6, {{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 2}}}},
    {'Y', 7, {{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 1}}}},
    {'V', 0, {{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}}},
    {'V', 1, {{{0, 0}, {1, 0}, {2, -2}, {2, -1}, {2, 0}}}},
    {'V', 2, {{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}}},
    {'V', 3, {{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}}}},
    {'L', 0, {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}}}},
    {'L', 1, {{{0, 0}, {0, 1}, {1, 0}, {2, 0}, {3, 0}}}},
    {'L', 2, {{{0, 0}, {1, 0}, {2, 0}, {3, -1}, {3, 0}}}},
    {'L', 3, {{{0, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}}}},
    {'L', 4, {{{0, 0}, {1, -3}, {1, -2}, {1, -1}, {1, 0}}}},
    {'L', 5, {{{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}}}},
    {'L', 6, {{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}}}},
    {'L', 7, {{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}}}},
    {'U', 0, {{{0, 0}, {0, 1}, {1, 0}, {2, 0}, {2, 1}}}},
    {'U', 1, {{{0, 0}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}}},
    {'U', 2, {{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}}}},
    {'U', 3, {{{0, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}}}},
    {'W', 0, {{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}}}},
    {'W', 1, {{{0, 0}, {1, -1}, {1, 0}, {2, -2}, {2, -1}}}},
    {'W', 2, {{{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}}}},
    {'W', 3, {{{0, 0}, {0, 1}, {1, -1}, {1, 0}, {2, -1}}}},
    {'F', 0, {{{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 1}}}},
    {'F', 1, {{{0, 0}, {1, 0}, {1, 1}, {2, -1}, {2, 0}}}},
    {'F', 2, {{{0, 0}, {1, -1}, {1, 0}, {1, 1}, {2, 1}}}},
    {'F', 3, {{{0, 0}, {0, 1}, {1, -1}, {1, 0}, {2, 0}}}},
    {'F', 4, {{{0, 0}, {1, -1}, {1, 0}, {1, 1}, {2, -1}}}},
    {'F', 5, {{{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 1}}}},
    {'F', 6, {{{0, 0}, {1, -2}, {1, -1}, {1, 0}, {2, -1}}}},
    {'F', 7, {{{0, 0}, {1, -1}, {1, 0}, {2, 0}, {2, 1}}}},
    {'Z', 0, {{{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 2}}}},
    {'Z', 1, {{{0, 0}, {0, 1}, {1, 0}, {2, -1}, {2, 0}}}},
    {'Z', 2, {{{0, 0}, {1, -2}, {1, -1}, {1, 0}, {2, -2}}}},
    {'Z', 3, {{{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 2}}}},
    {'T', 0, {{{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 0}}}},
    {'T', 1, {{{0, 0}, {1, 0}, {2, -1}, {2, 0}, {2, 1}}}},
    {'T', 2, {{{0, 0}, {0, 1}, {0, 2}, {1, 1}, {2, 1}}}},
    {'T', 3, {{{0, 0}, {1, -2}, {1, -1}, {1, 0}, {2, 0}}}},
    {'P', 0, {{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}}},
    {'P', 1, {{{0, 0}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}}},
    {'P', 2, {{{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}}}},
    {'P', 3, {{{0, 0}, {1, -1}, {1, 0}, {2, -1}, {2, 0}}}},
    {'P', 4, {{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 1}}}},
    {'P', 5, {{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}}}},
    {'P', 6, {{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}}}},
    {'P', 7, {{{0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}}},
    {'I', 0, {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}}},
    {'I', 1, {{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}}},
    {'X', 0, {{{0, 0}, {1, -1}, {1, 0}, {1, 1}, {2, 0}}}},
};
// clang-format on

int pieceOfLetter(char letter) { return static_cast<int>(std::string(PieceLetters).find(letter)); }

} // namespace

TEST(OrientationTable, EachPieceHasExactlyTheOrientationsOfItsShape)
{
    int total = 0;
    for (int p = 0; p < PieceCount; ++p) {
        std::set<Offsets> derived = derivedOrientations(cellsOfDrawing(Drawings[p]));
        std::set<Offsets> table;
        // OrientationCount holds the highest orientation number, so the count is one more than it.
        int count = OrientationCount[p] + 1;
        for (int o = 0; o < count; ++o) {
            const Offsets &offsets = OrientationTable[p][o];
            EXPECT_TRUE(std::is_sorted(offsets.begin(), offsets.end())) << PieceLetters[p] << o;
            for (std::uint8_t d : offsets) {
                EXPECT_GE(d, 1) << PieceLetters[p] << o;
                EXPECT_LE(d, 36) << PieceLetters[p] << o;
            }
            // Inserting sorted copies catches two orientation numbers that hold the same shape.
            EXPECT_TRUE(table.insert(sorted(offsets)).second) << PieceLetters[p] << o << " repeats";
        }
        // Slots past the last orientation must be all zero.
        for (int o = count; o < 8; ++o)
            EXPECT_EQ(OrientationTable[p][o], Offsets{}) << PieceLetters[p] << o;
        EXPECT_EQ(table, derived) << PieceLetters[p];
        total += count;
    }
    EXPECT_EQ(total, 63);
}

TEST(OrientationTable, OrientationNumbersMatchTheDrawnCells)
{
    std::set<std::pair<int, int>> seen;
    for (const StatedOrientation &s : StatedCells) {
        // The letter is looked up in PieceLetters, so p follows that string's order.
        int p = pieceOfLetter(s.letter);
        ASSERT_GE(p, 0);
        ASSERT_LE(s.orientation, OrientationCount[p]);
        seen.insert({p, s.orientation});
        ASSERT_EQ(s.cells[0], Cell(0, 0));
        const Offsets &offsets = OrientationTable[p][s.orientation];
        for (int i = 0; i < 4; ++i) {
            // Cells are decoded one by one in table order. So this checks the order of the
            // offsets, and not only the set of them.
            Cell decoded{offsetDx(offsets[i]), offsetDy(offsets[i])};
            EXPECT_EQ(decoded, s.cells[i + 1]) << s.letter << s.orientation << " cell " << i + 1;
        }
        // The drawn cells are the piece's shape with the anchor first in index order.
        std::vector<Cell> cells(s.cells.begin(), s.cells.end());
        EXPECT_EQ(offsetsFromAnchor(cells), sorted(offsets)) << s.letter << s.orientation;
        // The drawn cells must also be one of the shapes derived from the piece's drawing, which
        // ties the numbered catalogue to the shape itself.
        EXPECT_TRUE(derivedOrientations(cellsOfDrawing(Drawings[p])).count(offsetsFromAnchor(cells)))
            << s.letter << s.orientation;
    }
    // 63 distinct (piece, orientation) pairs means every orientation in the table has a drawing.
    EXPECT_EQ(seen.size(), 63u);
}

namespace {

const StatedOrientation &statedCells(int p, int o)
{
    // Built once, on first call. Entries start as null, so an orientation with no drawing is
    // caught below instead of being read.
    static const auto index = [] {
        std::array<std::array<const StatedOrientation *, 8>, PieceCount> table{};
        for (const StatedOrientation &s : StatedCells)
            table[pieceOfLetter(s.letter)][s.orientation] = &s;
        return table;
    }();
    if (!index[p][o])
        throw std::logic_error("orientation not drawn");
    return *index[p][o];
}

// Whether every cell of the placement lies on the board, from the drawn cells.
bool placementOnBoard(int p, int o, int anchor)
{
    // An anchor splits as x = anchor / GridStride and y = anchor % GridStride, the inverse of the
    // offset encoding.
    int ax = anchor / GridStride, ay = anchor % GridStride;
    for (Cell c : statedCells(p, o).cells) {
        int x = ax + c.first, y = ay + c.second;
        if (ay >= BoardHeight || x < 0 || x >= BoardWidth || y < 0 || y >= BoardHeight)
            return false;
    }
    return true;
}

} // namespace

TEST(SentinelGuarantee, EmptyBoardAcceptsExactlyThePlacementsOnTheBoard)
{
    int accepted = 0;
    for (int p = 0; p < PieceCount; ++p)
        for (int o = 0; o <= OrientationCount[p]; ++o)
            for (int anchor = 0; anchor < StoredBoardSize; ++anchor) {
                // Every anchor index in storage is tried, border entries included. fits must
                // accept exactly the anchors whose five cells all lie on the board, and reject
                // every other anchor.
                bool onBoard = placementOnBoard(p, o, anchor);
                EXPECT_EQ(fits(InitialBoardImage, p, o, anchor), onBoard) << PieceLetters[p] << o << " at " << anchor;
                accepted += onBoard;
            }
    // Sanity of the geometry above: the I lying flat fits 4 x 8 times, the X 36 times.
    int flatI = 0, x = 0;
    for (int anchor = 0; anchor < StoredBoardSize; ++anchor) {
        flatI += placementOnBoard(10, 0, anchor);
        x += placementOnBoard(PieceX, 0, anchor);
    }
    EXPECT_EQ(flatI, 32);
    EXPECT_EQ(x, 36);
    // If placementOnBoard rejected everything, the loop above would pass without checking any
    // accepted placement.
    EXPECT_GT(accepted, 0);
}

TEST(SentinelGuarantee, AnyBoardAcceptsExactlyFreeCellsOnTheBoard)
{
    // A fixed seed, so each run tests the same 200 boards.
    std::mt19937 random(20261215);
    for (int round = 0; round < 200; ++round) {
        BoardGrid grid = InitialBoardImage;
        for (int x = 0; x < BoardWidth; ++x)
            for (int y = 0; y < BoardHeight; ++y)
                if (random() % 4 == 0)
                    grid[cellIndex(x, y)] = static_cast<std::uint8_t>(round % 2 ? CellBlock : 'N');
        for (int p = 0; p < PieceCount; ++p)
            for (int o = 0; o <= OrientationCount[p]; ++o)
                for (int anchor = 0; anchor < StoredBoardSize; ++anchor) {
                    bool expected = placementOnBoard(p, o, anchor);
                    if (expected) {
                        int ax = anchor / GridStride, ay = anchor % GridStride;
                        // A placement is expected only if it is on the board and every one of its
                        // cells is still CellEmpty.
                        for (Cell c : statedCells(p, o).cells)
                            expected = expected && grid[cellIndex(ax + c.first, ay + c.second)] == CellEmpty;
                    }
                    // ASSERT stops at the first mismatch instead of reporting every one of 200
                    // rounds.
                    ASSERT_EQ(fits(grid, p, o, anchor), expected) << PieceLetters[p] << o << " at " << anchor;
                }
    }
}
