// Easing curves of CQGlobal: the curve names with their numbers, held by the
// instance and filled once at its construction, and the curve function itself.
// Not here: the animations and window moves that use them.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace util {

class EasingOps {
public:
    // The curve's number for its exact (case-sensitive) name; 0 (linear) for any other name
    // and before InitEasingTable ran.
    int GetEasingNumber(std::u16string_view name) const;

    // The value of curve `number` at time t of duration d, starting at b and changing by c;
    // 0 for the numbers without a curve (below 0, 25-27, above 30). The bounce curves (28-30)
    // move in whole steps.
    static double Ease(int number, double t, double b, double c, double d);

protected:
    EasingOps() = default;
    ~EasingOps() = default;

    // Fills the name table; CQGlobal's InitTables calls it. Calling it again changes nothing.
    void InitEasingTable();

private:
    std::map<std::u16string, int, std::less<>> m_easingNumbers;
};

}  // namespace util
