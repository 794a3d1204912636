// The board kept from one run to the next, "BANMEN.SAV" in the working
// directory: the block position, the X placement, the palette pieces in the
// order they were placed (so that Back takes them back as before), the
// player's name and, for today's puzzle, its date, level and clock. An
// unfinished board is kept, and so is a complete one not saved yet.
//
// The file is text in CP932 (the name is its only text that may not be
// ASCII), each line ending in CR LF, in this order and nothing else:
//
//   MOZARAN BOARD 1
//   Block=1                   block position 1..10
//   X=3                       X placement of the position's list, from 1
//   Name=ヌガペロ            the 20 bytes of the name, trailing blanks included
//   Puzzle=2026-12-15 2 151 open    only for a puzzle: date, level 1..3, the
//                                   seconds of its clock so far, open or solved
//   Piece=N 3 0 6             one line per piece, 1 to 11 of them, in the order
//                             placed: letter, orientation counted from 1 (as
//                             the window's keys and virudu32-play count them),
//                             anchor column and row 0..7; the fixed pieces of
//                             a puzzle are not listed
//   Check=1a2b3c4d            FNV-1a (32 bits, lower-case hex) of every byte
//                             of the lines above
//
// The reader accepts exactly what the writer writes: a file that is cut,
// changed by a byte, of another version or not canonical is refused with a
// reason. Whether the board can be on the board (a placement on the block, two
// pieces overlapping, a puzzle that is not the one of its date) is the game's
// to decide by playing it again. An empty file holds no board: that is how a
// BANMEN.SAV that is a symbolic link is emptied, the link staying where the
// player put it.
//
// Two slots. Two copies of the game may each leave a board: the one closed
// later is the newer and stays in BANMEN.SAV, the other waits in BANMEN2.SAV.
// A board waiting there takes its turn at the next close of the copy that
// took up BANMEN.SAV (its own board, if it keeps one, then waits in its
// place), or at a start that finds BANMEN.SAV gone. The file stays on the
// disk while its board is in play, so a run that never closes loses nothing;
// it goes once the board is saved or cleared.
#pragma once

#include "core/board.h"
#include "files/file_io.h"
#include "files/settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mozaran {

constexpr char KeptBoardFileName[] = "BANMEN.SAV";
constexpr char WaitingBoardFileName[] = "BANMEN2.SAV";

// No file the writer makes comes near this; a larger one is not read.
constexpr std::uint64_t KeptBoardSizeLimit = 4096;

struct KeptPiece {
    int piece = 0;       // palette piece 0..10
    int orientation = 0; // counted from 0 here, from 1 in the file
    BoardCell anchor;
    friend bool operator==(const KeptPiece &a, const KeptPiece &b)
    {
        return a.piece == b.piece && a.orientation == b.orientation && a.anchor == b.anchor;
    }
};

struct KeptPuzzle {
    std::string date; // "YYYY-MM-DD"
    int level = 0;
    int seconds = 0; // the clock so far, or the solve time
    bool solved = false;
    friend bool operator==(const KeptPuzzle &a, const KeptPuzzle &b)
    {
        return a.date == b.date && a.level == b.level && a.seconds == b.seconds && a.solved == b.solved;
    }
};

struct KeptBoard {
    int blockPosition = 0;
    int xPlacement = 0;
    UserNameBytes name = defaultUserName();
    std::optional<KeptPuzzle> puzzle;
    std::vector<KeptPiece> pieces;
    friend bool operator==(const KeptBoard &a, const KeptBoard &b)
    {
        return a.blockPosition == b.blockPosition && a.xPlacement == b.xPlacement && a.name == b.name &&
               a.puzzle == b.puzzle && a.pieces == b.pieces;
    }
};

// The longest clock kept, in seconds: 99 hours, 59 minutes and 59 seconds.
constexpr int KeptClockLimit = 99 * 3600 + 59 * 60 + 59;

// The file's bytes. `board` holds what the reader accepts.
std::string writeKeptBoard(const KeptBoard &board);

// The board the bytes hold, or nothing with `fault` saying why in a few
// English words ("its check does not match", "written by another version", ...).
std::optional<KeptBoard> readKeptBoard(std::string_view bytes, std::string &fault);

// What the file at a kept board's path holds.
struct KeptBoardFile {
    enum class State {
        None,       // no file, or an empty one
        Unreadable, // there, but not read (no permission, an I/O error, far too large): not ours to drop
        Damaged,    // read, and refused by readKeptBoard
        Sound,
    };
    State state = State::None;
    std::string bytes;              // as read, for Damaged and Sound
    std::optional<KeptBoard> board; // for Sound
    std::string fault;              // why: the file named for Unreadable, readKeptBoard's reason for Damaged
};
KeptBoardFile readKeptBoardFile(const std::string &path);

// Writes the file whole or not at all (a new file renamed over the old one).
FileStatus saveKeptBoardFile(const std::string &path, const KeptBoard &board);

// Removes the file; one that is not there is no failure. Only a regular file
// goes: a directory or a pipe under the name is left alone, a failure. A
// symbolic link is followed as a write follows it: the file it leads to is
// emptied, and the link stays.
FileStatus removeKeptBoardFile(const std::string &path);

} // namespace mozaran
