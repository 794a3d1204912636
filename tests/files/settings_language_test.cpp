// The language choice in section [Option]: read with its fallback, and written
// so that a file of the default choice gets no section of its own.
#include "files/settings.h"

#include <gtest/gtest.h>

#include <string>

using namespace mozaran;

namespace {

const std::string DefaultFile = writeSettings(Settings{});

} // namespace

TEST(SettingsLanguage, ReadsTheThreeChoicesAndFallsBackToAuto)
{
    struct Case {
        const char *profile;
        const char *language;
    };
    const Case cases[] = {
        {"", "auto"},
        {"[Option]\r\nLanguage=en\r\n", "en"},
        {"[Option]\r\nLanguage=ja\r\n", "ja"},
        {"[option]\r\nlanguage = EN \r\n", "en"},
        {"[Option]\r\nLanguage=auto\r\n", "auto"},
        {"[Option]\r\nLanguage=fr\r\n", "auto"},
        {"[Option]\r\nLanguage=\r\n", "auto"},
        {"[Option]\r\nLanguage=en\r\nLanguage=ja\r\n", "en"},
        {"[User]\r\nLanguage=en\r\n", "auto"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readSettings(std::string(c.profile)).Language, c.language) << c.profile;
}

TEST(SettingsLanguage, WrittenOnlyWhenChosenOrAlreadyInTheFile)
{
    struct Case {
        const char *language;
        std::string previous;
        std::string expected;
    };
    const Case cases[] = {
        // The default choice leaves a file of the two sections only.
        {"auto", "", DefaultFile},
        {"auto", DefaultFile, DefaultFile},
        {"en", "", DefaultFile + "\r\n[Option]\r\nLanguage=en\r\n"},
        {"ja", DefaultFile, DefaultFile + "\r\n[Option]\r\nLanguage=ja\r\n"},
        // A key in the file is updated where it stands, "auto" included.
        {"auto", DefaultFile + "[Option]\r\nLanguage=en\r\n", DefaultFile + "[Option]\r\nLanguage=auto\r\n"},
        // Other keys of the section stay; the missing key goes after them.
        {"en", "[Option]\r\nOther=1\r\n\r\n" + DefaultFile, "[Option]\r\nOther=1\r\nLanguage=en\r\n\r\n" + DefaultFile},
        {"auto", "[Option]\r\nOther=1\r\n\r\n" + DefaultFile, "[Option]\r\nOther=1\r\n\r\n" + DefaultFile},
    };
    for (const Case &c : cases) {
        Settings s;
        s.Language = c.language;
        const std::string written = writeSettings(s, c.previous);
        EXPECT_EQ(written, c.expected) << c.language << " over:\n" << c.previous;
        EXPECT_EQ(readSettings(written).Language, c.language);
    }
}
