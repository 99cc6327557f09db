// The line map a compiled script object collects for the debugger: the same entries, in the same
// order, as its variables and then its functions (in the order of their keys) give one by one,
// whatever was collected on the thread before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/line_map.h"
#include "script/statement.h"
#include "scriptobj_test_support.h"

namespace {

using namespace scriptobj_test;

std::string Entries(const script::LineMap& lines) {
    std::string out;
    for (const auto& [line, statement] : lines)
        out += std::to_string(line) + ":" + std::to_string(statement->GetFirstPosition()) + " ";
    return out;
}

TEST(ScriptLineMap, HoldsWhatTheStatementsGiveOneByOne) {
    struct Case {
        const char16_t* source;
        std::vector<const char16_t*> functions;  // in the order of their keys
    };
    const Case cases[] = {
        // Long first, so that a shorter one after it shows what the thread kept.
        {u"var a = 1;\nvar b = a + 1;\nfunction Zed() {\n  a = 2; b = 3;\n  if (a > 1) {\n    b = 4;\n  }\n}\n"
         u"function Alpha() {\n  for (var i = 0; i < 2; i++) {\n    a = a + i;\n  }\n  while (a < 9) a++;\n}\n"
         u"var k = 5;\nfunction Mid(x) {\n  switch (x) { case 1: return 1; default: return 2; }\n}",
         {u"Alpha", u"Mid", u"Zed"}},
        {u"var only = 1;", {}},
        {u"function B() {\n  x = 1;\n}\nfunction A() { y = 2; }", {u"A", u"B"}},
        {u"", {}},
        {u"event OnA() {\n  var t = 1;\n  t = t + 1;\n}", {u"OnA"}},
    };
    auto engine = std::make_unique<TestEngine>();
    std::vector<FakeObject*> objects;
    for (const Case& c : cases) {
        FakeObject* form = MakeObject(std::u16string(u"form") + char16_t(u'a' + objects.size()), c.source);
        objects.push_back(form);
        CSCObject* root = engine->MakeRoot(form);
        ASSERT_TRUE(script::CompileTree(*engine, *root)) << engine->m_reports.back();
        script::LineMap expected;
        for (const auto& declaration : root->GetVariables()) declaration->CollectLines(expected);
        for (const char16_t* name : c.functions) {
            CSCFunctionStatement* function = root->FindFunction(root->GetPrefix() + u"." + name);
            ASSERT_NE(nullptr, function);
            function->CollectLines(expected);
        }
        EXPECT_EQ(Entries(expected), Entries(root->GetLineMap())) << platform::Utf16ToUtf8(c.source);
        EXPECT_EQ(expected.empty(), c.source[0] == u'\0');
    }
    engine.reset();
    for (FakeObject* form : objects) form->Release();
}

}  // namespace
