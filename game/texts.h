// The Japanese texts of the game's messages and questions, in UTF-8, shared by
// the window and the text front end. Each text is marked for translation under
// the context that messageContext() and QuestionContext name, so a window can
// show it in another language.
#pragma once

#include "game/game.h"

#include <string>

namespace mozaran {

// The message line's text; "" for Message::None.
std::string messageText(const MessageLine &line);

// The message line's text before its argument goes in: "%1" stands for the
// file's name in SaveFailed and the piece's letter in HintPiece. "" for Message::None.
const char *messageSource(const MessageLine &line);
// What goes in for "%1": the file's name or the piece's letter; "" for the others.
std::string messageArgument(const MessageLine &line);
// "Quip", "Congratulation" or "Message".
const char *messageContext(const MessageLine &line);

const char *questionText(Question q);
constexpr char QuestionContext[] = "Question";

} // namespace mozaran
