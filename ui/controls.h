// The two kinds of control the main window is built from besides Qt's own: a
// picture that reports presses and movements in its own pixels, and a flat
// picture button with a normal and a disabled glyph.
#pragma once

#include "ui/picture.h"
#include "ui/window_scale.h"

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

// Shows a Picture, at 1:1 or enlarged by a WindowScale (pixels repeated, never
// blurred). Writing through canvas() schedules a repaint, so operations draw
// into it and never think about the screen. Presses, releases and movements
// are reported on the picture pixel under the pointer, at any size and any
// desktop scale.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    PictureBox(const Picture &start, QWidget *parent);

    const Picture &picture() const { return m_picture; }
    Picture &canvas();

    // Shows the picture at `scale`; the widget takes the enlarged size.
    void setScale(const WindowScale &scale);
    // The middle of picture pixel `pixel` in the widget's own coordinates.
    QPointF widgetPointOf(QPoint pixel) const;
    // The picture pixel under a point of the widget.
    QPoint pixelAtWidgetPoint(QPointF point) const;

    // Draws over the picture on the screen only (the keyboard's cursor), in
    // the picture's pixels; the picture itself is never touched.
    void setOverlay(std::function<void(QPainter &)> paint);
    // The tooltip for a point of the picture; none where it gives "".
    void setToolTipSource(std::function<QString(QPoint)> tip);

signals:
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pixel);
    void released(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pixel);
    // Also without a button held, as the pointer passes over.
    void moved(Qt::KeyboardModifiers modifiers, QPoint pixel);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void showEvent(QShowEvent *) override;
    bool event(QEvent *e) override;

private:
    QPoint pixelOf(const QMouseEvent *e) const;
    QSize pictureSize() const { return {m_picture.width(), m_picture.height()}; }

    Picture m_picture;
    WindowScale m_scale;
    // The enlarged picture as last shown, redone after every change.
    mutable QImage m_shown;
    mutable bool m_shownStale = true;
    std::function<void(QPainter &)> m_overlay;
    std::function<QString(QPoint)> m_tip;
    PointerTracker *m_tracker;
    QPointer<QWindow> m_trackedWindow;
};

// A 32 x 32 picture button: a raised face with the glyph centred, sunken while
// held down; the disabled glyph stands in when the button is disabled. Enlarged
// by a WindowScale it repeats its designed pixels.
class GlyphButton : public QAbstractButton {
    Q_OBJECT

public:
    GlyphButton(const QImage &glyph, const QImage &disabledGlyph, const QString &hint, QWidget *parent);

    QSize sizeHint() const override { return m_scale.units(QSize(Designed, Designed)); }
    void setScale(const WindowScale &scale);

    // The button as designed, 32 x 32, pressed or not.
    QImage face(bool down) const;

protected:
    void paintEvent(QPaintEvent *) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    // A focused button takes Space and Enter before the board's keys do.
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    static constexpr int Designed = 32;
    QImage m_glyph;
    QImage m_disabled;
    WindowScale m_scale;
};

// Escape and Ctrl+W close `window`, as they close a viewer or a help window on any desktop.
void closeOnKeys(QWidget *window);

} // namespace mozaran
