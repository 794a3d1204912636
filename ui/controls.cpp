/*
 * Holds the picture widget, a glyph button and a helper that closes a window on keys. PictureBox
 * shows a Picture at a WindowScale, keeping a nearest-neighbour enlargement that is rebuilt only
 * when marked stale or resized. It turns mouse events into picture pixels for its pressed,
 * released and moved signals. For that, a PointerTracker filter on the top-level window keeps the
 * unrounded pointer position. GlyphButton paints a bevelled grey face with its glyph at the
 * designed size, enlarges it to the widget, and clicks on Return or Enter.
 */
#include "ui/controls.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QToolTip>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace mozaran {

// Floor rather than truncation sends negative fractions to the pixel on the left: -0.5 gives -1,
// where a plain cast gives 0.
QPoint pixelAt(const QPointF &p) { return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))}; }

// Qt hands a widget its mouse position rounded to whole units; the window receives it
// exactly, and this filter on the window keeps the last one for the picture to use.
class PointerTracker : public QObject {
public:
    using QObject::QObject;

    // Returns false, so every event still goes on to the window; the filter only records.
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            // The type is kept so pixelOf can tell whether the stored position belongs to the
            // event it is handling.
            type = e->type();
            position = static_cast<const QMouseEvent *>(e)->position();
            break;
        default: break;
        }
        return false;
    }

    QEvent::Type type = QEvent::None;
    QPointF position; // in the window's coordinates
};

PictureBox::PictureBox(const Picture &start, QWidget *parent)
    : QWidget(parent), m_picture(start), m_tracker(new PointerTracker(this))
{
    // Starts at one unit per picture pixel; setScale resizes it later.
    setFixedSize(m_picture.width(), m_picture.height());
    setMouseTracking(true);
    // paintEvent draws the picture over the whole widget, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setScale(const WindowScale &scale)
{
    m_scale = scale;
    // Forces paintEvent to rebuild the enlargement even when the device size is unchanged.
    m_shownStale = true;
    setFixedSize(scale.units(pictureSize()));
    update();
}

QPointF PictureBox::widgetPointOf(QPoint pixel) const
{
    return shownAt(pixel, size(), m_scale.devicePixelRatio(), pictureSize());
}

QPoint PictureBox::pixelAtWidgetPoint(QPointF point) const
{
    // At the designed scale, widget units are picture pixels, so flooring is enough.
    if (m_scale.designed())
        return pixelAt(point);
    return pictureAt(point, size(), m_scale.devicePixelRatio(), pictureSize());
}

void PictureBox::setOverlay(std::function<void(QPainter &)> paint)
{
    m_overlay = std::move(paint);
    update();
}

void PictureBox::setToolTipSource(std::function<QString(QPoint)> tip) { m_tip = std::move(tip); }

void PictureBox::showEvent(QShowEvent *)
{
    // The native window may not exist yet, and then a later show tries again. Moving to another
    // window removes the filter from the old one first.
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
        // Subtracting the widget's offset in the window gives the exact point in widget
        // coordinates.
        const QPointF exact = m_tracker->position - QPointF(mapTo(window(), QPoint(0, 0)));
        // The exact point is used only when it rounds to this event's own position. Otherwise the
        // stored value came from another event, and the rounded position is used.
        if (exact.toPoint() == e->position().toPoint())
            return pixelAtWidgetPoint(exact);
    }
    return pixelAtWidgetPoint(e->position());
}

Picture &PictureBox::canvas()
{
    // Callers draw on the returned picture, so a repaint is scheduled and the enlargement is
    // marked stale before they change it.
    update();
    m_shownStale = true;
    return m_picture;
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_scale.designed()) {
        painter.drawImage(0, 0, m_picture.image());
    } else {
        // Enlarged in screen pixels by our own rule, then drawn 1:1 onto them.
        const double dpr = m_scale.devicePixelRatio();
        // The device size is the widget's size times the ratio, rounded: 300 units at 1.5 give 450
        // pixels.
        const QSize device(static_cast<int>(std::lround(width() * dpr)), static_cast<int>(std::lround(height() * dpr)));
        if (m_shownStale || m_shown.size() != device) {
            m_shown = scaledNearest(m_picture.image(), device);
            m_shown.setDevicePixelRatio(dpr);
            m_shownStale = false;
        }
        painter.drawImage(0, 0, m_shown);
        // This lets the overlay paint in picture pixels in both branches.
        painter.scale(width() / double(m_picture.width()), height() / double(m_picture.height()));
    }
    if (m_overlay)
        m_overlay(painter);
}

bool PictureBox::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip && m_tip) {
        auto *help = static_cast<QHelpEvent *>(e);
        // The tip is looked up by the picture pixel under the pointer; an empty tip hides any tip
        // shown. Returning true skips QWidget's own tooltip.
        const QString tip = m_tip(pixelAtWidgetPoint(help->pos()));
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(e);
}

void PictureBox::mousePressEvent(QMouseEvent *e) { emit pressed(e->button(), e->modifiers(), pixelOf(e)); }

void PictureBox::mouseReleaseEvent(QMouseEvent *e) { emit released(e->button(), e->modifiers(), pixelOf(e)); }

void PictureBox::mouseMoveEvent(QMouseEvent *e) { emit moved(e->modifiers(), pixelOf(e)); }

GlyphButton::GlyphButton(const QImage &glyph, const QImage &disabledGlyph, const QString &hint, QWidget *parent)
    : QAbstractButton(parent), m_glyph(glyph), m_disabled(disabledGlyph.isNull() ? glyph : disabledGlyph)
{
    setToolTip(hint);
    // Reached by Tab only: a click leaves the keyboard where it was, and the
    // focus frame shows only for a player who moves it there.
    setFocusPolicy(Qt::TabFocus);
}

void GlyphButton::setScale(const WindowScale &scale)
{
    m_scale = scale;
    updateGeometry();
    update();
}

QImage GlyphButton::face(bool down) const
{
    QImage image(Designed, Designed, QImage::Format_RGB32);
    QPainter painter(&image);
    const QRect r = image.rect();
    painter.fillRect(r, QColor(192, 192, 192));
    const QColor light(255, 255, 255), shade(128, 128, 128), dark(0, 0, 0);
    const int w = r.width(), h = r.height();
    // Two-pixel bevel as on a classic tool button, of filled rows and columns of pixels.
    auto line = [&](const QColor &c, int x1, int y1, int x2, int y2) {
        // A QRect built from two corners includes both, so each call fills a one-pixel line with
        // both ends included.
        painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), c);
    };
    // Raised: white top and left edges, a black outer and grey inner bottom-right. Pressed turns
    // this round, and the glyph moves one pixel right and down.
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
    return image;
}

void GlyphButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QImage designed = face(isDown());
    // Drawn as is only at the designed size and ratio 1; otherwise it is enlarged to device
    // pixels.
    if (size() == QSize(Designed, Designed) && m_scale.devicePixelRatio() == 1.0) {
        painter.drawImage(0, 0, designed);
    } else {
        const double dpr = m_scale.devicePixelRatio();
        QImage shown = scaledNearest(designed, QSize(static_cast<int>(std::lround(width() * dpr)),
                                                     static_cast<int>(std::lround(height() * dpr))));
        shown.setDevicePixelRatio(dpr);
        painter.drawImage(0, 0, shown);
    }
    if (hasFocus()) {
        // A dotted frame inside the bevel, drawn in screen pixels at any size.
        QPen pen(Qt::black, 0, Qt::DotLine);
        painter.setPen(pen);
        // Four designed pixels in units, but never under 3.
        const int inset = std::max(3, m_scale.units(4));
        painter.drawRect(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
    }
}

namespace {

bool pressesButton(const QKeyEvent *k)
{
    return k->modifiers() == Qt::NoModifier &&
           (k->key() == Qt::Key_Space || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter);
}

} // namespace

bool GlyphButton::event(QEvent *e)
{
    // Claiming the override keeps window shortcuts on these keys from taking them while the button
    // has focus, so the press reaches keyPressEvent.
    if (e->type() == QEvent::ShortcutOverride && pressesButton(static_cast<QKeyEvent *>(e))) {
        e->accept();
        return true;
    }
    return QAbstractButton::event(e);
}

void GlyphButton::keyPressEvent(QKeyEvent *e)
{
    // Space goes to QAbstractButton, which presses on key down and clicks on release; Return and
    // Enter click at once.
    if (pressesButton(e) && e->key() != Qt::Key_Space) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void GlyphButton::focusInEvent(QFocusEvent *e)
{
    QAbstractButton::focusInEvent(e);
    // Repaints to draw or remove the focus frame.
    update();
}

void GlyphButton::focusOutEvent(QFocusEvent *e)
{
    QAbstractButton::focusOutEvent(e);
    update();
}

void closeOnKeys(QWidget *window)
{
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)}) {
        auto *shortcut = new QShortcut(keys, window);
        // Works anywhere in the window, and goes through close(), so closeEvent runs as it does
        // for the title bar.
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, window, &QWidget::close);
    }
}

} // namespace mozaran
