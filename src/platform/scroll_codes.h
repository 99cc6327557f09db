// The scroll codes that scroll bars report to their owners and scroll handlers take (the
// values of the Windows SB_ notifications).
#pragma once

#include <cstdint>

namespace platform::sb {

inline constexpr int32_t kLineUp = 0;
inline constexpr int32_t kLineDown = 1;
inline constexpr int32_t kPageUp = 2;
inline constexpr int32_t kPageDown = 3;
inline constexpr int32_t kThumbPosition = 4;
inline constexpr int32_t kThumbTrack = 5;
inline constexpr int32_t kTop = 6;
inline constexpr int32_t kBottom = 7;
inline constexpr int32_t kEndScroll = 8;

}  // namespace platform::sb
