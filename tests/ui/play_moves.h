// Completions of a board as moves a player can make, for tests that play them.
#pragma once

#include "core/board.h"

#include <vector>

namespace mozaran::testing {

struct Placement {
    int piece, orientation, anchor;
};

namespace detail {

inline void search(BoardGrid &grid, std::vector<Placement> &path, std::vector<std::vector<Placement>> &out,
                   std::size_t limit)
{
    int target = 0;
    while (target < StoredBoardSize && grid[target] != CellEmpty)
        ++target;
    if (target == StoredBoardSize) {
        out.push_back(path);
        return;
    }
    for (int p = 0; p < PalettePieceCount && out.size() < limit; ++p) {
        const auto letter = static_cast<std::uint8_t>(PieceLetters[p]);
        bool onBoard = false;
        for (int i = 0; i < StoredBoardSize; ++i)
            onBoard = onBoard || grid[i] == letter;
        if (onBoard)
            continue;
        for (int o = 0; o <= OrientationCount[p] && out.size() < limit; ++o) {
            if (!fits(grid, p, o, target))
                continue;
            grid[target] = letter;
            for (int d : OrientationTable[p][o])
                grid[target + d] = letter;
            path.push_back({p, o, target});
            search(grid, path, out, limit);
            path.pop_back();
            grid[target] = CellEmpty;
            for (int d : OrientationTable[p][o])
                grid[target + d] = CellEmpty;
        }
    }
}

} // namespace detail

// The first `limit` completions of `grid` by the palette pieces not on it, in
// search order (the first free cell in index order is covered first).
inline std::vector<std::vector<Placement>> completions(BoardGrid grid, std::size_t limit)
{
    std::vector<std::vector<Placement>> out;
    std::vector<Placement> path;
    detail::search(grid, path, out, limit);
    return out;
}

} // namespace mozaran::testing
