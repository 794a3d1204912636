// The keyboard: each board key becomes the press it stands for, and the board
// cursor shows where Enter would press.
#include "ui/Penmain.h"

#include "core/symmetry.h"
#include "ui/controls.h"
#include "ui/stock.h"

#include <QAction>
#include <QPainter>
#include <QShortcut>

#include <algorithm>

namespace mozaran {

void TMainForm::BuildKeys()
{
    for (const KeyBinding &binding : boardKeyBindings()) {
        auto *shortcut = new QShortcut(binding.keys, this);
        m_boardKeys.push_back(shortcut);
        const BoardKey action = binding.action;
        const int arg = binding.arg;
        connect(shortcut, &QShortcut::activated, this, [this, action, arg] { BoardKeyPressed(action, arg); });
    }
    MainImg->setOverlay([this](QPainter &painter) { PaintBoardOverlay(painter); });
    ImgPice->setOverlay([this](QPainter &painter) { PaintPaletteOverlay(painter); });

    auto nameOnly = [](QWidget *parent, const char *name) {
        auto *w = new QWidget(parent);
        w->setObjectName(QString::fromLatin1(name));
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        w->setFocusPolicy(Qt::NoFocus);
        return w;
    };
    for (int s = 0; s < PalettePieceCount; ++s)
        m_slotNames[s] = nameOnly(ImgPice, "PaletteSlot");
    m_panelName = nameOnly(MainImg, "OrientationPanel");
    layOut();
    ImgPice->setToolTipSource([this](QPoint p) {
        const int s = paletteSlotAt(p.y());
        return s >= 0 ? m_slotNames[s]->toolTip() : QString();
    });
    MainImg->setToolTipSource(
        [this](QPoint p) { return PanelRect.contains(p.x(), p.y()) ? m_panelName->toolTip() : QString(); });
}

void TMainForm::RetranslateAccessibleNames()
{
    for (int s = 0; s < PalettePieceCount; ++s) {
        const QString name = tr("%1 の駒").arg(QLatin1Char(PieceLetters[s]));
        m_slotNames[s]->setAccessibleName(name);
        m_slotNames[s]->setToolTip(traits().keyTooltips ? name : QString());
    }
    const QString panel = tr("駒方向選択");
    m_panelName->setAccessibleName(panel);
    m_panelName->setToolTip(traits().keyTooltips ? panel : QString());
}

void TMainForm::BoardKeyPressed(BoardKey key, int arg)
{
    keysUsed();
    auto moveCursor = [this](int dx, int dy) {
        m_cursor = {std::clamp(m_cursor.x + dx, 0, BoardWidth - 1), std::clamp(m_cursor.y + dy, 0, BoardHeight - 1)};
        m_cursorShown = true;
        MainImg->update();
    };
    Game &g = *m_game;
    switch (key) {
    case BoardKey::CursorLeft: return moveCursor(-1, 0);
    case BoardKey::CursorRight: return moveCursor(1, 0);
    case BoardKey::CursorUp: return moveCursor(0, -1);
    case BoardKey::CursorDown: return moveCursor(0, 1);
    case BoardKey::Press:
        // The first press only shows where the cursor is; it acts once the player can see it.
        if (!m_cursorShown) {
            m_cursorShown = true;
            MainImg->update();
            return;
        }
        return pressCursorCell();
    case BoardKey::RightButton: g.rightPress(); return showGame();
    case BoardKey::Piece:
        // On a piece on the board it takes the piece off, and says which.
        g.pieceKey(arg);
        return showGame();
    case BoardKey::Orientation:
        if (g.playState() != psChooseOrient && g.playState() != psOrientChosen)
            return;
        // A press on the marked orientation picks the piece up there.
        m_pressX = orientationCentreX(arg);
        m_pressY = orientationCentreY(arg);
        g.pressOrientation(arg);
        return showGame();
    case BoardKey::TurnClockwise: return TurnOrientation(QuarterTurnClockwise);
    case BoardKey::TurnAnticlockwise: return TurnOrientation(QuarterTurnAnticlockwise);
    case BoardKey::Mirror: return TurnOrientation(LeftRightMirror);
    }
}

void TMainForm::pressCursorCell()
{
    Game &g = *m_game;
    // The stars are areas of the picture: their press is the cell's centre pixel.
    const int x = cellCentreX(m_cursor.x), y = cellCentreY(m_cursor.y);
    switch (g.playState()) {
    case psChooseBlock:
    case psPlaceX: return BoardPress(Qt::LeftButton, x, y);
    case psReady:
    case psOrientChosen:
    case psDragging:
        m_pressX = x;
        m_pressY = y;
        g.pressCell(cellIndex(m_cursor));
        return showGame();
    default: return;
    }
}

void TMainForm::TurnOrientation(int s)
{
    Game &g = *m_game;
    const auto state = g.playState();
    if (state != psOrientChosen && state != psDragging)
        return;
    const int from = g.selectedOrientation();
    const int to = orientationImage(g.selectedPiece(), from, s);
    if (to < 0 || to == from)
        return;
    if (state == psOrientChosen) {
        g.pressOrientation(to);
        return showGame();
    }
    // While dragging: put the piece down, mark the new orientation and pick it
    // up again where the sprite was, as the right button and two presses would.
    const SpriteFields &sp = m_sprite;
    const int pointerX = sp.SpriteDest.left - (sp.SpriteSource.left - sp.SpriteBox.left) - sp.SpriteOffsetX + 10;
    const int pointerY = sp.SpriteDest.top - (sp.SpriteSource.top - sp.SpriteBox.top) - sp.SpriteOffsetY + 10;
    g.rightPress();
    g.pressOrientation(to);
    m_pressX = pointerX;
    m_pressY = pointerY;
    g.pressOrientation(to);
    showGame();
}

} // namespace mozaran
