// The English translation: complete against the sources, consistent with its
// Japanese texts, and every English text within the control that shows it.
#include "tests/ui/dialog_driver.h"
#include "tests/ui/window_fixture.h"
#include "ui/AboutM.h"
#include "ui/Allshow.h"
#include "ui/PatShow.h"
#include "ui/Progress.h"
#include "ui/PuzzleDlg.h"
#include "ui/Users.h"
#include "ui/help.h"
#include "ui/language.h"
#include "ui/stock.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolTip>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace mozaran::testing {
namespace {

struct TsMessage {
    QString context, source, translation;
    bool finished = false;
};

std::vector<TsMessage> readTs(const QString &path)
{
    std::vector<TsMessage> out;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            out.push_back({context, {}, {}, false});
        } else if (xml.name() == QLatin1String("source")) {
            out.back().source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            out.back().translation = xml.readElementText();
            out.back().finished = type.isEmpty();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

const QString TsPath = QStringLiteral(MOZARAN_SOURCE_DIR "/resources/mozaran_en.ts");

TEST(Translation, EveryTextOfTheSourcesHasAFinishedEnglishTranslation)
{
    // A fresh scan of the sources, as the build's lupdate target makes it.
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("fresh.ts"));
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(MOZARAN_LUPDATE),
                  {QStringLiteral("-I"), QStringLiteral(MOZARAN_SOURCE_DIR), QStringLiteral("-tr-function-alias"),
                   QStringLiteral("QT_TRANSLATE_NOOP+=MOZARAN_TRANSLATE_NOOP"), QStringLiteral("-locations"),
                   QStringLiteral("none"), QStringLiteral(MOZARAN_SOURCE_DIR "/ui"),
                   QStringLiteral(MOZARAN_SOURCE_DIR "/game"), QStringLiteral("-ts"), fresh});
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAll().toStdString();

    std::map<std::pair<QString, QString>, TsMessage> committed;
    for (const TsMessage &m : readTs(TsPath))
        committed[{m.context, m.source}] = m;
    const std::vector<TsMessage> scanned = readTs(fresh);
    ASSERT_GE(scanned.size(), 107u + 5u);
    for (const TsMessage &m : scanned) {
        const auto it = committed.find({m.context, m.source});
        ASSERT_NE(it, committed.end()) << "not in the .ts: " << m.context.toStdString() << " / "
                                       << m.source.toStdString();
        EXPECT_TRUE(it->second.finished && !it->second.translation.isEmpty())
            << "untranslated: " << m.context.toStdString() << " / " << m.source.toStdString();
    }
    EXPECT_EQ(committed.size(), scanned.size()) << "the .ts holds texts the sources no longer have";
}

// The English keeps the placeholders, the mnemonics and the edges of each text,
// and lines nothing up with runs of blanks (a menu shows a key beside its entry).
TEST(Translation, PlaceholdersMnemonicsAndEdgesStayWhatTheJapaneseHasWithoutPadding)
{
    const QRegularExpression padding(QStringLiteral("\\S {2,}\\S"));
    for (const TsMessage &m : readTs(TsPath)) {
        const std::string where = m.context.toStdString() + " / " + m.source.toStdString();
        EXPECT_EQ(m.translation.count(QStringLiteral("%1")), m.source.count(QStringLiteral("%1"))) << where;
        EXPECT_EQ(m.translation.count(QLatin1Char('&')), m.source.count(QLatin1Char('&'))) << where;
        EXPECT_EQ(m.translation.trimmed() == m.translation, m.source.trimmed() == m.source) << where;
        EXPECT_FALSE(m.translation.contains(padding)) << where;
    }
}

// One spelling, American, in every English text a player reads: the program's,
// its help, its manual pages and the README.
TEST(Translation, EnglishTextsSpellTheAmericanWay)
{
    struct British {
        const char *pattern, *american;
    };
    const British words[] = {
        {"colour", "color"},
        {"centre", "center"},
        {"catalogue", "catalog"},
        {"analys(e|ed|es|ing)\\b", "analyze"},
        {"\\bgrey", "gray"},
        {"(behavi|fav|hon|neighb|lab|flav|hum)our", "-or"},
        {"(organi|recogni|reali|apologi|optimi|minimi|maximi|initiali)s(e|ed|es|ing|ation)\\b", "-ize"},
        {"travell|cancell|modell|labell", "one l"},
        {"anticlockwise", "counterclockwise"},
        {"\\bmould", "mold"},
        {"whilst", "while"},
        {"programme", "program"},
        {"dialogue", "dialog"},
        {"\\bmetre", "meter"},
        {"licence", "license"},
        {"defence", "defense"},
        {"\\blearnt\\b", "learned"},
        {"\\bspelt\\b", "spelled"},
    };
    std::vector<std::pair<QString, QString>> texts; // where, text
    for (const TsMessage &m : readTs(TsPath))
        texts.emplace_back(m.context + QStringLiteral(" / ") + m.source, m.translation);
    const QString help = QStringLiteral(MOZARAN_SOURCE_DIR "/resources/help/en/");
    const QString packaging = QStringLiteral(MOZARAN_SOURCE_DIR "/packaging/");
    const QStringList documents = {help + "contents.html",           help + "play.html",
                                   help + "commands.html",           help + "files.html",
                                   packaging + "mozaran.6.in",       packaging + "virudu32.6",
                                   packaging + "virudu32-play.6.in", packaging + "org.example.mozaran.metainfo.xml.in",
                                   packaging + "mozaran.desktop"};
    for (const QString &path : documents) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        texts.emplace_back(path, QString::fromUtf8(file.readAll()));
    }
    // The README's prose; its code (paths, commands, names) keeps the names it has.
    QFile readme(QStringLiteral(MOZARAN_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    texts.emplace_back(readme.fileName(),
                       QString::fromUtf8(readme.readAll()).remove(QRegularExpression(QStringLiteral("`[^`]*`"))));
    for (const British &word : words) {
        const QRegularExpression british(QString::fromLatin1(word.pattern), QRegularExpression::CaseInsensitiveOption);
        for (const auto &[where, text] : texts) {
            const QRegularExpressionMatch found = british.match(text);
            EXPECT_FALSE(found.hasMatch())
                << where.toStdString() << ": \"" << found.captured().toStdString() << "\", American " << word.american;
        }
    }
}

// English is shown whole: no Japanese character slips through a translation,
// the help or the English manual page (the language menu's 日本語 names itself
// and stays), and no "!?" is copied from ！？.
TEST(Translation, EnglishTextsHoldNoJapaneseAndNoCopiedPunctuation)
{
    const QRegularExpression japanese(QStringLiteral("[\\x{3000}-\\x{30FF}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
    std::vector<std::pair<QString, QString>> texts; // where, text
    for (const TsMessage &m : readTs(TsPath))
        texts.emplace_back(m.context + QStringLiteral(" / ") + m.source, m.translation);
    const QString help = QStringLiteral(MOZARAN_SOURCE_DIR "/resources/help/en/");
    for (const QString &path : {help + "contents.html", help + "play.html", help + "commands.html", help + "files.html",
                                QStringLiteral(MOZARAN_SOURCE_DIR "/packaging/mozaran.6.in"),
                                QStringLiteral(MOZARAN_SOURCE_DIR "/packaging/virudu32-play.6.in")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        texts.emplace_back(path, QString::fromUtf8(file.readAll()).remove(QStringLiteral("日本語")));
    }
    for (const auto &[where, text] : texts) {
        const QRegularExpressionMatch found = japanese.match(text);
        EXPECT_FALSE(found.hasMatch()) << where.toStdString() << ": " << found.captured().toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("!?"))) << where.toStdString();
    }
}

// Where an English text is shown, as a font and the width it has there.
struct Room {
    QFont font;
    int width;
    QString before, after; // the text around it on the same line
};

// The widest of the text's lines.
int textWidth(const QFont &font, QString text)
{
    text.remove(QLatin1Char('&'));
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, QFontMetrics(font).horizontalAdvance(line));
    return widest;
}

// A push button's caption: the width less the frame and margins of the style.
Room buttonRoom(const QPushButton *button, int iconRoom = 0)
{
    if (!button)
        return {};
    return {button->font(), button->width() - 12 - iconRoom, {}, {}};
}

// A label's line, with the text shown around it.
Room labelRoom(const QLabel *label, const QString &before = {}, const QString &after = {})
{
    if (!label)
        return {};
    return {label->font(), label->width(), before, after};
}

// A window title: a window manager draws it bold, beside the bar's icon and buttons,
// and cuts what does not fit.
Room titleRoom(QWidget *window)
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    return {bold, window->width() - 112, {}, {}};
}

class EnglishControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        applyLanguage(LanguageChoice::English);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        ASSERT_TRUE(englishShown());
    }
    // A main window speaking English (its settings file would choose by the locale).
    static void toEnglish(TMainForm &f)
    {
        f.chooseLanguage(LanguageChoice::English);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        ASSERT_TRUE(englishShown());
    }
    void TearDown() override
    {
        applyLanguage(LanguageChoice::Auto);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
};

TEST_F(EnglishControls, EveryEnglishTextFitsTheControlThatShowsIt)
{
    WindowFixture w;
    TMainForm &f = *w.form;
    toEnglish(f);
    TShowPat pat;
    TShowAll all;
    TUserDlg user;
    TAboutBox about;
    HelpWindow help;
    TProgressForm progress;
    progress.adjustSize();
    TPuzzleDlg puzzle;
    puzzle.setUp({2026, 12, 15}, {{"2026-12-15.2", 3599}});
    puzzle.adjustSize();
    const int windowWidth = f.centralWidget()->width();
    const auto *msgPanel = w.find<QLabel>("MsgPanel");
    const auto *mirror = w.find<QPushButton>("MirrBtn");
    const auto *okButton = control<QPushButton>(&about, "OKButton");
    const QLabel *progressCaption = control<QLabel>(&progress, "Caption1");
    const QWidget *runLabel = control(&puzzle, "RunLabel");
    ASSERT_TRUE(msgPanel && mirror && okButton && progressCaption && runLabel);

    const QRect msg = msgPanel->contentsRect();
    const Room messageLine{msgPanel->font(), msg.width() - 2 * msgPanel->indent(), {}, {}};
    const Room box{QApplication::font("QMessageBox"), windowWidth, {}, {}};
    const Room tooltip{QToolTip::font(), windowWidth, {}, {}};
    const Room menuItem{QApplication::font("QMenu"), windowWidth - 60, {}, {}};
    // The orientation panel's title box, drawn in 15-pixel IPAGothic (with its Latin face in English).
    QFont gothic(QStringLiteral("IPAGothic"));
    gothic.setPixelSize(15);
    const Room panelTitle{languageFont(gothic), PanelTitleSource.right - PanelTitleSource.left, {}, {}};
    auto aboutLabel = [&](const char *name) { return labelRoom(control<QLabel>(&about, name)); };

    // By context, and by text where one context shows its texts in several controls.
    const std::map<QString, Room> byContext = {
        {QStringLiteral("Quip"), messageLine},
        {QStringLiteral("Congratulation"), messageLine},
        {QStringLiteral("Message"), messageLine},
        {QStringLiteral("Question"), box},
        {QStringLiteral("mozaran::HelpWindow"), titleRoom(&help)},
        {QStringLiteral("mozaran::TShowAll"), labelRoom(control<QLabel>(&all, "PanelNo"))},
        {QStringLiteral("mozaran::RecordViewer"), titleRoom(&all)},
        // The names the game writes into records, as the saved-forms viewer shows them.
        {QStringLiteral("Name"), labelRoom(control<QLabel>(&pat, "PanelNam"), QStringLiteral("No.12  Solved by: "))},
        // The progress window lays its labels out; each has at least its position's panel.
        {QStringLiteral("mozaran::TProgressForm"),
         Room{progressCaption->font(), progressCaption->parentWidget()->width(), {}, {}}},
        // The puzzle dialog lays its labels out too and grows with them; a sane bound on each line.
        {QStringLiteral("mozaran::TPuzzleDlg"), Room{runLabel->font(), 240, {}, {}}},
    };
    const std::map<std::pair<QString, QString>, Room> byText = {
        {{QStringLiteral("mozaran::RecordViewer"), QStringLiteral("閉る(&C)")},
         buttonRoom(control<QPushButton>(&pat, "BtnOk"))},
        {{QStringLiteral("mozaran::TShowPat"), QStringLiteral("  完成者 : ")},
         labelRoom(control<QLabel>(&pat, "PanelNam"), QStringLiteral("No.12"), QStringLiteral("ヌガペロ"))},
        {{QStringLiteral("mozaran::TShowPat"), QStringLiteral("作成日時 : ")},
         labelRoom(control<QLabel>(&pat, "PanelDate"), {}, QStringLiteral("2026/12/15 23:59:59"))},
        {{QStringLiteral("mozaran::TAboutBox"), QStringLiteral("バージョン情報")}, titleRoom(&about)},
        {{QStringLiteral("mozaran::TProgressForm"), QStringLiteral("達成状況")}, titleRoom(&progress)},
        {{QStringLiteral("mozaran::TShowAll"), QStringLiteral("発見済み")},
         labelRoom(control<QLabel>(&all, "FoundMark"))},
        {{QStringLiteral("mozaran::TAboutBox"), QStringLiteral("OK")},
         buttonRoom(okButton, okButton->iconSize().width() + 4)},
        {{QStringLiteral("mozaran::TAboutBox"), QStringLiteral("モザラン VIRUDU32.EXE")}, aboutLabel("ProductName")},
        {{QStringLiteral("mozaran::TAboutBox"), QStringLiteral("© 2026 モザラン開発チーム")}, aboutLabel("Copyright")},
        {{QStringLiteral("mozaran::TAboutBox"), QStringLiteral("パズルファンに捧ぐ")}, aboutLabel("Comments")},
        {{QStringLiteral("mozaran::TUserDlg"), QStringLiteral("ユーザー名変更")}, titleRoom(&user)},
        {{QStringLiteral("mozaran::TUserDlg"), QStringLiteral("決定(&O)")},
         buttonRoom(control<QPushButton>(&user, "BtnOk"))},
        {{QStringLiteral("mozaran::TUserDlg"), QStringLiteral("中止(&C)")},
         buttonRoom(control<QPushButton>(&user, "BtnCan"))},
        {{QStringLiteral("mozaran::TUserDlg"), QStringLiteral("「%1」は名前に保存できない文字です。")}, box},
        {{QStringLiteral("mozaran::TUserDlg"), QStringLiteral("名前：")},
         labelRoom(control<QLabel>(&user, "LabelUser"))},
        {{QStringLiteral("mozaran::TMainForm"), QStringLiteral("モザラン VIRUDU32.EXE")}, titleRoom(&f)},
        {{QStringLiteral("mozaran::TMainForm"), QStringLiteral("対角反転")}, buttonRoom(mirror)},
        {{QStringLiteral("mozaran::TMainForm"), QStringLiteral("駒方向選択")}, panelTitle},
        {{QStringLiteral("mozaran::TMainForm"), QStringLiteral("左右反転")}, buttonRoom(mirror)},
        {{QStringLiteral("mozaran::TMainForm"), QStringLiteral("設定ファイルを保存できませんでした。")}, box},
        {{QStringLiteral("mozaran::TMainForm"), QStringLiteral("完成形ファイルを読めませんでした。")}, box},
    };
    // The widest values of "%1", "%2", ... where they are not a file's name: the
    // largest X placement's range has 660 answers.
    const std::map<QString, QStringList> widestArgs = {
        {QStringLiteral("mozaran::TShowAll"), {QStringLiteral("660"), QStringLiteral("660")}},
        {QStringLiteral("mozaran::TPuzzleDlg"), {QStringLiteral("2000"), QStringLiteral("2099")}},
    };
    // Where one text of a context takes other values: the progress window's captions count
    // the block positions.
    const std::map<std::pair<QString, QString>, QStringList> widestArgsOfText = {
        {{QStringLiteral("mozaran::TProgressForm"), QStringLiteral("ブロック位置 %1")}, {QStringLiteral("10")}},
    };
    // The rest of the main window's texts are tooltips or menu entries.
    QStringList tooltips, menuTitles;
    for (GlyphButton *b : f.findChildren<GlyphButton *>())
        tooltips << b->toolTip();
    for (QAction *a : f.menuBar()->actions())
        menuTitles << a->text();

    int measured = 0;
    for (const TsMessage &m : readTs(TsPath)) {
        const std::string where =
            m.context.toStdString() + " / " + m.source.toStdString() + " -> " + m.translation.toStdString();
        Room room;
        if (auto it = byText.find({m.context, m.source}); it != byText.end())
            room = it->second;
        else if (auto c = byContext.find(m.context); c != byContext.end())
            room = c->second;
        else if (m.context == QLatin1String("mozaran::TMainForm") && tooltips.contains(m.translation))
            room = tooltip;
        else if (m.context == QLatin1String("mozaran::TMainForm") && menuTitles.contains(m.translation))
            continue; // the menu bar as a whole, below
        else if (m.context == QLatin1String("mozaran::TMainForm"))
            room = menuItem;
        else {
            ADD_FAILURE() << "no control known for " << where;
            continue;
        }
        // Where the Japanese line itself runs past the control, the English may go as far.
        auto line = [&](const QString &middle) {
            QString text = room.before + middle + room.after;
            const QStringList *args = nullptr;
            if (auto a = widestArgsOfText.find({m.context, m.source}); a != widestArgsOfText.end())
                args = &a->second;
            else if (auto c = widestArgs.find(m.context); c != widestArgs.end())
                args = &c->second;
            if (!args)
                return text.replace(QStringLiteral("%1"), QStringLiteral("RERODI10.ANS"));
            for (int i = 0; i < args->size(); ++i)
                text.replace(QStringLiteral("%%1").arg(i + 1), args->at(i));
            return text;
        };
        const int allowed = std::max(room.width, textWidth(room.font, line(m.source)));
        EXPECT_LE(textWidth(room.font, line(m.translation)), allowed) << where;
        ++measured;
    }
    EXPECT_GE(measured, 107 + 5);

    // The menu bar's English titles stand in one row inside the window.
    QMenuBar *bar = f.menuBar();
    bar->resize(windowWidth, bar->sizeHint().height());
    const QList<QAction *> menus = bar->actions();
    ASSERT_FALSE(menus.isEmpty());
    for (QAction *a : menus) {
        const QRect r = bar->actionGeometry(a);
        EXPECT_TRUE(r.isValid()) << a->text().toStdString();
        EXPECT_EQ(r.top(), bar->actionGeometry(menus.first()).top()) << a->text().toStdString();
        EXPECT_LT(r.right(), windowWidth) << a->text().toStdString();
    }
}

// The title names the game, and each viewer's the block position it shows,
// counted as the player counts them.
TEST_F(EnglishControls, TitlesNameTheGameAndEachViewerItsBlockPosition)
{
    WindowFixture w;
    toEnglish(*w.form);
    EXPECT_EQ(w.form->windowTitle(), QStringLiteral("Mozaran"));
    EXPECT_EQ(programTitle(), QStringLiteral("Mozaran"));
    for (int position = 1; position <= BlockPositionCount; ++position) {
        const BlockPositionScreenRow *row = blockPositionScreen(position);
        EXPECT_EQ(viewerCaption(QString::fromStdString(row->patCaption)),
                  QStringLiteral("Saved: Position %1").arg(position));
        EXPECT_EQ(viewerCaption(QString::fromStdString(row->allCaption)),
                  QStringLiteral("Solutions: Position %1").arg(position));
    }
}

} // namespace
} // namespace mozaran::testing
