// The X placements of each block position and the arithmetic of choosing one.
//
// An X placement is named by its centre cell (x, y), 1 <= x, y <= 6; the X
// covers the centre and its four neighbours. Each block position has a fixed
// list of placements, numbered k = 1..n in list order, one per class of
// valid X placements under the block's own symmetries. A placement carries
// its answer range (record numbers from 0, last included, in the position's
// all-answers file), the label shown with it, its four-digit code stored with
// every completed form, and whether block and X together are symmetric about
// the main diagonal.
#pragma once

#include "core/board.h"
#include "setup/block_positions.h"

#include <array>
#include <string>
#include <string_view>

namespace mozaran {

struct XPlacementRow {
    int position; // 1..10
    int number;   // k, 1..n within the position
    BoardCell centre;
    int rangeFirst;
    int rangeLast;          // included
    std::string rangeLabel; // "(First+1-Last+1)"
    std::string xCode;      // position and number as two digits each, "0103"
    bool diagonal;          // block and X symmetric about the main diagonal
};

constexpr int XPlacementTotal = 152;
// The largest number of placements of one position (position 8).
constexpr int MaxXPlacements = 26;

// All rows, position by position, each position's rows in placement order.
extern const std::array<XPlacementRow, XPlacementTotal> XPlacementTable;

// The rows of one position; index i holds placement number i + 1.
class XPlacementList {
public:
    XPlacementList() = default;
    XPlacementList(const XPlacementRow *first, int count) : first_(first), count_(count) {}
    const XPlacementRow *begin() const { return first_; }
    const XPlacementRow *end() const { return first_ + count_; }
    int size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const XPlacementRow &operator[](int i) const { return first_[i]; }

private:
    const XPlacementRow *first_ = nullptr;
    int count_ = 0;
};

// The list of a position 1..10; empty for any other number.
XPlacementList xPlacementsOf(int position);

// Placement k (1-based) of a position, or nullptr when there is none.
const XPlacementRow *xPlacement(int position, int k);

// True when `code` is the code of an X placement whose block and X are
// symmetric about the main diagonal: its forms count mirrored as well.
bool diagonalCode(std::string_view code);

// XCode as stored: the four code digits in ASCII, then zero bytes.
using XCodeField = std::array<char, 8>;
XCodeField xCodeField(const XPlacementRow &row);

// What the last X choice leaves on the main window.
struct XChoice {
    int rangeFirst = 0;
    int rangeLast = 0;
    std::string rangeLabel;
    XCodeField xCode{};
    bool diagonalFlipAllowed = false;
};

// SetX: writes 'X' into the five cells of placement k of `position` and sets
// every field of `choice` from its row. Returns false, changing nothing, when
// the position has no placement k. The grid is assumed to hold that
// position's block and nothing on the X's cells.
bool setX(int position, int k, BoardGrid &grid, XChoice &choice);

} // namespace mozaran
