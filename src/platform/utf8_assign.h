// UTF-8 to UTF-16 into a buffer that the caller keeps, for readers that convert many short texts
// one after the other (the attributes of a document) without a heap block for each.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// As Utf8ToUtf16, into `out` (its old text replaced), so that a reused buffer keeps its capacity.
// ASCII runs are widened a block at a time.
void AssignUtf8ToUtf16(std::string_view utf8, std::u16string& out);

// The same one byte at a time: the reference that the block path must match.
void AssignUtf8ToUtf16Bytewise(std::string_view utf8, std::u16string& out);

}  // namespace platform
