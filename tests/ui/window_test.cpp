// The main window: its layout, the dispatch of presses by play state, the command
// guards, clearing the board and quitting.
#include "tests/ui/window_fixture.h"

#include "setup/x_placements.h"
#include "ui/stock.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <map>

using namespace mozaran;
using mozaran::testing::ClassicWindow;
using mozaran::testing::startGame;
using mozaran::testing::WindowFixture;

namespace {

constexpr Rgb Red{255, 0, 0};
constexpr Rgb SilverRgb{192, 192, 192};

} // namespace

// Every rectangle checked here assumes the window at its designed 100% size; the geometries are in
// each control's parent coordinates.
TEST(MainWindow, ControlsStandWhereTheyWereDesigned)
{
    ClassicWindow w;
    TMainForm &f = *w.form;
    f.show();
    // An assertion rather than an expectation: at any other size every rectangle below would
    // differ, so the test stops here instead of reporting each one.
    ASSERT_EQ(f.sizePercent(), 100) << "the offscreen screen is small enough for the designed size";
    // 632 is the board's 598 plus the piece panel's 34, and 368 is the board's 332 plus the button
    // panel's 36, matching the rows below.
    EXPECT_EQ(f.centralWidget()->size(), QSize(632, 368));
    EXPECT_EQ(f.minimumSize(), f.maximumSize()) << "the window has a fixed size";
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("モザラン VIRUDU32.EXE"));
    // The buttons sit side by side in PanelSub, 32 pixels apart: BtnHebi at x 310, BtnAbort at
    // 342, and so on up to BtnQuit at 598.
    const std::pair<const char *, QRect> rows[] = {
        {"MainImg", {0, 0, 598, 332}},    {"PanelPice", {598, 0, 34, 332}}, {"ImgPice", {2, 1, 30, 330}},
        {"PanelSub", {0, 332, 632, 36}},  {"MsgPanel", {1, 2, 308, 32}},    {"BtnHebi", {310, 2, 32, 32}},
        {"BtnAbort", {342, 2, 32, 32}},   {"BtnHelp", {374, 2, 32, 32}},    {"BtnAuto", {406, 2, 32, 32}},
        {"BtnUty", {438, 2, 32, 32}},     {"BtnSave", {470, 2, 32, 32}},    {"BtnLoad", {502, 2, 32, 32}},
        {"BtnNew", {534, 2, 32, 32}},     {"BtnBack", {566, 2, 32, 32}},    {"BtnQuit", {598, 2, 32, 32}},
        {"BtnEturan", {24, 280, 32, 32}}, {"MirrBtn", {88, 280, 97, 33}},
    };
    // Each widget is found by its object name, and the name is streamed into every failure so a
    // broken row names itself.
    for (const auto &[name, geometry] : rows) {
        const QWidget *control = w.find(name);
        // Asserting here stops the test before a missing control is dereferenced.
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(control->geometry(), geometry) << name;
    }
    const std::pair<const char *, const char *> hints[] = {
        {"BtnHebi", "ブロック配置場所選択"},
        {"BtnAbort", "バージョン情報"},
        {"BtnHelp", "ヘルプ"},
        {"BtnAuto", "自動解析"},
        {"BtnUty", "作成者名変更"},
        {"BtnSave", "完成形保存"},
        {"BtnLoad", "完成形閲覧"},
        {"BtnNew", "初期表示"},
        {"BtnBack", "前に置いた駒削除"},
        {"BtnQuit", "アプリ終了"},
        {"BtnEturan", "全回答閲覧"},
    };
    // Every name here also appears in the rows above, whose assertion has already stopped the test
    // if one was missing, so find() is not checked for null again.
    for (const auto &[name, hint] : hints)
        EXPECT_EQ(w.find(name)->toolTip(), QString::fromUtf8(hint)) << name;
    const auto *mirror = w.find<QPushButton>("MirrBtn");
    // isVisibleTo asks about visibility relative to the form; the mirror button stays hidden until
    // a game is ready, as NewSetNoKeepsTheGame shows.
    EXPECT_FALSE(mirror->isVisibleTo(&f));
    EXPECT_TRUE(w.find("BtnEturan")->isVisibleTo(&f));
    EXPECT_EQ(mirror->text(), QStringLiteral("左右反転"));
    const QWidget *msg = w.find("MsgPanel");
    EXPECT_EQ(msg->font().family(), QStringLiteral("IPAMincho"));
    EXPECT_EQ(msg->font().pixelSize(), 15);
}

namespace {

// The menu bar as a player sees it: visible menus and items in order, "-" for a
// separator, an item's text followed by the key its menu prints after a tab.
QStringList shownMenus(const TMainForm &form)
{
    QStringList seen;
    // The form's menu bar holds one action per top-level menu; hidden menus and hidden items are
    // skipped, so the two faces can share actions and differ only by visibility.
    for (QAction *menu : form.menuBar()->actions()) {
        if (!menu->isVisible())
            continue;
        seen << menu->text();
        for (QAction *item : menu->menu()->actions()) {
            if (!item->isVisible())
                continue;
            // PortableText gives the same key names, such as Ctrl+S, on every platform, so the
            // expected lists do not depend on the machine.
            const QString key = item->shortcut().toString(QKeySequence::PortableText);
            // Separators are tested first because their text is empty.
            seen << (item->isSeparator() ? QStringLiteral("-")
                     : key.isEmpty()     ? item->text()
                                         : item->text() + QLatin1Char('\t') + key);
        }
    }
    return seen;
}

} // namespace

// Classic has the designed menus and no key in them (the contents item keeps F1
// in its text), and the one item that leaves it; the desktop face prints every
// command's key and holds Undo, Redo, Hint and the analysis in an Edit menu.
TEST(MainWindow, MenuBarCaptionsInOrder)
{
    // Here the contents item's F1 is part of its text, padded with spaces; it is not a shortcut,
    // which the loop at the end of the block confirms for every action.
    const QStringList classic = {
        "ファイル(&F)",
        "完成形保存(&S)...",
        "-",
        "終了(&X)",
        "表示(&V)",
        "完成形閲覧(&L)...",
        "-",
        "盤のクリア(&C)...",
        "オプション(&O)",
        "ブロック配置場所選択(&R)...",
        "ユーザー名変更(&N)...",
        "原作どおり",
        "ヘルプ(&H)",
        "目次(&C)...             F1",
        "-",
        "バージョン情報(&A)...",
    };
    const QStringList desktop = {
        "ファイル(&F)",
        "完成形保存(&S)...\tCtrl+S",
        "-",
        "終了(&X)\tCtrl+Q",
        "編集(&E)",
        "元に戻す(&U)\tCtrl+Z",
        "やり直し(&R)\tCtrl+Shift+Z",
        "-",
        "ヒント(&H)\tH",
        "自動解析(&A)\tCtrl+A",
        "表示(&V)",
        "完成形閲覧(&L)...\tCtrl+L",
        "-",
        "盤のクリア(&C)...\tCtrl+N",
        "-",
        "達成状況(&P)...\tCtrl+P",
        "今日のパズル(&T)...\tCtrl+T",
        "パズルをやり直す(&R)\tCtrl+R",
        "-",
        "大きさ(&S)",
        "オプション(&O)",
        "ブロック配置場所選択(&R)...\tCtrl+B",
        "ユーザー名変更(&N)...\tCtrl+U",
        "行き詰まり警告(&W)\tCtrl+Shift+D",
        "途中の盤を残す(&K)\tCtrl+Shift+K",
        "駒に文字(&L)\tCtrl+Shift+E",
        "言語(&G)",
        "原作どおり",
        "ヘルプ(&H)",
        "目次(&C)...\tF1",
        "-",
        "バージョン情報(&A)...\tShift+F1",
    };
    {
        mozaran::testing::ClassicWindow w;
        EXPECT_EQ(shownMenus(*w.form), classic);
        // The Classic item is a checked action, and its checked state is what selects the classic
        // face.
        EXPECT_TRUE(w.form->action(ViewCommand::Classic)->isChecked());
        for (QAction *a : w.form->actions())
            EXPECT_TRUE(a->shortcuts().isEmpty()) << a->objectName().toStdString() << " has a key";
        // Switched at run time, the window takes the other face at once, and back.
        w.form->trigger(ViewCommand::Classic);
        EXPECT_EQ(shownMenus(*w.form), desktop);
        w.form->trigger(ViewCommand::Classic);
        EXPECT_EQ(shownMenus(*w.form), classic);
    }
    // A plain fixture starts in the desktop face.
    WindowFixture w;
    EXPECT_EQ(shownMenus(*w.form), desktop);
    EXPECT_FALSE(w.form->action(ViewCommand::Classic)->isChecked());
    // value(1) returns an empty key sequence when the action has fewer than two keys, so a missing
    // Backspace fails the comparison instead of reading out of range.
    EXPECT_EQ(w.form->action(Command::UndoLastPiece)->shortcuts().value(1), QKeySequence(Qt::Key_Backspace));
}

TEST(MainWindow, StartState)
{
    ClassicWindow w;
    TMainForm &f = *w.form;
    EXPECT_EQ(f.game().playState(), psChooseBlock);
    EXPECT_EQ(f.game().blockPosition(), 0);
    EXPECT_FALSE(f.game().dragActive());
    EXPECT_EQ(f.game().selectedPiece(), NoSelection);
    EXPECT_EQ(f.game().board(), InitialBoardImage);
    EXPECT_EQ(f.message(), QStringLiteral("ブロックを置く位置を＊から選択"));
    // Board pixels follow the mapping 43 + 25 * column and 43 + 25 * row used further down, so
    // (43, 43) is the star on cell (0, 0).
    EXPECT_EQ(w.pixel(43, 43), Red);
    EXPECT_EQ(w.pixel(395, 189), Stock().ImgVect.pixel(0, 0));
}

TEST(MainWindow, NewSetOutsideReadyAsksNothing)
{
    ClassicWindow w;
    // The button and the command both pass through the same guard; outside psReady neither asks a
    // question or changes the state.
    w.click("BtnNew");
    w.trigger(Command::NewSet);
    EXPECT_TRUE(w.prompter.questions.isEmpty());
    EXPECT_EQ(w.form->game().playState(), psChooseBlock);
}

TEST(MainWindow, NewSetNoKeepsTheGame)
{
    ClassicWindow w;
    startGame(w);
    const BoardGrid before = w.form->game().board();
    const QImage picture = w.form->boardPicture().image();
    // The prompter answers its queued replies in order and records each question, so a single
    // false declines the one question the new set asks.
    w.prompter.answers = {false};
    w.click("BtnNew");
    // Exactly one question is expected; a second question would show up here as a longer list.
    ASSERT_EQ(w.prompter.questions, QStringList{QStringLiteral("現在の駒組みが失われますがいいですか？")});
    EXPECT_EQ(w.form->game().playState(), psReady);
    EXPECT_EQ(w.form->game().board(), before);
    EXPECT_EQ(w.form->boardPicture().image(), picture);
    // The mirror button still showing means the ready state's controls were left as they were.
    EXPECT_TRUE(w.find("MirrBtn")->isVisibleTo(w.form.get()));
}

TEST(MainWindow, NewSetYesRestartsTheXChoice)
{
    ClassicWindow w;
    startGame(w);
    // A form saved, so the saved-forms viewer opens.
    w.playCompletion();
    w.prompter.answers = {true};
    w.trigger(Command::SaveForm);
    w.trigger(Command::ShowSavedForms);
    ASSERT_TRUE(w.form->isOpen(Viewer::SavedForms));
    w.prompter.answers = {true};
    w.trigger(Command::NewSet);
    TMainForm &f = *w.form;
    // The block position is kept, so a new set goes back to the X choice rather than to the block
    // choice.
    EXPECT_EQ(f.game().playState(), psPlaceX);
    EXPECT_FALSE(f.game().dragActive());
    EXPECT_FALSE(f.isOpen(Viewer::SavedForms));
    EXPECT_FALSE(f.isOpen(Viewer::AllAnswers));
    EXPECT_FALSE(w.find("MirrBtn")->isVisibleTo(&f));
    EXPECT_EQ(f.message(), QStringLiteral("駒Ｘを置く位置を＊から選択"));
    EXPECT_EQ(f.game().blockPosition(), 1);
    // All 64 cells are checked: only the four centre cells (columns 3 and 4, rows 3 and 4) hold
    // the block, and everything placed earlier is gone.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            const bool block = (x == 3 || x == 4) && (y == 3 || y == 4);
            EXPECT_EQ(f.game().board()[cellIndex(x, y)], block ? CellBlock : CellEmpty);
        }
    // The stars of position 1's three placements again, and any of them is accepted.
    for (auto [x, y] : {std::pair{1, 2}, {1, 3}, {2, 2}})
        EXPECT_EQ(w.pixel(43 + 25 * x, 43 + 25 * y), Red);
    w.pressCell(1, 3);
    EXPECT_EQ(f.game().playState(), psReady);
    // Pressing cell (1, 3) records that placement's code, and play becomes ready.
    EXPECT_EQ(std::string(f.game().xChoice().xCode.data()), "0102");
}

TEST(MainWindow, RightPressOnlyEmptiesTheMessageOutsideASelection)
{
    ClassicWindow w;
    // (43, 43) is the star on cell (0, 0), but a right press does not choose it.
    w.press(43, 43, Qt::RightButton);
    EXPECT_EQ(w.form->game().playState(), psChooseBlock);
    EXPECT_TRUE(w.message().isEmpty());
    EXPECT_EQ(w.form->game().blockPosition(), 0);
}

TEST(MainWindow, RightPressCancelsASelection)
{
    ClassicWindow w;
    startGame(w);
    TMainForm &f = *w.form;
    // The fixture drives the game to the state where piece 4 and orientation 2 are chosen.
    w.reach(psOrientChosen, 4, 2);
    ASSERT_EQ(f.game().selectedPiece(), 4);
    ASSERT_EQ(f.game().selectedOrientation(), 2);
    // The right press may land anywhere on the board; the point is not a star.
    w.press(300, 300, Qt::RightButton);
    EXPECT_EQ(f.game().playState(), psReady);
    EXPECT_EQ(f.game().selectedPiece(), NoSelection);
    EXPECT_EQ(f.game().shownPiece(), NoSelection);
    EXPECT_EQ(f.game().selectedOrientation(), NoSelection);
    // The palette's 29 by 29 square at rows 120 to 148 matches the stock ImgPIcon picture again,
    // so nothing of the cancelled selection is left drawn there.
    for (int y = 120; y < 149; ++y)
        for (int x = 0; x < 29; ++x)
            ASSERT_EQ(f.palettePicture().pixel(x, y), Stock().ImgPIcon.pixel(x, y));
}

TEST(MainWindow, PalettePressBeforeTheGameOnlyEmptiesTheMessage)
{
    ClassicWindow w;
    const QImage palette = w.form->palettePicture().image();
    // A palette press before a game starts clears the message, and the picture compared below
    // shows that nothing is redrawn.
    w.clickPaletteRow(100);
    EXPECT_TRUE(w.message().isEmpty());
    EXPECT_EQ(w.form->game().playState(), psChooseBlock);
    EXPECT_EQ(w.form->palettePicture().image(), palette);
}

// A real click on the board picture reaches the star choice in picture coordinates.
TEST(MainWindow, ClickRoutesThroughTheWindow)
{
    ClassicWindow w;
    w.form->show();
    // QTest clicks the window handle in window coordinates, so point (31, 31) in the board picture
    // is mapped to the form first; that point picks block position 2.
    QTest::mouseClick(w.form->windowHandle(), Qt::LeftButton, {}, w.boardBox()->mapTo(w.form.get(), QPoint(31, 31)));
    EXPECT_EQ(w.form->game().blockPosition(), 2);
    EXPECT_EQ(w.form->game().playState(), psPlaceX);
}

TEST(MainWindow, QuitAsksAndOnlyYesCloses)
{
    ClassicWindow w;
    w.form->show();
    w.prompter.answers = {false};
    // The button with a no answer must leave the window open; the command with a yes answer must
    // close it.
    w.click("BtnQuit");
    EXPECT_TRUE(w.form->isVisible());
    w.prompter.answers = {true};
    w.trigger(Command::Quit);
    // Both routes ask the same question, so it is recorded twice.
    EXPECT_EQ(w.prompter.questions,
              (QStringList{QStringLiteral("もう止めちゃうの？"), QStringLiteral("もう止めちゃうの？")}));
    EXPECT_FALSE(w.form->isVisible());
}

TEST(MainWindow, TitleBarCloseAsksNothing)
{
    ClassicWindow w;
    w.form->show();
    // close() does not pass through the quit command, so no question is asked.
    w.form->close();
    EXPECT_FALSE(w.form->isVisible());
    EXPECT_TRUE(w.prompter.questions.isEmpty());
}

// One real question box: はい and いいえ, answered by clicking.
TEST(MainWindow, RealQuestionBox)
{
    QTranslator japanese;
    // If Qt's Japanese translation is not installed, the box still works, but the check on the
    // button text is skipped.
    const bool translated =
        japanese.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (translated)
        QApplication::installTranslator(&japanese);
    DesktopPrompter desktop;
    ClassicWindow w;
    w.form->setPrompter(&desktop);
    w.form->show();
    QStringList buttonTexts;
    QString boxText;
    // The box's modal loop blocks inside click(), so the answer is queued on a zero-delay timer
    // that fires inside that loop and finds the box as the active modal widget.
    auto answer = [&](const char *which) {
        // which is captured by copy because this lambda runs after answer() has returned; boxText
        // and buttonTexts live for the whole test.
        QTimer::singleShot(0, [&, which] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            boxText = box->text();
            buttonTexts.clear();
            for (QAbstractButton *b : box->buttons())
                buttonTexts << b->text();
            box->button(QString(which) == "yes" ? QMessageBox::Yes : QMessageBox::No)->click();
        });
    };
    answer("no");
    w.click("BtnQuit");
    EXPECT_EQ(boxText, QStringLiteral("もう止めちゃうの？"));
    EXPECT_TRUE(w.form->isVisible());
    if (translated) {
        EXPECT_TRUE(buttonTexts.contains(QStringLiteral("はい")) || buttonTexts.contains(QStringLiteral("はい(&Y)")))
            << buttonTexts.join(',').toStdString();
    }
    answer("yes");
    w.click("BtnQuit");
    EXPECT_FALSE(w.form->isVisible());
    w.form->setPrompter(nullptr);
    // Removing the translator keeps Qt's Japanese texts from reaching later tests in the same
    // process.
    if (translated)
        QApplication::removeTranslator(&japanese);
}

// The I's strip is two tiles wide: the panel's squares right of it keep the empty panel.
TEST(MainWindow, OrientationStripsLandInTheirPanelArea)
{
    ClassicWindow w;
    startGame(w);
    // A copy of the ready board is kept as the empty panel to compare against.
    const QImage empty = w.form->boardPicture().image();
    w.clickSlot(10);
    for (int y = 220; y < 300; ++y)
        for (int x = 480; x < 560; ++x)
            ASSERT_EQ(w.form->boardPicture().image().pixel(x, y), empty.pixel(x, y)) << x << "," << y;
    // The L: orientation 5 (atlas tile (1, 6)) in the square whose corner is (440, 260).
    w.clickSlot(3);
    // Atlas tiles are 40 pixels square, so tile (1, 6) starts at (40, 240).
    const Picture &atlas = Stock().PenVect;
    int same = 0;
    // Only the 36 by 36 interior, from offset 2 to 37, is compared, which leaves out the tile's
    // edges.
    for (int y = 2; y < 38; ++y)
        for (int x = 2; x < 38; ++x)
            same += w.pixel(440 + x, 260 + y) == atlas.pixel(40 + x, 240 + y);
    // 36 * 36 * 9 / 10 is 1166 of the 1296 pixels.
    EXPECT_GT(same, 36 * 36 * 9 / 10) << "the copy stretches 79 rows onto 80, so a few rows shift";
}

// A lettered button shows its word in colour, and in black when disabled.
TEST(MainWindow, ButtonGlyphLooks)
{
    ClassicWindow w;
    auto *save = w.find<GlyphButton>("BtnSave");
    ASSERT_NE(save, nullptr);
    // The colour is compared only in its low 24 bits, so alpha does not count.
    auto count = [](const QImage &img, QRgb colour) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += (img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    };
    const QRgb darkCyan = qRgb(0, 128, 128);
    // Converting to RGB32 gives both grabs the same pixel format before counting.
    const QImage normal = save->grab().toImage().convertToFormat(QImage::Format_RGB32);
    save->setEnabled(false);
    const QImage disabled = save->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(count(normal, darkCyan), 40);
    EXPECT_EQ(count(disabled, darkCyan), 0);
    // When disabled, the coloured word turns black, so at least 40 more black pixels are expected
    // than in the normal look.
    EXPECT_GT(count(disabled, qRgb(0, 0, 0)), count(normal, qRgb(0, 0, 0)) + 40);
}
