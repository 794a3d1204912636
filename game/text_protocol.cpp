/*
 * Runs a script of text commands against the 8x8 Game or, once one is chosen, a RectangleGame held
 * in PlayBoards. playCommands reads length-capped lines, skips blank and '#' lines, and hands each
 * line to readCommand. readCommand splits off the verb, switches boards on "board RxC", and sends
 * rectangle play to readRectangleCommand. Otherwise it drives Game through the calls its buttons
 * make, with every question answered Yes. Each command prints its result or the translated message
 * line; a malformed one returns a reason that stops the run with code 2.
 */
#include "game/text_protocol.h"

#include "files/profile_text.h"

#include "files/cp932.h"
#include "files/settings.h"
#include "game/texts.h"
#include "game/translatable.h"
#include "setup/block_positions.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

namespace mozaran {

namespace {

// Every question of a script is answered Yes: its commands say what they want done.
class YesAsker : public Asker {
public:
    // Returns true for every Question, so confirmations from choiceRect, newSet, saveForm and
    // startPuzzle all proceed.
    bool ask(Question) override { return true; }
};

// A small decimal number in [low, high], or -1.
int number(const std::string &word, int low, int high)
{
    const int n = smallDecimal(word, 3);
    return n >= low && n <= high ? n : -1;
}

// The palette piece of a letter, or -1.
int pieceLetter(const std::string &word)
{
    if (word.size() != 1)
        return -1;
    // Only palette pieces of the 8x8 are accepted here; anyPieceLetter takes all twelve.
    const int p = pieceOfCode(static_cast<std::uint8_t>(word[0]));
    return p >= 0 && p < PalettePieceCount ? p : -1;
}

// The message line's text in the language of the answers.
std::string messageWords(const MessageLine &line, const Translate &translate)
{
    // A line with no message gives an empty string, so the answer is a blank line.
    if (line.id == Message::None)
        return {};
    return withMessageArguments(translated(translate, messageContext(line), messageSource(line)), line);
}

// At most QuoteLength bytes of `text`, cut before a UTF-8 character that
// would not fit, with control bytes as \xNN, so that an error line stays one
// short line of the terminal whatever the input held. The C1 controls count
// too, as UTF-8 (U+0080..U+009F) and as the lone bytes a terminal of another
// code takes for them, so every byte that is not part of a well-formed UTF-8
// character is escaped.
constexpr std::size_t QuoteLength = 80;

// The length of the well-formed UTF-8 character of more than one byte at
// text[i], ending before `end`, or 0.
std::size_t utf8Length(const std::string &text, std::size_t i, std::size_t end)
{
    // Bytes are read as unsigned so comparisons against 0x80 and above hold where char is signed.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    std::size_t n = 0;
    // Following the UTF-8 standard: C2 as the lowest two-byte lead rules out overlong forms. E0
    // needs A0 or more and F0 needs 90 or more, which rules out overlong forms too. ED capped at
    // 9F excludes surrogates, and F4 capped at 8F stops at U+10FFFF.
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        low = c == 0xE0 ? 0xA0 : low;
        high = c == 0xED ? 0x9F : high;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        low = c == 0xF0 ? 0x90 : low;
        high = c == 0xF4 ? 0x8F : high;
    }
    // The bound is checked before any byte past i is read, so a character cut off by `end` gives 0
    // and its bytes are escaped one by one.
    if (n == 0 || i + n > end || byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    return n;
}

std::string quoted(const std::string &text)
{
    // The cut backs off over continuation bytes to a character start: with a two-byte character at
    // bytes 79 and 80 of an 81-byte word, text[80] is a continuation and end becomes 79.
    std::size_t end = std::min(text.size(), QuoteLength);
    if (end < text.size())
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
    std::string out = "'";
    const auto escape = [&out](unsigned char c) {
        const char *hex = "0123456789abcdef";
        out += "\\x";
        out += hex[c >> 4];
        out += hex[c & 15];
    };
    for (std::size_t i = 0; i < end;) {
        const auto c = static_cast<unsigned char>(text[i]);
        // An ASCII byte is one unit; any other byte starts a well-formed character of n bytes, or
        // gives 0 when malformed.
        const std::size_t n = c < 0x80 ? 1 : utf8Length(text, i, end);
        // C1 controls U+0080..U+009F are encoded as C2 80..C2 9F.
        const bool c1 = n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (n == 0 || c < 0x20 || c == 0x7F || c1) {
            // A malformed byte (n of 0) is escaped alone and the scan moves on one byte,
            // resynchronising at the next byte.
            for (std::size_t k = 0; k < std::max<std::size_t>(n, 1); ++k)
                escape(static_cast<unsigned char>(text[i + k]));
        } else {
            out.append(text, i, n);
        }
        i += std::max<std::size_t>(n, 1);
    }
    // A trailing ... marks a word that was cut.
    return out + (end < text.size() ? "'..." : "'");
}

enum class LineRead { Line, End, TooLong };

// One line of at most MaxLineLength bytes, without its line break. A longer
// one is not read on: its rest may be endless.
LineRead readLine(std::istream &in, std::string &line)
{
    line.clear();
    std::streambuf *buffer = in.rdbuf();
    bool any = false;
    for (;;) {
        // sbumpc returns an int, so end of input is told apart from byte 0xFF.
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof())
            return any ? LineRead::Line : LineRead::End;
        any = true;
        if (c == '\n')
            return LineRead::Line;
        // The CR of a CR LF break is no part of the line's length.
        const int next = c == '\r' ? buffer->sgetc() : 0;
        const bool breakFollows = c == '\r' && (next == '\n' || next == std::char_traits<char>::eof());
        // The CR of a break may become byte MaxLineLength + 1: 4096 bytes then CR LF push the CR,
        // which playCommands strips.
        if (line.size() == MaxLineLength && !breakFollows)
            return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
}

// Place and remove are allowed only with no drag under way and while the game waits for a piece or
// an orientation.
bool palettePressAllowed(const Game &g)
{
    const auto s = g.playState();
    return !g.dragActive() && (s == psReady || s == psChooseOrient || s == psOrientChosen);
}

// The piece of any of the twelve letters, or -1.
int anyPieceLetter(const std::string &word)
{
    return word.size() == 1 ? pieceOfCode(static_cast<std::uint8_t>(word[0])) : -1;
}

// A command on the rectangle in play; "" when it was read, else why not.
std::string readRectangleCommand(PlayBoards &boards, const std::string &verb, const std::vector<std::string> &args,
                                 std::ostream &out, const Translate &translate)
{
    RectangleGame &rect = *boards.rectangle;
    const BoardShape &shape = rect.shape();
    const auto wantArgs = [&](std::size_t n) { return args.size() == n; };
    bool refused = false;
    if (verb == "place") {
        const int p = wantArgs(4) ? anyPieceLetter(args[0]) : -1;
        // The orientation is typed counting from 1 and stored counting from 0.
        const int o = p >= 0 ? number(args[1], 1, OrientationCount[p] + 1) - 1 : -1;
        const int c = p >= 0 ? number(args[2], 0, shape.columns - 1) : -1;
        const int r = p >= 0 ? number(args[3], 0, shape.rows - 1) : -1;
        if (p < 0 || o < 0 || c < 0 || r < 0)
            return "place takes a piece letter of NYVLUWFZTPIX, one of its orientations counted from 1, a column 0.." +
                   std::to_string(shape.columns - 1) + " and a row 0.." + std::to_string(shape.rows - 1);
        rect.place({p, o, c, r});
    } else if (verb == "remove") {
        const int p = wantArgs(1) ? anyPieceLetter(args[0]) : -1;
        if (p < 0)
            return "remove takes a piece letter of NYVLUWFZTPIX";
        // Removing a piece that is not on the board is refused, giving an empty answer line.
        refused = !rect.pieceOnBoard(p);
        if (!refused)
            rect.remove(p);
    } else if (verb == "undo" || verb == "redo" || verb == "save" || verb == "board" || verb == "progress" ||
               verb == "hint" || verb == "block" || verb == "x" || verb == "flip" || verb == "new") {
        // These four verbs are refused on a rectangle, with only an empty line.
        if (verb == "block" || verb == "x" || verb == "flip" || verb == "new") {
            out << '\n';
            return {};
        }
        if (!wantArgs(0))
            return verb + " takes no arguments";
        if (verb == "board") {
            out << boardText(shape, rect.board());
            return {};
        }
        if (verb == "progress") {
            const RectangleProgress p = rect.progress();
            out << shape.name << ' ' << p.found << '/' << p.total << '\n';
            return {};
        }
        if (verb == "hint") {
            // With no hint, control falls through to print the message line.
            if (const auto p = rect.hint()) {
                out << "place " << PieceLetters[p->piece] << ' ' << p->orientation + 1 << ' ' << p->column << ' '
                    << p->row << '\n';
                return {};
            }
        } else if (verb == "undo") {
            rect.undo();
        } else if (verb == "redo") {
            // A failed redo is refused only when it set no message; one it did set is printed.
            refused = !rect.redo() && rect.message().id == Message::None;
        } else {
            rect.save();
        }
    } else if (verb == "puzzle") {
        const auto date = wantArgs(2) ? parsePuzzleDate(args[0]) : std::nullopt;
        const int level = date ? number(args[1], 1, PuzzleLevelCount) : -1;
        if (!date || level < 0)
            return "puzzle takes a date YYYY-MM-DD from 2000-01-01 to 2099-12-31 and a level 1..3";
        const auto puzzle = makeRectanglePuzzle(shape, rect.catalogue(), *date, level);
        refused = !puzzle;
        if (puzzle)
            rect.startPuzzle(*puzzle);
    } else if (verb == "deadend") {
        if (!wantArgs(1) || (args[0] != "on" && args[0] != "off"))
            return "deadend takes on or off";
        rect.setDeadEndWarning(args[0] == "on");
        // Both boards take the setting; a rectangle made later copies it from the game.
        boards.game.setDeadEndWarning(args[0] == "on");
    } else {
        return "unknown command " + quoted(verb);
    }
    // A refused command answers with an empty line.
    out << (refused ? std::string() : messageWords(rect.message(), translate)) << '\n';
    return {};
}

} // namespace

// The Form holds rows*columns letters row by row; each slice of `columns` becomes one line.
std::string boardText(const BoardShape &shape, const Form &form)
{
    std::string out;
    for (int row = 0; row < shape.rows; ++row)
        out +=
            form.substr(static_cast<std::size_t>(row * shape.columns), static_cast<std::size_t>(shape.columns)) + '\n';
    return out;
}

std::string boardText(const BoardGrid &grid)
{
    std::string out;
    for (int y = 0; y < BoardHeight; ++y) {
        for (int x = 0; x < BoardWidth; ++x) {
            const std::uint8_t c = grid[cellIndex(x, y)];
            out += c == CellEmpty ? '.' : static_cast<char>(c);
        }
        out += '\n';
    }
    return out;
}

std::string progressText(const CollectionProgress &progress)
{
    std::string out;
    for (const PositionProgress &position : progress.positions)
        for (const PlacementProgress &p : position.placements)
            out += p.code + ' ' + std::to_string(p.found) + '/' + std::to_string(p.total) + '\n';
    return out + "total " + std::to_string(progress.found) + '/' + std::to_string(progress.total) + '\n';
}

std::string readCommand(Game &game, const std::string &line, std::ostream &out, std::ostream &err,
                        const Translate &translate)
{
    // boards is local, so its rectangle is destroyed on return.
    PlayBoards boards(game);
    return readCommand(boards, line, out, err, translate);
}

std::string readCommand(PlayBoards &boards, const std::string &line, std::ostream &out, std::ostream &err,
                        const Translate &translate)
{
    Game &game = boards.game;
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    std::vector<std::string> args;
    // The name keeps the rest of the line whole for getline below, so spaces inside a name
    // survive.
    if (verb != "name")
        for (std::string w; words >> w;)
            args.push_back(w);
    auto wantArgs = [&](std::size_t n) { return args.size() == n; };

    // A word of the form RxC names a board; any other is an argument board does not take.
    const auto isSize = [](const std::string &w) {
        const auto x = w.find('x');
        const auto digits = [&](std::size_t from, std::size_t n) {
            // find_first_not_of gives npos when every character from `from` on is a digit, which
            // is beyond from + n.
            return n > 0 && w.find_first_not_of("0123456789", from) >= from + n;
        };
        return x != std::string::npos && digits(0, x) && digits(x + 1, w.size() - x - 1);
    };
    if (verb == "board" && wantArgs(1) && isSize(args[0])) {
        const BoardShape *shape = rectangleNamed(args[0]);
        // "8x8" has no rectangle shape and returns to the 8x8; any other size is rejected.
        if (!shape && args[0] != "8x8")
            return "board takes 8x8, 6x10, 5x12, 4x15 or 3x20";
        // The old rectangle is dropped first; a new one takes the game's name and dead-end
        // setting.
        boards.rectangle.reset();
        if (shape) {
            boards.rectangle = std::make_unique<RectangleGame>(*shape, game.workDir());
            boards.rectangle->setUserName(game.userName());
            boards.rectangle->setDeadEndWarning(game.deadEndWarning());
        }
        out << '\n';
        return {};
    }
    // name stays with this function so that it reaches both the game and the rectangle.
    if (boards.rectangle && verb != "name")
        return readRectangleCommand(boards, verb, args, out, translate);

    YesAsker yes;
    bool refused = false;
    if (verb == "block") {
        const int n = wantArgs(1) ? number(args[0], 1, BlockPositionCount) : -1;
        if (n < 0)
            return "block takes a position 1..10";
        // Outside block choosing, the block button is pressed first (answered Yes) if allowed;
        // otherwise the command is refused.
        if (game.playState() != psChooseBlock) {
            if (game.allowed(Command::ChoiceRect))
                game.choiceRect(yes);
            else
                refused = true;
        }
        if (!refused)
            game.pressBlockStar(n);
    } else if (verb == "x") {
        const int k = wantArgs(1) ? number(args[0], 1, MaxXPlacements) : -1;
        if (k < 0)
            return "x takes a placement number 1..26";
        if (game.playState() != psPlaceX)
            refused = true;
        else
            game.pressXStar(k <= xPlacementsOf(game.blockPosition()).size() ? k : 0);
    } else if (verb == "place") {
        const int p = wantArgs(4) ? pieceLetter(args[0]) : -1;
        // Counted from 1, as the window's orientation keys count them.
        const int o = p >= 0 ? number(args[1], 1, OrientationCount[p] + 1) - 1 : -1;
        const int c = p >= 0 ? number(args[2], 0, BoardWidth - 1) : -1;
        const int r = p >= 0 ? number(args[3], 0, BoardHeight - 1) : -1;
        if (p < 0 || o < 0 || c < 0 || r < 0)
            return "place takes a piece letter of NYVLUWFZTPI, one of its orientations counted from 1, a column and "
                   "a row 0..7";
        if (!palettePressAllowed(game))
            refused = true;
        else if (game.choose(p, o))
            game.pressCell(cellIndex(c, r));
        else
            game.say(Message::CannotPlace); // the piece is on the board already
    } else if (verb == "remove") {
        const int p = wantArgs(1) ? pieceLetter(args[0]) : -1;
        if (p < 0)
            return "remove takes a piece letter of NYVLUWFZTPI";
        // Removal needs the piece to be PieceUsed; the press and release that follow mimic a
        // palette click.
        if (!palettePressAllowed(game) || game.pieceStatus()[p] != PieceUsed) {
            refused = true;
        } else {
            game.palettePress(p);
            game.paletteRelease();
        }
    } else if (verb == "undo" || verb == "redo" || verb == "flip" || verb == "new" || verb == "save" ||
               verb == "board") {
        if (!wantArgs(0))
            return verb + " takes no arguments";
        if (verb == "board") {
            out << boardText(game.board());
            return {};
        }
        // Mapping each verb to its Command lets one allowed() check cover all five.
        const Command c = verb == "undo"   ? Command::UndoLastPiece
                          : verb == "redo" ? Command::Redo
                          : verb == "flip" ? Command::MirrBtn
                          : verb == "new"  ? Command::NewSet
                                           : Command::SaveForm;
        if (!game.allowed(c))
            refused = true;
        else if (c == Command::UndoLastPiece)
            game.undoLastPiece();
        else if (c == Command::Redo)
            game.redo();
        else if (c == Command::MirrBtn)
            game.mirror();
        else if (c == Command::NewSet)
            game.newSet(yes);
        else
            game.saveForm(yes);
    } else if (verb == "progress") {
        if (!wantArgs(0))
            return "progress takes no arguments";
        out << progressText(game.progress());
        return {};
    } else if (verb == "hint") {
        if (!wantArgs(0))
            return "hint takes no arguments";
        if (!game.allowed(Command::Hint)) {
            refused = true;
        } else {
            game.hint();
            if (const auto &piece = game.hintShown()) {
                // Pending view changes are taken here, because the return skips the loop below
                // that takes them.
                game.takeChanges();
                out << "place " << PieceLetters[piece->piece] << ' ' << piece->orientation + 1 << ' '
                    << piece->anchor / GridStride << ' ' << piece->anchor % GridStride << '\n';
                return {};
            }
        }
    } else if (verb == "puzzle") {
        const auto date = wantArgs(2) ? parsePuzzleDate(args[0]) : std::nullopt;
        const int level = date ? number(args[1], 1, PuzzleLevelCount) : -1;
        if (!date || level < 0)
            return "puzzle takes a date YYYY-MM-DD from 2000-01-01 to 2099-12-31 and a level 1..3";
        // An empty work directory is replaced by "/".
        const auto puzzle = makePuzzle(*date, level, game.workDir().empty() ? "/" : game.workDir());
        // Refused when the date and level give no puzzle or the game declines to start it.
        refused = !puzzle || !game.startPuzzle(*puzzle, yes);
    } else if (verb == "deadend") {
        if (!wantArgs(1) || (args[0] != "on" && args[0] != "off"))
            return "deadend takes on or off";
        game.setDeadEndWarning(args[0] == "on");
    } else if (verb == "name") {
        std::string text;
        // std::ws drops the spaces between the verb and the name.
        std::getline(words >> std::ws, text);
        if (!game.allowed(Command::User)) {
            refused = true;
        } else if (const std::string unheld = firstUnheldCharacter(text); !unheld.empty()) {
            // The user-name dialog refuses such a name with the same words.
            game.clearMessage();
            std::string said =
                translated(translate, "mozaran::TUserDlg",
                           MOZARAN_TRANSLATE_NOOP("mozaran::TUserDlg", "「%1」は名前に保存できない文字です。"));
            // The first %1 is replaced by the character the record cannot hold.
            if (const auto at = said.find("%1"); at != std::string::npos)
                said.replace(at, 2, unheld);
            out << said << '\n';
            return {};
        } else if (utf8ToCp932(text).size() > UserNameBytes{}.size() - 1) {
            // The dialog stops the typing there; a script is told instead of cut short.
            game.clearMessage();
            out << translated(translate, "mozaran::TMainForm",
                              MOZARAN_TRANSLATE_NOOP("mozaran::TMainForm", "名前が長すぎますよ！"))
                << '\n';
            return {};
        } else {
            game.clearMessage();
            // An empty name leaves the old one, as the dialog's OK does.
            if (!text.empty())
                game.setUserName(makeUserName(utf8ToCp932(text)));
            if (boards.rectangle)
                boards.rectangle->setUserName(game.userName());
        }
    } else {
        return "unknown command " + quoted(verb);
    }

    // Only ReadError changes are reported, on err with the game's detail; the others are dropped.
    for (const ViewChange &c : game.takeChanges())
        if (c.kind == ViewChange::ReadError)
            err << translated(translate, "mozaran::TMainForm",
                              MOZARAN_TRANSLATE_NOOP("mozaran::TMainForm", "完成形ファイルを読めませんでした。"))
                << ' ' << game.readErrorDetail() << '\n';
    out << (refused ? std::string() : messageWords(game.message(), translate)) << '\n';
    return {};
}

int playCommands(Game &game, std::istream &in, std::ostream &out, std::ostream &err, const Translate &translate)
{
    PlayBoards boards(game);
    std::string line;
    // Every line read counts, blank and comment lines too, so an error names the input's own line
    // number.
    for (long number = 1;; ++number) {
        const LineRead read = readLine(in, line);
        if (read == LineRead::End)
            return 0;
        if (read == LineRead::TooLong) {
            // Answers already given are flushed before the error is written.
            out.flush();
            err << "virudu32-play: line " << number << ": longer than " << MaxLineLength << " bytes\n";
            return 2;
        }
        // Removes the CR that readLine keeps before a line break.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Leading whitespace is skipped; a line of whitespace alone, or one starting with '#',
        // runs nothing.
        const auto first = line.find_first_not_of(" \t\v\f\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        const std::string fault = readCommand(boards, line.substr(first), out, err, translate);
        out.flush();
        // Answers nobody can read: stop before the next command does something unseen.
        if (!out) {
            err << "virudu32-play: line " << number << ": cannot write the answer to standard output\n";
            return 1;
        }
        if (!fault.empty()) {
            err << "virudu32-play: line " << number << ": " << fault << '\n';
            return 2;
        }
    }
}

int playCommands(std::istream &in, std::ostream &out, std::ostream &err)
{
    const std::string dir = currentWorkDir();
    Game game(dir);
    // The name is taken only when the settings file gave one; the file is only read here.
    const Settings settings = readSettingsFile(iniPathFor(dir));
    if (settings.NameRead)
        game.setUserName(settings.UserName);
    return playCommands(game, in, out, err);
}

} // namespace mozaran
