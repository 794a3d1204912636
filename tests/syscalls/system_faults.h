// A faked system under the file layer: the test program defines stat, fstat,
// fsync, fdatasync, rename and clock_gettime itself, so every call the
// libraries linked into it make goes through these switches first. With all
// switches off each call is the C library's own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mozaran::testing {

struct SystemFaults {
    // stat and fstat give the files under this folder (a canonical path) times
    // in whole seconds, as ext4 with small inodes or FAT do.
    std::string wholeSecondTimesUnder;
    // clock_gettime of the wall clock runs this far ahead of the clock that stamps files.
    std::int64_t clockAheadSeconds = 0;
    // fsync and fdatasync fail with this errno without flushing.
    int flushErrno = 0;
    // When set, "flush PATH" and "rename FROM TO" in the order called.
    std::vector<std::string> *calls = nullptr;
};

// The switches in force; set them through a SystemFaultsScope.
const SystemFaults &systemFaults();

// Sets the switches for its life and turns them all off at its end.
class SystemFaultsScope {
public:
    explicit SystemFaultsScope(const SystemFaults &faults);
    ~SystemFaultsScope();
    SystemFaultsScope(const SystemFaultsScope &) = delete;
    SystemFaultsScope &operator=(const SystemFaultsScope &) = delete;
};

} // namespace mozaran::testing
