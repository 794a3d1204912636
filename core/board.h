// The board and the piece catalogue.
//
// Model: the 8x8 board is a flat array of 117 bytes stored column by column.
// Cell (x, y), column x from the left and row y from the top, lives at index
// 9*x + y; index 9*x + 8 is a sentinel below each column and indexes 72..116
// are five further sentinel columns to the right. An orientation is named by
// its anchor, its first cell in index order (leftmost column, top cell of it),
// and four forward offsets from that anchor (1..36). Every placement that
// would leave the board touches a sentinel, so "all five bytes are
// CellEmpty" is the whole placement test, on any board.
#pragma once

#include <array>
#include <cstdint>

namespace mozaran {

constexpr int BoardWidth = 8;
constexpr int BoardHeight = 8;
constexpr int GridStride = 9;
constexpr int GridSize = 117;
// Files store indexes 0..70: the eight columns without the last sentinel.
constexpr int StoredBoardSize = 71;

constexpr std::uint8_t CellEmpty = '\\';
constexpr std::uint8_t CellBlock = '*';
constexpr std::uint8_t CellBorder = 'B';

constexpr std::uint8_t NoSelection = 99;

using BoardGrid = std::array<std::uint8_t, GridSize>;
// A board as files store it: grid indexes 0..70.
using StoredBoard = std::array<std::uint8_t, StoredBoardSize>;

constexpr int cellIndex(int x, int y) { return GridStride * x + y; }

// A board cell by column x and row y; on the board both are 0..7.
struct BoardCell {
    int x = 0, y = 0;
    friend constexpr bool operator==(BoardCell a, BoardCell b) { return a.x == b.x && a.y == b.y; }
    friend constexpr bool operator!=(BoardCell a, BoardCell b) { return !(a == b); }
};

constexpr bool onBoard(BoardCell c) { return c.x >= 0 && c.x < BoardWidth && c.y >= 0 && c.y < BoardHeight; }
constexpr int cellIndex(BoardCell c) { return cellIndex(c.x, c.y); }

// The four cells of the 2x2 block with top-left cell `topLeft`: top-left,
// top-right, bottom-left, bottom-right.
constexpr std::array<BoardCell, 4> blockCells(BoardCell topLeft)
{
    return {{topLeft, {topLeft.x + 1, topLeft.y}, {topLeft.x, topLeft.y + 1}, {topLeft.x + 1, topLeft.y + 1}}};
}

// The five cells of the X centred on `centre`: centre, left, right, above, below.
constexpr std::array<BoardCell, 5> xCells(BoardCell centre)
{
    return {{centre,
             {centre.x - 1, centre.y},
             {centre.x + 1, centre.y},
             {centre.x, centre.y - 1},
             {centre.x, centre.y + 1}}};
}

constexpr BoardGrid makeInitialBoardImage()
{
    BoardGrid g{};
    for (int i = 0; i < GridSize; ++i)
        g[i] = (i < 72 && i % GridStride != 8) ? CellEmpty : CellBorder;
    return g;
}

// Copied whole into the grid at start and by every block setup.
constexpr BoardGrid InitialBoardImage = makeInitialBoardImage();

// PieceIndex order N Y V L U W F Z T P I X; 0..10 are the palette pieces.
constexpr int PieceCount = 12;
constexpr int PalettePieceCount = 11;
constexpr int PieceX = 11;
constexpr char PieceLetters[] = "NYVLUWFZTPIX";

// Per piece: free in the palette, or on the board.
using PieceStatusBytes = std::array<std::uint8_t, PieceCount>;
constexpr std::uint8_t PieceFree = 'F';
constexpr std::uint8_t PieceUsed = 'U';

// Stored as the number of orientations minus one.
constexpr std::array<std::uint8_t, PieceCount> OrientationCount = {7, 7, 3, 7, 3, 3, 7, 3, 3, 7, 1, 0};

using Offsets = std::array<std::uint8_t, 4>;
// Slot o of piece p: the forward offsets of the four non-anchor cells; unused slots are zero.
extern const std::array<std::array<Offsets, 8>, PieceCount> OrientationTable;

struct Rgb {
    std::uint8_t r, g, b;
    friend constexpr bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
};
// Board colours of the pieces (the board, both viewers).
extern const std::array<Rgb, PieceCount> PieceColor;
constexpr Rgb BlockColor{192, 192, 192};
constexpr Rgb EmptyColor{0, 0, 0};

// Piece index of a letter code, or -1 for any other byte.
int pieceOfCode(std::uint8_t code);

// True when all five cells of orientation o of piece p anchored at `anchor` are CellEmpty.
bool fits(const BoardGrid &grid, int piece, int orientation, int anchor);

// Offset d as a step in columns and rows: dx = (d + 4) / 9, dy = d - 9*dx.
constexpr int offsetDx(int d) { return (d + 4) / 9; }
constexpr int offsetDy(int d) { return d - 9 * offsetDx(d); }

// Colour in which a cell code is painted; sentinels have none.
Rgb cellColor(std::uint8_t code);

// Cells of a board of at most 64 cells as bits: cell (x, y) of a board with
// `height` rows at bit x * height + y, so on the 8x8 board bit order is grid
// index order.
using CellSet = std::uint64_t;

// The CellEmpty cells of the board.
CellSet emptyCells(const BoardGrid &grid);

// True when every 4-connected area of `cells` on a board of `width` x
// `height` cells has a multiple of five cells: no other area can be covered
// by pentominoes. Bits past the board are ignored.
bool areasAreMultiplesOfFive(CellSet cells, int width = BoardWidth, int height = BoardHeight);

} // namespace mozaran
