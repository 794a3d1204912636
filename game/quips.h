// The remarks of the message line after a placement: a quip after each one, a
// congratulation after the one that completes the board; and the program's one
// pseudo-random generator that picks them.
#pragma once

#include <array>
#include <cstdint>

namespace mozaran {

constexpr int QuipCount = 107;
constexpr int CongratulationCount = 5;
// UTF-8 texts in table order; every row fits 13 full-width characters.
extern const std::array<const char *, QuipCount> QuipTable;
extern const std::array<const char *, CongratulationCount> CongratulationTable;

// The generator starts seeded from the clock; a new game window seeds it again
// from the clock, tests with a fixed value.
void SeedProgramRandom(std::uint32_t seed);
void SeedProgramRandomFromClock();
// A uniform draw of r, 0 <= r < n.
int DrawProgramRandom(int n);

} // namespace mozaran
