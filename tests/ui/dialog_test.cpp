// The user-name and version dialogs driven as a player would, and the help window.
#include "tests/ui/dialog_driver.h"

#include "files/cp932.h"
#include "files/settings.h"
#include "ui/AboutM.h"
#include "ui/Users.h"
#include "ui/help.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace mozaran;
using mozaran::testing::control;
using mozaran::testing::whileOpen;

namespace {

std::string nameText(const UserNameBytes &name) { return cp932ToUtf8(userNameText(name)); }

struct NameCase {
    const char *typed;
    const char *expected; // the 20 bytes as UTF-8
};

// The name dialog's controls.
QLineEdit *editBox(TUserDlg &d) { return control<QLineEdit>(&d, "EditUser"); }
void clickOk(TUserDlg &d) { control<QPushButton>(&d, "BtnOk")->click(); }
void clickCancel(TUserDlg &d) { control<QPushButton>(&d, "BtnCan")->click(); }

} // namespace

// The blanks that pad a name to 20 bytes are not shown, so the cursor at the end
// of the box is at the end of the name.
TEST(UserDialog, ShowsTheNameWithoutItsPaddingAtTheRememberedPlace)
{
    // The steps given to whileOpen act on the dialog during the edit call further down, so what
    // they read is kept in locals and checked only after edit returns.
    TUserDlg dialog;
    UserNameBytes name = defaultUserName();
    QPoint place(155, 140);
    QString shown;
    QPoint at;
    whileOpen(dialog, [&] {
        shown = editBox(dialog)->text();
        at = dialog.pos();
        clickCancel(dialog);
    });
    // Cancel gives Rejected and leaves both the name and the place exactly as they were passed in.
    // The dialog still opened at the place given, 155,140, and showed the default name with its
    // padding blanks trimmed.
    EXPECT_EQ(dialog.edit(name, place), QDialog::Rejected);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ユーザー名変更"));
    EXPECT_EQ(shown, QStringLiteral("ヌガペロ"));
    EXPECT_EQ(at, QPoint(155, 140));
    EXPECT_EQ(name, defaultUserName());
    EXPECT_EQ(place, QPoint(155, 140));
}

TEST(UserDialog, ConfirmedNamesFollowTheTwentyByteRule)
{
    // Each case is typed into the box and confirmed with OK. For example, "ABC" is 3 bytes, so 17
    // blanks fill it to 20. "ABCDEFGHIJKLMNOPQRSあ" is 19 single bytes plus a 2-byte character, 21
    // bytes in all; cutting at byte 20 would split あ, so a blank takes its place.
    const NameCase cases[] = {
        {"ABC", "ABC                 "},
        // Eleven double-byte characters: the first ten fill the 20 bytes.
        {"あいうえおかきくけこさ", "あいうえおかきくけこ"},
        // Blanks are text: the edit box was not empty.
        {"   ", "                    "},
        // A cut through a double-byte character leaves a blank in its place.
        {"ABCDEFGHIJKLMNOPQRSあ", "ABCDEFGHIJKLMNOPQRS "},
    };
    for (const NameCase &c : cases) {
        TUserDlg dialog;
        UserNameBytes name = defaultUserName();
        QPoint place(155, 140);
        whileOpen(dialog, [&] {
            editBox(dialog)->setText(QString::fromUtf8(c.typed));
            // Moving the dialog before OK shows that an accepted edit writes the dialog's last
            // position back into place.
            dialog.move(300, 222);
            clickOk(dialog);
        });
        EXPECT_EQ(dialog.edit(name, place), QDialog::Accepted) << c.typed;
        EXPECT_EQ(nameText(name), c.expected) << c.typed;
        // The byte at UserNameLength, just past the name, stays a zero terminator whatever was
        // typed.
        EXPECT_EQ(name[UserNameLength], '\0');
        EXPECT_EQ(place, QPoint(300, 222)) << c.typed;
    }
}

TEST(UserDialog, AnEmptiedBoxOrACancelChangesNothing)
{
    // Each ending works on a fresh dialog opened on "Old". Four of them type "XYZ" first, so only
    // the way of closing decides whether the name changes.
    const std::function<void(TUserDlg &)> endings[] = {
        [](TUserDlg &d) {
            editBox(d)->clear();
            clickOk(d);
        },
        [](TUserDlg &d) {
            editBox(d)->setText(QStringLiteral("XYZ"));
            clickCancel(d);
        },
        [](TUserDlg &d) {
            editBox(d)->setText(QStringLiteral("XYZ"));
            d.close(); // the close box
        },
        [](TUserDlg &d) {
            editBox(d)->setText(QStringLiteral("XYZ"));
            // Escape on the edit box rejects the dialog the same way Cancel does.
            QTest::keyClick(editBox(d), Qt::Key_Escape);
        },
        // Enter on 中止 with the focus on it is that button's press, not OK's.
        [](TUserDlg &d) {
            editBox(d)->setText(QStringLiteral("XYZ"));
            auto *cancel = control<QPushButton>(&d, "BtnCan");
            cancel->setFocus();
            QTest::keyClick(cancel, Qt::Key_Return);
        },
    };
    for (const auto &end : endings) {
        TUserDlg dialog;
        UserNameBytes name = makeUserName("Old");
        QPoint place(155, 140);
        whileOpen(dialog, [&] {
            dialog.move(301, 202);
            end(dialog);
        });
        // The result is not checked, because the close box, Escape and Cancel need not all return
        // the same code. Only the untouched name and place matter here, even though each dialog
        // was moved to 301,202.
        dialog.edit(name, place);
        EXPECT_EQ(nameText(name), "Old                 ");
        EXPECT_EQ(place, QPoint(155, 140));
    }
}

TEST(UserDialog, EnterConfirmsAsOkDoes)
{
    // Both the main Return key and the keypad Enter key are tried.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        TUserDlg dialog;
        UserNameBytes name = makeUserName("Old");
        QPoint place(155, 140);
        whileOpen(dialog, [&] {
            editBox(dialog)->setText(QStringLiteral("New"));
            dialog.move(280, 190);
            QTest::keyClick(editBox(dialog), key);
        });
        EXPECT_EQ(dialog.edit(name, place), QDialog::Accepted);
        EXPECT_EQ(nameText(name), "New                 ");
        EXPECT_EQ(place, QPoint(280, 190));
        // Enter confirms although OK is not the default button, so OK keeps the look the layout
        // test expects (neither default nor autoDefault).
        EXPECT_FALSE(control<QPushButton>(&dialog, "BtnOk")->isDefault()) << "it looks as it did";
    }
}

namespace {

// The name box opened on `start` with the cursor at `cursor` (-1: all
// selected), `input` given to the edit box, then Enter: what the box showed,
// the dialog's result and the name it saved.
struct NameEntry {
    QString shown;
    int result = 0;
    std::string saved;
};

// Opens a fresh dialog whose name is built from the UTF-8 start converted to CP932 and padded. It
// places the cursor, runs input, records the box text before Enter, then presses Enter and returns
// the result and the saved name. The limit flag chooses whether the box stops typing at 20 bytes.
NameEntry enterName(const char *start, int cursor, const std::function<void(QLineEdit *)> &input, bool limit = true)
{
    TUserDlg dialog;
    dialog.setInputLimit(limit);
    UserNameBytes name = makeUserName(utf8ToCp932(start));
    QPoint place(155, 140);
    NameEntry entry;
    whileOpen(dialog, [&] {
        QLineEdit *edit = editBox(dialog);
        // With a negative cursor the whole text is selected, so the input replaces it instead of
        // being inserted.
        if (cursor < 0)
            edit->selectAll();
        else
            edit->setCursorPosition(cursor);
        input(edit);
        // The text is captured before Enter, so it shows what the box accepted rather than what
        // was saved.
        entry.shown = edit->text();
        QTest::keyClick(edit, Qt::Key_Return);
    });
    entry.result = dialog.edit(name, place);
    entry.saved = nameText(name);
    return entry;
}

} // namespace

// Typing stops at the 20 bytes a record holds; the blanks that pad the shown
// name after the cursor give way first.
TEST(UserDialog, TypingStopsAtTwentyBytes)
{
    // In the first case the start is 8 bytes of name plus 12 padding blanks, and the cursor sits
    // after ロ. Typing 20 letters consumes the 12 blanks, so only 12 letters fit, giving
    // "ヌガペロABCDEFGHIJKL". In the last case ｱ counts as 1 byte, so 18 letters plus ｱ make 19 bytes
    // and all of it fits.
    const struct {
        const char *start;
        int cursor; // -1: all selected
        const char *typed;
        const char *shown;
    } cases[] = {
        {"ヌガペロ            ", 4, "ABCDEFGHIJKLMNOPQRST", "ヌガペロABCDEFGHIJKL"},
        {"ヌガペロ            ", -1, "ABCDEFGHIJKLMNOPQRSTUV", "ABCDEFGHIJKLMNOPQRST"},
        {"Old", -1, "ABCDEFGHIJKLMNOPQRSあ", "ABCDEFGHIJKLMNOPQRS"},
        {"Old", -1, "ABCDEFGHIJKLMNOPQRｱ", "ABCDEFGHIJKLMNOPQRｱ"},
    };
    for (const auto &c : cases) {
        // Each character goes in as a Key_unknown event that carries only text, so the box gets it
        // as input-method text and not as a key with a meaning of its own.
        const NameEntry entry = enterName(c.start, c.cursor, [&](QLineEdit *edit) {
            // One key event per character, as an input method hands them over.
            for (const QChar ch : QString::fromUtf8(c.typed))
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        });
        EXPECT_EQ(entry.shown, QString::fromUtf8(c.shown)) << c.typed;
        // The saved record is the shown text padded with blanks to 20 CP932 bytes. For example,
        // "ABCDEFGHIJKLMNOPQRS" is 19 bytes and gains one blank, while "ヌガペロABCDEFGHIJKL" is
        // already 20 bytes and gains none.
        EXPECT_EQ(entry.saved, std::string(c.shown) + std::string(20 - utf8ToCp932(c.shown).size(), ' '));
    }
}

// Without the limit (Classic) the box takes any length and OK keeps the first 20 bytes.
TEST(UserDialog, WithoutTheLimitTypingGoesOnAndOkKeepsTwentyBytes)
{
    const struct {
        const char *typed;
        const char *saved;
    } cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUV", "ABCDEFGHIJKLMNOPQRST"},
        {"あいうえおかきくけこさ", "あいうえおかきくけこ"},
    };
    for (const auto &c : cases) {
        // The last argument false turns the input limit off, so the box holds every character
        // typed.
        const NameEntry entry = enterName(
            "ヌガペロ", -1,
            [&](QLineEdit *edit) {
                for (const QChar ch : QString::fromUtf8(c.typed))
                    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            },
            false);
        EXPECT_EQ(entry.shown, QString::fromUtf8(c.typed));
        // Both expected saves are exactly 20 bytes (20 letters, or ten 2-byte characters), so no
        // padding blanks follow them.
        EXPECT_EQ(entry.saved, c.saved);
    }
}

// A pasted name longer than a record holds is cut at 20 bytes, whole
// characters, as OK cuts a long name; the padding blanks after the cursor
// give way first, and what stood after the cursor stays.
TEST(UserDialog, APastedNameIsCutAtTwentyBytes)
{
    // In the last case the cursor sits before "Old", which must stay, so 17 of the 25 pasted
    // letters fit in front of it: "ABCDEFGHIJKLMNOPQOld". With 22 half-width kana of 1 byte each,
    // the first 20 are kept.
    const struct {
        const char *start;
        int cursor; // -1: all selected
        const char *pasted;
        const char *shown;
    } cases[] = {
        {"Old", -1, "ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRST"},
        {"Old", -1, "あいうえおかきくけこさ", "あいうえおかきくけこ"},
        {"Old", -1, "ABCDEFGHIJKLMNOPQRSあい", "ABCDEFGHIJKLMNOPQRS"},
        {"", 0, "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆ", "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄ"},
        {"ヌガペロ            ", 4, "ABCDEFGHIJKLMNOPQRSTU", "ヌガペロABCDEFGHIJKL"},
        {"Old", 0, "ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQOld"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pasted);
        const NameEntry entry = enterName(c.start, c.cursor, [&](QLineEdit *edit) {
            // The paste goes through the application clipboard, and whatever it held before is
            // replaced.
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        });
        EXPECT_EQ(entry.result, QDialog::Accepted);
        EXPECT_EQ(entry.shown, QString::fromUtf8(c.shown));
        EXPECT_EQ(entry.saved, std::string(c.shown) + std::string(20 - utf8ToCp932(c.shown).size(), ' '));
    }
}

TEST(UserDialog, RefusalNamesTheCharacterTheRecordsCannotHold)
{
    TUserDlg dialog;
    QStringList refusals;
    // The shower collects refusal texts in place of the message box, so Enter returns at once and
    // the test can go on.
    dialog.setRefusalShower([&](const QString &text) { refusals << text; });
    UserNameBytes name = defaultUserName();
    QPoint place(155, 140);
    whileOpen(dialog, [&] {
        // Two characters here cannot be stored, the escaped one and ü, but only the first of them
        // is named in the refusal.
        editBox(dialog)->setText(QString::fromUtf8("名前\xF0\x9F\x98\x80ü"));
        QTest::keyClick(editBox(dialog), Qt::Key_Return);
        // A refused name keeps the dialog open, so Cancel is needed to end the edit call.
        EXPECT_TRUE(dialog.isVisible());
        clickCancel(dialog);
    });
    dialog.edit(name, place);
    EXPECT_EQ(refusals, QStringList{QString::fromUtf8("「\xF0\x9F\x98\x80」は名前に保存できない文字です。")});
    EXPECT_EQ(name, defaultUserName());
}

// Without a shower of its own the dialog says it in a box of its own title.
TEST(UserDialog, RefusalInARealBoxKeepsTheDialogOpen)
{
    TUserDlg dialog;
    UserNameBytes name = defaultUserName();
    QPoint place(155, 140);
    QString boxTitle, boxText;
    bool stillOpen = false;
    whileOpen(dialog, [&] {
        editBox(dialog)->setText(QStringLiteral("Zoë"));
        // The refusal box is modal and blocks inside clickOk. A zero-delay timer fires from the
        // box's own event loop, reads the box and accepts it, so clickOk can return. An ASSERT
        // failing here leaves only this lambda.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            boxTitle = box->windowTitle();
            boxText = box->text();
            box->accept();
        });
        clickOk(dialog);
        // This is read right after the box has been dismissed, to show that the refusal did not
        // close the name dialog.
        stillOpen = dialog.isVisible();
        clickCancel(dialog);
    });
    dialog.edit(name, place);
    EXPECT_EQ(boxTitle, QStringLiteral("ユーザー名変更"));
    EXPECT_EQ(boxText, QStringLiteral("「ë」は名前に保存できない文字です。"));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(name, defaultUserName());
}

// The text typed and then cancelled in the first opening must not carry over. The second opening
// shows the name as it stands, "First".
TEST(UserDialog, EachOpeningStartsFromTheNameOfTheMoment)
{
    TUserDlg dialog;
    UserNameBytes name = makeUserName("First");
    QPoint place(10, 10);
    whileOpen(dialog, [&] {
        editBox(dialog)->setText(QStringLiteral("typed then cancelled"));
        clickCancel(dialog);
    });
    dialog.edit(name, place);
    QString shown;
    whileOpen(dialog, [&] {
        shown = editBox(dialog)->text();
        clickCancel(dialog);
    });
    dialog.edit(name, place);
    EXPECT_EQ(shown, QStringLiteral("First"));
}

// showAt opens the box at place and, like the name dialog, writes the position back only when OK
// closes it.
TEST(AboutDialog, ShowsItsTextsAndKeepsThePlaceOnlyThroughOk)
{
    TAboutBox about;
    QPoint place(150, 110);
    QStringList texts;
    QPoint at;
    whileOpen(about, [&] {
        for (const char *label : {"ProductName", "Version", "Copyright", "Comments"})
            texts << control<QLabel>(&about, label)->text();
        at = about.pos();
        about.move(260, 90);
        // Closing with the close box gives Rejected, so the move to 260,90 is lost.
        about.close();
    });
    EXPECT_EQ(about.showAt(place), QDialog::Rejected);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("バージョン情報"));
    EXPECT_EQ(at, QPoint(150, 110));
    EXPECT_EQ(texts.value(0), QStringLiteral("モザラン VIRUDU32.EXE"));
    EXPECT_EQ(texts.value(1), QStringLiteral("Version 2.5"));
    EXPECT_TRUE(texts.value(2).contains(QStringLiteral("モザラン開発チーム")));
    EXPECT_EQ(texts.value(3), QStringLiteral("パズルファンに捧ぐ"));
    EXPECT_EQ(place, QPoint(150, 110)); // the close box records nothing

    whileOpen(about, [&] {
        about.move(260, 90);
        control<QPushButton>(&about, "OKButton")->click();
    });
    EXPECT_EQ(about.showAt(place), QDialog::Accepted);
    EXPECT_EQ(place, QPoint(260, 90));
}

// Beyond its 32x32 size, only the two middle cells' silver colour and the total count of distinct
// colours are checked.
TEST(AboutDialog, ProgramPictureIsAColouredBoardAroundASilverBlock)
{
    const QImage picture = programPicture();
    ASSERT_EQ(picture.size(), QSize(32, 32));
    // The block sits in the middle four cells.
    EXPECT_EQ(picture.pixelColor(13, 13), QColor(192, 192, 192));
    EXPECT_EQ(picture.pixelColor(17, 17), QColor(192, 192, 192));
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            colours.insert(picture.pixel(x, y));
    // Twelve piece colours, the block and the outline.
    EXPECT_EQ(colours.size(), 14);
}

TEST(Help, TopicsNameTheirPageAndAnchor)
{
    // A topic maps to a page in the help resources, with the topic itself as the anchor. An
    // unknown topic falls back to the contents URL.
    EXPECT_EQ(helpTopicUrl(QStringLiteral("CONTENTS")), QUrl(QStringLiteral("qrc:/help/contents.html#CONTENTS")));
    EXPECT_EQ(helpTopicUrl(QStringLiteral("FILES")), QUrl(QStringLiteral("qrc:/help/files.html#FILES")));
    EXPECT_EQ(helpTopicUrl(QStringLiteral("NOSUCHTOPIC")), helpTopicUrl(QStringLiteral("CONTENTS")));
}

TEST(Help, OpensAtTheContentsAndEveryLinkLeadsToAPage)
{
    // Asking for a topic creates the help window. openHelpWindow then returns that window, or null
    // when none is open.
    showHelpTopic(QStringLiteral("CONTENTS"));
    HelpWindow *help = openHelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    QTextBrowser *browser = control<QTextBrowser>(help, "HelpBrowser");
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("モザラン ヘルプ 目次")));

    // Each topic shows its own page.
    struct Page {
        const char *topic;
        const char *heading;
    };
    const Page pages[] = {{"PLAY", "遊び方"}, {"COMMANDS", "ボタンとメニュー"}, {"FILES", "ファイルの置き場所"}};
    for (const Page &page : pages) {
        help->showTopic(QLatin1String(page.topic));
        EXPECT_EQ(browser->source(), helpTopicUrl(QLatin1String(page.topic)));
        EXPECT_TRUE(browser->toPlainText().contains(QString::fromUtf8(page.heading))) << page.topic;
    }
    // Every relative link of every page names a page that exists.
    const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+)"));
    for (const char *folder : {"", "en/"})
        for (const char *file : {"contents.html", "play.html", "commands.html", "files.html"}) {
            const QString dir = QStringLiteral(":/help/") + QLatin1String(folder);
            QFile f(dir + QLatin1String(file));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << folder << file;
            const QString html = QString::fromUtf8(f.readAll());
            for (auto it = link.globalMatch(html); it.hasNext();) {
                const QString target = it.next().captured(1);
                EXPECT_TRUE(QFile::exists(QDir::cleanPath(dir + target)))
                    << folder << file << " -> " << target.toStdString();
            }
        }
    // After the loop the browser still shows the last topic shown, FILES, whose page names the
    // data folder.
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("~/.local/share/mozaran")));

    // A second request brings the same window back to the contents.
    showHelpTopic(QStringLiteral("CONTENTS"));
    EXPECT_EQ(openHelpWindow(), help);
    EXPECT_EQ(browser->source(), helpTopicUrl(QStringLiteral("CONTENTS")));

    // quitHelp does not delete the window at once. Only after deferred deletions are delivered
    // does openHelpWindow give null.
    quitHelp();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openHelpWindow(), nullptr);
    // A second quit with no window open must pass without error.
    quitHelp(); // nothing open: harmless
}

TEST(DialogLayout, ControlsStandWhereTheyWereDesigned)
{
    TUserDlg user;
    TAboutBox about;
    const struct {
        const QWidget *dialog;
        const char *name;
        QRect geometry;
    } placed[] = {
        {&user, "EditUser", {8, 11, 241, 24}},     {&user, "BtnOk", {64, 46, 89, 33}},
        {&user, "BtnCan", {160, 46, 89, 33}},      {&about, "Panel1", {6, 6, 347, 147}},
        {&about, "ProgramIcon", {13, 13, 40, 40}}, {&about, "ProductName", {71, 11, 263, 24}},
        {&about, "Version", {71, 44, 263, 24}},    {&about, "Copyright", {13, 79, 324, 24}},
        {&about, "Comments", {13, 112, 324, 24}},  {&about, "OKButton", {123, 156, 102, 37}},
    };
    // Each control is checked against its designed rectangle. A name not found is skipped by this
    // loop.
    for (const auto &p : placed)
        if (const QWidget *widget = control(p.dialog, p.name)) {
            EXPECT_EQ(widget->geometry(), p.geometry) << p.name;
        }
    // The labels and the picture lie on the panel, whose corner their places count from.
    for (const char *name : {"ProgramIcon", "ProductName", "Version", "Copyright", "Comments"})
        EXPECT_EQ(control(&about, name)->parentWidget(), control(&about, "Panel1")) << name;
    EXPECT_EQ(user.size(), QSize(259, 92));
    EXPECT_EQ(about.size(), QSize(356, 200));
    auto *ok = control<QPushButton>(&user, "BtnOk");
    auto *cancel = control<QPushButton>(&user, "BtnCan");
    auto *edit = control<QLineEdit>(&user, "EditUser");
    const QWidget *version = control(&about, "Version");
    ASSERT_TRUE(ok && cancel && edit && version);
    EXPECT_EQ(ok->text(), QStringLiteral("決定(&O)"));
    EXPECT_EQ(cancel->text(), QStringLiteral("中止(&C)"));
    EXPECT_EQ(user.palette().color(QPalette::Window), QColor(0, 128, 0));
    EXPECT_EQ(QFontInfo(edit->font()).family(), QStringLiteral("IPAMincho"));
    EXPECT_EQ(edit->font().pixelSize(), 16);
    EXPECT_EQ(version->font().pixelSize(), 17);
    // Neither button is default or autoDefault, so Enter handling comes from the dialog itself, as
    // EnterConfirmsAsOkDoes expects.
    EXPECT_FALSE(ok->isDefault() || ok->autoDefault());
    EXPECT_FALSE(cancel->isDefault() || cancel->autoDefault());
}
