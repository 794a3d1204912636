/*
 * showHelpTopic keeps one help window, a text browser over pages compiled into resources, made on
 * the first request and brought forward on later ones. A topic picks a page and anchor, under en/
 * when English is shown; style-sheet pixel sizes follow the game's scale, and a change of scale or
 * language reloads the same page.
 */
#include "ui/help.h"

#include "ui/controls.h"
#include "ui/language.h"
#include "ui/scaled_window.h"
#include "ui/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>

// The help pages are compiled into the UI library; a static library needs
// its resources pulled in by name.
static void initHelpResources() { Q_INIT_RESOURCE(help); }

namespace mozaran {

namespace {

struct Topic {
    const char *name;
    const char *page;
};

// The first entry is what an unknown topic falls back to.
constexpr Topic Topics[] = {
    {"CONTENTS", "contents.html"},
    {"PLAY", "play.html"},
    {"COMMANDS", "commands.html"},
    {"FILES", "files.html"},
};

// Goes null by itself when the window, deleted on close, is destroyed, so the next request builds
// a new one.
QPointer<HelpWindow> theHelpWindow;

// The pages' style sheet gives its sizes in pixels; they grow with the window.
class ScaledBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    void setScale(const WindowScale &scale) { m_scale = scale; }

    QVariant loadResource(int type, const QUrl &name) override
    {
        QVariant resource = QTextBrowser::loadResource(type, name);
        // Only style sheets are rewritten, and not at all at the designed scale.
        if (type != QTextDocument::StyleSheetResource || m_scale.designed())
            return resource;
        QString css = resource.toString();
        static const QRegularExpression pixels(QStringLiteral("(\\d+)px"));
        QString scaled;
        qsizetype from = 0;
        // Each "Npx" becomes units(N) followed by px, with the text between matches copied
        // unchanged; the tail after the last match is added at the end.
        for (auto it = pixels.globalMatch(css); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            scaled += css.mid(from, m.capturedStart() - from) + QString::number(m_scale.units(m.captured(1).toInt())) +
                      QStringLiteral("px");
            from = m.capturedEnd();
        }
        return scaled + css.mid(from);
    }

private:
    WindowScale m_scale;
};

} // namespace

QUrl helpTopicUrl(const QString &topic)
{
    const Topic *found = &Topics[0];
    // Names are compared without case; no match leaves the contents entry.
    for (const Topic &t : Topics)
        if (topic.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            found = &t;
    QUrl url(QStringLiteral("qrc:/help/") + (englishShown() ? QStringLiteral("en/") : QString()) +
             QLatin1String(found->page));
    // The topic name is also the anchor on its page.
    url.setFragment(QLatin1String(found->name));
    return url;
}

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    initHelpResources();
    setWindowTitle(tr("モザラン ヘルプ"));
    resize(560, 520);
    m_browser = new ScaledBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenLinks(true);
    m_browser->setOpenExternalLinks(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    closeOnKeys(this);
}

void HelpWindow::setScale(const WindowScale &scale)
{
    static_cast<ScaledBrowser *>(m_browser)->setScale(scale);
    scaleWindow(this, scale);
    // The reload makes the browser fetch its style sheet again through loadResource at the new
    // scale; before any page is shown there is nothing to reload.
    if (!m_browser->source().isEmpty())
        m_browser->reload();
}

void HelpWindow::showTopic(const QString &topic)
{
    m_browser->setSource(helpTopicUrl(topic));
    show();
    raise();
    activateWindow();
}

void HelpWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("モザラン ヘルプ"));
        // The same page and anchor in the other language's folder.
        QUrl url = m_browser->source();
        // Only the file name is kept and its folder rebuilt for the new language; the fragment
        // stays, and a browser with no page yet is left alone.
        QString page = url.path().section(QLatin1Char('/'), -1);
        url.setPath(QStringLiteral("/help/") + (englishShown() ? QStringLiteral("en/") : QString()) + page);
        if (!page.isEmpty())
            m_browser->setSource(url);
    }
    QWidget::changeEvent(event);
}

void showHelpTopic(const QString &topic, const QWidget *owner, const QRect &keepClear)
{
    if (!theHelpWindow) {
        theHelpWindow = new HelpWindow;
        theHelpWindow->setAttribute(Qt::WA_DeleteOnClose);
        const WindowScale scale = gameScaleOf(owner);
        theHelpWindow->setScale(scale);
        // Placement works with the size as converted to the owner's game scale.
        theHelpWindow->resize(scale.units(theHelpWindow->size()));
        ScreenPlacement().applyBeside(theHelpWindow, owner, theHelpWindow->size(), {320, 240}, keepClear);
    }
    // An open window keeps its place and only changes page and comes forward.
    theHelpWindow->showTopic(topic);
}

void quitHelp()
{
    if (theHelpWindow)
        theHelpWindow->close();
}

HelpWindow *openHelpWindow() { return theHelpWindow.data(); }

} // namespace mozaran
