#include "ui/controls.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWindow>

#include <cmath>

namespace mozaran {

QPoint pixelAt(const QPointF &p)
{
    return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}

// Qt hands a widget its mouse position rounded to whole units; the window receives it
// exactly, and this filter on the window keeps the last one for the picture to use.
class PointerTracker : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            type = e->type();
            position = static_cast<const QMouseEvent *>(e)->position();
            break;
        default:
            break;
        }
        return false;
    }

    QEvent::Type type = QEvent::None;
    QPointF position; // in the window's coordinates
};

PictureBox::PictureBox(const Picture &start, QWidget *parent)
    : QWidget(parent), m_picture(start), m_tracker(new PointerTracker(this))
{
    setFixedSize(m_picture.width(), m_picture.height());
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::showEvent(QShowEvent *)
{
    QWindow *w = window()->windowHandle();
    if (!w || w == m_trackedWindow)
        return;
    if (m_trackedWindow)
        m_trackedWindow->removeEventFilter(m_tracker);
    w->installEventFilter(m_tracker);
    m_trackedWindow = w;
}

QPoint PictureBox::pixelOf(const QMouseEvent *e) const
{
    // The window's exact position is used only when it is the one this event was rounded from.
    if (m_trackedWindow && m_tracker->type == e->type()) {
        const QPointF exact = m_tracker->position - QPointF(mapTo(window(), QPoint(0, 0)));
        if (exact.toPoint() == e->position().toPoint())
            return pixelAt(exact);
    }
    return pixelAt(e->position());
}

Picture &PictureBox::canvas()
{
    update();
    return m_picture;
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture.image());
    if (onPaintOver)
        onPaintOver(painter);
}

bool PictureBox::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip && toolTipAt) {
        auto *help = static_cast<QHelpEvent *>(e);
        const QString tip = toolTipAt(help->pos().x(), help->pos().y());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(e);
}

void PictureBox::mousePressEvent(QMouseEvent *e)
{
    const QPoint p = pixelOf(e);
    if (onMouseDown)
        onMouseDown(e->button(), e->modifiers(), p.x(), p.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent *e)
{
    const QPoint p = pixelOf(e);
    if (onMouseUp)
        onMouseUp(e->button(), e->modifiers(), p.x(), p.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint p = pixelOf(e);
    if (onMouseMove)
        onMouseMove(e->modifiers(), p.x(), p.y());
}

GlyphButton::GlyphButton(const QImage &glyph, const QImage &disabledGlyph, const QString &hint, QWidget *parent)
    : QAbstractButton(parent), m_glyph(glyph), m_disabled(disabledGlyph.isNull() ? glyph : disabledGlyph)
{
    setToolTip(hint);
    setFocusPolicy(Qt::NoFocus);
}

void GlyphButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect r = rect();
    const bool down = isDown();
    painter.fillRect(r, QColor(192, 192, 192));
    const QColor light(255, 255, 255), shade(128, 128, 128), dark(0, 0, 0);
    const int w = r.width(), h = r.height();
    // Two-pixel bevel as on a classic tool button. Its lines are filled rows and columns
    // of pixels, not pen strokes, so a desktop scale enlarges them pixel for pixel.
    auto line = [&](const QColor &c, int x1, int y1, int x2, int y2) {
        painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), c);
    };
    if (!down) {
        line(light, 0, 0, w - 2, 0);
        line(light, 0, 0, 0, h - 2);
        line(dark, 0, h - 1, w - 1, h - 1);
        line(dark, w - 1, 0, w - 1, h - 1);
        line(shade, 1, h - 2, w - 2, h - 2);
        line(shade, w - 2, 1, w - 2, h - 2);
    } else {
        line(dark, 0, 0, w - 1, 0);
        line(dark, 0, 0, 0, h - 1);
        line(shade, 1, 1, w - 2, 1);
        line(shade, 1, 1, 1, h - 2);
        line(light, 0, h - 1, w - 1, h - 1);
        line(light, w - 1, 0, w - 1, h - 1);
    }
    const QImage &g = isEnabled() ? m_glyph : m_disabled;
    const int shift = down ? 1 : 0;
    painter.drawImage((w - g.width()) / 2 + shift, (h - g.height()) / 2 + shift, g);
}

} // namespace mozaran
