// モザラン: start-up order is the title, the picture stock, then the main window. The help
// document is built in, so there is no help file to name.
#include "mozaran_version.h"
#include "ui/AboutM.h"
#include "ui/Movepice.h"
#include "ui/Penmain.h"
#include "ui/language.h"
#include "ui/launcher_error.h"
#include "ui/stock.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

// The end of the session (logout, shutdown) arrives as a signal; its handler
// only writes a byte here, and the event loop takes it from there.
int endOfSessionPipe[2] = {-1, -1};

void onEndOfSession(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(endOfSessionPipe[1], &byte, 1);
    errno = saved;
}

bool catchEndOfSession()
{
    if (::pipe2(endOfSessionPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action {};
    action.sa_handler = onEndOfSession;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGHUP, &action, nullptr) == 0;
}

// Qt's own options stay accepted: a session manager restarts the program with
// -session, and -platform or -style are how a desktop or a test chooses. Returns
// how many arguments the option at args[0] takes up, or 0 when it is not Qt's.
int qtOptionLength(int count, char **args)
{
    struct QtOption {
        const char *name;
        bool takesValue;
    };
    static const QtOption options[] = {
        {"platform", true},     {"platformpluginpath", true}, {"platformtheme", true},
        {"plugin", true},       {"qwindowgeometry", true},    {"qwindowicon", true},
        {"qwindowtitle", true}, {"reverse", false},           {"session", true},
        {"style", true},        {"stylesheet", true},         {"display", true},
    };
    const char *arg = args[0];
    if (arg[0] != '-')
        return 0;
    arg += arg[1] == '-' ? 2 : 1;
    for (const QtOption &option : options) {
        const std::size_t length = std::strlen(option.name);
        if (std::strncmp(arg, option.name, length) != 0)
            continue;
        if (arg[length] == '\0')
            return option.takesValue ? (count > 1 ? 2 : 0) : 1;
        if (arg[length] == '=' && option.takesValue)
            return 1;
    }
    return 0;
}

// The command line is read before anything else, so --help and --version answer
// without a display and without touching a file. Returns the exit status when
// the program should stop here, -1 to start the game.
int readCommandLine(int argc, char **argv)
{
    for (int i = 1; i < argc && std::strcmp(argv[i], "--launcher-error") != 0; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs("Usage: virudu32 [--help | --version]\n"
                       "Plays the pentomino puzzle Mozaran in a window. Its files (settings, saved\n"
                       "solutions, solution catalogs) are in the current directory.\n"
                       "The mozaran command starts it in your own data directory.\n"
                       "\n"
                       "  --help     show this help and exit\n"
                       "  --version  show the version and exit\n",
                       stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("virudu32 (mozaran) %s\n", mozaran::ProgramVersion);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    for (int i = 1; i < argc; ++i) {
        // The launcher's own: a reason the game cannot start, shown in a box.
        if (std::strcmp(argv[i], "--launcher-error") == 0) {
            if (i + 2 == argc)
                return -1;
            std::fputs("virudu32: --launcher-error takes one text, the last argument\n", stderr);
            return 2;
        }
        const int taken = qtOptionLength(argc - i, argv + i);
        if (taken == 0) {
            std::fprintf(stderr, "virudu32: unknown option '%s' (try --help)\n", argv[i]);
            return 2;
        }
        i += taken - 1;
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (const int status = readCommandLine(argc, argv); status >= 0)
        return status;
    // The launcher's text is the box's, whatever it looks like: Qt sees only
    // the arguments before it, so "-reverse" or "--help" there is no option.
    int qtArgc = argc;
    const char *launcherError = nullptr;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--launcher-error") == 0) {
            launcherError = argv[i + 1];
            qtArgc = i;
            break;
        }
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("virudu32"));
    // No display name: Qt would add it to every other window's title bar, and
    // each window's title is its own.
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(mozaran::programPicture())));

    // The launcher's way to tell a player who started the game from the menu
    // why it cannot start: one box with its text, then the end.
    if (launcherError) {
        // No settings are read here: the locale alone chooses the title's language, as it
        // chose the text's.
        mozaran::applyLanguage(mozaran::LanguageChoice::Auto);
        mozaran::makeLauncherErrorBox(mozaran::programTitle(), QString::fromLocal8Bit(launcherError))->exec();
        return 1;
    }

    // The main window reads the language from the settings and installs its translations.
    mozaran::Stock();
    // Outlives the window, which takes it at the end of a session.
    mozaran::SessionEndPrompter sessionEnd;
    mozaran::TMainForm form;
    // The hidden holders, in their creation order after the main window.
    mozaran::MakeMovePice();
    form.show();

    // SIGTERM and SIGHUP close the program as the title bar's close does: the
    // settings are written and nothing is asked. Leaving the event loops first
    // also ends any question or dialog that is open, and any box the close
    // might raise returns at once instead of waiting for a player who is gone.
    std::unique_ptr<QSocketNotifier> endOfSession;
    if (catchEndOfSession()) {
        endOfSession = std::make_unique<QSocketNotifier>(endOfSessionPipe[0], QSocketNotifier::Read);
        QObject::connect(endOfSession.get(), &QSocketNotifier::activated, [&form, &sessionEnd] {
            char bytes[16];
            while (::read(endOfSessionPipe[0], bytes, sizeof bytes) > 0) {
            }
            // Nobody is left to close a box: a settings file that cannot be
            // written is reported on standard error, and the program ends.
            // Set before the quit, which may already close the window.
            form.setPrompter(&sessionEnd);
            QApplication::quit();
            form.close();
        });
    }
    return app.exec();
}
