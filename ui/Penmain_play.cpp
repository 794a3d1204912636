// The palette, the orientation panel, the drag sprite and the board as the game
// reports their changes: each reported change is the copy or the sprite step
// that shows it.
#include "ui/Penmain.h"

#include "ui/Movepice.h"
#include "ui/controls.h"
#include "ui/prompter.h"
#include "ui/stock.h"

#include <QApplication>
#include <QMessageBox>

namespace mozaran {

namespace {

// The 36 x 36 square two pixels inside orientation o's tile.
Rect highlightOf(int o)
{
    const int left = OrientLeft + 2 + OrientTile * (o % 4), top = OrientTop + 2 + OrientTile * (o / 4);
    return {left, top, left + 36, top + 36};
}

} // namespace

void TMainForm::replay(const ViewChange &c)
{
    switch (c.kind) {
    case ViewChange::BoardRedraw: RedrawBoard(); break;
    case ViewChange::StarBoard: CopyStarBoard(); break;
    case ViewChange::XMarks: DrawXMarks(); break;
    case ViewChange::PaletteReset: CopyPaletteColumn(); break;
    case ViewChange::SlotUp: CopyIconUp(c.arg); break;
    case ViewChange::SlotDown: CopyIconDown(c.arg); break;
    case ViewChange::SlotNot: CopyIconNot(c.arg); break;
    case ViewChange::PanelEmpty: IntVect(); break;
    case ViewChange::PanelStrip: VectPice(c.arg); break;
    case ViewChange::HighlightToggle:
        OrientHighlight = highlightOf(c.arg);
        MainImg->canvas().invertRect(OrientHighlight);
        break;
    case ViewChange::DragStart:
        MakeMovePice().MakePice(m_game->selectedPiece(), m_game->selectedOrientation(), m_sprite);
        DrawSpriteAt(m_pressX, m_pressY);
        break;
    case ViewChange::SpriteErase: EraseSprite(); break;
    case ViewChange::SpriteLift:
        // The pointer that put the sprite where it is, to put it back there.
        m_liftX = m_sprite.SpriteDest.left - (m_sprite.SpriteSource.left - m_sprite.SpriteBox.left) -
                  m_sprite.SpriteOffsetX + 10;
        m_liftY = m_sprite.SpriteDest.top - (m_sprite.SpriteSource.top - m_sprite.SpriteBox.top) -
                  m_sprite.SpriteOffsetY + 10;
        EraseSprite();
        break;
    case ViewChange::SpriteRestore: DrawSpriteAt(m_liftX, m_liftY); break;
    case ViewChange::Beep: m_prompter->beep(); break;
    case ViewChange::HintOutline: DrawHintOutline(hintOfArg(c.arg)); break;
    case ViewChange::HintErase: RedrawBoard(); break;
    case ViewChange::FormSaved: FollowSavedForms(); break;
    case ViewChange::PuzzleSolved: PuzzleSolved(); break;
    case ViewChange::ReadError:
        reportFileError(tr("完成形ファイルを読めませんでした。") + QLatin1Char('\n') +
                        QString::fromStdString(m_game->readErrorDetail()));
        break;
    }
}

void TMainForm::IntVect() { CopyEmptyPanel(); }

void TMainForm::VectPice(int p) { PanelArea = CopyOrientationStrip(p); }

void TMainForm::DrawSpriteAt(int x, int y) { DrawSprite(MainImg->canvas(), MakeMovePice(), m_sprite, x, y); }

void TMainForm::EraseSprite() { mozaran::EraseSprite(MainImg->canvas(), MakeMovePice(), m_sprite); }

} // namespace mozaran
