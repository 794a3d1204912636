#include "ui/Users.h"

#include "files/cp932.h"
#include "ui/PatShow.h"
#include "ui/language.h"
#include "ui/scaled_window.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QValidator>

#include <utility>

namespace mozaran {

namespace {

// The English prompt's line above the edit box.
constexpr int PromptHeight = 20;

QPushButton *plainButton(const QString &text, const QRect &geometry, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// Typing stops where the name would pass the 20 bytes a record holds. The
// blanks that pad a shown name give way first, from the end, so that typing
// into "ヌガペロ" and its twelve blanks goes on. Then what was typed or pasted,
// which ends at the cursor, is cut from its end, a whole character at a time:
// a pasted name keeps the 20 bytes that OK would keep, and a key typed into a
// full box changes nothing.
class RecordNameValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        // CP932 keeps no state from one character to the next, so a
        // character's bytes come off the count alone: a long paste is
        // cut in one pass.
        auto bytes = [](const QString &s) { return utf8ToCp932(s.toStdString()).size(); };
        const std::size_t limit = UserNameLength;
        std::size_t size = bytes(input);
        if (size <= limit)
            return Acceptable;
        QString trimmed = input;
        while (trimmed.size() > pos && trimmed.endsWith(QLatin1Char(' ')) && size > limit) {
            trimmed.chop(1);
            --size;
        }
        int cut = pos;
        while (size > limit && cut > 0) {
            const bool pair = cut > 1 && trimmed.at(cut - 1).isLowSurrogate() && trimmed.at(cut - 2).isHighSurrogate();
            const int n = pair ? 2 : 1;
            size -= bytes(trimmed.mid(cut - n, n));
            cut -= n;
        }
        trimmed.remove(cut, pos - cut);
        pos = cut;
        if (size > limit)
            return Invalid;
        input = trimmed;
        return Acceptable;
    }
};

} // namespace

TUserDlg::TUserDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 0));
    setPalette(pal);
    setFont(windowsFont(WindowsFace::Mincho, 15));

    LabelUser = new QLabel(this);
    LabelUser->setObjectName(QStringLiteral("LabelUser"));
    LabelUser->setGeometry(8, 8, 241, 18);
    LabelUser->hide();

    EditUser = new QLineEdit(this);
    EditUser->setObjectName(QStringLiteral("EditUser"));
    EditUser->setGeometry(8, 11, 241, 24);
    EditUser->setFont(windowsFont(WindowsFace::Mincho, 16));
    m_limit = new RecordNameValidator(EditUser);
    EditUser->setValidator(m_limit);

    BtnOk = plainButton({}, {64, 46, 89, 33}, this);
    BtnCan = plainButton({}, {160, 46, 89, 33}, this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCan->setObjectName(QStringLiteral("BtnCan"));
    retranslateUi();
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnCan, &QPushButton::clicked, this, &QDialog::reject);
}

int TUserDlg::edit(UserNameBytes &name, QPoint &place)
{
    m_name = &name;
    m_place = &place;
    m_confirmed = false;
    // The padding is the record's, not the player's: shown, it would hold the cursor off the name's end.
    std::string text = userNameText(name);
    text.erase(text.find_last_not_of(' ') + 1);
    EditUser->setText(QString::fromStdString(cp932ToUtf8(text)));
    EditUser->setFocus();
    scaleWindow(this, gameScaleOf(parentWidget()));
    m_placement.apply(this, place);
    const int result = exec();
    m_name = nullptr;
    m_place = nullptr;
    return result;
}

void TUserDlg::setInputLimit(bool on) { EditUser->setValidator(on ? m_limit : nullptr); }

void TUserDlg::setRefusalShower(std::function<void(const QString &)> show) { m_showRefusal = std::move(show); }

void TUserDlg::retranslateUi()
{
    setWindowTitle(tr("ユーザー名変更"));
    BtnOk->setText(tr("決定(&O)"));
    BtnCan->setText(tr("中止(&C)"));
    // English asks for the name in words above the edit box, and the dialog grows by that line;
    // the Japanese dialog has the edit box alone.
    LabelUser->setText(tr("名前："));
    const bool prompt = englishShown();
    const int below = prompt ? PromptHeight : 0;
    LabelUser->setVisible(prompt);
    setFixedSize(259, 92 + below);
    EditUser->move(8, 11 + below);
    BtnOk->move(64, 46 + below);
    BtnCan->move(160, 46 + below);
}

void TUserDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TUserDlg::BtnOkClick()
{
    if (m_name && !EditUser->text().isEmpty() && !cp932CanHold(EditUser->text().toStdString())) {
        const QString text = tr("「%1」は名前に保存できない文字です。")
                                 .arg(QString::fromStdString(firstUnheldCharacter(EditUser->text().toStdString())));
        if (m_showRefusal)
            m_showRefusal(text);
        else
            QMessageBox::warning(this, windowTitle(), text);
        EditUser->setFocus();
        return;
    }
    if (m_name && !EditUser->text().isEmpty()) {
        *m_name = makeUserName(utf8ToCp932(EditUser->text().toStdString()));
        *m_place = m_placement.toRecord(this);
        m_confirmed = true;
    }
    accept();
}

void TUserDlg::keyPressEvent(QKeyEvent *event)
{
    // Enter is OK and Escape cancels, though neither button is marked as the
    // default or the cancel button (which would change how they look).
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        if (focusWidget() == BtnCan)
            reject();
        else
            BtnOkClick();
        return;
    case Qt::Key_Escape:
        event->accept();
        reject();
        return;
    default: QDialog::keyPressEvent(event);
    }
}

} // namespace mozaran
