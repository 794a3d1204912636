#include "files/answer_file.h"

#include <cerrno>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mozaran {
namespace {

// An open descriptor of a regular file, holding an advisory lock until it is closed.
class LockedFile {
public:
    LockedFile(const std::string &path, int flags, int lockKind)
    {
        // A device is not even opened: opening some of them does something.
        struct stat st;
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            notRegular_ = true;
            return;
        }
        // Non-blocking, so that a pipe of that name cannot stop the game at the open.
        fd_ = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            openErrno_ = errno;
            return;
        }
        // The name may have changed hands since the look above.
        if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
            notRegular_ = true;
            return;
        }
        lockTimedOut_ = !lockWithin(lockKind, FileLockWait);
    }
    ~LockedFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    LockedFile(const LockedFile &) = delete;
    LockedFile &operator=(const LockedFile &) = delete;

    // Open, regular and locked (or on a file system without locks).
    bool isUsable() const { return fd_ >= 0 && !notRegular_ && !lockTimedOut_; }
    bool isOpen() const { return fd_ >= 0; }
    bool isNotRegular() const { return notRegular_; }
    bool lockTimedOut() const { return lockTimedOut_; }
    int fd() const { return fd_; }
    int openErrno() const { return openErrno_; }

    // Closes now, so that a failure of the close can be reported.
    int closeNow()
    {
        int r = ::close(fd_);
        fd_ = -1;
        return r == 0 ? 0 : errno;
    }

private:
    // Polls rather than blocks, so that a lock held elsewhere costs the
    // window a moment, not its life. Any refusal other than a held lock (no
    // lock support) proceeds unlocked.
    bool lockWithin(int lockKind, std::chrono::milliseconds wait)
    {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        for (;;) {
            if (::flock(fd_, lockKind | LOCK_NB) == 0)
                return true;
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK)
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    int fd_ = -1;
    int openErrno_ = 0;
    bool notRegular_ = false;
    bool lockTimedOut_ = false;
};

const char *const NotRegularRead = "read (not a regular file)";
const char *const NotRegularWrite = "open for writing (not a regular file)";

// Reads exactly `size` bytes at `offset`; false on a short read or an error.
bool readAt(int fd, void *data, std::size_t size, off_t offset, int &err)
{
    auto *p = static_cast<char *>(data);
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::pread(fd, p + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            return false;
        }
        if (n == 0) {
            err = 0;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

SameFormResult findSameFormInFile(const std::string &path, const BoardGrid &board, const MirrorRule &mirrorAllowed)
{
    SameFormResult result;
    LockedFile file(path, O_RDONLY, LOCK_SH);
    if (file.isNotRegular()) {
        result.status = FileStatus::failure(path, NotRegularRead, 0);
        return result;
    }
    if (file.lockTimedOut()) {
        result.status = FileStatus::lockedElsewhere(path);
        return result;
    }
    if (!file.isOpen())
        return result;
    char buffer[AnswerRecordSize];
    for (off_t offset = 0;; offset += AnswerRecordSize) {
        int err = 0;
        if (!readAt(file.fd(), buffer, AnswerRecordSize, offset, err)) {
            if (err != 0)
                result.status = FileStatus::failure(path, "read", err);
            return result;
        }
        if (isSameForm(board, AnswerRecord::fromBytes(buffer), mirrorAllowed)) {
            result.same = true;
            return result;
        }
    }
}

FileStatus appendFormToFile(const std::string &path, const AnswerRecord &record)
{
    LockedFile file(path, O_WRONLY | O_CREAT, LOCK_EX);
    if (file.isNotRegular())
        return FileStatus::failure(path, NotRegularWrite, 0);
    if (file.lockTimedOut())
        return FileStatus::lockedElsewhere(path);
    if (!file.isOpen())
        return FileStatus::failure(path, "open for writing", file.openErrno());
    // Measured under the lock: a record appended meanwhile elsewhere counts.
    struct stat st;
    if (::fstat(file.fd(), &st) != 0)
        return FileStatus::failure(path, "measure", errno);

    const off_t oldSize = st.st_size;
    const off_t offset = oldSize / AnswerRecordSize * AnswerRecordSize;
    // Whatever the failure, cut back to the old length: the whole records
    // before `offset` were never touched, and no torn record stays behind.
    auto fail = [&](const char *action, int err) {
        if (::ftruncate(file.fd(), oldSize) == 0)
            ::fsync(file.fd());
        return FileStatus::failure(path, action, err);
    };

    std::size_t done = 0;
    while (done < static_cast<std::size_t>(AnswerRecordSize)) {
        ssize_t n = ::pwrite(file.fd(), record.bytes.data() + done, AnswerRecordSize - done,
                             offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail("write", errno);
        }
        done += static_cast<std::size_t>(n);
    }
    // A full disk may only show itself when the data goes out.
    if (::fsync(file.fd()) != 0)
        return fail("flush to disk", errno);
    if (int err = file.closeNow())
        return FileStatus::failure(path, "close", err);
    return FileStatus::success();
}

std::optional<std::size_t> countFormsInFile(const std::string &path)
{
    LockedFile file(path, O_RDONLY, LOCK_SH);
    struct stat st;
    if (!file.isUsable() || ::fstat(file.fd(), &st) != 0)
        return std::nullopt;
    return static_cast<std::size_t>(st.st_size) / AnswerRecordSize;
}

std::optional<AnswerRecord> readFormFromFile(const std::string &path, std::size_t k)
{
    LockedFile file(path, O_RDONLY, LOCK_SH);
    if (!file.isUsable())
        return std::nullopt;
    char buffer[AnswerRecordSize];
    int err = 0;
    if (!readAt(file.fd(), buffer, AnswerRecordSize, static_cast<off_t>(k * AnswerRecordSize), err))
        return std::nullopt;
    return AnswerRecord::fromBytes(buffer);
}

} // namespace mozaran
