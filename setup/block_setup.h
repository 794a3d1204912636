// SetBlock's work on the main window's fields, without the painting.
#pragma once

#include "setup/block_positions.h"
#include "setup/x_placements.h"

#include <string>

namespace mozaran {

// The fields a block setup writes besides the grid.
struct BlockSetup {
    std::string ansFileName;
    std::string datFileName;
    std::string patCaption;
    std::string allCaption;
    XHitRects xHitRects;
};

// Rebuilds the grid for `position` (setBlockGrid) and sets the file names,
// captions and X click areas from its row. A position outside 1..10 changes
// nothing and returns false. The caller resets the piece state before and
// repaints the board after.
bool applyBlockSetup(int position, BoardGrid &grid, BlockSetup &fields);

} // namespace mozaran
