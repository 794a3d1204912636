/*
 * Puts a position's block into the grid and copies its row's names, captions and X click areas
 * into the window's fields.
 */
#include "setup/block_setup.h"

namespace mozaran {

bool applyBlockSetup(int position, BoardGrid &grid, BlockSetup &fields)
{
    const BlockPositionRow *row = blockPositionRow(position);
    if (!row)
        return false;
    // The result needs no check here, because blockPositionRow above has already rejected every
    // position setBlockGrid would reject.
    setBlockGrid(grid, position);
    fields.ansFileName = row->ansFileName;
    fields.datFileName = row->datFileName;
    fields.patCaption = row->patCaption;
    fields.allCaption = row->allCaption;
    fields.xHitRects.assign(position);
    return true;
}

} // namespace mozaran
