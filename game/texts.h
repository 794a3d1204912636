// The Japanese texts of the game's messages and questions, in UTF-8, shared by
// the window and the text front end. Each text is marked for translation under
// the context that messageContext() and QuestionContext name, so a window can
// show it in another language.
#pragma once

#include "game/game.h"

#include <functional>
#include <string>
#include <vector>

namespace mozaran {

// A translatable text of the game, given by its context and its Japanese text
// as marked in the sources, in another language (UTF-8). Empty: the Japanese
// texts as they are.
using Translate = std::function<std::string(const char *context, const char *text)>;

// `text` in the language `translate` speaks.
std::string translated(const Translate &translate, const char *context, const char *text);

// The message line's text; "" for Message::None.
std::string messageText(const MessageLine &line);

// The message line's text before its arguments go in: "%1", "%2" stand for
// them (the file's name of SaveFailed, the piece's letter of HintPiece and
// PieceTakenOff, the numbers of the puzzle's messages). "" for Message::None.
const char *messageSource(const MessageLine &line);
// The texts that replace "%1", "%2", ... of messageSource(), in order.
std::vector<std::string> messageArguments(const MessageLine &line);
// text (messageSource() or its translation) with the arguments in place.
std::string withMessageArguments(std::string text, const MessageLine &line);
// "Quip", "Congratulation" or "Message".
const char *messageContext(const MessageLine &line);

const char *questionText(Question q);
constexpr char QuestionContext[] = "Question";

// The names the game itself writes into records, marked for translation under
// NameContext: the player's name until one is given ("ヌガペロ") and the
// analysis' own ("Ｃｏｍ　ちゃん").
constexpr char NameContext[] = "Name";
const char *defaultUserNameSource();
const char *analysisNameSource();

// `translation` (UTF-8) of the name `source` as a record holds it; `source`'s
// own when the record could not hold the translation whole (a character
// outside its code page, more than 20 bytes, nothing at all).
UserNameBytes recordName(const std::string &translation, const char *source);

// Gives `game` both names in the language `translate` speaks.
void setLanguageNames(Game &game, const Translate &translate);

} // namespace mozaran
