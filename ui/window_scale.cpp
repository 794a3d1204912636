/*
 * Converts between designed pixels, Qt's logical units and picture pixels. Lengths scale by
 * rounding the designed value times logical(). Hit tests work in whole screen pixels, so a point
 * maps to the picture pixel whose enlarged square holds it, and shownAt gives that square's
 * middle.
 */
#include "ui/window_scale.h"

#include <cmath>

namespace mozaran {

WindowScale::WindowScale(int percent, double devicePixelRatio)
    : m_percent(percent), m_dpr(devicePixelRatio > 0 ? devicePixelRatio : 1.0)
{
}

int WindowScale::units(int designed) const { return static_cast<int>(std::lround(designed * logical())); }

QRect WindowScale::units(const QRect &designed) const
{
    const int left = units(designed.left()), top = units(designed.top());
    // At 150%, left 1 and width 1 give edges lround(1.5)=2 and lround(3.0)=3, so width 1.
    return QRect(left, top, units(designed.left() + designed.width()) - left,
                 units(designed.top() + designed.height()) - top);
}

QSize WindowScale::units(QSize designed) const { return {units(designed.width()), units(designed.height())}; }

namespace {

// Screen pixels across a length of `units` at `dpr`.
int devicePixels(int units, double dpr) { return static_cast<int>(std::lround(units * dpr)); }

int pictureIndex(double point, int shown, double dpr, int picture)
{
    const int device = devicePixels(shown, dpr);
    // An empty shown size maps every point to pixel 0.
    if (device <= 0)
        return 0;
    const auto d = static_cast<long long>(std::floor(point * dpr));
    // Floor division, so points left of or above the picture stay outside it.
    const long long scaled = d * picture;
    // Picture 200 shown 400 wide at dpr 1: point 3.0 gives 3*200/400 = 1.
    return static_cast<int>(scaled >= 0 ? scaled / device : -((-scaled + device - 1) / device));
}

double shownIndex(int pixel, int shown, double dpr, int picture)
{
    const int device = devicePixels(shown, dpr);
    if (picture <= 0)
        return 0;
    // The first screen pixel d with floor(d * picture / device) >= p is ceil(p * device / picture).
    auto first = [&](long long p) { return (p * device + picture - 1) / picture; };
    const long long low = first(pixel), high = first(pixel + 1);
    // Picture 200 over 400 pixels, pixel 1: first(1)=2, first(2)=4, middle 3.0.
    return (low + high) / 2.0 / dpr;
}

} // namespace

QPoint pictureAt(QPointF point, QSize shown, double dpr, QSize picture)
{
    return {pictureIndex(point.x(), shown.width(), dpr, picture.width()),
            pictureIndex(point.y(), shown.height(), dpr, picture.height())};
}

QPointF shownAt(QPoint pixel, QSize shown, double dpr, QSize picture)
{
    return {shownIndex(pixel.x(), shown.width(), dpr, picture.width()),
            shownIndex(pixel.y(), shown.height(), dpr, picture.height())};
}

} // namespace mozaran
