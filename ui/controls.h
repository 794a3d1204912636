// The two kinds of control the main window is built from besides Qt's own: a
// picture that reports presses and movements in its own pixels, and a flat
// picture button with a normal and a disabled glyph.
#pragma once

#include "ui/picture.h"

#include <QAbstractButton>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

class QPainter;
class QWindow;

namespace mozaran {

class PointerTracker;

// The picture pixel under a pointer position. At a desktop scale above 1 a pixel covers
// several screen pixels and positions come in fractions; every part of a pixel belongs to
// it, where rounding would hand its right and bottom halves to the next one.
QPoint pixelAt(const QPointF &p);

// Shows a Picture at 1:1. Writing through canvas() schedules a repaint, so
// operations draw into it and never think about the screen. Presses and movements
// are reported on the pixel under the pointer, at any desktop scale.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    using PressHandler = std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int, int)>;
    using MoveHandler = std::function<void(Qt::KeyboardModifiers, int, int)>;

    PictureBox(const Picture &start, QWidget *parent);

    const Picture &picture() const { return m_picture; }
    Picture &canvas();

    PressHandler onMouseDown;
    PressHandler onMouseUp;
    // Also called without a button held, as the pointer passes over.
    MoveHandler onMouseMove;
    // Draws over the picture on the screen only (the keyboard's cursor), in
    // the picture's pixels; the picture itself is never touched.
    std::function<void(QPainter &)> onPaintOver;
    // The tooltip for a point of the picture; none where it gives "".
    std::function<QString(int, int)> toolTipAt;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void showEvent(QShowEvent *) override;
    bool event(QEvent *e) override;

private:
    QPoint pixelOf(const QMouseEvent *e) const;

    Picture m_picture;
    PointerTracker *m_tracker;
    QPointer<QWindow> m_trackedWindow;
};

// A 32 x 32 picture button: a raised face with the glyph centred, sunken while
// held down; the disabled glyph stands in when the button is disabled.
class GlyphButton : public QAbstractButton {
    Q_OBJECT

public:
    GlyphButton(const QImage &glyph, const QImage &disabledGlyph, const QString &hint, QWidget *parent);

    QSize sizeHint() const override { return {32, 32}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QImage m_glyph;
    QImage m_disabled;
};

} // namespace mozaran
