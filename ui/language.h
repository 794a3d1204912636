// Which language the windows speak (the rule is game/language.h) and the fonts
// and texts that go with it.
#pragma once

#include "game/game.h"
#include "game/language.h"

#include <QFont>
#include <QString>

#include <string>
#include <string_view>

namespace mozaran {

// messagesLocale(), japaneseLocale() and englishChosen() for Qt's strings.
QString messagesLocaleName();
bool isJapaneseLocale(const QString &localeName);
bool choosesEnglish(LanguageChoice choice, const QString &localeName);

// Installs the translations of `choice` under the present locale on the
// application: Qt's own Japanese texts (はい, いいえ) for Japanese, the
// program's English translation for English. Qt then tells every window of
// the change (QEvent::LanguageChange), and each one puts in its new texts.
void applyLanguage(LanguageChoice choice);
// The language the windows speak now.
bool englishShown();

// The font for a control whose Japanese face is `font`'s: unchanged for
// Japanese; for English a proportional Latin face comes first (a serif beside
// Mincho, a sans-serif beside Gothic), and the Japanese face still draws any
// Japanese character, such as a player's name. applyLanguage() refits every
// control that has such a font of its own.
QFont languageFont(const QFont &font, bool english);
QFont languageFont(const QFont &font);

// The game's message line and questions in the language shown.
QString messageLineText(const MessageLine &line);
QString questionLineText(Question q);

// The program's title, as the main window and its message boxes show it.
QString programTitle();

} // namespace mozaran
