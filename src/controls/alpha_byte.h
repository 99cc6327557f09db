// AlphaToByte: an opacity kept as a fraction (labels, charts) as the byte of an alpha channel.
// Not here: blending or any colour arithmetic (objects/draw_helpers.h).
#pragma once

#include <cstdint>

// Exactly 1.0 gives 255; any other opacity × 255 truncated toward zero, low eight bits kept
// (0 to 1 gives 0 to 255). NaN and values beyond the 32-bit range give 0.
uint8_t AlphaToByte(double opacity);
