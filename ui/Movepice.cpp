/*
 * Builds the piece sprite that follows the mouse and draws it over the board picture, then erases
 * it. SetGeometry turns an orientation's cell offsets into a box centred in the 124 x 124 mask
 * area, plus one square per cell. MakePice then paints the OR and AND masks from those squares.
 * DrawSprite saves the background, composites the result and copies it onto the board. EraseSprite
 * puts back the saved background. The single TMakeMovePice holds the masks and the saved
 * background, so every EraseSprite has to follow the DrawSprite whose area it restores.
 */
#include "ui/Movepice.h"

#include <algorithm>

namespace mozaran {

namespace {

constexpr int Pitch = 25;
constexpr int SquareSize = 22;
// The sprite never covers the board picture's last column or last row.
constexpr int RightLimit = 597;
constexpr int BottomLimit = 331;

// Argument order of the sprite's copies: destination first, as they read in the drawing steps.
void blit(Picture &dst, const Rect &dstRect, const Picture &src, const Rect &srcRect, CopyMode mode)
{
    dst.copyFrom(src, srcRect, dstRect, mode);
}

} // namespace

TMakeMovePice::TMakeMovePice()
    : MoveXor(WorkPictureSize, WorkPictureSize), MoveAnd(WorkPictureSize, WorkPictureSize),
      MoveOld(WorkPictureSize, WorkPictureSize), MoveImg(WorkPictureSize, WorkPictureSize)
{
}

// Example: an orientation with cell offsets giving dx up to 1 and dy from -1 to 1 has columns 2,
// rows 3 and above 1. That makes w = 49 and h = 74, so x0 = (124 - 49) / 2 = 37 and y0 = 25. The
// anchor's square then starts at (38, 51), and the sprite is drawn 25 pixels higher than the
// pointer's row.
bool TMakeMovePice::SetGeometry(int piece, int orientation, SpriteFields &sprite)
{
    if (piece < 0 || piece >= PalettePieceCount || orientation < 0 || orientation > OrientationCount[piece])
        return false;

    const Offsets &offsets = OrientationTable[piece][orientation];
    // Slot 0 stays (0, 0) for the anchor, so the spans and squares include it alongside the four
    // offset cells.
    std::array<int, 5> dxs{0, 0, 0, 0, 0}, dys{0, 0, 0, 0, 0};
    for (int c = 0; c < 4; ++c) {
        dxs[c + 1] = offsetDx(offsets[c]);
        dys[c + 1] = offsetDy(offsets[c]);
    }
    const int columns = *std::max_element(dxs.begin(), dxs.end()) + 1;
    const int minDy = *std::min_element(dys.begin(), dys.end());
    const int rows = *std::max_element(dys.begin(), dys.end()) - minDy + 1;
    const int above = -minDy;

    const int w = Pitch * columns - 1, h = Pitch * rows - 1;
    // Integer division rounds the centring down, so an odd leftover puts the extra pixel on the
    // right and bottom.
    const int x0 = (MaskRect.width() - w) / 2, y0 = (MaskRect.height() - h) / 2;
    BoxLeft = x0;
    BoxRight = x0 + w;
    BoxTop = y0;
    BoxBottom = y0 + h;

    for (int c = 0; c < 5; ++c) {
        const int left = x0 + 1 + Pitch * dxs[c], top = y0 + 1 + Pitch * (dys[c] + above);
        SquareRects[c] = {left, top, left + SquareSize, top + SquareSize};
    }
    HandleRect = SquareRects[0];

    sprite.SpriteOffsetX = 0;
    sprite.SpriteOffsetY = -Pitch * above;
    sprite.SpriteWidth = w;
    sprite.SpriteHeight = h;
    return true;
}

void TMakeMovePice::MakePice(int piece, int orientation, SpriteFields &sprite)
{
    if (!SetGeometry(piece, orientation, sprite))
        return;
    sprite.SpriteBox = {BoxLeft, BoxTop, BoxRight, BoxBottom};
    PaintXorMask();
    PaintAndMask(piece);
}

// A black background leaves the board unchanged under OR, and white squares turn those pixels
// fully white, ready for the AND mask to colour them.
void TMakeMovePice::PaintXorMask()
{
    MoveXor.fillRect(MaskRect, Black);
    for (const Rect &r : SquareRects)
        MoveXor.fillRect(r, White);
}

// White outside the squares leaves the board unchanged under AND. Inside the squares, AND with the
// already white pixels gives exactly the piece colour. The anchor square is painted last so that
// it shows the handle colour.
void TMakeMovePice::PaintAndMask(int piece)
{
    MoveAnd.fillRect(MaskRect, White);
    for (const Rect &r : SquareRects)
        MoveAnd.fillRect(r, PieceColor[piece]);
    MoveAnd.fillRect(HandleRect, HandleColor);
}

TMakeMovePice &MakeMovePice()
{
    static TMakeMovePice instance;
    return instance;
}

void DrawSprite(Picture &mainImg, TMakeMovePice &maker, SpriteFields &sprite, int x, int y)
{
    x = std::clamp(x, 0, mainImg.width() - 1);
    y = std::clamp(y, 0, mainImg.height() - 1);

    // The box is placed 10 pixels up and to the left of the pointer plus the stored offsets. Every
    // side that would pass the edge is cut off and the source is trimmed by the same amount. For
    // example, dest.left = -7 becomes 0 and the source starts 7 pixels further into the box, so
    // both rectangles keep the same size.
    Rect source = sprite.SpriteBox;
    Rect dest;
    dest.left = x + sprite.SpriteOffsetX - 10;
    dest.top = y + sprite.SpriteOffsetY - 10;
    dest.right = dest.left + sprite.SpriteWidth;
    dest.bottom = dest.top + sprite.SpriteHeight;

    if (dest.left < 0) {
        source.left = maker.BoxLeft - dest.left;
        dest.left = 0;
    }
    if (dest.right > RightLimit) {
        source.right = maker.BoxRight - (dest.right - RightLimit);
        dest.right = RightLimit;
    }
    if (dest.top < 0) {
        source.top = maker.BoxTop - dest.top;
        dest.top = 0;
    }
    if (dest.bottom > BottomLimit) {
        source.bottom = maker.BoxBottom - (dest.bottom - BottomLimit);
        dest.bottom = BottomLimit;
    }
    sprite.SpriteSource = source;

    // Order matters: the background must be saved into MoveOld before mainImg is overwritten, or
    // the erase would bring back the sprite itself.
    blit(maker.MoveOld, source, mainImg, dest, CopyMode::Copy);
    blit(maker.MoveImg, source, mainImg, dest, CopyMode::Copy);
    blit(maker.MoveImg, source, maker.MoveXor, source, CopyMode::Or);
    blit(maker.MoveImg, source, maker.MoveAnd, source, CopyMode::And);
    blit(mainImg, dest, maker.MoveImg, source, CopyMode::Copy);
    sprite.SpriteDest = dest;
}

// Restores only SpriteDest, from the clipped SpriteSource recorded by the last draw. Calling it
// without a draw in between restores the same area again.
void EraseSprite(Picture &mainImg, const TMakeMovePice &maker, const SpriteFields &sprite)
{
    blit(mainImg, sprite.SpriteDest, maker.MoveOld, sprite.SpriteSource, CopyMode::Copy);
}

} // namespace mozaran
