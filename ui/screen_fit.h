// Where windows open. A saved window place is the window's outer top-left
// corner, frame and title bar included, as Windows keeps a window's place, and
// it is restored with that meaning, so a place written at one close comes back
// to the pixel at the next start. A window opens with its title bar where the
// player can reach it: a saved place is kept exactly while its title bar lies
// on one of the screens' available areas, and only otherwise goes to the
// nearest place on a screen.
//
// Under X11 a window's frame is known only once the window manager has
// framed it, so a place is set before the window shows (the window manager
// puts the frame there) and checked again with the real frame once it has
// one. Without a window manager frame and window are the same.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace mozaran {

// The strip along a frame's top edge that must lie on a screen for the title
// bar to count as reachable: this many rows (a title bar or a little more),
// and TitleGripWidth pixels of its width, or all of it when it is narrower.
constexpr int TitleGripHeight = 24;
constexpr int TitleGripWidth = 100;

// Whether the title bar of a window whose frame is `frame` lies on one of `areas`.
bool titleBarReachable(const QRect &frame, const QList<QRect> &areas);
// The same for a frame given by its corner and size, which may reach past
// what a QRect holds (a saved place near the largest int).
bool titleBarReachable(QPoint topLeft, QSize size, const QList<QRect> &areas);

// Where a window whose frame has `size` and its top-left corner at `saved`
// opens: `saved` while its title bar is reachable there; else the nearest
// place at which the frame lies wholly in one of `areas` (its top-left
// corner at the area's where it is larger). Empty areas are ignored; with none
// left, `saved`.
QPoint reachablePosition(QPoint saved, QSize size, const QList<QRect> &areas);

// Where a window that has no place of its own opens next to the frame `owner`,
// within `area`: on the side (right, left, below, above) with room for
// `minimum` that shows the most of it, as large as `preferred` where the room
// allows. With no such side: without `keepClear`, centred in `area` at
// `preferred` cut to the area; with it (the part of the owner that must stay
// in view, the board), on the side of `keepClear` with room for `least` (by
// default `minimum`) that shows the most, else at `least` where it covers the
// least of `keepClear`. Frame rectangles.
QRect besideRect(const QRect &owner, QSize preferred, QSize minimum, const QRect &area, const QRect &keepClear = {},
                 QSize least = {});

// The frame corner at which `window`, at its own size, opens beside `owner` by
// besideRect, and beside those of `others` that are open, as if part of the owner.
QPoint besidePlace(QWidget *window, const QWidget *owner, const QRect &keepClear,
                   const QList<const QWidget *> &others = {});

// Whether `window`'s place is still to be checked against its real frame.
bool frameCheckPending(const QWidget *window);

// The screens' available areas, the primary screen's first.
QList<QRect> availableAreas();

// Opens windows at their places and tells the place to record.
class ScreenPlacement {
public:
    // Puts `window`, before it shows, with its frame's top-left corner at
    // `saved`, or the nearest reachable place (see reachablePosition).
    void apply(QWidget *window, QPoint saved);
    // apply() for a resizable window: it opens at `preferred` where that
    // fits from its place to the edges of the screen, else smaller, down to
    // its minimum size.
    void applySized(QWidget *window, QPoint saved, QSize preferred);
    // For a window with no saved place: next to `owner`'s frame on owner's
    // screen (see besideRect), sized between `minimum` and `preferred`; with
    // no room there, clear of `keepClear` down to the window's minimum size.
    void applyBeside(QWidget *window, const QWidget *owner, QSize preferred, QSize minimum,
                     const QRect &keepClear = {});
    // The place to record for `window`: its frame's top-left corner now.
    QPoint toRecord(const QWidget *window) const;
};

} // namespace mozaran
