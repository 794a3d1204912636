// The help window: our own Japanese help document in a small browser window.
//
// The document is a few HTML pages built into the program. A topic is named
// as a help file's topics are ("CONTENTS" is the table of contents); each
// topic is the anchor of the same name on its page. The window is separate
// from the main window and stays open until the player closes it or the
// program ends.
#pragma once

#include "ui/window_scale.h"

#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace mozaran {

// The address of a topic's page and anchor in the language shown (the
// English pages live under en/); an unknown topic gives the contents.
QUrl helpTopicUrl(const QString &topic);

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);

    void showTopic(const QString &topic);
    // Text and pages at the game's size.
    void setScale(const WindowScale &scale);

protected:
    // A change of language shows the same page in the new language.
    void changeEvent(QEvent *event) override;

private:
    // "HelpBrowser": the page shown.
    QTextBrowser *m_browser;
};

// Opens the help window at `topic` beside `owner`, clear of `keepClear` where
// it can be (ui/screen_fit.h besideRect), or brings the open one forward there.
void showHelpTopic(const QString &topic, const QWidget *owner = nullptr, const QRect &keepClear = {});
// Closes the help window if it is open.
void quitHelp();
// The open help window, or null.
HelpWindow *openHelpWindow();

} // namespace mozaran
