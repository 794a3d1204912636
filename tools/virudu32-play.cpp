// virudu32-play: the game without a window. Plays in the current directory with
// the window's files, reading commands from standard input, one per line, and
// printing after each the line the window's message line would show, in the
// language the window would speak.
#include "files/settings.h"
#include "game/language.h"
#include "game/quips.h"
#include "game/text_protocol.h"
#include "game/texts.h"
#include "mozaran_version.h"

#include <QString>
#include <QTranslator>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

namespace {

// The seed range given here is the one seedOf accepts.
constexpr char Usage[] = "Usage: virudu32-play [--lang ja|en] [--seed N] < commands\n"
                         "Plays the pentomino puzzle Mozaran without a window, with the game's files\n"
                         "in the current directory. After each command line it prints what the\n"
                         "window's message line would show.\n"
                         "\n"
                         "  --lang ja|en  answer in Japanese or in English (by default the window's\n"
                         "                language: the settings file, then the locale)\n"
                         "  --seed N      draw the remarks from seed N (0 to 4294967295), the same every run\n"
                         "  --help        show this help and exit\n"
                         "  --version     show the version and exit\n"
                         "\n"
                         "Commands: block N, x K, place P O C R, remove P, undo, redo, flip, new,\n"
                         "name TEXT, save, board, progress, hint, deadend on|off, puzzle DATE LEVEL,\n"
                         "board B; see virudu32-play(6). Orientations O count from 1, in the window's\n"
                         "order (its keys 1-8); columns C and rows R count from 0. board B plays the\n"
                         "rectangle B (6x10, 5x12, 4x15, 3x20: rows x columns) with all twelve\n"
                         "pieces, or the 8x8 again (8x8).\n";

// An option left empty was not given on the command line, and the settings decide instead.
struct Options {
    std::optional<mozaran::LanguageChoice> language;
    std::optional<std::uint32_t> seed;
};

std::optional<std::uint32_t> seedOf(const std::string &word)
{
    // At most ten digits, and digits only: this rejects an empty word, signs and spaces before
    // stoull, which would throw on them, and it keeps stoull within range.
    if (word.empty() || word.size() > 10 || word.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const unsigned long long n = std::stoull(word);
    // Ten digits can exceed 32 bits; for example, 4294967296 passes the digit check but is refused
    // here.
    if (n > UINT32_MAX)
        return std::nullopt;
    return static_cast<std::uint32_t>(n);
}

int refuse(const std::string &why)
{
    // Status 2 marks a bad command line.
    std::cerr << "virudu32-play: " << why << " (try --help)\n";
    return 2;
}

// Reads the options; returns the exit status when the program stops here.
std::optional<int> readOptions(int argc, char **argv, Options &options)
{
    // A first pass lets --help or --version win wherever it stands, so "--bogus --help" still
    // prints the help; the status is 1 if writing to standard output failed.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "--version") {
            if (a == "--help")
                std::cout << Usage;
            else
                std::cout << "virudu32-play (mozaran) " << mozaran::ProgramVersion << '\n';
            std::cout.flush();
            return std::cout ? 0 : 1;
        }
    }
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a != "--lang" && a != "--seed")
            return refuse("unknown option '" + a + "'");
        // Each option takes the next argument as its value, so "--seed --lang" refuses "--lang" as
        // a seed.
        if (i + 1 == argc)
            return refuse(a + " takes a value");
        const std::string value = argv[++i];
        if (a == "--lang") {
            if (value != "ja" && value != "en")
                return refuse("--lang takes ja or en");
            options.language = mozaran::languageFromKey(value);
        } else {
            options.seed = seedOf(value);
            if (!options.seed)
                return refuse("--seed takes a number 0..4294967295");
        }
    }
    // No status means the program goes on with the options read.
    return std::nullopt;
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    if (const auto status = readOptions(argc, argv, options))
        return *status;

    const std::string dir = mozaran::currentWorkDir();
    const mozaran::Settings settings = mozaran::readSettingsFile(mozaran::iniPathFor(dir));
    // --lang wins over the settings file's language.
    const mozaran::LanguageChoice language = options.language.value_or(mozaran::languageFromKey(settings.Language));

    // English is the window's own translation, built into this program as well.
    QTranslator english;
    mozaran::Translate translate;
    // translate stays empty unless English is chosen and the built-in catalogue loads; in that
    // case the texts stay in Japanese.
    if (mozaran::englishChosen(language, mozaran::messagesLocale()) &&
        english.load(QStringLiteral(":/i18n/mozaran_en.qm"))) {
        // The lambda keeps a reference to english, which lives until main returns; a text with no
        // translation falls back to its source.
        translate = [&english](const char *context, const char *text) {
            const QString words = english.translate(context, text);
            return words.isEmpty() ? std::string(text) : words.toStdString();
        };
    }

    mozaran::Game game(dir);
    // The user name is applied only when the settings file gave one.
    if (settings.NameRead)
        game.setUserName(settings.UserName);
    mozaran::setLanguageNames(game, translate);
    // Without --seed, the program's random source is left unseeded by this code.
    if (options.seed)
        mozaran::SeedProgramRandom(*options.seed);
    std::ios::sync_with_stdio(false);
    return mozaran::playCommands(game, std::cin, std::cout, std::cerr, translate);
}
