// Driving the small dialogs and windows as a player does: their controls found
// by objectName, and acts run while a modal dialog waits for its player.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

namespace mozaran::testing {

// The control of `parent` named `name`; a missing one fails the test and gives null.
template <class T = QWidget> T *control(const QObject *parent, const char *name)
{
    T *found = parent ? parent->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    if (!found)
        ADD_FAILURE() << "no control named " << name;
    return found;
}

// The text of the label of `parent` named `name`; "" when there is none.
inline QString labelText(const QObject *parent, const char *name)
{
    const QLabel *label = control<QLabel>(parent, name);
    return label ? label->text() : QString();
}

// Runs `act` once the modal dialog's own event loop is running.
inline void whileOpen(QDialog &dialog, std::function<void()> act)
{
    QTimer::singleShot(0, &dialog, [&dialog, act] {
        ASSERT_TRUE(dialog.isVisible());
        ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
        act();
    });
}

// Runs `act` on the first modal dialog that opens within the next command; a
// dialog nobody expected is closed again so that a failing test cannot hang.
class ModalWatch {
public:
    explicit ModalWatch(std::function<void(QWidget *)> act) : m_act(std::move(act))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                ++seen;
                m_timer.stop();
                if (m_act)
                    m_act(modal);
                if (modal->isVisible())
                    modal->close();
            }
        });
        m_timer.start(0);
    }
    int seen = 0;

private:
    std::function<void(QWidget *)> m_act;
    QTimer m_timer;
};

} // namespace mozaran::testing
