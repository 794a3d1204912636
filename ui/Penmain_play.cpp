// The palette, the orientation choice, the drag sprite and the placing and removing of pieces.
//
// The selection lives in SelectedPiece, ShownPiece, SelectedOrientation and PlayState:
// a palette press marks the slot pressed, its release shows the piece's orientations;
// an orientation press inverts its square, a second press on it starts the drag. The
// window's dispatch has already applied the guards of each event before these run.
#include "ui/Penmain.h"

#include "ui/Get_msg.h"
#include "ui/Movepice.h"
#include "ui/controls.h"
#include "ui/stock.h"

#include <algorithm>

namespace mozaran {

namespace {

const QString CannotPlaceText = QStringLiteral("置けませんよ！");
const QString EmptyBoardText = QStringLiteral("いやーん！ 裸になっちゃう！");


constexpr int OrientTile = 40;
constexpr int OrientLeft = 400, OrientTop = 220;

bool isPalettePiece(int p) { return p >= 0 && p < PalettePieceCount; }

// Orientation shown at (x, y) of the panel area.
int orientationAt(int x, int y) { return (x - OrientLeft) / OrientTile + 4 * ((y - OrientTop) / OrientTile); }

// The 36 x 36 square two pixels inside orientation o's tile.
Rect highlightOf(int o)
{
    const int left = OrientLeft + 2 + OrientTile * (o % 4), top = OrientTop + 2 + OrientTile * (o / 4);
    return {left, top, left + 36, top + 36};
}

void clearLetter(BoardGrid &grid, int p)
{
    const auto letter = static_cast<std::uint8_t>(PieceLetters[p]);
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            if (grid[cellIndex(x, y)] == letter)
                grid[cellIndex(x, y)] = CellEmpty;
}

// What follows a successful placement by board press or drop.
void piecePlaced(TMainForm &f)
{
    f.CopyIconNot(f.SelectedPiece);
    f.PlayState = psReady;
    f.PieceStatus[f.SelectedPiece] = PieceUsed;
    f.ShownPiece = f.SelectedPiece = f.SelectedOrientation = NoSelection;
    f.ShowMessage(f.PlacedCount >= PalettePieceCount ? MsgGet().PickCongratulation() : MsgGet().PickQuip());
    f.DragActive = false;
}

} // namespace

// ---- Palette ---------------------------------------------------------------------

void TMainForm::PalettePress(int slot)
{
    if (!isPalettePiece(slot))
        return;
    if (PlayState == psReady) {
        CopyIconDown(slot);
        SelectedPiece = static_cast<std::uint8_t>(slot);
    } else if (PlayState == psChooseOrient || PlayState == psOrientChosen) {
        if (isPalettePiece(ShownPiece))
            CopyIconUp(ShownPiece);
        CopyIconDown(slot);
        SelectedPiece = static_cast<std::uint8_t>(slot);
        PlayState = psChooseOrient;
    }
}

void TMainForm::PaletteRelease()
{
    if (!isPalettePiece(SelectedPiece))
        return;
    if (PieceStatus[SelectedPiece] == PieceUsed) {
        // A piece on the board goes back to the palette; nothing stays selected.
        RemovePiece(SelectedPiece);
        IntVect();
        ShownPiece = NoSelection;
        SelectedOrientation = NoSelection;
        PlayState = psReady;
        return;
    }
    if (PlayState == psReady) {
        VectPice();
        SelectedOrientation = NoSelection;
        PlayState = psChooseOrient;
    } else if (PlayState == psChooseOrient || PlayState == psOrientChosen) {
        IntVect();
        if (ShownPiece == SelectedPiece) {
            CopyIconUp(ShownPiece);
            ShownPiece = SelectedPiece = NoSelection;
            PlayState = psReady;
        } else {
            VectPice();
        }
    }
}

void TMainForm::ShowPieceAvailable(int p)
{
    CopyIconUp(p);
    PieceStatus[p] = PieceFree;
}

void TMainForm::ResetPalette()
{
    PieceStatus.fill(PieceFree);
    ShownPiece = SelectedPiece = NoSelection;
    CopyPaletteColumn();
}

// ---- Orientation panel -----------------------------------------------------------

void TMainForm::IntVect() { CopyEmptyPanel(); }

void TMainForm::VectPice()
{
    if (!isPalettePiece(SelectedPiece))
        return;
    PanelArea = CopyOrientationStrip(SelectedPiece);
    ShownPiece = SelectedPiece;
}

void TMainForm::OrientationPress(int x, int y)
{
    if (!PanelArea.contains(x, y) || !isPalettePiece(SelectedPiece))
        return;
    const int o = orientationAt(x, y);
    if (o > OrientationCount[SelectedPiece])
        return;

    if (PlayState == psChooseOrient) {
        SelectedOrientation = static_cast<std::uint8_t>(o);
        OrientHighlight = highlightOf(o);
        MainImg->canvas().invertRect(OrientHighlight);
        PlayState = psOrientChosen;
    } else if (PlayState == psOrientChosen) {
        if (o == SelectedOrientation) {
            PlayState = psDragging;
            MakeMovePice().MakePice(SelectedPiece, SelectedOrientation, *this);
            DragActive = true;
            DrawSpriteAt(x, y);
            return;
        }
        if (SelectedOrientation != NoSelection)
            MainImg->canvas().invertRect(OrientHighlight);
        OrientHighlight = highlightOf(o);
        MainImg->canvas().invertRect(OrientHighlight);
        SelectedOrientation = static_cast<std::uint8_t>(o);
    }
}

// ---- Drag sprite -----------------------------------------------------------------

void TMainForm::DrawSpriteAt(int x, int y)
{
    DrawSprite(MainImg->canvas(), MakeMovePice(), *this, x, y);
}

void TMainForm::EraseSprite() { mozaran::EraseSprite(MainImg->canvas(), MakeMovePice(), *this); }

// ---- Placing ---------------------------------------------------------------------

bool TMainForm::TryPlacePiece(int anchor)
{
    const int p = SelectedPiece, o = SelectedOrientation;
    if (!isPalettePiece(p) || o > OrientationCount[p] || PieceStatus[p] != PieceFree || anchor < 0 ||
        anchor >= StoredBoardSize)
        return false;
    if (!fits(BoardGrid, p, o, anchor))
        return false;

    const auto letter = static_cast<std::uint8_t>(PieceLetters[p]);
    BoardGrid[anchor] = letter;
    for (std::uint8_t d : OrientationTable[p][o])
        BoardGrid[anchor + d] = letter;
    PieceStatus[p] = PieceUsed;
    PlacedOrder[PlacedCount] = static_cast<std::uint8_t>(p);
    ++PlacedCount;

    // Only a sprite on screen needs its background back; without a drag the saved
    // background is from an earlier drag and must not be painted again.
    if (DragActive)
        EraseSprite();
    RedrawBoard();
    IntVect();
    PlayState = psReady;
    DragActive = false;
    return true;
}

void TMainForm::BoardPressOrientChosen(int index)
{
    if (TryPlacePiece(index))
        piecePlaced(*this);
    else
        ShowMessage(CannotPlaceText);
}

void TMainForm::BoardPressDragging(int index)
{
    if (TryPlacePiece(index)) {
        piecePlaced(*this);
        return;
    }
    EraseSprite();
    ShowMessage(CannotPlaceText);
    VectPice();
    SelectedOrientation = NoSelection;
    PlayState = psChooseOrient;
    DragActive = false;
}

// ---- Removing --------------------------------------------------------------------

void TMainForm::BoardPressReady(int index)
{
    if (index < 0 || index >= StoredBoardSize)
        return;
    const int p = pieceOfCode(BoardGrid[index]);
    if (!isPalettePiece(p))
        return;
    SelectedPiece = static_cast<std::uint8_t>(p);
    RemovePiece(p);
}

void TMainForm::RemovePiece(int p)
{
    if (!isPalettePiece(p) || PieceStatus[p] != PieceUsed)
        return;
    auto placed = PlacedOrder.begin() + PlacedCount;
    auto slot = std::find(PlacedOrder.begin(), placed, p);
    if (slot != placed) {
        std::copy(slot + 1, placed, slot);
        --PlacedCount;
        PlacedOrder[PlacedCount] = NoSelection;
    }
    PieceStatus[p] = PieceFree;
    clearLetter(BoardGrid, p);
    RedrawBoard();
    ShowPieceAvailable(p);
    SelectedPiece = NoSelection;
    ClearMessage();
}

void TMainForm::UndoLastPiece()
{
    if (DragActive || PlayState == psPlaceX)
        return;
    ClearMessage();
    if (PlacedCount == 0) {
        prompter().beep();
        ShowMessage(EmptyBoardText);
        return;
    }
    if (PlayState == psChooseOrient || PlayState == psOrientChosen)
        CancelSelection();

    --PlacedCount;
    const int p = PlacedOrder[PlacedCount];
    PlacedOrder[PlacedCount] = NoSelection;
    if (isPalettePiece(p)) {
        PieceStatus[p] = PieceFree;
        clearLetter(BoardGrid, p);
    }
    RedrawBoard();
    if (isPalettePiece(p))
        ShowPieceAvailable(p);
    SelectedPiece = NoSelection;
    PlayState = psReady;
}

// ---- Diagonal flip ---------------------------------------------------------------

void TMainForm::MirrBtnClick()
{
    if (!DiagonalFlipAllowed)
        return;
    // The sprite's saved background would bring the unflipped cells back at the next
    // movement, so a sprite on screen is lifted off and put back over the new board.
    const bool lifted = DragActive;
    int pointerX = 0, pointerY = 0;
    if (lifted) {
        pointerX = SpriteDest.left - (SpriteSource.left - SpriteBox.left) - SpriteOffsetX + 10;
        pointerY = SpriteDest.top - (SpriteSource.top - SpriteBox.top) - SpriteOffsetY + 10;
        EraseSprite();
    }
    const mozaran::BoardGrid before = BoardGrid;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            BoardGrid[cellIndex(x, y)] = before[cellIndex(y, x)];
    RedrawBoard();
    if (lifted)
        DrawSpriteAt(pointerX, pointerY);
}

} // namespace mozaran
