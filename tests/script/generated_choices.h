// The fixed sequence of choices that the generated test corpora are drawn from: the same on every
// run, so a failing case always comes back.
#pragma once

#include <cstdint>

namespace script_test {

class Choices {
public:
    explicit Choices(uint32_t seed) : m_state(seed) {}
    // A choice in 0 .. below-1.
    uint32_t Next(uint32_t below) {
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) % below;
    }

private:
    uint32_t m_state;
};

}  // namespace script_test
