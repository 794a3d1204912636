#include "files/settings.h"

#include "files/cp932.h"

#include <cerrno>
#include <istream>
#include <iterator>
#include <optional>
#include <unistd.h>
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

bool operator==(const Settings &a, const Settings &b)
{
    for (const PointKey &k : PointKeys)
        if (a.*k.field != b.*k.field)
            return false;
    return a.UserName == b.UserName;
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

std::string userNameText(const UserNameBytes &name)
{
    return std::string(name.data(), UserNameLength);
}

UserNameBytes defaultUserName()
{
    static const UserNameBytes name = makeUserName(utf8ToCp932("ヌガペロ"));
    return name;
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view trimRight(std::string_view s)
{
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// One line of a profile, its text kept byte for byte so that a rewrite leaves
// the lines it does not own as they were.
struct ProfileLine {
    enum Kind { Other, Section, Key } kind = Other;
    std::string text;
    std::string name;  // section or key name
    std::string value; // after '=', trailing blanks removed; Key only
};

ProfileLine keyLine(std::string_view key, const std::string &value)
{
    return {ProfileLine::Key, std::string(key) + "=" + value, std::string(key), value};
}

std::vector<ProfileLine> parseProfile(std::string_view bytes)
{
    std::vector<ProfileLine> lines;
    while (!bytes.empty()) {
        std::size_t end = bytes.find('\n');
        std::string_view raw = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        lines.push_back(ProfileLine{ProfileLine::Other, std::string(raw), {}, {}});
    }
    for (ProfileLine &line : lines) {
        std::string_view t = trim(line.text);
        if (!t.empty() && t.front() == '[') {
            t.remove_prefix(1);
            std::size_t close = t.find(']');
            line.kind = ProfileLine::Section;
            line.name = std::string(trim(t.substr(0, close)));
        } else if (!t.empty() && t.front() != ';') {
            std::size_t eq = line.text.find('=');
            if (eq != std::string::npos) {
                std::string_view all(line.text);
                line.kind = ProfileLine::Key;
                line.name = std::string(trim(all.substr(0, eq)));
                line.value = std::string(trimRight(all.substr(eq + 1)));
            }
        }
    }
    return lines;
}

// Lines [first, last) of the first section called `section`; first is the
// header. nullopt when the section is absent.
std::optional<std::pair<std::size_t, std::size_t>> findSection(const std::vector<ProfileLine> &lines,
                                                               std::string_view section)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != ProfileLine::Section || !sameName(lines[i].name, section))
            continue;
        std::size_t j = i + 1;
        while (j < lines.size() && lines[j].kind != ProfileLine::Section)
            ++j;
        return std::make_pair(i, j);
    }
    return std::nullopt;
}

std::optional<std::size_t> findKey(const std::vector<ProfileLine> &lines, std::pair<std::size_t, std::size_t> section,
                                   std::string_view key)
{
    for (std::size_t i = section.first + 1; i < section.second; ++i)
        if (lines[i].kind == ProfileLine::Key && sameName(lines[i].name, key))
            return i;
    return std::nullopt;
}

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

Settings readSettings(std::string_view bytes)
{
    Settings s;
    const std::vector<ProfileLine> lines = parseProfile(bytes);
    if (auto point = findSection(lines, PointSection)) {
        for (const PointKey &k : PointKeys)
            if (auto at = findKey(lines, *point, k.key))
                if (auto v = parseInteger(lines[*at].value))
                    s.*k.field = *v;
    }
    if (auto user = findSection(lines, UserSection))
        if (auto at = findKey(lines, *user, NameKey))
            s.UserName = makeUserName(lines[*at].value);
    return s;
}

Settings readSettings(std::istream &in)
{
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return readSettings(bytes);
}

Settings readSettingsFile(const std::string &path)
{
    std::string bytes;
    FileStatus status;
    if (!readWholeFile(path, bytes, status))
        return Settings{};
    return readSettings(bytes);
}

std::string writeSettings(const Settings &settings, std::string_view previous)
{
    std::vector<ProfileLine> lines = parseProfile(previous);

    auto put = [&lines](std::string_view section, std::string_view key, const std::string &value) {
        auto range = findSection(lines, section);
        if (!range) {
            if (!lines.empty() && !trim(lines.back().text).empty())
                lines.push_back({});
            lines.push_back({ProfileLine::Section, "[" + std::string(section) + "]", std::string(section), {}});
            lines.push_back(keyLine(key, value));
            return;
        }
        if (auto at = findKey(lines, *range, key)) {
            lines[*at] = keyLine(key, value);
            return;
        }
        // After the section's last non-blank line, so blank separators stay between sections.
        std::size_t insert = range->second;
        while (insert > range->first + 1 && trim(lines[insert - 1].text).empty())
            --insert;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert), keyLine(key, value));
    };

    for (const PointKey &k : PointKeys)
        put(PointSection, k.key, std::to_string(settings.*k.field));
    // Through the rule again: a hand-made name must not break the line.
    put(UserSection, NameKey, userNameText(makeUserName(userNameText(settings.UserName))));

    std::string out;
    for (const ProfileLine &l : lines)
        out += l.text + "\r\n";
    return out;
}

FileStatus saveSettingsFile(const std::string &path, const Settings &settings)
{
    std::string previous;
    FileStatus readStatus;
    if (!readWholeFile(path, previous, readStatus))
        previous.clear();
    return writeFileAtomically(path, writeSettings(settings, previous));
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

std::string iniPathFor(const std::string &workDir)
{
    return pathInWorkDir(workDir, IniFileName);
}

} // namespace mozaran
