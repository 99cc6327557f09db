// Copying a text into a token's buffer that is reused from token to token: the compile does it for
// every token it reads and keeps. Not here: what the texts are.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace script {

// Replaces `target` with `text`, reusing its room. The general assign weighs every overlap of
// the two first; an append after clearing only copies. A text that views the target itself
// takes the general way.
inline void AssignTokenText(std::u16string& target, std::u16string_view text) {
    const std::less<const char16_t*> before;
    const char16_t* data = target.data();
    if (!before(text.data(), data) && before(text.data(), data + target.capacity() + 1)) {
        target.assign(text);
        return;
    }
    target.clear();
    target.append(text.data(), text.size());
}

}  // namespace script
