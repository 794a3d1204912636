#include "files/answer_file.h"
#include "tests/files/files_test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <vector>

using namespace mozaran;
using mozaran::testing::ScratchDir;
using mozaran::testing::readBytes;
using mozaran::testing::writeBytes;

namespace {

// These forms are compared as they stand; mirrors are the duplicate test's own matter.
const MirrorRule NoMirror;

const LocalTime Noon{2026, 12, 15, 12, 0};

// Distinct completed-looking boards: the serial number is spelled in piece
// letters over the first cells, so no two serials give the same form.
BoardGrid boardNumber(int serial)
{
    BoardGrid g = InitialBoardImage;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            g[cellIndex(x, y)] = 'I';
    int n = serial;
    for (int cell = 0; cell < 6; ++cell, n /= 11)
        g[cellIndex(cell, 7)] = static_cast<std::uint8_t>(PieceLetters[n % 11]);
    g[cellIndex(0, 0)] = CellBlock;
    return g;
}

AnswerRecord recordNumber(int serial)
{
    return makeAnswerRecord(defaultUserName(), "0501", Noon, boardNumber(serial));
}

std::string bytesOf(const AnswerRecord &r)
{
    return std::string(reinterpret_cast<const char *>(r.bytes.data()), r.bytes.size());
}

} // namespace

TEST(AnswerFile, MissingFileHoldsNothingAndTheFirstAppendCreatesIt)
{
    ScratchDir dir;
    const std::string ans = dir.file("RERODI05.ANS");
    SameFormResult found = findSameFormInFile(ans, boardNumber(1), NoMirror);
    EXPECT_FALSE(found.same);
    EXPECT_TRUE(found.status.ok);
    EXPECT_FALSE(countFormsInFile(ans));
    EXPECT_FALSE(readFormFromFile(ans, 0));

    ASSERT_TRUE(appendFormToFile(ans, recordNumber(1)));
    EXPECT_EQ(readBytes(ans), bytesOf(recordNumber(1)));
    EXPECT_EQ(countFormsInFile(ans), 1u);
    EXPECT_TRUE(findSameFormInFile(ans, boardNumber(1), NoMirror).same);
    EXPECT_FALSE(findSameFormInFile(ans, boardNumber(2), NoMirror).same);
}

TEST(AnswerFile, AppendLandsAfterTheLastWholeRecordOverStrayBytes)
{
    ScratchDir dir;
    const std::string ans = dir.file("RERODI05.ANS");
    const std::string two = bytesOf(recordNumber(1)) + bytesOf(recordNumber(2));
    writeBytes(ans, two + std::string(50, '\xEE'));

    EXPECT_EQ(countFormsInFile(ans), 2u);
    EXPECT_TRUE(findSameFormInFile(ans, boardNumber(2), NoMirror).same);
    EXPECT_FALSE(findSameFormInFile(ans, boardNumber(3), NoMirror).same);

    ASSERT_TRUE(appendFormToFile(ans, recordNumber(3)));
    const std::string after = readBytes(ans);
    ASSERT_EQ(after.size(), 342u);
    EXPECT_EQ(after.substr(0, 228), two);
    EXPECT_EQ(after.substr(228), bytesOf(recordNumber(3)));
    EXPECT_EQ(readFormFromFile(ans, 2), recordNumber(3));
}

TEST(AnswerFile, ViewerReadsEachRecordByNumber)
{
    ScratchDir dir;
    const std::string ans = dir.file("RERODI05.ANS");
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(appendFormToFile(ans, recordNumber(100 + i)));
    EXPECT_EQ(countFormsInFile(ans), 12u);
    EXPECT_EQ(readFormFromFile(ans, 0), recordNumber(100));
    EXPECT_EQ(readFormFromFile(ans, 11), recordNumber(111));
    EXPECT_FALSE(readFormFromFile(ans, 12));

    const std::string tiny = dir.file("RERODI06.ANS");
    writeBytes(tiny, std::string(113, 'x'));
    EXPECT_EQ(countFormsInFile(tiny), 0u);
    EXPECT_FALSE(readFormFromFile(tiny, 0));
}

TEST(AnswerFile, UnwritableDirectoryFailsTheAppendNamingTheFile)
{
    ScratchDir dir;
    writeBytes(dir.file("plain"), "x");
    const std::string ans = dir.file("plain") + "/RERODI05.ANS";
    FileStatus st = appendFormToFile(ans, recordNumber(1));
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.errnum, ENOTDIR);
    EXPECT_NE(st.message().find(ans), std::string::npos);
    EXPECT_FALSE(findSameFormInFile(ans, boardNumber(1), NoMirror).same);
    EXPECT_EQ(readBytes(dir.file("plain")), "x");
}

TEST(AnswerFile, FullDiskFailsTheAppendAndKeepsTheRecordsIntact)
{
    ScratchDir dir;
    const std::string ans = dir.file("RERODI05.ANS");
    const std::string before = bytesOf(recordNumber(1)) + bytesOf(recordNumber(2)) + "stray";
    writeBytes(ans, before);

    // Room for 300 bytes: the new record would end at 342, so it is cut mid-way.
    int rc = mozaran::testing::runInChild([&] {
        mozaran::testing::limitFileSize(300);
        FileStatus st = appendFormToFile(ans, recordNumber(3));
        if (st.ok)
            return 1;
        return st.message().find(ans) == std::string::npos ? 2 : 0;
    });
    EXPECT_EQ(rc, 0);
    const std::string after = readBytes(ans);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(0, 228), before.substr(0, 228));
    EXPECT_EQ(countFormsInFile(ans), 2u);
    EXPECT_FALSE(findSameFormInFile(ans, boardNumber(3), NoMirror).same);
}

TEST(AnswerFile, AReadThatBreaksOffIsReportedNotTakenForNoMatch)
{
    ScratchDir dir;
    const std::string ans = dir.file("RERODI05.ANS");
    std::filesystem::create_directory(ans);
    SameFormResult r = findSameFormInFile(ans, boardNumber(1), NoMirror);
    EXPECT_FALSE(r.same);
    EXPECT_FALSE(r.status.ok);
    EXPECT_NE(r.status.message().find(ans), std::string::npos);
    EXPECT_FALSE(countFormsInFile(ans));
    EXPECT_FALSE(appendFormToFile(ans, recordNumber(1)).ok);
}

TEST(AnswerFile, ConcurrentAppendsFromSeveralProcessesLoseAndTearNothing)
{
    ScratchDir dir;
    const std::string ans = dir.file("RERODI05.ANS");
    writeBytes(ans, "stray");
    constexpr int Writers = 4;
    constexpr int PerWriter = 60;

    std::vector<pid_t> children;
    for (int w = 0; w < Writers; ++w) {
        pid_t pid = ::fork();
        if (pid == 0) {
            for (int i = 0; i < PerWriter; ++i)
                if (!appendFormToFile(ans, recordNumber(w * 1000 + i)))
                    ::_exit(1);
            ::_exit(0);
        }
        ASSERT_GT(pid, 0);
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    const std::string all = readBytes(ans);
    ASSERT_EQ(all.size(), static_cast<std::size_t>(Writers * PerWriter * AnswerRecordSize));
    std::set<std::string> expected, seen;
    for (int w = 0; w < Writers; ++w)
        for (int i = 0; i < PerWriter; ++i)
            expected.insert(bytesOf(recordNumber(w * 1000 + i)));
    for (std::size_t k = 0; k < all.size() / AnswerRecordSize; ++k)
        seen.insert(all.substr(k * AnswerRecordSize, AnswerRecordSize));
    EXPECT_EQ(seen, expected);
}
