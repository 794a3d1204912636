// The rectangles' puzzle records: each board's own section beside the 8x8's,
// read and written without touching the other's bytes.
#include "files/board_puzzle_records.h"

#include <gtest/gtest.h>

namespace mozaran {
namespace {

TEST(BoardPuzzleRecords, EachBoardKeepsItsOwnSectionBesideThe8x8s)
{
    const BoardShape &r6x10 = *rectangleNamed("6x10");
    const BoardShape &r3x20 = *rectangleNamed("3x20");
    EXPECT_EQ(puzzleSectionOf(r6x10), "Puzzle 6x10");
    const std::string profile = "[User]\r\nName=x\r\n[Puzzle]\r\n2026-12-15.2=75\r\n"
                                "[puzzle 6X10]\r\n; kept\r\n2026-12-15.2=40\r\n2026-12-16.1=9\r\n";
    EXPECT_EQ(readPuzzleRecords(profile), (PuzzleRecords{{"2026-12-15.2", 75}}));
    EXPECT_EQ(readBoardPuzzleRecords(profile, r6x10), (PuzzleRecords{{"2026-12-15.2", 40}, {"2026-12-16.1", 9}}));
    EXPECT_TRUE(readBoardPuzzleRecords(profile, r3x20).empty());

    PuzzleRecords records = readBoardPuzzleRecords(profile, r6x10);
    keepPuzzleTime(records, "2026-12-15.2", 30);
    const std::string written = writeBoardPuzzleRecords(records, profile, r6x10);
    EXPECT_EQ(written, "[User]\r\nName=x\r\n[Puzzle]\r\n2026-12-15.2=75\r\n"
                       "[puzzle 6X10]\r\n; kept\r\n2026-12-15.2=30\r\n2026-12-16.1=9\r\n");

    // A board without a section yet gets one at the end; the others stay as they were.
    const std::string added = writeBoardPuzzleRecords({{"2027-01-01.3", 300}}, written, r3x20);
    EXPECT_EQ(added.substr(0, written.size()), written);
    EXPECT_EQ(readBoardPuzzleRecords(added, r3x20), (PuzzleRecords{{"2027-01-01.3", 300}}));
    EXPECT_EQ(readBoardPuzzleRecords(added, r6x10), records);
    EXPECT_EQ(readPuzzleRecords(added), (PuzzleRecords{{"2026-12-15.2", 75}}));
    EXPECT_NE(added.find("[Puzzle 3x20]"), std::string::npos);

    EXPECT_EQ(writeBoardPuzzleRecords({}, profile, r3x20), profile) << "no records, no bytes changed";
}

} // namespace
} // namespace mozaran
