// Saved window positions against the screens there are now: a position taken
// from the settings is used as it stands while the window would show at least
// partly on an available screen; otherwise the window goes onto the primary
// screen, so that a change of screens never leaves it out of reach.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace mozaran {

// Where a window of `size` whose saved top-left corner is `saved` goes:
// `saved` itself when the rectangle there meets one of `screens` (available
// areas), else `saved` pulled into `primary` as far as the window fits.
QPoint reachablePosition(QPoint saved, QSize size, const QList<QRect> &screens, const QRect &primary);

// Remembers a saved position and where the window was actually put, so that
// a position the window only took to stay reachable is not recorded as the
// player's own.
class ScreenPlacement {
public:
    // Moves `window` to `saved`, or onto the primary screen when there it would show on none.
    void apply(QWidget *window, QPoint saved);
    // The position to record for `window` now: the saved one while the
    // window stands where apply() put it, else its current position.
    QPoint toRecord(const QWidget *window) const;

private:
    QPoint m_saved;
    QPoint m_placed;
    bool m_applied = false;
};

} // namespace mozaran
