// What the board picture and the palette show over themselves on the screen
// only, never in the pictures: the keyboard's cursor with the piece it would
// place, the orientations' digits while the keyboard is in use, the puzzle's
// fixed pieces and its status, and a short note. All in the pictures' pixels.
#include "ui/Penmain.h"

#include "ui/PuzzleDlg.h"
#include "ui/controls.h"
#include "ui/piece_letters.h"
#include "ui/stock.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <array>

namespace mozaran {

namespace {

constexpr QColor CursorColour(255, 255, 0);
constexpr QColor RefusedColour(255, 255, 255);

// The white part of the board picture right of the board and above the
// orientation panel, where the puzzle's status stands, and a line below it for a note.
constexpr Rect StatusArea{244, 30, 590, 104};
constexpr Rect NoteArea{244, 150, 390, 176};

// A frame `width` pixels wide just inside `r`.
void frame(QPainter &painter, const Rect &r, const QColor &colour, int width)
{
    painter.fillRect(r.left, r.top, r.width(), width, colour);
    painter.fillRect(r.left, r.bottom - width, r.width(), width, colour);
    painter.fillRect(r.left, r.top, width, r.height(), colour);
    painter.fillRect(r.right - width, r.top, width, r.height(), colour);
}

// A mark in the lower right of a cell or slot: white with a black edge, plain on every colour.
void pin(QPainter &painter, int left, int top)
{
    painter.fillRect(left, top, 6, 6, Qt::black);
    painter.fillRect(left + 1, top + 1, 4, 4, Qt::white);
}

QString clockText(int seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

void TMainForm::PaintBoardOverlay(QPainter &painter) const
{
    if (lettersShown()) {
        const BoardGrid &grid = m_game->board();
        paintPieceLetters(
            painter, [&grid](int x, int y) { return grid[cellIndex(x, y)]; },
            [](int x, int y) {
                const Rect r = cellInterior(x, y);
                return QRect(r.left, r.top, r.width(), r.height());
            });
    }
    const FaceTraits &face = traits();
    if (face.puzzleMarks)
        PaintFixedPieces(painter);
    if (face.boardKeys) {
        PaintBoardCursor(painter);
        PaintOrientationDigits(painter);
    }
    if (face.puzzleMarks)
        PaintStatus(painter);
    if (face.saveNote && !m_note.isEmpty())
        PaintNote(painter);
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
    // The five cells Enter would cover: on a cell of the hint's outline the
    // hinted piece, which Enter places there. A thick frame in the piece's
    // colour, edged white inside so that it shows on the black board and on
    // every piece, where it fits; a thin white one with a cross where it does not.
    const int anchor = g.hintAnchorFor(cellIndex(m_cursor));
    const bool fitsHere = fits(g.board(), p, o, anchor);
    const Rgb c = PieceColor[p];
    const QColor colour = fitsHere ? QColor(c.r, c.g, c.b) : RefusedColour;
    std::array<int, 5> cells{anchor};
    for (int i = 0; i < 4; ++i)
        cells[i + 1] = anchor + OrientationTable[p][o][i];
    for (int cell : cells) {
        const BoardCell at{cell / GridStride, cell % GridStride};
        if (cell >= StoredBoardSize || !onBoard(at))
            continue;
        const Rect in = cellInterior(at.x, at.y);
        if (fitsHere) {
            frame(painter, in, colour, 3);
            frame(painter, {in.left + 3, in.top + 3, in.right - 3, in.bottom - 3}, Qt::white, 1);
            continue;
        }
        frame(painter, in, colour, 1);
        painter.setPen(colour);
        painter.drawLine(in.left + 4, in.top + 4, in.right - 5, in.bottom - 5);
        painter.drawLine(in.left + 4, in.bottom - 5, in.right - 5, in.top + 4);
    }
}

void TMainForm::PaintOrientationDigits(QPainter &painter) const
{
    const Game &g = *m_game;
    const auto state = g.playState();
    const int p = g.shownPiece();
    if (!m_keysInUse || (state != psChooseOrient && state != psOrientChosen && state != psDragging) ||
        p >= PalettePieceCount)
        return;
    // The key of each orientation in its tile's lower right corner.
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    for (int o = 0; o <= OrientationCount[p]; ++o) {
        const QRect box(orientationCentreX(o) + 8, orientationCentreY(o) + 7, 10, 12);
        painter.fillRect(box, Qt::black);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, QString::number(o + 1));
    }
}

void TMainForm::PaintFixedPieces(QPainter &painter) const
{
    const Game &g = *m_game;
    if (!g.puzzleInPlay() || g.playState() == psDragging)
        return;
    for (int i = 0; i < StoredBoardSize; ++i) {
        const int p = pieceOfCode(g.board()[i]);
        if (p < 0 || !g.pieceLocked(p))
            continue;
        const Rect in = cellInterior(i / GridStride, i % GridStride);
        pin(painter, in.right - 8, in.bottom - 8);
    }
}

void TMainForm::PaintPaletteOverlay(QPainter &painter) const
{
    if (lettersShown())
        for (int p = 0; p < PalettePieceCount; ++p) {
            const Rect icon = paletteIconRect(p);
            paintSlotLetter(painter, QRect(icon.left, icon.top, icon.width(), icon.height()), p);
        }
    if (!traits().puzzleMarks)
        return;
    const Game &g = *m_game;
    for (int p = 0; p < PalettePieceCount; ++p)
        if (g.pieceLocked(p))
            pin(painter, paletteIconRect(p).right - 9, paletteIconRect(p).bottom - 9);
}

void TMainForm::PaintStatus(QPainter &painter) const
{
    QFont font = m_client->font();
    font.setPixelSize(15);
    painter.setFont(font);
    painter.setPen(Qt::black);
    if (const auto &play = m_game->puzzleInPlay()) {
        const Puzzle &puzzle = play->puzzle;
        const QString date = QString::fromStdString(puzzleDateText(puzzle.date));
        QStringList lines;
        lines << tr("今日のパズル %1 %2").arg(date, TPuzzleDlg::levelName(puzzle.level));
        if (play->solved)
            lines << tr("完成 %1").arg(clockText(play->seconds));
        else
            lines << tr("あと%1個、%2").arg(m_game->piecesLeft()).arg(clockText(m_game->puzzleSeconds()));
        const Rect a = StatusArea;
        painter.drawText(QRect(a.left, a.top, a.width(), a.height()), Qt::AlignLeft | Qt::AlignTop,
                         lines.join(QLatin1Char('\n')));
    }
}

void TMainForm::PaintNote(QPainter &painter) const
{
    QFont font = m_client->font();
    font.setPixelSize(15);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const Rect a = NoteArea;
    painter.drawText(QRect(a.left, a.top, a.width(), a.height()), Qt::AlignLeft | Qt::AlignVCenter, m_note);
}

void TMainForm::showNote(const QString &text)
{
    m_note = text;
    MainImg->update();
    if (!m_noteTimer) {
        m_noteTimer = new QTimer(this);
        m_noteTimer->setSingleShot(true);
        connect(m_noteTimer, &QTimer::timeout, this, [this] {
            m_note.clear();
            MainImg->update();
        });
    }
    m_noteTimer->start(4000);
}

void TMainForm::followPuzzleClock()
{
    const auto &play = m_game->puzzleInPlay();
    m_game->setClockPaused(m_minimised);
    const bool ticking = play && !play->solved && !m_minimised;
    if (ticking && !m_clockTick) {
        m_clockTick = new QTimer(this);
        connect(m_clockTick, &QTimer::timeout, MainImg, qOverload<>(&QWidget::update));
    }
    if (m_clockTick) {
        if (ticking && !m_clockTick->isActive())
            m_clockTick->start(1000);
        else if (!ticking)
            m_clockTick->stop();
    }
    ImgPice->update();
    MainImg->update();
    // Minimised, the title in the task list tells that the clock stands still.
    const QString title = programTitle();
    setWindowTitle(play && !play->solved && m_minimised ? tr("%1（時計は止まっています）").arg(title) : title);
}

} // namespace mozaran
