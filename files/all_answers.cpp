/*
 * Turns lists of stored boards into all-answers bytes and back, checks the piece shapes of a
 * board, arranges enumerated answer groups into file order by a catalogue layout, and checks a
 * whole file against such a layout. arrangeCatalogue collects every disagreement before returning
 * any records, and concatenates the groups by increasing range start. encodeAllAnswers then
 * numbers them from 1. findAllAnswersFault decodes the bytes and checks each record's board with
 * findBoardFault. Only then does it check repeats, mirror pairs and order within each range.
 */
#include "files/all_answers.h"

#include <algorithm>
#include <istream>
#include <map>
#include <stdexcept>

namespace mozaran {

namespace {

std::string cellText(BoardCell c) { return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")"; }

std::string recordText(std::size_t k) { return "record " + std::to_string(k); }

// The last byte of each GridStride-long column is a sentinel; with a stride of s that is indexes
// s-1, 2s-1 and so on.
bool isSentinelIndex(int i) { return i % GridStride == GridStride - 1; }

// The first fault of one board against its block and X, or an empty string.
std::string findBoardFault(const StoredBoard &board, BoardCell block, BoardCell centre)
{
    // Only the block marks of this image are compared below; other cells need only hold some piece
    // code.
    BoardGrid expected = InitialBoardImage;
    for (BoardCell c : blockCells(block))
        expected[cellIndex(c.x, c.y)] = CellBlock;
    for (int i = 0; i < StoredBoardSize; ++i) {
        const std::uint8_t b = board[i];
        if (isSentinelIndex(i)) {
            if (b != CellBorder)
                return "byte " + std::to_string(i) + " is not the column sentinel";
            continue;
        }
        // Column and row come from the stride, and are used only to name the cell in messages.
        const BoardCell cell{i / GridStride, i % GridStride};
        // The block must be exactly where expected: a non-block byte inside it or a block byte
        // outside it both fail.
        if ((expected[i] == CellBlock) != (b == CellBlock))
            return expected[i] == CellBlock ? "block cell " + cellText(cell) + " is not the block"
                                            : "cell " + cellText(cell) + " holds the block outside it";
        if (b != CellBlock && pieceOfCode(b) < 0)
            return "cell " + cellText(cell) + " holds no piece";
    }
    // The shape check comes last, once every byte is known to be a sentinel, the block or a piece
    // code.
    if (std::string broken = findBrokenPiece(board); !broken.empty())
        return broken;
    const auto x = xCells(centre);
    for (BoardCell c : x)
        if (board[cellIndex(c.x, c.y)] != 'X') {
            // The first X byte in index order is taken as the cell one column left of the actual
            // centre, in the same row, hence the +1 on x in the message.
            int first = 0;
            while (board[first] != 'X')
                ++first;
            return "X centred at " + cellText({first / GridStride + 1, first % GridStride}) +
                   " in the range of the placement centred at " + cellText(centre);
        }
    return {};
}

} // namespace

AllAnswerRecord makeAllAnswerRecord(std::uint16_t number, const StoredBoard &board)
{
    AllAnswerRecord r;
    // Least significant byte first: number 300 gives bytes 44 and 1.
    r.bytes[0] = static_cast<std::uint8_t>(number & 0xff);
    r.bytes[1] = static_cast<std::uint8_t>(number >> 8);
    // The spare byte is always 0, so equal boards and numbers give equal bytes.
    r.bytes[2] = 0;
    std::copy(board.begin(), board.end(), r.bytes.begin() + AllAnswerBoardOffset);
    return r;
}

std::string encodeAllAnswers(const std::vector<StoredBoard> &boards)
{
    // Record k is numbered k + 1, so 65535 boards is the most; a 65536th would get number 0.
    if (boards.size() > 0xffff)
        throw std::length_error("encodeAllAnswers: more answers than the number field can count");
    std::string out;
    out.reserve(boards.size() * AllAnswerRecordSize);
    for (std::size_t k = 0; k < boards.size(); ++k) {
        const auto r = makeAllAnswerRecord(static_cast<std::uint16_t>(k + 1), boards[k]);
        out.append(reinterpret_cast<const char *>(r.bytes.data()), r.bytes.size());
    }
    return out;
}

std::vector<AllAnswerRecord> decodeAllAnswers(std::string_view bytes)
{
    std::vector<AllAnswerRecord> records;
    // Integer division drops a trailing partial record: 150 bytes give 2 records and 2 ignored
    // bytes.
    const std::size_t n = bytes.size() / AllAnswerRecordSize;
    records.reserve(n);
    for (std::size_t k = 0; k < n; ++k)
        records.push_back(AllAnswerRecord::fromBytes(bytes.data() + k * AllAnswerRecordSize));
    return records;
}

std::vector<AllAnswerRecord> readAllAnswers(std::istream &in)
{
    std::vector<AllAnswerRecord> records;
    char buffer[AllAnswerRecordSize];
    // A short final read fails the stream, so an incomplete last record is not pushed.
    while (in.read(buffer, sizeof buffer))
        records.push_back(AllAnswerRecord::fromBytes(buffer));
    return records;
}

std::string findBrokenPiece(const StoredBoard &board)
{
    for (int p = 0; p < PieceCount; ++p) {
        const auto letter = static_cast<std::uint8_t>(PieceLetters[p]);
        std::vector<int> cells;
        for (int i = 0; i < StoredBoardSize; ++i)
            if (board[i] == letter)
                cells.push_back(i);
        const std::string name = std::string("piece ") + PieceLetters[p];
        if (cells.size() != 5)
            return name + " covers " + std::to_string(cells.size()) + " cells";
        // Cells were collected in increasing index, so these offsets are positive and ascending,
        // matching the sorted table below.
        std::array<int, 4> offsets{};
        for (int j = 0; j < 4; ++j)
            offsets[j] = cells[j + 1] - cells[0];
        bool shaped = false;
        // OrientationCount[p] is used here as the last orientation index, inclusive.
        for (int o = 0; o <= OrientationCount[p] && !shaped; ++o) {
            std::array<int, 4> table{};
            for (int j = 0; j < 4; ++j)
                table[j] = OrientationTable[p][o][j];
            std::sort(table.begin(), table.end());
            shaped = table == offsets;
        }
        if (!shaped)
            return name + " is not in its shape";
    }
    return {};
}

std::optional<std::vector<StoredBoard>> arrangeCatalogue(const std::vector<AnswerGroup> &groups,
                                                         const CatalogueLayout &layout,
                                                         std::vector<std::string> &disagreements)
{
    // Only disagreements added by this call decide the result; entries the caller passed in are
    // left alone.
    const std::size_t before = disagreements.size();
    auto groupAt = [&](BoardCell centre) {
        return std::find_if(groups.begin(), groups.end(), [&](const AnswerGroup &g) { return g.centre == centre; });
    };
    for (std::size_t i = 0; i < layout.groups.size(); ++i) {
        const auto &placement = layout.groups[i];
        const std::string name = "placement " + std::to_string(i + 1) + " " + cellText(placement.centre);
        const auto g = groupAt(placement.centre);
        if (g == groups.end()) {
            disagreements.push_back(name + ": not the canonical member of a class of X placements");
            continue;
        }
        // Computed as long so that last < first gives a negative size instead of wrapping; the
        // message shows it as 0.
        const long size = static_cast<long>(placement.last) - placement.first + 1;
        if (size != static_cast<long>(g->answers.size()))
            disagreements.push_back(name + ": range " + std::to_string(placement.first) + ".." +
                                    std::to_string(placement.last) + " holds " + std::to_string(std::max(size, 0L)) +
                                    " records, there are " + std::to_string(g->answers.size()) + " answers");
        if (placement.diagonal != g->imagesShareCentre)
            disagreements.push_back(name + ": the diagonal flag says " + (placement.diagonal ? "yes" : "no") +
                                    ", the symmetry of block and X says " + (g->imagesShareCentre ? "yes" : "no"));
    }
    for (const auto &g : groups) {
        const bool listed = std::any_of(layout.groups.begin(), layout.groups.end(),
                                        [&](const CatalogueGroupLayout &p) { return p.centre == g.centre; });
        if (!listed)
            disagreements.push_back("the X placement centred at " + cellText(g.centre) + " (" +
                                    std::to_string(g.answers.size()) + " answers) has no row");
    }
    // Ranges must follow one another from 0 in order of their start. For example, 0..4 then 6..9
    // reports "expected 5", and an overlapping range is reported in the same way.
    std::vector<const CatalogueGroupLayout *> byRange;
    for (const auto &placement : layout.groups)
        byRange.push_back(&placement);
    std::stable_sort(byRange.begin(), byRange.end(),
                     [](const CatalogueGroupLayout *a, const CatalogueGroupLayout *b) { return a->first < b->first; });
    int next = 0;
    for (const auto *placement : byRange) {
        if (placement->first != next) {
            // The pointer difference gives the placement's position in layout order, reported
            // 1-based.
            const auto index = static_cast<std::size_t>(placement - layout.groups.data());
            disagreements.push_back("placement " + std::to_string(index + 1) + " " + cellText(placement->centre) +
                                    ": range starts at " + std::to_string(placement->first) + ", expected " +
                                    std::to_string(next));
        }
        next = placement->last + 1;
    }
    if (disagreements.size() != before)
        return std::nullopt;

    std::vector<StoredBoard> records;
    for (const auto *placement : byRange) {
        // Every centre was found above, otherwise a disagreement was added and the function
        // returned, so this lookup does not reach groups.end().
        const auto &answers = groupAt(placement->centre)->answers;
        records.insert(records.end(), answers.begin(), answers.end());
    }
    return records;
}

std::string findAllAnswersFault(std::string_view bytes, const CatalogueLayout &layout)
{
    // The total expected record count, where a range with last < first counts as empty.
    std::size_t expected = 0;
    for (const auto &g : layout.groups)
        expected += static_cast<std::size_t>(std::max(g.last - g.first + 1, 0));
    const std::size_t whole = bytes.size() / AllAnswerRecordSize;
    if (bytes.size() % AllAnswerRecordSize != 0)
        return "the file ends inside a record, " + std::to_string(bytes.size() % AllAnswerRecordSize) +
               " bytes after record " + std::to_string(whole);
    if (whole != expected)
        return "the file holds " + std::to_string(whole) + " records, the ranges need " + std::to_string(expected);

    // Maps each record index to the group whose range holds it. Where ranges overlap, the later
    // group in the layout wins; indexes outside 0..expected-1 are skipped.
    std::vector<const CatalogueGroupLayout *> groupOf(expected, nullptr);
    for (const auto &g : layout.groups)
        for (int k = g.first; k <= g.last; ++k)
            if (k >= 0 && static_cast<std::size_t>(k) < expected)
                groupOf[k] = &g;

    const auto records = decodeAllAnswers(bytes);
    for (std::size_t k = 0; k < records.size(); ++k) {
        const auto &r = records[k];
        // Numbers must run 1, 2, 3, ... with the record index, as encodeAllAnswers writes them.
        if (r.number() != k + 1)
            return recordText(k) + ": number " + std::to_string(r.number()) + ", expected " + std::to_string(k + 1);
        if (r.bytes[2] != 0)
            return recordText(k) + ": spare byte " + std::to_string(r.bytes[2]) + ", expected 0";
        if (!groupOf[k])
            return recordText(k) + ": no X placement's range holds it";
        if (std::string fault = findBoardFault(r.board(), layout.block, groupOf[k]->centre); !fault.empty())
            return recordText(k) + ": " + fault;
    }

    // The second pass runs only once every record has a group, so groupOf[k] is never null below.
    std::map<StoredBoard, std::size_t> seen;
    for (std::size_t k = 0; k < records.size(); ++k) {
        const StoredBoard board = records[k].board();
        if (auto it = seen.find(board); it != seen.end())
            return recordText(k) + " repeats " + recordText(it->second);
        // In a diagonal range, a board and its mirror count as one answer. The mirror must not
        // appear earlier, and the board must be the smaller of the two. A board equal to its own
        // mirror passes.
        if (groupOf[k]->diagonal) {
            const StoredBoard mirror = storedBoard(applySymmetry(DiagonalMirror, gridFromStored(board)));
            if (auto it = seen.find(mirror); it != seen.end())
                return recordText(k) + " is the diagonal mirror of " + recordText(it->second);
            if (mirror < board)
                return recordText(k) + " is the larger board of its mirror pair, the smaller one is kept";
        }
        // Within one range, boards must strictly ascend; equal neighbours were already caught as
        // repeats.
        if (k > 0 && groupOf[k - 1] == groupOf[k] && !(records[k - 1].board() < board))
            return recordText(k) + " is out of order in its range";
        seen.emplace(board, k);
    }
    return {};
}

} // namespace mozaran
