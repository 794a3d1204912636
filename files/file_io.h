// Whole-file reading and replacing, with failures that name the file.
//
// A replacement never leaves a truncated file to a reader, a crash or a full
// disk: the bytes go to a new file beside the target, are flushed to the disk,
// and only then renamed over it.
#pragma once

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace mozaran {

struct FileStatus {
    bool ok = true;
    std::string path;   // the file the operation was about
    std::string action; // what failed, in a few English words ("write", "rename", ...)
    int errnum = 0;     // errno of the failure, 0 when ok

    static FileStatus success() { return {}; }
    static FileStatus failure(std::string path, std::string action, int errnum)
    {
        return {false, std::move(path), std::move(action), errnum};
    }

    explicit operator bool() const { return ok; }

    // Another process held the file's lock for longer than the game waits.
    static FileStatus lockedElsewhere(std::string path)
    {
        return failure(std::move(path), LockWaitAction, EWOULDBLOCK);
    }
    bool isLockedElsewhere() const { return !ok && action == LockWaitAction; }

    // The file is far larger than any the game writes, and was not read.
    static FileStatus tooLarge(std::string path) { return failure(std::move(path), TooLargeAction, EFBIG); }
    bool isTooLarge() const { return !ok && action == TooLargeAction; }

    // "PATH: ACTION: reason" for a failure, empty when ok. The reason is the
    // C library's text, so the caller can wrap it in a message of its own.
    std::string message() const;

private:
    static constexpr const char *LockWaitAction = "wait for lock";
    static constexpr const char *TooLargeAction = "read (file too large)";
};

// Writes `bytes` as the new content of `path`. On failure the previous file,
// if any, is untouched and no temporary file is left behind. A symbolic link
// at `path` is followed, so the file it points to is the one replaced; a link
// that leads nowhere (or in a loop) is left as it is, a failure: where it
// points may be a drive not mounted, not a place to make a file. A new
// file gets the usual mode 0666 less the umask; an existing one keeps its
// mode, and one that may not be opened for writing is left alone (a failure).
FileStatus writeFileAtomically(const std::string &path, std::string_view bytes);

// An advisory lock of the directory that holds `path` (the file a symbolic
// link there leads to), taken for the life of the object. The file itself
// cannot carry the lock, since a replace puts a new file in its place. Waits
// for a lock held elsewhere for `wait` at most; where the directory cannot
// be locked at all (no lock support, no read permission) it goes on unlocked.
class DirectoryLock {
public:
    DirectoryLock(const std::string &path, std::chrono::milliseconds wait);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock &) = delete;
    DirectoryLock &operator=(const DirectoryLock &) = delete;

    // False when another process still held the lock at the end of the wait.
    bool held() const { return !timedOut_; }

private:
    int fd_ = -1;
    bool timedOut_ = false;
};

// Calls `step(done)`, a read or a write of the bytes from `done` on, until
// `size` bytes have moved, again after an interruption. Stops early at a step
// that moves nothing (a file's end) or fails. Returns the bytes moved; `err`
// is the failed step's errno, else 0.
template <class Step> std::size_t transferAll(std::size_t size, int &err, Step step)
{
    std::size_t done = 0;
    err = 0;
    while (done < size) {
        const auto n = step(done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            err = errno;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

// Reads a whole regular file of at most `limit` bytes. Returns false (with
// `status` telling why) when it cannot be opened or read, is a directory, a
// pipe or a device, or is larger than `limit` (FileStatus::isTooLarge(): not
// a byte of it is kept, so a sparse file of many gigabytes costs nothing);
// `out` then holds nothing useful. A pipe does not make it wait for a writer.
bool readWholeFile(const std::string &path, std::string &out, FileStatus &status, std::uint64_t limit);

// Removes what a replace of `path` (or of the file a link there leads to)
// left behind when its process died between making its temporary file and the
// rename: a temporary file of a process that is gone, or one untouched for an
// hour. A live writer's file is its own business.
void removeLeftoverTemporaries(const std::string &path);

} // namespace mozaran
