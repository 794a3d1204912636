// The all-answers files ("ZUZ88_01.DAT" .. "ZUZ88_10.DAT"), which the game
// only reads: a bare sequence of 74-byte records, no header, record k at byte
// 74*k. A record holds
//   0..1   the answer's number, unsigned, least significant byte first
//   2      spare, ignored
//   3..73  board: BoardGrid indexes 0..70
// Nothing in a record is trusted: the number is shown as it stands and a
// board byte that names no cell code is the painter's problem, not the reader's.
#pragma once

#include "files/answer_record.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mozaran {

constexpr int AllAnswerRecordSize = 74;
constexpr int AllAnswerBoardOffset = 3;

struct AllAnswerRecord {
    std::array<std::uint8_t, AllAnswerRecordSize> bytes{};

    std::uint16_t number() const { return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8); }
    StoredBoard board() const;

    static AllAnswerRecord fromBytes(const void *data); // AllAnswerRecordSize bytes
};

// Record k of `bytes`, or nothing when it does not lie wholly within them.
std::optional<AllAnswerRecord> allAnswerAt(std::string_view bytes, std::size_t k);

// Record k of the file at `path`, or nothing when the file cannot be opened,
// is not a regular file, or record k does not lie wholly within it. A
// negative k names no record.
std::optional<AllAnswerRecord> readAllAnswerFromFile(const std::string &path, std::int64_t k);

// The first `maxRecords` whole records of the all-answers file at `path` into
// `out` (fewer when the file is shorter, stray bytes left out), for readers
// that need no record past their position's ranges: a file far longer than
// a catalogue costs no more than one. False, `out` empty, when the file
// cannot be opened, is not a regular file or a read fails.
bool readAllAnswerRecords(const std::string &path, std::size_t maxRecords, std::string &out);

// True when `path` names a regular file (following symbolic links): a
// directory or a device of that name is not an all-answers file.
bool allAnswerFileExists(const std::string &path);

} // namespace mozaran
