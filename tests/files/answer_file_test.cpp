/*
 * Exercises an answer file of fixed-size records: appending, counting, reading by number,
 * findSameFormInFile, and followFormFile, which uses a FormFileMark to read the file again only
 * when it has changed. It also covers appendFormIfNew, which runs a caller's duplicate test and
 * appends only when there is no match. Boards come from boardNumber, whose serials spell distinct
 * forms, and records from recordNumber with a fixed user, code and time, so one serial always
 * gives the same bytes. Failures are forced by a path through a regular file, a directory at the
 * file's name, a file-size limit inside a child process, and a full tmpfs. Races run in forked
 * processes that a pipe releases together, against an flock the test holds.
 */
#include "files/answer_file.h"
#include "tests/files/files_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>

using namespace mozaran;
using mozaran::testing::readBytes;
using mozaran::testing::ScratchDir;
using mozaran::testing::waitUntilSettled;
using mozaran::testing::writeBytes;

namespace {

// These forms are compared as they stand; mirrors are the duplicate test's own matter.
const MirrorRule NoMirror;

// A fixed time, so records made at different moments of a test still have equal bytes.
const LocalTime Noon{2026, 12, 15, 12, 0};

// Distinct completed-looking boards: the serial number is spelled in piece
// letters over the first cells, so no two serials give the same form.
BoardGrid boardNumber(int serial)
{
    BoardGrid g = InitialBoardImage;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            g[cellIndex(x, y)] = 'I';
    // Base-11 digits of the serial, lowest first, go into the first six cells of row 7: 1000 gives
    // PieceLetters[10], [2], [8], then [0] three times. The other cells stay I, and (0,0) then
    // becomes the block.
    int n = serial;
    for (int cell = 0; cell < 6; ++cell, n /= 11)
        g[cellIndex(cell, 7)] = static_cast<std::uint8_t>(PieceLetters[n % 11]);
    g[cellIndex(0, 0)] = CellBlock;
    return g;
}

AnswerRecord recordNumber(int serial) { return makeAnswerRecord(defaultUserName(), "0501", Noon, boardNumber(serial)); }

// The record's raw bytes as a string, the form in which readBytes results are compared.
std::string bytesOf(const AnswerRecord &r)
{
    return std::string(reinterpret_cast<const char *>(r.bytes.data()), r.bytes.size());
}

} // namespace

TEST(AnswerFile, MissingFileHoldsNothingAndTheFirstAppendCreatesIt)
{
    ScratchDir dir;
    const std::string ans = dir.file("RERODI05.ANS");
    // A missing file is no match with an ok status, while counting and reading report failure.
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
    // Two records followed by 50 stray bytes, too few for a third record.
    writeBytes(ans, two + std::string(50, '\xEE'));

    // Counting and searching see only the whole records.
    EXPECT_EQ(countFormsInFile(ans), 2u);
    EXPECT_TRUE(findSameFormInFile(ans, boardNumber(2), NoMirror).same);
    EXPECT_FALSE(findSameFormInFile(ans, boardNumber(3), NoMirror).same);

    // The new record starts at byte 228, where the whole records end, so it lies over the stray
    // bytes and the file becomes three records, 342 bytes.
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
    // Index 12 lies past the last of twelve records.
    EXPECT_FALSE(readFormFromFile(ans, 12));

    const std::string tiny = dir.file("RERODI06.ANS");
    // 113 bytes is one short of a record, so the file counts as holding none.
    writeBytes(tiny, std::string(113, 'x'));
    EXPECT_EQ(countFormsInFile(tiny), 0u);
    EXPECT_FALSE(readFormFromFile(tiny, 0));
}

TEST(AnswerFile, UnwritableDirectoryFailsTheAppendNamingTheFile)
{
    ScratchDir dir;
    writeBytes(dir.file("plain"), "x");
    // The path's parent is a regular file, so creating the answer file fails with ENOTDIR.
    const std::string ans = dir.file("plain") + "/RERODI05.ANS";
    FileStatus st = appendFormToFile(ans, recordNumber(1));
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.errnum, ENOTDIR);
    EXPECT_NE(st.message().find(ans), std::string::npos);
    EXPECT_FALSE(findSameFormInFile(ans, boardNumber(1), NoMirror).same);
    // The regular file in the way must not be touched.
    EXPECT_EQ(readBytes(dir.file("plain")), "x");
}

TEST(AnswerFile, FullDiskFailsTheAppendAndKeepsTheRecordsIntact)
{
    ScratchDir dir;
    const std::string ans = dir.file("RERODI05.ANS");
    // 228 bytes of records plus 5 stray bytes, 233 in all.
    const std::string before = bytesOf(recordNumber(1)) + bytesOf(recordNumber(2)) + "stray";
    writeBytes(ans, before);

    // Room for 300 bytes: the new record would end at 342, so it is cut mid-way.
    int rc = mozaran::testing::runInChild([&] {
        // The limit is set inside the function that runs in the child. Exit 0 means the append
        // failed with a message naming the file, 1 that it succeeded, and 2 that the message left
        // the path out.
        mozaran::testing::limitFileSize(300);
        FileStatus st = appendFormToFile(ans, recordNumber(3));
        if (st.ok)
            return 1;
        return st.message().find(ans) == std::string::npos ? 2 : 0;
    });
    EXPECT_EQ(rc, 0);
    // Byte for byte, the stray bytes the record would have gone over included.
    EXPECT_EQ(readBytes(ans), before);
    EXPECT_FALSE(findSameFormInFile(ans, boardNumber(3), NoMirror).same);

    // A first record that does not fit leaves no empty file behind.
    const std::string fresh = dir.file("RERODI06.ANS");
    // 100 bytes is less than one record, so even a first append cannot complete.
    rc = mozaran::testing::runInChild([&] {
        mozaran::testing::limitFileSize(100);
        return appendFormToFile(fresh, recordNumber(3)).ok ? 1 : 0;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_FALSE(std::filesystem::exists(fresh));
}

TEST(AnswerFile, AReadThatBreaksOffIsReportedNotTakenForNoMatch)
{
    ScratchDir dir;
    const std::string ans = dir.file("RERODI05.ANS");
    // A directory under the file's name makes reading fail; the result must carry that failure
    // rather than a plain no-match.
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
    // Five stray bytes; the final size of exactly 240 records shows the appends went over them.
    writeBytes(ans, "stray");
    constexpr int Writers = 4;
    constexpr int PerWriter = 60;

    std::vector<pid_t> children;
    for (int w = 0; w < Writers; ++w) {
        pid_t pid = ::fork();
        // Each child appends its 60 records and leaves with _exit, which skips the exit handlers
        // and stdio flushing that its forked copy of the test process would otherwise run; exit
        // code 1 marks a failed append.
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
    // An exact size of 4 x 60 records together with a set equal to all 240 expected records means
    // none was lost, doubled or torn, since a torn record would match no expected bytes.
    ASSERT_EQ(all.size(), static_cast<std::size_t>(Writers * PerWriter * AnswerRecordSize));
    std::set<std::string> expected, seen;
    // Serials w*1000 + i never clash, because i stays below 60.
    for (int w = 0; w < Writers; ++w)
        for (int i = 0; i < PerWriter; ++i)
            expected.insert(bytesOf(recordNumber(w * 1000 + i)));
    for (std::size_t k = 0; k < all.size() / AnswerRecordSize; ++k)
        seen.insert(all.substr(k * AnswerRecordSize, AnswerRecordSize));
    EXPECT_EQ(seen, expected);
}

namespace {

// Keeps every record handed over; a board counts as saved when a record holds it.
struct RecordList : FormFollower {
    std::vector<AnswerRecord> records;
    int restarts = 0;
    // Counting restarts lets a test tell whether the follower read the file again from the start.
    void restart() override
    {
        records.clear();
        ++restarts;
    }
    void add(const AnswerRecord &record) override { records.push_back(record); }
    // The duplicate test that savers hand to appendFormIfNew: true once any record handed over has
    // the board's form.
    bool holds(const BoardGrid &board) const
    {
        for (const AnswerRecord &r : records)
            if (isSameForm(board, r, NoMirror))
                return true;
        return false;
    }
};

// Exit codes of a saver child.
enum SaverExit { Appended = 10, Refused = 11, Failed = 12 };

// `count` children saving board 1 at once once `go` is closed.
std::vector<pid_t> startSavers(const std::string &ans, int count, const int go[2], bool widen)
{
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        pid_t pid = ::fork();
        // In the child, after its copy of the write end is closed, read returns end of file only
        // once the parent has closed the last write end, so all savers are released together.
        if (pid == 0) {
            ::close(go[1]);
            char byte;
            while (::read(go[0], &byte, 1) > 0) {
            }
            // Makes each saver sleep 100 ms before its append, after its duplicate test, holding
            // any gap between test and append open long enough for the others to run into it.
            if (widen)
                setBeforeAppendHookForTesting([] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); });
            RecordList seen;
            // A fresh follower and mark for each child, so a saver learns the file's records only
            // through its own call.
            FormFileMark mark;
            const SameFormResult r =
                appendFormIfNew(ans, recordNumber(1), mark, seen, [&] { return seen.holds(boardNumber(1)); });
            ::_exit(r.same ? Refused : r.status ? Appended : Failed);
        }
        children.push_back(pid);
    }
    return children;
}

std::vector<int> exitCodes(const std::vector<pid_t> &children)
{
    std::vector<int> codes;
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Sorting after waiting on each child makes the result independent of which saver finished
        // first; a child that did not exit normally gives -1.
        codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

} // namespace

// Every saver stops for a while between its duplicate test and its append;
// a saver whose test ran before another's append would save the board twice.
TEST(AnswerFileRace, SaversOfOneBoardLeaveOneRecordHoweverTheyInterleave)
{
    ScratchDir dir;
    const std::string ans = dir.file("RERODI05.ANS");
    // Runs once with no file, and once with another board's record followed by stray bytes.
    for (const bool fileThere : {false, true}) {
        SCOPED_TRACE(fileThere ? "file with a record of another board" : "no file yet");
        // std::filesystem::remove on a missing file just returns false, so the first pass starts
        // without a file.
        std::filesystem::remove(ans);
        if (fileThere)
            writeBytes(ans, bytesOf(recordNumber(2)) + "stray");
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        const std::vector<pid_t> children = startSavers(ans, 5, go, true);
        ::close(go[0]);
        ::close(go[1]);
        // Exactly one saver appends and four refuse; the file ends with the one new record after
        // any earlier one, and the stray bytes are gone.
        EXPECT_EQ(exitCodes(children), (std::vector<int>{Appended, Refused, Refused, Refused, Refused}));
        const std::string expected = (fileThere ? bytesOf(recordNumber(2)) : std::string()) + bytesOf(recordNumber(1));
        EXPECT_EQ(readBytes(ans), expected);
    }
}

// The lock held here (as another copy of the game would hold it) for less
// than the wait: the savers wait, then one appends and the rest refuse.
TEST(AnswerFileRace, SaversWaitForALockHeldElsewhereThenSaveOnce)
{
    ScratchDir dir;
    const std::string ans = dir.file("RERODI05.ANS");
    writeBytes(ans, "");
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const std::vector<pid_t> children = startSavers(ans, 4, go, false);
    // Taken after the fork, so that no saver shares this descriptor's lock.
    const int held = ::open(ans.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    // While this descriptor holds LOCK_EX, every saver's exclusive lock on the file has to wait.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    ::close(go[0]);
    ::close(go[1]);
    // 300 ms for the savers to reach the lock; an empty file afterwards shows that none wrote
    // while the lock was held.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(readBytes(ans), "");
    ::close(held);
    // Closing the descriptor drops the lock; then one saver appends and the three others refuse.
    EXPECT_EQ(exitCodes(children), (std::vector<int>{Appended, Refused, Refused, Refused}));
    EXPECT_EQ(readBytes(ans), bytesOf(recordNumber(1)));
}

TEST(AnswerFileFollow, ReadsTheFileAgainWhenItChangedAndOnlyThen)
{
    ScratchDir dir;
    const std::string ans = dir.file("RERODI05.ANS");
    RecordList seen;
    FormFileMark mark;
    // A missing file is followed without error and hands over no records.
    ASSERT_TRUE(followFormFile(ans, mark, seen));
    EXPECT_TRUE(seen.records.empty());

    writeBytes(ans, bytesOf(recordNumber(1)) + bytesOf(recordNumber(2)) + "stray");
    ASSERT_TRUE(waitUntilSettled(ans));
    ASSERT_TRUE(followFormFile(ans, mark, seen));
    ASSERT_EQ(seen.records.size(), 2u);
    // mark.end stops at 228, the end of the whole records, leaving out the 5 stray bytes.
    EXPECT_EQ(mark.end, 228u);
    EXPECT_TRUE(mark.stamp.settled);

    // Unchanged: nothing is read again.
    const int restarts = seen.restarts;
    ASSERT_TRUE(followFormFile(ans, mark, seen));
    EXPECT_EQ(seen.restarts, restarts);
    EXPECT_EQ(seen.records.size(), 2u);

    // A record changed in place and one appended: every record afresh.
    {
        // Opened for reading and writing, the stream keeps the file's length and overwrites only
        // the first record.
        std::fstream f(ans, std::ios::in | std::ios::out | std::ios::binary);
        f.write(bytesOf(recordNumber(7)).data(), AnswerRecordSize);
    }
    ASSERT_TRUE(appendFormToFile(ans, recordNumber(3)));
    ASSERT_TRUE(followFormFile(ans, mark, seen));
    // Record 7 in place of 1, then 2, then 3 over the stray bytes: all three are handed over, so
    // the follower restarted rather than reading only what was appended.
    EXPECT_EQ(seen.records, (std::vector<AnswerRecord>{recordNumber(7), recordNumber(2), recordNumber(3)}));

    // Another file under the name: every record afresh.
    const std::string other = dir.file("other");
    writeBytes(other, bytesOf(recordNumber(4)) + bytesOf(recordNumber(5)) + bytesOf(recordNumber(6)) +
                          bytesOf(recordNumber(8)));
    // rename puts a different file at the name; the follower must hand over all four of its
    // records.
    ASSERT_EQ(std::rename(other.c_str(), ans.c_str()), 0);
    ASSERT_TRUE(followFormFile(ans, mark, seen));
    ASSERT_EQ(seen.records.size(), 4u);
    EXPECT_EQ(seen.records[0], recordNumber(4));

    // Gone: nothing is held.
    std::filesystem::remove(ans);
    // A vanished file still counts as a successful follow, with the list emptied.
    ASSERT_TRUE(followFormFile(ans, mark, seen));
    EXPECT_TRUE(seen.records.empty());
}

// `cp backup.ANS RERODI05.ANS`: the same file (inode) and the same size,
// other records. The follower and the duplicate test must both see them,
// whether the copy keeps the new modification time or puts the old one back.
TEST(AnswerFileFollow, AFileRewrittenInPlaceToTheSameSizeIsReadAfresh)
{
    const struct {
        const char *name;
        bool oldModificationTime; // cp --preserve=timestamps of a copy made then
    } cases[] = {{"new modification time", false}, {"old modification time put back", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string ans = dir.file("RERODI05.ANS");
        writeBytes(ans, bytesOf(recordNumber(1)) + bytesOf(recordNumber(2)));
        ASSERT_TRUE(waitUntilSettled(ans));
        RecordList seen;
        FormFileMark mark;
        ASSERT_TRUE(followFormFile(ans, mark, seen));
        ASSERT_TRUE(mark.stamp.settled);
        // Taken before the rewrite, for the inode and size compared below and the times that may
        // be put back.
        struct stat before;
        ASSERT_EQ(::stat(ans.c_str(), &before), 0);

        writeBytes(ans, bytesOf(recordNumber(1)) + bytesOf(recordNumber(3)));
        if (c.oldModificationTime) {
            // utimensat takes the access time first and the modification time second; putting the
            // old ones back leaves the modification time as it was before the rewrite.
            const timespec times[2] = {before.st_atim, before.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, ans.c_str(), times, 0), 0);
        }
        struct stat after;
        ASSERT_EQ(::stat(ans.c_str(), &after), 0);
        // Same inode and same size, so the rewrite really happened in place and only the content,
        // or the times, can tell it apart.
        ASSERT_EQ(after.st_ino, before.st_ino);
        ASSERT_EQ(after.st_size, before.st_size);

        // The duplicate test first: board 2 is no longer in the file, board 3 is.
        SameFormResult two =
            appendFormIfNew(ans, recordNumber(2), mark, seen, [&] { return seen.holds(boardNumber(2)); });
        // mark still describes the old records, which held board 2; the rewritten file no longer
        // does, so 2 is appended while 3, now present, is refused.
        EXPECT_FALSE(two.same);
        EXPECT_TRUE(two.status.ok);
        SameFormResult three =
            appendFormIfNew(ans, recordNumber(3), mark, seen, [&] { return seen.holds(boardNumber(3)); });
        EXPECT_TRUE(three.same);
        // Board 2 goes after the two records, giving 1, 3, 2.
        EXPECT_EQ(readBytes(ans), bytesOf(recordNumber(1)) + bytesOf(recordNumber(3)) + bytesOf(recordNumber(2)));

        // A follower that last looked before the copy.
        RecordList other;
        FormFileMark otherMark;
        // Records 1, 2 and 4 are read by the second follower, then replaced by 5, 2 and 6 at the
        // same size, with the old times put back in the second case.
        writeBytes(ans, bytesOf(recordNumber(1)) + bytesOf(recordNumber(2)) + bytesOf(recordNumber(4)));
        ASSERT_TRUE(waitUntilSettled(ans));
        ASSERT_TRUE(followFormFile(ans, otherMark, other));
        ASSERT_EQ(::stat(ans.c_str(), &before), 0);
        writeBytes(ans, bytesOf(recordNumber(5)) + bytesOf(recordNumber(2)) + bytesOf(recordNumber(6)));
        if (c.oldModificationTime) {
            const timespec times[2] = {before.st_atim, before.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, ans.c_str(), times, 0), 0);
        }
        ASSERT_TRUE(followFormFile(ans, otherMark, other));
        EXPECT_EQ(other.records, (std::vector<AnswerRecord>{recordNumber(5), recordNumber(2), recordNumber(6)}));
    }
}

// A real full disk: a small tmpfs, filled up. Needs the right to mount.
TEST(AnswerFileFullDisk, AFailedAppendChangesNoByteAndLeavesNoEmptyFile)
{
    ScratchDir dir;
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    // The 64 KiB tmpfs is mounted over the scratch directory.
    if (::mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs could be mounted here: " << std::strerror(errno);
    // Declared after dir, so at scope exit it runs first and detaches the tmpfs before the scratch
    // directory is cleaned up, also when an assertion returns early.
    struct Unmount {
        std::string path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{dir.path()};

    const std::string ans = dir.file("RERODI05.ANS");
    // The next record would cross into a page of the disk not yet the file's.
    std::string before;
    for (int i = 1; i <= 35; ++i)
        before += bytesOf(recordNumber(i));
    before += "stray";
    ASSERT_LT(before.size(), 4096u);
    writeBytes(ans, before);
    {
        // Fill the disk to its last byte.
        std::FILE *filler = std::fopen(dir.file("filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        const std::string block(4096, 'f');
        // Writes 4096-byte blocks until one comes up short.
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
        }
        std::fclose(filler);
    }
    // Then single bytes, each flushed, until the disk refuses even one, so no free byte remains.
    std::FILE *one = std::fopen(dir.file("filler").c_str(), "ab");
    while (one && std::fputc('f', one) != EOF && std::fflush(one) == 0) {
    }
    if (one)
        std::fclose(one);

    const FileStatus plain = appendFormToFile(ans, recordNumber(36));
    EXPECT_FALSE(plain.ok);
    // The append must report ENOSPC and leave every byte of the file as it was, the stray ones
    // included.
    EXPECT_EQ(plain.errnum, ENOSPC) << plain.message();
    EXPECT_EQ(readBytes(ans), before);

    RecordList seen;
    FormFileMark mark;
    const SameFormResult ifNew =
        appendFormIfNew(ans, recordNumber(36), mark, seen, [&] { return seen.holds(boardNumber(36)); });
    EXPECT_FALSE(ifNew.same);
    EXPECT_FALSE(ifNew.status.ok);
    EXPECT_EQ(readBytes(ans), before);
    // The duplicate test ran before the failed append, so the follower had read all 35 records.
    EXPECT_EQ(seen.records.size(), 35u);

    const std::string fresh = dir.file("RERODI06.ANS");
    // With the disk full, neither kind of append can create the fresh file.
    EXPECT_FALSE(appendFormToFile(fresh, recordNumber(3)).ok);
    EXPECT_FALSE(appendFormIfNew(fresh, recordNumber(3), mark, seen, [] { return false; }).status.ok);
    EXPECT_FALSE(std::filesystem::exists(fresh));
}
