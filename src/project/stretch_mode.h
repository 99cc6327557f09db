// The stretch codes shared by the Stretch settings of the root, forms, frames and dialogs, and
// their texts both ways. What a code does to a form's size and scale belongs to the form and to
// the view that opens it.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/string.h"

namespace project::StretchMode {

inline constexpr int32_t kNone = 0;
inline constexpr int32_t kStretchFull = 1;
inline constexpr int32_t kStretchKeepRate = 2;
inline constexpr int32_t kResizeFull = 3;
inline constexpr int32_t kResizeKeepRate = 4;
inline constexpr int32_t kDefault = 5;
inline constexpr int32_t kForm = 6;
// 7 is not a code.
inline constexpr int32_t kCurrent = 8;

}  // namespace project::StretchMode

// The code of a stretch text, without regard to case; "T", "TRUE" and "1" read as
// STRETCH_FULL, "ROOT" as DEFAULT, and any text not known (the empty one too) as NONE (0).
int32_t ParseStretchMode(std::u16string_view text);

// The text written for a code; "NONE" for 0 and for any code not known (7 among them).
platform::String StretchModeToText(int32_t code);
