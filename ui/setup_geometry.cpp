/*
 * Maps clicks on the board picture to block positions and X placements. BlockPositionScreenTable
 * gives each of positions 1..10 a star click rectangle and two translatable captions, and
 * blockPositionAt tests a pixel against those rectangles. An XHitRects keeps the click areas of
 * one position's X placements: assign() refills it for a position, and hit() and entry() read it
 * with 1-based numbers.
 */
#include "ui/setup_geometry.h"

#include <QtGlobal>

#include <stdexcept>

namespace mozaran {

// Row k holds position k + 1. QT_TRANSLATE_NOOP only marks each caption for translation extraction
// and leaves the string as written, so a viewer must translate it when it shows it.
const std::array<BlockPositionScreenRow, BlockPositionCount> BlockPositionScreenTable = {{
    {{105, 105, 129, 129},
     QT_TRANSLATE_NOOP("mozaran::RecordViewer", "完成形閲覧 KAZMO_01"),
     QT_TRANSLATE_NOOP("mozaran::RecordViewer", "全解答閲覧 KAZMO_01")},
    {{30, 30, 54, 54},
     QT_TRANSLATE_NOOP("mozaran::RecordViewer", "完成形閲覧 KAZMO_02"),
     QT_TRANSLATE_NOOP("mozaran::RecordViewer", "全解答閲覧 KAZMO_02")},
    {{55, 55, 74, 79},
     QT_TRANSLATE_NOOP("mozaran::RecordViewer", "完成形閲覧 KAZMO_03"),
     QT_TRANSLATE_NOOP("mozaran::RecordViewer", "全解答閲覧 KAZMO_03")},
    {{80, 80, 104, 104},
     QT_TRANSLATE_NOOP("mozaran::RecordViewer", "完成形閲覧 KAZMO_04"),
     QT_TRANSLATE_NOOP("mozaran::RecordViewer", "全解答閲覧 KAZMO_04")},
    {{30, 105, 54, 129},
     QT_TRANSLATE_NOOP("mozaran::RecordViewer", "完成形閲覧 KAZMO_05"),
     QT_TRANSLATE_NOOP("mozaran::RecordViewer", "全解答閲覧 KAZMO_05")},
    {{55, 105, 79, 129},
     QT_TRANSLATE_NOOP("mozaran::RecordViewer", "完成形閲覧 KAZMO_06"),
     QT_TRANSLATE_NOOP("mozaran::RecordViewer", "全解答閲覧 KAZMO_06")},
    {{80, 105, 104, 129},
     QT_TRANSLATE_NOOP("mozaran::RecordViewer", "完成形閲覧 KAZMO_07"),
     QT_TRANSLATE_NOOP("mozaran::RecordViewer", "全解答閲覧 KAZMO_07")},
    {{30, 55, 54, 79},
     QT_TRANSLATE_NOOP("mozaran::RecordViewer", "完成形閲覧 KAZMO_08"),
     QT_TRANSLATE_NOOP("mozaran::RecordViewer", "全解答閲覧 KAZMO_08")},
    {{30, 80, 54, 104},
     QT_TRANSLATE_NOOP("mozaran::RecordViewer", "完成形閲覧 KAZMO_09"),
     QT_TRANSLATE_NOOP("mozaran::RecordViewer", "全解答閲覧 KAZMO_09")},
    {{55, 80, 79, 104},
     QT_TRANSLATE_NOOP("mozaran::RecordViewer", "完成形閲覧 KAZMO_10"),
     QT_TRANSLATE_NOOP("mozaran::RecordViewer", "全解答閲覧 KAZMO_10")},
}};

const BlockPositionScreenRow *blockPositionScreen(int position)
{
    // Positions are 1-based, so 0 and 11 both give nullptr rather than an index outside the table.
    if (position < 1 || position > BlockPositionCount)
        return nullptr;
    return &BlockPositionScreenTable[position - 1];
}

int blockPositionAt(int px, int py)
{
    // The BoardRect test comes first, so a pixel off the board gives 0 even before any rectangle
    // is tried. On the board, the lowest-numbered rectangle holding the pixel wins.
    if (!BoardRect.contains(px, py))
        return 0;
    for (int p = 1; p <= BlockPositionCount; ++p)
        if (BlockPositionScreenTable[p - 1].clickRect.contains(px, py))
            return p;
    return 0;
}

void XHitRects::assign(int position)
{
    XPlacementList list = xPlacementsOf(position);
    // An empty list returns early, so the entries, count() and position() of the previous assign()
    // stay as they were.
    if (list.empty())
        return;
    // Entry i + 1 is the click area of the cell at the placement's centre. Slots past the new
    // count keep older rectangles, but count_ hides them.
    for (int i = 0; i < list.size(); ++i)
        rects_[i] = cellClickArea(list[i].centre.x, list[i].centre.y);
    count_ = list.size();
    position_ = position;
}

Rect XHitRects::entry(int k) const
{
    // Numbering is 1-based: entry(1) is rects_[0]. With count 0, every k throws.
    if (k < 1 || k > count_)
        throw std::out_of_range("XHitRects entry out of use");
    return rects_[k - 1];
}

int XHitRects::hit(int px, int py) const
{
    // Entries are tried from 1 upward, so if two areas overlap, the lower number wins.
    for (int k = 1; k <= count_; ++k)
        if (rects_[k - 1].contains(px, py))
            return k;
    return 0;
}

} // namespace mozaran
