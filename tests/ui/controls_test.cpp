#include "ui/controls.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWindow>

#include <gtest/gtest.h>

using namespace mozaran;

namespace {

struct PointerCase {
    QPointF position; // in the picture
    QPoint pixel;
};

// At a desktop scale of 2 a press on the right or bottom screen pixel of a picture
// pixel comes half a pixel past it; it must still name that pixel.
const PointerCase pointerCases[] = {
    {{54.0, 54.0}, {54, 54}}, {{54.5, 54.5}, {54, 54}},     {{128.5, 30.0}, {128, 30}},
    {{0.5, 29.5}, {0, 29}},   {{439.5, 259.5}, {439, 259}},
};

QMouseEvent mouseEvent(QEvent::Type type, QPointF at, Qt::MouseButton button)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    return QMouseEvent(type, at, at, at, button, held, Qt::NoModifier, QPointingDevice::primaryPointingDevice());
}

struct Reported {
    QPoint pressed{-1, -1}, released{-1, -1}, moved{-1, -1};
};

void listen(PictureBox &box, Reported &r)
{
    QObject::connect(&box, &PictureBox::pressed,
                     [&r](Qt::MouseButton, Qt::KeyboardModifiers, QPoint pixel) { r.pressed = pixel; });
    QObject::connect(&box, &PictureBox::released,
                     [&r](Qt::MouseButton, Qt::KeyboardModifiers, QPoint pixel) { r.released = pixel; });
    QObject::connect(&box, &PictureBox::moved, [&r](Qt::KeyboardModifiers, QPoint pixel) { r.moved = pixel; });
}

// Press, movement and release at one point, sent to the receiver.
void pressMoveRelease(QObject *receiver, QPointF at)
{
    QMouseEvent press = mouseEvent(QEvent::MouseButtonPress, at, Qt::LeftButton);
    QMouseEvent move = mouseEvent(QEvent::MouseMove, at, Qt::NoButton);
    QMouseEvent release = mouseEvent(QEvent::MouseButtonRelease, at, Qt::LeftButton);
    QCoreApplication::sendEvent(receiver, &press);
    QCoreApplication::sendEvent(receiver, &move);
    QCoreApplication::sendEvent(receiver, &release);
}

} // namespace

TEST(PictureBox, AFractionalPositionNamesThePixelItLiesIn)
{
    PictureBox box(Picture(598, 332), nullptr);
    Reported r;
    listen(box, r);
    for (const PointerCase &c : pointerCases) {
        pressMoveRelease(&box, c.position);
        EXPECT_EQ(r.pressed, c.pixel) << c.position.x() << ", " << c.position.y();
        EXPECT_EQ(r.moved, c.pixel) << c.position.x() << ", " << c.position.y();
        EXPECT_EQ(r.released, c.pixel) << c.position.x() << ", " << c.position.y();
    }
}

// Qt rounds the window's exact position before a child widget sees it, so the
// picture must take the pixel from the window's own event.
TEST(PictureBox, PressesThroughTheWindowNameThePixelUnderTheExactPosition)
{
    QWidget window;
    window.resize(640, 400);
    PictureBox box(Picture(598, 332), &window);
    box.move(0, 24); // below a menu bar
    window.show();
    ASSERT_NE(window.windowHandle(), nullptr);
    Reported r;
    listen(box, r);
    for (const PointerCase &c : pointerCases) {
        pressMoveRelease(window.windowHandle(), c.position + QPointF(0, 24));
        EXPECT_EQ(r.pressed, c.pixel) << c.position.x() << ", " << c.position.y();
        EXPECT_EQ(r.moved, c.pixel) << c.position.x() << ", " << c.position.y();
        EXPECT_EQ(r.released, c.pixel) << c.position.x() << ", " << c.position.y();
    }
}
