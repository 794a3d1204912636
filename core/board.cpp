/*
 * Defines the orientation and colour tables and the grid helpers declared in the header: a letter
 * byte to piece index, the five-byte placement test, the paint colour of a cell, and the empty
 * cells as a bit set together with a test that every connected area of them can still be covered
 * by pentominoes. The bit set numbers cells x * height + y, while the grid uses 9 * x + y.
 */
#include "core/board.h"

namespace mozaran {

// clang-format off
const std::array<std::array<Offsets, 8>, PieceCount> OrientationTable = {{
    // N
    {{{9, 18, 19, 28}, {8, 9, 17, 26}, {9, 17, 18, 26}, {9, 10, 19, 28},
      {1, 7, 8, 9}, {1, 10, 11, 12}, {1, 2, 11, 12}, {1, 2, 8, 9}}},
    // Y
    {{{9, 18, 19, 27}, {9, 10, 18, 27}, {9, 17, 18, 27}, {8, 9, 18, 27},
      {7, 8, 9, 10}, {8, 9, 10, 11}, {1, 2, 3, 11}, {1, 2, 3, 10}}},
    // V
    {{{9, 18, 19, 20}, {9, 16, 17, 18}, {1, 2, 11, 20}, {1, 2, 9, 18}}},
    // L
    {{{9, 18, 27, 28}, {1, 9, 18, 27}, {9, 18, 26, 27}, {1, 10, 19, 28},
      {6, 7, 8, 9}, {9, 10, 11, 12}, {1, 2, 3, 12}, {1, 2, 3, 9}}},
    // U
    {{{1, 9, 18, 19}, {2, 9, 10, 11}, {1, 2, 9, 11}, {1, 10, 18, 19}}},
    // W
    {{{9, 10, 19, 20}, {8, 9, 16, 17}, {1, 10, 11, 20}, {1, 8, 9, 17}}},
    // F
    {{{9, 10, 11, 19}, {9, 10, 17, 18}, {8, 9, 10, 19}, {1, 8, 9, 18},
      {8, 9, 10, 17}, {1, 10, 11, 19}, {7, 8, 9, 17}, {8, 9, 18, 19}}},
    // Z
    {{{9, 10, 11, 20}, {1, 9, 17, 18}, {7, 8, 9, 16}, {1, 10, 19, 20}}},
    // T
    {{{9, 10, 11, 18}, {9, 17, 18, 19}, {1, 2, 10, 19}, {7, 8, 9, 18}}},
    // P
    {{{1, 9, 10, 18}, {1, 8, 9, 10}, {1, 2, 10, 11}, {8, 9, 17, 18},
      {1, 9, 10, 19}, {1, 2, 9, 10}, {1, 9, 10, 11}, {9, 10, 18, 19}}},
    // I
    {{{9, 18, 27, 36}, {1, 2, 3, 4}}},
    // X
    {{{8, 9, 10, 18}}},
}};
// clang-format on

const std::array<Rgb, PieceCount> PieceColor = {{
    {0, 0, 128},
    {0, 128, 128},
    {192, 0, 192},
    {0, 0, 255},
    {255, 128, 0},
    {0, 255, 0},
    {192, 0, 0},
    {0, 255, 255},
    {0, 128, 0},
    {255, 0, 255},
    {128, 128, 128},
    {255, 0, 0},
}};

// Linear search of PieceLetters. For example, 'X' gives 11. Empty, block and border bytes give -1.
int pieceOfCode(std::uint8_t code)
{
    for (int p = 0; p < PieceCount; ++p)
        if (static_cast<std::uint8_t>(PieceLetters[p]) == code)
            return p;
    return -1;
}

// Only the sentinels keep a placement from leaving the board, so the anchor must be a grid index
// whose largest offset (36) stays inside the 117 bytes. Any cell index on the board satisfies
// this: the last cell, 70, reaches 106.
bool fits(const BoardGrid &grid, int piece, int orientation, int anchor)
{
    if (grid[anchor] != CellEmpty)
        return false;
    for (std::uint8_t d : OrientationTable[piece][orientation])
        if (grid[anchor + d] != CellEmpty)
            return false;
    return true;
}

// The block is tested first because '*' is not a piece letter. Empty and border bytes fall through
// to EmptyColor.
Rgb cellColor(std::uint8_t code)
{
    if (code == CellBlock)
        return BlockColor;
    int p = pieceOfCode(code);
    return p >= 0 ? PieceColor[p] : EmptyColor;
}

// Bit x * 8 + y drops the sentinel rows. For example, cell (1, 0) is grid index 9 and bit 8.
CellSet emptyCells(const BoardGrid &grid)
{
    CellSet cells = 0;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            if (grid[cellIndex(x, y)] == CellEmpty)
                cells |= CellSet{1} << (x * BoardHeight + y);
    return cells;
}

// Flood-fills one area at a time with shifts. An empty set returns true.
bool areasAreMultiplesOfFive(CellSet cells, int width, int height)
{
    const int count = width * height;
    // A shift by 64 would be undefined, so a full 64-cell board uses all ones.
    const CellSet all = count >= 64 ? ~CellSet{0} : (CellSet{1} << count) - 1;
    CellSet topRow = 0;
    for (int x = 0; x < width; ++x)
        topRow |= CellSet{1} << (x * height);
    // Bit y = 0 and bit y = height - 1 of every column. A step down (<< 1) from a bottom cell, or
    // up (>> 1) from a top cell, would otherwise wrap into the neighbouring column.
    const CellSet bottomRow = topRow << (height - 1);
    cells &= all;
    while (cells) {
        // The lowest set bit, used as the seed of the next area. For example, 0b0110 gives 0b0010.
        CellSet area = cells & (~cells + 1);
        for (;;) {
            // Column steps shift by `height`. The final & cells drops anything that moves off the
            // board or onto a cell outside the set.
            const CellSet grown =
                (area | ((area & ~bottomRow) << 1) | ((area & ~topRow) >> 1) | (area << height) | (area >> height)) &
                cells;
            if (grown == area)
                break;
            area = grown;
        }
        if (__builtin_popcountll(area) % 5 != 0)
            return false;
        // The finished area is removed so that the next seed comes from a different area.
        cells &= ~area;
    }
    return true;
}

} // namespace mozaran
