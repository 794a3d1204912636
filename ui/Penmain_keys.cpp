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
    mnuSave->setShortcut(QKeySequence::Save);
    mnuHint->setShortcut(QKeySequence(Qt::Key_H));
    // The item's caption already ends in "F1": the key goes in as the second
    // sequence, which the menu does not print again.
    mnuMokuji->setShortcuts({QKeySequence(), QKeySequence(QKeySequence::HelpContents)});
    MainImg->onMouseUp = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        MainImgMouseUp(b, m, x, y);
    };
    MainImg->onPaintOver = [this](QPainter &painter) { PaintBoardCursor(painter); };

    auto nameOnly = [](QWidget *parent, const QRect &r, const char *name) {
        auto *w = new QWidget(parent);
        w->setObjectName(QString::fromLatin1(name));
        w->setGeometry(r);
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        w->setFocusPolicy(Qt::NoFocus);
        return w;
    };
    for (int s = 0; s < PalettePieceCount; ++s)
        m_slotNames[s] = nameOnly(ImgPice, QRect(0, 30 * s, 30, 30), "PaletteSlot");
    m_panelName = nameOnly(MainImg, QRect(PanelRect.left, PanelRect.top, PanelRect.width(), PanelRect.height()),
                           "OrientationPanel");
    ImgPice->toolTipAt = [this](int, int y) {
        const int s = y / 30;
        return y >= 0 && s < PalettePieceCount ? m_slotNames[s]->toolTip() : QString();
    };
    MainImg->toolTipAt = [this](int x, int y) {
        return PanelRect.contains(x, y) ? m_panelName->toolTip() : QString();
    };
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
    auto moveCursor = [this](int dx, int dy) {
        m_cursor = {std::clamp(m_cursor.x + dx, 0, BoardWidth - 1), std::clamp(m_cursor.y + dy, 0, BoardHeight - 1)};
        m_cursorShown = true;
        MainImg->update();
    };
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
        return BoardPress(Qt::LeftButton, cellCentreX(m_cursor.x), cellCentreY(m_cursor.y));
    case BoardKey::RightButton:
        return BoardPress(Qt::RightButton, cellCentreX(m_cursor.x), cellCentreY(m_cursor.y));
    case BoardKey::Piece:
        ImgPiceMouseDown(Qt::LeftButton, Qt::NoModifier, 15, 30 * arg + 15);
        ImgPiceMouseUp(Qt::LeftButton, Qt::NoModifier, 15, 30 * arg + 15);
        return;
    case BoardKey::Orientation:
        return BoardPress(Qt::LeftButton, orientationCentreX(arg), orientationCentreY(arg));
    case BoardKey::TurnClockwise:
        return TurnOrientation(QuarterTurnClockwise);
    case BoardKey::TurnAnticlockwise:
        return TurnOrientation(QuarterTurnAnticlockwise);
    case BoardKey::Mirror:
        return TurnOrientation(LeftRightMirror);
    case BoardKey::Back:
        return BtnBackClick();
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
    if (state == psOrientChosen)
        return BoardPress(Qt::LeftButton, orientationCentreX(to), orientationCentreY(to));
    // While dragging: put the piece down, mark the new orientation and pick it
    // up again where the sprite was, as the right button and two presses would.
    const int pointerX = SpriteDest.left - (SpriteSource.left - SpriteBox.left) - SpriteOffsetX + 10;
    const int pointerY = SpriteDest.top - (SpriteSource.top - SpriteBox.top) - SpriteOffsetY + 10;
    g.rightPress();
    g.pressOrientation(to);
    m_pressX = pointerX;
    m_pressY = pointerY;
    g.pressOrientation(to);
    showGame();
}

void TMainForm::MainImgMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    const HeldPress held = m_held;
    m_held = {};
    if (button != Qt::LeftButton || !held.armed || !held.moved || m_game->playState() != psDragging)
        return;
    if (boardCellAt(x, y) >= 0) {
        BoardPress(Qt::LeftButton, x, y);
        return;
    }
    m_game->rightPress();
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
