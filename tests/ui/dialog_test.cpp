// The user-name and version dialogs driven as a player would, and the help window.
#include "files/cp932.h"
#include "files/settings.h"
#include "ui/AboutM.h"
#include "ui/Users.h"
#include "ui/help.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace mozaran;

namespace {

// Runs `act` once the modal dialog's own event loop is running.
void whileOpen(QDialog &dialog, std::function<void()> act)
{
    QTimer::singleShot(0, &dialog, [&dialog, act] {
        ASSERT_TRUE(dialog.isVisible());
        ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
        act();
    });
}

std::string nameText(const UserNameBytes &name) { return cp932ToUtf8(userNameText(name)); }

struct NameCase {
    const char *typed;
    const char *expected; // the 20 bytes as UTF-8
};

} // namespace

TEST(UserDialog, ShowsTheNameWithItsTrailingBlanksAtTheRememberedPlace)
{
    TUserDlg dialog;
    UserNameBytes name = defaultUserName();
    std::int32_t left = 155, top = 140;
    QString shown;
    QPoint at;
    whileOpen(dialog, [&] {
        shown = dialog.EditUser->text();
        at = dialog.pos();
        dialog.BtnCan->click();
    });
    EXPECT_EQ(dialog.edit(name, left, top), QDialog::Rejected);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ユーザー名変更"));
    EXPECT_EQ(shown, QStringLiteral("ヌガペロ            "));
    EXPECT_EQ(at, QPoint(155, 140));
    EXPECT_EQ(name, defaultUserName());
}

TEST(UserDialog, ConfirmedNamesFollowTheTwentyByteRule)
{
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
        std::int32_t left = 155, top = 140;
        whileOpen(dialog, [&] {
            dialog.EditUser->setText(QString::fromUtf8(c.typed));
            dialog.move(300, 222);
            dialog.BtnOk->click();
        });
        EXPECT_EQ(dialog.edit(name, left, top), QDialog::Accepted) << c.typed;
        EXPECT_EQ(nameText(name), c.expected) << c.typed;
        EXPECT_EQ(name[UserNameLength], '\0');
        EXPECT_EQ(left, 300) << c.typed;
        EXPECT_EQ(top, 222) << c.typed;
    }
}

TEST(UserDialog, AnEmptiedBoxOrACancelChangesNothing)
{
    const std::function<void(TUserDlg &)> endings[] = {
        [](TUserDlg &d) {
            d.EditUser->clear();
            d.BtnOk->click();
        },
        [](TUserDlg &d) {
            d.EditUser->setText(QStringLiteral("XYZ"));
            d.BtnCan->click();
        },
        [](TUserDlg &d) {
            d.EditUser->setText(QStringLiteral("XYZ"));
            d.close(); // the close box
        },
        [](TUserDlg &d) {
            d.EditUser->setText(QStringLiteral("XYZ"));
            QTest::keyClick(d.EditUser, Qt::Key_Escape);
        },
        // Enter on 中止 with the focus on it is that button's press, not OK's.
        [](TUserDlg &d) {
            d.EditUser->setText(QStringLiteral("XYZ"));
            d.BtnCan->setFocus();
            QTest::keyClick(d.BtnCan, Qt::Key_Return);
        },
    };
    for (const auto &end : endings) {
        TUserDlg dialog;
        UserNameBytes name = makeUserName("Old");
        std::int32_t left = 155, top = 140;
        whileOpen(dialog, [&] {
            dialog.move(301, 202);
            end(dialog);
        });
        dialog.edit(name, left, top);
        EXPECT_EQ(nameText(name), "Old                 ");
        EXPECT_EQ(left, 155);
        EXPECT_EQ(top, 140);
    }
}

TEST(UserDialog, EnterConfirmsAsOkDoes)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        TUserDlg dialog;
        UserNameBytes name = makeUserName("Old");
        std::int32_t left = 155, top = 140;
        whileOpen(dialog, [&] {
            dialog.EditUser->setText(QStringLiteral("New"));
            dialog.move(280, 190);
            QTest::keyClick(dialog.EditUser, key);
        });
        EXPECT_EQ(dialog.edit(name, left, top), QDialog::Accepted);
        EXPECT_EQ(nameText(name), "New                 ");
        EXPECT_EQ(QPoint(left, top), QPoint(280, 190));
        EXPECT_FALSE(dialog.BtnOk->isDefault()) << "it looks as it did";
    }
}

// Typing stops at the 20 bytes a record holds; the blanks that pad the shown
// name after the cursor give way first.
TEST(UserDialog, TypingStopsAtTwentyBytes)
{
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
        TUserDlg dialog;
        UserNameBytes name = makeUserName(utf8ToCp932(c.start));
        std::int32_t left = 155, top = 140;
        QString shown;
        whileOpen(dialog, [&] {
            if (c.cursor < 0)
                dialog.EditUser->selectAll();
            else
                dialog.EditUser->setCursorPosition(c.cursor);
            // One key event per character, as an input method hands them over.
            for (const QChar ch : QString::fromUtf8(c.typed))
                QTest::sendKeyEvent(QTest::Click, dialog.EditUser, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            shown = dialog.EditUser->text();
            QTest::keyClick(dialog.EditUser, Qt::Key_Return);
        });
        dialog.edit(name, left, top);
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(nameText(name), std::string(c.shown) + std::string(20 - utf8ToCp932(c.shown).size(), ' '));
    }
}

// A pasted name longer than a record holds is cut at 20 bytes, whole
// characters, as OK cuts a long name; the padding blanks after the cursor
// give way first, and what stood after the cursor stays.
TEST(UserDialog, APastedNameIsCutAtTwentyBytes)
{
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
        TUserDlg dialog;
        UserNameBytes name = makeUserName(utf8ToCp932(c.start));
        std::int32_t left = 155, top = 140;
        QString shown;
        whileOpen(dialog, [&] {
            if (c.cursor < 0)
                dialog.EditUser->selectAll();
            else
                dialog.EditUser->setCursorPosition(c.cursor);
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
            QTest::keyClick(dialog.EditUser, Qt::Key_V, Qt::ControlModifier);
            shown = dialog.EditUser->text();
            QTest::keyClick(dialog.EditUser, Qt::Key_Return);
        });
        EXPECT_EQ(dialog.edit(name, left, top), QDialog::Accepted);
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
        EXPECT_EQ(nameText(name), std::string(c.shown) + std::string(20 - utf8ToCp932(c.shown).size(), ' '));
    }
}

TEST(UserDialog, RefusalNamesTheCharacterTheRecordsCannotHold)
{
    TUserDlg dialog;
    QStringList refusals;
    dialog.showRefusal = [&](const QString &text) { refusals << text; };
    UserNameBytes name = defaultUserName();
    std::int32_t left = 155, top = 140;
    whileOpen(dialog, [&] {
        dialog.EditUser->setText(QString::fromUtf8("名前\xF0\x9F\x98\x80ü"));
        QTest::keyClick(dialog.EditUser, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        dialog.BtnCan->click();
    });
    dialog.edit(name, left, top);
    EXPECT_EQ(refusals, QStringList{QString::fromUtf8("「\xF0\x9F\x98\x80」は名前に保存できない文字です。")});
    EXPECT_EQ(name, defaultUserName());
}

TEST(UserDialog, EachOpeningStartsFromTheNameOfTheMoment)
{
    TUserDlg dialog;
    UserNameBytes name = makeUserName("First");
    std::int32_t left = 10, top = 10;
    whileOpen(dialog, [&] {
        dialog.EditUser->setText(QStringLiteral("typed then cancelled"));
        dialog.BtnCan->click();
    });
    dialog.edit(name, left, top);
    QString shown;
    whileOpen(dialog, [&] {
        shown = dialog.EditUser->text();
        dialog.BtnCan->click();
    });
    dialog.edit(name, left, top);
    EXPECT_EQ(shown, QStringLiteral("First               "));
}

TEST(AboutDialog, ShowsItsTextsAndKeepsThePlaceOnlyThroughOk)
{
    TAboutBox about;
    std::int32_t left = 150, top = 110;
    QStringList texts;
    QPoint at;
    whileOpen(about, [&] {
        texts = {about.ProductName->text(), about.Version->text(), about.Copyright->text(), about.Comments->text()};
        at = about.pos();
        about.move(260, 90);
        about.close();
    });
    EXPECT_EQ(about.showAt(left, top), QDialog::Rejected);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("バージョン情報"));
    EXPECT_EQ(at, QPoint(150, 110));
    EXPECT_EQ(texts.value(0), QStringLiteral("モザラン VIRUDU32.EXE"));
    EXPECT_EQ(texts.value(1), QStringLiteral("Version 2.5"));
    EXPECT_TRUE(texts.value(2).contains(QStringLiteral("モザラン開発チーム")));
    EXPECT_EQ(texts.value(3), QStringLiteral("パズルファンに捧ぐ"));
    EXPECT_EQ(left, 150); // the close box records nothing
    EXPECT_EQ(top, 110);

    whileOpen(about, [&] {
        about.move(260, 90);
        about.OKButton->click();
    });
    EXPECT_EQ(about.showAt(left, top), QDialog::Accepted);
    EXPECT_EQ(left, 260);
    EXPECT_EQ(top, 90);
}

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
    EXPECT_EQ(helpTopicUrl(QStringLiteral("CONTENTS")), QUrl(QStringLiteral("qrc:/help/contents.html#CONTENTS")));
    EXPECT_EQ(helpTopicUrl(QStringLiteral("FILES")), QUrl(QStringLiteral("qrc:/help/files.html#FILES")));
    EXPECT_EQ(helpTopicUrl(QStringLiteral("NOSUCHTOPIC")), helpTopicUrl(QStringLiteral("CONTENTS")));
}

TEST(Help, OpensAtTheContentsAndEveryLinkLeadsToAPage)
{
    showHelpTopic(QStringLiteral("CONTENTS"));
    HelpWindow *help = openHelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    QTextBrowser *browser = help->browser();
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("モザラン ヘルプ 目次")));

    struct Page {
        const char *topic;
        const char *heading;
    };
    const Page pages[] = {{"PLAY", "遊び方"}, {"COMMANDS", "ボタンとメニュー"}, {"FILES", "ファイルの置き場所"}};
    for (const Page &page : pages) {
        const QUrl url = helpTopicUrl(QLatin1String(page.topic));
        browser->setSource(url);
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
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("~/.local/share/mozaran")));

    // A second request brings the same window back to the contents.
    showHelpTopic(QStringLiteral("CONTENTS"));
    EXPECT_EQ(openHelpWindow(), help);
    EXPECT_EQ(browser->source(), helpTopicUrl(QStringLiteral("CONTENTS")));

    quitHelp();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openHelpWindow(), nullptr);
    quitHelp(); // nothing open: harmless
}

TEST(DialogLayout, ControlsStandWhereTheyWereDesigned)
{
    TUserDlg user;
    TAboutBox about;
    struct Placed {
        const QWidget *widget;
        QRect geometry;
    };
    const Placed placed[] = {
        {user.EditUser, {8, 11, 241, 24}},      {user.BtnOk, {64, 46, 89, 33}},
        {user.BtnCan, {160, 46, 89, 33}},       {about.Panel1, {6, 6, 347, 147}},
        {about.ProgramIcon, {13, 13, 40, 40}},  {about.ProductName, {71, 11, 263, 24}},
        {about.Version, {71, 44, 263, 24}},     {about.Copyright, {13, 79, 324, 24}},
        {about.Comments, {13, 112, 324, 24}},   {about.OKButton, {123, 156, 102, 37}},
    };
    for (const Placed &p : placed)
        EXPECT_EQ(p.widget->geometry(), p.geometry) << p.widget->metaObject()->className();
    EXPECT_EQ(user.size(), QSize(259, 92));
    EXPECT_EQ(about.size(), QSize(356, 200));
    EXPECT_EQ(user.BtnOk->text(), QStringLiteral("決定(&O)"));
    EXPECT_EQ(user.BtnCan->text(), QStringLiteral("中止(&C)"));
    EXPECT_EQ(user.palette().color(QPalette::Window), QColor(0, 128, 0));
    EXPECT_EQ(QFontInfo(user.EditUser->font()).family(), QStringLiteral("IPAMincho"));
    EXPECT_EQ(user.EditUser->font().pixelSize(), 16);
    EXPECT_EQ(about.Version->font().pixelSize(), 17);
    EXPECT_FALSE(user.BtnOk->isDefault() || user.BtnOk->autoDefault());
    EXPECT_FALSE(user.BtnCan->isDefault() || user.BtnCan->autoDefault());
}
