// The main window's command table: one row per command, one QAction per row.
// A row names the command (its original name becomes the action's
// objectName), its menu text, its button, its keys, the game's guard and the
// operation. The button, the menu item and the keys all trigger the one
// action; the action checks the guard and empties the message line where the
// row says so, then runs the operation. A failing guard does nothing at all.
#pragma once

#include "game/game.h"

#include <QKeySequence>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

namespace mozaran {

class TMainForm;

enum class WindowCommand : std::uint8_t {
    ChoiceRect,
    ShowAbout,
    Help,
    RunAnalysis,
    User,
    SaveForm,
    ShowSavedForms,
    ShowAllAnswers,
    NewSet,
    UndoLastPiece,
    Redo,
    Quit,
    MirrBtn,
    ShowProgress,
    Puzzle,
    RestartPuzzle,
    Hint,
    DeadEndWarning,
    KeepBoard,
    SizeUp,
    SizeDown,
    SizeReset,
    Letters,
};

struct CommandRow {
    WindowCommand id;
    const char *name;     // the action's objectName
    const char *menuText; // the menu item's text, marked for translation; nullptr: no menu item
    const char *button;   // objectName of the button that triggers it, or nullptr
    const char *hint;     // the button's tooltip, marked for translation
    std::vector<QKeySequence> keys;
    std::optional<Command> guard;
    bool clearsMessage;
    void (TMainForm::*operation)();
};

// The keys of a command as a tooltip shows them after its hint: " (Ctrl+S)".
QString keysText(const std::vector<QKeySequence> &keys);

} // namespace mozaran
