// The main window: the board picture, the palette, the toolbar with the message
// line, and the menu bar. It shows a Game (game/game.h), which holds the state
// and the rules: every press, key and command becomes one call of the game,
// after which the window replays the view changes the game reports
// (showGame()). What only a window has stays here: the pictures and their pixel
// geometry, the drag sprite, the viewers and dialogs, the size it is shown at
// and the saved window places.
//
// Its public face is what a player can do (the commands, presses on the
// pictures in their own pixels, keys through Qt's events) and what a player can
// see (the game's state, the pictures, the message line, which windows are
// open). Widgets and state are its own. Every command is one row of the command
// table (ui/window_commands.h) and one QAction; questions and beeps go through
// a Prompter so tests can answer them.
#pragma once

#include "core/board.h"
#include "files/settings.h"
#include "game/game.h"
#include "ui/Movepice.h"
#include "ui/board_geometry.h"
#include "ui/face.h"
#include "ui/key_map.h"
#include "ui/language.h"
#include "ui/picture.h"
#include "ui/prompter.h"
#include "ui/screen_fit.h"
#include "ui/setup_geometry.h"
#include "ui/window_commands.h"
#include "ui/window_scale.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QPainter;
class QPushButton;
class QShortcut;
class QTimer;
class QWidget;

namespace mozaran {

class GlyphButton;
class PictureBox;
class TAboutBox;
class TProgressForm;
class TShowAll;
class TShowPat;
class TUserDlg;

// The windows the main window opens beside itself.
enum class Viewer { SavedForms, AllAnswers, Progress };

class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    // The window takes its questions, beeps and error reports from `prompter`;
    // null means real message boxes and the desktop's beep.
    explicit TMainForm(Prompter *prompter = nullptr, QWidget *parent = nullptr);
    ~TMainForm() override;

    // ---- What the program and its tests hand the window ----------------------------
    void setPrompter(Prompter *prompter);
    // The date the puzzle dialog offers first; null is the system's local date.
    void setPuzzleToday(std::function<PuzzleDate()> today);
    // Quip rows, the time stamp of saved forms and the puzzle clock (game/game.h).
    void setQuipDraw(UniformDraw draw);
    void setClock(Clock clock);
    void setSecondsClock(SecondsClock clock);

    // ---- What a player can do --------------------------------------------------------
    // The action of a command: its button, menu item and keys trigger it.
    QAction *action(CommandId c) const;
    void trigger(CommandId c);
    // A press, a release or a move of the pointer on the board picture or the
    // palette, at a pixel of the picture (whatever size the window is shown at).
    void pressBoard(QPoint pixel, Qt::MouseButton button = Qt::LeftButton);
    void releaseBoard(QPoint pixel, Qt::MouseButton button = Qt::LeftButton);
    void moveOverBoard(QPoint pixel);
    void pressPalette(QPoint pixel, Qt::MouseButton button = Qt::LeftButton);
    void releasePalette(QPoint pixel, Qt::MouseButton button = Qt::LeftButton);
    // Sets up a puzzle as the puzzle dialog's Start does; false when it was not set up.
    bool startPuzzle(const PuzzleDate &date, int level);
    // The language and the size, as their menus choose them.
    void chooseLanguage(LanguageChoice choice);
    void chooseSize(int percent);
    // The face, as オプション → 原作どおり chooses it; it takes effect at once.
    void chooseFace(Face face);

    // ---- What a player can see -------------------------------------------------------
    const Game &game() const { return *m_game; }
    QString message() const;
    const Picture &boardPicture() const;
    const Picture &palettePicture() const;
    bool isOpen(Viewer v) const;
    // The board cursor's cell, and whether it is on show: from the first arrow
    // key until the next mouse press on the board picture.
    BoardCell boardCursor() const { return m_cursor; }
    bool boardCursorShown() const { return m_cursorShown; }
    // The size the window is shown at, in percent of its designed size in screen pixels.
    int sizePercent() const { return m_scale.percent(); }
    Face face() const { return m_face; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    class WindowAsker;

    // ---- Start and close (Penmain.cpp, Penmain_files.cpp) -----------------------------
    // Runs the start-up steps: settings, colours, board, random seed, play state.
    void FormCreate();
    // Close-query: the help viewer is told to quit and the settings are written;
    // the close always goes ahead.
    void FormCloseQuery();
    void ReadSettings();
    // At the start, and when a face that keeps boards is chosen before a game has begun:
    // the board kept at the last close comes back (game/game.h).
    void RestoreKeptBoard();
    // Writes the settings atomically; a failure is reported and changes nothing else.
    void WriteSettings();

    // Replays the game's pending view changes and shows its message line.
    void showGame();
    void replay(const ViewChange &c);
    bool ask(Question q);
    void reportFileError(const QString &text);
    void ClearMessage();
    PuzzleDate puzzleToday() const;

    // ---- Commands (Penmain_commands.cpp) ------------------------------------------------
    static const std::vector<CommandRow> &commandTable();
    void setupActions();
    // Greys what the game refuses among the commands that grey (the hint) and
    // puts the present keys into the tooltips.
    void updateActions();
    void runCommand(const CommandRow &row);
    // Puts the face's table into effect: keys, items, size, the game's options, marks.
    void applyFace();
    // A row's menu text as the face shows it, translated.
    QString menuText(const CommandRow &row) const;
    void RetranslateUi();
    void retranslateActions();

    // The operations of the rows.
    void ChoiceRect();
    void ShowAbout();
    void ShowHelp();
    void RunAnalysis();
    void User();
    void SaveForm();
    void ShowSavedForms();
    void ShowAllAnswers();
    void NewSet();
    void UndoLastPiece();
    void Redo();
    void QuitWithConfirmation();
    void MirrBtnClick();
    void ShowProgress();
    void ShowPuzzle();
    void RestartPuzzle();
    void Hint();
    void ToggleDeadEndWarning();
    void ToggleKeepBoard();
    void ToggleClassic();
    // オプション → 駒に文字, kept as [Option] Letters.
    void ToggleLetters();
    bool lettersShown() const;
    // The letters on or off on the board, the palette and the viewers, as lettersShown() says.
    void showLetters();
    void sizeUp();
    void sizeDown();
    void sizeReset();

    // ---- Controls and their size (Penmain_layout.cpp) ---------------------------------
    void BuildControls();
    void BuildMenu();
    // Puts every control at its designed place and size times the present scale.
    void layOut();
    // The scale to show at: `percent` where the window fits the screen, else the largest that does.
    void applySize(int percent);
    // The window's outer size at `percent`, frame included, in screen pixels.
    QSize outerSizeAt(int percent) const;
    // Whether the window at `percent` fits the screen it is on; the first
    // start uses `share` of the screen at most, a size chosen any of it.
    bool fitsScreen(int percent, double share) const;
    QRect screenArea() const;
    // The board picture and the palette on the screen, which the windows opened beside it keep clear of.
    QRect boardOnScreen() const;

    // ---- Presses and keys (Penmain.cpp, Penmain_keys.cpp) -----------------------------
    void MainImgMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MainImgMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    // The release that ends a drag in one motion.
    void MainImgMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void ImgPiceMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void ImgPiceMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // A press on MainImg, from the mouse or from a key.
    void BoardPress(Qt::MouseButton button, int x, int y);
    // Press in psChooseOrient, and in psOrientChosen outside the board: the orientation under (x, y), if any.
    void OrientationPress(int x, int y);

    void BuildKeys();
    // A board key as the game action it stands for (ui/key_map.h).
    void BoardKeyPressed(BoardKey key, int arg = 0);
    // Enter on the cursor's cell.
    void pressCursorCell();
    // Turns the marked orientation by board symmetry `s`, as presses on the panel would.
    void TurnOrientation(int s);
    // What the board picture shows over itself on the screen only, in its pixels:
    // the keyboard's cursor and the orientations' digits, the puzzle's fixed
    // pieces and its status, and a short note (ui/Penmain_overlay.cpp).
    void PaintBoardOverlay(QPainter &painter) const;
    void PaintBoardCursor(QPainter &painter) const;
    void PaintOrientationDigits(QPainter &painter) const;
    void PaintFixedPieces(QPainter &painter) const;
    void PaintStatus(QPainter &painter) const;
    void PaintNote(QPainter &painter) const;
    // The palette's marks on the puzzle's fixed pieces.
    void PaintPaletteOverlay(QPainter &painter) const;
    // A line shown for a few seconds in the board picture's free corner, beside
    // the message line, which it leaves alone.
    void showNote(const QString &text);
    // The puzzle's clock on screen: ticking while a puzzle runs, paused while minimised.
    void followPuzzleClock();
    // Tells the keyboard is in use: tooltips name keys, the panel its digits.
    void keysUsed();
    // The names and tooltips of the palette slots and the orientation panel.
    void RetranslateAccessibleNames();

    // ---- Board painting and stock copies (Penmain_paint.cpp) --------------------------
    void RedrawBoard();
    void CopyStarBoard();
    void CopyEmptyPanel();
    void CopyPaletteColumn();
    void CopyPaletteIcon(int s, int column);
    void CopyIconUp(int s);
    void CopyIconDown(int s);
    void CopyIconNot(int s);
    Rect CopyOrientationStrip(int p);
    void CopyStarMark(int x, int y);
    // The hinted piece's outer edges, drawn inside the cell interiors so that
    // RedrawBoard takes them away entirely.
    void DrawHintOutline(const PiecePlacement &piece);
    void DrawXMarks();
    void IntVect();
    void VectPice(int p);
    void EraseSprite();
    void DrawSpriteAt(int x, int y);

    // ---- Viewers and dialogs (Penmain_files.cpp, Penmain_answers.cpp, ...) ----------
    void CloseSavedFormsViewer();
    void CloseAllAnswersViewer();
    // Both viewers, as a new game or a new block position closes them.
    void CloseViewers();
    // After a save: the progress window and the all-answers viewer's found mark.
    void FollowSavedForms();
    // Keeps the time of the puzzle just solved.
    void PuzzleSolved();
    // Where a viewer opens: its saved place, or with none beside this window, clear of the board.
    QPoint viewerPlace(QWidget *viewer, std::int32_t left, std::int32_t top) const;

    // ---- State --------------------------------------------------------------------------
    std::unique_ptr<Game> m_game;
    std::unique_ptr<Asker> m_asker;
    std::unique_ptr<Prompter> m_ownPrompter;
    Prompter *m_prompter = nullptr;
    std::function<PuzzleDate()> m_puzzleToday;

    // The settings as read at start and as they stand: the close writes what this
    // copy changed since, over what other copies may have written meanwhile.
    Settings m_settingsRead;
    Settings m_settings;
    std::string m_workDir;
    std::string m_iniPath;
    // Puts the main window at its saved place (its frame's top-left corner) and tells the place to keep.
    ScreenPlacement m_placement;
    WindowScale m_scale;
    // A size chosen in the menu or read from the settings; 0: the first start's own choice.
    int m_sizeChosen = 0;

    bool PatViewerOpen = false;
    bool AllViewerOpen = false;

    // Controls, named as they were designed.
    QWidget *m_client = nullptr;
    PictureBox *MainImg = nullptr; // 598 x 332 board picture
    QWidget *PanelPice = nullptr;
    PictureBox *ImgPice = nullptr; // 30 x 330 palette
    QWidget *PanelSub = nullptr;
    QLabel *MsgPanel = nullptr;
    std::vector<GlyphButton *> m_toolButtons; // BtnHebi .. BtnQuit, left to right
    GlyphButton *BtnEturan = nullptr;
    QPushButton *MirrBtn = nullptr;

    std::map<CommandId, QAction *> m_actions;
    // The menu items of the desktop face only, and the board's keys.
    std::vector<QAction *> m_addedItems;
    std::vector<QShortcut *> m_boardKeys;
    QMenu *mnuLanguage = nullptr;
    QActionGroup *m_languages = nullptr;
    QMenu *mnuSize = nullptr;
    QActionGroup *m_sizes = nullptr;
    LanguageChoice m_language = LanguageChoice::Auto;
    Face m_face = Face::Desktop;
    // What differs in the face shown (ui/face.h).
    const FaceTraits &traits() const { return faceTraits(m_face); }

    // The viewers and dialogs, created at their first use.
    TShowPat *ShowPat = nullptr;
    TShowAll *ShowAll = nullptr;
    TUserDlg *UserDlg = nullptr;
    TAboutBox *AboutBox = nullptr;
    TProgressForm *ProgressForm = nullptr;

    // The click areas of the X stars, set whenever the stars are drawn.
    mozaran::XHitRects XHitRects;
    // The sprite's geometry.
    SpriteFields m_sprite;
    Rect PanelArea;
    Rect OrientHighlight;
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
    // A key has been used: tooltips name the keys.
    bool m_keysInUse = false;
    QTimer *m_clockTick = nullptr;
    QTimer *m_noteTimer = nullptr;
    QString m_note;
    // The window is minimised: the puzzle's clock stands still and the title says so.
    bool m_minimised = false;
    // MirrBtn has shown its diagonal caption since it was first shown.
    bool m_mirrDiagonal = false;
    // The language the controls were last given their texts in.
    bool m_textsEnglish = false;
    // The orientation panel's title as MainImg shows it.
    QString m_panelTitle = QStringLiteral("駒方向選択");
};

} // namespace mozaran
