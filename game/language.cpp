/*
 * Turns the language choice into its settings key and back, reads the messages locale from the
 * environment, and decides whether English is spoken; with Auto, that answer rests on the locale's
 * language part alone.
 */
#include "game/language.h"

#include <cstdlib>

namespace mozaran {

std::string languageKey(LanguageChoice choice)
{
    switch (choice) {
    case LanguageChoice::Japanese: return "ja";
    case LanguageChoice::English: return "en";
    case LanguageChoice::Auto: break;
    }
    // Auto, and any value outside the three named ones, is written as "auto".
    return "auto";
}

LanguageChoice languageFromKey(std::string_view key)
{
    if (key == "ja")
        return LanguageChoice::Japanese;
    if (key == "en")
        return LanguageChoice::English;
    return LanguageChoice::Auto;
}

std::string messagesLocale()
{
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char *value = std::getenv(variable);
        // A variable set to an empty string is passed over like an unset one.
        if (value && *value)
            return value;
    }
    return {};
}

bool japaneseLocale(std::string_view localeName)
{
    // "language_TERRITORY.codeset@modifier": only the language counts.
    const std::string_view language = localeName.substr(0, localeName.find_first_of("_.@"));
    // "ja_JP.UTF-8" cuts to "ja" and "C.UTF-8" to "C"; an empty name, or one starting with "_",
    // "." or "@", leaves an empty language, which counts as Japanese.
    return language.empty() || language == "ja" || language == "C" || language == "POSIX";
}

bool englishChosen(LanguageChoice choice, std::string_view localeName)
{
    if (choice == LanguageChoice::Auto)
        return !japaneseLocale(localeName);
    return choice == LanguageChoice::English;
}

} // namespace mozaran
