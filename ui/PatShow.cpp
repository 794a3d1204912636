/*
 * Builds the scrollable record viewers that show one stored board at a time, along with shared
 * drawing and font helpers. RecordViewer owns the board picture, the scroll bar, the close button
 * and the paging shortcuts. Moving the scroll bar sets RecordNo and calls the subclass's
 * ShowRecord, which reads that record through the path source and draws it with DrawForm. openOn
 * must run before any record is shown: it sets the range and resets the picture and brush.
 * TShowPat is the viewer for saved answers: it numbers records from zero and labels each one with
 * its completer and date.
 */
#include "ui/PatShow.h"

#include "ui/language.h"
#include "ui/piece_letters.h"
#include "ui/scaled_window.h"

#include "files/answer_file.h"
#include "files/cp932.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>

namespace mozaran {

// The face's enum value is used as an index into families, so the enum's order has to match these
// three names exactly. The result then passes through languageFont.
QFont windowsFont(WindowsFace face, int pixelSize)
{
    static const char *const families[] = {"IPAMincho", "IPAPMincho", "IPAPGothic"};
    QFont font(QString::fromLatin1(families[static_cast<int>(face)]));
    font.setPixelSize(pixelSize);
    return languageFont(font);
}

QString cp932Text(std::string_view cp932) { return QString::fromStdString(cp932ToUtf8(cp932)); }

// Cells sit 25 pixels apart with a one-pixel grid gap. A code that is not empty, not the block and
// not a piece leaves `brush` unchanged, so that cell is painted in the colour of the cell before
// it. Because the brush is kept between calls, openOn resets it to the grid colour.
void drawStoredBoard(Picture &picture, const StoredBoard &board, Rgb &brush)
{
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x) {
            const std::uint8_t code = board[cellIndex(x, y)];
            if (code == CellEmpty || code == CellBlock || pieceOfCode(code) >= 0)
                brush = cellColor(code);
            picture.fillRect({25 * x + 1, 25 * y + 1, 25 * x + 24, 25 * y + 24}, brush);
        }
}

// A top-level tool window with a white background and fixed client size. Everything else is placed
// from the subclass's layout.
RecordViewer::RecordViewer(const RecordViewerLayout &layout, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setFixedSize(layout.clientWidth, layout.clientHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFont(windowsFont(WindowsFace::PGothic, 15));

    m_image = new PictureBox(Picture(ViewerPictureSize, ViewerPictureSize, White), this);
    m_image->move(layout.imagePos);

    ScrollBar1 = new QScrollBar(Qt::Horizontal, this);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    ScrollBar1->setGeometry(layout.scrollBar);
    ScrollBar1->setSingleStep(1);
    ScrollBar1->setPageStep(layout.largeChange);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this](int position) { ScrollBar1Change(position); });

    BtnOk = new QPushButton(tr("閉る(&C)"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setGeometry(layout.okButton);
    BtnOk->setFont(windowsFont(WindowsFace::Mincho, 15));
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    closeOnKeys(this);
    // Targets can fall outside the range; the scroll bar clamps them, so Left on the first record
    // stays put. The resulting change in value runs ScrollBar1Change just as dragging the bar
    // would.
    const std::pair<Qt::Key, std::function<int()>> paging[] = {
        {Qt::Key_Left, [this] { return ScrollBar1->value() - 1; }},
        {Qt::Key_PageUp, [this] { return ScrollBar1->value() - 1; }},
        {Qt::Key_Right, [this] { return ScrollBar1->value() + 1; }},
        {Qt::Key_PageDown, [this] { return ScrollBar1->value() + 1; }},
        {Qt::Key_Home, [this] { return ScrollBar1->minimum(); }},
        {Qt::Key_End, [this] { return ScrollBar1->maximum(); }},
    };
    for (const auto &[key, target] : paging) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        // Each lambda keeps its own copy of its target function, because `paging` is a local array
        // that is gone once the constructor returns.
        connect(shortcut, &QShortcut::activated, this, [this, to = target] {
            // The scroll bar bounds the move and reports it as a scroll.
            ScrollBar1->setValue(to());
        });
        m_pagingKeys.push_back(shortcut);
    }
}

// The overlay reads ViewBoard each time it paints, so the letters follow whichever record is shown
// without being set again.
void RecordViewer::setLetters(bool on)
{
    if (!on) {
        m_image->setOverlay({});
    } else {
        m_image->setOverlay([this](QPainter &painter) {
            paintPieceLetters(
                painter, [this](int x, int y) { return ViewBoard[cellIndex(x, y)]; },
                [](int x, int y) { return QRect(25 * x + 1, 25 * y + 1, 23, 23); });
        });
    }
    m_image->update();
}

void RecordViewer::setPagingKeys(bool on)
{
    for (QShortcut *s : m_pagingKeys)
        s->setEnabled(on);
}

// The caption is kept untranslated so that changeEvent can translate it again later.
void RecordViewer::openOn(const QString &caption, QPoint place, int first, int last)
{
    m_caption = caption;
    setWindowTitle(viewerCaption(caption));
    scaleWindow(this, gameScaleOf(parentWidget()));
    m_placement.apply(this, place);
    // The gaps between the squares stay silver and form the grid lines.
    m_image->canvas().fillRect({0, 0, ViewerPictureSize + 1, ViewerPictureSize + 1}, ViewerGridColor);
    m_brush = ViewerGridColor;
    {
        // Blocks valueChanged, so setting the range and value does not run ShowRecord before
        // RecordNo is set. The callers show the first record themselves after this returns.
        const QSignalBlocker quiet(ScrollBar1);
        ScrollBar1->setRange(first, last);
        ScrollBar1->setValue(first);
    }
    RecordNo = first;
    show();
    // Opened from the keyboard, it pages from the keyboard at once.
    raise();
    activateWindow();
}

// The record's texts are refreshed only while the viewer is visible; a hidden viewer is redrawn by
// its next openOn.
void RecordViewer::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        BtnOk->setText(tr("閉る(&C)"));
        setWindowTitle(viewerCaption(m_caption));
        if (isVisible())
            retranslateRecord();
    }
    QWidget::changeEvent(event);
}

// The caption is looked up in RecordViewer's translation context, so every viewer shares one set
// of caption translations.
QString viewerCaption(const QString &caption)
{
    return QCoreApplication::translate("mozaran::RecordViewer", caption.toUtf8().constData());
}

void RecordViewer::DrawForm(const StoredBoard &board)
{
    ViewBoard = board;
    drawStoredBoard(m_image->canvas(), ViewBoard, m_brush);
}

// recordChosen runs before the record is read and drawn, so a subclass's reaction to the choice
// happens before ShowRecord.
void RecordViewer::ScrollBar1Change(int position)
{
    RecordNo = position;
    recordChosen();
    ShowRecord();
}

// Only this button reports the place. Closing from the title bar goes straight to closeEvent and
// emits closed alone.
void RecordViewer::BtnOkClick()
{
    emit placeKept(m_placement.toRecord(this));
    close();
}

void RecordViewer::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}

void RecordViewer::setFileSource(std::function<std::string()> path) { m_filePath = std::move(path); }

// The source is asked each time, so a path that changes between records is followed. Without a
// source, no record is read.
std::optional<std::string> RecordViewer::filePath() const
{
    if (!m_filePath)
        return std::nullopt;
    return m_filePath();
}

// The range is kept only in the scroll bar, so these read it back from there.
int RecordViewer::rangeFirst() const { return ScrollBar1->minimum(); }

int RecordViewer::rangeLast() const { return ScrollBar1->maximum(); }

// Text lines fill their own background in white, so new text covers the old one completely.
QLabel *RecordViewer::addTextLine(const QRect &geometry, const char *name)
{
    auto *line = new QLabel(this);
    line->setObjectName(QLatin1String(name));
    line->setGeometry(geometry);
    line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    line->setPalette(pal);
    line->setFont(windowsFont(WindowsFace::Mincho, 15));
    return line;
}

namespace {

// Page step 1, so paging by the bar's trough moves one record at a time.
const RecordViewerLayout PatLayout{279, 325, {35, 33}, {18, 283, 158, 28}, {178, 281, 82, 30}, 1};

} // namespace

TShowPat::TShowPat(QWidget *parent) : RecordViewer(PatLayout, parent)
{
    boardImage()->setObjectName(QStringLiteral("PatImg"));
    PanelNam = addTextLine({26, 2, 260, 24}, "PanelNam");
    PanelDate = addTextLine({26, 246, 250, 25}, "PanelDate");
    // At its size from the start, so that its place beside the owner is found for that size.
    scaleWindow(this, gameScaleOf(parent));
}

// Records are numbered from 0, so the last record is recordCount - 1.
void TShowPat::open(const QString &caption, QPoint place, int recordCount)
{
    openOn(caption, place, 0, recordCount - 1);
    ShowRecord();
}

// A read that fails returns early, so the previous record's board and texts stay on screen.
void TShowPat::ShowRecord()
{
    const std::optional<std::string> path = filePath();
    if (!path || recordNo() < 0)
        return;
    const std::optional<AnswerRecord> record = readFormFromFile(*path, std::size_t(recordNo()));
    if (!record)
        return;
    DrawForm(record->board());
    // The number is shown counting from 1. It is widened to 64 bits before adding 1, so the
    // largest int record number does not overflow.
    PanelNam->setText(QStringLiteral("No.") + QString::number(std::int64_t(recordNo()) + 1) + tr("  完成者 : ") +
                      cp932Text(record->completer()));
    PanelDate->setText(tr("作成日時 : ") + cp932Text(record->savedAt()));
}

// The date and completer come from the file, so retranslating means reading the record again to
// rebuild the translated captions around them.
void TShowPat::retranslateRecord() { ShowRecord(); }

} // namespace mozaran
