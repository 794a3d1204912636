/*
 * Holds the ten block position rows and turns a position number into a row or a block grid.
 * blockPositionRow checks the range 1..10 and indexes the table at position - 1. setBlockGrid
 * relies on it, so both reject exactly the same numbers.
 */
#include "setup/block_positions.h"

namespace mozaran {

// Each row's cells form the 2x2 square from its top-left cell (x, y) to (x+1, y+1); for example,
// position 1 covers (3,3) to (4,4).
const std::array<BlockPositionRow, BlockPositionCount> BlockPositionTable = {{
    {{{{3, 3}, {4, 3}, {3, 4}, {4, 4}}}, "RERODI01.ANS", "ZUZ88_01.DAT", 3, 65},
    {{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}, "RERODI02.ANS", "ZUZ88_02.DAT", 16, 5027},
    {{{{1, 1}, {2, 1}, {1, 2}, {2, 2}}}, "RERODI03.ANS", "ZUZ88_03.DAT", 14, 987},
    {{{{2, 2}, {3, 2}, {2, 3}, {3, 3}}}, "RERODI04.ANS", "ZUZ88_04.DAT", 11, 582},
    {{{{0, 3}, {1, 3}, {0, 4}, {1, 4}}}, "RERODI05.ANS", "ZUZ88_05.DAT", 13, 1288},
    {{{{1, 3}, {2, 3}, {1, 4}, {2, 4}}}, "RERODI06.ANS", "ZUZ88_06.DAT", 11, 721},
    {{{{2, 3}, {3, 3}, {2, 4}, {3, 4}}}, "RERODI07.ANS", "ZUZ88_07.DAT", 10, 768},
    {{{{0, 1}, {1, 1}, {0, 2}, {1, 2}}}, "RERODI08.ANS", "ZUZ88_08.DAT", 26, 3207},
    {{{{0, 2}, {1, 2}, {0, 3}, {1, 3}}}, "RERODI09.ANS", "ZUZ88_09.DAT", 25, 1839},
    {{{{1, 2}, {2, 2}, {1, 3}, {2, 3}}}, "RERODI10.ANS", "ZUZ88_10.DAT", 23, 1662},
}};

const BlockPositionRow *blockPositionRow(int position)
{
    if (position < 1 || position > BlockPositionCount)
        return nullptr;
    return &BlockPositionTable[position - 1];
}

bool setBlockGrid(BoardGrid &grid, int position)
{
    const BlockPositionRow *row = blockPositionRow(position);
    if (!row)
        return false;
    // The whole grid is reset first, so any earlier block, X or piece is cleared before the new
    // block goes in.
    grid = InitialBoardImage;
    for (BoardCell c : row->cells)
        grid[cellIndex(c.x, c.y)] = CellBlock;
    return true;
}

} // namespace mozaran
