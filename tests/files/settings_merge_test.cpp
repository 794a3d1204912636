// Several copies of the game closing over one settings file: each writes what
// it changed since its start over what the file holds at its close, the better
// time of a puzzle wins, and two copies closing at once lose nothing.
#include "files/cp932.h"
#include "files/settings.h"
#include "tests/files/files_test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace mozaran;
using mozaran::testing::readBytes;
using mozaran::testing::ScratchDir;
using mozaran::testing::writeBytes;

namespace {

const std::string Easy = "2026-12-15.1", Hard = "2026-12-15.3";

// A copy's life: the settings at its start, and those it holds at its close.
struct Copy {
    Settings atStart, now;
};

Copy startCopy(std::string_view file)
{
    const Settings s = readSettings(file);
    return {s, s};
}

Copy startCopyOf(const std::string &path)
{
    const Settings s = readSettingsFile(path);
    return {s, s};
}

// The bytes the file holds after the copies close over `file` in the order given.
std::string closeInOrder(std::string file, const std::vector<const Copy *> &order)
{
    for (const Copy *c : order)
        file = mergeSettingsText(c->atStart, c->now, file);
    return file;
}

} // namespace

// A solves today's easy puzzle in 6 s and closes; B, open since before,
// solves it in 19 s and closes: the best stays, whichever closes first, and
// each copy's puzzle of its own is kept too.
TEST(SettingsMerge, TwoCopiesKeepEveryRecordWithTheBetterTime)
{
    const std::string file = "[Point]\r\nLeft=10\r\n\r\n[User]\r\nName=abc\r\n\r\n[Puzzle]\r\n2026-12-14.2=300\r\n";
    Copy a = startCopy(file), b = startCopy(file);
    keepPuzzleTime(a.now.Puzzle, Easy, 6);
    keepPuzzleTime(b.now.Puzzle, Easy, 19);
    keepPuzzleTime(b.now.Puzzle, Hard, 400);
    keepPuzzleTime(a.now.Puzzle, "2026-12-14.2", 250); // A betters an old record

    const PuzzleRecords expected{{Easy, 6}, {Hard, 400}, {"2026-12-14.2", 250}};
    for (const auto &order : {std::vector<const Copy *>{&a, &b}, std::vector<const Copy *>{&b, &a}}) {
        const std::string out = closeInOrder(file, order);
        EXPECT_EQ(readSettings(out).Puzzle, expected) << out;
        EXPECT_EQ(out.find("=19"), std::string::npos) << out;
    }
}

// Each value a copy changed is its own; one it left alone is what the file
// holds at its close, so another copy's change of it is not undone.
TEST(SettingsMerge, AValueACopyDidNotChangeStaysAsTheFileHasIt)
{
    const std::string file = "; mine\r\n[Point]\r\nLeft=10\r\nShowPatLeft=5\r\nExtra=yes\r\n\r\n[User]\r\nName=abc\r\n";
    Copy a = startCopy(file), b = startCopy(file);
    a.now.UserName = makeUserName(utf8ToCp932("山田　花子"));
    a.now.Left = 300;
    b.now.ShowPatLeft = 640;
    b.now.Language = "en";
    b.now.DeadEnd = 1;

    for (const auto &order : {std::vector<const Copy *>{&a, &b}, std::vector<const Copy *>{&b, &a}}) {
        const std::string out = closeInOrder(file, order);
        const Settings s = readSettings(out);
        EXPECT_EQ(cp932ToUtf8(userNameText(s.UserName)), "山田　花子          ");
        EXPECT_EQ(s.Left, 300);
        EXPECT_EQ(s.ShowPatLeft, 640);
        EXPECT_EQ(s.Language, "en");
        EXPECT_EQ(s.DeadEnd, 1);
        EXPECT_EQ(out.rfind("; mine\r\n[Point]\r\nLeft=300\r\n", 0), 0u) << out;
        EXPECT_NE(out.find("\r\nExtra=yes\r\n"), std::string::npos) << out;
    }

    // Both changed one value: the later close wins it, as a single copy's close always did.
    Copy c = startCopy(file);
    c.now.Left = 77;
    EXPECT_EQ(readSettings(closeInOrder(file, {&a, &c})).Left, 77);
    EXPECT_EQ(readSettings(closeInOrder(file, {&c, &a})).Left, 300);
}

// A record the copy read and did not better is the file's business: a better
// time written meanwhile stays, and so does a record removed by hand.
TEST(SettingsMerge, ARecordACopyDidNotBetterFollowsTheFile)
{
    const std::string start = "[Puzzle]\r\n2026-12-15.1=30\r\n2026-12-16.1=50\r\n";
    const Copy copy = startCopy(start);
    const std::string meanwhile = "[Puzzle]\r\n2026-12-15.1=12\r\n";
    const std::string out = mergeSettingsText(copy.atStart, copy.now, meanwhile);
    EXPECT_EQ(readSettings(out).Puzzle, (PuzzleRecords{{Easy, 12}}));
    // A copy that changed nothing at all writes the file as another would.
    EXPECT_EQ(out, writeSettings(readSettings(meanwhile), meanwhile));
}

// The file as it is at the close may be anything: the copy's own changes are
// written, and the lines it cannot read are kept as they were.
TEST(SettingsMerge, DamagedFilesAtTheCloseKeepTheCopysChangesAndTheirOwnLines)
{
    Copy copy = startCopy("");
    copy.now.UserName = makeUserName(utf8ToCp932("ヌガペロ二世"));
    keepPuzzleTime(copy.now.Puzzle, Easy, 6);
    const std::string damaged[] = {
        std::string("\0\0\xFF\x83", 4),
        "[Point\r\nLeft=abc\r\nZap=\x82\x01\r\n[User]\r\nName=\x83\r\n",
        "[Puzzle]\r\n2026-12-15.1=-4\r\n2026-12-15.1=9\r\n2026-12-15.1=3\r\n",
        "[Puzzle]\r\n2026-12-15.1=99999999999\r\n\x82",
        "no line break at the end",
    };
    for (const std::string &file : damaged) {
        SCOPED_TRACE(file);
        const std::string out = mergeSettingsText(copy.atStart, copy.now, file);
        const Settings back = readSettings(out);
        EXPECT_EQ(back.UserName, copy.now.UserName);
        // The file's own first valid time, 9, is worse than the copy's.
        EXPECT_EQ(back.Puzzle.at(Easy), 6);
        for (std::string_view line : {std::string_view("Zap=\x82\x01\r\n"), std::string_view("no line break")})
            EXPECT_EQ(file.find(line) == std::string::npos, out.find(line) == std::string::npos) << out;
        EXPECT_EQ(mergeSettingsText(copy.atStart, copy.now, out), out);
    }
}

// Closing in either order through the real file, then a copy started after
// both: it reads every record with its better time.
TEST(SettingsMerge, CopiesClosingOneAfterTheOtherKeepEverythingOnDisk)
{
    ScratchDir dir;
    const std::string ini = iniPathFor(dir.path());
    for (bool aFirst : {true, false}) {
        SCOPED_TRACE(aFirst ? "A first" : "B first");
        writeBytes(ini, "[User]\r\nName=abc\r\n");
        Copy a = startCopyOf(ini), b = startCopyOf(ini);
        keepPuzzleTime(a.now.Puzzle, Easy, 6);
        keepPuzzleTime(b.now.Puzzle, Easy, 19);
        keepPuzzleTime(b.now.Puzzle, Hard, 400);
        for (const Copy *c : aFirst ? std::vector<const Copy *>{&a, &b} : std::vector<const Copy *>{&b, &a})
            ASSERT_TRUE(saveSettingsFile(ini, c->now, c->atStart));
        EXPECT_EQ(readSettingsFile(ini).Puzzle, (PuzzleRecords{{Easy, 6}, {Hard, 400}}));
    }
}

namespace {

// A copy of the game in a process of its own: it reads the settings, says so
// on `ready`, solves its puzzle and waits for the end of the session, SIGTERM,
// then writes its settings and ends.
pid_t startCopyProcess(const std::string &ini, const std::string &key, std::int32_t seconds, int ready)
{
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    ::sigprocmask(SIG_BLOCK, &term, nullptr);
    const pid_t pid = ::fork();
    if (pid != 0) {
        ::sigprocmask(SIG_UNBLOCK, &term, nullptr);
        return pid;
    }
    ::alarm(30); // never outlives a test that stopped waiting for it
    Copy copy = startCopyOf(ini);
    keepPuzzleTime(copy.now.Puzzle, key, seconds);
    const char byte = 1;
    if (::write(ready, &byte, 1) != 1)
        ::_exit(3);
    int signal = 0;
    ::sigwait(&term, &signal);
    ::_exit(saveSettingsFile(ini, copy.now, copy.atStart) ? 0 : 2);
}

} // namespace

// Logging out ends every copy by one SIGTERM at once. Each round, two copies
// with a puzzle solved each are ended together: both records survive, and a
// record both solved keeps the better time.
TEST(SettingsMerge, TwoProcessesEndedAtOnceLoseNoRecord)
{
    ScratchDir dir;
    const std::string ini = iniPathFor(dir.path());
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        writeBytes(ini, "[Point]\r\nLeft=10\r\n\r\n[User]\r\nName=abc\r\n");
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const std::string own = puzzleRecordKey(2026, 11, 1 + round, 2);
        const pid_t a = startCopyProcess(ini, Easy, 6 + round, ready[1]);
        const pid_t b = startCopyProcess(ini, own, 100, ready[1]);
        const pid_t c = startCopyProcess(ini, Easy, 19, ready[1]);
        // All three have read the file before any of them ends.
        int started = 0;
        for (char byte; started < 3 && ::read(ready[0], &byte, 1) == 1;)
            ++started;
        EXPECT_EQ(started, 3);
        ::close(ready[0]);
        ::close(ready[1]);
        for (pid_t p : {a, b, c})
            ::kill(p, SIGTERM);
        for (pid_t p : {a, b, c}) {
            int status = 0;
            ASSERT_EQ(::waitpid(p, &status, 0), p);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        EXPECT_EQ(readSettingsFile(ini).Puzzle, (PuzzleRecords{{Easy, 6 + round}, {own, 100}})) << readBytes(ini);
    }
}

// A copy that closes while another holds the lock waits for it, then reads
// what the other wrote under it.
TEST(SettingsMerge, ACloseWaitsForTheLockAndReadsWhatItsHolderWrote)
{
    ScratchDir dir;
    const std::string ini = iniPathFor(dir.path());
    writeBytes(ini, "[User]\r\nName=abc\r\n");
    Copy mine = startCopyOf(ini);
    keepPuzzleTime(mine.now.Puzzle, Easy, 6);

    int locked[2];
    ASSERT_EQ(::pipe(locked), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        // The other copy: the lock, then a moment's work, then its file.
        const DirectoryLock lock(ini, std::chrono::milliseconds(0));
        const char byte = lock.held();
        if (::write(locked[1], &byte, 1) != 1)
            ::_exit(3);
        ::usleep(300 * 1000);
        writeBytes(ini, "[User]\r\nName=abc\r\n\r\n[Puzzle]\r\n2026-12-15.3=400\r\n");
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(locked[0], &held, 1), 1);
    ASSERT_EQ(held, 1);
    const FileStatus saved = saveSettingsFile(ini, mine.now, mine.atStart);
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    ::close(locked[0]);
    ::close(locked[1]);
    ASSERT_TRUE(saved) << saved.message();
    EXPECT_EQ(readSettingsFile(ini).Puzzle, (PuzzleRecords{{Easy, 6}, {Hard, 400}})) << readBytes(ini);
}

// A copy stopped while it holds the lock (a slow disk, a paused process) is
// alive, and what it writes when it goes on would replace anything written
// meanwhile. A close waits for it well past a few seconds; one that waits
// longer than its bound writes nothing, and the holder's file stands; its
// changes are kept for the next close, which writes them.
TEST(SettingsMerge, AHeldLockIsWaitedForAndNeverWrittenPast)
{
    const Settings hard = readSettings("[Puzzle]\r\n2026-12-15.3=400\r\n");
    const struct {
        const char *what;
        std::chrono::milliseconds wait, held;
        bool written;
    } cases[] = {
        {"the holder takes three seconds", SettingsLockWait, std::chrono::milliseconds(3000), true},
        {"the holder outlasts the bound", std::chrono::milliseconds(300), std::chrono::milliseconds(1500), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        const std::string ini = iniPathFor(dir.path());
        writeBytes(ini, "[User]\r\nName=abc\r\n");
        Copy mine = startCopyOf(ini);
        keepPuzzleTime(mine.now.Puzzle, Easy, 6);

        int locked[2];
        ASSERT_EQ(::pipe(locked), 0);
        const pid_t other = ::fork();
        if (other == 0) {
            // The other copy: the lock, a long stop, then its whole file.
            const DirectoryLock lock(ini, std::chrono::milliseconds(0));
            const char byte = lock.held();
            if (::write(locked[1], &byte, 1) != 1)
                ::_exit(3);
            std::this_thread::sleep_for(c.held);
            writeBytes(ini, "[User]\r\nName=abc\r\n\r\n[Puzzle]\r\n2026-12-15.3=400\r\n");
            ::_exit(0);
        }
        char held = 0;
        ASSERT_EQ(::read(locked[0], &held, 1), 1);
        ASSERT_EQ(held, 1);
        const FileStatus saved = saveSettingsFile(ini, mine.now, mine.atStart, c.wait);
        int status = 0;
        ASSERT_EQ(::waitpid(other, &status, 0), other);
        ::close(locked[0]);
        ::close(locked[1]);
        if (c.written) {
            ASSERT_TRUE(saved) << saved.message();
            EXPECT_EQ(readSettingsFile(ini).Puzzle, (PuzzleRecords{{Easy, 6}, {Hard, 400}})) << readBytes(ini);
        } else {
            EXPECT_TRUE(saved.isLockedElsewhere()) << saved.message();
            EXPECT_NE(saved.message().find(ini), std::string::npos) << saved.message();
            EXPECT_EQ(readSettingsFile(ini).Puzzle, hard.Puzzle) << readBytes(ini);
            // Kept for the next close: another copy's, which changed nothing, writes them.
            ASSERT_TRUE(std::filesystem::exists(ini + UnsavedSettingsSuffix));
            const Copy later = startCopyOf(ini);
            ASSERT_TRUE(saveSettingsFile(ini, later.now, later.atStart));
            EXPECT_EQ(readSettingsFile(ini).Puzzle, (PuzzleRecords{{Easy, 6}, {Hard, 400}})) << readBytes(ini);
            EXPECT_FALSE(std::filesystem::exists(ini + UnsavedSettingsSuffix));
        }
    }
}

// A VIRUDU32.INI that is a link to nowhere (a drive not mounted, say) is
// left as it is and the failure names it; nothing is made where it points.
TEST(SettingsMerge, ALinkThatLeadsNowhereIsLeftAndReported)
{
    ScratchDir dir;
    const std::string ini = iniPathFor(dir.path());
    const std::string target = dir.file("elsewhere/VIRUDU32.INI");
    std::filesystem::create_directory(dir.file("elsewhere"));
    std::filesystem::create_symlink(target, ini);
    Settings s = readSettingsFile(ini);
    EXPECT_EQ(s, Settings{});
    s.Left = 55;
    for (const FileStatus &st : {saveSettingsFile(ini, s), saveSettingsFile(ini, s, Settings{})}) {
        EXPECT_FALSE(st.ok);
        EXPECT_EQ(st.errnum, ENOENT);
        EXPECT_NE(st.message().find(ini), std::string::npos) << st.message();
    }
    EXPECT_TRUE(std::filesystem::is_symlink(ini));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(target)));
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("elsewhere")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

// The close may be cut short at any moment (kill -9 at a logout that waits no
// longer): the file is always one whole version, never a torn one.
TEST(SettingsMerge, AKillAtAnyMomentLeavesOneWholeVersion)
{
    ScratchDir dir;
    const std::string ini = iniPathFor(dir.path());
    const std::string given = "[Point]\r\nLeft=1\r\n\r\n[User]\r\nName=abc\r\n\r\n[Puzzle]\r\n2026-12-15.1=77\r\n";
    const std::string first = writeSettings(readSettings(given), given); // as a close writes it
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        writeBytes(ini, first);
        const pid_t copy = ::fork();
        if (copy == 0) {
            ::alarm(30);
            Copy c = startCopyOf(ini);
            for (int i = 2;; ++i) {
                c.now.Left = i;
                c.now.UserName = makeUserName(utf8ToCp932("山田") + std::to_string(i));
                saveSettingsFile(ini, c.now, c.atStart);
            }
        }
        ::usleep(static_cast<useconds_t>(2000 + 3000 * round));
        ::kill(copy, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(copy, &status, 0), copy);
        const std::string bytes = readBytes(ini);
        const Settings s = readSettings(bytes);
        // Left and the name of one and the same save, or the file as it was.
        const std::string name = cp932ToUtf8(userNameText(s.UserName));
        if (s.Left == 1)
            EXPECT_EQ(bytes, first);
        else
            EXPECT_EQ(name.substr(0, name.find(' ')), "山田" + std::to_string(s.Left));
        EXPECT_EQ(s.Puzzle, (PuzzleRecords{{Easy, 77}}));
        EXPECT_EQ(writeSettings(s, bytes), bytes) << bytes;
    }
}
