// The symmetries of the board against the images of one cell, drawn by hand.
#include "core/symmetry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

using namespace mozaran;

TEST(Symmetry, ImagesOfOneCellOnTheSquareBoard)
{
    const struct {
        int symmetry;
        BoardCell image; // of cell (1, 6)
    } cases[] = {
        {IdentitySymmetry, {1, 6}},
        {LeftRightMirror, {6, 6}},
        {TopBottomMirror, {1, 1}},
        {3, {6, 1}},
        {DiagonalMirror, {6, 1}},
        {5, {1, 1}},
        {6, {6, 6}},
        {7, {1, 6}},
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

TEST(Symmetry, OrientationImagesUnderTurnsAndTheMirror)
{
    // Drawn by hand: the upright I turned is the lying I; the N "###. / ..##"
    // mirrored left to right is ".### / ##..".
    constexpr int N = 0, I = 10;
    EXPECT_EQ(orientationImage(I, 0, QuarterTurnClockwise), 1);
    EXPECT_EQ(orientationImage(I, 1, QuarterTurnAnticlockwise), 0);
    EXPECT_EQ(orientationImage(N, 0, LeftRightMirror), 1);
    EXPECT_EQ(orientationImage(N, 8, LeftRightMirror), -1);
    EXPECT_EQ(orientationImage(PieceCount, 0, LeftRightMirror), -1);

    for (int p = 0; p < PieceCount; ++p) {
        for (int o = 0; o <= OrientationCount[p]; ++o) {
            SCOPED_TRACE(std::string(1, PieceLetters[p]) + std::to_string(o));
            // Of the pentominoes only the X keeps its look under a quarter turn, and
            // only the I, the Z and the X under a half turn.
            const bool halfTurnKeeps = PieceLetters[p] == 'I' || PieceLetters[p] == 'Z' || PieceLetters[p] == 'X';
            int turned = o;
            for (int turns = 1; turns <= 4; ++turns) {
                turned = orientationImage(p, turned, QuarterTurnClockwise);
                ASSERT_GE(turned, 0);
                const bool back = turns == 4 || p == PieceX || (turns == 2 && halfTurnKeeps);
                EXPECT_EQ(turned == o, back) << "after " << turns << " turns";
            }
            EXPECT_EQ(orientationImage(p, orientationImage(p, o, QuarterTurnClockwise), QuarterTurnAnticlockwise), o);
            EXPECT_EQ(orientationImage(p, orientationImage(p, o, LeftRightMirror), LeftRightMirror), o);
            // The eight images of one orientation are all of the piece's orientations.
            std::set<int> images;
            for (int s = 0; s < BoardSymmetryCount; ++s)
                images.insert(orientationImage(p, o, s));
            EXPECT_EQ(images.size(), OrientationCount[p] + 1u);
            EXPECT_EQ(*images.begin(), 0);
        }
    }
}
