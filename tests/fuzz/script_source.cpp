// Fuzz driver: script sources compiled by the object parser into a script object, with its
// object-level declarations run once as the engine does when a project opens (the place where
// "var a[16384,16384];" once asked for a 4 GiB block). Declarations run only in a source without
// functions, which they could call: a loop in a function would never end. They run under a value
// budget of an engine's size, as every call into an engine does, given back whole afterwards.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "core/value_budget.h"
#include "fuzz_support.h"
#include "script/parser_test_support.h"
#include "script/script_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static core::ValueBudget* budget = core::ValueBudget::Create(CNScriptImpl::kValueBudgetBytes);  // for the run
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
            const core::ValueBudgetScope values(budget);
            for (const auto& variable : object->Variables()) (void)variable->Execute();
        }
    }
    form->Release();
    if (budget->Used() != 0) std::abort();  // every array made went back with its value
    return 0;
}
