// The number text of a graph's label format: a printf-style pattern fed one double, in the
// placeholder forms the format language accepts ("%.2f", "%g", "%1%", "%1$.2f").
// Not here: named formats ("@NUMBER.1"), which the object resolves itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace graphs {

// The pattern's text for the value, or nothing when the pattern is refused: no placeholder, a
// placeholder for a second argument, sequential and positional placeholders mixed, or one that
// a double cannot feed. "%%" writes '%'; "%1%" writes the value as "%g" does; "%1$" before a
// conversion names the one argument; integer conversions write the number as it is.
std::optional<std::string> FormatOneNumber(std::string_view pattern, double value);

}  // namespace graphs
