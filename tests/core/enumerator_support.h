// Counting and listing around the enumerator, for the tests only.
#pragma once

#include "core/enumerator.h"

#include <cstdint>
#include <vector>

namespace mozaran::testing {

// The tilings enumerate() or enumerateAll() would visit.
inline std::uint64_t countTilings(const TilingEnumerator &board, CellSet freeCells, unsigned pieces,
                                  const Tiling &fixed = {})
{
    std::uint64_t n = 0;
    board.enumerate(
        freeCells, pieces, [&](const Tiling &) { ++n; }, fixed);
    return n;
}

inline std::uint64_t countAllTilings(const TilingEnumerator &board, CellSet freeCells)
{
    std::uint64_t n = 0;
    board.enumerateAll(freeCells, [&](const Tiling &) { ++n; });
    return n;
}

// Every placement of piece p on the empty board, straight from the
// orientation table: a placement of every orientation at every anchor whose
// five cells lie on the board.
inline std::vector<CellSet> placementsOf(const TilingEnumerator &board, int p)
{
    std::vector<CellSet> out;
    for (int o = 0; o <= OrientationCount[p]; ++o)
        for (int x = 0; x < board.width(); ++x)
            for (int y = 0; y < board.height(); ++y) {
                CellSet cells = board.cell(x, y);
                bool inside = true;
                for (std::uint8_t d : OrientationTable[p][o]) {
                    const int cx = x + offsetDx(d), cy = y + offsetDy(d);
                    inside = inside && cx >= 0 && cx < board.width() && cy >= 0 && cy < board.height();
                    if (inside)
                        cells |= board.cell(cx, cy);
                }
                if (inside)
                    out.push_back(cells);
            }
    return out;
}

} // namespace mozaran::testing
