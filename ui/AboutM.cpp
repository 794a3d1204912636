/*
 * Draws the program's picture and builds the modal version dialog that shows it. programPicture
 * turns a fixed tiling of the board into a small image, with a dark line wherever two neighbouring
 * cells belong to different pieces. TAboutBox lays its labels out by hand inside a raised panel,
 * and retranslateUi fills in their texts again whenever the language changes. showAt scales the
 * dialog to the owning game window and places it at the stored corner. It then runs it modally,
 * and only the OK button writes the dialog's final place back to the caller.
 */
#include "ui/AboutM.h"

#include "core/board.h"
#include "mozaran_version.h"
#include "ui/PatShow.h"
#include "ui/scaled_window.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

namespace mozaran {

namespace {

// One tiling of the board around the centre block, row by row.
constexpr const char *PictureRows[BoardHeight] = {
    "FIIIIIPP", "FFFWWPPP", "YFWWTTTN", "YYW**TNN", "YZZ**TNL", "YZVUUXNL", "ZZVUXXXL", "VVVUUXLL",
};

QColor qColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// Builds one caption label on `parent` at a fixed geometry. The background is translucent so the
// panel shows through, and the text is black 17-pixel Mincho. The parent owns the label.
QLabel *textLabel(const char *name, const QRect &geometry, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setFont(windowsFont(WindowsFace::Mincho, 17));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(pal);
    return label;
}

} // namespace

// Each board cell becomes a 4 x 4 block, so an 8 x 8 tiling gives a 32 x 32 image. The last pixel
// column and last pixel row of a block are drawn in the outline colour when that side meets
// another piece or the image edge. For cell (0,0) the code is 'F'; its right neighbour is 'I', so
// its column dx = 3 is outlined. The cell below is also 'F', so its bottom row keeps the fill.
QImage programPicture()
{
    constexpr int pitch = 4;
    QImage image(BoardWidth * pitch, BoardHeight * pitch, QImage::Format_RGB32);
    const QColor outline(40, 40, 40);
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x) {
            const char code = PictureRows[y][x];
            const QColor fill = qColor(cellColor(static_cast<std::uint8_t>(code)));
            // The right and bottom pixel of a cell outline it where the next cell is another piece.
            const bool edgeRight = x == BoardWidth - 1 || PictureRows[y][x + 1] != code;
            const bool edgeBelow = y == BoardHeight - 1 || PictureRows[y + 1][x] != code;
            for (int dy = 0; dy < pitch; ++dy)
                for (int dx = 0; dx < pitch; ++dx) {
                    const bool edge = (edgeRight && dx == pitch - 1) || (edgeBelow && dy == pitch - 1);
                    image.setPixelColor(x * pitch + dx, y * pitch + dy, edge ? outline : fill);
                }
        }
    return image;
}

// The dialog has a fixed 356 x 200 size before scaling, and every child is placed by absolute
// geometry. Changing one control's rectangle can therefore overlap its neighbours.
TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setFixedSize(356, 200);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(6, 6, 347, 147);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(13, 13, 40, 40);
    ProgramIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ProgramIcon->setPixmap(QPixmap::fromImage(programPicture()));
    // Takes no input; the picture keeps its colours all the same.
    ProgramIcon->setAttribute(Qt::WA_TransparentForMouseEvents);

    ProductName = textLabel("ProductName", {71, 11, 263, 24}, Panel1);
    Version = textLabel("Version", {71, 44, 263, 24}, Panel1);
    Copyright = textLabel("Copyright", {13, 79, 324, 24}, Panel1);
    Comments = textLabel("Comments", {13, 112, 324, 24}, Panel1);
    Comments->setWordWrap(true);

    // The OK button is the default button, so Enter triggers it, and its click runs OKButtonClick.
    OKButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QString(), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(123, 156, 102, 37);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    // Fills in the texts at once, so the dialog reads correctly even if it is shown without going
    // through showAt.
    retranslateUi();
}

void TAboutBox::retranslateUi()
{
    setWindowTitle(tr("バージョン情報"));
    OKButton->setText(tr("OK"));
    ProductName->setText(tr("モザラン VIRUDU32.EXE"));
    // The same in every language.
    Version->setText(QStringLiteral("Version ") + QLatin1String(ProgramVersion));
    Copyright->setText(tr("© 2026 モザラン開発チーム"));
    Comments->setText(tr("パズルファンに捧ぐ"));
}

// On a language switch the texts are set again before the base class handles the event.
void TAboutBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

// Texts, scale and icon are refreshed on every call, because the language or the game window's
// scale may have changed since the last opening. The icon is drawn again at the new scale rather
// than stretched from the 40 x 40 label. `place` must stay alive until exec returns, because
// m_place points to it while the dialog runs.
int TAboutBox::showAt(QPoint &place)
{
    retranslateUi();
    const WindowScale scale = gameScaleOf(parentWidget());
    scaleWindow(this, scale);
    ProgramIcon->setPixmap(scaledPixmap(programPicture(), scale));
    m_place = &place;
    m_placement.apply(this, place);
    const int result = exec();
    // Cleared once the dialog closes, so a later OKButtonClick cannot write through a pointer to a
    // caller's variable that no longer exists.
    m_place = nullptr;
    return result;
}

// Closing by the title bar's button rejects the dialog without coming here, so in that case the
// caller's place is left unchanged.
void TAboutBox::OKButtonClick()
{
    if (m_place) {
        *m_place = m_placement.toRecord(this);
    }
    accept();
}

} // namespace mozaran
