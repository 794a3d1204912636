// The settings file "VIRUDU32.INI": window positions and the player's name,
// read once at start and written once at the close.
//
// The file is a Windows profile in CP932: "[Section]" lines, then "key=value"
// lines. Section and key names match without regard to letter case, lines
// starting with ';' are comments, and the first occurrence of a key wins.
// Values are kept as raw CP932 bytes; nothing here converts them to UTF-8.
#pragma once

#include "files/file_io.h"
#include "files/puzzle_records.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace mozaran {

constexpr char IniFileName[] = "VIRUDU32.INI";

// The largest settings file read: a full [Puzzle] section is about 2.5 MB, so
// this leaves room for other programs' lines while a sparse file of gigabytes
// is refused before a byte of it is read.
constexpr std::uint64_t SettingsFileSizeLimit = 64u * 1024 * 1024;

// A lock on the settings still held belongs to a live copy (the system lets
// go of a dead one's), so a close waits for it far longer than a slow disk needs.
constexpr std::chrono::milliseconds SettingsLockWait{60000};
constexpr char UnsavedSettingsSuffix[] = ".unsaved";

// 20 bytes of CP932 text padded with blanks, then a zero byte.
constexpr int UserNameLength = 20;
using UserNameBytes = std::array<char, UserNameLength + 1>;

// The name rule: the first 20 bytes of `cp932`, padded with blanks. A cut
// that would leave the first byte of a double-byte character alone puts a
// blank in its place, so the result is always whole characters. Control
// bytes (line breaks, tabs, zero) become blanks too.
UserNameBytes makeUserName(std::string_view cp932);

// The 20 bytes of text, trailing blanks included.
std::string userNameText(const UserNameBytes &name);

// "ヌガペロ" and twelve blanks.
UserNameBytes defaultUserName();

constexpr char LanguageAuto[] = "auto";

// Every field is named after its key and starts at the key's default.
struct Settings {
    std::int32_t Left = 10;
    std::int32_t Top = 10;
    std::int32_t RectDlgLeft = 175;
    std::int32_t RectDlgTop = 120;
    std::int32_t ShowAllLeft = 0;
    std::int32_t ShowAllTop = 0;
    std::int32_t ShowPatLeft = 0;
    std::int32_t ShowPatTop = 0;
    std::int32_t UserDlgLeft = 155;
    std::int32_t UserDlgTop = 140;
    std::int32_t AbotDlgLeft = 150;
    std::int32_t AbotDlgTop = 110;
    UserNameBytes UserName = defaultUserName();
    // Whether the file read holds the key "Name" (even empty): without it the
    // player has no name of their own yet, and UserName is only the default.
    // Not part of the comparison, which is of values.
    bool NameRead = false;
    // [Option] Language: "auto" (by the locale), "ja" or "en".
    std::string Language = LanguageAuto;
    // Section "Option": the progress window's place, the dead-end warning (0 or 1),
    // the window's size and whether an unfinished board is kept for the next start (1, or 0 for not).
    std::int32_t ProgressLeft = 0;
    std::int32_t ProgressTop = 0;
    std::int32_t DeadEnd = 0;
    // [Option] Size: the main window's size in percent as the player chose it; 0 lets the game choose.
    std::int32_t Size = 0;
    std::int32_t KeepBoard = 1;
    // [Option] Classic: 1 shows the window as it was first made; the key is written only while 1.
    std::int32_t Classic = 0;
    // [Option] Letters: 1 shows each piece's letter on it; the key is written only while 1.
    std::int32_t Letters = 0;
    // Section "Puzzle": the puzzles solved and their best times, written only when there is one.
    PuzzleRecords Puzzle;

    friend bool operator==(const Settings &a, const Settings &b);
};

// The twelve integer keys of section "Point", in the order they are read and
// written, each with its field.
struct PointKey {
    const char *key;
    std::int32_t Settings::*field;
};
extern const std::array<PointKey, 12> PointKeys;
// The integer keys of section "Option", in order. The section is written only
// when one of them differs from its default or the file has the section already,
// so a run that never touched them leaves the file as it always was.
extern const std::array<PointKey, 7> OptionKeys;
constexpr char PointSection[] = "Point";
constexpr char OptionSection[] = "Option";
constexpr char UserSection[] = "User";
constexpr char NameKey[] = "Name";
// Option keys that are dropped from the file when they hold their default.
constexpr char ClassicKey[] = "Classic";
constexpr char LettersKey[] = "Letters";
// Written only when the file has the key already or its value is not "auto",
// so a file of the default choice keeps its two sections alone. A value other
// than "auto", "ja" and "en" reads as "auto".
constexpr char LanguageKey[] = "Language";

// Parses profile bytes. A missing section or key keeps the default; so does
// an integer that is empty, not a decimal number, or outside 32 bits. "Name"
// present with an empty value gives twenty blanks, not the default name.
Settings readSettings(std::string_view bytes);
Settings readSettings(std::istream &in);

// Reads the file at `path`; a missing or unreadable file gives the defaults,
// and so does one larger than SettingsFileSizeLimit. `status` says why.
Settings readSettingsFile(const std::string &path);
Settings readSettingsFile(const std::string &path, FileStatus &status);

// The profile bytes holding `settings`. Given the previous content of the
// file, the thirteen keys (and the Option keys) are updated where they stand
// and every other line (other sections, other keys, comments) is kept; keys
// and sections missing from it are added in table order. Lines end with CR LF.
std::string writeSettings(const Settings &settings, std::string_view previous = {});

// Several copies of the game may run at once, each reading the file at its
// start and writing it at its close. What a copy writes is a merge: each value
// it changed since it read `atStart` is its own, every other value is the
// file's as `onDisk` holds it now (another copy may have written it
// meanwhile), and a puzzle record is the better time of the two.
Settings mergeSettings(const Settings &atStart, const Settings &now, const Settings &onDisk);

// The profile bytes a copy that read `atStart` and holds `now` writes over
// `current`, the file's bytes at its close: their merge, with every other
// line of `current` kept as writeSettings keeps it.
std::string mergeSettingsText(const Settings &atStart, const Settings &now, std::string_view current);

// Writes `settings` to `path`, keeping the rest of the existing file, by an
// atomic replace. A failure leaves the old file as it was and names the file.
// A file that exists but cannot be read is a failure too, and is not replaced;
// so is a symbolic link that leads nowhere.
FileStatus saveSettingsFile(const std::string &path, const Settings &settings);

// As above, but writes the merge of what a copy that read `atStart` holds
// `now` with the file as it is. The file's directory is locked from the read
// to the replace, so two copies closing at once write one after the other and
// neither loses what the other wrote. A lock still held elsewhere after
// `wait` is a failure (FileStatus::isLockedElsewhere()) and the file is not
// written, since the holder's own write could undo it: the changes are kept
// beside it, in `path` + UnsavedSettingsSuffix, and the next close that
// writes the file, of any copy, writes them too and removes that file.
FileStatus saveSettingsFile(const std::string &path, const Settings &now, const Settings &atStart,
                            std::chrono::milliseconds wait = SettingsLockWait);

// The working directory: the current directory with one trailing '/' removed,
// so the root gives "". Any length.
std::string currentWorkDir();

// `workDir` + "/" + `name`: the files of the game are opened by bare name in
// the working directory.
std::string pathInWorkDir(const std::string &workDir, std::string_view name);

// pathInWorkDir(workDir, IniFileName).
std::string iniPathFor(const std::string &workDir);

} // namespace mozaran
