// The main window's command table: one row per command, one QAction per row.
// A row names the command (its original name becomes the action's
// objectName), its menu text, its button, its keys and the operation; a
// command of the game's is behind the game's own guard for it. The button, the menu item and the keys all trigger the
// one action; the action checks the guard and empties the message line where the row says so, then runs the operation.
// A failing guard does nothing at all.
#pragma once

#include "game/game.h"

#include <QKeySequence>

#include <cstdint>
#include <initializer_list>
#include <variant>
#include <vector>

namespace mozaran {

class TMainForm;

// The window's own commands: the size and the face it is shown at, in which the game has no part.
enum class ViewCommand : std::uint8_t {
    SizeUp,
    SizeDown,
    SizeReset,
    Classic,
    Letters,
};

// A row's command: one of the game's, behind the game's guard (Game::allowed), or one of the window's own.
using CommandId = std::variant<Command, ViewCommand>;

struct CommandRow {
    CommandId id;
    const char *name;     // the action's objectName
    const char *menuText; // the menu item's text, marked for translation; nullptr: no menu item
    const char *button;   // objectName of the button that triggers it, or nullptr
    const char *hint;     // the button's tooltip, marked for translation
    std::vector<QKeySequence> keys;
    bool clearsMessage;
    void (TMainForm::*operation)();
};

// The keys of a command as a tooltip shows them after its hint: " (Ctrl+S)".
QString keysText(const std::vector<QKeySequence> &keys);

} // namespace mozaran
