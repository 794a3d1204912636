#include "files/settings.h"

#include "files/cp932.h"
#include "files/profile_text.h"

#include <cerrno>
#include <chrono>
#include <istream>
#include <iterator>
#include <optional>
#include <unistd.h>
#include <utility>
#include <vector>

namespace mozaran {

const std::array<PointKey, 12> PointKeys = {{
    {"Left", &Settings::Left},
    {"Top", &Settings::Top},
    {"RectDlgLeft", &Settings::RectDlgLeft},
    {"RectDlgTop", &Settings::RectDlgTop},
    {"ShowAllLeft", &Settings::ShowAllLeft},
    {"ShowAllTop", &Settings::ShowAllTop},
    {"ShowPatLeft", &Settings::ShowPatLeft},
    {"ShowPatTop", &Settings::ShowPatTop},
    {"UserDlgLeft", &Settings::UserDlgLeft},
    {"UserDlgTop", &Settings::UserDlgTop},
    {"AbotDlgLeft", &Settings::AbotDlgLeft},
    {"AbotDlgTop", &Settings::AbotDlgTop},
}};

const std::array<PointKey, 7> OptionKeys = {{
    {"ProgressLeft", &Settings::ProgressLeft},
    {"ProgressTop", &Settings::ProgressTop},
    {"DeadEnd", &Settings::DeadEnd},
    {"Size", &Settings::Size},
    {"KeepBoard", &Settings::KeepBoard},
    {ClassicKey, &Settings::Classic},
    {LettersKey, &Settings::Letters},
}};

bool operator==(const Settings &a, const Settings &b)
{
    for (const PointKey &k : PointKeys)
        if (a.*k.field != b.*k.field)
            return false;
    for (const PointKey &k : OptionKeys)
        if (a.*k.field != b.*k.field)
            return false;
    return a.UserName == b.UserName && a.Language == b.Language && a.Puzzle == b.Puzzle;
}

UserNameBytes makeUserName(std::string_view cp932)
{
    UserNameBytes name;
    name.fill(' ');
    name[UserNameLength] = '\0';
    std::size_t i = 0;
    while (i < cp932.size() && i < static_cast<std::size_t>(UserNameLength)) {
        const bool pair = i + 1 < cp932.size() && isCp932TrailByte(static_cast<std::uint8_t>(cp932[i + 1]));
        if (isCp932LeadByte(static_cast<std::uint8_t>(cp932[i]))) {
            // Both bytes or neither: a lead byte at the cut would pair with
            // the padding blank, one without its second byte with whatever follows.
            if (!pair)
                ++i;
            else if (i + 1 >= static_cast<std::size_t>(UserNameLength))
                break;
            else {
                name[i] = cp932[i];
                name[i + 1] = cp932[i + 1];
                i += 2;
            }
        } else {
            // A control byte would end the line in the profile or the text of a record field.
            unsigned char c = static_cast<unsigned char>(cp932[i]);
            name[i] = (c < 0x20 || c == 0x7F) ? ' ' : cp932[i];
            ++i;
        }
    }
    return name;
}

std::string userNameText(const UserNameBytes &name) { return std::string(name.data(), UserNameLength); }

UserNameBytes defaultUserName()
{
    static const UserNameBytes name = makeUserName(utf8ToCp932("ヌガペロ"));
    return name;
}

namespace {

// One line of a profile without its line break. The views point into the
// profile's bytes, so a profile costs no copy of its lines however many it has.
struct ProfileLine {
    enum Kind { Other, Section, Key } kind = Other;
    std::string_view text;
    std::string_view name;  // section or key name
    std::string_view value; // after '=', trailing blanks removed; Key only
};

ProfileLine classifyLine(std::string_view text)
{
    ProfileLine line{ProfileLine::Other, text, {}, {}};
    std::string_view t = trim(text);
    if (!t.empty() && t.front() == '[') {
        t.remove_prefix(1);
        line.kind = ProfileLine::Section;
        line.name = trim(t.substr(0, t.find(']')));
    } else if (!t.empty() && t.front() != ';') {
        std::size_t eq = text.find('=');
        if (eq != std::string_view::npos) {
            line.kind = ProfileLine::Key;
            line.name = trim(text.substr(0, eq));
            line.value = trimRight(text.substr(eq + 1));
        }
    }
    return line;
}

// Calls f(line, n) for each classified line n of `bytes`.
template <typename F> void forEachClassifiedLine(std::string_view bytes, F f)
{
    forEachProfileLine(bytes, [&f](std::string_view raw, std::size_t n) { f(classifyLine(raw), n); });
}

// Follows a profile line by line to tell which lines belong to the first
// section called `section`, the only one readers and writers use; it ends at
// the next section header of any name.
class SectionScan {
public:
    explicit SectionScan(std::string_view section) : section_(section) {}

    // Feeds line n; true for a line inside the section, its header excluded.
    bool inside(const ProfileLine &line, std::size_t n)
    {
        if (line.kind == ProfileLine::Section) {
            if (state_ == Inside)
                state_ = Done;
            else if (state_ == Before && sameName(line.name, section_)) {
                state_ = Inside;
                header = lastFilled = n;
            }
            return false;
        }
        if (state_ != Inside)
            return false;
        if (!trim(line.text).empty())
            lastFilled = n;
        return true;
    }

    bool found() const { return state_ != Before; }

    std::size_t header = 0;
    // The last non-blank line of the section, or its header: keys the file
    // lacks go after it, so blank separators stay between sections.
    std::size_t lastFilled = 0;

private:
    std::string_view section_;
    enum { Before, Inside, Done } state_ = Before;
};

std::optional<std::int32_t> parseInteger(std::string_view s)
{
    s = trim(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty())
        return std::nullopt;
    std::int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
        if (v > std::int64_t{1} << 31)
            return std::nullopt;
    }
    if (negative)
        v = -v;
    if (v > INT32_MAX || v < INT32_MIN)
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

} // namespace

namespace {

// A section of integer keys, each with its Settings field.
struct IntegerSection {
    const char *name;
    const PointKey *keys;
    std::size_t count;
};

const std::array<IntegerSection, 2> IntegerSections = {{
    {PointSection, PointKeys.data(), PointKeys.size()},
    {OptionSection, OptionKeys.data(), OptionKeys.size()},
}};

} // namespace

Settings readSettings(std::string_view bytes)
{
    Settings s;
    std::vector<SectionScan> scans;
    std::vector<std::vector<bool>> seen;
    for (const IntegerSection &section : IntegerSections) {
        scans.emplace_back(section.name);
        seen.emplace_back(section.count, false);
    }
    SectionScan user(UserSection);
    SectionScan option(OptionSection);
    bool nameSeen = false, languageSeen = false;
    forEachClassifiedLine(bytes, [&](const ProfileLine &line, std::size_t n) {
        for (std::size_t j = 0; j < IntegerSections.size(); ++j) {
            const IntegerSection &section = IntegerSections[j];
            if (!scans[j].inside(line, n) || line.kind != ProfileLine::Key)
                continue;
            // Only the first occurrence of a key counts, even when its value is unusable.
            for (std::size_t i = 0; i < section.count; ++i)
                if (!seen[j][i] && sameName(line.name, section.keys[i].key)) {
                    seen[j][i] = true;
                    if (auto v = parseInteger(line.value))
                        s.*section.keys[i].field = *v;
                }
        }
        const bool inUser = user.inside(line, n);
        if (option.inside(line, n) && line.kind == ProfileLine::Key && !languageSeen &&
            sameName(line.name, LanguageKey)) {
            languageSeen = true;
            const std::string_view value = trim(line.value);
            for (const char *known : {"auto", "ja", "en"})
                if (sameName(value, known))
                    s.Language = known;
        }
        if (line.kind == ProfileLine::Key && inUser && !nameSeen && sameName(line.name, NameKey)) {
            nameSeen = true;
            s.NameRead = true;
            s.UserName = makeUserName(line.value);
        }
    });
    s.Puzzle = readPuzzleRecords(bytes);
    return s;
}

Settings readSettings(std::istream &in)
{
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return readSettings(bytes);
}

Settings readSettingsFile(const std::string &path, FileStatus &status)
{
    std::string bytes;
    if (!readWholeFile(path, bytes, status, SettingsFileSizeLimit))
        return Settings{};
    return readSettings(bytes);
}

Settings readSettingsFile(const std::string &path)
{
    FileStatus status;
    return readSettingsFile(path, status);
}

std::string writeSettings(const Settings &settings, std::string_view previous)
{
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    // Per integer section: its scan, the line of each key's first occurrence and the values.
    struct Written {
        SectionScan scan;
        std::vector<std::size_t> lines;
        std::vector<std::string> values;
        std::vector<bool> changed; // differs from its default
        bool wanted;               // added when the file lacks it
    };
    std::vector<Written> sections;
    const Settings defaults;
    for (const IntegerSection &section : IntegerSections) {
        Written w{SectionScan(section.name), std::vector<std::size_t>(section.count, none), {}, {}, false};
        for (std::size_t i = 0; i < section.count; ++i) {
            w.values.push_back(std::to_string(settings.*section.keys[i].field));
            w.changed.push_back(settings.*section.keys[i].field != defaults.*section.keys[i].field);
            w.wanted = w.wanted || w.changed.back();
        }
        // "Point" is always written; the options only once they hold something.
        w.wanted = w.wanted || std::string_view(section.name) == PointSection;
        sections.push_back(std::move(w));
    }
    // Through the rule again: a hand-made name must not break the line.
    const std::string name = userNameText(makeUserName(userNameText(settings.UserName)));

    // First pass: where the sections and the first occurrence of each key stand.
    SectionScan user(UserSection), option(OptionSection);
    std::size_t nameLine = none, languageLine = none;
    forEachClassifiedLine(previous, [&](const ProfileLine &line, std::size_t n) {
        for (std::size_t j = 0; j < sections.size(); ++j) {
            if (!sections[j].scan.inside(line, n) || line.kind != ProfileLine::Key)
                continue;
            for (std::size_t i = 0; i < IntegerSections[j].count; ++i)
                if (sections[j].lines[i] == none && sameName(line.name, IntegerSections[j].keys[i].key))
                    sections[j].lines[i] = n;
        }
        const bool inUser = user.inside(line, n);
        if (option.inside(line, n) && line.kind == ProfileLine::Key && languageLine == none &&
            sameName(line.name, LanguageKey))
            languageLine = n;
        if (line.kind == ProfileLine::Key && inUser && nameLine == none && sameName(line.name, NameKey))
            nameLine = n;
    });

    const bool writeLanguage = settings.Language != LanguageAuto;

    // Second pass: every line as it was, but the keys ours, missing keys after
    // their section's last filled line, missing sections at the end.
    std::string out;
    out.reserve(previous.size() + previous.size() / 8 + 512);
    bool lastFilled = false;
    auto emit = [&](std::string_view text) {
        out.append(text.data(), text.size());
        out += "\r\n";
        lastFilled = !trim(text).empty();
    };
    auto emitKey = [&](std::string_view key, const std::string &value) { emit(std::string(key) + "=" + value); };
    // "Point" gets every missing key; an option only once it holds something.
    auto emitMissingKeys = [&](std::size_t j) {
        for (std::size_t i = 0; i < IntegerSections[j].count; ++i)
            if (sections[j].lines[i] == none && (j == 0 || sections[j].changed[i]))
                emitKey(IntegerSections[j].keys[i].key, sections[j].values[i]);
    };
    auto emitSection = [&](std::string_view header) {
        if (!out.empty() && lastFilled)
            emit({});
        emit("[" + std::string(header) + "]");
    };
    forEachClassifiedLine(previous, [&](const ProfileLine &line, std::size_t n) {
        bool done = false;
        for (std::size_t j = 0; j < sections.size() && !done && line.kind == ProfileLine::Key; ++j)
            for (std::size_t i = 0; i < IntegerSections[j].count && !done; ++i)
                if (sections[j].lines[i] == n) {
                    // The face's and the letters' keys stand in the file only while on.
                    const std::string_view key = IntegerSections[j].keys[i].key;
                    const bool dropped = !sections[j].changed[i] && (key == ClassicKey || key == LettersKey);
                    if (!dropped)
                        emitKey(IntegerSections[j].keys[i].key, sections[j].values[i]);
                    done = true;
                }
        if (!done && n == nameLine)
            emitKey(NameKey, name);
        else if (!done && n == languageLine)
            emitKey(LanguageKey, settings.Language);
        else if (!done)
            emit(line.text);
        for (std::size_t j = 0; j < sections.size(); ++j)
            if (sections[j].scan.found() && n == sections[j].scan.lastFilled)
                emitMissingKeys(j);
        if (user.found() && n == user.lastFilled && nameLine == none)
            emitKey(NameKey, name);
        if (option.found() && n == option.lastFilled && languageLine == none && writeLanguage)
            emitKey(LanguageKey, settings.Language);
    });
    if (!sections[0].scan.found()) {
        emitSection(PointSection);
        emitMissingKeys(0);
    }
    if (!user.found()) {
        emitSection(UserSection);
        emitKey(NameKey, name);
    }
    for (std::size_t j = 1; j < sections.size(); ++j) {
        // The language lives in the option section too and may be all it holds.
        const bool language = writeLanguage && std::string_view(IntegerSections[j].name) == OptionSection;
        if (sections[j].scan.found() || !(sections[j].wanted || language))
            continue;
        emitSection(IntegerSections[j].name);
        emitMissingKeys(j);
        if (language)
            emitKey(LanguageKey, settings.Language);
    }
    return writePuzzleRecords(settings.Puzzle, out);
}

Settings mergeSettings(const Settings &atStart, const Settings &now, const Settings &onDisk)
{
    Settings merged = onDisk;
    auto mine = [](const auto &start, const auto &value, auto &result) {
        if (value != start)
            result = value;
    };
    for (const PointKey &k : PointKeys)
        mine(atStart.*k.field, now.*k.field, merged.*k.field);
    for (const PointKey &k : OptionKeys)
        mine(atStart.*k.field, now.*k.field, merged.*k.field);
    mine(atStart.UserName, now.UserName, merged.UserName);
    mine(atStart.Language, now.Language, merged.Language);
    // A record this copy did not better stays as the file has it; one it made
    // or bettered meets the file's, and the better time wins.
    for (const auto &[key, time] : now.Puzzle) {
        const auto before = atStart.Puzzle.find(key);
        if (before == atStart.Puzzle.end() || before->second != time)
            keepPuzzleTime(merged.Puzzle, key, time);
    }
    return merged;
}

std::string mergeSettingsText(const Settings &atStart, const Settings &now, std::string_view current)
{
    return writeSettings(mergeSettings(atStart, now, readSettings(current)), current);
}

namespace {

// Reads the file, makes its new bytes from them and replaces it, the
// directory locked throughout so that no other copy writes in between.
template <typename Make>
FileStatus replaceSettingsFile(const std::string &path, std::chrono::milliseconds wait, Make make)
{
    const DirectoryLock lock(path, wait);
    if (!lock.held())
        return FileStatus::lockedElsewhere(path);
    std::string previous;
    FileStatus readStatus;
    if (!readWholeFile(path, previous, readStatus, SettingsFileSizeLimit)) {
        // Only a missing file starts afresh. One that is there but cannot be
        // read (no permission, a pipe, a directory, far too large) is not
        // ours to replace: its other lines would be lost unseen.
        if (readStatus.errnum != ENOENT)
            return readStatus;
        previous.clear();
    }
    return writeFileAtomically(path, make(std::string_view(previous)));
}

} // namespace

FileStatus saveSettingsFile(const std::string &path, const Settings &settings)
{
    return replaceSettingsFile(path, SettingsLockWait,
                               [&](std::string_view previous) { return writeSettings(settings, previous); });
}

namespace {

// The changes a close could not write: the settings it read at its start and
// those it held, as two profiles one after the other.
constexpr char UnsavedSeparator[] = "; -- held --\r\n";

std::string unsavedPath(const std::string &path) { return path + UnsavedSettingsSuffix; }

// What an earlier close kept, if anything.
std::optional<std::pair<Settings, Settings>> readUnsaved(const std::string &path)
{
    std::string bytes;
    FileStatus status;
    if (!readWholeFile(unsavedPath(path), bytes, status, 2 * SettingsFileSizeLimit))
        return std::nullopt;
    const std::size_t at = bytes.find(UnsavedSeparator);
    if (at == std::string::npos)
        return std::nullopt;
    return std::make_pair(readSettings(std::string_view(bytes).substr(0, at)),
                          readSettings(std::string_view(bytes).substr(at + sizeof UnsavedSeparator - 1)));
}

} // namespace

FileStatus saveSettingsFile(const std::string &path, const Settings &now, const Settings &atStart,
                            std::chrono::milliseconds wait)
{
    const auto earlier = readUnsaved(path);
    const FileStatus saved = replaceSettingsFile(path, wait, [&](std::string_view previous) {
        // What an earlier close could not write goes in first, this copy's changes over it.
        Settings onDisk = readSettings(previous);
        if (earlier)
            onDisk = mergeSettings(earlier->first, earlier->second, onDisk);
        return writeSettings(mergeSettings(atStart, now, onDisk), previous);
    });
    if (saved && earlier)
        ::unlink(unsavedPath(path).c_str());
    if (!saved.isLockedElsewhere())
        return saved;
    // Kept for the next close, this copy's or another's, folded over any kept before.
    const Settings start = earlier ? earlier->first : atStart;
    const Settings held = earlier ? mergeSettings(atStart, now, earlier->second) : now;
    writeFileAtomically(unsavedPath(path), writeSettings(start) + UnsavedSeparator + writeSettings(held));
    return saved;
}

std::string currentWorkDir()
{
    std::string buffer(256, '\0');
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size())) {
            buffer.resize(buffer.find('\0'));
            break;
        }
        if (errno != ERANGE)
            return ".";
        buffer.assign(buffer.size() * 2, '\0');
    }
    if (!buffer.empty() && buffer.back() == '/')
        buffer.pop_back();
    return buffer;
}

std::string pathInWorkDir(const std::string &workDir, std::string_view name)
{
    return workDir + "/" + std::string(name);
}

std::string iniPathFor(const std::string &workDir) { return pathInWorkDir(workDir, IniFileName); }

} // namespace mozaran
