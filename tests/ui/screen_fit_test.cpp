// Saved places against the screens of the day: a place whose title bar shows
// on a screen is kept exactly, any other goes to the nearest place on a
// screen; a window with no place opens beside the main window where there is
// room. The settings then record where the window really stood.
#include "tests/ui/dialog_driver.h"
#include "tests/ui/file_bytes.h"
#include "tests/ui/window_fixture.h"

#include "files/settings.h"
#include "ui/PatShow.h"
#include "ui/Progress.h"
#include "ui/screen_fit.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <climits>

using namespace mozaran;
using mozaran::testing::bytesOf;
using mozaran::testing::control;
using mozaran::testing::startGame;
using mozaran::testing::WindowFixture;
using mozaran::testing::writeBytes;

// The cases pin both limits of a showing title bar for a 300 x 200 window. At x = -200 its right
// 100 columns show and the place is kept; at -201 only 99 do, so it moves to the left edge. At y =
// 576 its top 24 rows show on the 600-row screen and it is kept; at 577 only 23 do, so it goes to
// 600 - 200 = 400.
TEST(ReachablePosition, KeepsAPlaceWhoseTitleBarShowsAndMovesAnyOtherToTheNearestScreen)
{
    // A primary screen of 800 x 600 and a taller one to its right.
    const QList<QRect> screens{{0, 0, 800, 600}, {800, 0, 1024, 768}};
    const QSize size(300, 200);
    // Each case gives the saved top-left, the window's size and the top-left expected back; what
    // labels a failure.
    const struct {
        const char *what;
        QPoint saved;
        QSize size;
        QPoint expected;
    } cases[] = {
        {"inside the primary", {30, 40}, size, {30, 40}},
        {"at the corner", {0, 0}, size, {0, 0}},
        {"a grip of the title bar showing on the left", {-200, 10}, size, {-200, 10}},
        {"one pixel less of it", {-201, 10}, size, {0, 10}},
        {"the lower part below the screen", {10, 576}, size, {10, 576}},
        {"the title bar's rows cut by the bottom", {10, 577}, size, {10, 400}},
        {"the title bar above the top, as a creeping window had it", {7, -50}, size, {7, 0}},
        {"one row above the top", {10, -1}, size, {10, 0}},
        {"across both screens", {700, 10}, size, {700, 10}},
        {"on the second screen", {1500, 700}, size, {1500, 700}},
        {"just right of the second", {1824, 0}, size, {1524, 0}},
        {"below the primary, beside the taller one", {100, 650}, size, {100, 400}},
        {"far away, nearest the second", {5000, 5000}, size, {1524, 568}},
        {"the 32-bit extremes", {INT_MIN, INT_MAX}, size, {0, 400}},
        {"larger than every screen", {-5000, 10}, {2000, 1000}, {0, 0}},
    };
    // A moved place is clamped inside the nearest screen. 1824 is one past the second screen's
    // last column (800 + 1024), so x becomes 1824 - 300 = 1524. At (5000, 5000) the second screen
    // is nearest, so y becomes 768 - 200 = 568. A window larger than every screen goes to the
    // primary's corner.
    for (const auto &c : cases)
        EXPECT_EQ(reachablePosition(c.saved, c.size, screens), c.expected) << c.what;
    // With an empty screen list there is nothing to fit against, so the saved place comes back
    // unchanged, however far off it is.
    EXPECT_EQ(reachablePosition({-5000, 10}, size, {}), QPoint(-5000, 10)) << "no screen at all";
}

// The side chosen is the one where the most of the window's area shows once it is cut to the room
// there. Of two sides that show all of it, right beats left and below beats above. A side with
// less room than the minimum of 320 x 240 does not count; with no side left the window is centred,
// bounded by the area.
TEST(BesideRect, OpensOnTheSideOfTheOwnerThatShowsMostElseCentred)
{
    // These QRect values are (left, top, width, height), so right() is left + width - 1.
    const QRect wide(0, 0, 1024, 768), small(0, 0, 800, 600), tall(0, 0, 800, 1000);
    const QSize preferred(560, 520), minimum(320, 240);
    const struct {
        const char *what;
        QRect owner, area;
        QSize preferred;
        QRect expected;
    } cases[] = {
        {"right, cut to the room", {10, 10, 634, 408}, wide, preferred, {644, 10, 380, 520}},
        {"below, where more of a wide window shows", {10, 10, 634, 408}, wide, {968, 798}, {10, 418, 968, 350}},
        {"left, pushed up to fit", {390, 360, 634, 408}, wide, preferred, {0, 248, 390, 520}},
        {"below", {10, 10, 634, 408}, tall, preferred, {10, 418, 560, 520}},
        {"above", {10, 600, 634, 400}, tall, preferred, {10, 80, 560, 520}},
        // Room on both sides: the one that shows more, and of two that show all, the right.
        {"room for all of it on both sides: right",
         {600, 100, 300, 200},
         {0, 0, 1600, 900},
         preferred,
         {900, 100, 560, 520}},
        {"room on both sides, more of it on the left",
         {700, 100, 400, 200},
         {0, 0, 1600, 900},
         preferred,
         {140, 100, 560, 520}},
        {"room below and above for all of it: below",
         {0, 600, 800, 200},
         {0, 0, 800, 1400},
         preferred,
         {0, 800, 560, 520}},
        {"no room beside: centred", {200, 150, 634, 408}, wide, preferred, {232, 124, 560, 520}},
        {"no room, larger than the screen: the whole screen", {10, 10, 634, 408}, small, {968, 798}, small},
        {"no owner: centred", {}, wide, preferred, {232, 124, 560, 520}},
    };
    // In the first case the owner ends at column 643, leaving 380 columns on the right and 768 -
    // 418 = 350 rows below. Right shows 380 x 520 = 197600 pixels and below shows 560 x 350 =
    // 196000, so right wins. For 968 x 798, right shows 380 x 768 = 291840 and below 968 x 350 =
    // 338800, so below wins. With the owner at (200, 150) no side reaches the minimum, giving
    // ((1024 - 560) / 2, (768 - 520) / 2) = (232, 124).
    for (const auto &c : cases)
        EXPECT_EQ(besideRect(c.owner, c.preferred, minimum, c.area), c.expected) << c.what;
}

namespace {

// Places are checked against the primary screen's available geometry, which leaves out the areas
// the platform reserves, such as a task bar.
QRect primaryArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// Each window's place is checked again once it has a frame, a turn of the event loop after it shows.
void settle(const QList<QWidget *> &windows)
{
    // Waits up to 20 seconds per window for frameCheckPending to turn false. A check that never
    // finishes fails here, not later as a wrong place.
    for (const QWidget *window : windows)
        EXPECT_TRUE(QTest::qWaitFor([window] { return !frameCheckPending(window); }, 20000));
}

} // namespace

TEST(SavedPositions, AreKeptOnScreenAndComeBackFromOffScreenWhereTheFileThenRecordsThem)
{
    const QPoint far(primaryArea().right() + 5000, primaryArea().top() - 5000);
    const struct {
        const char *what;
        QPoint saved;
        bool onScreen;
        QPoint movedTo; // (0, 0): left where it opened
    } cases[] = {
        {"on screen", {30, 40}, true, {}},
        {"off every screen", far, false, {}},
        {"absurdly far", {32767, 32767}, false, {}},
        {"off every screen, then moved by the player", far, false, {70, 80}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string x = std::to_string(c.saved.x()), y = std::to_string(c.saved.y());
        // The main window, the saved-forms viewer and the progress window all get the same saved
        // place, so all three are checked against one value.
        const std::string ini = "[Point]\r\nLeft=" + x + "\r\nTop=" + y + "\r\nShowPatLeft=" + x +
                                "\r\nShowPatTop=" + y + "\r\n[Option]\r\nProgressLeft=" + x + "\r\nProgressTop=" + y +
                                "\r\n";
        WindowFixture w(ini.c_str());
        w.form->show();

        // The saved-forms viewer, from a file of one record, and the progress window.
        startGame(w, 1, "0103");
        // A file of exactly one record of AnswerRecordSize bytes gives BtnLoad a saved form to
        // open in the viewer.
        writeBytes(w.scratch.filePath(QStringLiteral("RERODI01.ANS")), std::string(AnswerRecordSize, 'Q'));
        w.click("BtnLoad");
        ASSERT_TRUE(w.form->isOpen(Viewer::SavedForms));
        w.trigger(Command::ShowProgress);
        ASSERT_TRUE(w.form->isOpen(Viewer::Progress));
        QWidget *const viewer = w.find<TShowPat>("ShowPat");
        QWidget *const progress = w.find<TProgressForm>("Progress");
        ASSERT_TRUE(viewer && progress);

        // This order is also the order of kept and of the three settings pairs read back at the
        // end: main window, viewer, progress.
        const QList<QWidget *> windows{w.form.get(), viewer, progress};
        settle(windows);
        QList<QPoint> kept;
        for (QWidget *window : windows) {
            SCOPED_TRACE(window->metaObject()->className());
            // A place that is on screen must come back to the pixel. For an off-screen one only
            // the whole frame lying inside the primary area is checked, not the exact spot chosen.
            if (c.onScreen) {
                EXPECT_EQ(window->frameGeometry().topLeft(), c.saved);
            } else {
                EXPECT_TRUE(primaryArea().contains(window->frameGeometry()))
                    << window->frameGeometry().x() << "," << window->frameGeometry().y();
            }
            // A null movedTo leaves the window where it opened; otherwise the player's move, not
            // the opening place, is what the settings must record.
            if (!c.movedTo.isNull())
                window->move(c.movedTo);
            kept.append(window->frameGeometry().topLeft());
        }
        // Closing each viewer with its own button must also clear its open flag on the main
        // window. If the button is not found, the click is skipped and the check after it fails.
        if (auto *ok = control<QPushButton>(viewer, "BtnOk"))
            ok->click();
        EXPECT_FALSE(w.form->isOpen(Viewer::SavedForms));
        if (auto *close = control<QPushButton>(progress, "BtnClose"))
            close->click();
        EXPECT_FALSE(w.form->isOpen(Viewer::Progress));

        // Each recorded pair must equal the last frame top-left its window had, so a place pulled
        // back on screen is written back as pulled back.
        const Settings s = w.closeAndReadSettings();
        EXPECT_EQ(QPoint(s.Left, s.Top), kept[0]);
        EXPECT_EQ(QPoint(s.ShowPatLeft, s.ShowPatTop), kept[1]);
        EXPECT_EQ(QPoint(s.ProgressLeft, s.ProgressTop), kept[2]);
    }
}

// Only (0, 0) means "no place yet": a progress window kept against the
// screen's left or top edge comes back there, and is written back so.
TEST(SavedPositions, AProgressWindowAgainstTheLeftOrTopEdgeComesBackThere)
{
    const QRect area = primaryArea();
    // One place against the left edge and one against the top, each 90 pixels along the other
    // edge, so neither can be (0, 0).
    for (const QPoint saved : {QPoint(area.left(), area.top() + 90), QPoint(area.left() + 90, area.top())}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(saved.x()).arg(saved.y()).toStdString());
        // (0, 0) would be read as no place, and the window would open beside the main window
        // instead, so the case would test nothing.
        ASSERT_FALSE(saved.isNull());
        WindowFixture w;
        const std::string ini = w.scratch.filePath(QStringLiteral("VIRUDU32.INI")).toStdString();
        writeBytes(ini, "[Point]\r\nLeft=300\r\nTop=200\r\n[Option]\r\nProgressLeft=" + std::to_string(saved.x()) +
                            "\r\nProgressTop=" + std::to_string(saved.y()) + "\r\n");
        // The file is written after the fixture is built, and then a fresh main window is made, so
        // this window is the one that reads the places just written.
        w.form = std::make_unique<TMainForm>(&w.prompter);
        w.form->show();
        w.trigger(Command::ShowProgress);
        auto *progress = w.find<TProgressForm>("Progress");
        ASSERT_TRUE(progress && progress->isVisible());
        settle({w.form.get(), progress});
        EXPECT_EQ(progress->frameGeometry().topLeft(), saved);
        w.find<QPushButton>("BtnClose")->click();
        // Closing the main window writes the settings file, which is read straight from disk below
        // rather than through the fixture.
        w.form->close();
        const Settings s = readSettingsFile(ini);
        EXPECT_EQ(QPoint(s.ProgressLeft, s.ProgressTop), saved);
    }
}

TEST(SavedPositions, AProgressWindowWithNoPlaceOpensBesideTheMainWindowOrFitsTheScreen)
{
    // No settings text is given, so the progress window starts with no saved place.
    WindowFixture w;
    w.form->show();
    w.trigger(Command::ShowProgress);
    ASSERT_TRUE(w.form->isOpen(Viewer::Progress));
    auto *window = w.find<TProgressForm>("Progress");
    ASSERT_NE(window, nullptr);
    settle({w.form.get(), window});
    const QRect progress = window->frameGeometry();
    EXPECT_TRUE(primaryArea().contains(progress)) << progress.width() << "x" << progress.height();
    // Room beside the main window for one column of positions, or none.
    const QRect main = w.form->frameGeometry(), area = primaryArea();
    const QSize useful = window->usefulSize();
    // There is room when the gap on any one side reaches usefulSize in that direction. QRect's
    // right() and bottom() are last pixels, so these differences are the free columns and rows.
    const bool room = area.right() - main.right() >= useful.width() || main.left() - area.left() >= useful.width() ||
                      area.bottom() - main.bottom() >= useful.height() || main.top() - area.top() >= useful.height();
    // With room the window must open clear of the main window; without room it falls back to a
    // place that overlaps it.
    EXPECT_EQ(progress.intersects(main), !room);
    if (!room) {
        // With no room the size is the preferred size, cut to the screen's available area.
        EXPECT_EQ(progress.size(), area.size().boundedTo(window->preferredSize()));
    }
}
