// The cost of one drag movement (erase, save, composite, draw) and of repainting
// the board, in microseconds: the median over many batches.
#include "ui/Movepice.h"
#include "ui/Penmain.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace mozaran;

namespace {

using Clock = std::chrono::steady_clock;

// Median over `batches` of the mean time per call within a batch of `perBatch` calls.
template <class F> double medianMicroseconds(int batches, int perBatch, F &&call)
{
    std::vector<double> means;
    means.reserve(batches);
    for (int b = 0; b < batches; ++b) {
        const auto start = Clock::now();
        for (int i = 0; i < perBatch; ++i)
            call(i);
        const std::chrono::duration<double, std::micro> spent = Clock::now() - start;
        means.push_back(spent.count() / perBatch);
    }
    std::nth_element(means.begin(), means.begin() + batches / 2, means.end());
    return means[batches / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);

    Picture mainImg(598, 332, White);
    TMakeMovePice maker;
    SpriteFields sprite;

    // The largest sprites: the I lying (124 x 24) and the L standing (49 x 99), moved
    // over the whole picture, edges included.
    struct Case {
        const char *name;
        int piece, orientation;
    };
    for (const Case &c : {Case{"I 0", 10, 0}, Case{"L 4", 3, 4}, Case{"V 1", 2, 1}}) {
        maker.MakePice(c.piece, c.orientation, sprite);
        DrawSprite(mainImg, maker, sprite, 100, 100);
        const double us = medianMicroseconds(201, 200, [&](int i) {
            EraseSprite(mainImg, maker, sprite);
            DrawSprite(mainImg, maker, sprite, (i * 7) % 598, (i * 13) % 332);
        });
        EraseSprite(mainImg, maker, sprite);
        std::printf("drag movement, %s: %.2f us (median of 201 batches of 200)\n", c.name, us);
    }

    const double make = medianMicroseconds(51, 100, [&](int i) { maker.MakePice(i % 11, 0, sprite); });
    std::printf("sprite build (MakePice): %.2f us\n", make);

    // The same on the main window: a game with block position 1 and the X on (2, 2),
    // the F dragged over the board; then the board picture painted at each size.
    QTemporaryDir scratch;
    QDir::setCurrent(scratch.path());
    TMainForm form;
    form.pressBoard({cellCentreX(3), cellCentreY(3)});
    form.pressBoard({cellCentreX(2), cellCentreY(2)});
    form.pressPalette({paletteSlotCentreX(), paletteSlotCentreY(6)});
    form.releasePalette({paletteSlotCentreX(), paletteSlotCentreY(6)});
    form.pressBoard({orientationCentreX(0), orientationCentreY(0)});
    form.pressBoard({orientationCentreX(0), orientationCentreY(0)});
    if (form.game().playState() != psDragging) {
        std::printf("the window did not start a drag\n");
        return 1;
    }
    const double move = medianMicroseconds(201, 200, [&](int i) {
        form.moveOverBoard({30 + (i * 7) % 200, 30 + (i * 13) % 200});
    });
    std::printf("drag movement on the window: %.2f us\n", move);
    auto *board = form.findChild<QWidget *>(QStringLiteral("MainImg"));
    for (int percent : WindowSizes) {
        form.chooseSize(percent);
        if (form.sizePercent() != percent)
            continue;
        // Each paint after a movement enlarges the changed picture again.
        const double paint = medianMicroseconds(51, 10, [&](int i) {
            form.moveOverBoard({30 + (i * 7) % 200, 30 + (i * 13) % 200});
            board->grab();
        });
        std::printf("movement and paint of the board picture at %d%%: %.2f us\n", percent, paint);
    }
    return 0;
}
