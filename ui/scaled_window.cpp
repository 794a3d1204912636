/*
 * Resizes a window and everything in it for the game's scale: its fonts, fixed sizes, layout
 * margins and spacing, and the geometry of children placed by hand. Each such value is kept twice
 * as dynamic properties on its object, once as designed and once as last shown, so scaling again
 * starts from the designed value instead of compounding. setGameScale stores a percentage on the
 * main window, gameScaleOf finds it on the nearest ancestor, and scaleWindow applies it from the
 * window downwards.
 */
#include "ui/scaled_window.h"

#include "ui/controls.h"
#include "ui/picture.h"

#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QGridLayout>
#include <QImage>
#include <QLayout>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace mozaran {

namespace {

const char *const GameScaleKey = "mozaranGameScale";

// A value as designed and as last shown, kept on the object under `key`: what
// the object holds now is the designed value unless it is what was last shown.
template <class T> T designedValue(QObject *o, const char *key, const T &now)
{
    const QByteArray shownKey = QByteArray(key) + "Shown";
    const QVariant designed = o->property(key), shown = o->property(shownKey.constData());
    // A value that differs from the last one shown was set by other code since the last scaling,
    // so it becomes the new designed value. For example, a 12 px font shown as 18 is still 18 at
    // the next scaling, so the scaling starts from 12; had code set 14 meanwhile, 14 would be
    // taken as designed.
    if (designed.isValid() && shown.isValid() && shown.value<T>() == now)
        return designed.value<T>();
    o->setProperty(key, QVariant::fromValue(now));
    return now;
}

template <class T> void markShown(QObject *o, const char *key, const T &value)
{
    o->setProperty((QByteArray(key) + "Shown").constData(), QVariant::fromValue(value));
}

int fontPixels(const QWidget *w)
{
    const QFont f = w->font();
    if (f.pixelSize() > 0)
        return f.pixelSize();
    // A font set in points is converted at the widget's logical DPI: 9 pt at 96 dpi is 12 px.
    return static_cast<int>(std::lround(f.pointSizeF() * w->logicalDpiY() / 72.0));
}

void scaleFont(QWidget *w, const WindowScale &scale)
{
    const int designed = designedValue(w, "mozaranFont", fontPixels(w));
    // At least 1, so a tiny scale never asks for a zero-pixel font.
    const int shown = std::max(1, scale.units(designed));
    if (w->font().pixelSize() != shown) {
        QFont f = w->font();
        f.setPixelSize(shown);
        w->setFont(f);
    }
    // The shown value is read back from the widget, so the next designedValue compares against
    // what the widget really holds.
    markShown(w, "mozaranFont", fontPixels(w));
}

void scaleGeometry(QWidget *w, const WindowScale &scale)
{
    const QRect designed = designedValue(w, "mozaranRect", w->geometry());
    w->setGeometry(scale.units(designed));
    // A picture's size is its own, at the scale.
    if (auto *box = qobject_cast<PictureBox *>(w))
        box->setScale(scale);
    else if (auto *button = qobject_cast<GlyphButton *>(w))
        button->setScale(scale);
    markShown(w, "mozaranRect", w->geometry());
}

bool fixedSize(const QWidget *w) { return w->minimumSize() == w->maximumSize(); }

void scaleFixedSize(QWidget *w, const WindowScale &scale)
{
    const QSize designed = designedValue(w, "mozaranFixed", w->minimumSize());
    w->setFixedSize(scale.units(designed));
    markShown(w, "mozaranFixed", w->minimumSize());
}

void scaleLayout(QLayout *layout, const WindowScale &scale)
{
    const QMargins now = layout->contentsMargins();
    const QRect designedMargins = designedValue(
        layout, "mozaranMargins", QRect(QPoint(now.left(), now.top()), QPoint(now.right(), now.bottom())));
    const QMargins shownMargins(scale.units(designedMargins.left()), scale.units(designedMargins.top()),
                                scale.units(designedMargins.right()), scale.units(designedMargins.bottom()));
    layout->setContentsMargins(shownMargins);
    markShown(
        layout, "mozaranMargins",
        QRect(QPoint(shownMargins.left(), shownMargins.top()), QPoint(shownMargins.right(), shownMargins.bottom())));
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        const QSize now2(grid->horizontalSpacing(), grid->verticalSpacing());
        const QSize designed = designedValue(grid, "mozaranSpacing", now2);
        // A negative spacing counts as 0 before scaling.
        const QSize shown(scale.units(std::max(0, designed.width())), scale.units(std::max(0, designed.height())));
        grid->setHorizontalSpacing(shown.width());
        grid->setVerticalSpacing(shown.height());
        markShown(grid, "mozaranSpacing", shown);
    } else {
        const int designed = designedValue(layout, "mozaranSpacing", layout->spacing());
        const int shown = scale.units(std::max(0, designed));
        layout->setSpacing(shown);
        markShown(layout, "mozaranSpacing", shown);
    }
}

void scaleChildren(QWidget *parent, const WindowScale &scale, bool insideScrollArea)
{
    // Children placed by their own code, not by a layout or a scroll area.
    const bool handPlaced = !parent->layout() && !insideScrollArea;
    for (QObject *o : parent->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow())
            continue;
        // Only a font set on the widget itself is scaled; an inherited font already follows its
        // parent's.
        if (w->testAttribute(Qt::WA_SetFont))
            scaleFont(w, scale);
        // Below a layout or a scroll area the positions are not set by this code, so there only
        // picture boxes and fixed-size widgets with a positive width are rescaled.
        if (handPlaced)
            scaleGeometry(w, scale);
        else if (auto *box = qobject_cast<PictureBox *>(w))
            box->setScale(scale);
        else if (fixedSize(w) && w->minimumWidth() > 0)
            scaleFixedSize(w, scale);
        scaleChildren(w, scale, insideScrollArea || qobject_cast<QAbstractScrollArea *>(w));
    }
}

} // namespace

void setGameScale(QWidget *mainWindow, int percent) { mainWindow->setProperty(GameScaleKey, percent); }

WindowScale gameScaleOf(const QWidget *w)
{
    // The nearest ancestor carrying the percentage decides, together with that widget's device
    // pixel ratio; with none, a default WindowScale is returned.
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (const QVariant percent = p->property(GameScaleKey); percent.isValid())
            return WindowScale(percent.toInt(), p->devicePixelRatioF());
    return WindowScale();
}

void scaleWindow(QWidget *window, const WindowScale &scale)
{
    // A window never shown other than as designed is left exactly as its code built it.
    if (scale.designed() && !window->property("mozaranFont").isValid())
        return;
    scaleFont(window, scale);
    if (fixedSize(window))
        scaleFixedSize(window, scale);
    for (QLayout *layout : window->findChildren<QLayout *>())
        scaleLayout(layout, scale);
    scaleChildren(window, scale, false);
}

QPixmap scaledPixmap(const QImage &image, const WindowScale &scale)
{
    if (scale.designed())
        return QPixmap::fromImage(image);
    // The image is resampled to the size multiplied by real() and rounded, and the pixmap's device
    // pixel ratio comes from the scale.
    const QSize device(static_cast<int>(std::lround(image.width() * scale.real())),
                       static_cast<int>(std::lround(image.height() * scale.real())));
    QPixmap pixmap = QPixmap::fromImage(scaledNearest(image, device));
    pixmap.setDevicePixelRatio(scale.devicePixelRatio());
    return pixmap;
}

} // namespace mozaran
