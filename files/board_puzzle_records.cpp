#include "files/board_puzzle_records.h"

#include "files/profile_text.h"

#include <vector>

namespace mozaran {

namespace {

// A section name no settings file holds: a control byte is none of a name's.
constexpr char Aside[] = "\x01Puzzle";

// Calls f(line, name) for each line of `profile` with its line break, and
// the section name when it is a header line.
template <typename F> void forEachLine(std::string_view profile, F f)
{
    while (!profile.empty()) {
        const std::size_t end = profile.find('\n');
        const std::size_t length = end == std::string_view::npos ? profile.size() : end + 1;
        const std::string_view line = profile.substr(0, length);
        profile.remove_prefix(length);
        const std::string_view t = trim(line.substr(0, line.find_first_of("\r\n")));
        const std::size_t close = t.find(']');
        f(line, !t.empty() && t.front() == '[' && close != std::string_view::npos ? trim(t.substr(1, close - 1))
                                                                                  : std::string_view());
    }
}

// The header lines of section `name`, as they are spelt.
std::vector<std::string> headersOf(std::string_view profile, std::string_view name)
{
    std::vector<std::string> lines;
    forEachLine(profile, [&](std::string_view line, std::string_view section) {
        if (!section.empty() && sameName(section, name))
            lines.emplace_back(line);
    });
    return lines;
}

// `profile` with the first header lines of section `name` spelt as `spelt`.
std::string respell(std::string_view profile, std::string_view name, const std::vector<std::string> &spelt)
{
    std::string out;
    std::size_t k = 0;
    forEachLine(profile, [&](std::string_view line, std::string_view section) {
        const bool again = !section.empty() && sameName(section, name) && k < spelt.size();
        out += again ? std::string_view(spelt[k++]) : line;
    });
    return out;
}

// `profile` with the headers of section `from` named `to` and those of `to`
// named `from`; every other byte, line breaks included, as it stands.
std::string swapSections(std::string_view profile, std::string_view from, std::string_view to)
{
    std::string out;
    out.reserve(profile.size() + 16);
    forEachLine(profile, [&](std::string_view line, std::string_view section) {
        if (section.empty() || (!sameName(section, from) && !sameName(section, to))) {
            out.append(line);
            return;
        }
        const auto open = line.find('[');
        out.append(line.substr(0, open + 1));
        out += sameName(section, from) ? to : from;
        out.append(line.substr(line.find(']', open)));
    });
    return out;
}

} // namespace

std::string puzzleSectionOf(const BoardShape &shape) { return std::string(PuzzleSection) + ' ' + shape.name; }

PuzzleRecords readBoardPuzzleRecords(std::string_view profile, const BoardShape &shape)
{
    // The board's section stands where "Puzzle" is looked for, and "Puzzle" aside.
    const std::string section = puzzleSectionOf(shape);
    const std::string aside = swapSections(profile, PuzzleSection, Aside);
    return readPuzzleRecords(swapSections(aside, section, PuzzleSection));
}

std::string writeBoardPuzzleRecords(const PuzzleRecords &records, std::string_view profile, const BoardShape &shape)
{
    if (records.empty())
        return std::string(profile);
    const std::string section = puzzleSectionOf(shape);
    const std::string aside = swapSections(profile, PuzzleSection, Aside);
    const std::string written = writePuzzleRecords(records, swapSections(aside, section, PuzzleSection));
    const std::string back = swapSections(swapSections(written, section, PuzzleSection), PuzzleSection, Aside);
    // The swaps spell each header the one way; the player's file keeps its own.
    return respell(respell(back, section, headersOf(profile, section)), PuzzleSection,
                   headersOf(profile, PuzzleSection));
}

} // namespace mozaran
