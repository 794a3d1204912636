/*
 * Defines stat, fstat, fsync, fdatasync, rename and clock_gettime with C linkage, so the program's
 * calls land here. Each applies the switches in one function-local SystemFaults, then forwards to
 * the C library's function found through dlsym with RTLD_NEXT. A SystemFaultsScope copies its
 * switches in when built and resets them all to defaults when destroyed. Scopes therefore do not
 * nest: the end of an inner one turns off everything.
 */
#include "tests/syscalls/system_faults.h"

#include <cerrno>
#include <climits>
#include <ctime>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mozaran::testing {

namespace {

// A function-local static is built on first use, so a wrapped call made before main still finds
// the switches, all off.
SystemFaults &faults()
{
    static SystemFaults f;
    return f;
}

// The C library's own function of that name, the one this program's definition hides.
template <typename F> F real(const char *name) { return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name)); }

// The folder must be followed by a '/', so with folder "/t/a" the path "/t/ab/x" and "/t/a" itself
// do not match; paths are compared as given, unresolved.
bool inWholeSecondFolder(const std::string &path)
{
    const std::string &folder = faults().wholeSecondTimesUnder;
    return !folder.empty() && path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

void wholeSeconds(struct stat *st)
{
    st->st_atim.tv_nsec = 0;
    st->st_mtim.tv_nsec = 0;
    st->st_ctim.tv_nsec = 0;
}

// readlink does not add a terminator, so only n bytes are kept; on failure the /proc link name
// itself is returned.
std::string pathOfDescriptor(int fd)
{
    char buf[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : link;
}

// The call is logged before any fault is applied, so a failing flush still shows in the order log;
// a fault returns -1 with errno set and never reaches the real function.
int flush(int fd, const char *name)
{
    if (faults().calls)
        faults().calls->push_back("flush " + pathOfDescriptor(fd));
    if (faults().flushErrno != 0) {
        errno = faults().flushErrno;
        return -1;
    }
    static const auto fn = real<int (*)(int)>(name);
    return fn(fd);
}

} // namespace

const SystemFaults &systemFaults() { return faults(); }

SystemFaultsScope::SystemFaultsScope(const SystemFaults &f) { faults() = f; }

SystemFaultsScope::~SystemFaultsScope() { faults() = SystemFaults(); }

} // namespace mozaran::testing

using mozaran::testing::systemFaults;

extern "C" {

int stat(const char *path, struct stat *st) noexcept
{
    static const auto fn = mozaran::testing::real<int (*)(const char *, struct stat *)>("stat");
    const int r = fn(path, st);
    // Nanoseconds are cleared only after a successful call and only for paths under the folder.
    if (r == 0 && mozaran::testing::inWholeSecondFolder(path))
        mozaran::testing::wholeSeconds(st);
    return r;
}

int fstat(int fd, struct stat *st) noexcept
{
    static const auto fn = mozaran::testing::real<int (*)(int, struct stat *)>("fstat");
    const int r = fn(fd, st);
    // The empty check comes first so fstat reads the descriptor's path only while the switch is
    // on.
    if (r == 0 && !systemFaults().wholeSecondTimesUnder.empty() &&
        mozaran::testing::inWholeSecondFolder(mozaran::testing::pathOfDescriptor(fd)))
        mozaran::testing::wholeSeconds(st);
    return r;
}

int fsync(int fd) { return mozaran::testing::flush(fd, "fsync"); }

int fdatasync(int fd) { return mozaran::testing::flush(fd, "fdatasync"); }

int rename(const char *from, const char *to) noexcept
{
    // Logged before the real rename runs, so a failing rename is logged too.
    if (systemFaults().calls)
        systemFaults().calls->push_back(std::string("rename ") + from + " " + to);
    static const auto fn = mozaran::testing::real<int (*)(const char *, const char *)>("rename");
    return fn(from, to);
}

int clock_gettime(clockid_t clock, struct timespec *t) noexcept
{
    static const auto fn = mozaran::testing::real<int (*)(clockid_t, struct timespec *)>("clock_gettime");
    const int r = fn(clock, t);
    // Only the wall clocks move; file stamps come from the kernel, so they stay a
    // clockAheadSeconds behind what the program reads.
    if (r == 0 && (clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE))
        t->tv_sec += systemFaults().clockAheadSeconds;
    return r;
}

} // extern "C"
