// The words of a settings file's lines, shared by every reader of its sections:
// blanks are spaces and tabs, and section and key names match whatever their
// case, as the Windows profile routines match them.
#pragma once

#include <cstddef>
#include <string_view>

namespace mozaran {

bool isProfileBlank(char c);
std::string_view trim(std::string_view s);
std::string_view trimRight(std::string_view s);
// Equal but for the case of ASCII letters.
bool sameName(std::string_view a, std::string_view b);

// `word` as a decimal number of one to `digits` ASCII digits and nothing else, or -1.
int smallDecimal(std::string_view word, std::size_t digits);

// Calls f(line, n) for line n = 0, 1, ... of `bytes` without its line break: a
// line ends at '\n' with one '\r' before it dropped, and a last line without
// '\n' counts too. Holds no more than one line at a time.
template <typename F> void forEachProfileLine(std::string_view bytes, F f)
{
    for (std::size_t n = 0; !bytes.empty(); ++n) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        f(line, n);
    }
}

} // namespace mozaran
