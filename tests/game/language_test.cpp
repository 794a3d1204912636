// The locale that decides the language: LC_ALL, then LC_MESSAGES, then LANG,
// the first set and not empty, as POSIX looks a locale category up.
#include "game/language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace mozaran;

namespace {

// Sets or unsets the three variables for one case and puts them back after.
class LocaleVariables {
public:
    // Each variable is saved before it is changed, so the destructor can put back what the process
    // had. An empty optional unsets a variable, which lets the cases tell an unset variable from
    // one set to an empty string.
    LocaleVariables(std::optional<std::string> all, std::optional<std::string> messages,
                    std::optional<std::string> lang)
    {
        set("LC_ALL", all);
        set("LC_MESSAGES", messages);
        set("LANG", lang);
    }
    ~LocaleVariables()
    {
        // Each name is saved only once, so restoring them in any order gives the same environment.
        for (const auto &[name, value] : saved_)
            value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }

private:
    void set(const char *name, const std::optional<std::string> &value)
    {
        // The pointer from getenv may not survive the setenv below, so its text is copied into
        // saved_ at once.
        const char *old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    std::vector<std::pair<const char *, std::optional<std::string>>> saved_;
};

} // namespace

TEST(MessagesLocale, LcAllOutranksLcMessagesWhichOutranksLang)
{
    const std::nullopt_t unset = std::nullopt;
    const struct {
        std::optional<std::string> all, messages, lang;
        const char *expected;
        bool english;
    } cases[] = {
        {"en_US.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", "en_US.UTF-8", true},
        {"ja_JP.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "ja_JP.UTF-8", false},
        {"C", "en_US.UTF-8", unset, "C", false},
        {unset, "en_GB.UTF-8", "ja_JP.UTF-8", "en_GB.UTF-8", true},
        {"", "en_GB.UTF-8", "ja_JP.UTF-8", "en_GB.UTF-8", true},
        {unset, "", "de_DE.UTF-8", "de_DE.UTF-8", true},
        {unset, unset, "ja_JP.eucJP", "ja_JP.eucJP", false},
        {unset, unset, unset, "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        // The scope ends with each iteration, so every case starts from the process's own
        // variables rather than the previous case's.
        const LocaleVariables scope(c.all, c.messages, c.lang);
        EXPECT_EQ(messagesLocale(), c.expected);
        // In these cases Auto picks English for the English and German locales, but not for
        // Japanese, for "C" or for an empty locale.
        EXPECT_EQ(englishChosen(LanguageChoice::Auto, messagesLocale()), c.english);
    }
}
