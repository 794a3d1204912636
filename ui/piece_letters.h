// Pieces told apart without their colours, for players who see some of them
// alike: each piece's letter on it and a dark line between two pieces. Drawn
// over a picture on the screen only; the picture itself keeps its pixels.
#pragma once

#include <QRect>

#include <cstdint>
#include <functional>

class QColor;
class QPainter;

namespace mozaran {

// The letter's colour on a piece of `piece` colour: black or white, whichever
// stands out more (by the contrast ratio of their relative luminances).
QColor letterColour(const QColor &piece);
// The contrast ratio of two colours, 1 to 21.
double contrastRatio(const QColor &a, const QColor &b);

// Over an 8 x 8 board whose cell (x, y) holds `code(x, y)` and is painted in
// `square(x, y)`: every piece's letter on its cell nearest the piece's middle,
// and a dark line over the gap between two cells of different pieces.
void paintPieceLetters(QPainter &painter, const std::function<std::uint8_t(int x, int y)> &code,
                       const std::function<QRect(int x, int y)> &square);
// Piece `piece`'s letter in the top left corner of its palette icon `icon`.
void paintSlotLetter(QPainter &painter, const QRect &icon, int piece);

} // namespace mozaran
