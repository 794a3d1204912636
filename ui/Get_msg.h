// The remarks shown in the message line after a placement: a quip after each one,
// a congratulation after the one that completes the board.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

namespace mozaran {

// A uniform draw of an integer r with 0 <= r < n.
using UniformDraw = std::function<int(int n)>;

// The program's one pseudo-random generator. It starts seeded from the clock;
// FormCreate seeds it again from the clock, tests with a fixed value.
void SeedProgramRandom(std::uint32_t seed);
void SeedProgramRandomFromClock();
int DrawProgramRandom(int n);

class TMsgGet {
public:
    static constexpr int QuipCount = 107;
    static constexpr int CongratulationCount = 5;
    // UTF-8 texts in table order; every row fits 13 full-width characters.
    static const std::array<const char *, QuipCount> QuipTable;
    static const std::array<const char *, CongratulationCount> CongratulationTable;

    explicit TMsgGet(UniformDraw draw = DrawProgramRandom) : m_draw(std::move(draw)) {}
    // Tests draw from a generator of their own.
    void setDraw(UniformDraw draw) { m_draw = std::move(draw); }

    QString PickQuip() const;
    QString PickCongratulation() const;

private:
    UniformDraw m_draw;
};

// The one instance, drawing from the program's generator.
TMsgGet &MsgGet();

} // namespace mozaran
