// virudu32-catalogue count BOARD: the tilings of a classic rectangle, all of
// them and up to rotation and mirror, on all of the processor's cores. Kept
// apart from the catalogue files so that the count's start takes nothing it
// does not use.
#pragma once

#include "core/rectangle.h"

#include <algorithm>
#include <cstdio>
#include <thread>

namespace mozaran {

// Prints "6x10 9356 2339" for BOARD 6x10, 5x12, 4x15 or 3x20 (rows x columns)
// and returns 0; refuses any other board on stderr and returns 2.
inline int countCommand(const char *board)
{
    if (const BoardShape *shape = rectangleNamed(board)) {
        const TilingEnumerator::ClassCount n =
            rectangleEnumerator(*shape).countWholeBoard(std::max(1u, std::thread::hardware_concurrency()));
        std::printf("%s %llu %llu\n", shape->name, static_cast<unsigned long long>(n.tilings),
                    static_cast<unsigned long long>(n.classes));
        return 0;
    }
    std::fprintf(stderr, "virudu32-catalogue: count: no such board: %s (boards: 6x10, 5x12, 4x15, 3x20)\n", board);
    return 2;
}

} // namespace mozaran
