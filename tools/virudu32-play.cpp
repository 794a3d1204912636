// virudu32-play: the game without a window. Plays in the current directory with
// the window's files, reading commands from standard input, one per line, and
// printing after each the line the window's message line would show.
#include "game/text_protocol.h"

#include <iostream>

int main(int argc, char **)
{
    if (argc > 1) {
        std::cerr << "usage: virudu32-play < commands\n";
        return 2;
    }
    std::ios::sync_with_stdio(false);
    return mozaran::playCommands(std::cin, std::cout, std::cerr);
}
