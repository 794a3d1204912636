// モザラン: start-up order is the title, the picture stock, then the main window. The help
// document is built in, so there is no help file to name.
#include "ui/AboutM.h"
#include "ui/Movepice.h"
#include "ui/Penmain.h"
#include "ui/stock.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString title = QStringLiteral("モザラン VIRUDU32.EXE");
    QApplication::setApplicationName(QStringLiteral("virudu32"));
    QApplication::setApplicationDisplayName(title);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(mozaran::programPicture())));

    // The main window reads the language from the settings and installs its translations.
    mozaran::Stock();
    mozaran::TMainForm form;
    // The hidden holders, in their creation order after the main window.
    mozaran::MakeMovePice();
    form.show();
    return app.exec();
}
