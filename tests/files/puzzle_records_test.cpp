// The solved puzzles in the settings file: nothing written without one, keys
// set where they stand, added after the section's last line or in a section
// of their own, the best time kept, foreign lines left alone.
#include "files/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace mozaran;

namespace {

const std::string Profile = "[Point]\r\nLeft=10\r\n\r\n[User]\r\nName=abc\r\n";

TEST(PuzzleRecords, NoRecordLeavesEveryByteAsItWas)
{
    for (const std::string &previous :
         {std::string(), Profile, std::string("[Puzzle]\n2026-12-15.1=30\n"), std::string("no line break at the end")})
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
                                " 2026-12-06.2 = 12 \r\n2026-12-08.3=44\r\n2026-12-09.0=2\r\n[Puzzle]\r\n"
                                "2026-12-07.1=1\r\n";
    EXPECT_EQ(readPuzzleRecords(profile),
              (PuzzleRecords{{"2026-12-02.1", 7}, {"2026-12-06.2", 12}, {"2026-12-08.3", 44}}));
}

namespace {

// Every key that names a puzzle: each day of 2000 to 2099, levels 1 to 3.
std::vector<std::string> everyRealKey()
{
    std::vector<std::string> keys;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int year = 2000; year <= 2099; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= days[month - 1] + (month == 2 && year % 4 == 0); ++day)
                for (int level = 1; level <= 3; ++level)
                    keys.push_back(puzzleRecordKey(year, month, day, level));
    return keys;
}

} // namespace

// Keys of the records' shape that can name no puzzle, as many as the real
// ones and mixed among them, once pushed today's record out of the bound.
// Every real record is read; the writer leaves the junk out and keeps the
// section's other lines, and what it writes reads back the same.
TEST(PuzzleRecords, KeysThatNameNoPuzzleGiveWayToEveryRealOne)
{
    const std::vector<std::string> real = everyRealKey();
    ASSERT_EQ(real.size(), PuzzleRecordLimit);
    std::vector<std::string> lines;
    for (std::size_t n = 0; n < real.size(); ++n) {
        lines.push_back(real[n] + "=" + std::to_string(n % 1000));
        // Past 2099, and a date or level that is none.
        const int k = static_cast<int>(n);
        lines.push_back(puzzleRecordKey(2100 + k / 1096, 1 + k / 3 % 12, 1 + k / 36 % 28, 1 + k % 3) + "=1");
    }
    for (const char *junk : {"2026-02-30.1", "2025-02-29.2", "2100-02-29.1", "2026-13-01.1", "2026-00-10.2",
                             "2026-12-00.3", "2026-12-32.1", "1999-12-31.3", "2026-12-15.0", "2026-12-15.4"})
        lines.push_back(std::string(junk) + "=1");
    std::shuffle(lines.begin(), lines.end(), std::mt19937(20261215));
    std::string profile = "[User]\r\nName=abc\r\n\r\n[Puzzle]\r\n; mine\r\n";
    for (const std::string &line : lines)
        profile += line + "\r\n";
    profile += "foo=bar\r\n";

    const PuzzleRecords records = readPuzzleRecords(profile);
    ASSERT_EQ(records.size(), PuzzleRecordLimit);
    for (const char *key : {"2026-12-15.1", "2000-01-01.1", "2000-02-29.2", "2096-02-29.3", "2099-12-31.3"})
        EXPECT_EQ(records.count(key), 1u) << key;

    const std::string written = writePuzzleRecords(records, profile);
    EXPECT_EQ(written.find("2100-"), std::string::npos);
    for (const char *junk : {"2026-02-30", "2025-02-29", "2026-13-01", "1999-12-31", "2026-12-15.0", "2026-12-15.4"})
        EXPECT_EQ(written.find(junk), std::string::npos) << junk;
    EXPECT_NE(written.find("[Puzzle]\r\n; mine\r\n"), std::string::npos);
    EXPECT_NE(written.find("\r\nfoo=bar\r\n"), std::string::npos);
    EXPECT_EQ(readPuzzleRecords(written), records);
    EXPECT_EQ(writePuzzleRecords(records, written), written);
}

// Over more records than the bound (as a program other than the game could
// hand the writer), the newest are written and the section's older record
// lines left out.
TEST(PuzzleRecords, AWriteOverTheBoundKeepsTheNewest)
{
    const std::vector<std::string> real = everyRealKey();
    PuzzleRecords records;
    std::string profile = "[Puzzle]\r\n";
    for (const std::string &key : real) {
        records.emplace(key, 5);
        profile += key + "=5\r\n";
    }
    ASSERT_EQ(readPuzzleRecords(profile), records);
    records.emplace("1999-12-31.1", 30); // older than any real one
    const std::string written = writePuzzleRecords(records, profile);
    EXPECT_EQ(written.find("1999-12-31.1"), std::string::npos);
    EXPECT_NE(written.find(real.front() + "=5\r\n"), std::string::npos);
    EXPECT_EQ(readPuzzleRecords(written).size(), PuzzleRecordLimit);
}

} // namespace
