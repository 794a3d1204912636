// Marks a text of the game for the translation tools and leaves it as it is:
// the game's texts are Japanese, and a front end that shows another language
// looks each one up by its context and its Japanese text.
#pragma once

#define MOZARAN_TRANSLATE_NOOP(context, text) text
