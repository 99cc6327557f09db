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

// The same in a buffer of the thread that keeps its room, for a name that is only looked up (the
// statement that files it copies it): valid until the next call on the thread, and neither view
// may point into it.
inline const platform::String& JoinQualifiedForLookup(std::u16string_view head, std::u16string_view tail) {
    thread_local platform::String t_joined;
    std::u16string& joined = t_joined.str();
    joined.assign(head);
    joined += u'.';
    joined.append(tail);
    return t_joined;
}

}  // namespace script
