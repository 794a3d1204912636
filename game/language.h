// Which language the game speaks, for the window and the text front end alike:
// Japanese, the language of the game's own texts, or English through the
// translation built into the programs.
//
// The choice is "auto", "ja" or "en" (the settings file's values). Auto is
// Japanese when the locale's language for messages is Japanese or the locale
// is C or POSIX, and English for every other language.
#pragma once

#include <string>
#include <string_view>

namespace mozaran {

enum class LanguageChoice { Auto, Japanese, English };

// "auto", "ja", "en"; any other key gives Auto.
std::string languageKey(LanguageChoice choice);
LanguageChoice languageFromKey(std::string_view key);

// The locale that decides the language of messages, as POSIX looks it up:
// LC_ALL, then LC_MESSAGES, then LANG, the first one set and not empty.
std::string messagesLocale();
// True for a Japanese locale name ("ja", "ja_JP.UTF-8", ...), for "C", "POSIX",
// "C.UTF-8" and for no name at all.
bool japaneseLocale(std::string_view localeName);
// True when `choice` speaks English under the locale named.
bool englishChosen(LanguageChoice choice, std::string_view localeName);

} // namespace mozaran
