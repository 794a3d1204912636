// The picture stock: the four read-only pictures that every piece icon,
// orientation picture, star mark and panel on screen is copied from, and the
// start pictures of the board picture and the palette. All of it is drawn here
// by code, once, at start-up.
//
// Layouts (rectangles right and bottom exclusive):
// - PenVect, 320 x 320: 8 x 8 tiles of 40 x 40, white frame, black inside.
//   Orientation o of palette piece p lies in tile column strip.left/40 + o % 4,
//   row strip.top/40 + o / 4; the anchor cell is yellow. Tile (6, 7) holds the
//   X, tile (7, 7) the star in (281, 281, 304, 304).
// - ImgPIcon, 90 x 330: icon row s is palette slot s; column 0 available,
//   column 1 pressed, column 2 used.
// - ImgVect, 170 x 116: the empty orientation panel titled "駒方向選択".
// - ImgClrBmp, 404 x 202: an empty 8 x 8 board with the ten block-position
//   stars in its left half and without them in its right half.
#pragma once

#include "ui/picture.h"

#include <QImage>
#include <QString>

namespace mozaran {

struct PictureStock {
    Picture PenVect;   // orientation atlas
    Picture ImgPIcon;  // icon strip
    Picture ImgVect;   // empty orientation panel
    Picture ImgClrBmp; // star board
};

// The stock, drawn on first use and unchanged afterwards.
const PictureStock &Stock();
// Redraws the empty orientation panel's title ("駒方向選択") in the language shown.
void SetOrientationPanelTitle(const QString &title);

Picture DrawOrientationAtlas();
Picture DrawIconStrip();
Picture DrawOrientationPanel();
Picture DrawStarBoard();

// The board picture of psChooseBlock and the palette with every piece available.
Picture StartBoardPicture();
Picture StartPalette();

constexpr Rect StarTileRect{281, 281, 304, 304};
constexpr Rect StarBoardSource{0, 0, 200, 200};
constexpr Rect PanelSource{0, 0, 169, 115};
// The inside of the panel's upper box, which holds its title.
constexpr Rect PanelTitleSource{5, 5, 165, 29};
constexpr Rect PanelRect{395, 189, 565, 304};
constexpr Rect PaletteColumnRect{0, 0, 29, 329};

// The atlas strip of palette piece p (0..10) and the panel area it is copied onto.
Rect OrientationStrip(int p);
Rect PanelAreaOf(int p);

// The tile of orientation o of palette piece p in the atlas.
Rect AtlasTile(int p, int o);

// Colours of the 16-colour artwork; V, U, F and I differ from the board colours.
Rgb AtlasColor(int p);
Rgb IconColor(int p);

// Button glyphs: the word in coloured bitmap lettering, or in black for the
// disabled look; both 28 x 28 with a transparent background.
QImage WordGlyph(const char *word, QColor colour);
QImage HebiGlyph();   // the block-position emblem
QImage AbortGlyph();  // coloured squares
QImage EturanGlyph(); // the cyan box, 32 x 32

} // namespace mozaran
