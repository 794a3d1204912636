// The launcher's box: its text from outside is plain text, and however long,
// the box fits a small screen with its OK button.
#include "ui/launcher_error.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

using namespace mozaran;

namespace {

// The character a cut text must end with; the long-text test expects a shown text to end with it
// exactly when its case is marked as cut.
const QString Ellipsis(QChar(0x2026));

QString linesOf(int count, const QString &line, const QString &lineBreak = QStringLiteral("\n"))
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << line.arg(i);
    return lines.join(lineBreak);
}

} // namespace

TEST(LauncherError, MarkupIsShownAsItsOwnCharacters)
{
    // If these were read as rich text they would change size and colour, load an image, or turn
    // the written-out entity into one character; as plain text each must come back with exactly
    // the characters given.
    for (const QString &text :
         {QStringLiteral("<font size=7 color=red>BIG</font>"), QStringLiteral("<img src=\"/dev/zero\">"),
          QStringLiteral("モザランを起動できませんでした。\n<b>&amp;</b>")}) {
        const auto box = makeLauncherErrorBox(QStringLiteral("モザラン VIRUDU32.EXE"), text);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->text(), text);
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        // The label the box shows the text in takes it as plain text too.
        const QList<QLabel *> labels = box->findChildren<QLabel *>();
        // The label whose text equals the input is searched for among all child labels; the ASSERT
        // stops this iteration before end() could be dereferenced.
        const auto shown = std::find_if(labels.begin(), labels.end(), [&](QLabel *l) { return l->text() == text; });
        ASSERT_NE(shown, labels.end());
        EXPECT_EQ((*shown)->textFormat(), Qt::PlainText);
    }
}

TEST(LauncherError, LongTextsAreBrokenAndCutToABoxThatFitsASmallScreen)
{
    // The path has over 3000 characters with no blank, so after the break at the blank after
    // "mkdir:" it can only be broken inside the word.
    const QString path = QStringLiteral("/home/player/") + QString(3000, QLatin1Char('d'));
    const struct {
        const char *what;
        QString text;
        QString starts;
        // Whether the shown text must end with the ellipsis, meaning part of the input was dropped
        // to fit.
        bool cut;
    } cases[] = {
        {"twenty thousand lines", linesOf(20000, QStringLiteral("line %1")), QStringLiteral("line 0\nline 1\n"), true},
        // Every other kind of line break counts as one too.
        {"lines split by U+2028", linesOf(20000, QStringLiteral("line %1"), QString(QChar(0x2028))),
         QStringLiteral("line 0\nline 1\n"), true},
        {"lines split by U+2029", linesOf(20000, QStringLiteral("line %1"), QString(QChar(0x2029))),
         QStringLiteral("line 0\nline 1\n"), true},
        {"lines split by NEL", linesOf(20000, QStringLiteral("line %1"), QString(QChar(0x85))),
         QStringLiteral("line 0\nline 1\n"), true},
        {"lines split by CR", linesOf(20000, QStringLiteral("line %1"), QStringLiteral("\r")),
         QStringLiteral("line 0\nline 1\n"), true},
        {"lines split by CR LF, each pair one break", linesOf(20000, QStringLiteral("line %1"), QStringLiteral("\r\n")),
         QStringLiteral("line 0\nline 1\nline 2\n"), true},
        {"lines split by VT and FF", linesOf(20000, QStringLiteral("line %1\v"), QStringLiteral("\f")),
         QStringLiteral("line 0\n\nline 1\n\n"), true},
        {"one long path, broken at its blank and then anywhere", QStringLiteral("mkdir: ") + path,
         QStringLiteral("mkdir: \n/home/player/ddd"), true},
        {"one long Japanese line", QString(5000, QChar(0x3042)), QString(4, QChar(0x3042)), true},
        {"a hundred kilobytes of words", QStringLiteral("word ").repeated(20000), QStringLiteral("word word "), true},
        {"a short reason", QStringLiteral("モザランを起動できませんでした。\nno home directory"),
         QStringLiteral("モザランを起動できませんでした。\nno home directory"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto box = makeLauncherErrorBox(QStringLiteral("モザラン VIRUDU32.EXE"), c.text);
        const QString shown = box->text();
        // Failure output is limited to the first 200 characters, since a shown text can be long.
        EXPECT_TRUE(shown.startsWith(c.starts)) << shown.left(200).toStdString();
        EXPECT_EQ(shown.endsWith(Ellipsis), c.cut) << shown.right(50).toStdString();
        // Only '\n' splits lines here, so the other break kinds must already have become '\n' for
        // the starts strings to match; a CR LF pair must become a single '\n', as its case's
        // expected start shows.
        const QStringList lines = shown.split(QLatin1Char('\n'));
        EXPECT_LE(lines.size(), LauncherErrorLines);
        // The widths are measured with the box's own font metrics, the font its label draws with.
        const QFontMetrics metrics = box->fontMetrics();
        for (const QString &line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), LauncherErrorWidth) << line.toStdString();
        // The whole box, OK button and all, fits 800 x 600.
        box->adjustSize();
        // adjustSize() lays the box out at its preferred size first, so this is the size it would
        // open at, not a default.
        EXPECT_LE(box->width(), 800);
        EXPECT_LE(box->height(), 600);
        ASSERT_NE(box->button(QMessageBox::Ok), nullptr);
    }
}

TEST(LauncherError, ControlCharactersShowAsReplacementsAndPairsStayWhole)
{
    const QFontMetrics metrics{QFont()};
    // A tab becomes a blank; ESC, 0x01, DEL and the C1 character 0x9B each become U+FFFD; CR LF
    // and a lone CR each become one '\n'.
    EXPECT_EQ(launcherErrorText(QStringLiteral("a\tb\x1b[31mc\x01"
                                               "d\x7f"
                                               "e") +
                                    QChar(0x9B) + QStringLiteral("f\ng\r\nh\ri"),
                                metrics),
              QStringLiteral("a b\uFFFD[31mc\uFFFDd\uFFFDe\uFFFDf\ng\nh\ni"));
    // Broken where a blank allows, else anywhere but inside a surrogate pair.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    // Each emoji is a surrogate pair, two UTF-16 units, so 400 give 800 units; at a width of 100
    // pixels and at most 3 lines the text has to be broken and cut, and no line may start with a
    // low surrogate or end with a high one.
    const QString broken = launcherErrorText(emoji.repeated(400), metrics, 100, 3);
    for (const QString &line : broken.split(QLatin1Char('\n'))) {
        EXPECT_FALSE(line.isEmpty());
        EXPECT_FALSE(line.front().isLowSurrogate()) << line.toStdString();
        EXPECT_FALSE(line.at(line.size() - 1).isHighSurrogate()) << line.toStdString();
    }
    // The width allows exactly "aaaa bbbb c", so the whole text cannot fit on one line; it breaks
    // after the last blank that fits, which stays at the end of the first line, and "cccc" is not
    // split.
    EXPECT_EQ(launcherErrorText(QStringLiteral("aaaa bbbb cccc"), metrics, metrics.horizontalAdvance("aaaa bbbb c"), 3),
              QStringLiteral("aaaa bbbb \ncccc"));
}
