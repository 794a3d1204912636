#include "ui/launcher_error.h"

#include <QFontMetrics>
#include <QMessageBox>
#include <QStringList>

namespace mozaran {

namespace {

const QChar Ellipsis(0x2026);

// Every character that breaks a line somewhere (CR LF counted once), so that
// the bound on lines holds for all of them.
bool breaksLine(char16_t u)
{
    return u == '\n' || u == '\r' || u == '\v' || u == '\f' || u == 0x85 || u == 0x2028 || u == 0x2029;
}

QString visible(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (u == '\r' && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            continue;
        if (breaksLine(u))
            out += QLatin1Char('\n');
        else if (u == '\t')
            out += QLatin1Char(' ');
        else if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            out += QChar(QChar::ReplacementCharacter);
        else
            out += c;
    }
    return out;
}

// The length of the longest start of `line` that fits `width`, never ending
// between the two halves of a surrogate pair; at least one character.
int fittingLength(const QString &line, const QFontMetrics &metrics, int width)
{
    int low = 1, high = int(line.size());
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(line.left(mid)) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    if (low < line.size() && line.at(low).isLowSurrogate() && low > 1)
        --low;
    else if (low < line.size() && line.at(low).isLowSurrogate())
        ++low;
    return low;
}

} // namespace

QString launcherErrorText(const QString &text, const QFontMetrics &metrics, int width, int lines)
{
    // More than a box could show is never measured: a text of any length costs the same.
    int enough = lines * (width + 1);
    if (enough < text.size() && text.at(enough - 1).isHighSurrogate())
        --enough;
    const QStringList given = visible(text.left(enough)).split(QLatin1Char('\n'));
    QStringList shown;
    bool full = false;
    for (const QString &line : given) {
        QString rest = line;
        do {
            full = shown.size() == lines;
            if (full)
                break;
            int n = int(rest.size());
            if (metrics.horizontalAdvance(rest) > width) {
                n = fittingLength(rest, metrics, width);
                const int blank = rest.lastIndexOf(QLatin1Char(' '), n - 1);
                if (blank > 0)
                    n = blank + 1;
            }
            shown << rest.left(n);
            rest = rest.mid(n);
        } while (!rest.isEmpty());
        if (full)
            break;
    }
    if ((full || text.size() > enough) && !shown.isEmpty()) {
        QString &last = shown.last();
        while (!last.isEmpty() && metrics.horizontalAdvance(last + Ellipsis) > width)
            last.chop(last.size() > 1 && last.at(last.size() - 1).isLowSurrogate() ? 2 : 1);
        last += Ellipsis;
    }
    return shown.join(QLatin1Char('\n'));
}

std::unique_ptr<QMessageBox> makeLauncherErrorBox(const QString &title, const QString &text)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, title, QString(), QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    box->setText(launcherErrorText(text, box->fontMetrics()));
    return box;
}

} // namespace mozaran
