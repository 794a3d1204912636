/*
 * Builds, reads back and compares the 114-byte completed-form records. makeAnswerRecord fills each
 * field in a fixed layout, and the accessors read a field back up to its zero byte. isSameForm
 * tests a board against one record, first cell by cell and then, if the code's rule allows,
 * mirrored. findSameForm runs that test over whole records, either from bytes in memory or from a
 * stream read one record at a time, and stops at the first match.
 */
#include "files/answer_record.h"

#include "core/symmetry.h"
#include "files/cp932.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <istream>

namespace mozaran {

LocalTime localTimeNow()
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    // tm_year counts from 1900 and tm_mon from 0, hence the corrections below.
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min};
}

std::string formatSavedAt(const LocalTime &t)
{
    char text[32];
    // Clamping keeps every field at its width: year 12345 becomes 9999 and month 0 becomes 1, so
    // the text is always 16 characters.
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", std::clamp(t.year, 0, 9999),
                  std::clamp(t.month, 1, 12), std::clamp(t.day, 1, 31), std::clamp(t.hour, 0, 23),
                  std::clamp(t.minute, 0, 59));
    return text;
}

namespace {

std::string fieldText(const std::array<std::uint8_t, AnswerRecordSize> &bytes, int offset, int size)
{
    const char *begin = reinterpret_cast<const char *>(bytes.data()) + offset;
    // The field ends at its first zero byte; a field lacking one is taken whole.
    const void *zero = std::memchr(begin, 0, static_cast<std::size_t>(size));
    std::size_t length =
        zero ? static_cast<std::size_t>(static_cast<const char *>(zero) - begin) : static_cast<std::size_t>(size);
    return std::string(begin, length);
}

} // namespace

std::string AnswerRecord::completer() const { return fieldText(bytes, CompleterOffset, CompleterFieldSize); }
std::string AnswerRecord::code() const { return fieldText(bytes, CodeOffset, CodeFieldSize); }
std::string AnswerRecord::savedAt() const { return fieldText(bytes, SavedAtOffset, SavedAtFieldSize); }

StoredBoard AnswerRecord::board() const
{
    StoredBoard b;
    std::copy_n(bytes.begin() + BoardOffset, StoredBoardSize, b.begin());
    return b;
}

AnswerRecord AnswerRecord::fromBytes(const void *data)
{
    AnswerRecord r;
    std::memcpy(r.bytes.data(), data, AnswerRecordSize);
    return r;
}

UserNameBytes solverCompleterName()
{
    // Converted once, on the first call, and copied out on each return.
    static const UserNameBytes name = makeUserName(utf8ToCp932("Ｃｏｍ　ちゃん"));
    return name;
}

UserNameBytes completerFor(const UserNameBytes &userName, bool savedBySolver)
{
    return savedBySolver ? solverCompleterName() : userName;
}

AnswerRecord makeAnswerRecord(const UserNameBytes &completer, std::string_view xCode, const LocalTime &at,
                              const BoardGrid &board)
{
    AnswerRecord r;
    auto *out = r.bytes.data();
    // The rule again, so a hand-made array can neither end the field early nor split a character.
    const UserNameBytes name = makeUserName(std::string_view(completer.data(), UserNameLength));
    std::memcpy(out + CompleterOffset, name.data(), CompleterFieldSize);

    // Each of the four code bytes is taken from xCode or defaults to '0', and a non-digit is also
    // stored as '0': "2a" becomes "2000".
    for (int i = 0; i < 4; ++i) {
        char c = i < static_cast<int>(xCode.size()) ? xCode[static_cast<std::size_t>(i)] : '0';
        out[CodeOffset + i] = static_cast<std::uint8_t>(c >= '0' && c <= '9' ? c : '0');
    }
    out[CodeOffset + 4] = 0;

    const std::string when = formatSavedAt(at);
    // formatSavedAt always returns 16 characters, so this copy stays within the string, and the
    // zero byte after it ends the field.
    std::memcpy(out + SavedAtOffset, when.data(), 16);
    out[SavedAtOffset + 16] = 0;

    std::copy_n(board.begin(), StoredBoardSize, out + BoardOffset);
    return r;
}

bool isSameForm(const BoardGrid &board, const AnswerRecord &record, const MirrorRule &mirrorAllowed)
{
    const std::uint8_t *stored = record.bytes.data() + BoardOffset;
    bool plain = true;
    for (int x = 0; x < BoardWidth && plain; ++x)
        for (int y = 0; y < BoardHeight && plain; ++y)
            plain = board[cellIndex(x, y)] == stored[cellIndex(x, y)];
    // A plain match returns before the mirror rule is consulted, so the rule is only asked about
    // records that differ.
    if (plain)
        return true;
    if (!mirrorAllowed || !mirrorAllowed(record.code()))
        return false;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            if (board[cellIndex(x, y)] != stored[cellIndex(applySymmetry(DiagonalMirror, BoardCell{x, y}))])
                return false;
    return true;
}

std::size_t countWholeRecords(std::string_view bytes) { return bytes.size() / AnswerRecordSize; }

std::optional<AnswerRecord> recordAt(std::string_view bytes, std::size_t k)
{
    // Stray bytes at the end never form a record: 230 bytes hold 2 whole records, so k = 2 yields
    // nothing.
    if (k >= countWholeRecords(bytes))
        return std::nullopt;
    return AnswerRecord::fromBytes(bytes.data() + k * AnswerRecordSize);
}

SameFormResult findSameForm(std::string_view bytes, const BoardGrid &board, const MirrorRule &mirrorAllowed)
{
    SameFormResult result;
    for (std::size_t k = 0, n = countWholeRecords(bytes); k < n && !result.same; ++k)
        result.same = isSameForm(board, *recordAt(bytes, k), mirrorAllowed);
    return result;
}

SameFormResult findSameForm(std::istream &in, const BoardGrid &board, const MirrorRule &mirrorAllowed)
{
    SameFormResult result;
    char buffer[AnswerRecordSize];
    while (!result.same) {
        in.read(buffer, AnswerRecordSize);
        // A short read, whether at the end of the file or on a stray tail, ends the scan without
        // comparing those bytes.
        if (in.gcount() < AnswerRecordSize)
            break;
        result.same = isSameForm(board, AnswerRecord::fromBytes(buffer), mirrorAllowed);
    }
    // Only bad() counts as a failure; the eof and fail bits set by a short final read do not, so
    // reaching the end of a file is not an error.
    if (in.bad())
        result.status = FileStatus::failure("stream", "read", EIO);
    return result;
}

} // namespace mozaran
