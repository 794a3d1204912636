// Files in the working directory that were not written by the game: huge,
// pipes, directories, records full of bytes that mean nothing. The readers
// must neither wait nor swell, and must report what they cannot use.
#include "files/all_answer_file.h"
#include "files/answer_file.h"
#include "files/settings.h"
#include "tests/files/files_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace mozaran;
using mozaran::testing::readBytes;
using mozaran::testing::runInChild;
using mozaran::testing::ScratchDir;
using mozaran::testing::writeBytes;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSanitized = true;
#else
constexpr bool AddressSanitized = false;
#endif
#else
constexpr bool AddressSanitized = false;
#endif

// The address space the process holds now, in bytes.
rlim_t currentAddressSpace()
{
    std::ifstream statm("/proc/self/statm");
    unsigned long pages = 0;
    statm >> pages;
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

// Runs `body` in a child that is killed after `seconds`, so a reader that
// waits for ever fails the test instead of hanging the suite. An exception
// (out of memory) ends the child too, rather than running the suite on in it.
int runGuarded(unsigned seconds, const std::function<int()> &body)
{
    return runInChild([&] {
        ::alarm(seconds);
        try {
            return body();
        } catch (...) {
            return 99;
        }
    });
}

BoardGrid someForm()
{
    BoardGrid g = InitialBoardImage;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            g[cellIndex(x, y)] = static_cast<std::uint8_t>(PieceLetters[(x + 3 * y) % PieceCount]);
    return g;
}

} // namespace

// Ten million line breaks inside the section once cost a line object each
// (well over a gigabyte and a minute and a half at start, the same again at
// the close). Now the profile is read in place: the keys after them still
// count, and reading and writing back fit in a small address space.
TEST(HostileSettings, TenMegabytesOfLineBreaksAreReadAndWrittenInLittleMemory)
{
    ScratchDir dir;
    const std::string ini = iniPathFor(dir.path());
    const std::string breaks(10u << 20, '\n');
    writeBytes(ini, "[Point]\r\n" + breaks + "Left=123\r\n[User]\r\nName=abc\r\n");

    const int rc = runGuarded(300, [&] {
        if (!AddressSanitized) {
            // Room for the file, its rewrite and a little more; a line object per
            // break would need a hundred times this.
            const rlim_t limit = currentAddressSpace() + (96u << 20);
            rlimit r{limit, limit};
            ::setrlimit(RLIMIT_AS, &r);
        }
        Settings s = readSettingsFile(ini);
        if (s.Left != 123 || userNameText(s.UserName) != "abc" + std::string(17, ' '))
            return 1;
        s.Top = 77;
        if (!saveSettingsFile(ini, s))
            return 2;
        const Settings again = readSettingsFile(ini);
        return again == s ? 0 : 3;
    });
    EXPECT_EQ(rc, 0);
    // The foreign lines stay, each now ending in CR LF; the missing keys follow the last filled line.
    std::string expected = "[Point]\r\n";
    for (std::size_t i = 0; i < breaks.size(); ++i)
        expected += "\r\n";
    expected += "Left=123\r\nTop=77\r\nRectDlgLeft=175\r\nRectDlgTop=120\r\nShowAllLeft=0\r\nShowAllTop=0\r\n"
                "ShowPatLeft=0\r\nShowPatTop=0\r\nUserDlgLeft=155\r\nUserDlgTop=140\r\nAbotDlgLeft=150\r\n"
                "AbotDlgTop=110\r\n[User]\r\nName=abc" +
                std::string(17, ' ') + "\r\n";
    EXPECT_TRUE(readBytes(ini) == expected);
}

// A pipe named like a game file once stopped the game at the open, waiting
// for a writer that never comes.
TEST(HostileSettings, APipeInPlaceOfTheSettingsFileGivesTheDefaultsAtOnceAndStays)
{
    ScratchDir dir;
    const std::string ini = iniPathFor(dir.path());
    ASSERT_EQ(::mkfifo(ini.c_str(), 0644), 0);
    const int rc = runGuarded(10, [&] {
        std::string bytes;
        FileStatus status;
        if (readWholeFile(ini, bytes, status, SettingsFileSizeLimit) || status.message().find(ini) == std::string::npos)
            return 1;
        if (!(readSettingsFile(ini) == Settings{}))
            return 2;
        // What cannot be read is not replaced at the close either.
        const FileStatus saved = saveSettingsFile(ini, Settings{});
        return !saved.ok && saved.message().find(ini) != std::string::npos ? 0 : 3;
    });
    EXPECT_EQ(rc, 0);
    struct stat st;
    ASSERT_EQ(::lstat(ini.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A sparse settings file of 64 GiB once made the start allocate its size and
// die of it, every start after too. It is refused by its size, in a small
// address space, and the close leaves it as it is.
TEST(HostileSettings, AHugeSparseFileIsRefusedUnreadAndLeftAsItIs)
{
    ScratchDir dir;
    const std::string ini = iniPathFor(dir.path());
    const std::uintmax_t huge = std::uintmax_t(64) << 30;
    writeBytes(ini, "[Point]\r\nLeft=300\r\n");
    std::filesystem::resize_file(ini, huge);
    const int rc = runGuarded(60, [&] {
        if (!AddressSanitized) {
            const rlim_t limit = currentAddressSpace() + (256u << 20);
            rlimit r{limit, limit};
            ::setrlimit(RLIMIT_AS, &r);
        }
        FileStatus read;
        if (!(readSettingsFile(ini, read) == Settings{}) || !read.isTooLarge() ||
            read.message().find(ini) == std::string::npos)
            return 1;
        Settings now;
        now.Left = 55;
        const FileStatus saved = saveSettingsFile(ini, now, Settings{});
        return !saved.ok && saved.isTooLarge() ? 0 : 2;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(std::filesystem::file_size(ini), huge);
    std::ifstream in(ini, std::ios::binary);
    std::string head(20, '\0');
    in.read(head.data(), 20);
    EXPECT_EQ(head, "[Point]\r\nLeft=300\r\n" + std::string(1, '\0'));
    // Just inside the bound it is read: the key before the zeros counts.
    std::filesystem::resize_file(ini, SettingsFileSizeLimit);
    EXPECT_EQ(readSettingsFile(ini).Left, 300);
}

// A replace killed between its temporary file and the rename leaves the
// temporary behind; the next clear-up takes those of dead processes and old
// ones, never a live writer's, nor a file of another name.
TEST(HostileFiles, LeftoverTemporariesOfDeadWritersAreClearedAway)
{
    ScratchDir dir;
    const std::string path = dir.file("BANMEN.SAV");
    // A process that has ended and been reaped: its pid names no one.
    const pid_t dead = ::fork();
    if (dead == 0)
        ::_exit(0);
    ASSERT_GT(dead, 0);
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    const std::string live = std::to_string(::getpid());
    const struct {
        std::string name;
        bool old, goes;
    } cases[] = {
        {"BANMEN.SAV.tmp-" + std::to_string(dead) + "-0", false, true},
        {"BANMEN.SAV.tmp-" + live + "-3", false, false},
        {"BANMEN.SAV.tmp-" + live + "-4", true, true},
        {"BANMEN.SAV.tmp-x-1", true, false},
        {"BANMEN.SAV.tmp-" + std::to_string(dead) + "-0.mine", false, false},
        {"VIRUDU32.INI.tmp-" + std::to_string(dead) + "-0", false, false},
    };
    for (const auto &c : cases) {
        writeBytes(dir.file(c.name), "x");
        if (c.old)
            std::filesystem::last_write_time(dir.file(c.name),
                                             std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    }
    removeLeftoverTemporaries(path);
    for (const auto &c : cases)
        EXPECT_EQ(std::filesystem::exists(dir.file(c.name)), !c.goes) << c.name;
}

TEST(HostileSettings, AFileWithoutReadPermissionIsNeitherReadNorReplaced)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads a file of mode 000";
    ScratchDir dir;
    const std::string ini = iniPathFor(dir.path());
    writeBytes(ini, "[Point]\r\nLeft=300\r\n[Other]\r\nmine=1\r\n");
    ASSERT_EQ(::chmod(ini.c_str(), 0), 0);
    EXPECT_EQ(readSettingsFile(ini), Settings{});
    const FileStatus saved = saveSettingsFile(ini, Settings{});
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.message().find(ini), std::string::npos) << saved.message();
    ASSERT_EQ(::chmod(ini.c_str(), 0644), 0);
    EXPECT_EQ(readBytes(ini), "[Point]\r\nLeft=300\r\n[Other]\r\nmine=1\r\n");
}

// A settings file the player made read-only is kept, as a read-only
// completed-form file is: the write fails and says so. Root may write any
// file, so the write is tried as an ordinary user.
TEST(HostileSettings, AReadOnlySettingsFileIsNotReplaced)
{
    ScratchDir dir;
    const std::string ini = iniPathFor(dir.path());
    const std::string mine = "[Point]\r\nLeft=300\r\n[Other]\r\nmine=1\r\n";
    writeBytes(ini, mine);
    ASSERT_EQ(::chmod(ini.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const int rc = runInChild([&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return 3;
        const FileStatus saved = saveSettingsFile(ini, Settings{});
        if (saved.ok)
            return 1;
        return saved.message().find(ini) == std::string::npos ? 2 : 0;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(readBytes(ini), mine);
    struct stat st;
    ASSERT_EQ(::stat(ini.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(HostileSettings, ADirectoryInPlaceOfTheSettingsFileGivesDefaultsAndIsNotReplaced)
{
    ScratchDir dir;
    const std::string ini = iniPathFor(dir.path());
    ASSERT_TRUE(std::filesystem::create_directory(ini));
    writeBytes(ini + "/inside", "kept");

    EXPECT_EQ(readSettingsFile(ini), Settings{});
    Settings s;
    s.Left = 50;
    const FileStatus st = saveSettingsFile(ini, s);
    EXPECT_FALSE(st.ok);
    EXPECT_NE(st.message().find(ini), std::string::npos) << st.message();
    EXPECT_TRUE(std::filesystem::is_directory(ini));
    EXPECT_EQ(readBytes(ini + "/inside"), "kept");
    // No temporary file is left beside it.
    int entries = 0;
    for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(HostileForms, APipeInPlaceOfTheCompletedFormFileNeitherWaitsNorTakesARecord)
{
    ScratchDir dir;
    const std::string ans = dir.file("RERODI02.ANS");
    ASSERT_EQ(::mkfifo(ans.c_str(), 0644), 0);
    const int rc = runGuarded(10, [&] {
        const SameFormResult scan = findSameFormInFile(ans, someForm(), MirrorRule{});
        // Not a file of records: the scan reports it, so the save stops there.
        if (scan.same || scan.status.ok || scan.status.message().find(ans) == std::string::npos)
            return 1;
        if (countFormsInFile(ans) || readFormFromFile(ans, 0))
            return 2;
        const AnswerRecord record = makeAnswerRecord(defaultUserName(), "0201", {2001, 2, 3, 9, 5}, someForm());
        return appendFormToFile(ans, record).ok ? 3 : 0;
    });
    EXPECT_EQ(rc, 0);
    struct stat st;
    ASSERT_EQ(::lstat(ans.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

namespace {

// Counts the records handed over since the last restart.
struct RecordCount : FormFollower {
    std::uint64_t records = 0;
    void restart() override { records = 0; }
    void add(const AnswerRecord &) override { ++records; }
};

} // namespace

// A completed-form file far larger than any the game writes (a sparse file
// of 16 GB kept every press reading for over a minute) is refused at once as
// too large by the duplicate test, the follower and the save, and keeps every
// byte; a file of exactly the limit is still read.
TEST(HostileForms, AFileOverTheSizeLimitIsRefusedAtOnceAndLeftAsItIs)
{
    const struct {
        const char *name;
        std::uint64_t size;
        bool tooLarge;
    } cases[] = {
        {"at the limit", FormFileSizeLimit, false},
        {"one byte over", FormFileSizeLimit + 1, true},
        {"16 GB", std::uint64_t{16} << 30, true},
    };
    const AnswerRecord record = makeAnswerRecord(defaultUserName(), "0203", {2001, 2, 3, 9, 5}, someForm());
    const std::string first(record.bytes.begin(), record.bytes.end());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string ans = dir.file("RERODI02.ANS");
        // One record, then a hole up to the size.
        const int fd = ::open(ans.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, first.data(), first.size(), 0), static_cast<ssize_t>(first.size()));
        const bool sized = ::ftruncate(fd, static_cast<off_t>(c.size)) == 0;
        ::close(fd);
        if (!sized) {
            ADD_FAILURE() << "this file system holds no file of " << c.size << " bytes";
            continue;
        }
        const int rc = runGuarded(60, [&] {
            const SameFormResult scan = findSameFormInFile(ans, someForm(), MirrorRule{});
            if (scan.status.isTooLarge() != c.tooLarge || scan.same == c.tooLarge)
                return 1;
            if (c.tooLarge && scan.status.message().find(ans) == std::string::npos)
                return 2;
            RecordCount seen;
            FormFileMark mark;
            const FileStatus followed = followFormFile(ans, mark, seen);
            if (followed.isTooLarge() != c.tooLarge || seen.records != (c.tooLarge ? 0 : c.size / AnswerRecordSize))
                return 3;
            const SameFormResult save = appendFormIfNew(ans, record, mark, seen, [] { return false; });
            return c.tooLarge != save.status.isTooLarge() || save.status.ok == c.tooLarge ? 4 : 0;
        });
        EXPECT_EQ(rc, 0);
        const std::uint64_t expected =
            c.tooLarge ? c.size : c.size / AnswerRecordSize * AnswerRecordSize + AnswerRecordSize;
        EXPECT_EQ(std::filesystem::file_size(ans), expected);
        std::ifstream in(ans, std::ios::binary);
        std::string start(AnswerRecordSize, '\0');
        in.read(start.data(), AnswerRecordSize);
        EXPECT_EQ(start, first);
    }
}

TEST(HostileAllAnswers, NoRegularFileMeansNoCatalogueAndNoRecord)
{
    ScratchDir dir;
    const std::string pipe = dir.file("ZUZ88_01.DAT");
    const std::string folder = dir.file("ZUZ88_02.DAT");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const int rc = runGuarded(10, [&] {
        for (const std::string &path : {pipe, folder, dir.file("ZUZ88_03.DAT")})
            if (allAnswerFileExists(path) || readAllAnswerFromFile(path, 0))
                return 1;
        return 0;
    });
    EXPECT_EQ(rc, 0);
}

TEST(HostileAllAnswers, RecordsAreReadAsTheyStandAndOnlyWithinTheFile)
{
    ScratchDir dir;
    const std::string dat = dir.file("ZUZ88_01.DAT");
    // Record 0: number 65535, spare 0xEE, every board byte outside the cell
    // codes; record 1: number 300; then 73 bytes that make no record.
    std::string bytes = "\xFF\xFF\xEE" + std::string(StoredBoardSize, '\x01');
    bytes += std::string("\x2C\x01\x00", 3) + std::string(StoredBoardSize, 'X');
    bytes += std::string(AllAnswerRecordSize - 1, '\xFF');
    writeBytes(dat, bytes);
    ASSERT_TRUE(allAnswerFileExists(dat));

    const auto first = readAllAnswerFromFile(dat, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->number(), 65535);
    StoredBoard ones;
    ones.fill(1);
    EXPECT_EQ(first->board(), ones);
    const auto second = readAllAnswerFromFile(dat, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->number(), 300);
    EXPECT_EQ(second->board()[70], 'X');

    for (std::int64_t k :
         {std::int64_t{2}, std::int64_t{-1}, std::int64_t{65535}, std::int64_t{INT32_MAX}, INT64_MAX, INT64_MIN})
        EXPECT_FALSE(readAllAnswerFromFile(dat, k)) << k;
    EXPECT_TRUE(allAnswerAt(bytes, 1));
    EXPECT_FALSE(allAnswerAt(bytes, 2));
}

namespace {

// What stands under a file's name instead of a regular file. A link to a
// device that never ends once made the duplicate scan read for ever.
struct NotAFile {
    const char *kind;
    std::function<bool(const std::string &)> make;
};

const NotAFile NotAFiles[] = {
    {"link to /dev/zero", [](const std::string &p) { return ::symlink("/dev/zero", p.c_str()) == 0; }},
    {"pipe", [](const std::string &p) { return ::mkfifo(p.c_str(), 0644) == 0; }},
    {"directory", [](const std::string &p) { return std::filesystem::create_directory(p); }},
};

} // namespace

TEST(HostileNames, NothingButARegularFileIsReadOrWritten)
{
    for (const NotAFile &n : NotAFiles) {
        SCOPED_TRACE(n.kind);
        ScratchDir dir;
        const std::string ans = dir.file("RERODI02.ANS");
        const std::string dat = dir.file("ZUZ88_02.DAT");
        const std::string ini = iniPathFor(dir.path());
        for (const std::string &path : {ans, dat, ini})
            ASSERT_TRUE(n.make(path));
        const int rc = runGuarded(10, [&] {
            const SameFormResult scan = findSameFormInFile(ans, someForm(), MirrorRule{});
            // Reported like a read that broke off, so that nothing is appended.
            if (scan.same || scan.status.ok || scan.status.isLockedElsewhere() ||
                scan.status.message().find(ans) == std::string::npos)
                return 1;
            if (countFormsInFile(ans) || readFormFromFile(ans, 0))
                return 2;
            const AnswerRecord record = makeAnswerRecord(defaultUserName(), "0203", {2001, 2, 3, 9, 5}, someForm());
            if (appendFormToFile(ans, record).ok)
                return 3;
            if (allAnswerFileExists(dat) || readAllAnswerFromFile(dat, 0))
                return 4;
            if (!(readSettingsFile(ini) == Settings{}))
                return 5;
            Settings s;
            s.Left = 50;
            return saveSettingsFile(ini, s).ok ? 6 : 0;
        });
        EXPECT_EQ(rc, 0);
        // Each name still holds what it held, and nothing was put beside it.
        struct stat st;
        for (const std::string &path : {ans, dat, ini}) {
            ASSERT_EQ(::lstat(path.c_str(), &st), 0) << path;
            if (std::string(n.kind) == "directory") {
                EXPECT_TRUE(std::filesystem::is_empty(path)) << path;
            }
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
    }
}

// Another copy of the game, or any other program, holding the lock: the
// scan and the append give up after a bounded wait and change nothing.
TEST(HostileLocks, ALockHeldElsewhereIsWaitedForABoundedTimeOnly)
{
    struct Case {
        int held;
        bool scanWaits; // a shared lock lets the readers in
    };
    for (const Case c : {Case{LOCK_EX, true}, Case{LOCK_SH, false}}) {
        SCOPED_TRACE(c.held == LOCK_EX ? "exclusive" : "shared");
        ScratchDir dir;
        const std::string ans = dir.file("RERODI02.ANS");
        const AnswerRecord record = makeAnswerRecord(defaultUserName(), "0203", {2001, 2, 3, 9, 5}, someForm());
        const std::string before(record.bytes.begin(), record.bytes.end());
        writeBytes(ans, before);
        // A second open file description holds the lock, as another process would.
        const int holder = ::open(ans.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(holder, 0);
        ASSERT_EQ(::flock(holder, c.held | LOCK_NB), 0);
        const int rc = runGuarded(10, [&] {
            const SameFormResult scan = findSameFormInFile(ans, someForm(), MirrorRule{});
            if (c.scanWaits ? (!scan.status.isLockedElsewhere() || scan.same) : (!scan.status.ok || !scan.same))
                return 1;
            if (c.scanWaits && (countFormsInFile(ans) || readFormFromFile(ans, 0)))
                return 2;
            const FileStatus append = appendFormToFile(ans, record);
            if (!append.isLockedElsewhere() || append.message().find(ans) == std::string::npos)
                return 3;
            return 0;
        });
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(readBytes(ans), before);
        // Once the lock is let go the append goes through.
        ::close(holder);
        EXPECT_TRUE(appendFormToFile(ans, record).ok);
        EXPECT_EQ(readBytes(ans), before + before);
    }
}
