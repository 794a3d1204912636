// モザラン: start-up order is the title, the help file, the picture stock, then the main window.
#include "ui/Penmain.h"
#include "ui/stock.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString title = QStringLiteral("モザラン VIRUDU32.EXE");
    QApplication::setApplicationName(QStringLiteral("virudu32"));
    QApplication::setApplicationDisplayName(title);
    mozaran::HelpFileName = QStringLiteral("Virudu32.hlp");

    // はい and いいえ on the question boxes.
    QTranslator qtJapanese;
    if (qtJapanese.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtJapanese);

    mozaran::Stock();
    mozaran::TMainForm form;
    form.show();
    return app.exec();
}
