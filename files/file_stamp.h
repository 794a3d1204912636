// Telling one version of a file from another without reading it.
//
// A file copied over another in place (`cp backup.ANS RERODI02.ANS`) keeps
// its device, its inode and perhaps its size; its modification and change
// times move. Those times come from a clock that advances in ticks of a few
// milliseconds (whole seconds on some file systems), so a change made in the
// same tick as the look that took the stamp may leave them where they were.
// A stamp taken that close to the file's last change (within 50 ms, or 2 s
// for times in whole seconds) is therefore not settled and proves nothing
// about a later look: such a file must be read again. So is one whose times
// lie ahead of the present. The present is read from the clock that stamps
// files, not the process's, which may be set apart (a day ahead, say). Git
// treats the entries of its index the same way ("racily clean").
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mozaran {

struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0; // modification time, nanoseconds since 1970
    std::int64_t changedNs = 0;  // change time (content, mode, times set by hand)
    // The times were older than the clock's tick when the stamp was taken, so
    // any later change leaves other times.
    bool settled = false;

    friend bool operator==(const FileStamp &a, const FileStamp &b)
    {
        return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modifiedNs == b.modifiedNs &&
               a.changedNs == b.changedNs;
    }
    friend bool operator!=(const FileStamp &a, const FileStamp &b) { return !(a == b); }
};

// The stamp of the file of descriptor `fd`; nothing when fstat fails.
std::optional<FileStamp> fileStampOfDescriptor(int fd);

// The stamp of the regular file at `path` (links followed); nothing when
// there is none or it is not a regular file.
std::optional<FileStamp> fileStampOfPath(const std::string &path);

// True when `later` shows the file unchanged since `earlier`: the same stamp,
// and `earlier` settled. Two missing files are the same.
bool unchangedSince(const std::optional<FileStamp> &earlier, const std::optional<FileStamp> &later);

} // namespace mozaran
