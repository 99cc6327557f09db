// Fuzz driver: value literals ("c(1, \"a\", #2024/05/17#)" and the like) read, printed and the
// printed text read again.
#include <cstddef>
#include <cstdint>

#include "core/value.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CNValue value;
    value.ParseLiteral(fuzz::TextOf(data, size).view(), CNValue::LiteralEscape::Plain);
    const platform::String printed = value.ToLiteral(CNValue::LiteralEscape::Plain);
    CNValue again;
    again.ParseLiteral(printed.view(), CNValue::LiteralEscape::Plain);
    return 0;
}
