/*
 * Switches the application between a Japanese and an English translator, both held in one static
 * record, and refits fonts to match. applyLanguage loads translators on demand, swaps which one is
 * installed, then gives each widget with a known Japanese face of its own that face's Latin
 * partner.
 */
#include "ui/language.h"

#include "game/texts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

#include <utility>

namespace mozaran {

namespace {

// english_ is the language last applied, even when its translation failed to load; installed stays
// false until the first applyLanguage, so that first call never returns early.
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

// The Japanese faces and the Latin face English takes beside each (fonts-liberation2).
const std::pair<const char *, const char *> LatinFaces[] = {
    {"IPAMincho", "Liberation Serif"},
    {"IPAPMincho", "Liberation Serif"},
    {"IPAGothic", "Liberation Sans"},
    {"IPAPGothic", "Liberation Sans"},
};

// The Japanese face of `font` and its Latin partner, or nothing.
const std::pair<const char *, const char *> *facesOf(const QFont &font)
{
    // The font's families are checked in order, so the first one with a partner decides.
    for (const QString &family : font.families())
        for (const auto &faces : LatinFaces)
            if (family == QLatin1String(faces.first))
                return &faces;
    return nullptr;
}

// Every control with a Japanese face of its own takes the language's font;
// the others inherit theirs.
void refitFonts(bool english)
{
    for (QWidget *w : QApplication::allWidgets())
        if (w->testAttribute(Qt::WA_SetFont) && facesOf(w->font()))
            w->setFont(languageFont(w->font(), english));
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
    // Nothing is reloaded or refitted when the language asked for is already the one installed.
    if (t.installed && english == t.english_)
        return;
    // A load that failed is tried again on the next switch.
    if (!t.qtJapaneseLoaded)
        t.qtJapaneseLoaded =
            t.qtJapanese.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!t.englishLoaded)
        t.englishLoaded = t.english.load(QStringLiteral(":/i18n/mozaran_en.qm"));
    // The other language's translator comes out first; if this language's file never loaded, no
    // translator of the program's is installed and the source texts show.
    QCoreApplication::removeTranslator(english ? &t.qtJapanese : &t.english);
    if (english ? t.englishLoaded : t.qtJapaneseLoaded)
        QCoreApplication::installTranslator(english ? &t.english : &t.qtJapanese);
    t.english_ = english;
    t.installed = true;
    refitFonts(english);
}

bool englishShown() { return translators().english_; }

QFont languageFont(const QFont &font, bool english)
{
    const auto *faces = facesOf(font);
    if (!faces)
        return font;
    QFont refitted = font;
    if (english)
        refitted.setFamilies({QString::fromLatin1(faces->second), QString::fromLatin1(faces->first)});
    else
        refitted.setFamilies({QString::fromLatin1(faces->first)});
    return refitted;
}

QFont languageFont(const QFont &font) { return languageFont(font, englishShown()); }

QString messageLineText(const MessageLine &line)
{
    const QString text = QCoreApplication::translate(messageContext(line), messageSource(line));
    return QString::fromStdString(withMessageArguments(text.toStdString(), line));
}

QString programTitle() { return QCoreApplication::translate("mozaran::TMainForm", "モザラン VIRUDU32.EXE"); }

QString questionLineText(Question q) { return QCoreApplication::translate(QuestionContext, questionText(q)); }

} // namespace mozaran
