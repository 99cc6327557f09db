// Fuzz driver: values in their wire form as a server sends them, then printed as literals (a
// shape the reader let through once made printing write 268 million characters).
#include <cstddef>
#include <cstdint>

#include "core/value.h"
#include "net/value_wire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CNValue value;
    const uint32_t used = ReadValueFromPacket(data, static_cast<uint32_t>(size), value);
    if (used != 0) (void)value.ToLiteral(CNValue::LiteralEscape::Plain);
    return 0;
}
