// What the fuzz targets share: a failed property aborts (libFuzzer keeps the input),
// and inputs that must go through the real file functions land in a scratch file.
#pragma once

#include "core/board.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

// Each target names what it reads, for the failure report.
extern const char *const FuzzSubject;

inline void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "%s: %s\n", FuzzSubject, what);
        std::abort();
    }
}

// A path named `name` in a private directory removed at exit; the same path on every call.
inline std::string scratchFile(const char *name)
{
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "mozaran-fuzz-XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr, "no scratch directory");
        // Made before the exit handler is registered, so it outlives the handler.
        static const std::string made = pattern;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
        });
        return pattern;
    }();
    return dir + "/" + name;
}

inline void writeFile(const std::string &path, std::string_view bytes)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    check(fd >= 0, "cannot write the scratch file");
    check(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "short write");
    ::close(fd);
}

// What the viewers' painter does with each board byte of a record.
template <typename Board> void paint(const Board &board)
{
    for (int x = 0; x < mozaran::BoardWidth; ++x)
        for (int y = 0; y < mozaran::BoardHeight; ++y)
            (void)mozaran::cellColor(board[mozaran::cellIndex(x, y)]);
}
