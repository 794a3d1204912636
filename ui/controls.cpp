#include "ui/controls.h"

#include <QMouseEvent>
#include <QPainter>

namespace mozaran {

PictureBox::PictureBox(const Picture &start, QWidget *parent) : QWidget(parent), m_picture(start)
{
    setFixedSize(m_picture.width(), m_picture.height());
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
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
}

void PictureBox::mousePressEvent(QMouseEvent *e)
{
    const QPoint p = e->position().toPoint();
    if (onMouseDown)
        onMouseDown(e->button(), e->modifiers(), p.x(), p.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent *e)
{
    const QPoint p = e->position().toPoint();
    if (onMouseUp)
        onMouseUp(e->button(), e->modifiers(), p.x(), p.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint p = e->position().toPoint();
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
    // Two-pixel bevel as on a classic tool button.
    auto line = [&](const QColor &c, int x1, int y1, int x2, int y2) {
        painter.setPen(c);
        painter.drawLine(x1, y1, x2, y2);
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
