// Fuzz driver: bind expression texts compiled by the bind parser and, when they compile,
// started and evaluated once without a host (every name then stays unresolved).
#include <cstddef>
#include <cstdint>

#include "core/value.h"
#include "fuzz_support.h"
#include "tags/bind_script_parser_impl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto* parser = new CNBindScriptParserImpl();
    if (parser->Parse(fuzz::TextOf(data, size).view()) && parser->Start(0)) {
        if (CNValue* value = parser->Evaluate(0)) value->Release();
        parser->Stop(0);
    }
    parser->Delete();
    return 0;
}
