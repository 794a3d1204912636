// The user-name, version and help commands of the main window.
#include "tests/ui/dialog_driver.h"
#include "tests/ui/window_fixture.h"

#include "files/answer_record.h"
#include "files/cp932.h"
#include "files/settings.h"
#include "ui/AboutM.h"
#include "ui/Users.h"
#include "ui/help.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace mozaran;
using mozaran::testing::control;
using mozaran::testing::ModalWatch;
using mozaran::testing::WindowFixture;

namespace {

// The modal dialog that showed is the main window's own, by the name it carries.
void expectOwnDialog(WindowFixture &w, QWidget *modal, const char *name)
{
    // The dialog is identified by its object name, and its parent must be the main form, so it
    // opens over that window.
    EXPECT_EQ(modal->objectName(), QString::fromLatin1(name));
    EXPECT_EQ(modal->parentWidget(), w.form.get());
}

void click(QWidget *dialog, const char *button)
{
    // Does nothing when the button is not found, leaving the dialog open so that the caller's own
    // checks report it.
    if (auto *b = control<QPushButton>(dialog, button))
        b->click();
}

} // namespace

// The button opens it; the menu item opens it again where OK left it, in the next run too.
TEST(UserCommand, ShowsTheNameAndKeepsAConfirmedOneForTheNextRun)
{
    // The fixture starts with a prompt message, which opening the name dialog is expected to
    // clear.
    WindowFixture w;
    ASSERT_FALSE(w.message().isEmpty()) << "the start prompt, which the command empties";
    QString shown;
    {
        // ModalWatch runs its handler on each modal widget that shows and counts them in seen. Its
        // scope ends before the second window's watch begins.
        ModalWatch watch([&](QWidget *dialog) {
            expectOwnDialog(w, dialog, "UserDlg");
            auto *edit = control<QLineEdit>(dialog, "EditUser");
            ASSERT_NE(edit, nullptr);
            shown = edit->text();
            edit->setText(QStringLiteral("ABC"));
            dialog->move(222, 111);
            click(dialog, "BtnOk");
        });
        w.click("BtnUty");
        EXPECT_EQ(watch.seen, 1);
    }
    EXPECT_EQ(shown, QStringLiteral("ヌガペロ"));
    EXPECT_TRUE(w.message().isEmpty());
    EXPECT_EQ(userNameText(w.form->game().userName()), "ABC                 ");
    // Closing the window writes the settings file, and it is read back here. The confirmed name
    // and the position OK left are both stored.
    const Settings s = w.closeAndReadSettings();
    EXPECT_EQ(userNameText(s.UserName), "ABC                 ");
    EXPECT_EQ(QPoint(s.UserDlgLeft, s.UserDlgTop), QPoint(222, 111));

    // A new form in the same scratch folder reads the file just written. The menu command then
    // opens the dialog at 222,111 with "ABC", its padding trimmed.
    w.form = std::make_unique<TMainForm>(&w.prompter);
    EXPECT_EQ(userNameText(w.form->game().userName()), "ABC                 ");
    QPoint at;
    QString shownAgain;
    ModalWatch watch([&](QWidget *dialog) {
        at = dialog->pos();
        if (auto *edit = control<QLineEdit>(dialog, "EditUser"))
            shownAgain = edit->text();
        click(dialog, "BtnCan");
    });
    w.trigger(Command::User);
    EXPECT_EQ(watch.seen, 1);
    EXPECT_EQ(at, QPoint(222, 111));
    EXPECT_EQ(shownAgain, QStringLiteral("ABC"));
}

TEST(UserCommand, CancelKeepsNameAndPlace)
{
    WindowFixture w;
    ModalWatch watch([&](QWidget *dialog) {
        if (auto *edit = control<QLineEdit>(dialog, "EditUser"))
            edit->setText(QStringLiteral("XYZ"));
        dialog->move(300, 300);
        click(dialog, "BtnCan");
    });
    w.click("BtnUty");
    EXPECT_EQ(watch.seen, 1);
    // Cancel keeps the default name and the default place, 155,140, both in the window and in the
    // file written on closing.
    EXPECT_EQ(userNameText(w.form->game().userName()), userNameText(defaultUserName()));
    const Settings s = w.closeAndReadSettings();
    EXPECT_EQ(s.UserName, defaultUserName());
    EXPECT_EQ(QPoint(s.UserDlgLeft, s.UserDlgTop), QPoint(155, 140));
}

// Until the player has a name of their own, saves go under the default name of
// the language shown, and the analysis' under its name there; a name confirmed
// in the dialog, or read from the settings file, stays whatever the language.
TEST(UserCommand, TheGamesOwnNamesFollowTheLanguageAndThePlayersNameStays)
{
    // The language change is posted, so posted LanguageChange events are sent at once for the
    // names to follow before the checks.
    auto speak = [](TMainForm &f, LanguageChoice choice) {
        f.chooseLanguage(choice);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    };
    auto nameOf = [](const char *utf8) { return makeUserName(utf8ToCp932(utf8)); };
    // The name dialog, answered by `answer` once it shows.
    auto nameDialog = [](WindowFixture &w, std::function<void(QWidget *)> answer) {
        ModalWatch watch(std::move(answer));
        w.trigger(Command::User);
        EXPECT_EQ(watch.seen, 1);
    };
    {
        WindowFixture w; // no settings file
        TMainForm &f = *w.form;
        speak(f, LanguageChoice::English);
        EXPECT_EQ(f.game().userName(), nameOf("Player"));
        EXPECT_EQ(f.game().analysisName(), nameOf("Robo-Pal"));
        // Neither a cancel nor an emptied box gives a name.
        nameDialog(w, [](QWidget *dialog) { click(dialog, "BtnCan"); });
        nameDialog(w, [](QWidget *dialog) {
            if (auto *edit = control<QLineEdit>(dialog, "EditUser"))
                edit->clear();
            click(dialog, "BtnOk");
        });
        // After a cancel and an emptied box the player still has no name of their own, so Japanese
        // brings back the Japanese defaults for both names.
        speak(f, LanguageChoice::Japanese);
        EXPECT_EQ(f.game().userName(), defaultUserName());
        EXPECT_EQ(f.game().analysisName(), solverCompleterName());

        // Confirming a name equal to the Japanese default still makes it the player's. English
        // then keeps it, while the analysis name alone follows the language.
        nameDialog(w, [](QWidget *dialog) {
            if (auto *edit = control<QLineEdit>(dialog, "EditUser"))
                edit->setText(QStringLiteral("ヌガペロ"));
            click(dialog, "BtnOk");
        });
        speak(f, LanguageChoice::English);
        EXPECT_EQ(f.game().userName(), defaultUserName());
        EXPECT_EQ(f.game().analysisName(), nameOf("Robo-Pal"));
        // The choice goes back to Auto before the window closes and writes its settings.
        speak(f, LanguageChoice::Auto);
    }
    {
        // A first run in Japanese writes its default name, which the next run reads as the player's.
        WindowFixture w;
        // The first run closes in Japanese and writes the default name to the file. The second run
        // reads it as the player's own name, so switching to English keeps it.
        w.form->close();
        w.form = std::make_unique<TMainForm>(&w.prompter);
        speak(*w.form, LanguageChoice::English);
        EXPECT_EQ(w.form->game().userName(), defaultUserName());
        speak(*w.form, LanguageChoice::Auto);
    }
}

TEST(AboutCommand, OpensAtStartAndKeepsThePlaceOnlyThroughOk)
{
    WindowFixture w;
    // The version button works in the opening state, and the first opening uses the default place,
    // 150,110.
    ASSERT_EQ(w.form->game().playState(), psChooseBlock);
    ASSERT_FALSE(w.message().isEmpty()) << "the start prompt, which the command empties";
    QString product;
    QPoint at;
    {
        ModalWatch watch([&](QWidget *dialog) {
            expectOwnDialog(w, dialog, "AboutBox");
            if (auto *label = control<QLabel>(dialog, "ProductName"))
                product = label->text();
            at = dialog->pos();
            dialog->move(70, 80);
            click(dialog, "OKButton");
        });
        w.click("BtnAbort");
        EXPECT_EQ(watch.seen, 1);
    }
    EXPECT_EQ(product, QStringLiteral("モザラン VIRUDU32.EXE"));
    EXPECT_EQ(at, QPoint(150, 110));
    EXPECT_TRUE(w.message().isEmpty());

    // The close box records nothing: the next opening is where OK left it.
    QPoint atAgain;
    // Both loop passes move the dialog and then close it with the close box. Each opening is still
    // at 70,80, where OK last left it, and the file keeps that too.
    for (int i = 0; i < 2; ++i) {
        ModalWatch watch([&](QWidget *dialog) {
            atAgain = dialog->pos();
            dialog->move(5, 5);
            dialog->close();
        });
        w.trigger(Command::ShowAbout);
        EXPECT_EQ(watch.seen, 1);
        EXPECT_EQ(atAgain, QPoint(70, 80));
    }
    const Settings s = w.closeAndReadSettings();
    EXPECT_EQ(QPoint(s.AbotDlgLeft, s.AbotDlgTop), QPoint(70, 80));
}

TEST(AboutCommand, DialogsStayShutWhileTheXIsChosenOrAPieceIsDragged)
{
    WindowFixture w;
    // A watch without a handler only counts dialogs, so a dialog that showed would show up in seen
    // instead of hanging the test.
    ModalWatch watch(nullptr);
    auto tryEveryWay = [&] {
        w.click("BtnAbort");
        w.trigger(Command::ShowAbout);
        w.click("BtnUty");
        w.trigger(Command::User);
        QCoreApplication::processEvents();
    };
    // The cell at 3,3 chooses a block position and moves the game to placing the X.
    w.pressCell(3, 3); // block position 1
    ASSERT_EQ(w.form->game().playState(), psPlaceX);
    const QString placeX = w.message();
    ASSERT_FALSE(placeX.isEmpty());
    tryEveryWay();
    // The refused commands also leave the message unchanged.
    EXPECT_EQ(w.message(), placeX);

    w.pressCell(2, 2);
    w.reach(psDragging);
    ASSERT_TRUE(w.form->game().dragActive());
    const QString dragging = w.message();
    tryEveryWay();
    EXPECT_EQ(watch.seen, 0);
    EXPECT_EQ(w.message(), dragging);
    EXPECT_TRUE(w.form->game().dragActive()) << "the drag goes on";
}

TEST(HelpCommand, OpensInEveryStateAndClosesWithTheProgram)
{
    WindowFixture w;
    // Each entry moves the game one state further: choosing a block, placing the X, then dragging.
    // The states build on each other in this order.
    const std::function<void()> enterStates[] = {
        [] {},                      // psChooseBlock
        [&] { w.pressCell(3, 3); }, // psPlaceX
        [&] {
            w.pressCell(2, 2);
            w.reach(psDragging);
            ASSERT_TRUE(w.form->game().dragActive());
        },
    };
    bool viaMenu = false;
    for (const auto &enter : enterStates) {
        enter();
        // The help window is quit and deleted first, so each command must open a new window.
        quitHelp();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(openHelpWindow(), nullptr);
        const QString before = w.message();
        // The button and the menu item take turns from one state to the next.
        viaMenu ? w.trigger(Command::Help) : w.click("BtnHelp");
        viaMenu = !viaMenu;
        ASSERT_NE(openHelpWindow(), nullptr) << int(w.form->game().playState());
        EXPECT_TRUE(openHelpWindow()->isVisible());
        if (auto *browser = control<QTextBrowser>(openHelpWindow(), "HelpBrowser")) {
            EXPECT_EQ(browser->source(), helpTopicUrl(QStringLiteral("CONTENTS")));
        }
        // Opening help changes neither the message nor, as checked after the loop, the drag in
        // progress.
        EXPECT_EQ(w.message(), before);
    }
    EXPECT_TRUE(w.form->game().dragActive()) << "the help leaves the drag alone";

    HelpWindow *help = openHelpWindow();
    // Closing the main form also ends the help window, once deferred deletions are delivered.
    w.form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openHelpWindow(), nullptr);
    EXPECT_NE(help, nullptr);
}

// A dialog whose saved place lies off every screen opens on the primary one;
// closed with its OK button, it records the place where it stood.
TEST(DialogPlaces, AnOffScreenPlaceOpensOnTheScreenWhereOkRecordsIt)
{
    const QRect primary = QGuiApplication::primaryScreen()->availableGeometry();
    // The point lies 4000 pixels past the right and bottom edges of the primary screen's available
    // area, so it is off every screen placed around it.
    const QPoint far(primary.right() + 4000, primary.bottom() + 4000);
    const std::string x = std::to_string(far.x()), y = std::to_string(far.y());
    // The saved places are written as a [Point] section with CRLF line ends, giving both dialogs
    // the same far position.
    const std::string ini =
        "[Point]\r\nUserDlgLeft=" + x + "\r\nUserDlgTop=" + y + "\r\nAbotDlgLeft=" + x + "\r\nAbotDlgTop=" + y + "\r\n";
    WindowFixture w(ini.c_str());
    const struct {
        const char *what;
        const char *button, *ok;
    } dialogs[] = {
        {"user name", "BtnUty", "BtnOk"},
        {"version", "BtnAbort", "OKButton"},
    };
    QPoint at[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(dialogs[i].what);
        ModalWatch watch([&](QWidget *dialog) {
            // The frame's top-left corner is used, since this is the point recorded in the
            // settings read back below.
            at[i] = dialog->frameGeometry().topLeft();
            click(dialog, dialogs[i].ok);
        });
        w.click(dialogs[i].button);
        EXPECT_EQ(watch.seen, 1);
        EXPECT_TRUE(primary.contains(at[i])) << at[i].x() << "," << at[i].y();
    }
    const Settings s = w.closeAndReadSettings();
    EXPECT_EQ(QPoint(s.UserDlgLeft, s.UserDlgTop), at[0]);
    EXPECT_EQ(QPoint(s.AbotDlgLeft, s.AbotDlgTop), at[1]);
}
