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
#include <QTimer>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <map>

using namespace mozaran;
using mozaran::testing::WindowFixture;
using mozaran::testing::startGame;

namespace {

constexpr Rgb Red{255, 0, 0};
constexpr Rgb SilverRgb{192, 192, 192};

} // namespace

TEST(MainWindow, ControlsStandWhereTheyWereDesigned)
{
    WindowFixture w;
    TMainForm &f = *w.form;
    f.show();
    EXPECT_EQ(f.centralWidget()->size(), QSize(632, 368));
    EXPECT_EQ(f.minimumSize(), f.maximumSize()) << "the window has a fixed size";
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("モザラン VIRUDU32.EXE"));
    struct Row {
        QWidget *control;
        QRect geometry;
    };
    const Row rows[] = {
        {f.MainImg, {0, 0, 598, 332}},     {f.PanelPice, {598, 0, 34, 332}}, {f.ImgPice, {2, 1, 30, 330}},
        {f.PanelSub, {0, 332, 632, 36}},   {f.MsgPanel, {1, 2, 308, 32}},    {f.BtnHebi, {310, 2, 32, 32}},
        {f.BtnAbort, {342, 2, 32, 32}},    {f.BtnHelp, {374, 2, 32, 32}},    {f.BtnAuto, {406, 2, 32, 32}},
        {f.BtnUty, {438, 2, 32, 32}},      {f.BtnSave, {470, 2, 32, 32}},    {f.BtnLoad, {502, 2, 32, 32}},
        {f.BtnNew, {534, 2, 32, 32}},      {f.BtnBack, {566, 2, 32, 32}},    {f.BtnQuit, {598, 2, 32, 32}},
        {f.BtnEturan, {24, 280, 32, 32}},  {f.MirrBtn, {88, 280, 97, 33}},
    };
    for (const Row &r : rows)
        EXPECT_EQ(r.control->geometry(), r.geometry) << r.control->objectName().toStdString();
    const std::pair<QWidget *, const char *> hints[] = {
        {f.BtnHebi, "ブロック配置場所選択"}, {f.BtnAbort, "バージョン情報"}, {f.BtnHelp, "ヘルプ"},
        {f.BtnAuto, "自動解析"},             {f.BtnUty, "作成者名変更"},     {f.BtnSave, "完成形保存"},
        {f.BtnLoad, "完成形閲覧"},           {f.BtnNew, "初期表示"},         {f.BtnBack, "前に置いた駒削除"},
        {f.BtnQuit, "アプリ終了"},           {f.BtnEturan, "全回答閲覧"},
    };
    for (const auto &[control, hint] : hints)
        EXPECT_EQ(control->toolTip(), QString::fromUtf8(hint));
    EXPECT_FALSE(f.MirrBtn->isVisibleTo(&f));
    EXPECT_TRUE(f.BtnEturan->isVisibleTo(&f));
    EXPECT_EQ(f.MirrBtn->text(), QStringLiteral("左右反転"));
    EXPECT_EQ(f.MsgPanel->font().family(), QStringLiteral("IPAMincho"));
    EXPECT_EQ(f.MsgPanel->font().pixelSize(), 15);
}

TEST(MainWindow, MenuBarCaptionsInOrder)
{
    WindowFixture w;
    QStringList seen;
    for (QAction *menu : w.form->menuBar()->actions()) {
        seen << menu->text();
        for (QAction *item : menu->menu()->actions())
            seen << (item->isSeparator() ? QStringLiteral("-") : item->text());
    }
    const QStringList expected = {
        "ファイル(&F)", "完成形保存(&S)...", "-", "終了(&X)",
        "表示(&V)", "完成形閲覧(&L)...", "-", "盤のクリア(&C)...", "-", "達成状況(&P)...", "今日のパズル(&T)...",
        "オプション(&O)", "ブロック配置場所選択(&R)...", "ユーザー名変更(&N)...", "ヒント(&H)", "行き詰まり警告(&W)",
        "言語(&G)",
        "ヘルプ(&H)", "目次(&C)...             F1", "-", "バージョン情報(&A)...",
    };
    EXPECT_EQ(seen, expected);
    // Save and the hint show their keys; the contents item keeps F1 in its
    // caption and has it as its second key, so the menu prints it once.
    const std::map<QString, QList<QKeySequence>> keys = {
        {"mnuSave", {QKeySequence(QKeySequence::Save)}},
        {"mnuHint", {QKeySequence(Qt::Key_H)}},
        {"mnuMokuji", {QKeySequence(), QKeySequence(Qt::Key_F1)}},
    };
    for (QAction *menu : w.form->menuBar()->actions())
        for (QAction *item : menu->menu()->actions()) {
            const auto it = keys.find(item->objectName());
            EXPECT_EQ(item->shortcuts(), it == keys.end() ? QList<QKeySequence>() : it->second)
                << item->text().toStdString();
        }
}

TEST(MainWindow, StartState)
{
    WindowFixture w;
    TMainForm &f = *w.form;
    EXPECT_EQ(f.game().playState(), psChooseBlock);
    EXPECT_EQ(f.game().blockPosition(), 0);
    EXPECT_FALSE(f.game().dragActive());
    EXPECT_EQ(f.game().selectedPiece(), NoSelection);
    EXPECT_EQ(f.game().board(), InitialBoardImage);
    EXPECT_EQ(f.Message(), QStringLiteral("ブロックを置く位置を＊から選択"));
    EXPECT_EQ(w.pixel(43, 43), Red);
    EXPECT_EQ(w.pixel(395, 189), Stock().ImgVect.pixel(0, 0));
}

TEST(MainWindow, NewSetOutsideReadyAsksNothing)
{
    WindowFixture w;
    w.form->BtnNew->click();
    w.form->mnuNew->trigger();
    EXPECT_TRUE(w.prompter.questions.isEmpty());
    EXPECT_EQ(w.form->game().playState(), psChooseBlock);
}

TEST(MainWindow, NewSetNoKeepsTheGame)
{
    WindowFixture w;
    startGame(w);
    const BoardGrid before = w.form->game().board();
    const QImage picture = w.form->MainImg->picture().image();
    w.prompter.answers = {false};
    w.form->BtnNew->click();
    ASSERT_EQ(w.prompter.questions, QStringList{QStringLiteral("現在の駒組みが失われますがいいですか？")});
    EXPECT_EQ(w.form->game().playState(), psReady);
    EXPECT_EQ(w.form->game().board(), before);
    EXPECT_EQ(w.form->MainImg->picture().image(), picture);
    EXPECT_TRUE(w.form->MirrBtn->isVisibleTo(w.form.get()));
}

TEST(MainWindow, NewSetYesRestartsTheXChoice)
{
    WindowFixture w;
    startGame(w);
    w.form->PatViewerOpen = true;
    w.form->AllViewerOpen = true;
    w.prompter.answers = {true};
    w.form->mnuNew->trigger();
    TMainForm &f = *w.form;
    EXPECT_EQ(f.game().playState(), psPlaceX);
    EXPECT_FALSE(f.game().dragActive());
    EXPECT_FALSE(f.PatViewerOpen);
    EXPECT_FALSE(f.AllViewerOpen);
    EXPECT_FALSE(f.MirrBtn->isVisibleTo(&f));
    EXPECT_EQ(f.Message(), QStringLiteral("駒Ｘを置く位置を＊から選択"));
    EXPECT_EQ(f.game().blockPosition(), 1);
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
    EXPECT_EQ(std::string(f.game().xChoice().xCode.data()), "0102");
}

TEST(MainWindow, RightPressOnlyEmptiesTheMessageOutsideASelection)
{
    WindowFixture w;
    w.press(43, 43, Qt::RightButton);
    EXPECT_EQ(w.form->game().playState(), psChooseBlock);
    EXPECT_TRUE(w.form->Message().isEmpty());
    EXPECT_EQ(w.form->game().blockPosition(), 0);
}

TEST(MainWindow, RightPressCancelsASelection)
{
    WindowFixture w;
    startGame(w);
    TMainForm &f = *w.form;
    w.reach(psOrientChosen, 4, 2);
    ASSERT_EQ(f.game().selectedPiece(), 4);
    ASSERT_EQ(f.game().selectedOrientation(), 2);
    w.press(300, 300, Qt::RightButton);
    EXPECT_EQ(f.game().playState(), psReady);
    EXPECT_EQ(f.game().selectedPiece(), NoSelection);
    EXPECT_EQ(f.game().shownPiece(), NoSelection);
    EXPECT_EQ(f.game().selectedOrientation(), NoSelection);
    for (int y = 120; y < 149; ++y)
        for (int x = 0; x < 29; ++x)
            ASSERT_EQ(f.ImgPice->picture().pixel(x, y), Stock().ImgPIcon.pixel(x, y));
}

TEST(MainWindow, PalettePressBeforeTheGameOnlyEmptiesTheMessage)
{
    WindowFixture w;
    const QImage palette = w.form->ImgPice->picture().image();
    w.form->ImgPiceMouseDown(Qt::LeftButton, Qt::NoModifier, 10, 100);
    w.form->ImgPiceMouseUp(Qt::LeftButton, Qt::NoModifier, 10, 100);
    EXPECT_TRUE(w.form->Message().isEmpty());
    EXPECT_EQ(w.form->game().playState(), psChooseBlock);
    EXPECT_EQ(w.form->ImgPice->picture().image(), palette);
}

// A real click on the board picture reaches the star choice in picture coordinates.
TEST(MainWindow, ClickRoutesThroughTheWindow)
{
    WindowFixture w;
    w.form->show();
    QTest::mouseClick(w.form->windowHandle(), Qt::LeftButton, {}, w.form->MainImg->mapTo(w.form.get(), QPoint(31, 31)));
    EXPECT_EQ(w.form->game().blockPosition(), 2);
    EXPECT_EQ(w.form->game().playState(), psPlaceX);
}

TEST(MainWindow, QuitAsksAndOnlyYesCloses)
{
    WindowFixture w;
    w.form->show();
    w.prompter.answers = {false};
    w.form->BtnQuit->click();
    EXPECT_TRUE(w.form->isVisible());
    w.prompter.answers = {true};
    w.form->mnuQuit->trigger();
    EXPECT_EQ(w.prompter.questions, (QStringList{QStringLiteral("もう止めちゃうの？"), QStringLiteral("もう止めちゃうの？")}));
    EXPECT_FALSE(w.form->isVisible());
}

TEST(MainWindow, TitleBarCloseAsksNothing)
{
    WindowFixture w;
    w.form->show();
    w.form->close();
    EXPECT_FALSE(w.form->isVisible());
    EXPECT_TRUE(w.prompter.questions.isEmpty());
}

// One real question box: はい and いいえ, answered by clicking.
TEST(MainWindow, RealQuestionBox)
{
    QTranslator japanese;
    const bool translated =
        japanese.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (translated)
        QApplication::installTranslator(&japanese);
    DesktopPrompter desktop;
    WindowFixture w;
    w.form->setPrompter(&desktop);
    w.form->show();
    QStringList buttonTexts;
    QString boxText;
    auto answer = [&](const char *which) {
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
    w.form->BtnQuit->click();
    EXPECT_EQ(boxText, QStringLiteral("もう止めちゃうの？"));
    EXPECT_TRUE(w.form->isVisible());
    if (translated) {
        EXPECT_TRUE(buttonTexts.contains(QStringLiteral("はい")) || buttonTexts.contains(QStringLiteral("はい(&Y)")))
            << buttonTexts.join(',').toStdString();
    }
    answer("yes");
    w.form->BtnQuit->click();
    EXPECT_FALSE(w.form->isVisible());
    w.form->setPrompter(nullptr);
    if (translated)
        QApplication::removeTranslator(&japanese);
}

// The I's strip is two tiles wide: the panel's squares right of it keep the empty panel.
TEST(MainWindow, OrientationStripsLandInTheirPanelArea)
{
    WindowFixture w;
    TMainForm &f = *w.form;
    const QImage empty = f.MainImg->picture().image();
    EXPECT_EQ(f.CopyOrientationStrip(10), (Rect{400, 220, 479, 260}));
    for (int y = 220; y < 300; ++y)
        for (int x = 480; x < 560; ++x)
            ASSERT_EQ(f.MainImg->picture().image().pixel(x, y), empty.pixel(x, y)) << x << "," << y;
    // The L: orientation 5 (atlas tile (1, 6)) in the square whose corner is (440, 260).
    f.CopyIconUp(0);
    EXPECT_EQ(f.CopyOrientationStrip(3), (Rect{400, 220, 559, 300}));
    const Picture &atlas = Stock().PenVect;
    int same = 0;
    for (int y = 2; y < 38; ++y)
        for (int x = 2; x < 38; ++x)
            same += w.pixel(440 + x, 260 + y) == atlas.pixel(40 + x, 240 + y);
    EXPECT_GT(same, 36 * 36 * 9 / 10) << "the copy stretches 79 rows onto 80, so a few rows shift";
}

// A lettered button shows its word in colour, and in black when disabled.
TEST(MainWindow, ButtonGlyphLooks)
{
    WindowFixture w;
    GlyphButton *save = w.form->BtnSave;
    auto count = [](const QImage &img, QRgb colour) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += (img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    };
    const QRgb darkCyan = qRgb(0, 128, 128);
    const QImage normal = save->grab().toImage().convertToFormat(QImage::Format_RGB32);
    save->setEnabled(false);
    const QImage disabled = save->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(count(normal, darkCyan), 40);
    EXPECT_EQ(count(disabled, darkCyan), 0);
    EXPECT_GT(count(disabled, qRgb(0, 0, 0)), count(normal, qRgb(0, 0, 0)) + 40);
}
