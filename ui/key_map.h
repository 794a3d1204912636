// The keys that act on the board picture and the palette. Each stands for a
// press the mouse could make (or, for the cursor, for where it would make it):
// the window turns a key into the game's action for that press and nothing
// else, so a key does nothing wherever its press would be refused. The keys of
// commands are rows of the command table (ui/window_commands.h), on the
// command's action, so the guard that stops the command also stops the key.
#pragma once

#include <QKeySequence>

#include <cstdint>
#include <vector>

namespace mozaran {

enum class BoardKey : std::uint8_t {
    CursorLeft,
    CursorRight,
    CursorUp,
    CursorDown,
    Press,             // a left press on the centre of the cursor cell
    RightButton,       // a right press on the board picture
    Piece,             // a press and release on palette slot `arg`
    Orientation,       // a press on orientation `arg` of the panel
    TurnClockwise,     // a press on the marked orientation turned a quarter clockwise
    TurnAnticlockwise, // ... anticlockwise
    Mirror,            // ... mirrored left to right
};

struct KeyBinding {
    QKeySequence keys;
    BoardKey action;
    int arg = 0;
};

// Every board key once: arrows, Enter and Space, Escape, the piece letters in
// either case, the digits 1-8, R, Shift+R and M.
const std::vector<KeyBinding> &boardKeyBindings();

} // namespace mozaran
