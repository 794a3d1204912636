#include "ui/Penmain.h"

#include "setup/block_positions.h"
#include "ui/setup_geometry.h"
#include "ui/Get_msg.h"
#include "ui/controls.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace mozaran {

TMainForm *MainForm = nullptr;

namespace {

const QString ChooseBlockText = QStringLiteral("ブロックを置く位置を＊から選択");
const QString ChooseXText = QStringLiteral("駒Ｘを置く位置を＊から選択");

} // namespace

TMainForm::TMainForm(Prompter *prompter, QWidget *parent) : QMainWindow(parent)
{
    MainForm = this;
    setPrompter(prompter);
    BuildControls();
    BuildMenu();
    FormCreate();
}

TMainForm::~TMainForm()
{
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::setPrompter(Prompter *prompter)
{
    if (prompter) {
        m_prompter = prompter;
        return;
    }
    if (!m_ownPrompter)
        m_ownPrompter = std::make_unique<DesktopPrompter>();
    m_prompter = m_ownPrompter.get();
}

void TMainForm::FormCreate()
{
    ReadSettings();
    ShownPiece = SelectedPiece = SelectedOrientation = NoSelection;
    BoardGrid = InitialBoardImage;
    // Nothing reads the piece state before the first block setup resets it; start it sane anyway.
    PieceStatus.fill('F');
    PlacedOrder.fill(NoSelection);
    PlacedCount = 0;
    SeedProgramRandomFromClock();
    DragActive = false;
    DiagonalFlipAllowed = false;
    PatViewerOpen = false;
    AllViewerOpen = false;
    BlockPosition = 0;
    PlayState = psChooseBlock;
    ShowMessage(ChooseBlockText);
}

void TMainForm::FormCloseQuery()
{
    QuitHelp();
    WriteSettings();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    FormCloseQuery();
    event->accept();
}

void TMainForm::ShowMessage(const QString &text) { MsgPanel->setText(text); }

void TMainForm::ClearMessage() { MsgPanel->clear(); }

QString TMainForm::Message() const { return MsgPanel->text(); }

bool TMainForm::CommandAllowed(Command c) const
{
    const bool idle = !DragActive;
    switch (c) {
    case Command::ChoiceRect:
        return (PlayState == psPlaceX || PlayState == psReady) && idle;
    case Command::ShowAbout:
    case Command::User:
    case Command::SaveForm:
    case Command::ShowSavedForms:
    case Command::ShowAllAnswers:
    case Command::UndoLastPiece:
        return PlayState != psPlaceX && idle;
    case Command::Help:
    case Command::Quit:
        return true;
    case Command::RunAnalysis:
        return PlayState == psReady;
    case Command::NewSet:
        return PlayState == psReady && idle;
    case Command::MirrBtn:
        return DiagonalFlipAllowed;
    }
    return false;
}

void TMainForm::MainImgMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    ClearMessage();
    if (button == Qt::RightButton) {
        if (PlayState == psChooseOrient || PlayState == psOrientChosen) {
            CancelSelection();
        } else if (PlayState == psDragging) {
            EraseSprite();
            DragActive = false;
            PlayState = psOrientChosen;
        }
        return;
    }
    const int index = boardCellAt(x, y);
    switch (PlayState) {
    case psChooseBlock:
        SolverFound = false;
        if (index >= 0) {
            if (const int position = blockPositionAt(x, y)) {
                BlockPosition = position;
                NewBlock();
            }
        }
        break;
    case psPlaceX:
        if (index >= 0 && HitXRect(x, y)) {
            PlayState = psReady;
            if (DiagonalFlipAllowed) {
                MirrBtn->setText(QStringLiteral("対角反転"));
                MirrBtn->show();
            }
        }
        break;
    case psReady:
        if (index >= 0 && PlacedCount != 0)
            BoardPressReady(index);
        break;
    case psChooseOrient:
        OrientationPress(x, y);
        break;
    case psOrientChosen:
        if (index >= 0)
            BoardPressOrientChosen(index);
        else
            OrientationPress(x, y);
        break;
    case psDragging:
        if (index >= 0)
            BoardPressDragging(index);
        break;
    }
}

void TMainForm::MainImgMouseMove(Qt::KeyboardModifiers, int x, int y)
{
    if (PlayState != psDragging)
        return;
    EraseSprite();
    DrawSpriteAt(x, y);
}

void TMainForm::ImgPiceMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int y)
{
    if (PlayState == psPlaceX || DragActive)
        return;
    ClearMessage();
    if (PlayState == psChooseBlock)
        return;
    const int slot = y / 30;
    if (y < 0 || slot >= PalettePieceCount)
        return;
    PalettePress(slot);
}

void TMainForm::ImgPiceMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    if (PlayState == psPlaceX || DragActive || PlayState == psChooseBlock)
        return;
    PaletteRelease();
}

void TMainForm::CancelSelection()
{
    if (SelectedPiece < PalettePieceCount)
        CopyIconUp(SelectedPiece);
    ShownPiece = SelectedPiece = SelectedOrientation = NoSelection;
    PlayState = psReady;
    DragActive = false;
    IntVect();
}

void TMainForm::CloseViewers()
{
    if (PatViewerOpen)
        CloseSavedFormsViewer();
    if (AllViewerOpen)
        CloseAllAnswersViewer();
}

void TMainForm::NewSet()
{
    if (!CommandAllowed(Command::NewSet))
        return;
    if (!prompter().askYesNo(this, QStringLiteral("現在の駒組みが失われますがいいですか？")))
        return;
    CloseViewers();
    MirrBtn->hide();
    InitPieceState();
    SetBlock();
    RedrawBoard();
    DrawXMarks();
    ResetPalette();
    IntVect();
    PlayState = psPlaceX;
    ShowMessage(ChooseXText);
    DragActive = false;
}

void TMainForm::QuitWithConfirmation()
{
    if (prompter().askYesNo(this, QStringLiteral("もう止めちゃうの？")))
        close();
}

// ---- Click handlers: guard first, then the operation ----------------------------

void TMainForm::BtnHebiClick()
{
    if (CommandAllowed(Command::ChoiceRect))
        ChoiceRect();
}

void TMainForm::BtnAbortClick()
{
    if (!CommandAllowed(Command::ShowAbout))
        return;
    ClearMessage();
    ShowAbout();
}

void TMainForm::BtnHelpClick() { ShowHelp(); }

void TMainForm::BtnAutoClick()
{
    if (!CommandAllowed(Command::RunAnalysis))
        return;
    ClearMessage();
    RunAnalysis();
}

void TMainForm::BtnUtyClick()
{
    if (!CommandAllowed(Command::User))
        return;
    ClearMessage();
    User();
}

void TMainForm::BtnSaveClick()
{
    if (CommandAllowed(Command::SaveForm))
        SaveForm();
}

void TMainForm::BtnLoadClick()
{
    if (!CommandAllowed(Command::ShowSavedForms))
        return;
    ClearMessage();
    ShowSavedForms();
}

void TMainForm::BtnNewClick() { NewSet(); }

void TMainForm::BtnBackClick()
{
    if (CommandAllowed(Command::UndoLastPiece))
        UndoLastPiece();
}

void TMainForm::BtnQuitClick() { QuitWithConfirmation(); }

void TMainForm::BtnEturanClick()
{
    if (!CommandAllowed(Command::ShowAllAnswers))
        return;
    ClearMessage();
    ShowAllAnswers();
}

void TMainForm::mnuSaveClick() { BtnSaveClick(); }
void TMainForm::mnuQuitClick() { QuitWithConfirmation(); }
void TMainForm::mnuEturanClick() { BtnLoadClick(); }
void TMainForm::mnuNewClick() { NewSet(); }
void TMainForm::mnuRectClick() { BtnHebiClick(); }
void TMainForm::mnuUserClick() { BtnUtyClick(); }
void TMainForm::mnuMokujiClick() { ShowHelp(); }
void TMainForm::mnuAbortClick() { BtnAbortClick(); }

} // namespace mozaran
