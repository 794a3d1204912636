#include "ui/picture.h"

#include <algorithm>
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

Picture::Picture(const QImage &image) : m_image(image.convertToFormat(QImage::Format_RGB32)) {}

void Picture::fillRect(const Rect &r, Rgb colour)
{
    const int l = std::max(r.left, 0), t = std::max(r.top, 0);
    const int ri = std::min(r.right, width()), b = std::min(r.bottom, height());
    const QRgb v = toQRgb(colour);
    for (int y = t; y < b; ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_image.scanLine(y));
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

void Picture::copyFrom(const Picture &src, const Rect &srcRect, const Rect &dstRect, CopyMode mode)
{
    const int S_w = srcRect.width(), S_h = srcRect.height();
    const int D_w = dstRect.width(), D_h = dstRect.height();
    if (S_w <= 0 || S_h <= 0 || D_w <= 0 || D_h <= 0)
        return;

    // Column sampling once per copy; an unscaled copy samples the identity.
    std::vector<int> cols(static_cast<size_t>(D_w));
    for (int dx = 0; dx < D_w; ++dx)
        cols[dx] = srcRect.left + (S_w == D_w ? dx : sampleIndex(dx, S_w, D_w));

    const int xFrom = std::max(0, -dstRect.left);
    const int xTo = std::min(D_w, width() - dstRect.left);
    const bool selfCopy = &src == this;
    const QImage source = selfCopy ? src.m_image.copy() : QImage();
    const QImage &from = selfCopy ? source : src.m_image;

    for (int dy = 0; dy < D_h; ++dy) {
        const int y = dstRect.top + dy;
        if (y < 0 || y >= height())
            continue;
        const int sy = srcRect.top + (S_h == D_h ? dy : sampleIndex(dy, S_h, D_h));
        if (sy < 0 || sy >= from.height())
            continue;
        const auto *in = reinterpret_cast<const QRgb *>(from.constScanLine(sy));
        auto *out = reinterpret_cast<QRgb *>(m_image.scanLine(y)) + dstRect.left;
        for (int dx = xFrom; dx < xTo; ++dx) {
            const int sx = cols[dx];
            if (sx < 0 || sx >= from.width())
                continue;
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

} // namespace mozaran
