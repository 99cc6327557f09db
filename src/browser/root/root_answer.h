// RootAnswer: how one family of the root's script methods answered a call, so the dispatcher can
// tell a call the family refused from a name that belongs to somebody else. Not here: what a
// method gives the script (that goes into its result value).
#pragma once

#include <cstdint>

namespace browser {

enum class RootAnswer : uint8_t {
    // The name is not one of this family's: the next family, then the common methods, may take it.
    NotMine,
    // The family's name with too few (or not the stated number of) arguments: the call fails and
    // nobody else tries it.
    Declined,
    // Run; a failure the method reports is in the result.
    Handled,
};

}  // namespace browser
