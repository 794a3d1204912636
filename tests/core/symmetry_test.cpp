// The symmetries of the board against the images of one cell, drawn by hand.
#include "core/symmetry.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace mozaran;

TEST(Symmetry, ImagesOfOneCellOnTheSquareBoard)
{
    const struct {
        int symmetry;
        BoardCell image; // of cell (1, 6)
    } cases[] = {
        {IdentitySymmetry, {1, 6}}, {LeftRightMirror, {6, 6}}, {TopBottomMirror, {1, 1}}, {3, {6, 1}},
        {DiagonalMirror, {6, 1}},   {5, {1, 1}},              {6, {6, 6}},              {7, {1, 6}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(applySymmetry(c.symmetry, BoardCell{1, 6}), c.image) << c.symmetry;
    // Seen through a cell off both diagonals, the eight are distinct.
    std::set<std::pair<int, int>> images;
    for (int s = 0; s < BoardSymmetryCount; ++s) {
        const BoardCell c = applySymmetry(s, BoardCell{1, 0});
        images.insert({c.x, c.y});
    }
    EXPECT_EQ(images.size(), 8u);
}

TEST(Symmetry, EachIsItsOwnInverseOrThatOfItsPartnerAndKeepsTheBoard)
{
    for (int s = 0; s < BoardSymmetryCount; ++s) {
        // The quarter turns 5 and 6 undo each other; every other symmetry undoes itself.
        const int inverse = s == 5 ? 6 : s == 6 ? 5 : s;
        for (int x = 0; x < BoardWidth; ++x)
            for (int y = 0; y < BoardHeight; ++y) {
                const BoardCell image = applySymmetry(s, BoardCell{x, y});
                ASSERT_TRUE(onBoard(image)) << s;
                EXPECT_EQ(applySymmetry(inverse, image), (BoardCell{x, y})) << s;
            }
    }
}

TEST(Symmetry, RectangularBoardsHaveOnlyTheFourWithoutTheSwap)
{
    for (int s = 0; s < BoardSymmetryCount; ++s) {
        EXPECT_EQ(isSymmetryOf(s, 10, 6), s < 4) << s;
        EXPECT_TRUE(isSymmetryOf(s, 8, 8)) << s;
    }
    EXPECT_EQ(applySymmetry(3, BoardCell{2, 1}, 10, 6), (BoardCell{7, 4}));
    EXPECT_EQ(applySymmetry(LeftRightMirror, BoardCell{0, 5}, 10, 6), (BoardCell{9, 5}));
}

TEST(Symmetry, GridContentMovesAndSentinelsStay)
{
    BoardGrid grid = InitialBoardImage;
    grid[cellIndex(1, 6)] = 'F';
    grid[cellIndex(0, 0)] = CellBlock;
    const BoardGrid image = applySymmetry(DiagonalMirror, grid);
    BoardGrid expected = InitialBoardImage;
    expected[cellIndex(6, 1)] = 'F';
    expected[cellIndex(0, 0)] = CellBlock;
    EXPECT_EQ(image, expected);
    EXPECT_EQ(applySymmetry(IdentitySymmetry, grid), grid);
}
