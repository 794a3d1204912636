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

namespace {

constexpr QColor CursorColour(255, 255, 0);
constexpr QColor RefusedColour(255, 255, 255);

// A frame `width` pixels wide just inside `r`.
void frame(QPainter &painter, const Rect &r, const QColor &colour, int width)
{
    painter.fillRect(r.left, r.top, r.width(), width, colour);
    painter.fillRect(r.left, r.bottom - width, r.width(), width, colour);
    painter.fillRect(r.left, r.top, width, r.height(), colour);
    painter.fillRect(r.right - width, r.top, width, r.height(), colour);
}

} // namespace

void TMainForm::BuildKeys()
{
    for (const KeyBinding &binding : boardKeyBindings()) {
        auto *shortcut = new QShortcut(binding.keys, this);
        const BoardKey action = binding.action;
        const int arg = binding.arg;
        connect(shortcut, &QShortcut::activated, this, [this, action, arg] { BoardKeyPressed(action, arg); });
    }
    MainImg->setOverlay([this](QPainter &painter) { PaintBoardCursor(painter); });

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
        m_slotNames[s]->setToolTip(name);
    }
    const QString panel = tr("駒方向選択");
    m_panelName->setAccessibleName(panel);
    m_panelName->setToolTip(panel);
}

void TMainForm::BoardKeyPressed(BoardKey key, int arg)
{
    if (!m_keysInUse) {
        m_keysInUse = true;
        retranslateActions();
    }
    auto moveCursor = [this](int dx, int dy) {
        m_cursor = {std::clamp(m_cursor.x + dx, 0, BoardWidth - 1), std::clamp(m_cursor.y + dy, 0, BoardHeight - 1)};
        m_cursorShown = true;
        MainImg->update();
    };
    Game &g = *m_game;
    switch (key) {
    case BoardKey::CursorLeft:
        return moveCursor(-1, 0);
    case BoardKey::CursorRight:
        return moveCursor(1, 0);
    case BoardKey::CursorUp:
        return moveCursor(0, -1);
    case BoardKey::CursorDown:
        return moveCursor(0, 1);
    case BoardKey::Press:
        return pressCursorCell();
    case BoardKey::RightButton:
        g.rightPress();
        return showGame();
    case BoardKey::Piece:
        g.palettePress(arg);
        g.paletteRelease();
        return showGame();
    case BoardKey::Orientation:
        if (g.playState() != psChooseOrient && g.playState() != psOrientChosen)
            return;
        // A press on the marked orientation picks the piece up there.
        m_pressX = orientationCentreX(arg);
        m_pressY = orientationCentreY(arg);
        g.pressOrientation(arg);
        return showGame();
    case BoardKey::TurnClockwise:
        return TurnOrientation(QuarterTurnClockwise);
    case BoardKey::TurnAnticlockwise:
        return TurnOrientation(QuarterTurnAnticlockwise);
    case BoardKey::Mirror:
        return TurnOrientation(LeftRightMirror);
    }
}

void TMainForm::pressCursorCell()
{
    Game &g = *m_game;
    // The stars are areas of the picture: their press is the cell's centre pixel.
    const int x = cellCentreX(m_cursor.x), y = cellCentreY(m_cursor.y);
    switch (g.playState()) {
    case psChooseBlock:
    case psPlaceX:
        return BoardPress(Qt::LeftButton, x, y);
    case psReady:
    case psOrientChosen:
    case psDragging:
        m_pressX = x;
        m_pressY = y;
        g.pressCell(cellIndex(m_cursor));
        return showGame();
    default:
        return;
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

void TMainForm::PaintBoardCursor(QPainter &painter) const
{
    if (!m_cursorShown)
        return;
    const Game &g = *m_game;
    const int p = g.selectedPiece(), o = g.selectedOrientation();
    const auto state = g.playState();
    if ((state != psOrientChosen && state != psDragging) || p >= PalettePieceCount || o > OrientationCount[p]) {
        frame(painter, cellInterior(m_cursor.x, m_cursor.y), CursorColour, 2);
        return;
    }
    // The five cells the marked orientation would cover with its anchor here:
    // a thick frame in the piece's colour where it fits, a thin white one with a
    // cross where it does not.
    const int anchor = cellIndex(m_cursor);
    const bool fitsHere = fits(g.board(), p, o, anchor);
    const Rgb c = PieceColor[p];
    const QColor colour = fitsHere ? QColor(c.r, c.g, c.b) : RefusedColour;
    int cells[5] = {anchor};
    for (int i = 0; i < 4; ++i)
        cells[i + 1] = anchor + OrientationTable[p][o][i];
    for (int cell : cells) {
        const BoardCell at{cell / GridStride, cell % GridStride};
        if (cell >= StoredBoardSize || !onBoard(at))
            continue;
        const Rect in = cellInterior(at.x, at.y);
        frame(painter, in, colour, fitsHere ? 3 : 1);
        if (!fitsHere) {
            painter.setPen(colour);
            painter.drawLine(in.left + 4, in.top + 4, in.right - 5, in.bottom - 5);
            painter.drawLine(in.left + 4, in.bottom - 5, in.right - 5, in.top + 4);
        }
    }
}

} // namespace mozaran
