// The window's controls and menu bar, at the positions and sizes they were
// designed with, times the size the window is shown at.
#include "ui/Penmain.h"

#include "game/texts.h"
#include "ui/Allshow.h"
#include "ui/Progress.h"
#include "ui/controls.h"
#include "ui/help.h"
#include "ui/scaled_window.h"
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
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace mozaran {

namespace {

// The property holding the untranslated text of a control, as marked for translation.
constexpr char SourceText[] = "sourceText";
// The designed place of a control and the pixel size of its font.
constexpr char DesignedRect[] = "designedRect";
// Only controls given a non-zero font size get this property; layOut rescales just those fonts.
constexpr char DesignedFont[] = "designedFontPixels";

// The window as designed: the client area and its controls, in their parents' pixels.
constexpr QSize ClientSize(632, 368);
// The piece panel sits right of the board picture, 34 pixels wide and as tall as the board.
const QRect PanelPiceRect(BoardPictureWidth, 0, 34, BoardPictureHeight);
const QPoint PaletteInPanel(2, 1);
// The sub panel runs below the board across the whole 632-pixel client width, 36 pixels high.
const QRect PanelSubRect(0, BoardPictureHeight, 632, 36);
const QRect MsgPanelRect(1, 2, 308, 32);
// The tool buttons start at 310, just right of the message panel, which ends at 1 + 308 = 309. Ten
// buttons at a 32-pixel pitch end at 310 + 320 = 630, inside the 632-pixel width.
constexpr int ToolButtonsLeft = 310, ToolButtonPitch = 32;
// These two are in client coordinates, not the sub panel's.
const QRect BtnEturanRect(24, 280, 32, 32);
const QRect MirrBtnRect(88, 280, 97, 33);

// The Windows faces are not installed here; these IPA faces have the same metrics and look.
QFont mappedFont(const char *family, int pixelSize)
{
    // The serif style hint lets font fallback choose a serif face if the family is absent;
    // languageFont then adjusts the font for the language.
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    font.setStyleHint(QFont::Serif);
    return languageFont(font);
}

// The palette colour shows only with background auto-fill on.
void paintSilver(QWidget *w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// Records a control's designed rectangle (and font size) as dynamic properties; layOut later turns
// them into real geometry at the current scale. A zero font size leaves no font property.
void design(QWidget *w, const QRect &rect, int fontPixels = 0)
{
    w->setProperty(DesignedRect, rect);
    if (fontPixels)
        w->setProperty(DesignedFont, fontPixels);
}

} // namespace

// Creates every control with its designed rectangle and ends with layOut, which gives them their
// real geometry. Button names here must match the command table's button names, because
// setupActions finds the buttons by name.
void TMainForm::BuildControls()
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // 17 is the designed window font size; layOut rescales it from the same number.
    setFont(mappedFont("IPAMincho", 17));

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("Client"));
    QPalette white = m_client->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_client->setPalette(white);
    m_client->setAutoFillBackground(true);
    // The client widget is the central widget; its fixed size, set by layOut, decides the window's
    // size.
    setCentralWidget(m_client);
    // With this constraint the main window resizes to follow the client's fixed size when the
    // scale changes.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    MainImg = new PictureBox(StartBoardPicture(), m_client);
    MainImg->setObjectName(QStringLiteral("MainImg"));
    // The board holds the keyboard until Tab moves it to a button, so the
    // board's keys (Enter, Space) press the board, not a button.
    MainImg->setFocusPolicy(Qt::StrongFocus);
    MainImg->setFocus();
    design(MainImg, QRect(0, 0, BoardPictureWidth, BoardPictureHeight));
    // The picture box's press, release and move signals go to the mouse handlers with the point
    // split into x and y.
    connect(MainImg, &PictureBox::pressed, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) { MainImgMouseDown(b, m, p.x(), p.y()); });
    connect(MainImg, &PictureBox::released, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) { MainImgMouseUp(b, m, p.x(), p.y()); });
    connect(MainImg, &PictureBox::moved, this,
            [this](Qt::KeyboardModifiers m, QPoint p) { MainImgMouseMove(m, p.x(), p.y()); });

    auto *picePanel = new QFrame(m_client);
    picePanel->setObjectName(QStringLiteral("PanelPice"));
    picePanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    design(picePanel, PanelPiceRect);
    paintSilver(picePanel);
    // It is created as a QFrame, which the cast in layOut relies on.
    PanelPice = picePanel;
    ImgPice = new PictureBox(StartPalette(), PanelPice);
    ImgPice->setObjectName(QStringLiteral("ImgPice"));
    design(ImgPice, QRect(PaletteInPanel, QSize(PalettePictureWidth, PalettePictureHeight)));
    connect(ImgPice, &PictureBox::pressed, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) { ImgPiceMouseDown(b, m, p.x(), p.y()); });
    connect(ImgPice, &PictureBox::released, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) { ImgPiceMouseUp(b, m, p.x(), p.y()); });

    PanelSub = new QWidget(m_client);
    PanelSub->setObjectName(QStringLiteral("PanelSub"));
    PanelSub->setFont(mappedFont("IPAPMincho", 19));
    // The designed 19 is recorded so layOut can rescale the font set just above.
    design(PanelSub, PanelSubRect, 19);
    paintSilver(PanelSub);

    auto *msg = new QLabel(PanelSub);
    msg->setObjectName(QStringLiteral("MsgPanel"));
    msg->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    msg->setLineWidth(1);
    msg->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    msg->setIndent(4);
    msg->setFont(mappedFont("IPAMincho", 15));
    // Likewise 15 for the message line.
    design(msg, MsgPanelRect, 15);
    MsgPanel = msg;

    // A button's glyph and its glyph when disabled; some have no disabled glyph.
    struct ToolButton {
        const char *name;
        QImage glyph, disabled;
    };
    const QColor darkCyan(0, 128, 128), purple(128, 0, 128), green(0, 128, 0), red(255, 0, 0);
    const QColor black(Qt::black);
    const ToolButton buttons[] = {
        {"BtnHebi", HebiGlyph(), {}},
        {"BtnAbort", AbortGlyph(), {}},
        {"BtnHelp", WordGlyph("Help", darkCyan), WordGlyph("Help", black)},
        {"BtnAuto", WordGlyph("auto", purple), WordGlyph("auto", black)},
        {"BtnUty", WordGlyph("Uty", green), WordGlyph("Uty", black)},
        {"BtnSave", WordGlyph("Save", darkCyan), WordGlyph("Save", black)},
        {"BtnLoad", WordGlyph("Load", darkCyan), WordGlyph("Load", black)},
        {"BtnNew", WordGlyph("New", purple), WordGlyph("New", black)},
        {"BtnBack", WordGlyph("Back", green), WordGlyph("Back", black)},
        {"BtnQuit", WordGlyph("End", red), {}},
    };
    // Buttons are placed left to right in array order: BtnHebi at 310, BtnAbort at 342, and so on
    // up to BtnQuit at 598.
    int left = ToolButtonsLeft;
    for (const ToolButton &b : buttons) {
        // The buttons are found by object name later, so array order sets only their positions.
        auto *button = new GlyphButton(b.glyph, b.disabled, {}, PanelSub);
        button->setObjectName(QString::fromLatin1(b.name));
        design(button, QRect(left, 2, ToolButtonPitch, ToolButtonPitch));
        m_toolButtons.push_back(button);
        left += ToolButtonPitch;
    }

    BtnEturan = new GlyphButton(EturanGlyph(), {}, {}, m_client);
    BtnEturan->setObjectName(QStringLiteral("BtnEturan"));
    design(BtnEturan, BtnEturanRect);

    MirrBtn = new QPushButton(m_client);
    MirrBtn->setObjectName(QStringLiteral("MirrBtn"));
    design(MirrBtn, MirrBtnRect, 17);
    // Tab focus only, so clicking it leaves the keyboard with the board.
    MirrBtn->setFocusPolicy(Qt::TabFocus);
    // The button starts hidden.
    MirrBtn->hide();

    layOut();
}

// Turns every designed rectangle and font size into pixels at the current scale. It then places
// the name-only widgets, which have no designed rectangle, and passes the scale on to open child
// windows. It runs from BuildControls, BuildKeys, applySize and so on, so it must be safe to
// repeat.
void TMainForm::layOut()
{
    // The client's fixed size drives the window size through the layout's fixed-size constraint.
    m_client->setFixedSize(m_scale.units(ClientSize));
    for (QWidget *w : m_client->findChildren<QWidget *>()) {
        const QVariant rect = w->property(DesignedRect);
        // Children without a designed rectangle, such as the name-only slot widgets, are skipped
        // here and placed below.
        if (!rect.isValid())
            continue;
        w->setGeometry(m_scale.units(rect.toRect()));
        if (const QVariant px = w->property(DesignedFont); px.isValid()) {
            QFont f = w->font();
            // The size is kept at least 1, as Qt takes only positive pixel sizes and a small scale
            // could round to 0.
            f.setPixelSize(std::max(1, m_scale.units(px.toInt())));
            w->setFont(f);
        }
    }
    MainImg->setScale(m_scale);
    ImgPice->setScale(m_scale);
    for (GlyphButton *b : m_client->findChildren<GlyphButton *>())
        b->setScale(m_scale);
    QFont windowFont = font();
    // Rebuilt from the designed 17 each time, not from the current size, so repeated scalings do
    // not pile up.
    windowFont.setPixelSize(std::max(1, m_scale.units(17)));
    setFont(windowFont);
    MsgPanel->setLineWidth(std::max(1, m_scale.units(1)));
    MsgPanel->setIndent(m_scale.units(4));
    static_cast<QFrame *>(PanelPice)->setLineWidth(std::max(1, m_scale.units(1)));
    // Each slot widget is a pitch-sized square centred on its slot. For example, a centre of 50
    // and a pitch of 32 give y 34 to 66, before scaling.
    for (int s = 0; s < PalettePieceCount; ++s)
        if (m_slotNames[s])
            m_slotNames[s]->setGeometry(m_scale.units(
                QRect(0, paletteSlotCentreY(s) - PaletteSlotPitch / 2, PaletteSlotPitch, PaletteSlotPitch)));
    // The slot and panel widgets are made later in BuildKeys, so the first layOut from
    // BuildControls finds them null.
    if (m_panelName)
        m_panelName->setGeometry(
            m_scale.units(QRect(PanelRect.left, PanelRect.top, PanelRect.width(), PanelRect.height())));
    // The windows this one opens follow its size, the open ones at once.
    setGameScale(this, m_scale.percent());
    // Viewers are scaled even while hidden, so they open at the right size.
    for (QWidget *viewer : {static_cast<QWidget *>(ShowPat), static_cast<QWidget *>(ShowAll)})
        if (viewer)
            scaleWindow(viewer, m_scale);
    // A hidden progress window is not scaled here.
    if (ProgressForm && ProgressForm->isVisible())
        ProgressForm->setScale(m_scale);
    // Help is rescaled only if its window is open.
    if (HelpWindow *help = openHelpWindow())
        help->setScale(m_scale);
}

// The available area of the window's screen, or of the primary screen if it has none yet; with no
// screen at all it falls back to 1024 by 768.
QRect TMainForm::screenArea() const
{
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Works out the window's full outer size at a given percent: the scaled client, plus the menu
// bar's height, plus the frame.
QSize TMainForm::outerSizeAt(int percent) const
{
    const WindowScale scale(percent, devicePixelRatioF());
    QSize size = scale.units(ClientSize);
    size.rheight() += menuBar()->sizeHint().height();
    const QWindow *handle = windowHandle();
    QMargins frame = handle ? handle->frameMargins() : QMargins();
    // Before a window manager has framed it, a title bar and border of the usual size.
    if (frame.isNull() && !(handle && handle->isExposed()))
        frame = QMargins(4, 30, 4, 4);
    return size.grownBy(frame);
}

// A share of 0.8 requires the window to fit within four fifths of the available width and height;
// 1.0 requires it to fit the whole.
bool TMainForm::fitsScreen(int percent, double share) const
{
    const QSize outer = outerSizeAt(percent);
    const QRect area = screenArea();
    return outer.width() <= area.width() * share && outer.height() <= area.height() * share;
}

// Picks the size to use from the chosen percent and rebuilds the layout only if the scale or the
// device pixel ratio changed. Zero means no choice yet.
void TMainForm::applySize(int percent)
{
    int use = WindowSizes.front();
    if (!traits().sizes) {
        // As designed: one size.
    } else if (percent == 0) {
        // First start: the largest size that leaves a fifth of the screen to spare.
        for (int p : WindowSizes)
            if (fitsScreen(p, 0.8))
                use = p;
    } else {
        // Takes the largest listed size not above the choice that fits, or the first size if none
        // fits. With 150 chosen but only 125 fitting, 125 is used, while m_sizeChosen keeps 150,
        // so a larger screen can bring it back.
        for (int p : WindowSizes)
            if (p <= percent && fitsScreen(p, 1.0))
                use = p;
    }
    const double dpr = devicePixelRatioF();
    // An unchanged scale and ratio skip the relayout.
    if (use == m_scale.percent() && dpr == m_scale.devicePixelRatio())
        return;
    m_scale = WindowScale(use, dpr);
    layOut();
    if (m_sizes)
        for (QAction *a : m_sizes->actions())
            a->setChecked(a->data().toInt() == use);
    // During construction the actions may not exist yet, and updateActions needs them.
    if (!m_actions.empty())
        updateActions();
}

// Hooks screen changes once per native window, which may not exist before the first show. The
// dynamic property marks a handle already connected, so repeated shows do not add connections.
void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // On another screen (or another desktop scale) the size is chosen again by the same rule.
    if (QWindow *handle = windowHandle(); handle && !handle->property("mozaranSized").isValid()) {
        handle->setProperty("mozaranSized", true);
        connect(handle, &QWindow::screenChanged, this, [this] { applySize(m_sizeChosen); });
    }
}

// Ignores percents not in WindowSizes. Otherwise it records the choice and applies it; the size
// actually used may be smaller if the choice does not fit.
void TMainForm::chooseSize(int percent)
{
    if (std::find(WindowSizes.begin(), WindowSizes.end(), percent) == WindowSizes.end())
        return;
    m_sizeChosen = percent;
    applySize(percent);
    // The sizes that fit stay checkable; the one in use is the one checked.
    if (m_sizes)
        for (QAction *a : m_sizes->actions())
            a->setChecked(a->data().toInt() == m_scale.percent());
}

void TMainForm::sizeUp()
{
    // The same test updateActions uses to enable the item, so an enabled item always acts.
    const auto next = std::upper_bound(WindowSizes.begin(), WindowSizes.end(), m_scale.percent());
    if (next != WindowSizes.end() && fitsScreen(*next, 1.0))
        chooseSize(*next);
}

void TMainForm::sizeDown()
{
    // Finds the current size, or the first above it, and steps one back. For example, at 125 among
    // 100, 125 and 150 it chooses 100.
    const auto at = std::lower_bound(WindowSizes.begin(), WindowSizes.end(), m_scale.percent());
    if (at != WindowSizes.begin())
        chooseSize(*(at - 1));
}

// Resets to the designed size.
void TMainForm::sizeReset() { chooseSize(WindowSizes.front()); }

// Builds the menus with empty titles and stores each title's untranslated text in a property,
// which RetranslateUi translates. It must run after setupActions, since it adds the existing
// actions. Items recorded with added are the desktop-only ones that applyFace shows or hides.
void TMainForm::BuildMenu()
{
    QMenuBar *bar = menuBar();
    // The bar takes the face of its drop-down menus, not the window's Mincho.
    bar->setFont(QApplication::font("QMenu"));
    auto menu = [bar](const char *title, const char *name) {
        QMenu *m = bar->addMenu(QString());
        // Stored as bytes so RetranslateUi can pass them to tr() in this class's context.
        m->setProperty(SourceText, QByteArray(title));
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    using W = Command;
    QMenu *file = menu(QT_TR_NOOP("ファイル(&F)"), "mnuFile");
    file->addAction(action(W::SaveForm));
    file->addSeparator()->setObjectName(QStringLiteral("N1"));
    file->addAction(action(W::Quit));

    // The desktop face's own items; Classic hides them.
    auto added = [this](QAction *item) { m_addedItems.push_back(item); };
    QMenu *edit = menu(QT_TR_NOOP("編集(&E)"), "mnuEdit");
    added(edit->menuAction());
    edit->addAction(action(W::UndoLastPiece));
    edit->addAction(action(W::Redo));
    edit->addSeparator();
    edit->addAction(action(W::Hint));
    edit->addAction(action(W::RunAnalysis));

    QMenu *view = menu(QT_TR_NOOP("表示(&V)"), "mnuHyoji");
    view->addAction(action(W::ShowSavedForms));
    view->addSeparator()->setObjectName(QStringLiteral("N3"));
    view->addAction(action(W::NewSet));
    added(view->addSeparator());
    // These three items are desktop-only, so each is recorded for hiding in Classic.
    for (W c : {W::ShowProgress, W::Puzzle, W::RestartPuzzle}) {
        view->addAction(action(c));
        added(action(c));
    }
    added(view->addSeparator());
    mnuSize = view->addMenu(QString());
    added(mnuSize->menuAction());
    mnuSize->setObjectName(QStringLiteral("mnuSize"));
    mnuSize->setProperty(SourceText, QByteArray(QT_TR_NOOP("大きさ(&S)")));
    // An action group is exclusive by default, so only one size shows as checked.
    m_sizes = new QActionGroup(mnuSize);
    for (int p : WindowSizes) {
        QAction *a = mnuSize->addAction(QStringLiteral("%1%").arg(p));
        a->setObjectName(QStringLiteral("mnuSize%1").arg(p));
        a->setCheckable(true);
        a->setData(p);
        // Uses the scale in place when the menu is built; applySize and chooseSize update the
        // checks later.
        a->setChecked(p == m_scale.percent());
        m_sizes->addAction(a);
        connect(a, &QAction::triggered, this, [this, p] { chooseSize(p); });
    }
    mnuSize->addSeparator();
    mnuSize->addAction(action(ViewCommand::SizeUp));
    mnuSize->addAction(action(ViewCommand::SizeDown));
    mnuSize->addAction(action(ViewCommand::SizeReset));

    QMenu *option = menu(QT_TR_NOOP("オプション(&O)"), "mnuOption");
    option->addAction(action(W::ChoiceRect));
    option->addAction(action(W::User));
    option->addAction(action(W::DeadEndWarning));
    option->addAction(action(W::KeepBoard));
    added(action(W::DeadEndWarning));
    added(action(W::KeepBoard));
    option->addAction(action(ViewCommand::Letters));
    added(action(ViewCommand::Letters));
    mnuLanguage = option->addMenu(QString());
    added(mnuLanguage->menuAction());
    mnuLanguage->setObjectName(QStringLiteral("mnuLanguage"));
    mnuLanguage->setProperty(SourceText, QByteArray(QT_TR_NOOP("言語(&G)")));
    // Exclusive in the same way; the data holds the choice as an int so ReadSettings and
    // chooseLanguage can find the item to check.
    m_languages = new QActionGroup(mnuLanguage);
    auto language = [&](const QString &text, const char *name, LanguageChoice choice) {
        QAction *a = mnuLanguage->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        a->setChecked(choice == m_language);
        a->setData(static_cast<int>(choice));
        m_languages->addAction(a);
        connect(a, &QAction::triggered, this, [this, choice] { chooseLanguage(choice); });
        return a;
    };
    // The Auto item gets its text only when RetranslateUi translates its source text.
    language(QString(), "mnuLanguageAuto", LanguageChoice::Auto)
        ->setProperty(SourceText, QByteArray(QT_TR_NOOP("自動")));
    // Each language keeps its own name in every language.
    language(QStringLiteral("日本語"), "mnuLanguageJa", LanguageChoice::Japanese);
    language(QStringLiteral("English"), "mnuLanguageEn", LanguageChoice::English);
    // The one item that leaves Classic, in both faces.
    option->addAction(action(ViewCommand::Classic));

    QMenu *help = menu(QT_TR_NOOP("ヘルプ(&H)"), "mnuHelp");
    help->addAction(action(W::Help));
    help->addSeparator()->setObjectName(QStringLiteral("N2"));
    help->addAction(action(W::ShowAbout));
}

void TMainForm::chooseLanguage(LanguageChoice choice)
{
    // The choice is recorded and checked here; applyLanguage does the actual switch.
    m_language = choice;
    for (QAction *a : m_languages->actions())
        a->setChecked(a->data().toInt() == static_cast<int>(choice));
    applyLanguage(choice);
}

// Reapplies every text in the current language: window title, actions, menus, the mirror caption
// and width, the message line, the game's names and the orientation panel's title.
void TMainForm::RetranslateUi()
{
    // tr() here runs in TMainForm's context, the one in which QT_TR_NOOP marked these strings.
    auto translated = [](const QObject *o) { return tr(o->property(SourceText).toByteArray().constData()); };
    m_textsEnglish = englishShown();
    setWindowTitle(programTitle());
    retranslateActions();
    RetranslateAccessibleNames();
    for (QMenu *menu : menuBar()->findChildren<QMenu *>()) {
        if (menu->property(SourceText).isValid())
            menu->setTitle(translated(menu));
        for (QAction *a : menu->actions())
            if (a->property(SourceText).isValid())
                a->setText(translated(a));
    }
    // The caption follows which mirror the button does.
    MirrBtn->setText(m_mirrDiagonal ? tr("対角反転") : tr("左右反転"));
    // The English diagonal caption is longer than the button drawn for the Japanese one, which
    // widens to the right, over the white below the board, keeping a margin on either side.
    QRect mirr = MirrBtnRect;
    // For example, if the English caption measures 90 pixels at size 17, the width becomes max(97,
    // 114) = 114.
    if (m_textsEnglish) {
        QFont designed = MirrBtn->font();
        designed.setPixelSize(17);
        mirr.setWidth(std::max(mirr.width(), QFontMetrics(designed).horizontalAdvance(tr("対角反転")) + 24));
    }
    // The widened rectangle is stored as the designed one, so later layOut calls keep the width.
    design(MirrBtn, mirr, 17);
    MirrBtn->setGeometry(m_scale.units(mirr));
    MsgPanel->setText(messageLineText(m_game->message()));
    // The game gets a translator callback, not Qt itself, and receives plain std::string texts.
    setLanguageNames(*m_game, [](const char *context, const char *text) {
        return QCoreApplication::translate(context, text).toStdString();
    });

    const QString panelTitle = tr("駒方向選択");
    SetOrientationPanelTitle(panelTitle);
    // The title is redrawn on the board canvas only when its text changes.
    if (panelTitle != m_panelTitle) {
        m_panelTitle = panelTitle;
        // The title box is never covered but by the drag sprite, which is lifted meanwhile.
        const bool dragging = m_game->playState() == psDragging;
        if (dragging)
            replay({ViewChange::SpriteLift});
        const Rect title = PanelTitleSource;
        // Copies the title area from the stock image to the same place in the orientation panel,
        // offset by the panel's origin.
        MainImg->canvas().copyFrom(Stock().ImgVect, title,
                                   {PanelRect.left + title.left, PanelRect.top + title.top,
                                    PanelRect.left + title.right, PanelRect.top + title.bottom});
        if (dragging)
            replay({ViewChange::SpriteRestore});
    }
}

} // namespace mozaran
