#include "core/symmetry.h"

namespace mozaran {

BoardGrid applySymmetry(int s, const BoardGrid &grid)
{
    BoardGrid out = grid;
    for (int x = 0; x < BoardWidth; ++x) {
        for (int y = 0; y < BoardHeight; ++y) {
            const BoardCell from{x, y};
            out[cellIndex(applySymmetry(s, from))] = grid[cellIndex(from)];
        }
    }
    return out;
}

} // namespace mozaran
