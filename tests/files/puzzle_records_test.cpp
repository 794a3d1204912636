// The solved puzzles in the settings file: nothing written without one, keys
// set where they stand, added after the section's last line or in a section
// of their own, the best time kept, foreign lines left alone.
#include "files/settings.h"

#include <gtest/gtest.h>

using namespace mozaran;

namespace {

const std::string Profile = "[Point]\r\nLeft=10\r\n\r\n[User]\r\nName=abc\r\n";

TEST(PuzzleRecords, NoRecordLeavesEveryByteAsItWas)
{
    for (const std::string &previous : {std::string(), Profile, std::string("[Puzzle]\n2026-12-15.1=30\n"),
                                        std::string("no line break at the end")})
        EXPECT_EQ(writePuzzleRecords({}, previous), previous);
    // The whole settings writer: a player who never solved one gets the file of before.
    const Settings plain = readSettings(Profile);
    EXPECT_TRUE(plain.Puzzle.empty());
    EXPECT_EQ(writeSettings(plain, Profile).find("Puzzle"), std::string::npos);
}

TEST(PuzzleRecords, ASectionOfItsOwnIsAddedAndReadBack)
{
    Settings s = readSettings(Profile);
    const std::string without = writeSettings(s, Profile);
    EXPECT_TRUE(keepPuzzleTime(s.Puzzle, puzzleRecordKey(2026, 12, 15, 2), 151));
    const std::string written = writeSettings(s, Profile);
    EXPECT_EQ(written, without + "\r\n[Puzzle]\r\n2026-12-15.2=151\r\n");
    EXPECT_EQ(readSettings(written), s);
}

TEST(PuzzleRecords, KeysAreSetWhereTheyStandAndMissingOnesFollowTheSection)
{
    const std::string previous = "[Puzzle]\r\n; mine\r\n2026-12-14.1=40\r\n2026-12-15.1=99\r\nfoo=bar\r\n\r\n"
                                 "[User]\r\nName=abc\r\n";
    PuzzleRecords records = readPuzzleRecords(previous);
    EXPECT_EQ(records, (PuzzleRecords{{"2026-12-14.1", 40}, {"2026-12-15.1", 99}}));
    EXPECT_FALSE(keepPuzzleTime(records, "2026-12-15.1", 120)); // slower: the best stays
    EXPECT_TRUE(keepPuzzleTime(records, "2026-12-15.1", 75));
    EXPECT_TRUE(keepPuzzleTime(records, "2026-12-16.3", 600));
    EXPECT_EQ(writePuzzleRecords(records, previous),
              "[Puzzle]\r\n; mine\r\n2026-12-14.1=40\r\n2026-12-15.1=75\r\nfoo=bar\r\n2026-12-16.3=600\r\n\r\n"
              "[User]\r\nName=abc\r\n");
}

TEST(PuzzleRecords, OnlyWholeKeysAndTimesAreRead)
{
    const std::string profile = "[Other]\r\n2026-12-01.1=5\r\n[puzzle]\r\n2026-12-02.1=7\r\n2026-12-02.1=8\r\n"
                                "2026-12-03.4=9\r\n2026-12-3.1=9\r\n2026-12-04.1=-3\r\n2026-12-05.1=x\r\n"
                                " 2026-12-06.2 = 12 \r\n[Puzzle]\r\n2026-12-07.1=1\r\n";
    EXPECT_EQ(readPuzzleRecords(profile), (PuzzleRecords{{"2026-12-02.1", 7}, {"2026-12-06.2", 12}}));
}

} // namespace
