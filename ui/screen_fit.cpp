#include "ui/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace mozaran {

QPoint reachablePosition(QPoint saved, QSize size, const QList<QRect> &screens, const QRect &primary)
{
    // 64-bit arithmetic: saved values run to the ends of the 32-bit range.
    const qint64 left = saved.x(), top = saved.y();
    const qint64 right = left + std::max(size.width(), 1), bottom = top + std::max(size.height(), 1);
    for (const QRect &s : screens) {
        if (s.isEmpty())
            continue;
        const qint64 sr = qint64(s.left()) + s.width(), sb = qint64(s.top()) + s.height();
        if (left < sr && s.left() < right && top < sb && s.top() < bottom)
            return saved;
    }
    if (primary.isEmpty())
        return saved;
    auto pull = [](qint64 value, int low, qint64 length, qint64 span) {
        const qint64 high = std::max<qint64>(low, low + length - span);
        return int(std::clamp<qint64>(value, low, high));
    };
    return {pull(left, primary.left(), primary.width(), size.width()),
            pull(top, primary.top(), primary.height(), size.height())};
}

void ScreenPlacement::apply(QWidget *window, QPoint saved)
{
    QList<QRect> screens;
    for (const QScreen *s : QGuiApplication::screens())
        screens.append(s->availableGeometry());
    const QScreen *primary = QGuiApplication::primaryScreen();
    const QSize size = window->frameGeometry().size();
    m_saved = saved;
    m_placed = reachablePosition(saved, size, screens, primary ? primary->availableGeometry() : QRect());
    m_applied = true;
    window->move(m_placed);
}

QPoint ScreenPlacement::toRecord(const QWidget *window) const
{
    return m_applied && window->pos() == m_placed ? m_saved : window->pos();
}

} // namespace mozaran
