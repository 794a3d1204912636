// Board painting and the copies out of the picture stock.
#include "ui/Penmain.h"

#include "ui/controls.h"
#include "ui/stock.h"

#include <algorithm>
#include <array>

namespace mozaran {

// Refills every cell interior from the board's codes, which also wipes a hint outline, since
// DrawHintOutline paints only inside cell interiors; replay uses this for HintErase.
void TMainForm::RedrawBoard()
{
    Picture &pic = MainImg->canvas();
    const BoardGrid &grid = m_game->board();
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            pic.fillRect(cellInterior(x, y), cellColor(grid[cellIndex(x, y)]));
}

// Draws only the piece's outer edge: each of the five cells gets a 3-pixel bar on each side whose
// neighbouring cell is not in the piece, so shared sides stay open. Indices run x-major, so
// ±GridStride is the left or right neighbour and ±1 the upper or lower one.
void TMainForm::DrawHintOutline(const PiecePlacement &piece)
{
    // A piece or orientation out of range leaves the board as it is rather than index PieceColor
    // or OrientationTable.
    if (piece.piece < 0 || piece.piece >= PalettePieceCount || piece.orientation > OrientationCount[piece.piece])
        return;
    std::array<int, 5> cells{piece.anchor};
    for (int i = 0; i < 4; ++i)
        cells[i + 1] = piece.anchor + OrientationTable[piece.piece][piece.orientation][i];
    auto inPiece = [&cells](int index) { return std::find(cells.begin(), cells.end(), index) != cells.end(); };
    constexpr int Width = 3;
    const Rgb colour = PieceColor[piece.piece];
    Picture &pic = MainImg->canvas();
    for (int c : cells) {
        const Rect in = cellInterior(c / GridStride, c % GridStride);
        if (!inPiece(c - GridStride))
            pic.fillRect({in.left, in.top, in.left + Width, in.bottom}, colour);
        if (!inPiece(c + GridStride))
            pic.fillRect({in.right - Width, in.top, in.right, in.bottom}, colour);
        if (!inPiece(c - 1))
            pic.fillRect({in.left, in.top, in.right, in.top + Width}, colour);
        if (!inPiece(c + 1))
            pic.fillRect({in.left, in.bottom - Width, in.right, in.bottom}, colour);
    }
}

void TMainForm::CopyStarBoard() { MainImg->canvas().copyFrom(Stock().ImgClrBmp, StarBoardSource, BoardRect); }

void TMainForm::CopyEmptyPanel() { MainImg->canvas().copyFrom(Stock().ImgVect, PanelSource, PanelRect); }

void TMainForm::CopyPaletteColumn()
{
    ImgPice->canvas().copyFrom(Stock().ImgPIcon, PaletteColumnRect, PaletteColumnRect);
}

// Slot s of the palette takes its icon from the stock's column: 0 up, 1 down, 2 used.
void TMainForm::CopyPaletteIcon(int s, int column)
{
    // The source is the slot's place in the chosen stock column; the destination is the slot's
    // place in column 0, which is the palette's own layout.
    ImgPice->canvas().copyFrom(Stock().ImgPIcon, paletteIconRect(s, column), paletteIconRect(s, 0));
}

void TMainForm::CopyIconUp(int s) { CopyPaletteIcon(s, 0); }

void TMainForm::CopyIconDown(int s) { CopyPaletteIcon(s, 1); }

void TMainForm::CopyIconNot(int s) { CopyPaletteIcon(s, 2); }

// Returns the area written, which VectPice keeps as PanelArea.
Rect TMainForm::CopyOrientationStrip(int p)
{
    const Rect area = PanelAreaOf(p);
    MainImg->canvas().copyFrom(Stock().PenVect, OrientationStrip(p), area);
    return area;
}

void TMainForm::CopyStarMark(int x, int y)
{
    MainImg->canvas().copyFrom(Stock().PenVect, StarTileRect, cellStarArea(x, y));
}

void TMainForm::DrawXMarks()
{
    // Each X placement of the current block position gets a star copied onto its centre cell.
    const int position = m_game->blockPosition();
    for (const XPlacementRow &row : xPlacementsOf(position))
        CopyStarMark(row.centre.x, row.centre.y);
    // Entries above this position's count keep what an earlier setup left; nothing reads them.
    XHitRects.assign(position);
}

} // namespace mozaran
