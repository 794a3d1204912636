#include "files/all_answer_file.h"

#include "files/file_io.h"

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

namespace {

// Reads `length(st)` bytes from `offset` of the regular file at `path` into
// `out`, fewer where the file ends. False when there is no regular file there
// or a read fails. Non-blocking, so that a pipe of that name cannot stop the
// game at the open.
template <typename Length> bool readRegularFile(const std::string &path, off_t offset, Length length, std::string &out)
{
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        out.resize(length(st));
        int err = 0;
        out.resize(transferAll(out.size(), err, [&](std::size_t done) {
            return ::pread(fd, &out[done], out.size() - done, offset + static_cast<off_t>(done));
        }));
        ok = err == 0;
    }
    ::close(fd);
    return ok;
}

} // namespace

std::optional<AllAnswerRecord> readAllAnswerFromFile(const std::string &path, std::int64_t k)
{
    // Beyond this no offset fits in off_t, and no catalogue comes near it.
    constexpr std::int64_t maxRecord = INT64_MAX / AllAnswerRecordSize - 1;
    if (k < 0 || k > maxRecord)
        return std::nullopt;
    constexpr auto size = static_cast<std::size_t>(AllAnswerRecordSize);
    std::string bytes;
    const off_t offset = static_cast<off_t>(k) * AllAnswerRecordSize;
    if (!readRegularFile(
            path, offset, [](const struct stat &) { return size; }, bytes) ||
        bytes.size() != size)
        return std::nullopt;
    return AllAnswerRecord::fromBytes(bytes.data());
}

bool readAllAnswerRecords(const std::string &path, std::size_t maxRecords, std::string &out)
{
    auto length = [&](const struct stat &st) {
        const auto records = std::min(static_cast<std::uint64_t>(st.st_size) / AllAnswerRecordSize,
                                      static_cast<std::uint64_t>(maxRecords));
        return static_cast<std::size_t>(records) * AllAnswerRecordSize;
    };
    if (!readRegularFile(path, 0, length, out)) {
        out.clear();
        return false;
    }
    // A file cut short meanwhile: its whole records.
    out.resize(out.size() / AllAnswerRecordSize * AllAnswerRecordSize);
    return true;
}

bool allAnswerFileExists(const std::string &path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace mozaran
