/*
 * Draws over a board already on screen: first a black line in each gap between cells of different
 * pieces, then one letter per piece, so no line crosses a letter. Each letter sits on the piece's
 * cell nearest the mean of its cells. It is filled black or white, whichever contrasts more with
 * that cell's colour, and outlined in the other. Palette icons get the same letter drawing, always
 * black on a white patch.
 */
#include "ui/piece_letters.h"

#include "core/board.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <vector>

namespace mozaran {

namespace {

constexpr QColor LineColour(0, 0, 0);

double luminance(const QColor &c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        // Each 0 to 255 channel is linearised from its sRGB value before the weighted sum, so
        // white gives 1.0 and black 0.0.
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The letter in `box`, in `colour` with a thin edge of the other of black and white, so that it
// stays whole where it crosses a line or a colour near its own.
void drawLetter(QPainter &painter, const QRect &box, QChar letter, const QColor &colour, int pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    QPainterPath path;
    path.addText(0, 0, font, QString(letter));
    const QRectF bounds = path.boundingRect();
    // The path is built at the origin, then moved so that the centre of its bounds lands on the
    // middle of the box's centre pixel.
    path.translate(box.center().x() + 0.5 - bounds.center().x(), box.center().y() + 0.5 - bounds.center().y());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor edge = colour == Qt::black ? QColor(Qt::white) : QColor(Qt::black);
    // The stroke goes down before the fill, so the fill covers the stroke's inner half and only a
    // thin outer edge shows.
    painter.strokePath(path, QPen(edge, 1.5));
    painter.fillPath(path, colour);
    painter.restore();
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    // Black against white gives (1.0 + 0.05) / (0.0 + 0.05) = 21; two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor letterColour(const QColor &piece)
{
    // Ties go to black. A mid grey of 128 has a luminance of about 0.216, which gives about 5.3
    // against black and 3.9 against white, so its letter is black.
    return contrastRatio(piece, Qt::black) >= contrastRatio(piece, Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
}

void paintPieceLetters(QPainter &painter, const std::function<std::uint8_t(int x, int y)> &code,
                       const std::function<QRect(int x, int y)> &square)
{
    auto pieceAt = [&](int x, int y) {
        // Outside the board counts as no piece (-1), so no line is drawn outward from an edge
        // cell, and a line is drawn only between two real pieces.
        return x < 0 || y < 0 || x >= BoardWidth || y >= BoardHeight ? -1 : pieceOfCode(code(x, y));
    };
    // The lines first, so that a letter is never cut by one.
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x) {
            const int p = pieceAt(x, y);
            if (p < 0)
                continue;
            // Looking only right and below draws each shared edge once. The QRect from a's right
            // column to b's left column covers the gap between the two squares.
            if (const int right = pieceAt(x + 1, y); right >= 0 && right != p) {
                const QRect a = square(x, y), b = square(x + 1, y);
                painter.fillRect(QRect(QPoint(a.right(), a.top()), QPoint(b.left(), a.bottom())), LineColour);
            }
            if (const int below = pieceAt(x, y + 1); below >= 0 && below != p) {
                const QRect a = square(x, y), b = square(x, y + 1);
                painter.fillRect(QRect(QPoint(a.left(), a.bottom()), QPoint(a.right(), b.top())), LineColour);
            }
        }
    for (int p = 0; p < PieceCount; ++p) {
        std::vector<QPoint> cells;
        for (int y = 0; y < BoardHeight; ++y)
            for (int x = 0; x < BoardWidth; ++x)
                if (pieceAt(x, y) == p)
                    cells.emplace_back(x, y);
        if (cells.empty())
            continue;
        double mx = 0, my = 0;
        for (const QPoint &c : cells) {
            mx += c.x();
            my += c.y();
        }
        mx /= double(cells.size());
        my /= double(cells.size());
        QPoint best = cells.front();
        double nearest = 1e9;
        for (const QPoint &c : cells)
            if (const double d = std::hypot(c.x() - mx, c.y() - my); d < nearest - 1e-9) {
                nearest = d;
                best = c;
            }
        const QRect box = square(best.x(), best.y());
        const Rgb colour = cellColor(code(best.x(), best.y()));
        drawLetter(painter, box, QLatin1Char(PieceLetters[p]), letterColour(QColor(colour.r, colour.g, colour.b)),
                   box.height() * 3 / 4);
    }
}

void paintSlotLetter(QPainter &painter, const QRect &icon, int piece)
{
    const QRect box(icon.left() + 1, icon.top() + 1, 11, 12);
    painter.fillRect(box, Qt::white);
    drawLetter(painter, box, QLatin1Char(PieceLetters[piece]), Qt::black, 11);
}

} // namespace mozaran
