#include "setup/block_positions.h"

namespace mozaran {

const std::array<BlockPositionRow, BlockPositionCount> BlockPositionTable = {{
    {{{{3, 3}, {4, 3}, {3, 4}, {4, 4}}},
     {105, 105, 129, 129},
     "RERODI01.ANS", "ZUZ88_01.DAT", "完成形閲覧 KAZMO_01", "全解答閲覧 KAZMO_01",
     3, 65},
    {{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
     {30, 30, 54, 54},
     "RERODI02.ANS", "ZUZ88_02.DAT", "完成形閲覧 KAZMO_02", "全解答閲覧 KAZMO_02",
     16, 5027},
    {{{{1, 1}, {2, 1}, {1, 2}, {2, 2}}},
     {55, 55, 74, 79},
     "RERODI03.ANS", "ZUZ88_03.DAT", "完成形閲覧 KAZMO_03", "全解答閲覧 KAZMO_03",
     14, 987},
    {{{{2, 2}, {3, 2}, {2, 3}, {3, 3}}},
     {80, 80, 104, 104},
     "RERODI04.ANS", "ZUZ88_04.DAT", "完成形閲覧 KAZMO_04", "全解答閲覧 KAZMO_04",
     11, 582},
    {{{{0, 3}, {1, 3}, {0, 4}, {1, 4}}},
     {30, 105, 54, 129},
     "RERODI05.ANS", "ZUZ88_05.DAT", "完成形閲覧 KAZMO_05", "全解答閲覧 KAZMO_05",
     13, 1288},
    {{{{1, 3}, {2, 3}, {1, 4}, {2, 4}}},
     {55, 105, 79, 129},
     "RERODI06.ANS", "ZUZ88_06.DAT", "完成形閲覧 KAZMO_06", "全解答閲覧 KAZMO_06",
     11, 721},
    {{{{2, 3}, {3, 3}, {2, 4}, {3, 4}}},
     {80, 105, 104, 129},
     "RERODI07.ANS", "ZUZ88_07.DAT", "完成形閲覧 KAZMO_07", "全解答閲覧 KAZMO_07",
     10, 768},
    {{{{0, 1}, {1, 1}, {0, 2}, {1, 2}}},
     {30, 55, 54, 79},
     "RERODI08.ANS", "ZUZ88_08.DAT", "完成形閲覧 KAZMO_08", "全解答閲覧 KAZMO_08",
     26, 3207},
    {{{{0, 2}, {1, 2}, {0, 3}, {1, 3}}},
     {30, 80, 54, 104},
     "RERODI09.ANS", "ZUZ88_09.DAT", "完成形閲覧 KAZMO_09", "全解答閲覧 KAZMO_09",
     25, 1839},
    {{{{1, 2}, {2, 2}, {1, 3}, {2, 3}}},
     {55, 80, 79, 104},
     "RERODI10.ANS", "ZUZ88_10.DAT", "完成形閲覧 KAZMO_10", "全解答閲覧 KAZMO_10",
     23, 1662},
}};

const BlockPositionRow *blockPositionRow(int position)
{
    if (position < 1 || position > BlockPositionCount)
        return nullptr;
    return &BlockPositionTable[position - 1];
}

int blockPositionAt(int px, int py)
{
    if (!BoardRect.contains(px, py))
        return 0;
    for (int p = 1; p <= BlockPositionCount; ++p)
        if (BlockPositionTable[p - 1].clickRect.contains(px, py))
            return p;
    return 0;
}

bool setBlockGrid(BoardGrid &grid, int position)
{
    const BlockPositionRow *row = blockPositionRow(position);
    if (!row)
        return false;
    grid = InitialBoardImage;
    for (BoardCell c : row->cells)
        grid[cellIndex(c.x, c.y)] = CellBlock;
    return true;
}

} // namespace mozaran
