// The user-name, version and help commands of the main window.
#include "tests/ui/window_fixture.h"

#include "files/cp932.h"
#include "files/settings.h"
#include "files/answer_record.h"
#include "ui/AboutM.h"
#include "ui/Users.h"
#include "ui/help.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace mozaran;
using mozaran::testing::WindowFixture;

namespace {

// Runs `act` on the first modal dialog that opens within the next command; a
// dialog nobody expected is closed again so that a failing test cannot hang.
class ModalWatch {
public:
    explicit ModalWatch(std::function<void(QWidget *)> act) : m_act(std::move(act))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                ++seen;
                m_timer.stop();
                if (m_act)
                    m_act(modal);
                if (modal->isVisible())
                    modal->close();
            }
        });
        m_timer.start(0);
    }
    int seen = 0;

private:
    std::function<void(QWidget *)> m_act;
    QTimer m_timer;
};

} // namespace

TEST(UserCommand, ShowsTheNameAndKeepsAConfirmedOneForTheNextRun)
{
    WindowFixture w;
    QString shown;
    {
        ModalWatch watch([&](QWidget *) {
            TUserDlg *dialog = w.form->UserDlg;
            shown = dialog->EditUser->text();
            dialog->EditUser->setText(QStringLiteral("ABC"));
            dialog->move(222, 111);
            dialog->BtnOk->click();
        });
        w.form->ShowMessage(QStringLiteral("消える"));
        w.form->BtnUtyClick();
        EXPECT_EQ(watch.seen, 1);
    }
    EXPECT_EQ(shown, QStringLiteral("ヌガペロ            "));
    EXPECT_TRUE(w.form->Message().isEmpty());
    EXPECT_EQ(userNameText(w.form->game().userName()), "ABC                 ");
    EXPECT_EQ(w.form->UserDlgLeft, 222);
    EXPECT_EQ(w.form->UserDlgTop, 111);

    w.form->close();
    w.form = std::make_unique<TMainForm>(&w.prompter);
    EXPECT_EQ(userNameText(w.form->game().userName()), "ABC                 ");
    QPoint at;
    ModalWatch watch([&](QWidget *dialog) {
        at = dialog->pos();
        w.form->UserDlg->BtnCan->click();
    });
    w.form->mnuUserClick();
    EXPECT_EQ(at, QPoint(222, 111));
}

TEST(UserCommand, CancelKeepsNameAndPlace)
{
    WindowFixture w;
    ModalWatch watch([&](QWidget *) {
        w.form->UserDlg->EditUser->setText(QStringLiteral("XYZ"));
        w.form->UserDlg->move(300, 300);
        w.form->UserDlg->BtnCan->click();
    });
    w.form->BtnUtyClick();
    EXPECT_EQ(watch.seen, 1);
    EXPECT_EQ(userNameText(w.form->game().userName()), userNameText(defaultUserName()));
    EXPECT_EQ(w.form->UserDlgLeft, 155);
    EXPECT_EQ(w.form->UserDlgTop, 140);
}

// Until the player has a name of their own, saves go under the default name of
// the language shown, and the analysis' under its name there; a name confirmed
// in the dialog, or read from the settings file, stays whatever the language.
TEST(UserCommand, TheGamesOwnNamesFollowTheLanguageAndThePlayersNameStays)
{
    auto speak = [](QAction *language) {
        language->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    };
    auto nameOf = [](const char *utf8) { return makeUserName(utf8ToCp932(utf8)); };
    {
        WindowFixture w; // no settings file
        TMainForm &f = *w.form;
        speak(f.mnuLanguageEn);
        EXPECT_EQ(f.game().userName(), nameOf("Player"));
        EXPECT_EQ(f.game().analysisName(), nameOf("Robo-Pal"));
        // Neither a cancel nor an emptied box gives a name.
        {
            ModalWatch watch([&](QWidget *) { f.UserDlg->BtnCan->click(); });
            f.User();
        }
        {
            ModalWatch watch([&](QWidget *) {
                f.UserDlg->EditUser->clear();
                f.UserDlg->BtnOk->click();
            });
            f.User();
        }
        speak(f.mnuLanguageJa);
        EXPECT_EQ(f.game().userName(), defaultUserName());
        EXPECT_EQ(f.game().analysisName(), solverCompleterName());

        ModalWatch watch([&](QWidget *) {
            f.UserDlg->EditUser->setText(QStringLiteral("ヌガペロ"));
            f.UserDlg->BtnOk->click();
        });
        f.User();
        speak(f.mnuLanguageEn);
        EXPECT_EQ(f.game().userName(), defaultUserName());
        EXPECT_EQ(f.game().analysisName(), nameOf("Robo-Pal"));
        speak(f.mnuLanguageAuto);
    }
    {
        // A first run in Japanese writes its default name, which the next run reads as the player's.
        WindowFixture w;
        w.form->close();
        w.form = std::make_unique<TMainForm>(&w.prompter);
        speak(w.form->mnuLanguageEn);
        EXPECT_EQ(w.form->game().userName(), defaultUserName());
        speak(w.form->mnuLanguageAuto);
    }
}

TEST(AboutCommand, OpensAtStartAndKeepsThePlaceOnlyThroughOk)
{
    WindowFixture w;
    ASSERT_EQ(w.form->game().playState(), psChooseBlock);
    QString product;
    QPoint at;
    {
        ModalWatch watch([&](QWidget *) {
            product = w.form->AboutBox->ProductName->text();
            at = w.form->AboutBox->pos();
            w.form->AboutBox->move(70, 80);
            w.form->AboutBox->OKButton->click();
        });
        w.form->ShowMessage(QStringLiteral("消える"));
        w.form->BtnAbortClick();
        EXPECT_EQ(watch.seen, 1);
    }
    EXPECT_EQ(product, QStringLiteral("モザラン VIRUDU32.EXE"));
    EXPECT_EQ(at, QPoint(150, 110));
    EXPECT_TRUE(w.form->Message().isEmpty());
    EXPECT_EQ(w.form->AbotDlgLeft, 70);
    EXPECT_EQ(w.form->AbotDlgTop, 80);

    ModalWatch watch([&](QWidget *) {
        w.form->AboutBox->move(5, 5);
        w.form->AboutBox->close();
    });
    w.form->mnuAbortClick();
    EXPECT_EQ(watch.seen, 1);
    EXPECT_EQ(w.form->AbotDlgLeft, 70);
}

TEST(AboutCommand, DialogsStayShutWhileTheXIsChosenOrAPieceIsDragged)
{
    WindowFixture w;
    w.pressCell(3, 3); // block position 1
    ASSERT_EQ(w.form->game().playState(), psPlaceX);
    w.form->ShowMessage(QStringLiteral("そのまま"));
    ModalWatch watch(nullptr);
    w.form->BtnAbortClick();
    w.form->mnuAbortClick();
    w.form->ShowAbout();
    w.form->BtnUtyClick();
    w.form->User();
    w.pressCell(2, 2);
    w.reach(psDragging);
    ASSERT_TRUE(w.form->game().dragActive());
    w.form->ShowMessage(QStringLiteral("そのまま"));
    w.form->BtnAbortClick();
    w.form->BtnUtyClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(watch.seen, 0);
    EXPECT_EQ(w.form->Message(), QStringLiteral("そのまま"));
}

TEST(HelpCommand, OpensInEveryStateAndClosesWithTheProgram)
{
    WindowFixture w;
    const std::function<void()> enterStates[] = {
        [] {},                            // psChooseBlock
        [&] { w.pressCell(3, 3); },       // psPlaceX
        [&] {
            w.pressCell(2, 2);
            w.reach(psDragging);
            ASSERT_TRUE(w.form->game().dragActive());
        },
    };
    bool viaMenu = false;
    for (const auto &enter : enterStates) {
        enter();
        quitHelp();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(openHelpWindow(), nullptr);
        w.form->ShowMessage(QStringLiteral("そのまま"));
        viaMenu ? w.form->mnuMokujiClick() : w.form->BtnHelpClick();
        viaMenu = !viaMenu;
        ASSERT_NE(openHelpWindow(), nullptr) << int(w.form->game().playState());
        EXPECT_TRUE(openHelpWindow()->isVisible());
        EXPECT_EQ(openHelpWindow()->browser()->source(), helpTopicUrl(QStringLiteral("CONTENTS")));
        EXPECT_EQ(w.form->Message(), QStringLiteral("そのまま"));
    }

    HelpWindow *help = openHelpWindow();
    w.form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openHelpWindow(), nullptr);
    EXPECT_NE(help, nullptr);
}

// A dialog whose saved place lies off every screen opens on the primary one;
// closed with its OK button, it records the place where it stood.
TEST(DialogPlaces, AnOffScreenPlaceOpensOnTheScreenWhereOkRecordsIt)
{
    WindowFixture w;
    const QRect primary = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint far(primary.right() + 4000, primary.bottom() + 4000);
    w.form->UserDlgLeft = w.form->AbotDlgLeft = far.x();
    w.form->UserDlgTop = w.form->AbotDlgTop = far.y();
    const struct {
        const char *what;
        std::function<void()> open;
        std::function<void()> ok;
        std::int32_t &left, &top;
    } dialogs[] = {
        {"user name", [&] { w.form->BtnUtyClick(); }, [&] { w.form->UserDlg->BtnOk->click(); }, w.form->UserDlgLeft,
         w.form->UserDlgTop},
        {"version", [&] { w.form->BtnAbortClick(); }, [&] { w.form->AboutBox->OKButton->click(); },
         w.form->AbotDlgLeft, w.form->AbotDlgTop},
    };
    for (const auto &d : dialogs) {
        SCOPED_TRACE(d.what);
        QPoint at;
        ModalWatch watch([&](QWidget *dialog) {
            at = dialog->frameGeometry().topLeft();
            d.ok();
        });
        d.open();
        EXPECT_EQ(watch.seen, 1);
        EXPECT_TRUE(primary.contains(at)) << at.x() << "," << at.y();
        EXPECT_EQ(QPoint(d.left, d.top), at);
    }
}
