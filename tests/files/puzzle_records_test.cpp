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

// The key of the n-th record from 2000-01-01.1 on, 28 days a month.
std::string nthKey(std::size_t n)
{
    const int level = static_cast<int>(n % 3) + 1, day = static_cast<int>(n / 3 % 28) + 1;
    const int month = static_cast<int>(n / 84 % 12) + 1, year = 2000 + static_cast<int>(n / 1008);
    return puzzleRecordKey(year, month, day, level);
}

} // namespace

// A section grown past the hundred years of records: the newest are read,
// whatever the order of the lines; a later line of a key left out stays out;
// the write leaves out the older record lines and keeps the others, and the
// file it makes reads back the same and is written again unchanged.
TEST(PuzzleRecords, ASectionPastTheBoundKeepsTheNewestRecordsOnly)
{
    constexpr std::size_t Over = 7;
    std::vector<std::size_t> order(PuzzleRecordLimit + Over);
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::vector<std::size_t> shuffled = order;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(20261215));
    for (const auto &lines : {order, shuffled}) {
        SCOPED_TRACE(&lines == &order ? "date order" : "shuffled");
        std::string profile = "[User]\r\nName=abc\r\n\r\n[Puzzle]\r\n; mine\r\n";
        for (std::size_t n : lines)
            profile += nthKey(n) + "=" + std::to_string(n % 1000) + "\r\n";
        profile += nthKey(0) + "=1\r\nfoo=bar\r\n" + nthKey(Over) + "=999\r\n";

        const PuzzleRecords records = readPuzzleRecords(profile);
        ASSERT_EQ(records.size(), PuzzleRecordLimit);
        EXPECT_EQ(records.begin()->first, nthKey(Over));
        EXPECT_EQ(records.at(nthKey(Over)), static_cast<std::int32_t>(Over)); // the first line of a key wins
        EXPECT_EQ(records.rbegin()->first, nthKey(order.size() - 1));

        const std::string written = writePuzzleRecords(records, profile);
        for (std::size_t n = 0; n < Over; ++n)
            EXPECT_EQ(written.find(nthKey(n)), std::string::npos) << n;
        EXPECT_NE(written.find("[Puzzle]\r\n; mine\r\n"), std::string::npos);
        EXPECT_NE(written.find("\r\nfoo=bar\r\n" + nthKey(Over) + "=999\r\n"), std::string::npos);
        EXPECT_EQ(readPuzzleRecords(written), records);
        EXPECT_EQ(writePuzzleRecords(records, written), written);
    }
}

// One record more than the bound, as a new solve on a full section makes:
// the oldest goes, in the file too.
TEST(PuzzleRecords, ANewRecordOnAFullSectionPutsOutTheOldest)
{
    PuzzleRecords records;
    std::string profile = "[Puzzle]\r\n";
    for (std::size_t n = 0; n < PuzzleRecordLimit; ++n) {
        records.emplace(nthKey(n), 5);
        profile += nthKey(n) + "=5\r\n";
    }
    ASSERT_EQ(readPuzzleRecords(profile), records);
    const std::string newest = nthKey(PuzzleRecordLimit);
    EXPECT_TRUE(keepPuzzleTime(records, newest, 30));
    const std::string written = writePuzzleRecords(records, profile);
    EXPECT_EQ(written.find(nthKey(0) + "="), std::string::npos);
    EXPECT_NE(written.find(nthKey(1) + "=5\r\n"), std::string::npos);
    EXPECT_EQ(written.substr(written.size() - newest.size() - 5), newest + "=30\r\n");
    const PuzzleRecords back = readPuzzleRecords(written);
    EXPECT_EQ(back.size(), PuzzleRecordLimit);
    EXPECT_EQ(back.count(nthKey(0)), 0u);
}

} // namespace
