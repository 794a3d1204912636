// The text protocol of virudu32-play: one command a line, one answer line each.
//
//   block N        block position N (1..10), leaving the current game as the
//                  block button would
//   x K            the X on placement K of the position's list
//   place P O C R  piece letter P in its orientation O, counted from 1 in
//                  the panel's order as the window's keys 1-8 count them,
//                  with the orientation's anchor on column C, row R (0..7)
//   remove P       piece P back to the palette
//   undo, flip     the undo and diagonal-flip buttons
//   redo           the piece the last undo took, put back; refused (an empty
//                  line) when nothing waits
//   new            a new game of the same block position (answered Yes)
//   name TEXT      the player's name, as the user-name dialog sets it: a name
//                  with a character the record cannot hold is refused with a
//                  line saying so, and the name stays as it was
//   save           the save button (answered Yes)
//   board          the board: 8 lines of 8 characters, '.' empty, '*' block
//   progress       one line "CODE FOUND/TOTAL" per X placement in code order,
//                  then "total FOUND/TOTAL"
//   hint           the hinted piece as a command line "place P O C R", or the
//                  message line when there is none
//   deadend on|off the dead-end warning
//   puzzle D L     today's puzzle of date D (YYYY-MM-DD) at level L (1..3):
//                  its block, X and fixed pieces, which remove and undo leave
//                  in place; the last piece placed answers with the time
//   board B        a new game on rectangle B (6x10, 5x12, 4x15, 3x20: rows x
//                  columns), or back to the 8x8 with "board 8x8"
//
// On a rectangle place, remove, undo, redo, save, board, progress, hint,
// deadend, puzzle and name work as above on that board, with all twelve
// pieces, the X among them; columns and rows count from 0 to the board's
// own. board prints R lines of C characters, progress one line "B FOUND/TOTAL";
// block, x, flip and new are refused there (an empty line).
//
// Blank lines and lines starting with '#' are skipped. After each command the
// text of the message line follows (UTF-8; an empty line where the window
// shows nothing), in the language of `translate`. A line that cannot be read
// stops the run.
#pragma once

#include "game/game.h"
#include "game/rectangle_game.h"
#include "game/texts.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace mozaran {

// The boards a run of commands plays: the 8x8 game, and the rectangle while one is chosen.
struct PlayBoards {
    explicit PlayBoards(Game &game) : game(game) {}
    Game &game;
    std::unique_ptr<RectangleGame> rectangle;
};

// Why a command line could not be read, or "" for a good one.
std::string readCommand(PlayBoards &boards, const std::string &line, std::ostream &out, std::ostream &err,
                        const Translate &translate = {});
// As above, on the 8x8 game alone: a rectangle chosen lasts for this line only.
std::string readCommand(Game &game, const std::string &line, std::ostream &out, std::ostream &err,
                        const Translate &translate = {});

// The longest command line read, in bytes without its line break.
constexpr std::size_t MaxLineLength = 4096;

// Plays `in` against a game in the current directory, whose settings file
// gives the player's name and is never written. Returns 0 at the end of
// input, 2 after a line it could not read or one longer than MaxLineLength
// (named on `err` by its number; a bad word is quoted, cut to 80 bytes,
// control bytes escaped), 1 when `out` cannot be written (after the command
// whose answer was lost; no further command runs).
int playCommands(std::istream &in, std::ostream &out, std::ostream &err);

// Plays `in` against `game`; as above.
int playCommands(Game &game, std::istream &in, std::ostream &out, std::ostream &err, const Translate &translate = {});

// The lines of the progress command.
std::string progressText(const CollectionProgress &progress);

// The board as 8 lines of 8 characters, row 0 first.
std::string boardText(const BoardGrid &grid);
// A rectangle's board as its rows of letters, '.' empty, row 0 first.
std::string boardText(const BoardShape &shape, const Form &form);

} // namespace mozaran
