// The completed-form record and the duplicate test.
//
// A completed-form file ("RERODI01.ANS" .. "RERODI10.ANS") is a bare sequence
// of 114-byte records, no header: record k starts at byte 114*k, and bytes
// after the last whole record belong to no record. A record holds
//   0..20   completer: 20 bytes of CP932 text padded with blanks, zero byte
//   21..25  code: the four digits of the X placement ("0203"), zero byte
//   26..42  saved at: "YYYY/MM/DD hh:mm", zero byte
//   43..113 board: BoardGrid indexes 0..70 as they stand in the grid
// and every one of its bytes is defined.
#pragma once

#include "core/board.h"
#include "files/settings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace mozaran {

constexpr int AnswerRecordSize = 114;
constexpr int CompleterOffset = 0;
constexpr int CompleterFieldSize = 21;
constexpr int CodeOffset = 21;
constexpr int CodeFieldSize = 5;
constexpr int SavedAtOffset = 26;
constexpr int SavedAtFieldSize = 17;
constexpr int BoardOffset = 43;

// A moment of the local clock, as stored in a record.
struct LocalTime {
    int year = 0, month = 1, day = 1, hour = 0, minute = 0;
};

// The local date and time now.
LocalTime localTimeNow();

// Where records take the time from; tests pass a fixed clock.
using Clock = std::function<LocalTime()>;

// "YYYY/MM/DD hh:mm", always 16 characters whatever the locale; a field out
// of its range is clamped into it so the width never changes.
std::string formatSavedAt(const LocalTime &t);

struct AnswerRecord {
    std::array<std::uint8_t, AnswerRecordSize> bytes{};

    // Field texts up to their zero byte (the whole field when a damaged
    // record lacks it). The completer keeps its trailing blanks and is CP932.
    std::string completer() const;
    std::string code() const;
    std::string savedAt() const;
    StoredBoard board() const;

    static AnswerRecord fromBytes(const void *data); // AnswerRecordSize bytes

    friend bool operator==(const AnswerRecord &a, const AnswerRecord &b) { return a.bytes == b.bytes; }
};

// The analysis' own completer, "Ｃｏｍ　ちゃん" and six blanks (CP932).
UserNameBytes solverCompleterName();

// The completer of a record saved now: the analysis' name while it saves
// (`savedBySolver`), the player's name otherwise.
UserNameBytes completerFor(const UserNameBytes &userName, bool savedBySolver);

// A record of `board` (indexes 0..70) under `xCode` at time `at`. `xCode`
// should be four ASCII digits; a missing or non-digit character is stored as
// '0' so that the field stays four digits.
AnswerRecord makeAnswerRecord(const UserNameBytes &completer, std::string_view xCode, const LocalTime &at,
                              const BoardGrid &board);

// Whether the forms saved under a record's code (its text up to the zero
// byte) also count mirrored in the main diagonal. The X placement table
// knows which codes those are; the caller hands its rule in.
using MirrorRule = std::function<bool(std::string_view code)>;

// True when `record` holds the form on `board`: the 64 cells equal, or, for a
// record whose code `mirrorAllowed` accepts, equal to the record mirrored in
// the diagonal (board cell (x, y) against record cell (y, x)). Sentinels are
// not compared.
bool isSameForm(const BoardGrid &board, const AnswerRecord &record, const MirrorRule &mirrorAllowed);

// Whole records in `bytes` (stray bytes at the end are not one).
std::size_t countWholeRecords(std::string_view bytes);
// Record k of `bytes`, or nothing when it does not lie wholly within them.
std::optional<AnswerRecord> recordAt(std::string_view bytes, std::size_t k);

// The outcome of a duplicate scan. `status` fails only when reading broke
// off; the caller must then append nothing.
struct SameFormResult {
    bool same = false;
    FileStatus status;
};

// Scans whole records in file order and stops at the first same form.
SameFormResult findSameForm(std::string_view bytes, const BoardGrid &board, const MirrorRule &mirrorAllowed);
SameFormResult findSameForm(std::istream &in, const BoardGrid &board, const MirrorRule &mirrorAllowed);

} // namespace mozaran
