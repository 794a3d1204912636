// The language of the windows: the locale rule, a real window under an English
// locale, the switch from the menu, and the user-name dialog's refusal of a
// name the records cannot hold.
#include "files/cp932.h"
#include "tests/ui/dialog_driver.h"
#include "tests/ui/window_fixture.h"
#include "ui/PatShow.h"
#include "ui/Users.h"
#include "ui/help.h"
#include "ui/language.h"
#include "ui/stock.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTimer>

#include <cstdlib>

namespace mozaran::testing {
namespace {

// Auto picks English exactly when the locale is not Japanese. The explicit choices ignore the
// locale. The table counts C, POSIX and the empty name as Japanese, and jv_ID shows that a leading
// j alone is not enough.
TEST(Language, JapaneseForJapaneseAndTheCLocaleEnglishForEveryOtherLanguage)
{
    struct Case {
        const char *locale;
        bool japanese;
    };
    const Case cases[] = {
        {"ja_JP.UTF-8", true},
        {"ja_JP.eucJP", true},
        {"ja", true},
        {"C", true},
        {"POSIX", true},
        {"C.UTF-8", true},
        {"", true},
        {"en_US.UTF-8", false},
        {"en_GB", false},
        {"de_DE@euro", false},
        {"fr_FR.UTF-8", false},
        {"jv_ID", false},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.locale);
        EXPECT_EQ(isJapaneseLocale(name), c.japanese) << c.locale;
        EXPECT_EQ(choosesEnglish(LanguageChoice::Auto, name), !c.japanese) << c.locale;
        EXPECT_FALSE(choosesEnglish(LanguageChoice::Japanese, name)) << c.locale;
        EXPECT_TRUE(choosesEnglish(LanguageChoice::English, name)) << c.locale;
    }
}

TEST(Language, SettingsKeysRoundTripAndAnUnknownKeyIsAuto)
{
    // Each choice must survive conversion to a settings key and back.
    for (LanguageChoice c : {LanguageChoice::Auto, LanguageChoice::Japanese, LanguageChoice::English})
        EXPECT_EQ(languageFromKey(languageKey(c)), c);
    EXPECT_EQ(languageKey(LanguageChoice::English), "en");
    // A key that matches no choice falls back to Auto instead of failing.
    EXPECT_EQ(languageFromKey("fr"), LanguageChoice::Auto);
}

// Sets the locale variables for one test and puts back the Japanese of the test program.
class LocaleScope {
public:
    // The old LC_ALL is kept and put back on destruction. Auto is then applied again and its
    // LanguageChange delivered, so the next test sees the restored language.
    explicit LocaleScope(const char *lcAll) : previous_(qgetenv("LC_ALL")) { qputenv("LC_ALL", lcAll); }
    ~LocaleScope()
    {
        qputenv("LC_ALL", previous_);
        applyLanguage(LanguageChoice::Auto);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }

private:
    QByteArray previous_;
};

// The orientation panel's title box on the board picture equals the one of a
// freshly drawn Japanese panel.
bool japanesePanelTitle(TMainForm &form)
{
    // A freshly drawn panel is compared pixel by pixel over the half-open title rectangle. The
    // board picture's pixels are offset by the panel's origin, and the first mismatch returns
    // false.
    const Picture japanese = DrawOrientationPanel();
    const Rect t = PanelTitleSource;
    for (int y = t.top; y < t.bottom; ++y)
        for (int x = t.left; x < t.right; ++x)
            if (!(form.boardPicture().pixel(PanelRect.left + x, PanelRect.top + y) == japanese.pixel(x, y)))
                return false;
    return true;
}

void deliverLanguageChange() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange); }

bool hasJapanese(const QString &text)
{
    // The ranges are CJK punctuation with kana, the unified ideographs, and the fullwidth forms.
    // The expression is static so it is built only once.
    static const QRegularExpression kana(QStringLiteral("[\\x{3000}-\\x{30FF}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
    return text.contains(kana);
}

// Every text of the window's controls, with where it stands.
QStringList visibleTexts(TMainForm &form)
{
    // Each text carries a prefix saying where it came from, so a failing check names the control.
    QStringList texts{QStringLiteral("title: ") + form.windowTitle()};
    for (QAbstractButton *b : form.findChildren<QAbstractButton *>())
        texts << b->objectName() + QStringLiteral(" tooltip: ") + b->toolTip()
              << b->objectName() + QStringLiteral(" text: ") + b->text();
    for (QMenu *m : form.menuBar()->findChildren<QMenu *>()) {
        texts << QStringLiteral("menu: ") + m->title();
        // Submenu entries, separators and the 日本語 item are left out of the list.
        for (QAction *a : m->actions())
            if (a->menu() == nullptr && !a->isSeparator() && a->objectName() != QLatin1String("mnuLanguageJa"))
                texts << QStringLiteral("item: ") + a->text();
    }
    texts << QStringLiteral("message: ") + form.message();
    return texts;
}

// A menu item of the window by its name, as the player picks it.
QAction *menuItem(WindowFixture &w, const char *name)
{
    // A missing item is recorded as a failure and null is returned. Callers dereference the result
    // directly.
    auto *item = w.form->findChild<QAction *>(QString::fromLatin1(name));
    EXPECT_NE(item, nullptr) << name;
    return item;
}

QString menuTitle(WindowFixture &w, const char *name)
{
    const QMenu *menu = w.find<QMenu>(name);
    // A missing menu gives an empty title, which fails the comparison instead of crashing.
    return menu ? menu->title() : QString();
}

TEST(Language, RealWindowUnderAnEnglishLocaleAndTheSwitchToJapaneseFromTheMenu)
{
    // LC_ALL is set before the window is built, so the window starts under the English locale.
    LocaleScope english("en_US.UTF-8");
    WindowFixture w;
    deliverLanguageChange();
    TMainForm &f = *w.form;
    const QWidget *msgPanel = w.find("MsgPanel");
    const QWidget *back = w.find("BtnBack");
    const auto *mirror = w.find<QPushButton>("MirrBtn");
    ASSERT_TRUE(msgPanel && back && mirror);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Mozaran"));
    EXPECT_EQ(menuTitle(w, "mnuFile"), QStringLiteral("&File"));
    EXPECT_EQ(menuTitle(w, "mnuLanguage"), QStringLiteral("Lan&guage"));
    EXPECT_TRUE(menuItem(w, "mnuLanguageAuto")->isChecked());
    EXPECT_EQ(back->toolTip(), QStringLiteral("Take back the last piece"));
    EXPECT_EQ(w.message(), QStringLiteral("Click a star to place the block"));
    EXPECT_FALSE(japanesePanelTitle(f));
    // Qt's own button texts must come out in English too.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));

    startGame(w);
    // Drawing 0 fixes which quip the placement below shows, and the next line asserts that a quip
    // was shown.
    f.setQuipDraw([](int) { return 0; });
    w.place({0, 0, cellIndex(4, 0)});
    ASSERT_EQ(f.game().message().id, Message::Quip);
    EXPECT_EQ(w.message(), QStringLiteral("Hmm..."));
    w.click("MirrBtn");
    EXPECT_EQ(mirror->text(), QStringLiteral("Flip along the diagonal"));
    // The longer English text must still fit the button's size hint.
    EXPECT_GE(mirror->width(), mirror->sizeHint().width());
    for (const QString &text : visibleTexts(f))
        EXPECT_FALSE(hasJapanese(text)) << text.toStdString();
    // English is drawn in a proportional Latin face, the Japanese faces kept behind it.
    EXPECT_EQ(QFontInfo(msgPanel->font()).family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(QFontInfo(mirror->font()).family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(msgPanel->font().families(),
              QStringList({QStringLiteral("Liberation Serif"), QStringLiteral("IPAMincho")}));

    // 日本語 from the menu: the open window speaks Japanese at once, and the close keeps the choice.
    menuItem(w, "mnuLanguageJa")->trigger();
    deliverLanguageChange();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("モザラン VIRUDU32.EXE"));
    EXPECT_EQ(menuTitle(w, "mnuFile"), QStringLiteral("ファイル(&F)"));
    EXPECT_EQ(menuTitle(w, "mnuOption"), QStringLiteral("オプション(&O)"));
    EXPECT_EQ(back->toolTip(), QStringLiteral("前に置いた駒削除"));
    EXPECT_EQ(w.message(), QStringLiteral("ん．．．"));
    EXPECT_EQ(mirror->text(), QStringLiteral("対角反転"));
    // Back in Japanese, the button returns to a fixed geometry.
    EXPECT_EQ(mirror->geometry(), QRect(88, 280, 97, 33));
    EXPECT_TRUE(japanesePanelTitle(f));
    EXPECT_EQ(msgPanel->font().families(), QStringList{QStringLiteral("IPAMincho")});
    EXPECT_EQ(QFontInfo(mirror->font()).family(), QStringLiteral("IPAMincho"));
    EXPECT_TRUE(menuItem(w, "mnuLanguageJa")->isChecked());
    // Closing writes the settings, and the stored key must be the Japanese choice.
    EXPECT_EQ(w.closeAndReadSettings().Language, "ja");

    // English again from the menu.
    menuItem(w, "mnuLanguageEn")->trigger();
    deliverLanguageChange();
    EXPECT_EQ(menuTitle(w, "mnuFile"), QStringLiteral("&File"));
    EXPECT_EQ(w.message(), QStringLiteral("Hmm..."));
}

TEST(Language, OpenViewersAndTheHelpFollowTheSwitch)
{
    TShowPat pat;
    // A pattern viewer and a help window are opened before any switch, then each language step
    // must retitle both while they stay open.
    pat.open(QStringLiteral("完成形閲覧 KAZMO_02"), QPoint(0, 0), 1);
    HelpWindow help;
    help.showTopic(QStringLiteral("PLAY"));
    const auto *close = control<QPushButton>(&pat, "BtnOk");
    const auto *page = control<QTextBrowser>(&help, "HelpBrowser");
    ASSERT_TRUE(close && page);
    struct Step {
        LanguageChoice choice;
        const char *caption, *close, *helpTitle, *helpPage;
    };
    const Step steps[] = {
        {LanguageChoice::English, "Saved: Position 2", "&Close", "Mozaran Help", "qrc:/help/en/play.html#PLAY"},
        {LanguageChoice::Japanese, "完成形閲覧 KAZMO_02", "閉る(&C)", "モザラン ヘルプ", "qrc:/help/play.html#PLAY"},
    };
    for (const Step &step : steps) {
        applyLanguage(step.choice);
        deliverLanguageChange();
        EXPECT_EQ(pat.windowTitle(), QString::fromUtf8(step.caption));
        EXPECT_EQ(close->text(), QString::fromUtf8(step.close));
        EXPECT_EQ(help.windowTitle(), QString::fromUtf8(step.helpTitle));
        EXPECT_EQ(page->source().toString(), QString::fromUtf8(step.helpPage));
        EXPECT_FALSE(page->toPlainText().isEmpty());
    }
    applyLanguage(LanguageChoice::Auto);
    deliverLanguageChange();
}

TEST(Language, EveryHelpTopicHasAnEnglishPageWithItsAnchor)
{
    // Constructing the help window puts the help pages into the resources before they are read.
    const HelpWindow help; // builds the help pages into the resources
    for (const char *topic : {"CONTENTS", "PLAY", "COMMANDS", "FILES"}) {
        applyLanguage(LanguageChoice::English);
        const QUrl english = helpTopicUrl(QString::fromLatin1(topic));
        applyLanguage(LanguageChoice::Auto);
        const QUrl japanese = helpTopicUrl(QString::fromLatin1(topic));
        // The prefix "/help" is five characters long, so mid(5) keeps the rest. For example,
        // /help/play.html becomes /help/en/play.html.
        EXPECT_EQ(english.path(), QStringLiteral("/help/en") + japanese.path().mid(5)) << topic;
        // A ':' in front of the path opens the page straight from the Qt resources.
        QFile page(QLatin1Char(':') + english.path());
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << english.toString().toStdString();
        const QString html = QString::fromUtf8(page.readAll());
        EXPECT_TRUE(html.contains(QStringLiteral("<a name=\"%1\">").arg(QLatin1String(topic)))) << topic;
        EXPECT_TRUE(html.contains(QStringLiteral("lang=\"en\""))) << topic;
    }
    deliverLanguageChange();
}

TEST(Language, TheChoiceInTheSettingsFileWinsOverTheLocale)
{
    // The locale says Japanese but the settings file says "en", and the file must win.
    LocaleScope japanese("ja_JP.UTF-8");
    QTemporaryDir dir;
    Settings s;
    s.Language = "en";
    ASSERT_TRUE(saveSettingsFile(iniPathFor(dir.path().toStdString()), s));
    const QString previous = QDir::currentPath();
    // The form is built with the temporary directory as the current directory, which is where the
    // settings file was written.
    QDir::setCurrent(dir.path());
    {
        ScriptedPrompter prompter;
        // The form is inside its own scope, so it is destroyed before the old directory is put
        // back.
        TMainForm form(&prompter);
        deliverLanguageChange();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Mozaran"));
        const auto *english = form.findChild<QAction *>(QStringLiteral("mnuLanguageEn"));
        ASSERT_NE(english, nullptr);
        EXPECT_TRUE(english->isChecked());
    }
    QDir::setCurrent(previous);
}

TEST(Language, UserNameDialogRefusesANameTheRecordsCannotHold)
{
    struct Case {
        const char *typed;
        bool accepted;
    };
    // Accepted and refused names are listed. Zoë and a name with an emoji are expected to be
    // refused.
    const Case cases[] = {
        {"ABC", true},
        {"ヌガペロ～", true},
        {"Zoë", false},
        {"名前\xF0\x9F\x98\x80", false},
    };
    for (const Case &c : cases) {
        TUserDlg dialog;
        QStringList refusals;
        // Refusals are collected here instead of being shown, so the test can count them.
        dialog.setRefusalShower([&](const QString &text) { refusals << text; });
        UserNameBytes name = defaultUserName();
        QPoint place(155, 140);
        // The lambda runs while edit() keeps the dialog open. It types the name and presses OK,
        // then cancels if the dialog is still visible.
        whileOpen(dialog, [&] {
            auto *edit = control<QLineEdit>(&dialog, "EditUser");
            ASSERT_NE(edit, nullptr);
            edit->setText(QString::fromUtf8(c.typed));
            if (auto *ok = control<QPushButton>(&dialog, "BtnOk"))
                ok->click();
            // A refused name leaves the dialog open; cancel it.
            if (auto *cancel = control<QPushButton>(&dialog, "BtnCan"); dialog.isVisible() && cancel)
                cancel->click();
        });
        dialog.edit(name, place);
        EXPECT_EQ(refusals.size(), c.accepted ? 0 : 1) << c.typed;
        if (c.accepted)
            EXPECT_EQ(cp932ToUtf8(userNameText(name)).substr(0, std::string(c.typed).size()), c.typed);
        else
            EXPECT_EQ(name, defaultUserName()) << c.typed;
    }
}

// English asks for the name in words above the edit box; the Japanese dialog
// has none and, back from English, is the same to the pixel.
TEST(Language, TheNameDialogAsksForTheNameInEnglishOnly)
{
    TUserDlg dialog;
    auto *label = control<QLabel>(&dialog, "LabelUser");
    auto *edit = control<QLineEdit>(&dialog, "EditUser");
    auto *ok = control<QPushButton>(&dialog, "BtnOk");
    auto *cancel = control<QPushButton>(&dialog, "BtnCan");
    ASSERT_TRUE(label && edit && ok && cancel);
    // The untouched Japanese dialog is captured so the later switch back can be compared to the
    // pixel.
    const QImage japanese = dialog.grab().toImage();
    EXPECT_FALSE(label->isVisibleTo(&dialog));

    applyLanguage(LanguageChoice::English);
    deliverLanguageChange();
    EXPECT_TRUE(label->isVisibleTo(&dialog));
    EXPECT_EQ(label->text(), QStringLiteral("Your name:"));
    const QList<QWidget *> controls{label, edit, ok, cancel};
    // Every pair of controls is checked once: each must lie inside the dialog and no two may
    // overlap.
    for (int i = 0; i < controls.size(); ++i) {
        EXPECT_TRUE(dialog.rect().contains(controls[i]->geometry())) << controls[i]->objectName().toStdString();
        for (int j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry())) << i << " " << j;
    }
    // The label must end above the edit box.
    EXPECT_LT(label->geometry().bottom(), edit->geometry().top());

    applyLanguage(LanguageChoice::Japanese);
    deliverLanguageChange();
    EXPECT_FALSE(label->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.size(), QSize(259, 92));
    EXPECT_EQ(edit->geometry(), QRect(8, 11, 241, 24));
    EXPECT_EQ(ok->geometry(), QRect(64, 46, 89, 33));
    EXPECT_EQ(cancel->geometry(), QRect(160, 46, 89, 33));
    // After English and back, the Japanese dialog must be pixel-identical to the first capture.
    EXPECT_TRUE(dialog.grab().toImage() == japanese);
    applyLanguage(LanguageChoice::Auto);
    deliverLanguageChange();
}

} // namespace
} // namespace mozaran::testing
