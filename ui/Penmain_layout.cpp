// The window's controls and menu bar, at the positions and sizes they were designed with.
#include "ui/Penmain.h"

#include "game/texts.h"
#include "ui/controls.h"
#include "ui/stock.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>

namespace mozaran {

namespace {

// The property holding the untranslated text of a control, as marked for translation.
constexpr char SourceText[] = "sourceText";

constexpr QRect MirrBtnGeometry{88, 280, 97, 33};

// The Windows faces are not installed here; these IPA faces have the same metrics and look.
QFont mappedFont(const char *family, int pixelSize)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    font.setStyleHint(QFont::Serif);
    return languageFont(font);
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
        {&BtnHebi, "BtnHebi", HebiGlyph(), {}, QT_TR_NOOP("ブロック配置場所選択"), &TMainForm::BtnHebiClick},
        {&BtnAbort, "BtnAbort", AbortGlyph(), {}, QT_TR_NOOP("バージョン情報"), &TMainForm::BtnAbortClick},
        {&BtnHelp, "BtnHelp", WordGlyph("Help", darkCyan), WordGlyph("Help", black), QT_TR_NOOP("ヘルプ"),
         &TMainForm::BtnHelpClick},
        {&BtnAuto, "BtnAuto", WordGlyph("auto", purple), WordGlyph("auto", black), QT_TR_NOOP("自動解析"),
         &TMainForm::BtnAutoClick},
        {&BtnUty, "BtnUty", WordGlyph("Uty", green), WordGlyph("Uty", black), QT_TR_NOOP("作成者名変更"),
         &TMainForm::BtnUtyClick},
        {&BtnSave, "BtnSave", WordGlyph("Save", darkCyan), WordGlyph("Save", black), QT_TR_NOOP("完成形保存"),
         &TMainForm::BtnSaveClick},
        {&BtnLoad, "BtnLoad", WordGlyph("Load", darkCyan), WordGlyph("Load", black), QT_TR_NOOP("完成形閲覧"),
         &TMainForm::BtnLoadClick},
        {&BtnNew, "BtnNew", WordGlyph("New", purple), WordGlyph("New", black), QT_TR_NOOP("初期表示"),
         &TMainForm::BtnNewClick},
        {&BtnBack, "BtnBack", WordGlyph("Back", green), WordGlyph("Back", black), QT_TR_NOOP("前に置いた駒削除"),
         &TMainForm::BtnBackClick},
        {&BtnQuit, "BtnQuit", WordGlyph("End", red), {}, QT_TR_NOOP("アプリ終了"), &TMainForm::BtnQuitClick},
    };
    int left = 310;
    for (const ToolButtonRow &b : buttons) {
        auto *button = new GlyphButton(b.glyph, b.disabled, {}, PanelSub);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setProperty(SourceText, QByteArray(b.hint));
        button->setGeometry(left, 2, 32, 32);
        connect(button, &QAbstractButton::clicked, this, b.click);
        *b.field = button;
        left += 32;
    }

    BtnEturan = new GlyphButton(EturanGlyph(), {}, {}, client);
    BtnEturan->setProperty(SourceText, QByteArray(QT_TR_NOOP("全回答閲覧")));
    BtnEturan->setObjectName(QStringLiteral("BtnEturan"));
    BtnEturan->setGeometry(24, 280, 32, 32);
    connect(BtnEturan, &QAbstractButton::clicked, this, &TMainForm::BtnEturanClick);

    MirrBtn = new QPushButton(client);
    MirrBtn->setObjectName(QStringLiteral("MirrBtn"));
    MirrBtn->setGeometry(MirrBtnGeometry);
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
        QAction *action = menu->addAction(QString());
        action->setObjectName(QString::fromLatin1(name));
        action->setProperty(SourceText, QByteArray(text));
        connect(action, &QAction::triggered, this, click);
        return action;
    };
    mnuFile = bar->addMenu(QString());
    mnuFile->setProperty(SourceText, QByteArray(QT_TR_NOOP("ファイル(&F)")));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuSave = item(mnuFile, QT_TR_NOOP("完成形保存(&S)..."), "mnuSave", &TMainForm::mnuSaveClick);
    mnuFile->addSeparator()->setObjectName(QStringLiteral("N1"));
    mnuQuit = item(mnuFile, QT_TR_NOOP("終了(&X)"), "mnuQuit", &TMainForm::mnuQuitClick);

    mnuHyoji = bar->addMenu(QString());
    mnuHyoji->setProperty(SourceText, QByteArray(QT_TR_NOOP("表示(&V)")));
    mnuHyoji->setObjectName(QStringLiteral("mnuHyoji"));
    mnuEturan = item(mnuHyoji, QT_TR_NOOP("完成形閲覧(&L)..."), "mnuEturan", &TMainForm::mnuEturanClick);
    mnuHyoji->addSeparator()->setObjectName(QStringLiteral("N3"));
    mnuNew = item(mnuHyoji, QT_TR_NOOP("盤のクリア(&C)..."), "mnuNew", &TMainForm::mnuNewClick);
    mnuHyoji->addSeparator();
    mnuProgress = item(mnuHyoji, QT_TR_NOOP("達成状況(&P)..."), "mnuProgress", &TMainForm::mnuProgressClick);
    mnuPuzzle = item(mnuHyoji, QT_TR_NOOP("今日のパズル(&T)..."), "mnuPuzzle", &TMainForm::mnuPuzzleClick);

    mnuOption = bar->addMenu(QString());
    mnuOption->setProperty(SourceText, QByteArray(QT_TR_NOOP("オプション(&O)")));
    mnuOption->setObjectName(QStringLiteral("mnuOption"));
    mnuRect = item(mnuOption, QT_TR_NOOP("ブロック配置場所選択(&R)..."), "mnuRect", &TMainForm::mnuRectClick);
    mnuUser = item(mnuOption, QT_TR_NOOP("ユーザー名変更(&N)..."), "mnuUser", &TMainForm::mnuUserClick);
    mnuHint = item(mnuOption, QT_TR_NOOP("ヒント(&H)"), "mnuHint", &TMainForm::mnuHintClick);
    mnuDeadEnd = item(mnuOption, QT_TR_NOOP("行き詰まり警告(&W)"), "mnuDeadEnd", &TMainForm::mnuDeadEndClick);
    mnuDeadEnd->setCheckable(true);
    mnuLanguage = mnuOption->addMenu(QString());
    mnuLanguage->setObjectName(QStringLiteral("mnuLanguage"));
    mnuLanguage->setProperty(SourceText, QByteArray(QT_TR_NOOP("言語(&G)")));
    auto *languages = new QActionGroup(mnuLanguage);
    auto language = [&](QAction *action, const char *name, LanguageChoice choice) {
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        action->setChecked(choice == Language);
        languages->addAction(action);
        connect(action, &QAction::triggered, this, [this, choice] { mnuLanguageClick(choice); });
        return action;
    };
    mnuLanguageAuto = language(mnuLanguage->addAction(QString()), "mnuLanguageAuto", LanguageChoice::Auto);
    mnuLanguageAuto->setProperty(SourceText, QByteArray(QT_TR_NOOP("自動")));
    // Each language keeps its own name in every language.
    mnuLanguageJa = language(mnuLanguage->addAction(QStringLiteral("日本語")), "mnuLanguageJa", LanguageChoice::Japanese);
    mnuLanguageEn = language(mnuLanguage->addAction(QStringLiteral("English")), "mnuLanguageEn", LanguageChoice::English);

    mnuHelp = bar->addMenu(QString());
    mnuHelp->setProperty(SourceText, QByteArray(QT_TR_NOOP("ヘルプ(&H)")));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuMokuji = item(mnuHelp, QT_TR_NOOP("目次(&C)...             F1"), "mnuMokuji", &TMainForm::mnuMokujiClick);
    mnuHelp->addSeparator()->setObjectName(QStringLiteral("N2"));
    mnuAbort = item(mnuHelp, QT_TR_NOOP("バージョン情報(&A)..."), "mnuAbort", &TMainForm::mnuAbortClick);
}

void TMainForm::RetranslateUi()
{
    auto translated = [](const QObject *o) { return tr(o->property(SourceText).toByteArray().constData()); };
    m_textsEnglish = englishShown();
    setWindowTitle(tr("モザラン VIRUDU32.EXE"));
    for (GlyphButton *button : findChildren<GlyphButton *>()) {
        button->setToolTip(translated(button));
        button->setAccessibleName(translated(button));
    }
    RetranslateAccessibleNames();
    for (QMenu *menu : menuBar()->findChildren<QMenu *>()) {
        menu->setTitle(translated(menu));
        for (QAction *action : menu->actions())
            if (action->property(SourceText).isValid())
                action->setText(translated(action));
    }
    (Language == LanguageChoice::Japanese   ? mnuLanguageJa
     : Language == LanguageChoice::English ? mnuLanguageEn
                                           : mnuLanguageAuto)
        ->setChecked(true);
    MirrBtn->setText(m_mirrDiagonal ? tr("対角反転") : tr("左右反転"));
    // The English diagonal caption is longer than the button drawn for the Japanese one, which
    // widens to the right, over the white below the board, keeping a margin on either side.
    int mirrWidth = MirrBtnGeometry.width();
    if (m_textsEnglish)
        mirrWidth = std::max(mirrWidth, MirrBtn->fontMetrics().horizontalAdvance(tr("対角反転")) + 24);
    MirrBtn->resize(mirrWidth, MirrBtnGeometry.height());
    MsgPanel->setText(messageLineText(m_game->message()));
    setLanguageNames(*m_game, [](const char *context, const char *text) {
        return QCoreApplication::translate(context, text).toStdString();
    });

    const QString panelTitle = tr("駒方向選択");
    SetOrientationPanelTitle(panelTitle);
    if (panelTitle != m_panelTitle) {
        m_panelTitle = panelTitle;
        // The title box is never covered but by the drag sprite, which is lifted meanwhile.
        const bool dragging = m_game->playState() == psDragging;
        if (dragging)
            replay({ViewChange::SpriteLift});
        const Rect title = PanelTitleSource;
        MainImg->canvas().copyFrom(Stock().ImgVect, title,
                                   {PanelRect.left + title.left, PanelRect.top + title.top,
                                    PanelRect.left + title.right, PanelRect.top + title.bottom});
        if (dragging)
            replay({ViewChange::SpriteRestore});
    }
}

} // namespace mozaran
