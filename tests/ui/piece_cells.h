// Reading pieces back off a finished board, for tests that replay it as a player would.
#pragma once

#include "core/board.h"

#include <algorithm>
#include <vector>

namespace mozaran::testing {

// The grid indexes piece `piece` covers on `grid`, in index order (the anchor first).
inline std::vector<int> cellsOf(const BoardGrid &grid, int piece)
{
    std::vector<int> cells;
    for (int i = 0; i < StoredBoardSize; ++i)
        if (grid[i] == static_cast<std::uint8_t>(PieceLetters[piece]))
            cells.push_back(i);
    return cells;
}

// The orientation of `piece` whose cells, anchored at cells[0], are exactly `cells`; -1 if none.
inline int orientationOf(int piece, const std::vector<int> &cells)
{
    if (cells.size() != 5)
        return -1;
    for (int o = 0; o <= OrientationCount[piece]; ++o) {
        std::vector<int> want{cells[0]};
        for (int d : OrientationTable[piece][o])
            want.push_back(cells[0] + d);
        std::sort(want.begin(), want.end());
        if (want == cells)
            return o;
    }
    return -1;
}

} // namespace mozaran::testing
