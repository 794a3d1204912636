// Times the start and the close of the game on a settings file with a huge
// [Puzzle] section, as a file grown by another program or by hand might be.
//
//   bench_files_settings [MEGABYTES]     (default 50)
//
// The section holds distinct record keys of many years, about 17 bytes a line,
// up to the size. Printed: reading the file as the start does, saving it as
// the close does (the merge with the file as it is then), the size of the file
// that the close leaves and the process's peak memory; then the start and the
// close again on that file.
#include "files/settings.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

using namespace mozaran;

namespace {

using Timer = std::chrono::steady_clock;

template <class F> double milliseconds(F &&f)
{
    const auto start = Timer::now();
    f();
    return std::chrono::duration<double, std::milli>(Timer::now() - start).count();
}

double peakMegabytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

std::string hugeProfile(std::size_t bytes)
{
    std::string out = "[Point]\r\nLeft=10\r\nTop=10\r\n\r\n[User]\r\nName=abc\r\n\r\n[Puzzle]\r\n";
    for (int year = 1; out.size() < bytes && year < 10000; ++year)
        for (int month = 1; month <= 12 && out.size() < bytes; ++month)
            for (int day = 1; day <= 28 && out.size() < bytes; ++day)
                for (int level = 1; level <= 3 && out.size() < bytes; ++level)
                    out += puzzleRecordKey(year, month, day, level) + "=" + std::to_string(day + level) + "\r\n";
    return out;
}

void round(const std::string &path, const char *what)
{
    Settings atStart;
    const double read = milliseconds([&] { atStart = readSettingsFile(path); });
    Settings now = atStart;
    keepPuzzleTime(now.Puzzle, puzzleRecordKey(2026, 12, 15, 1), 42);
    FileStatus status;
    const double save = milliseconds([&] { status = saveSettingsFile(path, now, atStart); });
    std::printf("%s: start %.0f ms (%zu records), close %.0f ms (%s), file %.1f MB, peak %.0f MB\n", what, read,
                atStart.Puzzle.size(), save, status ? "saved" : status.message().c_str(),
                std::filesystem::file_size(path) / 1e6, peakMegabytes());
}

} // namespace

int main(int argc, char **argv)
{
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 50;
    char pattern[] = "/tmp/mozaran-bench-XXXXXX";
    if (!::mkdtemp(pattern))
        return 1;
    const std::string dir = pattern;
    const std::string path = iniPathFor(dir);
    {
        const std::string bytes = hugeProfile(megabytes * 1000 * 1000);
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::printf("settings file of %.1f MB\n", bytes.size() / 1e6);
    }
    round(path, "first run");
    round(path, "second run");
    std::filesystem::remove_all(dir);
    return 0;
}
