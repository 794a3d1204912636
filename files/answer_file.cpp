#include "files/answer_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace mozaran {
namespace {

// An open descriptor of a regular file, holding an advisory lock until it is closed.
class LockedFile {
public:
    // `create`: open for reading and writing, creating the file when it is
    // missing; created() then tells whether this call made it.
    LockedFile(const std::string &path, int flags, int lockKind, bool create = false)
    {
        // A file removed or replaced under its name while we waited for its
        // lock is not the file of that name any more: open again.
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (!openAndLock(path, flags, lockKind, create) || !isUsable())
                return;
            struct stat byName, byFd;
            if (::fstat(fd_, &byFd) == 0 && byFd.st_nlink > 0 && ::stat(path.c_str(), &byName) == 0 &&
                byName.st_dev == byFd.st_dev && byName.st_ino == byFd.st_ino)
                return;
            ::close(fd_);
            fd_ = -1;
            created_ = false;
        }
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
    bool created() const { return created_; }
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
    // False when the file could not be opened as a regular file.
    bool openAndLock(const std::string &path, int flags, int lockKind, bool create)
    {
        // A device is not even opened: opening some of them does something.
        struct stat st;
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            notRegular_ = true;
            return false;
        }
        // Non-blocking, so that a pipe of that name cannot stop the game at the open.
        const int common = flags | O_NONBLOCK | O_CLOEXEC;
        fd_ = ::open(path.c_str(), common);
        if (fd_ < 0 && errno == ENOENT && create) {
            // Made here, so that a failed first append can take it away again.
            fd_ = ::open(path.c_str(), common | O_CREAT | O_EXCL, 0666);
            created_ = fd_ >= 0;
            if (fd_ < 0 && errno == EEXIST)
                fd_ = ::open(path.c_str(), common);
        }
        if (fd_ < 0) {
            openErrno_ = errno;
            return false;
        }
        // The name may have changed hands since the look above.
        if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
            notRegular_ = true;
            return false;
        }
        lockTimedOut_ = !lockWithin(lockKind, FileLockWait);
        return true;
    }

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
    bool created_ = false;
};

const char *const NotRegularRead = "read (not a regular file)";
const char *const NotRegularWrite = "open for writing (not a regular file)";

std::function<void()> &beforeAppendHook()
{
    static std::function<void()> hook;
    return hook;
}

// Reads exactly `size` bytes at `offset`; false on a short read or an error.
bool readAt(int fd, void *data, std::size_t size, off_t offset, int &err)
{
    auto *p = static_cast<char *>(data);
    return transferAll(size, err, [&](std::size_t done) {
               return ::pread(fd, p + done, size - done, offset + static_cast<off_t>(done));
           }) == size;
}

bool writeAt(int fd, const void *data, std::size_t size, off_t offset, int &err)
{
    const auto *p = static_cast<const char *>(data);
    return transferAll(size, err, [&](std::size_t done) {
               return ::pwrite(fd, p + done, size - done, offset + static_cast<off_t>(done));
           }) == size;
}

// Whole records from byte `from` up to byte `to`, in blocks of many records,
// each handed to `visit` until it returns true. Ends early where the reads
// find the file's end. Sets `err` (0 at the end); `next` is where the first
// record not handed over starts.
constexpr std::size_t RecordsPerBlock = 576; // about 64 KiB

template <class Visit> bool readRecords(int fd, off_t from, off_t to, off_t &next, int &err, Visit visit)
{
    std::vector<char> block(RecordsPerBlock * AnswerRecordSize);
    std::size_t held = 0; // bytes of a record cut by the block's end
    next = from;
    err = 0;
    for (;;) {
        const off_t at = next + static_cast<off_t>(held);
        const auto wanted = static_cast<std::size_t>(std::min<off_t>(static_cast<off_t>(block.size() - held), to - at));
        if (wanted == 0)
            return false;
        ssize_t n = ::pread(fd, block.data() + held, wanted, at);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            return false;
        }
        if (n == 0)
            return false;
        held += static_cast<std::size_t>(n);
        std::size_t used = 0;
        for (; used + AnswerRecordSize <= held; used += AnswerRecordSize) {
            next += AnswerRecordSize;
            if (visit(block.data() + used))
                return true;
        }
        std::copy(block.begin() + static_cast<std::ptrdiff_t>(used), block.begin() + static_cast<std::ptrdiff_t>(held),
                  block.begin());
        held -= used;
    }
}

// Brings `follower` up to the file's last whole record, the file's lock held.
FileStatus catchUp(const std::string &path, int fd, FormFileMark &mark, FormFollower &follower)
{
    const std::optional<FileStamp> stamp = fileStampOfDescriptor(fd);
    if (!stamp)
        return FileStatus::failure(path, "measure", errno);
    if (stamp->size > FormFileSizeLimit) {
        if (mark.known)
            follower.restart();
        mark = {};
        return FileStatus::tooLarge(path);
    }
    if (mark.known && unchangedSince(mark.stamp, stamp))
        return FileStatus::success();
    // Another file, or this one changed: an append by another program cannot
    // be told from a rewrite, so every record is read again.
    follower.restart();
    mark = {true, *stamp, 0};
    off_t next = 0;
    int err = 0;
    readRecords(fd, 0, static_cast<off_t>(stamp->size), next, err, [&](const char *record) {
        follower.add(AnswerRecord::fromBytes(record));
        return false;
    });
    mark.end = static_cast<std::uint64_t>(next);
    if (err != 0) {
        // Read again in full next time, not taken for the whole file.
        mark.known = false;
        return FileStatus::failure(path, "read", err);
    }
    return FileStatus::success();
}

// Appends under the exclusive lock already held. On failure the file is put
// back byte for byte, and one that this append created is removed again.
FileStatus appendLocked(const std::string &path, LockedFile &file, const AnswerRecord &record, off_t &recordEnd,
                        std::optional<FileStamp> &written)
{
    const int fd = file.fd();
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return FileStatus::failure(path, "measure", errno);

    const off_t oldSize = st.st_size;
    const off_t offset = oldSize / AnswerRecordSize * AnswerRecordSize;
    // The stray bytes the record goes over, to put back if it fails.
    char stray[AnswerRecordSize];
    const auto strayCount = static_cast<std::size_t>(oldSize - offset);
    int err = 0;
    if (strayCount > 0 && !readAt(fd, stray, strayCount, offset, err))
        return FileStatus::failure(path, "read", err);

    auto fail = [&](const char *action, int error) {
        int ignored = 0;
        if (strayCount > 0)
            writeAt(fd, stray, strayCount, offset, ignored);
        if (::ftruncate(fd, oldSize) == 0)
            ::fsync(fd);
        if (file.created() && oldSize == 0)
            ::unlink(path.c_str());
        return FileStatus::failure(path, action, error);
    };

    // Room first: on a full disk the append then fails before a byte changes.
    // File systems without this go on to the write, which fails in its turn.
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, offset, AnswerRecordSize) != 0 &&
        (errno == ENOSPC || errno == EDQUOT || errno == EFBIG))
        return fail("write", errno);
    if (!writeAt(fd, record.bytes.data(), AnswerRecordSize, offset, err))
        return fail("write", err);
    // A full disk may only show itself when the data goes out.
    if (::fsync(fd) != 0)
        return fail("flush to disk", errno);
    recordEnd = offset + AnswerRecordSize;
    written = fileStampOfDescriptor(fd);
    if (int closeErr = file.closeNow())
        return FileStatus::failure(path, "close", closeErr);
    return FileStatus::success();
}

} // namespace

void setBeforeAppendHookForTesting(std::function<void()> hook) { beforeAppendHook() = std::move(hook); }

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
    struct stat st;
    if (::fstat(file.fd(), &st) != 0) {
        result.status = FileStatus::failure(path, "measure", errno);
        return result;
    }
    if (static_cast<std::uint64_t>(st.st_size) > FormFileSizeLimit) {
        result.status = FileStatus::tooLarge(path);
        return result;
    }
    off_t next = 0;
    int err = 0;
    result.same = readRecords(file.fd(), 0, st.st_size, next, err, [&](const char *record) {
        return isSameForm(board, AnswerRecord::fromBytes(record), mirrorAllowed);
    });
    if (err != 0)
        result.status = FileStatus::failure(path, "read", err);
    return result;
}

FileStatus appendFormToFile(const std::string &path, const AnswerRecord &record)
{
    LockedFile file(path, O_RDWR, LOCK_EX, true);
    if (file.isNotRegular())
        return FileStatus::failure(path, NotRegularWrite, 0);
    if (file.lockTimedOut())
        return FileStatus::lockedElsewhere(path);
    if (!file.isOpen())
        return FileStatus::failure(path, "open for writing", file.openErrno());
    off_t end = 0;
    std::optional<FileStamp> written;
    return appendLocked(path, file, record, end, written);
}

FileStatus followFormFile(const std::string &path, FormFileMark &mark, FormFollower &follower)
{
    LockedFile file(path, O_RDONLY, LOCK_SH);
    if (file.isNotRegular())
        return FileStatus::failure(path, NotRegularRead, 0);
    if (file.lockTimedOut())
        return FileStatus::lockedElsewhere(path);
    if (!file.isOpen()) {
        if (mark.known)
            follower.restart();
        mark = {};
        return FileStatus::success();
    }
    return catchUp(path, file.fd(), mark, follower);
}

SameFormResult appendFormIfNew(const std::string &path, const AnswerRecord &record, FormFileMark &mark,
                               FormFollower &follower, const std::function<bool()> &alreadySaved)
{
    SameFormResult result;
    LockedFile file(path, O_RDWR, LOCK_EX, true);
    // The scan comes first, and fails first: as findSameFormInFile would.
    if (file.isNotRegular()) {
        result.status = FileStatus::failure(path, NotRegularRead, 0);
        return result;
    }
    if (file.lockTimedOut()) {
        result.status = FileStatus::lockedElsewhere(path);
        return result;
    }
    if (!file.isOpen()) {
        result.status = FileStatus::failure(path, "open for writing", file.openErrno());
        return result;
    }
    result.status = catchUp(path, file.fd(), mark, follower);
    if (!result.status)
        return result;
    if (alreadySaved()) {
        result.same = true;
        return result;
    }
    if (beforeAppendHook())
        beforeAppendHook()();
    off_t end = 0;
    std::optional<FileStamp> written;
    result.status = appendLocked(path, file, record, end, written);
    if (result.status && written && static_cast<std::uint64_t>(end) == mark.end + AnswerRecordSize) {
        follower.add(record);
        mark.end = static_cast<std::uint64_t>(end);
        mark.stamp = *written;
    } else {
        // Whatever the file holds now is read afresh at the next look.
        mark.known = false;
    }
    return result;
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
