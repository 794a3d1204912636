#include "files/puzzle_records.h"

#include "files/profile_text.h"

#include <cstdio>
#include <iterator>
#include <unordered_set>

namespace mozaran {

namespace {

// The section header of a line, or nothing.
std::optional<std::string_view> sectionOf(std::string_view line)
{
    line = trim(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    line.remove_prefix(1);
    return trim(line.substr(0, line.find(']')));
}

// The key of a key line (not a comment), or nothing.
std::optional<std::string_view> keyOf(std::string_view line)
{
    const std::string_view t = trim(line);
    const std::size_t eq = line.find('=');
    if (t.empty() || t.front() == ';' || t.front() == '[' || eq == std::string_view::npos)
        return std::nullopt;
    return trim(line.substr(0, eq));
}

bool digitsAt(std::string_view s, std::size_t from, std::size_t n)
{
    for (std::size_t i = from; i < from + n; ++i)
        if (s[i] < '0' || s[i] > '9')
            return false;
    return true;
}

bool hasRecordShape(std::string_view k)
{
    return k.size() == 12 && digitsAt(k, 0, 4) && k[4] == '-' && digitsAt(k, 5, 2) && k[7] == '-' &&
           digitsAt(k, 8, 2) && k[10] == '.' && digitsAt(k, 11, 1);
}

int number(std::string_view k, std::size_t from, std::size_t n)
{
    int v = 0;
    for (std::size_t i = from; i < from + n; ++i)
        v = v * 10 + (k[i] - '0');
    return v;
}

// A key that can name a puzzle: a real date of 2000..2099 and a level 1..3.
bool isRecordKey(std::string_view k)
{
    if (!hasRecordShape(k))
        return false;
    const int year = number(k, 0, 4), month = number(k, 5, 2), day = number(k, 8, 2), level = number(k, 11, 1);
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 2000 || year > 2099 || month < 1 || month > 12 || level < 1 || level > 3 || day < 1)
        return false;
    const bool leap = year % 4 == 0; // 2000 is a leap year, and no other century year is in range
    return day <= days[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::optional<std::int32_t> seconds(std::string_view v)
{
    v = trim(v);
    if (v.empty() || v.size() > 9 || !digitsAt(v, 0, v.size()))
        return std::nullopt;
    std::int32_t n = 0;
    for (char c : v)
        n = n * 10 + (c - '0');
    return n;
}

// Where the first "Puzzle" section stands: lines header+1 .. end-1 are its
// own, and lastFilled is its last non-blank line (or the header).
struct SectionLines {
    std::size_t header = 0, end = 0, lastFilled = 0, lines = 0;
    bool found = false;
};

SectionLines findSection(std::string_view profile)
{
    SectionLines s;
    bool done = false;
    forEachProfileLine(profile, [&](std::string_view line, std::size_t n) {
        s.lines = n + 1;
        if (done)
            return;
        if (const auto section = sectionOf(line)) {
            if (s.found) {
                s.end = n;
                done = true;
            } else if (sameName(*section, PuzzleSection)) {
                s.found = true;
                s.header = s.lastFilled = n;
            }
        } else if (s.found && !trim(line).empty()) {
            s.lastFilled = n;
        }
    });
    if (!done)
        s.end = s.lines;
    return s;
}

} // namespace

std::string puzzleRecordKey(int year, int month, int day, int level)
{
    char key[32];
    std::snprintf(key, sizeof key, "%04d-%02d-%02d.%d", year % 10000, month % 100, day % 100, level % 10);
    return key;
}

bool keepPuzzleTime(PuzzleRecords &records, const std::string &key, std::int32_t seconds)
{
    const auto it = records.find(key);
    if (it != records.end() && it->second <= seconds)
        return false;
    records[key] = seconds;
    return true;
}

PuzzleRecords readPuzzleRecords(std::string_view profile)
{
    PuzzleRecords records;
    const SectionLines section = findSection(profile);
    if (!section.found)
        return records;
    forEachProfileLine(profile, [&](std::string_view line, std::size_t n) {
        const auto key = n > section.header && n < section.end ? keyOf(line) : std::nullopt;
        if (!key || !isRecordKey(*key))
            return;
        const auto time = seconds(line.substr(line.find('=') + 1));
        if (!time)
            return;
        // A full map drops its oldest key, so every key dropped is older than
        // all kept: a later line of a dropped key is older too and stays out.
        const bool full = records.size() == PuzzleRecordLimit;
        if (full && *key < records.begin()->first)
            return;
        // Files are mostly in date order: a key after the last one goes to the
        // end at once, and the full map's oldest node is reused for it.
        const bool last = records.empty() || *key > records.rbegin()->first;
        if (!last && records.count(std::string(*key)))
            return;
        if (full) {
            auto node = records.extract(records.begin());
            node.key() = std::string(*key);
            node.mapped() = *time;
            records.insert(last ? records.end() : records.upper_bound(node.key()), std::move(node));
        } else {
            records.emplace_hint(last ? records.end() : records.upper_bound(std::string(*key)), std::string(*key),
                                 *time);
        }
    });
    return records;
}

std::string writePuzzleRecords(const PuzzleRecords &all, std::string_view profile)
{
    if (all.empty())
        return std::string(profile);
    PuzzleRecords newest;
    if (all.size() > PuzzleRecordLimit)
        newest.insert(std::prev(all.end(), static_cast<std::ptrdiff_t>(PuzzleRecordLimit)), all.end());
    const PuzzleRecords &records = all.size() > PuzzleRecordLimit ? newest : all;
    // Once the bound is full, a line of an older record key could never be read again.
    const bool full = records.size() == PuzzleRecordLimit;
    const std::string &oldest = records.begin()->first;

    const SectionLines section = findSection(profile);
    // The keys written so far, as views of the records' own keys.
    std::unordered_set<std::string_view> written;
    written.reserve(records.size());
    std::string out;
    out.reserve(profile.size() + profile.size() / 8 + 32 * records.size() + 16);
    bool lastBlank = true;
    auto emit = [&](std::string_view line) {
        out.append(line.data(), line.size());
        out += "\r\n";
        lastBlank = trim(line).empty();
    };
    auto emitRecord = [&](const std::string &key, std::int32_t time) {
        written.insert(key);
        out += key;
        out += '=';
        out += std::to_string(time);
        out += "\r\n";
        lastBlank = false;
    };
    auto emitMissing = [&] {
        for (const auto &[key, time] : records)
            if (!written.count(key))
                emitRecord(key, time);
    };
    forEachProfileLine(profile, [&](std::string_view line, std::size_t n) {
        const bool inside = section.found && n > section.header && n < section.end;
        const auto key = inside ? keyOf(line) : std::nullopt;
        // A key of the records' shape that can name no puzzle is never read
        // again, and goes before any real one; so does a real one past the bound.
        const bool pastBound = key && hasRecordShape(*key) && (!isRecordKey(*key) || (full && *key < oldest));
        const auto record = key && !pastBound ? records.find(std::string(*key)) : records.end();
        if (record != records.end() && !written.count(record->first))
            emitRecord(record->first, record->second);
        else if (!pastBound)
            emit(line);
        // Missing keys go after the section's last filled line, before any blank separator.
        if (section.found && n == section.lastFilled)
            emitMissing();
    });
    if (!section.found) {
        if (!lastBlank)
            emit({});
        emit("[" + std::string(PuzzleSection) + "]");
        emitMissing();
    }
    return out;
}

} // namespace mozaran
