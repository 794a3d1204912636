// The box the launcher asks for when the game cannot start
// (virudu32 --launcher-error TEXT). The text comes from outside the program:
// it is shown as plain text, never as markup (which could load pictures from
// any file or set any size), and cut to a size whose box fits a small screen.
#pragma once

#include <QString>

#include <memory>

class QFontMetrics;
class QMessageBox;

namespace mozaran {

// At most this many lines, each at most this many pixels wide in the box's font.
constexpr int LauncherErrorLines = 16;
constexpr int LauncherErrorWidth = 560;

// `text` as the box shows it: every kind of line break (CR LF, CR, LF, VT,
// FF, NEL, U+2028, U+2029) as one, other control characters made visible
// as U+FFFD, tabs as blanks; lines wider than `width` broken (at a
// blank where there is one); and of more than `lines` lines the first, the
// last of them ending in "…".
QString launcherErrorText(const QString &text, const QFontMetrics &metrics, int width = LauncherErrorWidth,
                          int lines = LauncherErrorLines);

// The critical box with its OK button, titled `title`, showing `text` as above.
std::unique_ptr<QMessageBox> makeLauncherErrorBox(const QString &title, const QString &text);

} // namespace mozaran
