// What the block and X setup looks like on the screen: where the stars of the
// ten block positions and of the X placements are clicked on the board
// picture, and the captions of the two viewers of each block position.
#pragma once

#include "setup/block_positions.h"
#include "setup/x_placements.h"
#include "ui/board_geometry.h"

#include <array>
#include <string>

namespace mozaran {

struct BlockPositionScreenRow {
    // Star click area on the board picture; position 3's is narrower than its cell.
    Rect clickRect;
    // The viewers' captions, each marked for translation under "mozaran::RecordViewer".
    std::string patCaption; // saved-forms viewer caption
    std::string allCaption; // all-answers viewer caption
};

// Indexed by position - 1, as BlockPositionTable.
extern const std::array<BlockPositionScreenRow, BlockPositionCount> BlockPositionScreenTable;

// The row of a position 1..10, or nullptr for any other number.
const BlockPositionScreenRow *blockPositionScreen(int position);

// The star click: the position whose click rectangle holds pixel (px, py) of
// the board picture, testing positions 1..10 in order; 0 for a point outside
// BoardRect or in no rectangle.
int blockPositionAt(int px, int py);

// The click areas of the X placements of the current block position.
// assign() fills entries 1..n for a position with n placements. Entries above
// n may hold rectangles of an earlier, longer list, but nothing here reads
// them: entry() and hit() only see 1..count().
class XHitRects {
public:
    static constexpr int Capacity = MaxXPlacements;

    // Writes entries 1..n from the centre cells of the position's list and
    // remembers the position. A position outside 1..10 changes nothing.
    void assign(int position);

    // The position of the last assign(), 0 before any.
    int position() const { return position_; }
    // n, the number of entries in use.
    int count() const { return count_; }
    // Entry k, 1 <= k <= count(); throws std::out_of_range otherwise.
    Rect entry(int k) const;
    // The first k in 1..count() whose entry holds pixel (px, py), or 0.
    int hit(int px, int py) const;

private:
    std::array<Rect, Capacity> rects_{};
    int count_ = 0;
    int position_ = 0;
};

} // namespace mozaran
