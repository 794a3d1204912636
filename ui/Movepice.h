// The drag sprite: a piece in hand that follows the mouse over the board picture.
//
// The sprite is built once per drag into two 124 x 124 masks: an OR mask (the
// five cell squares white on black) and an AND mask (the squares in the piece's
// board colour, the anchor yellow, on white). Each drawing saves the background
// under the sprite into MoveOld, composites background | OR & AND in MoveImg and
// copies that onto the board picture, so the board picture is touched by at most
// two copies per movement (the erase and the draw) and never flickers.
//
// Geometry: for an orientation spanning n columns and m rows, the box is
// (25n - 1) x (25m - 1) centred in MaskRect; the cell in span column i, row j
// gets the 22 x 22 square two pixels in from (x0 + 25i, y0 + 25j) minus one.
// The anchor lies in the span's first column, k rows below its top, so the box
// is drawn 25k pixels above the pointer's row.
#pragma once

#include "ui/picture.h"

#include <array>

namespace mozaran {

// The painted part of the work pictures.
constexpr Rect MaskRect{0, 0, 124, 124};
constexpr int WorkPictureSize = 153;
constexpr Rgb HandleColor{255, 255, 0};

// The sprite geometry and position that the main window keeps.
struct SpriteFields {
    Rect SpriteDest;       // where on the board picture the sprite was last drawn
    Rect SpriteBox;        // the sprite's bounding box inside the work pictures
    Rect SpriteSource;     // the part of SpriteBox last drawn (smaller when clipped)
    int SpriteOffsetX = 0; // box offset from the pointer, before the fixed -10
    int SpriteOffsetY = 0;
    int SpriteWidth = 0;
    int SpriteHeight = 0;
};

class TMakeMovePice {
public:
    TMakeMovePice();

    Picture MoveXor; // OR mask
    Picture MoveAnd; // AND mask
    Picture MoveOld; // the background saved from under the sprite
    Picture MoveImg; // where the sprite is composited

    std::array<Rect, 5> SquareRects; // the anchor's square first
    Rect HandleRect;                 // the anchor's square
    int BoxLeft = 0, BoxRight = 0, BoxTop = 0, BoxBottom = 0;

    // Builds the geometry of `orientation` of palette piece `piece`, stores the box in
    // sprite.SpriteBox and paints both masks. Does nothing for a piece outside 0..10 or
    // an orientation beyond the piece's count: there is no sprite to build for them.
    void MakePice(int piece, int orientation, SpriteFields &sprite);

    // Fills SquareRects, HandleRect, the box and the offsets and size in `sprite`.
    // False, with nothing changed, for a piece or orientation that has no sprite.
    bool SetGeometry(int piece, int orientation, SpriteFields &sprite);

    void PaintXorMask();
    void PaintAndMask(int piece);
};

// The one sprite builder of the program.
TMakeMovePice &MakeMovePice();

// Draws the sprite for the pointer (x, y) of mainImg: saves what it covers into
// MoveOld, composites in MoveImg and copies the result onto mainImg, clipped so
// that it never covers the picture's last column or row. Records SpriteSource and
// SpriteDest for the erase. A pointer off the picture (a grabbed mouse reports
// such points) is drawn as at the nearest point on it.
void DrawSprite(Picture &mainImg, TMakeMovePice &maker, SpriteFields &sprite, int x, int y);

// Puts back what the last drawing covered.
void EraseSprite(Picture &mainImg, const TMakeMovePice &maker, const SpriteFields &sprite);

} // namespace mozaran
