// The words of a settings file's lines, shared by every reader of its sections:
// blanks are spaces and tabs, and section and key names match whatever their
// case, as the Windows profile routines match them.
#pragma once

#include <string_view>

namespace mozaran {

bool isProfileBlank(char c);
std::string_view trim(std::string_view s);
std::string_view trimRight(std::string_view s);
// Equal but for the case of ASCII letters.
bool sameName(std::string_view a, std::string_view b);

} // namespace mozaran
