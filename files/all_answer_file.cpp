#include "files/all_answer_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mozaran {

StoredBoard AllAnswerRecord::board() const
{
    StoredBoard b;
    std::copy_n(bytes.begin() + AllAnswerBoardOffset, StoredBoardSize, b.begin());
    return b;
}

AllAnswerRecord AllAnswerRecord::fromBytes(const void *data)
{
    AllAnswerRecord r;
    std::memcpy(r.bytes.data(), data, AllAnswerRecordSize);
    return r;
}

std::optional<AllAnswerRecord> allAnswerAt(std::string_view bytes, std::size_t k)
{
    if (k >= bytes.size() / AllAnswerRecordSize)
        return std::nullopt;
    return AllAnswerRecord::fromBytes(bytes.data() + k * AllAnswerRecordSize);
}

std::optional<AllAnswerRecord> readAllAnswerFromFile(const std::string &path, std::int64_t k)
{
    // Beyond this no offset fits in off_t, and no catalogue comes near it.
    constexpr std::int64_t maxRecord = INT64_MAX / AllAnswerRecordSize - 1;
    if (k < 0 || k > maxRecord)
        return std::nullopt;
    // Non-blocking, so that a pipe of that name cannot stop the game at the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    std::optional<AllAnswerRecord> result;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        char buffer[AllAnswerRecordSize];
        const off_t offset = static_cast<off_t>(k) * AllAnswerRecordSize;
        std::size_t done = 0;
        while (done < sizeof buffer) {
            ssize_t n = ::pread(fd, buffer + done, sizeof buffer - done, offset + static_cast<off_t>(done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        if (done == sizeof buffer)
            result = AllAnswerRecord::fromBytes(buffer);
    }
    ::close(fd);
    return result;
}

bool readAllAnswerRecords(const std::string &path, std::size_t maxRecords, std::string &out)
{
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        const auto records = std::min(static_cast<std::uint64_t>(st.st_size) / AllAnswerRecordSize,
                                      static_cast<std::uint64_t>(maxRecords));
        out.resize(static_cast<std::size_t>(records) * AllAnswerRecordSize);
        std::size_t done = 0;
        while (done < out.size()) {
            ssize_t n = ::pread(fd, &out[done], out.size() - done, static_cast<off_t>(done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        // A file cut short meanwhile: its whole records.
        out.resize(ok ? done / AllAnswerRecordSize * AllAnswerRecordSize : 0);
    }
    ::close(fd);
    return ok;
}

bool allAnswerFileExists(const std::string &path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace mozaran
