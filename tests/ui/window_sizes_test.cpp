// Every window the game opens follows the main window's size: each is measured
// as its owner is shown at 100% and at 200%, opened as the main window opens it.
#include "tests/ui/dialog_driver.h"
#include "ui/AboutM.h"
#include "ui/Allshow.h"
#include "ui/PatShow.h"
#include "ui/Progress.h"
#include "ui/PuzzleDlg.h"
#include "ui/Users.h"
#include "ui/help.h"
#include "ui/language.h"
#include "ui/prompter.h"
#include "ui/scaled_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPushButton>
#include <QScrollBar>

#include <functional>

using namespace mozaran;
using mozaran::testing::ModalWatch;

namespace {

// The size of a modal window opened by `open`, read while it waits for its player.
QSize modalSize(const std::function<void()> &open)
{
    QSize size;
    ModalWatch watch([&size](QWidget *modal) { size = modal->size(); });
    open();
    EXPECT_EQ(watch.seen, 1);
    return size;
}

struct Opened {
    // The window's size, where the screen or the desktop's title bar does not bound it.
    QSize size;
    // The pixel size of its text.
    int text = 0;
    // A picture's size inside it, where it has one.
    QSize picture;
};

int textOf(const QWidget *w, const char *name)
{
    return QFontInfo(w->findChild<QWidget *>(QLatin1String(name))->font()).pixelSize();
}

struct WindowCase {
    const char *what;
    // Placed by hand, so that every part doubles; else laid out by Qt, whose style keeps some parts' sizes.
    bool handPlaced;
    std::function<Opened(QWidget &owner)> open;
};

const WindowCase Windows[] = {
    {"saved-forms viewer", true,
     [](QWidget &owner) {
         TShowPat viewer(&owner);
         viewer.open(QStringLiteral("完成形閲覧 KAZMO_01"), {10, 10}, 3);
         return Opened{viewer.size(), textOf(&viewer, "PanelNam"),
                       viewer.findChild<QWidget *>(QStringLiteral("PatImg"))->size()};
     }},
    {"all-answers viewer", true,
     [](QWidget &owner) {
         TShowAll viewer(&owner);
         viewer.open(QStringLiteral("全回答閲覧 KAZMO_01"), {10, 10}, 0, 5);
         return Opened{viewer.size(), textOf(&viewer, "PanelNo"),
                       viewer.findChild<QWidget *>(QStringLiteral("AllImg"))->size()};
     }},
    {"progress", false,
     [](QWidget &owner) {
         TProgressForm progress(&owner);
         progress.showProgress(CollectionProgress{});
         const QLabel *board = progress.findChild<QLabel *>(QStringLiteral("Board1"));
         return Opened{progress.preferredSize(), textOf(&progress, "Sum1"),
                       board->pixmap().deviceIndependentSize().toSize()};
     }},
    {"help", false,
     [](QWidget &owner) {
         showHelpTopic(QStringLiteral("CONTENTS"), &owner);
         // Its size is bounded by the small test screen.
         const int text = textOf(openHelpWindow(), "HelpBrowser");
         quitHelp();
         QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         return Opened{{}, text, {}};
     }},
    {"puzzle dialog", false,
     [](QWidget &owner) {
         TPuzzleDlg dialog(&owner);
         dialog.setUp(PuzzleDate{2026, 12, 18}, PuzzleRecords{});
         return Opened{dialog.sizeHint(), textOf(&dialog, "BtnStart"), {}};
     }},
    {"name dialog", true,
     [](QWidget &owner) {
         TUserDlg dialog(&owner);
         UserNameBytes name{};
         QPoint place(10, 10);
         const QSize size = modalSize([&] { dialog.edit(name, place); });
         return Opened{size, textOf(&dialog, "EditUser"), {}};
     }},
    {"version box", true,
     [](QWidget &owner) {
         TAboutBox box(&owner);
         QPoint place(10, 10);
         const QSize size = modalSize([&] { box.showAt(place); });
         return Opened{
             size, textOf(&box, "OKButton"),
             box.findChild<QLabel *>(QStringLiteral("ProgramIcon"))->pixmap().deviceIndependentSize().toSize()};
     }},
    {"question box", false,
     [](QWidget &owner) {
         DesktopPrompter prompter;
         int text = 0;
         ModalWatch watch([&text](QWidget *box) { text = QFontInfo(box->font()).pixelSize(); });
         prompter.askYesNo(&owner, QStringLiteral("盤をクリアしますか？"));
         // Its width is bounded below by the desktop's title bar, which keeps its size.
         return Opened{{}, text, {}};
     }},
};

Opened openAt(const WindowCase &c, int percent)
{
    QWidget owner;
    setGameScale(&owner, percent);
    return c.open(owner);
}

} // namespace

TEST(WindowSizes, EveryWindowGrowsWithTheMainWindow)
{
    for (const WindowCase &c : Windows) {
        const Opened designed = openAt(c, 100), doubled = openAt(c, 200);
        SCOPED_TRACE(c.what);
        if (c.handPlaced) {
            EXPECT_EQ(doubled.size, designed.size * 2);
        } else if (!designed.size.isEmpty()) {
            EXPECT_GE(doubled.size.width(), designed.size.width() * 3 / 2);
            EXPECT_GE(doubled.size.height(), designed.size.height() * 3 / 2);
        }
        ASSERT_GT(designed.text, 0);
        EXPECT_NEAR(doubled.text, designed.text * 2, 1);
        if (!designed.picture.isEmpty()) {
            EXPECT_EQ(doubled.picture, designed.picture * 2);
        }
    }
}

TEST(WindowSizes, AtTheDesignedSizeTheRecordViewerIsAsDesigned)
{
    QWidget owner;
    setGameScale(&owner, 100);
    TShowPat viewer(&owner);
    viewer.open(QStringLiteral("完成形閲覧 KAZMO_01"), {10, 10}, 3);
    EXPECT_EQ(viewer.size(), QSize(279, 325));
    EXPECT_EQ(viewer.findChild<QWidget *>(QStringLiteral("BtnOk"))->geometry(), QRect(178, 281, 82, 30));
    EXPECT_EQ(viewer.font().pixelSize(), 15);

    // Shown at 200% and back: every control where it was designed again.
    scaleWindow(&viewer, WindowScale(200, 1.0));
    EXPECT_EQ(viewer.findChild<QWidget *>(QStringLiteral("BtnOk"))->geometry(), QRect(356, 562, 164, 60));
    EXPECT_EQ(viewer.findChild<QWidget *>(QStringLiteral("PatImg"))->geometry(), QRect(70, 66, 400, 400));
    scaleWindow(&viewer, WindowScale(100, 1.0));
    EXPECT_EQ(viewer.size(), QSize(279, 325));
    EXPECT_EQ(viewer.findChild<QWidget *>(QStringLiteral("BtnOk"))->geometry(), QRect(178, 281, 82, 30));
    EXPECT_EQ(viewer.findChild<QWidget *>(QStringLiteral("PatImg"))->geometry(), QRect(35, 33, 200, 200));
    EXPECT_EQ(viewer.font().pixelSize(), 15);
}

TEST(QuestionBox, IsAtLeastAsWideAsItsTitle)
{
    // A short question under the program's long title, in both sizes.
    for (int percent : {100, 200}) {
        QWidget owner;
        setGameScale(&owner, percent);
        DesktopPrompter prompter;
        int width = 0;
        QString title;
        ModalWatch watch([&](QWidget *box) {
            width = box->width();
            title = box->windowTitle();
        });
        prompter.askYesNo(&owner, QStringLiteral("はい？"));
        ASSERT_EQ(watch.seen, 1);
        QFont bold = QApplication::font();
        bold.setBold(true);
        EXPECT_GT(width, QFontMetrics(bold).horizontalAdvance(title) + 60) << percent;
    }
}
