// The game's other windows at the main window's size. The main window keeps
// its WindowScale on itself; a window it opens, and a box it asks with, reads
// that scale and shows its controls at their designed places, sizes, fonts
// and spacings times the scale, its pictures enlarged by repeating pixels.
#pragma once

#include "ui/window_scale.h"

#include <QPixmap>

class QImage;
class QWidget;

namespace mozaran {

// Marks `mainWindow` as shown at `percent`, for the windows it opens.
void setGameScale(QWidget *mainWindow, int percent);
// The scale kept by `w` or the nearest of its parents that keeps one; the designed size when none does.
WindowScale gameScaleOf(const QWidget *w);

// Shows `window` at `scale`. A control's designed value is the one its own
// code last gave it: a value set anew since the last call (a text of another
// language, a size chosen again) is taken as designed, so calling this after
// every such change keeps the window true. Places and sizes are scaled for
// controls placed by hand, fonts for every control that has its own, margins
// and spacings for every layout; PictureBox and GlyphButton take the scale.
void scaleWindow(QWidget *window, const WindowScale &scale);

// `image` enlarged by `scale`, pixels repeated, for a label.
QPixmap scaledPixmap(const QImage &image, const WindowScale &scale);

} // namespace mozaran
