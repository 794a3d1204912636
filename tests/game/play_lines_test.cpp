// The command reader's lines as bytes: the bound counts a line without its
// break, CR LF or LF; a last line without a break is played; the quoted
// word of an error line carries no control character, C0, DEL or C1.
#include "game_fixture.h"

#include "game/text_protocol.h"

#include <sstream>

using namespace mozaran;
using namespace mozaran::testing;

namespace {

struct Played {
    int status;
    std::string out, err;
};

// A fresh Play per call keeps the cases from sharing game state; the status and both streams are
// returned for comparison.
Played play(const std::string &script)
{
    Play t;
    std::istringstream in(script);
    std::ostringstream out, err;
    const int status = playCommands(t.game, in, out, err);
    return {status, out.str(), err.str()};
}

// The answer to "block 1", the only line before the faulty one that writes to out.
const std::string Block1Answer = "駒Ｘを置く位置を＊から選択\n";

} // namespace

TEST(PlayLines, TheBoundCountsALineWithoutItsBreak)
{
    // The messages assume MaxLineLength is 4096. A line of exactly that many bytes passes the
    // bound and then fails as an unknown command. One more byte, or a CR that is not directly
    // before the final LF or the end of input, counts toward the length: in "\r\r\n" the first CR
    // is byte 4097.
    const std::string longest(MaxLineLength, 'a');
    const std::string tooLong = "virudu32-play: line 2: longer than 4096 bytes\n";
    const std::string unknown = "virudu32-play: line 2: unknown command 'aaaa";
    // Line 2 of each script; a line 3 follows unless the input ends.
    const struct {
        const char *what;
        std::string line2;
        // Refers to tooLong or unknown, which outlive the array.
        const std::string &err;
        bool last = false;
    } cases[] = {
        {"4096 bytes and LF", longest + "\n", unknown},
        {"4096 bytes and CR LF", longest + "\r\n", unknown},
        {"4096 bytes and a CR at the end of the input", longest + "\r", unknown, true},
        {"4096 bytes at the end of the input", longest, unknown, true},
        {"4097 bytes and LF", longest + "a\n", tooLong},
        {"4096 bytes, a CR of its own and CR LF", longest + "\r\r\n", tooLong},
        {"4096 bytes, a CR and more", longest + "\rb\n", tooLong},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Played run = play("block 1\n" + c.line2 + (c.last ? "" : "block 2\n"));
        EXPECT_EQ(run.status, 2);
        // Only a prefix is compared, since the unknown-command message goes on to quote the whole
        // long word.
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
        EXPECT_EQ(run.out, Block1Answer);
    }
}

TEST(PlayLines, ALastLineWithoutABreakIsPlayed)
{
    const std::string board = "........\n"
                              "..X.....\n"
                              ".XXX....\n"
                              "..X**...\n"
                              "...**...\n"
                              "........\n"
                              "........\n"
                              "........\n";
    const struct {
        const char *last;
        int status;
        std::string out, err;
    } cases[] = {
        {"board", 0, Block1Answer + "\n" + board, ""},
        {"board\r", 0, Block1Answer + "\n" + board, ""},
        {"jump", 2, Block1Answer + "\n", "virudu32-play: line 3: unknown command 'jump'\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.last);
        const Played run = play(std::string("block 1\r\nx 3\n") + c.last);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

TEST(PlayLines, TheQuotedWordOfAnErrorLineEscapesEveryControlCharacter)
{
    // Adjacent literals end a \x escape before letters that are hex digits: "\x7f" "b" would
    // otherwise parse as a single escape. Escaping is per byte, so both bytes of a UTF-8 C1
    // control are escaped, while printable characters beyond ASCII pass unchanged.
    const struct {
        const char *what;
        std::string word, quoted;
    } cases[] = {
        {"C0 controls", "a\x01\x1b[31m", "'a\\x01\\x1b[31m'"},
        {"DEL",
         "a\x7f"
         "b",
         "'a\\x7fb'"},
        {"C1 as UTF-8: CSI and NEL",
         "a\xc2\x9b"
         "31m\xc2\x85",
         "'a\\xc2\\x9b31m\\xc2\\x85'"},
        {"C1 as lone bytes",
         "a\x9b"
         "31m\x85",
         "'a\\x9b31m\\x85'"},
        {"bytes of no UTF-8 character", "\xc0\xaf\xed\xa0\x80\xf5\x80", "'\\xc0\\xaf\\xed\\xa0\\x80\\xf5\\x80'"},
        {"a character cut short", "\xe3\x81", "'\\xe3\\x81'"},
        {"printable characters beyond ASCII stay", "\xc2\xa0\xc3\xa9\xe5\xb1\xb1\xf0\x9f\x98\x80",
         "'\xc2\xa0\xc3\xa9\xe5\xb1\xb1\xf0\x9f\x98\x80'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Played run = play(c.word + " 1\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "virudu32-play: line 1: unknown command " + c.quoted + "\n");
    }
}
