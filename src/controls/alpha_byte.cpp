// The opacity-to-byte conversion.
#include "controls/alpha_byte.h"

#include "util/global.h"

uint8_t AlphaToByte(double opacity) {
    if (opacity == 1.0) return 255;
    return static_cast<uint8_t>(static_cast<uint32_t>(CQGlobal::DoubleToLong(opacity * 255.0)) & 0xFFu);
}
