// モザラン: start-up order is the title, the picture stock, then the main window. The help
// document is built in, so there is no help file to name.
#include "ui/AboutM.h"
#include "ui/Movepice.h"
#include "ui/Penmain.h"
#include "ui/stock.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <csignal>
#include <fcntl.h>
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

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString title = QStringLiteral("モザラン VIRUDU32.EXE");
    QApplication::setApplicationName(QStringLiteral("virudu32"));
    QApplication::setApplicationDisplayName(title);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(mozaran::programPicture())));

    // The launcher's way to tell a player who started the game from the menu
    // why it cannot start: one box with its text, then the end.
    if (argc == 3 && std::strcmp(argv[1], "--launcher-error") == 0) {
        QMessageBox::critical(nullptr, title, QString::fromLocal8Bit(argv[2]));
        return 1;
    }

    // The main window reads the language from the settings and installs its translations.
    mozaran::Stock();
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
        QObject::connect(endOfSession.get(), &QSocketNotifier::activated, [&form] {
            char bytes[16];
            while (::read(endOfSessionPipe[0], bytes, sizeof bytes) > 0) {
            }
            // Nobody is left to close a box: a settings file that cannot be
            // written is reported on standard error, and the program ends.
            // Set before the quit, which may already close the window.
            form.ReportFileError = [](const QString &text) {
                std::fprintf(stderr, "virudu32: %s\n", text.toLocal8Bit().constData());
            };
            QApplication::quit();
            form.close();
        });
    }
    return app.exec();
}
