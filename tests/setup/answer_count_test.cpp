// Every answer range is as long as the number of ways to finish the board
// around that block and X, counted here by a plain exhaustive search.
#include "setup/block_positions.h"
#include "setup/x_placements.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace mozaran;

namespace {

// The lowest empty bit is the first empty cell in index order.
using Mask = CellSet;

Mask bit(int x, int y) { return Mask{1} << (8 * x + y); }

class Completions {
public:
    Completions()
    {
        for (int p = 0; p < PalettePieceCount; ++p)
            for (int o = 0; o <= OrientationCount[p]; ++o)
                for (int ax = 0; ax < BoardWidth; ++ax)
                    for (int ay = 0; ay < BoardHeight; ++ay) {
                        Mask m = bit(ax, ay);
                        bool onBoard = true;
                        for (std::uint8_t d : OrientationTable[p][o]) {
                            int x = ax + offsetDx(d), y = ay + offsetDy(d);
                            onBoard = onBoard && x >= 0 && x < BoardWidth && y >= 0 && y < BoardHeight;
                            if (onBoard)
                                m |= bit(x, y);
                        }
                        if (onBoard)
                            byAnchor_[p][8 * ax + ay].push_back(m);
                    }
    }

    // Ways to cover every free cell with the eleven palette pieces, each once.
    long long count(Mask taken)
    {
        found_ = 0;
        used_ = 0;
        search(taken);
        return found_;
    }

private:
    void search(Mask taken)
    {
        if (taken == ~Mask{0}) {
            ++found_;
            return;
        }
        int cell = __builtin_ctzll(~taken);
        for (int p = 0; p < PalettePieceCount; ++p) {
            if (used_ & (1 << p))
                continue;
            for (Mask m : byAnchor_[p][cell]) {
                if ((m & taken) || !areasAreMultiplesOfFive(~(taken | m)))
                    continue;
                used_ |= 1 << p;
                search(taken | m);
                used_ &= ~(1 << p);
            }
        }
    }

    std::vector<Mask> byAnchor_[PalettePieceCount][64];
    long long found_ = 0;
    int used_ = 0;
};

class AnswerRanges : public testing::TestWithParam<int> {};

} // namespace

TEST_P(AnswerRanges, EachRangeHoldsExactlyTheCompletionsOfItsPlacement)
{
    static Completions completions;
    const int p = GetParam();
    long long total = 0;
    for (const XPlacementRow &row : xPlacementsOf(p)) {
        Mask taken = 0;
        for (BoardCell c : BlockPositionTable[p - 1].cells)
            taken |= bit(c.x, c.y);
        for (BoardCell c : xCells(row.centre))
            taken |= bit(c.x, c.y);
        long long boards = completions.count(taken);
        // A board and its diagonal mirror are one answer where block and X are symmetric.
        if (row.diagonal) {
            EXPECT_EQ(boards % 2, 0) << row.xCode;
            boards /= 2;
        }
        EXPECT_EQ(row.rangeLast - row.rangeFirst + 1, boards) << row.xCode << " " << row.rangeLabel;
        total += boards;
    }
    EXPECT_EQ(total, BlockPositionTable[p - 1].answerCount);
}

INSTANTIATE_TEST_SUITE_P(Positions, AnswerRanges, testing::Range(1, BlockPositionCount + 1),
                         [](const testing::TestParamInfo<int> &info) {
                             return "Position" + std::to_string(info.param);
                         });
