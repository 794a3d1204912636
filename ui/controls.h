// The two kinds of control the main window is built from besides Qt's own: a
// picture that reports presses and movements in its own pixels, and a flat
// picture button with a normal and a disabled glyph.
#pragma once

#include "ui/picture.h"

#include <QAbstractButton>
#include <QImage>
#include <QWidget>

#include <functional>

namespace mozaran {

// Shows a Picture at 1:1. Writing through canvas() schedules a repaint, so
// operations draw into it and never think about the screen.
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

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    Picture m_picture;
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
