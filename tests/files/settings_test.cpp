/*
 * Checks the player settings file. readSettings turns INI text, a stream or a file into a Settings
 * value, falling back to each field's default where a key is missing or malformed. writeSettings
 * renders a Settings over the previous text, keeping lines it does not own and appending the keys
 * that are missing. saveSettingsFile replaces the file on disk and reports a failure through a
 * FileStatus whose message names the path. makeUserName and userNameText hold the player name as
 * twenty CP932 bytes plus a NUL. Most cases check that writing then reading gives an equal
 * Settings and that writing over the output repeats it byte for byte.
 */
#include "files/cp932.h"
#include "files/settings.h"
#include "tests/files/files_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <random>
#include <sstream>

using namespace mozaran;
using mozaran::testing::readBytes;
using mozaran::testing::ScratchDir;
using mozaran::testing::writeBytes;

namespace {

// "ヌガペロ" in CP932, written out so the converter is checked too.
const std::string NugaperoCp932 = "\x83\x6B\x83\x4B\x83\x79\x83\x8D";

// Gives the twenty name bytes without the NUL at index 20, which the tests check on their own.
std::string nameOf(const Settings &s) { return userNameText(s.UserName); }

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

} // namespace

TEST(Settings, FirstRunWithoutFileGivesDefaultsAndTheCloseWritesAllThirteenKeys)
{
    ScratchDir dir;
    const std::string ini = iniPathFor(dir.path());
    // Without a file, every field keeps its default, and the 8-byte default name is padded with 12
    // blanks to 20 bytes.
    Settings s = readSettingsFile(ini);
    EXPECT_EQ(s.Left, 10);
    EXPECT_EQ(s.Top, 10);
    EXPECT_EQ(nameOf(s), NugaperoCp932 + blanks(12));
    EXPECT_EQ(s.UserName[20], '\0');

    ASSERT_TRUE(saveSettingsFile(ini, s)) << saveSettingsFile(ini, s).message();
    // Twelve [Point] keys in fixed order, a blank line and the [User] name make the thirteen keys.
    // No [Option] section is written because every option keeps its default.
    EXPECT_EQ(readBytes(ini), "[Point]\r\n"
                              "Left=10\r\n"
                              "Top=10\r\n"
                              "RectDlgLeft=175\r\n"
                              "RectDlgTop=120\r\n"
                              "ShowAllLeft=0\r\n"
                              "ShowAllTop=0\r\n"
                              "ShowPatLeft=0\r\n"
                              "ShowPatTop=0\r\n"
                              "UserDlgLeft=155\r\n"
                              "UserDlgTop=140\r\n"
                              "AbotDlgLeft=150\r\n"
                              "AbotDlgTop=110\r\n"
                              "\r\n"
                              "[User]\r\n"
                              "Name=" +
                                  NugaperoCp932 + blanks(12) + "\r\n");
    EXPECT_EQ(readSettingsFile(ini), s);
}

TEST(Settings, IntegerValuesThatAreNotNumbersGiveTheDefault)
{
    // Each case shows one rule of parsing. 2147483648 is one past the int32 range, so it falls
    // back to 10. The lowest int32 is written as -2147483647 - 1 because 2147483648 alone is not
    // an int literal. Trailing garbage rejects the value. Blanks around the key and value are
    // trimmed. Section and key names match in any case. Lines starting with ';' are skipped. A key
    // outside [Point] is ignored, and the first of two equal keys wins.
    struct Case {
        const char *text;
        std::int32_t left;
    } cases[] = {
        {"[Point]\nLeft=abc\n", 10},
        {"[Point]\nLeft=\n", 10},
        {"[Point]\nLeft=12abc\n", 10},
        {"[Point]\nLeft=-\n", 10},
        {"[Point]\nLeft=2147483648\n", 10},
        {"[Point]\nLeft=-2147483648\n", -2147483647 - 1},
        {"[Point]\nLeft=-35\n", -35},
        {"[Point]\r\nLeft = 42 \r\n", 42},
        {"[point]\nLEFT=7\n", 7},
        {"[Point]\n;Left=5\n", 10},
        {"[User]\nLeft=5\n", 10},
        {"[Point]\nLeft=5\nLeft=6\n", 5},
        {"Left=5\n", 10},
        {"", 10},
    };
    for (const Case &c : cases) {
        Settings s = readSettings(std::string_view(c.text));
        EXPECT_EQ(s.Left, c.left) << c.text;
        // No case sets Top, so it stays at 10, which shows that a bad Left leaves the other fields
        // alone.
        EXPECT_EQ(s.Top, 10) << c.text;
    }
}

TEST(Settings, EveryPointKeyIsReadIntoItsOwnField)
{
    std::string text = "[Point]\n";
    // Key i gets 1000 + i, so a key read into another key's field would show up as a wrong number.
    for (std::size_t i = 0; i < PointKeys.size(); ++i)
        text += std::string(PointKeys[i].key) + "=" + std::to_string(1000 + i) + "\n";
    std::istringstream in(text);
    Settings s = readSettings(in);
    for (std::size_t i = 0; i < PointKeys.size(); ++i)
        EXPECT_EQ(s.*PointKeys[i].field, static_cast<std::int32_t>(1000 + i)) << PointKeys[i].key;
}

// Whether the name was read tells the player's own name, even an empty one,
// from the default that stands in for a name not given yet.
TEST(Settings, NameIsPaddedOrCutToTwentyBytes)
{
    // The cases cover these rules: an empty value gives 20 blanks and counts as read, and a
    // missing [User] Name keeps the default with NameRead false. A name is cut at 20 bytes, and a
    // double-byte character that would need bytes 20 and 21 becomes a blank. With 18 single bytes
    // the first double-byte character fits exactly and the second is dropped. Leading blanks are
    // kept.
    struct Case {
        std::string file;
        std::string name;
        bool read;
    } cases[] = {
        {"[User]\nName=\n", blanks(20), true},
        {"[User]\r\nName=\r\n", blanks(20), true},
        {"[Point]\nLeft=3\n", NugaperoCp932 + blanks(12), false},
        {"[Other]\nName=ABC\n", NugaperoCp932 + blanks(12), false},
        {"[User]\nName=" + NugaperoCp932 + "\n", NugaperoCp932 + blanks(12), true},
        {"[User]\nName=ABC\n", "ABC" + blanks(17), true},
        {"[user]\nNAME=ABC\n", "ABC" + blanks(17), true},
        {"[User]\nName=ABCDEFGHIJKLMNOPQRSTUVWXY\n", "ABCDEFGHIJKLMNOPQRST", true},
        // 19 single bytes, then a double-byte character across the cut.
        {"[User]\nName=ABCDEFGHIJKLMNOPQRS\x83\x6B\n", "ABCDEFGHIJKLMNOPQRS ", true},
        {"[User]\nName=ABCDEFGHIJKLMNOPQR\x83\x6B\x83\x4B\n", "ABCDEFGHIJKLMNOPQR\x83\x6B", true},
        {"[User]\nName=  AB\n", "  AB" + blanks(16), true},
    };
    for (const Case &c : cases) {
        Settings s = readSettings(std::string_view(c.file));
        EXPECT_EQ(nameOf(s), c.name) << c.file;
        EXPECT_EQ(s.UserName[20], '\0');
        EXPECT_EQ(s.NameRead, c.read) << c.file;
    }
    // A default-constructed Settings has not read a name.
    EXPECT_FALSE(Settings{}.NameRead);
}

TEST(Settings, TheTwentyBytesOfALongNameAreWhatTheCloseWritesBack)
{
    Settings s = readSettings(std::string_view("[User]\nName=ABCDEFGHIJKLMNOPQRSTUVWXY\n"));
    // The file still holds all 25 letters, but the cut 20-byte name replaces that line, so the
    // extra letters are lost at the next close.
    std::string out = writeSettings(s, "[User]\r\nName=ABCDEFGHIJKLMNOPQRSTUVWXY\r\n");
    EXPECT_NE(out.find("\r\nName=ABCDEFGHIJKLMNOPQRST\r\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("UVWXY"), std::string::npos) << out;
}

TEST(Settings, ValuesNobodyChangedAreWrittenBackAsRead)
{
    ScratchDir dir;
    const std::string ini = iniPathFor(dir.path());
    // The file gives four keys and Left alone is changed. The other three must come back with the
    // values they were read with, not their defaults.
    writeBytes(ini, "[Point]\r\nLeft=20\r\nRectDlgLeft=300\r\nRectDlgTop=-4\r\n");
    Settings s = readSettingsFile(ini);
    EXPECT_EQ(s.RectDlgLeft, 300);
    s.Left = 64;
    ASSERT_TRUE(saveSettingsFile(ini, s));
    std::string out = readBytes(ini);
    EXPECT_NE(out.find("\r\nRectDlgLeft=300\r\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\r\nRectDlgTop=-4\r\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\r\nLeft=64\r\n"), std::string::npos) << out;
    EXPECT_EQ(readSettingsFile(ini), s);
}

TEST(Settings, JapaneseNameSurvivesARoundTrip)
{
    ScratchDir dir;
    const std::string ini = iniPathFor(dir.path());
    Settings s;
    // The name holds five double-byte characters (10 bytes) and two single-byte kana, 12 bytes in
    // all, so 8 blanks pad it to 20.
    s.UserName = makeUserName(utf8ToCp932("山田　花子ﾒﾒ"));
    s.ShowPatLeft = 321;
    ASSERT_TRUE(saveSettingsFile(ini, s));
    Settings back = readSettingsFile(ini);
    EXPECT_EQ(back, s);
    EXPECT_EQ(cp932ToUtf8(nameOf(back)), "山田　花子ﾒﾒ" + blanks(8));
}

TEST(Settings, RewriteKeepsForeignLinesAndAddsMissingKeysInOrder)
{
    const std::string previous = "; kept comment\r\n"
                                 "[Point]\r\n"
                                 "Top=1\r\n"
                                 "Extra=yes\r\n"
                                 "\r\n"
                                 "[Other]\r\n"
                                 "Name=not the user\r\n";
    Settings s;
    s.Top = 99;
    std::string out = writeSettings(s, previous);
    // The comment before any section stays, Top is updated where it stands and Extra keeps its
    // line. The missing [Point] keys follow in PointKeys order before the section's blank line.
    EXPECT_EQ(out.rfind("; kept comment\r\n[Point]\r\nTop=99\r\nExtra=yes\r\nLeft=10\r\nRectDlgLeft=175\r\n", 0), 0u)
        << out;
    // Name under [Other] is not the user's name, so a [User] section is still added after the last
    // section.
    EXPECT_NE(out.find("AbotDlgTop=110\r\n\r\n[Other]\r\nName=not the user\r\n\r\n[User]\r\nName="), std::string::npos)
        << out;
    EXPECT_EQ(readSettings(out), s);
    // Writing over its own output changes nothing, so repeated closes leave the file as it is.
    EXPECT_EQ(writeSettings(s, out), out);
}

// Section "Option" appears only once it holds something, and then keeps its
// place and the foreign keys in it; a key of it is added only once it differs
// from its default.
TEST(Settings, OptionSectionIsWrittenOnlyWhenItHoldsSomethingOrIsThere)
{
    const std::string user = "[User]\r\nName=" + NugaperoCp932 + blanks(12) + "\r\n";
    const std::string plain = writeSettings(Settings{});
    struct Case {
        const char *what;
        std::string previous;
        std::int32_t deadEnd, progressLeft;
        std::string expected; // the whole file; "" for the file without options
        bool whole = true;    // false: `expected` is the part that holds the options
        // KeepBoard defaults to 1, so only 0 makes [Option] appear for it.
        std::int32_t keepBoard = 1;
    } cases[] = {
        {"untouched options", "", 0, 0, ""},
        {"untouched options over an old file", plain, 0, 0, ""},
        {"warning on", "", 1, 0, plain + "\r\n[Option]\r\nDeadEnd=1\r\n"},
        {"progress moved", "", 0, -5, plain + "\r\n[Option]\r\nProgressLeft=-5\r\n"},
        {"the unfinished board not kept", "", 0, 0, plain + "\r\n[Option]\r\nKeepBoard=0\r\n", true, 0},
        {"a section already there keeps its place and foreign keys", "[option]\r\nOther=en\r\nDEADEND=1\r\n\r\n" + user,
         0, 0, "[option]\r\nOther=en\r\nDeadEnd=0\r\n\r\n" + user, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Settings s;
        s.DeadEnd = c.deadEnd;
        s.ProgressLeft = c.progressLeft;
        s.KeepBoard = c.keepBoard;
        const std::string out = writeSettings(s, c.previous);
        // An empty expectation means the file must equal the one with no options at all. A partial
        // expectation is compared as a prefix only.
        if (c.expected.empty())
            EXPECT_EQ(out, plain);
        else if (c.whole)
            EXPECT_EQ(out, c.expected);
        else
            EXPECT_EQ(out.rfind(c.expected, 0), 0u) << out;
        EXPECT_EQ(readSettings(out), s);
    }
}

// The face's and the letters' keys stand in the file only while on: turned off, the line goes, the rest stays.
TEST(Settings, ClassicAndLettersKeysAreWrittenOnlyWhileOn)
{
    const std::string plain = writeSettings(Settings{});
    // Each key is paired with its member pointer so that the same cases run for both.
    const std::pair<std::string, std::int32_t Settings::*> keys[] = {{"Classic", &Settings::Classic},
                                                                     {"Letters", &Settings::Letters}};
    for (const auto &[key, field] : keys) {
        std::string lower = key;
        // Lowering the first letter checks that an existing key is found in any case and is
        // rewritten in its own spelling.
        lower[0] = char(lower[0] - 'A' + 'a');
        struct Case {
            const char *what;
            std::string previous;
            std::int32_t on;
            std::string expected;
        } cases[] = {
            {"off on a new file", "", 0, plain},
            {"on on a new file", "", 1, plain + "\r\n[Option]\r\n" + key + "=1\r\n"},
            {"turned off", plain + "\r\n[Option]\r\n" + key + "=1\r\nDeadEnd=1\r\n", 0,
             plain + "\r\n[Option]\r\nDeadEnd=1\r\n"},
            {"on, kept in place", plain + "\r\n[Option]\r\n" + lower + "=1\r\n", 1,
             plain + "\r\n[Option]\r\n" + key + "=1\r\n"},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(key + ": " + c.what);
            Settings s;
            s.*field = c.on;
            // DeadEnd follows the previous file so that the expected [Option] lines and the round
            // trip agree. Unlike DeadEnd, Classic and Letters lose their line when off.
            s.DeadEnd = c.previous.find("DeadEnd=1") != std::string::npos ? 1 : 0;
            const std::string out = writeSettings(s, c.previous);
            EXPECT_EQ(out, c.expected);
            EXPECT_EQ(readSettings(out), s);
        }
    }
}

TEST(Settings, OptionKeysAreReadIntoTheirFieldsAndBadValuesGiveTheDefault)
{
    // DeadEnd under [Point] is not an option key, so it leaves the 1 read from [Option].
    // ProgressTop's "x" gives its default, 0.
    const Settings s = readSettings(std::string_view("[Option]\nProgressLeft=40\nProgressTop=x\nDeadEnd=1\n"
                                                     "KeepBoard=0\n[Point]\nDeadEnd=0\n"));
    EXPECT_EQ(s.ProgressLeft, 40);
    EXPECT_EQ(s.ProgressTop, 0);
    EXPECT_EQ(s.DeadEnd, 1);
    EXPECT_EQ(s.KeepBoard, 0);
    // A non-numeric KeepBoard falls back to 1, not 0.
    EXPECT_EQ(readSettings(std::string_view("[Option]\nKeepBoard=no\n")).KeepBoard, 1);
}

TEST(Settings, FailedReplaceLeavesTheOldFileAndNoLitter)
{
    ScratchDir dir;
    const std::string ini = iniPathFor(dir.path());
    const std::string old = "[Point]\r\nLeft=77\r\n";
    writeBytes(ini, old);

    // The child may write no file longer than 16 bytes: the new settings do not fit.
    int rc = mozaran::testing::runInChild([&] {
        // Limits the files the child writes to 16 bytes. The new text does not fit, so the save
        // must fail with EFBIG and a message that names the path. Return codes 1 and 2 tell which
        // check failed.
        mozaran::testing::limitFileSize(16);
        Settings s;
        s.Left = 5;
        FileStatus st = saveSettingsFile(ini, s);
        if (st.ok)
            return 1;
        if (st.errnum != EFBIG || st.message().find(ini) == std::string::npos)
            return 2;
        return 0;
    });
    EXPECT_EQ(rc, 0);
    // The old text is intact and the directory holds one entry, so no partly written file is left
    // next to it.
    EXPECT_EQ(readBytes(ini), old);
    int entries = 0;
    for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(Settings, UnwritableDirectoryIsReportedNamingTheFile)
{
    ScratchDir dir;
    writeBytes(dir.file("plain"), "x");
    // The settings path lies under a regular file, so creating anything there fails with ENOTDIR.
    const std::string ini = iniPathFor(dir.file("plain"));
    FileStatus st = saveSettingsFile(ini, Settings{});
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.errnum, ENOTDIR);
    EXPECT_NE(st.message().find(ini), std::string::npos) << st.message();
}

TEST(Settings, ReplaceFollowsASymbolicLinkAndKeepsTheMode)
{
    ScratchDir dir;
    const std::string real = dir.file("real.ini");
    writeBytes(real, "[Point]\r\nLeft=1\r\n");
    std::filesystem::permissions(real, std::filesystem::perms(0640));
    std::filesystem::create_symlink(real, dir.file(IniFileName));
    Settings s;
    s.Left = 2;
    // Saving through the link replaces the target's contents, keeps the link a link and keeps the
    // target's 0640 mode.
    ASSERT_TRUE(saveSettingsFile(iniPathFor(dir.path()), s));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file(IniFileName)));
    EXPECT_EQ(readSettingsFile(real).Left, 2);
    EXPECT_EQ(std::filesystem::status(real).permissions(), std::filesystem::perms(0640));
}

TEST(UserName, CutAndPadByBytesWithoutSplittingACharacter)
{
    // The expectations below depend on this kanji taking exactly two bytes.
    const std::string kanji = utf8ToCp932("漢");
    ASSERT_EQ(kanji.size(), 2u);
    std::string eleven;
    for (int i = 0; i < 11; ++i)
        eleven += kanji;
    // Eleven kanji take 22 bytes, and the cut keeps the first 10 whole characters, 20 bytes.
    std::string ten = eleven.substr(0, 20);
    // With "A" in front, 9 kanji fill bytes 1 to 18. The tenth would need bytes 19 and 20, so it
    // becomes one blank. Control bytes become blanks, and a lead byte without a valid second byte
    // becomes a blank or is dropped at the end. "A" after \x83 is kept as its second byte.
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"ABC", "ABC" + blanks(17)},
        {"", blanks(20)},
        {blanks(3), blanks(20)},
        {eleven, ten},
        {"A" + eleven, "A" + ten.substr(0, 18) + " "},
        {"AB\x83", "AB" + blanks(18)},
        {"\xB6\xC5", "\xB6\xC5" + blanks(18)}, // half-width kana are single bytes
        {std::string("A\nB\r\0C\t", 7), "A B  C " + blanks(13)},
        {"\x83\nZ", "  Z" + blanks(17)}, // a lead byte whose second byte is missing
        {"\x83"
         "A\x83",
         "\x83"
         "A" +
             blanks(18)},
    };
    for (const Case &c : cases) {
        UserNameBytes n = makeUserName(c.in);
        EXPECT_EQ(userNameText(n), c.out) << c.in;
        EXPECT_EQ(n[20], '\0');
    }
}

TEST(UserName, NoInputLeavesALoneLeadByteOrALineBreak)
{
    // A fixed seed makes the 2000 random inputs, each 0 to 29 bytes long, the same on every run.
    std::mt19937 random(20261215);
    for (int round = 0; round < 2000; ++round) {
        std::string in(random() % 30, '\0');
        for (char &c : in)
            c = static_cast<char>(random() % 256);
        const std::string name = userNameText(makeUserName(in));
        for (std::size_t i = 0; i < name.size(); ++i) {
            const auto b = static_cast<std::uint8_t>(name[i]);
            // No control byte survives, every lead byte has a trail byte after it, and both are
            // the input's bytes at the same place, so pairs are never shifted.
            ASSERT_GE(b, 0x20) << round;
            if (isCp932LeadByte(b)) {
                ASSERT_LT(i + 1, name.size()) << round;
                ASSERT_TRUE(isCp932TrailByte(static_cast<std::uint8_t>(name[i + 1]))) << round;
                ASSERT_EQ(name[i + 1], in[i + 1]) << round;
                ++i;
            }
        }
        Settings s;
        s.UserName = makeUserName(in);
        // Any name makeUserName produces must also survive a write and a read unchanged.
        ASSERT_EQ(readSettings(writeSettings(s)), s) << round;
    }
}

TEST(WorkDir, PathsHaveNoLengthLimitAndTheRootLosesItsSlash)
{
    // An empty directory means the root, and the path keeps a single slash.
    EXPECT_EQ(iniPathFor(""), "/VIRUDU32.INI");
    EXPECT_EQ(iniPathFor("/home/player"), "/home/player/VIRUDU32.INI");

    ScratchDir dir;
    std::string deep = dir.path();
    // Four 60-letter components under the scratch directory make the ini path longer than 250
    // characters.
    for (int i = 0; i < 4; ++i)
        deep += "/" + std::string(60, static_cast<char>('a' + i));
    std::filesystem::create_directories(deep);
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(deep);
    const std::string work = currentWorkDir();
    std::filesystem::current_path("/");
    const std::string root = currentWorkDir();
    // The working directory is restored before any check, so the rest of the run starts where it
    // began.
    std::filesystem::current_path(before);

    // The paths are compared in canonical form because the returned one need not be spelled as the
    // one built here.
    EXPECT_EQ(std::filesystem::canonical(work), std::filesystem::canonical(deep));
    EXPECT_GT(iniPathFor(work).size(), 250u);
    // currentWorkDir gives "" for the root, which iniPathFor turns back into "/VIRUDU32.INI".
    EXPECT_EQ(root, "");
    Settings s;
    s.Top = 12;
    ASSERT_TRUE(saveSettingsFile(iniPathFor(work), s));
    EXPECT_EQ(readSettingsFile(iniPathFor(work)).Top, 12);
}

TEST(Cp932, ConvertsBothWaysAndReplacesWhatItCannotHold)
{
    // Full-width letters and the full-width space become double-byte codes, while half-width kana
    // and the backslash stay single bytes.
    EXPECT_EQ(utf8ToCp932("Ｃｏｍ　ちゃん"), "\x82\x62\x82\x8F\x82\x8D\x81\x40\x82\xBF\x82\xE1\x82\xF1");
    EXPECT_EQ(utf8ToCp932("ﾒﾒ"), "\xD2\xD2");
    EXPECT_EQ(utf8ToCp932("～－\\"), "\x81\x60\x81\x7C\\");
    EXPECT_EQ(cp932ToUtf8("\x83\x6B\x83\x4B\x83\x79\x83\x8D"), "ヌガペロ");
    // An emoji has no CP932 form; a stray continuation byte is malformed.
    EXPECT_EQ(utf8ToCp932("A\xF0\x9F\x98\x80"
                          "B\x80"
                          "C"),
              "A?B?C");
    // CP932 that cannot be read, such as a lead byte at the end or an unassigned single byte,
    // becomes U+FFFD. UTF-8 that cannot be converted becomes '?'.
    EXPECT_EQ(cp932ToUtf8("A\x83"), "A\xEF\xBF\xBD");
    EXPECT_EQ(cp932ToUtf8("\xA0Z"), "\xEF\xBF\xBDZ");
}
