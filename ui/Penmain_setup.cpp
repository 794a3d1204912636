// Choosing the block position and placing the X.
#include "ui/Penmain.h"

#include "setup/block_positions.h"
#include "ui/setup_geometry.h"
#include "ui/controls.h"

#include <QPushButton>

namespace mozaran {

void TMainForm::ChoiceRect()
{
    if (!CommandAllowed(Command::ChoiceRect))
        return;
    InitPieceState();
    CopyStarBoard();
    ShowMessage(QStringLiteral("ブロックを置く位置を＊から選択"));
    DragActive = false;
    MirrBtn->hide();
    PlayState = psChooseBlock;
    CloseViewers();
}

void TMainForm::NewBlock()
{
    SetBlock();
    ResetPalette();
    IntVect();
    DrawXMarks();
    PlayState = psPlaceX;
    ShowMessage(QStringLiteral("駒Ｘを置く位置を＊から選択"));
}

void TMainForm::SetBlock()
{
    InitPieceState();
    const BlockPositionRow *row = blockPositionRow(BlockPosition);
    if (!row)
        return;
    setBlockGrid(BoardGrid, BlockPosition);
    RedrawBoard();
    AnsFileName = row->ansFileName;
    DatFileName = row->datFileName;
    PatCaption = blockPositionScreen(BlockPosition)->patCaption;
    AllCaption = blockPositionScreen(BlockPosition)->allCaption;
    // Entries above this position's count keep what an earlier setup left; nothing reads them.
    XHitRects.assign(BlockPosition);
}

void TMainForm::DrawXMarks()
{
    for (const XPlacementRow &row : xPlacementsOf(BlockPosition))
        CopyStarMark(row.centre.x, row.centre.y);
}

void TMainForm::InitPieceState()
{
    PieceStatus.fill('F');
    PlacedOrder.fill(NoSelection);
    PlacedCount = 0;
    SavedBySolver = false;
    SolverFound = false;
}

bool TMainForm::HitXRect(int x, int y)
{
    const int k = XHitRects.position() == BlockPosition ? XHitRects.hit(x, y) : 0;
    if (k == 0)
        return false;
    SetX(BlockPosition, k);
    RedrawBoard();
    return true;
}

void TMainForm::SetX(int position, int k)
{
    XChoice choice;
    if (!setX(position, k, BoardGrid, choice))
        return;
    RangeFirst = choice.rangeFirst;
    RangeLast = choice.rangeLast;
    RangeLabel = choice.rangeLabel;
    XCode = choice.xCode;
    DiagonalFlipAllowed = choice.diagonalFlipAllowed;
}

} // namespace mozaran
