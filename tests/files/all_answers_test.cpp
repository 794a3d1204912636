/*
 * Checks the catalogue of every answer for position 1, the block at (3,3), written as numbered
 * records. It covers encoding, decoding and streaming, the little-endian number field, the checker
 * that names the first fault of a damaged file, findBrokenPiece on single boards, and
 * arrangeCatalogue, which puts enumerated answer groups in the order a CatalogueLayout gives.
 * positionOneBoards builds the expected 65 boards once, enumerating each X placement in the order
 * of PositionOne's ranges. The damage cases copy a good file and overwrite it at zero-based record
 * positions through putBoard and boardAt.
 */
#include "files/all_answers.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

using namespace mozaran;

namespace {

// Position 1 as the game lays it out: the diagonal placement's range comes first.
const CatalogueLayout PositionOne{{3, 3}, {{{1, 2}, 26, 44, false}, {{1, 3}, 45, 64, false}, {{2, 2}, 0, 25, true}}};

// The 65 answers of position 1 in file order.
const std::vector<StoredBoard> &positionOneBoards()
{
    // Built on first use and kept for later tests. The centres go in range order, (2,2) for 0..25,
    // (1,2) for 26..44 and (1,3) for 45..64, so the list is in file order.
    static const std::vector<StoredBoard> boards = [] {
        const TilingEnumerator board(8, 8);
        std::vector<StoredBoard> all;
        for (BoardCell centre : {BoardCell{2, 2}, BoardCell{1, 2}, BoardCell{1, 3}}) {
            const auto g = enumerateAnswerGroup(board, PositionOne.block, centre);
            all.insert(all.end(), g.answers.begin(), g.answers.end());
        }
        return all;
    }();
    return boards;
}

// Writes a board into the record at zero-based position k, leaving that record's number and spare
// bytes as they were.
void putBoard(std::string &file, std::size_t k, const StoredBoard &board)
{
    std::copy(board.begin(), board.end(), file.begin() + k * AllAnswerRecordSize + AllAnswerBoardOffset);
}

StoredBoard boardAt(const std::string &file, std::size_t k) { return allAnswerAt(file, k)->board(); }

// Mirrors across the diagonal by going through the grid form and back.
StoredBoard mirrorOf(const StoredBoard &b) { return storedBoard(applySymmetry(DiagonalMirror, gridFromStored(b))); }

} // namespace

TEST(AllAnswers, RecordsAreNumberedFromOneWithSpareZeroAndRoundTrip)
{
    const auto &boards = positionOneBoards();
    const std::string file = encodeAllAnswers(boards);
    // 65 records of AllAnswerRecordSize bytes each, with nothing before or after them.
    ASSERT_EQ(file.size(), 65u * AllAnswerRecordSize);
    const auto records = decodeAllAnswers(file);
    ASSERT_EQ(records.size(), boards.size());
    for (std::size_t k = 0; k < records.size(); ++k) {
        // Numbers start at 1 while positions start at 0; byte 2 is the spare byte, which must be 0
        // in every record.
        EXPECT_EQ(records[k].number(), k + 1);
        EXPECT_EQ(records[k].bytes[2], 0);
        EXPECT_EQ(records[k].board(), boards[k]);
    }
    // The stream carries 73 extra bytes after the last record; reading must still yield 65
    // records, the last equal to the decoded one.
    std::istringstream in(file + std::string(73, 'Z'));
    const auto streamed = readAllAnswers(in);
    ASSERT_EQ(streamed.size(), 65u);
    EXPECT_EQ(streamed.back().bytes, records.back().bytes);
    // One byte short of two records decodes as one record: the partial one is dropped.
    EXPECT_EQ(decodeAllAnswers(file.substr(0, 2 * AllAnswerRecordSize - 1)).size(), 1u);
}

TEST(AllAnswers, NumberFieldIsLittleEndian)
{
    // 300 is 0x012C, so the low byte 0x2C comes first and 0x01 second; the board follows at byte
    // 3, after the spare byte.
    const auto r = makeAllAnswerRecord(300, positionOneBoards()[0]);
    EXPECT_EQ(r.bytes[0], 0x2C);
    EXPECT_EQ(r.bytes[1], 0x01);
    EXPECT_EQ(r.number(), 300);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(r.bytes.data()) + 3, StoredBoardSize),
              std::string(positionOneBoards()[0].begin(), positionOneBoards()[0].end()));
}

TEST(AllAnswers, TheCatalogueWeWritePassesTheCheck)
{
    // An empty string means the checker found no fault.
    EXPECT_EQ(findAllAnswersFault(encodeAllAnswers(positionOneBoards()), PositionOne), "");
}

TEST(AllAnswers, CheckNamesTheFirstFaultOfADamagedCatalogue)
{
    const std::string good = encodeAllAnswers(positionOneBoards());
    // Messages name records by zero-based position, so position 10, which holds number 11 when
    // intact, reads "number 12, expected 11" after damage. Position 3 lies in the (2,2) range
    // 0..25 and position 30 in the (1,2) range 26..44. Positions 4 and 5 fall in the
    // diagonal-flagged (2,2) range, where mirror pairs are compared.
    const struct {
        const char *what;
        std::function<void(std::string &)> damage;
        std::string fault;
    } cases[] = {
        {"wrong number", [](std::string &f) { f[10 * AllAnswerRecordSize] = 12; }, "record 10: number 12, expected 11"},
        {"spare byte", [](std::string &f) { f[7 * AllAnswerRecordSize + 2] = 1; },
         "record 7: spare byte 1, expected 0"},
        {"record out of its group", [](std::string &f) { putBoard(f, 3, boardAt(f, 30)); },
         "record 3: X centred at (1,2) in the range of the placement centred at (2,2)"},
        {"duplicated answer", [](std::string &f) { putBoard(f, 40, boardAt(f, 39)); }, "record 40 repeats record 39"},
        {"mirror duplicate", [](std::string &f) { putBoard(f, 5, mirrorOf(boardAt(f, 4))); },
         "record 5 is the diagonal mirror of record 4"},
        {"mirror kept instead", [](std::string &f) { putBoard(f, 5, mirrorOf(boardAt(f, 5))); },
         "record 5 is the larger board of its mirror pair, the smaller one is kept"},
        {"out of order",
         [](std::string &f) {
             // Swapping positions 50 and 51 is reported at 51, the first record that is out of
             // order against the one before it.
             const StoredBoard a = boardAt(f, 50), b = boardAt(f, 51);
             putBoard(f, 50, b);
             putBoard(f, 51, a);
         },
         "record 51 is out of order in its range"},
        {"missing record", [](std::string &f) { f.erase(20 * AllAnswerRecordSize, AllAnswerRecordSize); },
         "the file holds 64 records, the ranges need 65"},
        {"partial record", [](std::string &f) { f += "abc"; },
         "the file ends inside a record, 3 bytes after record 65"},
        {"lost sentinel", [](std::string &f) { f[2 * AllAnswerRecordSize + AllAnswerBoardOffset + 17] = 'X'; },
         "record 2: byte 17 is not the column sentinel"},
        {"empty cell", [](std::string &f) { f[2 * AllAnswerRecordSize + AllAnswerBoardOffset] = '\\'; },
         "record 2: cell (0,0) holds no piece"},
        {"block overwritten",
         [](std::string &f) { f[9 * AllAnswerRecordSize + AllAnswerBoardOffset + cellIndex(4, 4)] = 'N'; },
         "record 9: block cell (4,4) is not the block"},
    };
    // Each case damages a fresh copy of the good file, so each expected message is the first fault
    // of that one damage.
    for (const auto &c : cases) {
        std::string file = good;
        c.damage(file);
        EXPECT_EQ(findAllAnswersFault(file, PositionOne), c.fault) << c.what;
    }
}

TEST(AllAnswers, CheckFindsBrokenPieces)
{
    // Position 12 is one valid board; the loop trades each pair of neighbouring stored bytes that
    // hold two different pieces.
    const StoredBoard good = positionOneBoards()[12];
    EXPECT_EQ(findBrokenPiece(good), "");
    // Two neighbouring cells of different pieces traded: both keep five cells,
    // at least one leaves its shape.
    int traded = 0;
    for (int i = 0; i + 1 < StoredBoardSize; ++i) {
        // Bytes for which pieceOfCode gives no piece are left alone.
        if (good[i] == good[i + 1] || pieceOfCode(good[i]) < 0 || pieceOfCode(good[i + 1]) < 0)
            continue;
        StoredBoard broken = good;
        std::swap(broken[i], broken[i + 1]);
        ++traded;
        EXPECT_NE(findBrokenPiece(broken), "") << i;
        std::string file = encodeAllAnswers(positionOneBoards());
        putBoard(file, 12, broken);
        const std::string fault = findAllAnswersFault(file, PositionOne);
        // rfind with position 0 can only match at the start, so the checker's message must begin
        // "record 12: piece ".
        EXPECT_EQ(fault.rfind("record 12: piece ", 0), 0u) << fault;
    }
    // More than ten trades shows that the loop did exercise many pairs.
    EXPECT_GT(traded, 10);
    StoredBoard sixCells = good;
    for (auto &b : sixCells)
        if (b == 'I') {
            b = 'L';
            break;
        }
    EXPECT_EQ(findBrokenPiece(sixCells), "piece L covers 6 cells");
}

TEST(AllAnswers, ArrangingFollowsTheRangesAndRefusesALayoutThatDisagrees)
{
    const TilingEnumerator board(8, 8);
    const auto groups = enumerateAnswers(board, PositionOne.block);
    std::vector<std::string> disagreements;
    // disagreements gathers every mismatch between the groups and the layout; for the right layout
    // it stays empty and the arranged records equal the file order.
    const auto records = arrangeCatalogue(groups, PositionOne, disagreements);
    EXPECT_TRUE(disagreements.empty());
    ASSERT_TRUE(records);
    EXPECT_EQ(*records, positionOneBoards());

    // Each bad layout must be refused with exactly the listed messages, in order, and placements
    // are numbered from 1 in layout order. Lengthening 26..44 to 26..45 shifts (1,3) to 46..64, so
    // both lengths are named; in the gap case (1,3) starts at 46 although (1,2) ends at 44.
    const struct {
        const char *what;
        CatalogueLayout layout;
        std::vector<std::string> said;
    } cases[] = {
        {"a range one too long",
         {{3, 3}, {{{1, 2}, 26, 45, false}, {{1, 3}, 46, 64, false}, {{2, 2}, 0, 25, true}}},
         {"placement 1 (1,2): range 26..45 holds 20 records, there are 19 answers",
          "placement 2 (1,3): range 46..64 holds 19 records, there are 20 answers"}},
        {"a gap",
         {{3, 3}, {{{1, 2}, 26, 44, false}, {{1, 3}, 46, 65, false}, {{2, 2}, 0, 25, true}}},
         {"placement 2 (1,3): range starts at 46, expected 45"}},
        {"a wrong diagonal flag",
         {{3, 3}, {{{1, 2}, 26, 44, true}, {{1, 3}, 45, 64, false}, {{2, 2}, 0, 25, true}}},
         {"placement 1 (1,2): the diagonal flag says yes, the symmetry of block and X says no"}},
        {"a centre that is no canonical placement",
         {{3, 3}, {{{2, 1}, 26, 44, false}, {{1, 3}, 45, 64, false}, {{2, 2}, 0, 25, true}}},
         {"placement 1 (2,1): not the canonical member of a class of X placements",
          "the X placement centred at (1,2) (19 answers) has no row"}},
    };
    for (const auto &c : cases) {
        std::vector<std::string> said;
        EXPECT_FALSE(arrangeCatalogue(groups, c.layout, said)) << c.what;
        EXPECT_EQ(said, c.said) << c.what;
    }
}
