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

std::string languageKey(LanguageChoice choice)
{
    switch (choice) {
    case LanguageChoice::Japanese:
        return "ja";
    case LanguageChoice::English:
        return "en";
    case LanguageChoice::Auto:
        break;
    }
    return "auto";
}

LanguageChoice languageFromKey(std::string_view key)
{
    if (key == "ja")
        return LanguageChoice::Japanese;
    if (key == "en")
        return LanguageChoice::English;
    return LanguageChoice::Auto;
}

QString messagesLocaleName()
{
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

bool isJapaneseLocale(const QString &localeName)
{
    // "language_TERRITORY.codeset@modifier": only the language counts.
    QString language = localeName;
    for (QChar end : {QLatin1Char('@'), QLatin1Char('.'), QLatin1Char('_')})
        language = language.section(end, 0, 0);
    return language.isEmpty() || language == QLatin1String("ja") || language == QLatin1String("C") ||
           language == QLatin1String("POSIX");
}

bool choosesEnglish(LanguageChoice choice, const QString &localeName)
{
    if (choice == LanguageChoice::Auto)
        return !isJapaneseLocale(localeName);
    return choice == LanguageChoice::English;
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
    if (line.id == Message::SaveFailed || line.id == Message::HintPiece)
        text = text.arg(QString::fromStdString(messageArgument(line)));
    return text;
}

QString questionLineText(Question q) { return QCoreApplication::translate(QuestionContext, questionText(q)); }

} // namespace mozaran
