// Conversion between UTF-8 (our sources, Qt strings) and the Windows Japanese
// code page CP932 in which every record and the settings file keep their text.
//
// Both directions are total: text that has no counterpart in the other
// encoding is replaced rather than dropped, so a damaged record still shows
// something and a name typed with an unusual character can still be saved.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mozaran {

// True for the first byte of a double-byte CP932 character (0x81..0x9F, 0xE0..0xFC).
constexpr bool isCp932LeadByte(std::uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// True for a byte that may follow a lead byte (0x40..0x7E, 0x80..0xFC).
constexpr bool isCp932TrailByte(std::uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// UTF-8 to CP932. A character CP932 cannot hold, or a malformed UTF-8
// sequence, becomes one '?'.
std::string utf8ToCp932(std::string_view utf8);

// True when every character of `utf8` has a CP932 counterpart, so that
// utf8ToCp932 replaces nothing.
bool cp932CanHold(std::string_view utf8);

// The first character of `utf8` that CP932 cannot hold, as UTF-8 (a malformed
// sequence counts as one such character, its first byte); "" when there is none.
std::string firstUnheldCharacter(std::string_view utf8);

// CP932 to UTF-8. A byte or pair that is not valid CP932 becomes U+FFFD.
std::string cp932ToUtf8(std::string_view cp932);

} // namespace mozaran
