// Which language the windows speak: Japanese, the language of the program's
// own texts, or English through the translation built into the program.
//
// The choice is "auto", "ja" or "en" (the settings file's values). Auto is
// Japanese when the locale's language for messages is Japanese or the locale
// is C or POSIX, and English for every other language.
#pragma once

#include "game/game.h"

#include <QString>

#include <string>
#include <string_view>

namespace mozaran {

enum class LanguageChoice { Auto, Japanese, English };

// "auto", "ja", "en"; any other key gives Auto.
std::string languageKey(LanguageChoice choice);
LanguageChoice languageFromKey(std::string_view key);

// The locale that decides the language of messages, as POSIX looks it up:
// LC_ALL, then LC_MESSAGES, then LANG, the first one set and not empty.
QString messagesLocaleName();
// True for a Japanese locale name ("ja", "ja_JP.UTF-8", ...), for "C", "POSIX",
// "C.UTF-8" and for no name at all.
bool isJapaneseLocale(const QString &localeName);
// True when `choice` shows English under the locale named.
bool choosesEnglish(LanguageChoice choice, const QString &localeName);

// Installs the translations of `choice` under the present locale on the
// application: Qt's own Japanese texts (はい, いいえ) for Japanese, the
// program's English translation for English. Qt then tells every window of
// the change (QEvent::LanguageChange), and each one puts in its new texts.
void applyLanguage(LanguageChoice choice);
// The language the windows speak now.
bool englishShown();

// The game's message line and questions in the language shown.
QString messageLineText(const MessageLine &line);
QString questionLineText(Question q);

} // namespace mozaran
