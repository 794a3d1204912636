// The size the main window is shown at. A size is a percentage of the window
// as designed, counted in the screen's real pixels: at 100% every designed
// pixel is one pixel of the screen, also under a desktop scale (a device pixel
// ratio above 1), which this undoes. Pictures are enlarged by repeating pixels
// (ui/picture.h scaledNearest), so every size stays sharp, and a point on the
// screen belongs to the picture pixel whose enlarged square holds it.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>

namespace mozaran {

// The sizes the View menu offers, smallest first; the first is the designed size.
constexpr std::array<int, 4> WindowSizes{100, 150, 200, 300};

class WindowScale {
public:
    WindowScale() = default;
    WindowScale(int percent, double devicePixelRatio);

    int percent() const { return m_percent; }
    double devicePixelRatio() const { return m_dpr; }
    // Screen pixels per designed pixel.
    double real() const { return m_percent / 100.0; }
    // Qt's (logical) units per designed pixel.
    double logical() const { return real() / m_dpr; }
    // The designed size as the window shows it: exactly 1:1 at 100% with no desktop scale.
    bool designed() const { return m_percent == 100 && m_dpr == 1.0; }

    // A designed length or coordinate in Qt's units. Rectangles are scaled by
    // their edges, so controls that touched as designed still touch.
    int units(int designed) const;
    QRect units(const QRect &designed) const;
    QSize units(QSize designed) const;

private:
    int m_percent = 100;
    double m_dpr = 1.0;
};

// The picture pixel under a point of a picture shown at `shown` (its size in
// Qt's units, at `dpr`), for a picture of `picture` pixels: the one whose
// enlarged square, in the screen's pixels, holds the point.
QPoint pictureAt(QPointF point, QSize shown, double dpr, QSize picture);
// The middle of picture pixel `pixel` on a picture shown as above, in Qt's units.
QPointF shownAt(QPoint pixel, QSize shown, double dpr, QSize picture);

} // namespace mozaran
