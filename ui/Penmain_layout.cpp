// The window's controls and menu bar, at the positions and sizes they were designed with.
#include "ui/Penmain.h"

#include "ui/controls.h"
#include "ui/stock.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace mozaran {

namespace {

// The Windows faces are not installed here; these IPA faces have the same metrics and look.
QFont mappedFont(const char *family, int pixelSize)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    font.setStyleHint(QFont::Serif);
    return font;
}

void paintSilver(QWidget *w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

} // namespace

void TMainForm::BuildControls()
{
    setWindowTitle(QStringLiteral("モザラン VIRUDU32.EXE"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(mappedFont("IPAMincho", 17));

    auto *client = new QWidget(this);
    client->setFixedSize(632, 368);
    QPalette white = client->palette();
    white.setColor(QPalette::Window, Qt::white);
    client->setPalette(white);
    client->setAutoFillBackground(true);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    MainImg = new PictureBox(StartBoardPicture(), client);
    MainImg->setObjectName(QStringLiteral("MainImg"));
    MainImg->move(0, 0);
    MainImg->onMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        MainImgMouseDown(b, m, x, y);
    };
    MainImg->onMouseMove = [this](Qt::KeyboardModifiers m, int x, int y) { MainImgMouseMove(m, x, y); };

    auto *picePanel = new QFrame(client);
    picePanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    picePanel->setGeometry(598, 0, 34, 332);
    paintSilver(picePanel);
    PanelPice = picePanel;
    ImgPice = new PictureBox(StartPalette(), PanelPice);
    ImgPice->setObjectName(QStringLiteral("ImgPice"));
    ImgPice->move(2, 1);
    ImgPice->onMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        ImgPiceMouseDown(b, m, x, y);
    };
    ImgPice->onMouseUp = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        ImgPiceMouseUp(b, m, x, y);
    };

    PanelSub = new QWidget(client);
    PanelSub->setGeometry(0, 332, 632, 36);
    PanelSub->setFont(mappedFont("IPAPMincho", 19));
    paintSilver(PanelSub);

    auto *msg = new QLabel(PanelSub);
    msg->setObjectName(QStringLiteral("MsgPanel"));
    msg->setGeometry(1, 2, 308, 32);
    msg->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    msg->setLineWidth(1);
    msg->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    msg->setIndent(4);
    msg->setFont(mappedFont("IPAMincho", 15));
    MsgPanel = msg;

    struct ToolButtonRow {
        GlyphButton **field;
        const char *name;
        QImage glyph, disabled;
        const char *hint;
        void (TMainForm::*click)();
    };
    const QColor darkCyan(0, 128, 128), purple(128, 0, 128), green(0, 128, 0), red(255, 0, 0);
    const QColor black(Qt::black);
    const ToolButtonRow buttons[] = {
        {&BtnHebi, "BtnHebi", HebiGlyph(), {}, "ブロック配置場所選択", &TMainForm::BtnHebiClick},
        {&BtnAbort, "BtnAbort", AbortGlyph(), {}, "バージョン情報", &TMainForm::BtnAbortClick},
        {&BtnHelp, "BtnHelp", WordGlyph("Help", darkCyan), WordGlyph("Help", black), "ヘルプ",
         &TMainForm::BtnHelpClick},
        {&BtnAuto, "BtnAuto", WordGlyph("auto", purple), WordGlyph("auto", black), "自動解析",
         &TMainForm::BtnAutoClick},
        {&BtnUty, "BtnUty", WordGlyph("Uty", green), WordGlyph("Uty", black), "作成者名変更",
         &TMainForm::BtnUtyClick},
        {&BtnSave, "BtnSave", WordGlyph("Save", darkCyan), WordGlyph("Save", black), "完成形保存",
         &TMainForm::BtnSaveClick},
        {&BtnLoad, "BtnLoad", WordGlyph("Load", darkCyan), WordGlyph("Load", black), "完成形閲覧",
         &TMainForm::BtnLoadClick},
        {&BtnNew, "BtnNew", WordGlyph("New", purple), WordGlyph("New", black), "初期表示",
         &TMainForm::BtnNewClick},
        {&BtnBack, "BtnBack", WordGlyph("Back", green), WordGlyph("Back", black), "前に置いた駒削除",
         &TMainForm::BtnBackClick},
        {&BtnQuit, "BtnQuit", WordGlyph("End", red), {}, "アプリ終了", &TMainForm::BtnQuitClick},
    };
    int left = 310;
    for (const ToolButtonRow &b : buttons) {
        auto *button = new GlyphButton(b.glyph, b.disabled, QString::fromUtf8(b.hint), PanelSub);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setGeometry(left, 2, 32, 32);
        connect(button, &QAbstractButton::clicked, this, b.click);
        *b.field = button;
        left += 32;
    }

    BtnEturan = new GlyphButton(EturanGlyph(), {}, QStringLiteral("全回答閲覧"), client);
    BtnEturan->setObjectName(QStringLiteral("BtnEturan"));
    BtnEturan->setGeometry(24, 280, 32, 32);
    connect(BtnEturan, &QAbstractButton::clicked, this, &TMainForm::BtnEturanClick);

    MirrBtn = new QPushButton(QStringLiteral("左右反転"), client);
    MirrBtn->setObjectName(QStringLiteral("MirrBtn"));
    MirrBtn->setGeometry(88, 280, 97, 33);
    MirrBtn->setFocusPolicy(Qt::NoFocus);
    MirrBtn->hide();
    connect(MirrBtn, &QPushButton::clicked, this, [this] {
        if (CommandAllowed(Command::MirrBtn))
            MirrBtnClick();
    });
}

void TMainForm::BuildMenu()
{
    QMenuBar *bar = menuBar();
    // The bar takes the face of its drop-down menus, not the window's Mincho.
    bar->setFont(QApplication::font("QMenu"));
    auto item = [this](QMenu *menu, const char *text, const char *name, void (TMainForm::*click)()) {
        QAction *action = menu->addAction(QString::fromUtf8(text));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, click);
        return action;
    };
    mnuFile = bar->addMenu(QStringLiteral("ファイル(&F)"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuSave = item(mnuFile, "完成形保存(&S)...", "mnuSave", &TMainForm::mnuSaveClick);
    mnuFile->addSeparator()->setObjectName(QStringLiteral("N1"));
    mnuQuit = item(mnuFile, "終了(&X)", "mnuQuit", &TMainForm::mnuQuitClick);

    mnuHyoji = bar->addMenu(QStringLiteral("表示(&V)"));
    mnuHyoji->setObjectName(QStringLiteral("mnuHyoji"));
    mnuEturan = item(mnuHyoji, "完成形閲覧(&L)...", "mnuEturan", &TMainForm::mnuEturanClick);
    mnuHyoji->addSeparator()->setObjectName(QStringLiteral("N3"));
    mnuNew = item(mnuHyoji, "盤のクリア(&C)...", "mnuNew", &TMainForm::mnuNewClick);
    mnuHyoji->addSeparator();
    mnuProgress = item(mnuHyoji, "達成状況(&P)...", "mnuProgress", &TMainForm::mnuProgressClick);

    mnuOption = bar->addMenu(QStringLiteral("オプション(&O)"));
    mnuOption->setObjectName(QStringLiteral("mnuOption"));
    mnuRect = item(mnuOption, "ブロック配置場所選択(&R)...", "mnuRect", &TMainForm::mnuRectClick);
    mnuUser = item(mnuOption, "ユーザー名変更(&N)...", "mnuUser", &TMainForm::mnuUserClick);
    mnuHint = item(mnuOption, "ヒント(&H)", "mnuHint", &TMainForm::mnuHintClick);
    mnuDeadEnd = item(mnuOption, "行き詰まり警告(&W)", "mnuDeadEnd", &TMainForm::mnuDeadEndClick);
    mnuDeadEnd->setCheckable(true);

    mnuHelp = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuMokuji = item(mnuHelp, "目次(&C)...             F1", "mnuMokuji", &TMainForm::mnuMokujiClick);
    mnuHelp->addSeparator()->setObjectName(QStringLiteral("N2"));
    mnuAbort = item(mnuHelp, "バージョン情報(&A)...", "mnuAbort", &TMainForm::mnuAbortClick);
}

} // namespace mozaran
