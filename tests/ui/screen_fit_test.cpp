// Saved positions against the screens of the day: kept exactly while the
// window shows on some screen, else moved onto the primary one; the settings
// keep the saved values unless the player moves the window.
#include "tests/ui/file_bytes.h"
#include "tests/ui/window_fixture.h"

#include "files/settings.h"
#include "ui/PatShow.h"
#include "ui/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <climits>

using namespace mozaran;
using mozaran::testing::WindowFixture;
using mozaran::testing::bytesOf;
using mozaran::testing::writeBytes;

TEST(ReachablePosition, KeepsAnyPlaceThatShowsAndPullsTheRestOntoThePrimaryScreen)
{
    // A primary screen of 800 x 600 and a taller one to its right.
    const QList<QRect> screens{{0, 0, 800, 600}, {800, 0, 1024, 768}};
    const QSize size(300, 200);
    const struct {
        const char *what;
        QPoint saved;
        QSize size;
        QPoint expected;
    } cases[] = {
        {"inside the primary", {30, 40}, size, {30, 40}},
        {"one column showing on the left", {-299, 10}, size, {-299, 10}},
        {"one row showing at the top", {10, -199}, size, {10, -199}},
        {"just off the left", {-300, 10}, size, {0, 10}},
        {"on the second screen", {1500, 700}, size, {1500, 700}},
        {"just right of the second", {1824, 0}, size, {500, 0}},
        {"below the primary, beside the taller one", {100, 650}, size, {100, 400}},
        {"far away", {5000, 5000}, size, {500, 400}},
        {"the 32-bit extremes", {INT_MIN, INT_MAX}, size, {0, 400}},
        {"larger than the primary", {-5000, 10}, {1000, 700}, {0, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(reachablePosition(c.saved, c.size, screens, screens[0]), c.expected) << c.what;
}

namespace {

QRect primaryArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

} // namespace

TEST(SavedPositions, AnOffScreenMainWindowOpensOnTheScreenAndTheFileKeepsItsValues)
{
    const QPoint far(primaryArea().right() + 5000, primaryArea().top() - 5000);
    const struct {
        const char *what;
        QPoint saved;
        bool onScreen;
        bool moveByHand;
        QPoint written; // (0, 0): the saved values
    } cases[] = {
        {"on screen", {30, 40}, true, false, {}},
        {"off every screen", far, false, false, {}},
        {"off every screen, then moved by the player", far, false, true, {70, 80}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WindowFixture w;
        const std::string ini = w.scratch.filePath(QStringLiteral("VIRUDU32.INI")).toStdString();
        writeBytes(ini, "[Point]\r\nLeft=" + std::to_string(c.saved.x()) + "\r\nTop=" + std::to_string(c.saved.y()) +
                            "\r\nShowPatLeft=" + std::to_string(c.saved.x()) + "\r\nShowPatTop=" +
                            std::to_string(c.saved.y()) + "\r\n");
        w.form = std::make_unique<TMainForm>(&w.prompter);
        w.form->show();
        if (c.onScreen) {
            EXPECT_EQ(w.form->pos(), c.saved);
        } else {
            EXPECT_TRUE(primaryArea().contains(w.form->frameGeometry().topLeft()));
        }

        // The saved-forms viewer, from a file of one record.
        startGame(w, 1, "0103");
        writeBytes(w.scratch.filePath(QStringLiteral("RERODI01.ANS")), std::string(AnswerRecordSize, 'Q'));
        w.form->BtnLoadClick();
        ASSERT_TRUE(w.form->PatViewerOpen);
        if (c.onScreen) {
            EXPECT_EQ(w.form->ShowPat->pos(), c.saved);
        } else {
            EXPECT_TRUE(primaryArea().contains(w.form->ShowPat->frameGeometry().topLeft()));
        }
        if (c.moveByHand) {
            w.form->move(c.written);
            w.form->ShowPat->move(c.written);
        }
        w.form->ShowPat->BtnOk->click();
        EXPECT_FALSE(w.form->PatViewerOpen);
        w.form->close();

        const QPoint expected = c.written.isNull() ? c.saved : c.written;
        const Settings s = readSettingsFile(ini);
        EXPECT_EQ(QPoint(s.Left, s.Top), expected);
        EXPECT_EQ(QPoint(s.ShowPatLeft, s.ShowPatTop), expected);
    }
}
