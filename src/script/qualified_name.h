// A qualified name made of its owner's name and its own, in one allocation: compiles make one
// for every function, parameter and variable.
#pragma once

#include <string_view>

#include "platform/string.h"

namespace script {

// head "." tail
inline platform::String JoinQualified(std::u16string_view head, std::u16string_view tail) {
    platform::String joined;
    joined.str().reserve(head.size() + 1 + tail.size());
    joined += head;
    joined += u'.';
    joined += tail;
    return joined;
}

}  // namespace script
