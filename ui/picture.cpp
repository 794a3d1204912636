/*
 * Keeps every picture as a Format_RGB32 QImage, so each scan line can be read and written directly
 * as QRgb words. Fills and inversions clip the rectangle to the picture and work row by row.
 * copyFrom either combines two same-sized rectangles row by row, when both lie wholly inside their
 * pictures, or samples a stretched source through a column table built once per call plus a row
 * index per line. scaledNearest repeats pixels by a floor rule of its own, apart from copyFrom's
 * centre sampling.
 */
#include "ui/picture.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace mozaran {

namespace {

QRgb toQRgb(Rgb c) { return qRgb(c.r, c.g, c.b); }

// Source index for destination index d when S source pixels are stretched onto D.
int sampleIndex(int d, int S, int D) { return static_cast<int>(((2LL * d + 1) * S - 1) / (2LL * D)); }

} // namespace

Picture::Picture(int width, int height, Rgb fill) : m_image(width, height, QImage::Format_RGB32)
{
    m_image.fill(toQRgb(fill));
}

// The conversion on the way in is what lets every other method treat scan lines as QRgb arrays.
Picture::Picture(const QImage &image) : m_image(image.convertToFormat(QImage::Format_RGB32)) {}

void Picture::fillRect(const Rect &r, Rgb colour)
{
    const int l = std::max(r.left, 0), t = std::max(r.top, 0);
    const int ri = std::min(r.right, width()), b = std::min(r.bottom, height());
    const QRgb v = toQRgb(colour);
    for (int y = t; y < b; ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_image.scanLine(y));
        // Right and bottom are exclusive; the max keeps the range empty when clipping leaves the
        // right edge left of the left one.
        std::fill(line + l, line + std::max(l, ri), v);
    }
}

void Picture::invertRect(const Rect &r)
{
    const int l = std::max(r.left, 0), t = std::max(r.top, 0);
    const int ri = std::min(r.right, width()), b = std::min(r.bottom, height());
    for (int y = t; y < b; ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_image.scanLine(y));
        for (int x = l; x < ri; ++x)
            line[x] = 0xff000000u | (~line[x] & 0x00ffffffu);
    }
}

namespace {

bool lies(const QImage &image, const Rect &r)
{
    return r.left >= 0 && r.top >= 0 && r.right <= image.width() && r.bottom <= image.height();
}

// Both rectangles must be the same size and lie inside their images, which copyFrom checks first;
// rows are stepped by each image's own bytesPerLine.
template <typename Combine> void combineRows(QImage &out, const Rect &to, const QImage &in, const Rect &from, Combine f)
{
    const int w = to.width();
    const qsizetype inStride = in.bytesPerLine(), outStride = out.bytesPerLine();
    const uchar *inBits = in.constBits() + from.top * inStride;
    uchar *outBits = out.bits() + to.top * outStride;
    for (int y = 0; y < to.height(); ++y) {
        const auto *s = reinterpret_cast<const QRgb *>(inBits + y * inStride) + from.left;
        auto *d = reinterpret_cast<QRgb *>(outBits + y * outStride) + to.left;
        for (int x = 0; x < w; ++x)
            d[x] = f(d[x], s[x]);
    }
}

} // namespace

void Picture::copyFrom(const Picture &src, const Rect &srcRect, const Rect &dstRect, CopyMode mode)
{
    const int S_w = srcRect.width(), S_h = srcRect.height();
    const int D_w = dstRect.width(), D_h = dstRect.height();
    if (S_w <= 0 || S_h <= 0 || D_w <= 0 || D_h <= 0)
        return;

    // The drag sprite's copies are unscaled and lie inside both pictures: a plain row
    // loop keeps a movement far below a frame.
    if (S_w == D_w && S_h == D_h && &src != this && lies(src.m_image, srcRect) && lies(m_image, dstRect)) {
        // A copy of a picture onto itself never takes this path, because overlapping rectangles
        // read in this order would take rows that were already overwritten.
        switch (mode) {
        case CopyMode::Copy: combineRows(m_image, dstRect, src.m_image, srcRect, [](QRgb, QRgb s) { return s; }); break;
        case CopyMode::Or:
            combineRows(m_image, dstRect, src.m_image, srcRect, [](QRgb d, QRgb s) { return d | s; });
            break;
        case CopyMode::And:
            combineRows(m_image, dstRect, src.m_image, srcRect, [](QRgb d, QRgb s) { return d & s; });
            break;
        }
        return;
    }

    // A copy within one picture reads from a snapshot taken first, so pixels written early in the
    // loop are never sampled again as source.
    const QImage source = &src == this ? src.m_image.copy() : QImage();
    const QImage &from = &src == this ? source : src.m_image;
    const int fromW = from.width(), fromH = from.height();

    // Column sampling once per copy, with the columns that miss either picture dropped.
    std::vector<std::pair<int, int>> cols; // destination offset, source column
    cols.reserve(static_cast<size_t>(D_w));
    // dx is clipped to the destination's columns. With dstRect.left = -3 on a 200-wide picture, dx
    // runs from 3 to below min(D_w, 203), so out[dx] never indexes before the scan line or past
    // its end.
    for (int dx = std::max(0, -dstRect.left); dx < std::min(D_w, width() - dstRect.left); ++dx) {
        const int sx = srcRect.left + (S_w == D_w ? dx : sampleIndex(dx, S_w, D_w));
        if (sx >= 0 && sx < fromW)
            cols.emplace_back(dx, sx);
    }

    for (int dy = 0; dy < D_h; ++dy) {
        const int y = dstRect.top + dy;
        const int sy = srcRect.top + (S_h == D_h ? dy : sampleIndex(dy, S_h, D_h));
        // Rows are dropped one by one rather than clipped up front, since under stretching a
        // destination row can lie inside while its sampled source row does not.
        if (y < 0 || y >= height() || sy < 0 || sy >= fromH)
            continue;
        const auto *in = reinterpret_cast<const QRgb *>(from.constScanLine(sy));
        auto *out = reinterpret_cast<QRgb *>(m_image.scanLine(y)) + dstRect.left;
        for (const auto &[dx, sx] : cols) {
            switch (mode) {
            case CopyMode::Copy: out[dx] = in[sx]; break;
            case CopyMode::Or: out[dx] |= in[sx]; break;
            case CopyMode::And: out[dx] &= in[sx]; break;
            }
        }
    }
}

Rgb Picture::pixel(int x, int y) const
{
    const QRgb v = m_image.pixel(x, y);
    return Rgb{static_cast<std::uint8_t>(qRed(v)), static_cast<std::uint8_t>(qGreen(v)),
               static_cast<std::uint8_t>(qBlue(v))};
}

QImage scaledNearest(const QImage &image, QSize size)
{
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QImage out(size, QImage::Format_RGB32);
    const int sw = source.width(), sh = source.height(), dw = size.width(), dh = size.height();
    if (sw == 0 || sh == 0 || dw <= 0 || dh <= 0)
        return out;
    std::vector<int> column(static_cast<std::size_t>(dw));
    for (int d = 0; d < dw; ++d)
        column[static_cast<std::size_t>(d)] = static_cast<int>(static_cast<long long>(d) * sw / dw);
    int lastRow = -1;
    for (int d = 0; d < dh; ++d) {
        const int row = static_cast<int>(static_cast<long long>(d) * sh / dh);
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(d));
        // When enlarging, consecutive destination rows often map to one source row; such a row is
        // copied whole from the line just written instead of going through the column table again.
        if (row == lastRow) {
            std::copy_n(reinterpret_cast<const QRgb *>(out.constScanLine(d - 1)), dw, line);
            continue;
        }
        const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(row));
        for (int x = 0; x < dw; ++x)
            line[x] = from[column[static_cast<std::size_t>(x)]];
        lastRow = row;
    }
    return out;
}

} // namespace mozaran
