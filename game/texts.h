// The Japanese texts of the game's messages and questions, in UTF-8, shared by
// the window and the text front end.
#pragma once

#include "game/game.h"

#include <string>

namespace mozaran {

// The message line's text; "" for Message::None.
std::string messageText(const MessageLine &line);

const char *questionText(Question q);

} // namespace mozaran
