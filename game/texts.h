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

// The message line's text before the file's name goes in: "%1" stands for it
// in SaveFailed, the only message that carries one. "" for Message::None.
const char *messageSource(const MessageLine &line);
// "Quip", "Congratulation" or "Message".
const char *messageContext(const MessageLine &line);

const char *questionText(Question q);
constexpr char QuestionContext[] = "Question";

} // namespace mozaran
