#include "ui/language.h"

#include "game/texts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace mozaran {

namespace {

struct Translators {
    QTranslator qtJapanese;
    QTranslator english;
    bool qtJapaneseLoaded = false;
    bool englishLoaded = false;
    bool english_ = false;
    bool installed = false;
};

Translators &translators()
{
    static Translators t;
    return t;
}

} // namespace

QString messagesLocaleName() { return QString::fromStdString(messagesLocale()); }

bool isJapaneseLocale(const QString &localeName) { return japaneseLocale(localeName.toStdString()); }

bool choosesEnglish(LanguageChoice choice, const QString &localeName)
{
    return englishChosen(choice, localeName.toStdString());
}

void applyLanguage(LanguageChoice choice)
{
    Translators &t = translators();
    const bool english = choosesEnglish(choice, messagesLocaleName());
    if (t.installed && english == t.english_)
        return;
    if (!t.qtJapaneseLoaded)
        t.qtJapaneseLoaded =
            t.qtJapanese.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!t.englishLoaded)
        t.englishLoaded = t.english.load(QStringLiteral(":/i18n/mozaran_en.qm"));
    QCoreApplication::removeTranslator(english ? &t.qtJapanese : &t.english);
    if (english ? t.englishLoaded : t.qtJapaneseLoaded)
        QCoreApplication::installTranslator(english ? &t.english : &t.qtJapanese);
    t.english_ = english;
    t.installed = true;
    QApplication::setApplicationDisplayName(
        QCoreApplication::translate("mozaran::TMainForm", "モザラン VIRUDU32.EXE"));
}

bool englishShown() { return translators().english_; }

QString messageLineText(const MessageLine &line)
{
    QString text = QCoreApplication::translate(messageContext(line), messageSource(line));
    if (line.id == Message::SaveFailed)
        text = text.arg(QString::fromStdString(line.fileName));
    return text;
}

QString questionLineText(Question q) { return QCoreApplication::translate(QuestionContext, questionText(q)); }

} // namespace mozaran
