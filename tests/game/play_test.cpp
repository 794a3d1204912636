// The text front end's command reader: a whole game played and saved from a
// script, the answer lines, malformed lines, and the player's name taken from
// the settings file that it never writes.
#include "game_fixture.h"

#include "files/cp932.h"
#include "files/settings.h"
#include "game/quips.h"
#include "game/text_protocol.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>

using namespace mozaran;
using namespace mozaran::testing;

namespace {

// The answer of block position 1, X 3, as commands.
std::string answerScript()
{
    std::string s = "block 1\nx 3\n";
    for (const Move &m : AnswerMoves)
        s += "place " + std::string(1, m.letter) + " " + std::to_string(m.orientation + 1) + " " +
             std::to_string(m.column) + " " + std::to_string(m.row) + "\n";
    return s + "save\nboard\n";
}

std::string answerText()
{
    std::string s;
    for (const char *row : AnswerRows)
        s += std::string(row) + '\n';
    return s;
}

// The minute a record was saved at, read back from its bytes.
LocalTime savedMinute(const std::string &record)
{
    LocalTime t;
    EXPECT_EQ(std::sscanf(record.c_str() + SavedAtOffset, "%4d/%2d/%2d %2d:%2d", &t.year, &t.month, &t.day, &t.hour,
                          &t.minute),
              5);
    return t;
}

std::string bytesOf(const AnswerRecord &r) { return std::string(r.bytes.begin(), r.bytes.end()); }

// Runs the tool's own entry in `dir` as its current directory.
int playIn(const std::string &dir, const std::string &script, std::string &out, std::string &err)
{
    const auto home = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    std::istringstream in(script);
    std::ostringstream o, e;
    const int status = playCommands(in, o, e);
    std::filesystem::current_path(home);
    out = o.str();
    err = e.str();
    return status;
}

class TextProtocol : public GameFixture {};

} // namespace

// Every answer line of a script, with a refusal, a removal, an undo and two flips on the way.
TEST_F(TextProtocol, ScriptPlaysSavesAndPrintsTheBoard)
{
    std::istringstream in("# a whole game\r\n"
                          "name 山田　花子\r\n"
                          "block 1\n"
                          "x 3\n"
                          "place N 3 0 6\n"
                          "x 1\n"           // the X is placed: refused, an empty line
                          "place N 3 0 6\n" // already on the board
                          "  remove N\n"
                          "place N 3 0 6\n"
                          "place L 3 0 6\n" // on N
                          "undo\n"
                          "place N 3 0 6\n"
                          "\n"
                          "place Y 5 6 3\nplace V 3 4 5\nplace L 3 0 7\nplace U 1 1 0\nplace W 3 5 3\n"
                          "place F 7 0 5\nplace Z 4 5 5\nplace T 1 5 0\nplace P 3 4 0\nplace I 2 0 0\n"
                          "flip\nflip\n"
                          "save\n"
                          "board\n");
    std::ostringstream out, err;
    ASSERT_EQ(playCommands(game, in, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");

    const std::string quip = "ほらほら　出来そうや！？\n", done = "おおっ！　でけた！\n";
    std::string expected = "\n"                           // name
                           "駒Ｘを置く位置を＊から選択\n" // block
                           "\n" +                         // x
                           quip +
                           "\n" +                      // N, refused x
                           "置けませんよ！\n\n" +      // N again, remove
                           quip + "置けませんよ！\n" + // N, L on N
                           "\n" + quip;                // undo, N
    for (int i = 0; i < 9; ++i)
        expected += quip;
    expected += done + done + done + done + answerText(); // I, flip, flip, save, board
    EXPECT_EQ(out.str(), expected);

    const std::string record = readBytes(ansFile());
    ASSERT_EQ(record.size(), 114u);
    EXPECT_EQ(record.substr(0, 21), "\x8E\x52\x93\x63\x81\x40\x89\xD4\x8E\x71" + std::string(10, ' ') + '\0');
    EXPECT_EQ(record,
              bytesOf(makeAnswerRecord(completerFor(game.userName(), false), "0103", FixedMinute, answerGrid())));
}

// The tool's own entry in its current directory: the record equals the
// window's for the same board, name and minute; the name comes from a name
// command, else from the settings file, else is the default; the settings
// file is never written.
TEST(PlayTool, RecordEqualsTheWindowsAndTheSettingsFileIsOnlyRead)
{
    struct Case {
        const char *what;
        std::optional<std::string> ini; // the settings file's bytes, if there is one
        const char *nameCommand;        // "" for none
        std::string completer;          // the record's first 21 bytes
    };
    const std::string iniWithName = "[Point]\r\nLeft=40\r\n[User]\r\nName=\xD2\xD2\x91\xBE\x98\x59\r\n"; // ﾒﾒ太郎
    const Case cases[] = {
        {"no settings file", std::nullopt, "", "\x83\x6B\x83\x4B\x83\x79\x83\x8D" + std::string(12, ' ') + '\0'},
        {"the settings file's name", iniWithName, "", "\xD2\xD2\x91\xBE\x98\x59" + std::string(14, ' ') + '\0'},
        {"a name command", iniWithName, "name 山田　花子\n",
         "\x8E\x52\x93\x63\x81\x40\x89\xD4\x8E\x71" + std::string(10, ' ') + '\0'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        if (c.ini)
            writeBytes(dir.file(IniFileName), *c.ini);
        std::string out, err;
        ASSERT_EQ(playIn(dir.path(), c.nameCommand + answerScript(), out, err), 0) << err;
        EXPECT_EQ(out.substr(out.size() - 72), answerText());

        const std::string record = readBytes(dir.file("RERODI01.ANS"));
        ASSERT_EQ(record.size(), 114u);
        EXPECT_EQ(record.substr(0, 21), c.completer);
        UserNameBytes name{};
        std::copy(c.completer.begin(), c.completer.end(), name.begin());
        EXPECT_EQ(record,
                  bytesOf(makeAnswerRecord(completerFor(name, false), "0103", savedMinute(record), answerGrid())));
        if (c.ini)
            EXPECT_EQ(readBytes(dir.file(IniFileName)), *c.ini);
        else
            EXPECT_FALSE(std::filesystem::exists(dir.file(IniFileName)));
    }
}

// A line that cannot be read stops the run with status 2 and names its number;
// the lines before it have been played and answered, none after it.
TEST_F(TextProtocol, MalformedLineStopsTheRunAndIsNamed)
{
    struct Case {
        const char *line;
        const char *fault;
    };
    const Case cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"block 11", "block takes a position 1..10"},
        {"x", "x takes a placement number 1..26"},
        {"x 27", "x takes a placement number 1..26"},
        {"place Q 0 0 0",
         "place takes a piece letter of NYVLUWFZTPI, one of its orientations counted from 1, a column and a row 0..7"},
        {"place X 0 2 2",
         "place takes a piece letter of NYVLUWFZTPI, one of its orientations counted from 1, a column and a row 0..7"},
        {"place V 5 0 0",
         "place takes a piece letter of NYVLUWFZTPI, one of its orientations counted from 1, a column and a row 0..7"},
        {"place V 0 0 0",
         "place takes a piece letter of NYVLUWFZTPI, one of its orientations counted from 1, a column and a row 0..7"},
        {"place N 3 8 6",
         "place takes a piece letter of NYVLUWFZTPI, one of its orientations counted from 1, a column and a row 0..7"},
        {"place N 3 0",
         "place takes a piece letter of NYVLUWFZTPI, one of its orientations counted from 1, a column and a row 0..7"},
        {"remove NY", "remove takes a piece letter of NYVLUWFZTPI"},
        {"undo now", "undo takes no arguments"},
        {"board 1", "board takes no arguments"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        Play t;
        std::istringstream in(std::string("block 1\n# the bad line follows a comment and a blank line\n\n") + c.line +
                              "\nx 3\n");
        std::ostringstream out, err;
        EXPECT_EQ(playCommands(t.game, in, out, err), 2);
        EXPECT_EQ(err.str(), std::string("virudu32-play: line 4: ") + c.fault + "\n");
        EXPECT_EQ(out.str(), "駒Ｘを置く位置を＊から選択\n");
        EXPECT_EQ(t.game.playState(), psPlaceX);
    }
}

// A completed-form file that cannot be read is reported on the error stream,
// naming it; nothing is saved and the run goes on.
TEST_F(TextProtocol, UnreadableFormFileIsReportedAndTheRunGoesOn)
{
    std::filesystem::create_directory(ansFile());
    std::istringstream in(answerScript());
    std::ostringstream out, err;
    EXPECT_EQ(playCommands(game, in, out, err), 0);
    const std::string report = err.str();
    EXPECT_EQ(report.rfind("完成形ファイルを読めませんでした。 ", 0), 0u) << report;
    EXPECT_NE(report.find(ansFile()), std::string::npos) << report;
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    EXPECT_NE(out.str().find("おおっ！　でけた！\nおおっ！　でけた！\n" + answerText()), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(ansFile()));
}

// The name command keeps the dialog's rule: a name the record cannot hold, in
// CP932 or in its 20 bytes, is refused with one line naming the character or
// the length, and the old name stays; an empty one changes nothing.
TEST(PlayName, RefusesWhatTheRecordCannotHold)
{
    struct Case {
        const char *line;
        const char *answer;
        std::string name; // CP932, before the padding
    };
    const std::string kept = "\x83\x6B\x83\x4B\x83\x79\x83\x8D"; // ヌガペロ
    const Case cases[] = {
        {"name José", "「é」は名前に保存できない文字です。\n", kept},
        {"name a🙂b€", "「🙂」は名前に保存できない文字です。\n", kept},
        {"name ABC", "\n", "ABC"},
        {"name あいうえおかきくけこ", "\n", // ten double-byte characters: exactly full
         "\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8\x82\xA9\x82\xAB\x82\xAD\x82\xAF\x82\xB1"},
        {"name あいうえおかきくけこa", "名前が長すぎますよ！\n", kept},
        {"name 123456789012345678901", "名前が長すぎますよ！\n", kept},
        {"name", "\n", kept},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        Play t;
        std::istringstream in(std::string(c.line) + "\n");
        std::ostringstream out, err;
        ASSERT_EQ(playCommands(t.game, in, out, err), 0) << err.str();
        EXPECT_EQ(out.str(), c.answer);
        EXPECT_EQ(t.game.userName(), makeUserName(c.name));
    }
}

// Every answer line goes through the translation the front end gives, looked up
// by the same context and Japanese text as the window's; a file name stays as it is.
TEST_F(TextProtocol, AnswersAreTheTranslatedTexts)
{
    std::vector<std::pair<std::string, std::string>> asked;
    const Translate translate = [&asked](const char *context, const char *text) {
        asked.emplace_back(context, text);
        return std::string("<") + context + ">";
    };
    std::filesystem::create_directory(ansFile());
    std::istringstream in("name José\n" + answerScript());
    std::ostringstream out, err;
    ASSERT_EQ(playCommands(game, in, out, err, translate), 0) << err.str();
    std::string expected = "<mozaran::TUserDlg>\n<Message>\n\n";
    for (int i = 0; i < 10; ++i)
        expected += "<Quip>\n";
    expected += "<Congratulation>\n<Congratulation>\n" + answerText();
    EXPECT_EQ(out.str(), expected);
    EXPECT_EQ(err.str().rfind("<mozaran::TMainForm> ", 0), 0u) << err.str();
    const auto saidByWindow = [&](const char *context, const std::string &text) {
        return std::find(asked.begin(), asked.end(), std::make_pair(std::string(context), text)) != asked.end();
    };
    EXPECT_TRUE(saidByWindow("Message", "駒Ｘを置く位置を＊から選択"));
    EXPECT_TRUE(saidByWindow("mozaran::TUserDlg", "「%1」は名前に保存できない文字です。"));
    EXPECT_TRUE(saidByWindow("mozaran::TMainForm", "完成形ファイルを読めませんでした。"));
}
