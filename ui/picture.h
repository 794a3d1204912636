// Pictures and the few raster operations the play surface is drawn with.
//
// Every visible or stock picture is a QImage in Format_RGB32. A copy scales a source
// rectangle onto a destination rectangle by nearest neighbour, exactly as the board
// artwork was laid out (a 159-wide strip onto a 159-wide area, 79 rows onto 80), so
// the sampling is ours rather than Qt's.
#pragma once

#include "core/board.h"
#include "ui/board_geometry.h"

#include <QImage>

namespace mozaran {

enum class CopyMode { Copy, Or, And };

constexpr Rgb White{255, 255, 255};
constexpr Rgb Black{0, 0, 0};

class Picture {
public:
    Picture() = default;
    Picture(int width, int height, Rgb fill = White);
    explicit Picture(const QImage &image);

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }

    // Parts of a rectangle outside the picture are ignored.
    void fillRect(const Rect &r, Rgb colour);
    // Bitwise complement of every pixel's colour value.
    void invertRect(const Rect &r);
    // Scales srcRect of src onto dstRect of this picture (nearest neighbour) and combines by mode.
    // Destination pixels outside this picture, or sampling outside src, are skipped.
    void copyFrom(const Picture &src, const Rect &srcRect, const Rect &dstRect, CopyMode mode = CopyMode::Copy);

    Rgb pixel(int x, int y) const;
    const QImage &image() const { return m_image; }
    QImage &image() { return m_image; }

private:
    QImage m_image;
};

// `image` enlarged (or shrunk) to `size` by repeating pixels: destination pixel d
// shows source pixel floor(d * source / destination) in each direction, so whole
// multiples repeat every pixel equally and no size blurs. The window shows its
// pictures this way (ui/window_scale.h maps points back by the same rule).
QImage scaledNearest(const QImage &image, QSize size);

} // namespace mozaran
