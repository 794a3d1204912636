/*
 * Trims blanks, compares names ignoring ASCII case and reads short unsigned decimals for the
 * profile readers; trim strips the left side itself and leaves the right side to trimRight.
 */
#include "files/profile_text.h"

namespace mozaran {

bool isProfileBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isProfileBlank(s.front()))
        s.remove_prefix(1);
    return trimRight(s);
}

std::string_view trimRight(std::string_view s)
{
    while (!s.empty() && isProfileBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

// For digits 2, "07" gives 7, while "123", "" and any sign or blank give -1.
int smallDecimal(std::string_view word, std::size_t digits)
{
    if (word.empty() || word.size() > digits)
        return -1;
    int n = 0;
    for (char c : word) {
        if (c < '0' || c > '9')
            return -1;
        n = 10 * n + (c - '0');
    }
    return n;
}

} // namespace mozaran
