#include "files/file_stamp.h"

#include <algorithm>
#include <ctime>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mozaran {

namespace {

constexpr std::int64_t NsPerSecond = 1000000000;

std::int64_t nanoseconds(const timespec &t) { return static_cast<std::int64_t>(t.tv_sec) * NsPerSecond + t.tv_nsec; }

// The present as the file system's clock tells it, in nanoseconds: the
// change time of a file made just now. The process's own clock may be set
// apart from the one that stamps files (a clock shifted for one program, a
// file server's), and only times from one clock can be compared. Read before
// the fstat or stat whose stamp it settles.
std::int64_t fileClockNs()
{
    const int fd = ::memfd_create("mozaran-clock", MFD_CLOEXEC);
    struct stat st;
    if (fd >= 0 && ::fstat(fd, &st) == 0) {
        ::close(fd);
        return nanoseconds(st.st_ctim);
    }
    if (fd >= 0)
        ::close(fd);
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return nanoseconds(now);
}

// The stamp of `st`, whose times were read just now (after the caller took `clockNs`).
FileStamp fileStampOf(const struct stat &st, std::int64_t clockNs)
{
    FileStamp stamp;
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    stamp.modifiedNs = nanoseconds(st.st_mtim);
    stamp.changedNs = nanoseconds(st.st_ctim);
    // A time ahead of the present comes from a clock set apart, and one too
    // near it may be shared by a change still to come: neither is settled.
    // Times in whole seconds come from a file system that keeps no finer ones
    // (FAT keeps two); the others are at most a few clock ticks coarse.
    const bool wholeSeconds = st.st_mtim.tv_nsec == 0 && st.st_ctim.tv_nsec == 0;
    const std::int64_t margin = wholeSeconds ? 2 * NsPerSecond : 50 * NsPerSecond / 1000;
    stamp.settled = std::max(stamp.modifiedNs, stamp.changedNs) + margin < clockNs;
    return stamp;
}

} // namespace

std::optional<FileStamp> fileStampOfDescriptor(int fd)
{
    const std::int64_t clock = fileClockNs();
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return fileStampOf(st, clock);
}

std::optional<FileStamp> fileStampOfPath(const std::string &path)
{
    const std::int64_t clock = fileClockNs();
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return fileStampOf(st, clock);
}

bool unchangedSince(const std::optional<FileStamp> &earlier, const std::optional<FileStamp> &later)
{
    if (!earlier || !later)
        return !earlier && !later;
    return earlier->settled && *earlier == *later;
}

} // namespace mozaran
