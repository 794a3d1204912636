// The two faces of the window. Classic is the program as it was first made,
// exactly: its menus and buttons, its sizes, its mouse, its start. The desktop
// face, the default, is the same game with the habits of a desktop game
// (keys in the menus, sizes, the kept board, notes and marks on the board).
//
// Everything that differs between the two is one field of FaceTraits, so the
// window asks the table instead of the face. The game knows nothing of faces:
// it is told only the options that change a rule (the kept board, the drop at
// the release of a held press).
#pragma once

#include "files/settings.h"

#include <cstdint>

namespace mozaran {

enum class Face : std::uint8_t { Desktop, Classic };

struct FaceTraits {
    // The window follows 表示 → 大きさ; without it, 100% always and no size items.
    bool sizes;
    // An unfinished board is kept at the close and comes back at the next start,
    // as the player's option says; without it none is restored, written or removed.
    bool keptBoard;
    // A press on the marked orientation, held and moved, drags in one motion and
    // drops at the release; without it a release does nothing.
    bool releaseDrops;
    // "保存しました" on the board for a few seconds after a save.
    bool saveNote;
    // A viewer with no saved place opens beside the main window, and (0, 0)
    // counts as no place; without it a viewer opens at its saved place, (0, 0) too.
    bool viewersBeside;
    // The name box stops input at the 20 bytes a record keeps; without it
    // input is free and OK keeps the first 20 bytes.
    bool nameInputLimit;
    // The menu items beyond the original ones: the Edit menu, redo, hint,
    // progress, today's puzzle, the dead-end warning, the kept board, the
    // language and the size.
    bool addedItems;
    // Commands have keys, and menus print them.
    bool commandKeys;
    // Tooltips name a command's keys once the keyboard is in use; the palette
    // and the orientation panel have tooltips of their own.
    bool keyTooltips;
    // The board's keys and their cursor, the orientations' digits.
    bool boardKeys;
    // The added marks: today's puzzle on the pictures (its fixed pieces' pins
    // and its status) and the all-answers viewer's mark of an answer found.
    bool puzzleMarks;
    // A command the game would refuse is greyed; without it, it does nothing, silently.
    bool greyRefused;
    // The viewers page by the arrow keys, PageUp/PageDown and Home/End.
    bool viewerKeys;
    // オプション → 駒に文字: each placed piece's letter on it, and dark lines between pieces.
    bool pieceLetters;
};

const FaceTraits &faceTraits(Face face);

// The face the settings ask for: [Option] Classic=1 is Classic.
Face faceOf(const Settings &settings);
// Records `face` in `settings`.
void keepFace(Face face, Settings &settings);

} // namespace mozaran
