// Fuzz driver: script sources compiled by the object parser into a script object, with its
// object-level declarations run once as the engine does when a project opens (the place where
// "var a[16384,16384];" once asked for a 4 GiB block). Declarations run only in a source without
// functions, which they could call: a loop in a function would never end.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz_support.h"
#include "script/parser_test_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CQMTokenizer tokenizer;
    parser_test::FakeEngine engine;
    script::StepState state;
    auto* form = new parser_test::FakeObject(u"form");
    {
        auto object = std::make_unique<parser_test::FakeTreeObject>(&engine, &tokenizer, form, nullptr);
        const platform::String source = fuzz::TextOf(data, size);
        platform::String folded = source;
        folded.MakeLower();
        const bool hasFunctions = folded.Find(u"function") >= 0;
        tokenizer.SetSource(source);
        if (CObjectParser::Compile(tokenizer, object.get(), &state) && !hasFunctions) {
            for (const auto& variable : object->Variables()) (void)variable->Execute();
        }
    }
    form->Release();
    return 0;
}
