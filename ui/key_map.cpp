/*
 * Builds the board's key table once, on first use, and hands out the same vector ever after.
 */
#include "ui/key_map.h"

#include "core/board.h"

namespace mozaran {

namespace {

std::vector<KeyBinding> makeBindings()
{
    std::vector<KeyBinding> keys = {
        {QKeySequence(Qt::Key_Left), BoardKey::CursorLeft},
        {QKeySequence(Qt::Key_Right), BoardKey::CursorRight},
        {QKeySequence(Qt::Key_Up), BoardKey::CursorUp},
        {QKeySequence(Qt::Key_Down), BoardKey::CursorDown},
        {QKeySequence(Qt::Key_Return), BoardKey::Press},
        {QKeySequence(Qt::Key_Enter), BoardKey::Press},
        {QKeySequence(Qt::Key_Space), BoardKey::Press},
        {QKeySequence(Qt::Key_Escape), BoardKey::RightButton},
        {QKeySequence(Qt::Key_R), BoardKey::TurnClockwise},
        {QKeySequence(Qt::SHIFT | Qt::Key_R), BoardKey::TurnAnticlockwise},
        {QKeySequence(Qt::Key_M), BoardKey::Mirror},
    };
    for (int p = 0; p < PalettePieceCount; ++p) {
        // A piece's key is its letter's offset from A added to Qt::Key_A, so letter F gives
        // Qt::Key_F; the plain and Shift forms both select slot p.
        const auto key = static_cast<Qt::Key>(Qt::Key_A + (PieceLetters[p] - 'A'));
        keys.push_back({QKeySequence(key), BoardKey::Piece, p});
        keys.push_back({QKeySequence(Qt::SHIFT | key), BoardKey::Piece, p});
    }
    // Digits 1 to 8 stand for orientations 0 to 7: key 3 is Qt::Key_1 + 2, orientation 2.
    for (int o = 0; o < 8; ++o)
        keys.push_back({QKeySequence(static_cast<Qt::Key>(Qt::Key_1 + o)), BoardKey::Orientation, o});
    return keys;
}

} // namespace

const std::vector<KeyBinding> &boardKeyBindings()
{
    static const std::vector<KeyBinding> keys = makeBindings();
    return keys;
}

} // namespace mozaran
