// The twelve pentominoes as the tests draw them, turned and mirrored here,
// independently of the orientation table of the board.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace mozaran::testing {

using Shape = std::vector<std::pair<int, int>>; // (column, row) cells

// The twelve pentominoes drawn as rows, in PieceIndex order.
inline const std::vector<std::vector<std::string>> Drawings = {
    {"NN..", ".NNN"},
    {".Y..", "YYYY"},
    {"V..", "V..", "VVV"},
    {"L...", "LLLL"},
    {"U.U", "UUU"},
    {"W..", "WW.", ".WW"},
    {".FF", "FF.", ".F."},
    {"ZZ.", ".Z.", ".ZZ"},
    {"TTT", ".T.", ".T."},
    {"PP", "PP", "P."},
    {"IIIII"},
    {".X.", "XXX", ".X."},
};

// Every orientation of each piece, its cells sorted row-major and shifted so
// that the first is (0, 0).
inline std::vector<std::vector<Shape>> orientations()
{
    std::vector<std::vector<Shape>> all;
    for (const auto &rows : Drawings) {
        Shape base;
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < int(rows[r].size()); ++c)
                if (rows[r][c] != '.')
                    base.push_back({c, r});
        std::set<Shape> seen;
        for (int t = 0; t < 8; ++t) {
            Shape s;
            for (auto [c, r] : base) {
                int x = t & 4 ? r : c, y = t & 4 ? c : r;
                s.push_back({t & 1 ? -x : x, t & 2 ? -y : y});
            }
            std::sort(s.begin(), s.end(),
                      [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
            const auto first = s[0];
            for (auto &cell : s)
                cell = {cell.first - first.first, cell.second - first.second};
            seen.insert(s);
        }
        all.emplace_back(seen.begin(), seen.end());
    }
    return all;
}

} // namespace mozaran::testing
