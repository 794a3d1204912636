// Saves against a disk that fails the flush, and the order of flush and
// rename that a crash right after a save relies on.
#include "tests/files/files_test_support.h"
#include "tests/syscalls/system_faults.h"

#include "files/answer_file.h"
#include "files/kept_board.h"
#include "files/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

using namespace mozaran;
using mozaran::testing::readBytes;
using mozaran::testing::ScratchDir;
using mozaran::testing::SystemFaults;
using mozaran::testing::SystemFaultsScope;
using mozaran::testing::writeBytes;

namespace {

KeptBoard keptBoard(int block)
{
    KeptBoard board;
    board.blockPosition = block;
    board.xPlacement = 1;
    return board;
}

Settings settingsNamed(const char *name)
{
    Settings s;
    s.UserName = makeUserName(name);
    return s;
}

// Sorted names of every entry in the folder, so comparing with a single expected name fails if any
// temporary file remains beside the target.
std::vector<std::string> filesIn(const std::string &dir)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each case names the target file and a save that writes to a given path; the answer-file case
// appends one record of 'B' bytes instead of replacing the file.
struct SaveCase {
    const char *what;
    const char *file;
    std::function<FileStatus(const std::string &)> save;
};

const SaveCase Saves[] = {
    {"the settings", "VIRUDU32.INI", [](const std::string &p) { return saveSettingsFile(p, settingsNamed("B")); }},
    {"the kept board", KeptBoardFileName, [](const std::string &p) { return saveKeptBoardFile(p, keptBoard(2)); }},
    {"a completed form", "RERODI05.ANS",
     [](const std::string &p) {
         return appendFormToFile(p, AnswerRecord::fromBytes(std::string(AnswerRecordSize, 'B').data()));
     }},
};

} // namespace

// Every save runs under both errnos; the status must carry that errno and the path, the old bytes
// must survive, and the folder must hold only the original file.
TEST(FlushFailure, ASaveWhoseFlushFailsFailsAndLeavesTheFileAsItWas)
{
    for (const int err : {ENOSPC, EIO}) {
        for (const SaveCase &c : Saves) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::strerror(err));
            ScratchDir dir;
            const std::string path = dir.file(c.file);
            const std::string old = "the bytes before the save\r\n";
            writeBytes(path, old);
            SystemFaults faults;
            faults.flushErrno = err;
            SystemFaultsScope scope(faults);

            const FileStatus status = c.save(path);
            EXPECT_FALSE(status.ok);
            EXPECT_EQ(status.errnum, err);
            EXPECT_EQ(status.path, path);
            EXPECT_EQ(readBytes(path), old);
            EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{c.file}) << "a temporary file left behind";
        }
    }
}

// A crash after the rename must find the new bytes on the disk, not an empty file.
TEST(FlushOrder, TheSettingsAndTheKeptBoardAreFlushedBeforeTheirRename)
{
    for (const SaveCase &c : Saves) {
        if (std::string(c.file) == "RERODI05.ANS")
            continue; // appended in place, never renamed
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        const std::string path = dir.file(c.file);
        writeBytes(path, "old\r\n");
        std::vector<std::string> calls;
        SystemFaults faults;
        faults.calls = &calls;
        {
            SystemFaultsScope scope(faults);
            ASSERT_TRUE(c.save(path));
        }
        // Finds the first logged rename whose last word is the target, as in "rename /d/tmp
        // /d/VIRUDU32.INI".
        const std::string renameTail = " " + path;
        const auto rename = std::find_if(calls.begin(), calls.end(), [&](const std::string &call) {
            return call.rfind("rename ", 0) == 0 && call.size() > renameTail.size() &&
                   call.compare(call.size() - renameTail.size(), renameTail.size(), renameTail) == 0;
        });
        ASSERT_NE(rename, calls.end()) << "no rename onto " << path;
        // Drops the seven characters of "rename " and the " target" tail, leaving the temporary
        // path as it was passed to rename.
        const std::string temp = rename->substr(7, rename->size() - 7 - renameTail.size());
        const std::string tempName = std::filesystem::path(temp).filename().string();
        // A flush is logged with the path readlink gives, which is canonical, while rename logs
        // paths as passed, so the temporary name is joined to the canonical folder before
        // comparing.
        const std::string flushed = "flush " + (std::filesystem::canonical(dir.path()) / tempName).string();
        // Only the calls before the rename are searched.
        EXPECT_NE(std::find(calls.begin(), rename, flushed), rename)
            << "the new file " << tempName << " was not flushed before its rename";
        // The rename took effect: the target no longer holds the old bytes.
        EXPECT_NE(readBytes(path), "old\r\n");
    }
}
