#include "files/file_io.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace mozaran {

std::string FileStatus::message() const
{
    if (ok)
        return {};
    std::string m = path + ": " + action;
    if (errnum != 0)
        m += std::string(": ") + std::strerror(errnum);
    return m;
}

namespace {

bool writeAll(int fd, std::string_view bytes, int &err)
{
    return transferAll(bytes.size(), err, [&](std::size_t done) {
               return ::write(fd, bytes.data() + done, bytes.size() - done);
           }) == bytes.size();
}

std::string directoryOf(const std::string &path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// The file a symbolic link at `path` leads to, or `path` itself; "" (with
// errno set) for a link that leads nowhere.
std::string resolveLink(const std::string &path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char *real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return {};
    std::string r(real);
    std::free(real);
    return r;
}

} // namespace

FileStatus writeFileAtomically(const std::string &requestedPath, std::string_view bytes)
{
    const std::string path = resolveLink(requestedPath);
    if (path.empty())
        return FileStatus::failure(requestedPath, "follow the symbolic link", errno);

    // A file we may not write (mode 0444, say) is kept as it is, as a
    // read-only completed-form file is: the rename would replace it all the same.
    struct stat existing;
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        const int probe = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (probe < 0)
            return FileStatus::failure(requestedPath, "open for writing", errno);
        ::close(probe);
    }

    // A name that no other writer uses: pid and a counter, created exclusively.
    static unsigned counter = 0;
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return FileStatus::failure(requestedPath, "create temporary file", errno);
    }
    if (fd < 0)
        return FileStatus::failure(requestedPath, "create temporary file", EEXIST);

    auto fail = [&](const char *action, int err) {
        ::close(fd);
        ::unlink(temp.c_str());
        return FileStatus::failure(requestedPath, action, err);
    };

    struct stat old;
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);

    int err = 0;
    if (!writeAll(fd, bytes, err))
        return fail("write", err);
    if (::fsync(fd) != 0)
        return fail("flush to disk", errno);
    if (::close(fd) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        return FileStatus::failure(requestedPath, "close", err);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        return FileStatus::failure(requestedPath, "rename", err);
    }
    // Make the rename itself durable; a failure here no longer endangers either version.
    int dir = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return FileStatus::success();
}

DirectoryLock::DirectoryLock(const std::string &path, std::chrono::milliseconds wait)
{
    const std::string real = resolveLink(path);
    fd_ = ::open(directoryOf(real.empty() ? path : real).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0)
        return;
    // Polls rather than blocks, so that a lock held elsewhere costs a moment, not the close.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
            return;
        const int err = errno;
        if (err == EINTR)
            continue;
        if (err != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            timedOut_ = err == EWOULDBLOCK;
            ::close(fd_);
            fd_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

DirectoryLock::~DirectoryLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool readWholeFile(const std::string &path, std::string &out, FileStatus &status, std::uint64_t limit)
{
    out.clear();
    // Non-blocking, so that a pipe of that name cannot stop the caller at the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        status = FileStatus::failure(path, "open", errno);
        return false;
    }
    // Only a regular file has a whole content: a directory has none, and a
    // pipe or a device may never end.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        status = FileStatus::failure(path, "open", err);
        return false;
    }
    auto tooLarge = [&] {
        ::close(fd);
        out.clear();
        out.shrink_to_fit();
        status = FileStatus::tooLarge(path);
        return false;
    };
    if (static_cast<std::uint64_t>(st.st_size) > limit)
        return tooLarge();
    // Room for the whole file and one byte more, so that a file that does not
    // change is read by one call and its end seen by the next; one that grows
    // meanwhile is read on to its new end, but never past the bound.
    std::size_t used = 0;
    out.resize(static_cast<std::size_t>(st.st_size) + 1);
    for (;;) {
        if (used > limit)
            return tooLarge();
        if (used == out.size())
            out.resize(static_cast<std::size_t>(std::min<std::uint64_t>(2 * out.size(), limit + 1)));
        ssize_t n = ::read(fd, &out[used], out.size() - used);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            status = FileStatus::failure(path, "read", errno);
            ::close(fd);
            out.clear();
            return false;
        }
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    out.resize(used);
    ::close(fd);
    status = FileStatus::success();
    return true;
}

void removeLeftoverTemporaries(const std::string &requestedPath)
{
    const std::string resolved = resolveLink(requestedPath);
    const std::string path = resolved.empty() ? requestedPath : resolved;
    const std::string directory = directoryOf(path);
    const std::string prefix = path.substr(path.rfind('/') + 1) + ".tmp-";
    DIR *dir = ::opendir(directory.c_str());
    if (!dir)
        return;
    const std::time_t now = std::time(nullptr);
    while (const struct dirent *entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        // The writer's own pattern only: PID-COUNTER, both decimal.
        const std::string_view rest = name.substr(prefix.size());
        const std::size_t dash = rest.find('-');
        const auto decimal = [](std::string_view d) {
            return !d.empty() && d.size() <= 18 && d.find_first_not_of("0123456789") == std::string_view::npos;
        };
        if (dash == std::string_view::npos || !decimal(rest.substr(0, dash)) || !decimal(rest.substr(dash + 1)))
            continue;
        const long long pid = std::stoll(std::string(rest.substr(0, dash)));
        const std::string file = directory + "/" + std::string(name);
        struct stat st;
        if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        const bool gone = pid <= 0 || pid > INT_MAX || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
        if (gone || now - st.st_mtime > 3600)
            ::unlink(file.c_str());
    }
    ::closedir(dir);
}

} // namespace mozaran
