// Where the board, the orientation panel and the palette slots lie on their
// pictures, in the pictures' own pixels. The window may show the pictures
// enlarged (ui/window_scale.h); every hit test and every press a key or a test
// makes is counted in these pixels.
//
// The 8x8 board occupies the square (30, 30)-(230, 230) of the board picture
// with a pitch of 25 pixels: column x spans pixels 30+25x .. 54+25x and row y
// spans 30+25y .. 54+25y. The two first pixels of each pitch are grid lines of
// the background picture, so a cell's painted interior is the 23x23 square
// starting two pixels in.
#pragma once

#include "core/board.h"

namespace mozaran {

// A rectangle in the pixels of one picture: right and bottom are exclusive.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;

    constexpr bool contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    friend constexpr bool operator==(const Rect &a, const Rect &b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    friend constexpr bool operator!=(const Rect &a, const Rect &b) { return !(a == b); }
};

// The board picture MainImg and the palette ImgPice.
constexpr int BoardPictureWidth = 598, BoardPictureHeight = 332;
constexpr int PalettePictureWidth = 30, PalettePictureHeight = 330;

constexpr int BoardOrigin = 30;
constexpr int CellPitch = 25;

// The board's hit area on the board picture.
constexpr Rect BoardRect{BoardOrigin, BoardOrigin, BoardOrigin + BoardWidth *CellPitch,
                         BoardOrigin + BoardHeight *CellPitch};

// Grid index of the cell under pixel (px, py), or -1 for a point outside BoardRect.
constexpr int boardCellAt(int px, int py)
{
    if (!BoardRect.contains(px, py))
        return -1;
    return cellIndex((px - BoardOrigin) / CellPitch, (py - BoardOrigin) / CellPitch);
}

// The 23x23 interior of cell (x, y) that board painting fills.
constexpr Rect cellInterior(int x, int y)
{
    return {32 + CellPitch * x, 32 + CellPitch * y, 55 + CellPitch * x, 55 + CellPitch * y};
}

// The 24x24 click area of cell (x, y): the cell without its last pixel column and row.
constexpr Rect cellClickArea(int x, int y)
{
    return {30 + CellPitch * x, 30 + CellPitch * y, 54 + CellPitch * x, 54 + CellPitch * y};
}

// The centre of cell (x, y)'s click area, where a key presses it.
constexpr int cellCentreX(int x) { return 42 + CellPitch * x; }
constexpr int cellCentreY(int y) { return 42 + CellPitch * y; }

// The orientation panel's tiles: orientation o is the 40x40 square at
// (400 + 40 (o mod 4), 220 + 40 (o div 4)).
constexpr int OrientTile = 40;
constexpr int OrientLeft = 400, OrientTop = 220;

// Orientation shown at (x, y) of the panel area.
constexpr int orientationAt(int x, int y) { return (x - OrientLeft) / OrientTile + 4 * ((y - OrientTop) / OrientTile); }
// The centre of orientation o's tile.
constexpr int orientationCentreX(int o) { return OrientLeft + OrientTile * (o % 4) + OrientTile / 2; }
constexpr int orientationCentreY(int o) { return OrientTop + OrientTile * (o / 4) + OrientTile / 2; }

// The 22x22 square of cell (x, y) on which a star mark is drawn.
constexpr Rect cellStarArea(int x, int y)
{
    return {32 + CellPitch * x, 32 + CellPitch * y, 54 + CellPitch * x, 54 + CellPitch * y};
}

// The palette: slot s (0..10, a PieceIndex) is the 30-pixel band of rows 30s .. 30s+29.
constexpr int PaletteSlotPitch = 30;
// Slot under palette row y, or -1 outside the eleven slots.
constexpr int paletteSlotAt(int y)
{
    return y < 0 || y >= PalettePieceCount * PaletteSlotPitch ? -1 : y / PaletteSlotPitch;
}
// The centre of slot s, where a key or a test presses it.
constexpr int paletteSlotCentreX() { return PaletteSlotPitch / 2; }
constexpr int paletteSlotCentreY(int s) { return PaletteSlotPitch * s + PaletteSlotPitch / 2; }
// Slot s's icon in column c (0 available, 1 pressed, 2 used) of the icon strip:
// 29 x 29, its last row and column left to the palette's grid.
constexpr Rect paletteIconRect(int s, int column = 0)
{
    return {PaletteSlotPitch * column, PaletteSlotPitch * s, PaletteSlotPitch * column + 29, PaletteSlotPitch * s + 29};
}

} // namespace mozaran
