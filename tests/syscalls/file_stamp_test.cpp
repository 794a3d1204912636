// A completed-forms file rewritten in place, to the same size, in the clock
// tick of the last look, on a file system with whole-second times and under a
// process clock a day ahead of the one that stamps files: the next look must
// read it afresh, not keep the old records.
#include "tests/files/files_test_support.h"
#include "tests/syscalls/system_faults.h"

#include "files/answer_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

using namespace mozaran;
using mozaran::testing::ScratchDir;
using mozaran::testing::SystemFaults;
using mozaran::testing::SystemFaultsScope;
using mozaran::testing::writeBytes;

namespace {

// The records taken in, each by its first byte.
struct RecordList : FormFollower {
    std::string records;
    void restart() override { records.clear(); }
    void add(const AnswerRecord &record) override { records += static_cast<char>(record.bytes[0]); }
};

std::string record(char c) { return std::string(AnswerRecordSize, c); }

// Waits until a third of the next second has passed: the steps that follow
// share that second, and lie well past the clock's finest tick in it.
void waitForTheNextSecond()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::this_thread::sleep_for(std::chrono::nanoseconds(1000000000 - now.tv_nsec + 300000000));
}

// What `cp --preserve=timestamps` leaves: times of an hour ago; the change time stays now.
void putBackTimes(const std::string &path, std::time_t seconds)
{
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

} // namespace

TEST(FileStampInOneTick, ASameSizeRewriteInTheTickOfTheLastLookIsReadAfresh)
{
    constexpr std::int64_t Day = 24 * 3600;
    const struct {
        const char *what;
        std::int64_t clockAhead;
        bool copiedWithOldTimes;
    } cases[] = {
        {"rewritten in the tick of the look", 0, false},
        {"rewritten in the tick of the look, the clock a day ahead", Day, false},
        {"copied with old times, looked at, rewritten with them put back", 0, true},
        {"copied with old times, rewritten with them put back, the clock a day ahead", Day, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        const std::string folder = std::filesystem::canonical(dir.path()).string();
        const std::string ans = folder + "/RERODI05.ANS";
        const std::time_t anHourAgo = std::time(nullptr) - 3600;
        waitForTheNextSecond();
        SystemFaults faults;
        faults.wholeSecondTimesUnder = folder;
        faults.clockAheadSeconds = c.clockAhead;
        SystemFaultsScope scope(faults);

        writeBytes(ans, record('A') + record('B'));
        if (c.copiedWithOldTimes)
            putBackTimes(ans, anHourAgo);
        RecordList seen;
        FormFileMark mark;
        ASSERT_TRUE(followFormFile(ans, mark, seen));
        ASSERT_EQ(seen.records, "AB");
        struct stat before;
        ASSERT_EQ(::stat(ans.c_str(), &before), 0);

        writeBytes(ans, record('A') + record('C'));
        if (c.copiedWithOldTimes)
            putBackTimes(ans, anHourAgo);
        struct stat after;
        ASSERT_EQ(::stat(ans.c_str(), &after), 0);
        // The rewrite left every trace a stamp can see as it was.
        ASSERT_EQ(after.st_ino, before.st_ino);
        ASSERT_EQ(after.st_size, before.st_size);
        ASSERT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        ASSERT_EQ(after.st_ctim.tv_sec, before.st_ctim.tv_sec) << "the rewrite fell in another second";

        ASSERT_TRUE(followFormFile(ans, mark, seen));
        EXPECT_EQ(seen.records, "AC");
    }
}
