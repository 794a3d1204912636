// The main window: the board picture, the palette, the toolbar with the message
// line, and the menu bar. It shows a Game (game/game.h), which holds the state
// and the rules: every press and command becomes one call of the game, after
// which the window replays the view changes the game reports (showGame()).
// What only a window has stays here: the pictures and their pixel geometry,
// the drag sprite, the viewers and dialogs, and the saved window positions.
//
// Every press on the board picture is dispatched by the play state; every
// button and menu item passes its guard (CommandAllowed) before it reaches its
// operation, and a failing guard does nothing at all. Questions and beeps go
// through a Prompter so tests can answer them.
#pragma once

#include "core/board.h"
#include "game/game.h"
#include "setup/x_placements.h"
#include "ui/Movepice.h"
#include "ui/board_geometry.h"
#include "ui/key_map.h"
#include "ui/language.h"
#include "ui/picture.h"
#include "ui/prompter.h"
#include "ui/setup_geometry.h"
#include "ui/screen_fit.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QPainter;
class QPushButton;
class QWidget;

namespace mozaran {

class GlyphButton;
class PictureBox;
class TAboutBox;
class TProgressForm;
class TShowAll;
class TShowPat;
class TUserDlg;

// The sprite's geometry fields (SpriteDest, SpriteBox, ...) are the window's own,
// shared with the compositing without copies.
class TMainForm : public QMainWindow, public SpriteFields {
    Q_OBJECT

public:
    // The window takes its questions and beeps from `prompter`; null means real
    // message boxes and the desktop's beep.
    explicit TMainForm(Prompter *prompter = nullptr, QWidget *parent = nullptr);
    ~TMainForm() override;

    void setPrompter(Prompter *prompter);
    Prompter &prompter() { return *m_prompter; }

    // The game shown. A caller that plays moves on it directly must call
    // showGame() afterwards.
    Game &game() { return *m_game; }
    const Game &game() const { return *m_game; }
    // Replays the game's pending view changes and shows its message line.
    void showGame();

    bool PatViewerOpen = false;
    bool AllViewerOpen = false;

    // Runs the start-up steps: settings, colours, board, random seed, play state.
    void FormCreate();
    // Close-query: the help viewer is told to quit and the settings are written;
    // the close always goes ahead.
    void FormCloseQuery();

    // The message line.
    void ShowMessage(const QString &text);
    void ClearMessage();
    QString Message() const;

    // Whether `c` may act in the present state; the click handlers call nothing when not.
    bool CommandAllowed(Command c) const;

    // Board picture and palette events, with points in the picture's own pixels.
    void MainImgMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MainImgMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void ImgPiceMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void ImgPiceMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // The release that ends a drag in one motion: pressed on the marked
    // orientation, moved with the button held, released over the board (a drop
    // there) or off it (the piece stays chosen, its orientation marked).
    void MainImgMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

    // ---- Keys (Penmain_keys.cpp) ------------------------------------------------

    // A board key as the press it stands for (ui/key_map.h).
    void BoardKeyPressed(BoardKey key, int arg = 0);
    // The board cursor's cell, and whether it is on show: from the first arrow
    // key until the next mouse press on the board picture.
    BoardCell BoardCursor() const { return m_cursor; }
    bool BoardCursorShown() const { return m_cursorShown; }

    // Clears the board after a Yes and restarts the X choice of the current block position.
    void NewSet();
    // Asks before closing the window.
    void QuitWithConfirmation();
    // Right press while a piece is chosen: back to psReady with nothing selected.
    void CancelSelection();

    // The click handlers of the buttons and the menu items.
    void BtnHebiClick();
    void BtnAbortClick();
    void BtnHelpClick();
    void BtnAutoClick();
    void BtnUtyClick();
    void BtnSaveClick();
    void BtnLoadClick();
    void BtnNewClick();
    void BtnBackClick();
    void BtnQuitClick();
    void BtnEturanClick();
    void mnuSaveClick();
    void mnuQuitClick();
    void mnuEturanClick();
    void mnuNewClick();
    void mnuRectClick();
    void mnuUserClick();
    void mnuMokujiClick();
    void mnuAbortClick();
    // Applies the choice to every open window at once; the close writes it to the settings.
    void mnuLanguageClick(LanguageChoice choice);

    // The language chosen in the menu or read from the settings file.
    LanguageChoice Language = LanguageChoice::Auto;
    // Puts the texts of the present language into the window's controls.
    void RetranslateUi();
    void mnuProgressClick();
    void mnuPuzzleClick();
    void mnuHintClick();
    void mnuDeadEndClick();

    // ---- Controls (Penmain_layout.cpp) ------------------------------------------

    PictureBox *MainImg = nullptr; // 598 x 332 board picture
    QWidget *PanelPice = nullptr;
    PictureBox *ImgPice = nullptr; // 30 x 330 palette
    QWidget *PanelSub = nullptr;
    QLabel *MsgPanel = nullptr;
    GlyphButton *BtnHebi = nullptr;
    GlyphButton *BtnAbort = nullptr;
    GlyphButton *BtnHelp = nullptr;
    GlyphButton *BtnAuto = nullptr;
    GlyphButton *BtnUty = nullptr;
    GlyphButton *BtnSave = nullptr;
    GlyphButton *BtnLoad = nullptr;
    GlyphButton *BtnNew = nullptr;
    GlyphButton *BtnBack = nullptr;
    GlyphButton *BtnQuit = nullptr;
    GlyphButton *BtnEturan = nullptr;
    QPushButton *MirrBtn = nullptr;

    QMenu *mnuFile = nullptr;
    QAction *mnuSave = nullptr;
    QAction *mnuQuit = nullptr;
    QMenu *mnuHyoji = nullptr;
    QAction *mnuEturan = nullptr;
    QAction *mnuNew = nullptr;
    QAction *mnuProgress = nullptr; // "達成状況(&P)...", after a separator
    QAction *mnuPuzzle = nullptr;   // "今日のパズル(&T)...", after mnuProgress
    QMenu *mnuOption = nullptr;
    QAction *mnuRect = nullptr;
    QAction *mnuUser = nullptr;
    // The language submenu at the end of mnuOption: 自動, 日本語, English.
    QMenu *mnuLanguage = nullptr;
    QAction *mnuLanguageAuto = nullptr;
    QAction *mnuLanguageJa = nullptr;
    QAction *mnuLanguageEn = nullptr;
    QAction *mnuHint = nullptr;
    QAction *mnuDeadEnd = nullptr; // checkable, the game's dead-end warning
    QMenu *mnuHelp = nullptr;
    QAction *mnuMokuji = nullptr;
    QAction *mnuAbort = nullptr;

    // ---- Board painting and stock copies (Penmain_paint.cpp) --------------------

    // Repaints the 64 cell interiors of MainImg from Grid.
    void RedrawBoard();

    // The icon rectangles of palette slot s (0..10), set by GetUpRect and friends.
    Rect UpRect, DownRect, NotRect;
    void GetUpRect(int s);
    void GetDownRect(int s);
    void GetNotRect(int s);

    // The copies out of the picture stock.
    void CopyStarBoard();               // star board onto BoardRect
    void CopyEmptyPanel();              // empty orientation panel onto PanelRect
    void CopyPaletteColumn();           // every slot available
    void CopyIconUp(int s);             // slot s available
    void CopyIconDown(int s);           // slot s pressed
    void CopyIconNot(int s);            // slot s used
    Rect CopyOrientationStrip(int p);   // strip of piece p onto its panel area; returns the area
    void CopyStarMark(int x, int y);    // star tile onto the interior of cell (x, y)
    // The hinted piece's outer edges, drawn inside the cell interiors so that
    // RedrawBoard takes them away entirely.
    void DrawHintOutline(const PiecePlacement &piece);

    // ---- Block position and X placement (Penmain_setup.cpp) --------------------

    // The click areas of the X stars, set whenever the stars are drawn.
    mozaran::XHitRects XHitRects;

    void ChoiceRect();
    void DrawXMarks();

    // ---- Palette, orientation choice, drag sprite, placing (Penmain_play.cpp) ----

    // SpriteDest, SpriteBox, SpriteSource and the offsets and size come from SpriteFields.
    Rect PanelArea;
    Rect OrientHighlight;

    // Press on MainImg, not the right button, in psChooseOrient, and in
    // psOrientChosen outside the board: the orientation under (x, y), if any.
    void OrientationPress(int x, int y);
    void UndoLastPiece();
    void MirrBtnClick();
    void IntVect();
    void VectPice(int p);
    void EraseSprite();
    void DrawSpriteAt(int x, int y);

    // ---- Files, settings and dialogs (Penmain_files.cpp) ------------------------

    // The current directory at start, without a trailing '/', as the system's
    // bytes: a name that is not UTF-8 must still lead back to the same directory.
    std::string WorkDir;
    std::string IniPath;
    // The settings as read at start: the close writes what this copy changed
    // since, over what other copies may have written meanwhile.
    Settings SettingsAtStart;
    // Puts the main window at its saved place (its frame's top-left corner) and tells the place to keep.
    ScreenPlacement MainPlacement;
    std::int32_t RectDlgLeft = 175, RectDlgTop = 120;
    std::int32_t ShowAllLeft = 0, ShowAllTop = 0;
    std::int32_t ShowPatLeft = 0, ShowPatTop = 0;
    std::int32_t UserDlgLeft = 155, UserDlgTop = 140;
    std::int32_t AbotDlgLeft = 150, AbotDlgTop = 110;

    // The windows of the commands below, created at their first use.
    TShowPat *ShowPat = nullptr;
    TShowAll *ShowAll = nullptr;
    TUserDlg *UserDlg = nullptr;
    TAboutBox *AboutBox = nullptr;

    // Reports a file failure that must not pass unnoticed (the settings file at
    // the close, a broken read of the completed-form file); null shows an error box.
    std::function<void(const QString &)> ReportFileError;

    // WorkDir, IniPath, the settings into the fields above and the game; moves the window.
    void ReadSettings();
    // Replaces the settings file atomically; a failure is reported and changes nothing else.
    void WriteSettings();
    void SaveForm();
    void ShowSavedForms();
    // Closes the saved-forms viewer if it is open and clears PatViewerOpen.
    void CloseSavedFormsViewer();
    // Both viewers, as a new game or a new block position closes them.
    void CloseViewers();
    void User();
    void ShowAbout();
    void ShowHelp();
    void QuitHelp();

    // ---- All answers (Penmain_answers.cpp) --------------------------------------

    void ShowAllAnswers();
    // Closes the all-answers viewer if it is open and clears AllViewerOpen.
    void CloseAllAnswersViewer();

    // ---- The collector's aids (Penmain_collector.cpp) ---------------------------

    // Where the progress window opens: section "Option" of the settings file.
    std::int32_t ProgressLeft = 0, ProgressTop = 0;
    TProgressForm *ProgressForm = nullptr;

    // Opens the progress window, or brings it to the front when it is open.
    void ShowProgress();
    void Hint();
    void ToggleDeadEndWarning();
    // After a save: the progress window and the all-answers viewer's found mark.
    void FollowSavedForms();

    // ---- Today's puzzle (Penmain_puzzle.cpp) -------------------------------------

    // The puzzles solved and their best times: section "Puzzle" of the settings file.
    PuzzleRecords PuzzleTimes;
    // The date the puzzle dialog offers first; null is the system's local date.
    std::function<PuzzleDate()> PuzzleToday;
    // The dialog; its Start button sets up the puzzle chosen.
    void ShowPuzzle();
    // Sets up the puzzle of `date` and `level` (asking first when the player's
    // pieces would be lost); false when it was not set up.
    bool StartPuzzle(const PuzzleDate &date, int level);
    // Keeps the time of the puzzle just solved.
    void PuzzleSolved();

    // ---- Automatic analysis (Penmain_analysis.cpp) ------------------------------

    void RunAnalysis();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void BuildControls();
    void BuildMenu();
    void BuildKeys();
    // The names and tooltips of the palette slots and the orientation panel.
    void RetranslateAccessibleNames();
    // A press on MainImg, from the mouse or from a key.
    void BoardPress(Qt::MouseButton button, int x, int y);
    // Turns the marked orientation by board symmetry `s`, as presses on the panel would.
    void TurnOrientation(int s);
    // The cursor over the board picture, drawn inside cell interiors.
    void PaintBoardCursor(QPainter &painter) const;
    bool ask(Question q);
    void replay(const ViewChange &c);
    void reportFileError(const QString &text);
    PuzzleDate puzzleToday() const;

    class WindowAsker;
    std::unique_ptr<Game> m_game;
    std::unique_ptr<Asker> m_asker;
    // Where the pointer was at the last press on MainImg and under a lifted sprite.
    int m_pressX = 0, m_pressY = 0;
    int m_liftX = 0, m_liftY = 0;
    // A press on the marked orientation, held: a drag in one motion once it moves.
    struct HeldPress {
        bool armed = false;
        bool moved = false;
        int x = 0, y = 0;
    } m_held;
    // Stand-ins for the palette slots and the orientation panel, which are parts
    // of pictures: they carry names for assistive tools, draw nothing and let
    // every press through.
    std::array<QWidget *, PalettePieceCount> m_slotNames{};
    QWidget *m_panelName = nullptr;
    BoardCell m_cursor{0, 0};
    bool m_cursorShown = false;
    // MirrBtn has shown its diagonal caption since it was first shown.
    bool m_mirrDiagonal = false;
    // The language the controls were last given their texts in.
    bool m_textsEnglish = false;
    // The orientation panel's title as MainImg shows it.
    QString m_panelTitle = QStringLiteral("駒方向選択");

    std::unique_ptr<Prompter> m_ownPrompter;
    Prompter *m_prompter = nullptr;
};

} // namespace mozaran
