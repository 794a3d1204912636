#include "ui/screen_fit.h"

#include <QApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <limits>
#include <optional>

namespace mozaran {

namespace {

// 64-bit edges: saved values run to the ends of the 32-bit range.
struct Span {
    qint64 low, high; // high exclusive
};
Span horizontal(const QRect &r) { return {r.left(), qint64(r.left()) + r.width()}; }
Span vertical(const QRect &r) { return {r.top(), qint64(r.top()) + r.height()}; }

qint64 overlap(Span a, Span b) { return std::max<qint64>(0, std::min(a.high, b.high) - std::max(a.low, b.low)); }

// The value nearest `value` that keeps a length `length` within `area`, or the area's start when it is longer.
qint64 pull(qint64 value, qint64 length, Span area)
{
    return std::clamp(value, area.low, std::max(area.low, area.high - length));
}

QMargins marginsOf(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// The frame of a window not framed yet is guessed from one of ours that is;
// without one (the first window, or no window manager) there is none.
QMargins expectedMargins(const QWidget *window)
{
    const QMargins own = marginsOf(window);
    if (!own.isNull())
        return own;
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w != window && w->isVisible()) {
            const QMargins m = marginsOf(w);
            if (!m.isNull())
                return m;
        }
    return {};
}

QSize grown(QSize size, const QMargins &m) { return size.grownBy(m); }

QRect frameOf(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle && window->isVisible() ? handle->frameGeometry() : window->frameGeometry();
}

bool resizable(const QWidget *window) { return window->minimumSize() != window->maximumSize(); }

// The size a window is shown at is the one it has when it is moved: settled
// first, as a later resize would make the move count for the client area.
void settleSize(QWidget *window)
{
    window->ensurePolished();
    if (QLayout *layout = window->layout())
        layout->activate();
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
}

// Checks a window's place (`place`, decided from `saved`) again with the real
// frame once the window manager has framed it: a window manager that put the
// client area where the frame was meant, or a frame larger than guessed, would
// leave the title bar out of reach. Without a window manager the window never
// gets a frame and nothing is changed. Lives as the window's child until the
// check is done.
class FrameCheck : public QObject {
public:
    FrameCheck(QWidget *window, QPoint place, QPoint saved, QSize frameSize)
        : QObject(window), m_window(window), m_place(place), m_saved(saved), m_frameSize(frameSize)
    {
        setObjectName(QStringLiteral("mozaranFrameCheck"));
        connect(&m_timer, &QTimer::timeout, this, &FrameCheck::check);
        m_timer.start(20);
    }

private:
    void check()
    {
        // About five seconds: a window manager frames a window at once.
        if (!m_window || ++m_ticks > 250) {
            deleteLater();
            return;
        }
        QWindow *handle = m_window->windowHandle();
        if (!m_window->isVisible() || !handle || !handle->isExposed() || handle->frameMargins().isNull())
            return;
        m_timer.stop();
        const QMargins margins = handle->frameMargins();
        const QList<QRect> areas = availableAreas();
        QRect frame = handle->frameGeometry();
        if (resizable(m_window) && m_frameSize.isValid() && frame.size() != m_frameSize) {
            // A window sized to a frame whose margins were guessed wrong (a resizable
            // window's frame can differ from its owner's) takes the frame's size meant.
            const QSize client = m_frameSize.shrunkBy(margins).expandedTo(m_window->minimumSize());
            m_window->resize(client);
            frame.setSize(grown(client, margins));
        } else if (resizable(m_window)) {
            // The frame turned out larger than guessed: the window gives way.
            QRect area;
            for (const QRect &a : areas)
                if (a.contains(frame.topLeft()))
                    area = a;
            if (!area.isEmpty() && (frame.width() > area.width() || frame.height() > area.height())) {
                const QSize client =
                    QSize(std::min(frame.width(), area.width()), std::min(frame.height(), area.height()))
                        .shrunkBy(margins)
                        .expandedTo(m_window->minimumSize());
                m_window->resize(client);
                frame.setSize(grown(client, margins));
            }
        }
        // A kept place stays; a place found for an unreachable one is found again with the real frame.
        const QPoint target = m_place == m_saved ? m_place : reachablePosition(m_saved, frame.size(), areas);
        if (handle->framePosition() != target)
            m_window->move(target);
        deleteLater();
    }

    QPointer<QWidget> m_window;
    QPoint m_place, m_saved;
    QSize m_frameSize; // invalid: the window keeps its size
    QTimer m_timer;
    int m_ticks = 0;
};

// Moves the frame to `place`, decided from `saved`, and checks it again with the real frame;
// a window sized for a frame of `frameSize` is sized again for it then.
void moveFrameTo(QWidget *window, QPoint place, QPoint saved, QSize frameSize = {})
{
    for (QObject *old :
         window->findChildren<QObject *>(QStringLiteral("mozaranFrameCheck"), Qt::FindDirectChildrenOnly))
        delete old;
    window->move(place);
    new FrameCheck(window, place, saved, frameSize);
}

} // namespace

bool titleBarReachable(QPoint topLeft, QSize size, const QList<QRect> &areas)
{
    const qint64 top = topLeft.y();
    const Span grip{topLeft.x(), qint64(topLeft.x()) + std::max(size.width(), 1)};
    const qint64 needed = std::min<qint64>(grip.high - grip.low, TitleGripWidth);
    for (const QRect &a : areas) {
        if (a.isEmpty())
            continue;
        const Span v = vertical(a);
        if (top >= v.low && top + TitleGripHeight <= v.high && overlap(grip, horizontal(a)) >= needed)
            return true;
    }
    return false;
}

bool titleBarReachable(const QRect &frame, const QList<QRect> &areas)
{
    return titleBarReachable(frame.topLeft(), frame.size(), areas);
}

QPoint reachablePosition(QPoint saved, QSize size, const QList<QRect> &areas)
{
    size = size.expandedTo({1, 1});
    if (titleBarReachable(saved, size, areas))
        return saved;
    QPoint best = saved;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const QRect &a : areas) {
        if (a.isEmpty())
            continue;
        const qint64 x = pull(saved.x(), size.width(), horizontal(a));
        const qint64 y = pull(saved.y(), size.height(), vertical(a));
        // In doubles: squares of distances near 2^32 would overflow 64-bit integers when added.
        const double dx = double(x - saved.x()), dy = double(y - saved.y());
        const double distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = QPoint(int(x), int(y));
        }
    }
    return best;
}

namespace {

// The side of `owner` within `area` with room for `minimum` that shows the most of a
// window of at most `largest`, or nothing.
std::optional<QRect> sideOf(const QRect &owner, QSize largest, QSize minimum, const QRect &area)
{
    if (!owner.isEmpty()) {
        auto clampInto = [](int value, int length, int low, int high) {
            return std::clamp(value, low, std::max(low, high - length + 1));
        };
        const int top = clampInto(owner.top(), largest.height(), area.top(), area.bottom());
        const int left = clampInto(owner.left(), largest.width(), area.left(), area.right());
        const int roomRight = area.right() - owner.right(), roomLeft = owner.left() - area.left();
        const int roomBelow = area.bottom() - owner.bottom(), roomAbove = owner.top() - area.top();
        const int right = std::min(largest.width(), roomRight), leftWidth = std::min(largest.width(), roomLeft);
        const int below = std::min(largest.height(), roomBelow), above = std::min(largest.height(), roomAbove);
        const bool sideFits = area.height() >= minimum.height(), rowFits = area.width() >= minimum.width();
        const struct {
            bool fits;
            QRect rect;
        } sides[] = {
            {sideFits && roomRight >= minimum.width(), {owner.right() + 1, top, right, largest.height()}},
            {sideFits && roomLeft >= minimum.width(), {owner.left() - leftWidth, top, leftWidth, largest.height()}},
            {rowFits && roomBelow >= minimum.height(), {left, owner.bottom() + 1, largest.width(), below}},
            {rowFits && roomAbove >= minimum.height(), {left, owner.top() - above, largest.width(), above}},
        };
        // The side that shows the most of the window, the first of equals.
        const QRect *best = nullptr;
        for (const auto &side : sides)
            if (side.fits &&
                (!best || qint64(side.rect.width()) * side.rect.height() > qint64(best->width()) * best->height()))
                best = &side.rect;
        if (best)
            return *best;
    }
    return std::nullopt;
}

qint64 areaOf(const QRect &r) { return r.isEmpty() ? 0 : qint64(r.width()) * r.height(); }

} // namespace

QRect besideRect(const QRect &owner, QSize preferred, QSize minimum, const QRect &area, const QRect &keepClear,
                 QSize least)
{
    const QSize largest = preferred.boundedTo(area.size());
    if (const auto side = sideOf(owner, largest, minimum, area))
        return *side;
    if (keepClear.isEmpty()) {
        QRect centred(QPoint(), largest);
        centred.moveCenter(area.center());
        return centred;
    }
    // Over the owner, beside what it must leave in view, down to the least size.
    least = (least.isValid() ? least : minimum).boundedTo(area.size());
    if (const auto side = sideOf(keepClear, largest, least, area))
        return *side;
    // Nowhere clear: at the least size, where it covers the least of it.
    auto within = [&](int x, int y) {
        return QRect(std::clamp(x, area.left(), std::max(area.left(), area.right() - least.width() + 1)),
                     std::clamp(y, area.top(), std::max(area.top(), area.bottom() - least.height() + 1)), least.width(),
                     least.height());
    };
    const QRect candidates[] = {
        within(keepClear.right() + 1, keepClear.top()),
        within(keepClear.left() - least.width(), keepClear.top()),
        within(keepClear.left(), keepClear.bottom() + 1),
        within(keepClear.left(), keepClear.top() - least.height()),
        within(area.right(), area.bottom()),
        within(area.left(), area.bottom()),
        within(area.right(), area.top()),
        within(area.left(), area.top()),
    };
    const QRect *best = &candidates[0];
    for (const QRect &c : candidates)
        if (areaOf(c & keepClear) < areaOf(*best & keepClear))
            best = &c;
    return *best;
}

bool frameCheckPending(const QWidget *window)
{
    return window->findChild<QObject *>(QStringLiteral("mozaranFrameCheck"), Qt::FindDirectChildrenOnly);
}

QList<QRect> availableAreas()
{
    QList<QRect> areas;
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    for (const QScreen *s : QGuiApplication::screens())
        if (s != QGuiApplication::primaryScreen())
            areas.append(s->availableGeometry());
    return areas;
}

void ScreenPlacement::apply(QWidget *window, QPoint saved)
{
    settleSize(window);
    const QSize frame = grown(window->size(), expectedMargins(window));
    moveFrameTo(window, reachablePosition(saved, frame, availableAreas()), saved);
}

void ScreenPlacement::applySized(QWidget *window, QPoint saved, QSize preferred)
{
    settleSize(window);
    const QMargins margins = expectedMargins(window);
    const QList<QRect> areas = availableAreas();
    const QPoint place = reachablePosition(saved, grown(preferred, margins), areas);
    QSize frame = grown(preferred, margins);
    for (const QRect &a : areas)
        if (a.contains(place)) {
            frame = frame.boundedTo({a.right() - place.x() + 1, a.bottom() - place.y() + 1});
            break;
        }
    window->resize(frame.shrunkBy(margins).expandedTo(window->minimumSize()));
    moveFrameTo(window, place, saved, frame);
}

void ScreenPlacement::applyBeside(QWidget *window, const QWidget *owner, QSize preferred, QSize minimum,
                                  const QRect &keepClear)
{
    settleSize(window);
    const QMargins margins = expectedMargins(window);
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(), grown(preferred, margins));
    const QRect ownerFrame = owner ? frameOf(owner) : QRect();
    const QRect frame = besideRect(ownerFrame, grown(preferred, margins), grown(minimum, margins), area, keepClear,
                                   grown(window->minimumSize(), margins));
    window->resize(frame.size().shrunkBy(margins).expandedTo(window->minimumSize()));
    moveFrameTo(window, frame.topLeft(), frame.topLeft(), frame.size());
}

QPoint besidePlace(QWidget *window, const QWidget *owner, const QRect &keepClear, const QList<const QWidget *> &others)
{
    settleSize(window);
    const QSize frame = grown(window->size(), expectedMargins(window));
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(), frame);
    // Windows already open beside the owner count as part of it, so a second one opens beside them all.
    QRect taken = owner ? frameOf(owner) : QRect();
    for (const QWidget *w : others)
        if (w && w != window && w->isVisible())
            taken |= frameOf(w);
    return besideRect(taken, frame, frame, area, keepClear).topLeft();
}

QPoint ScreenPlacement::toRecord(const QWidget *window) const { return frameOf(window).topLeft(); }

} // namespace mozaran
