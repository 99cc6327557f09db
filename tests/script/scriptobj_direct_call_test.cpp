// A call site that found no function of its name asks again once more functions are filed, and
// keeps calling the one it found.
#include <gtest/gtest.h>

#include "script/tokenizer.h"
#include "scriptobj_test_support.h"

namespace {

using namespace scriptobj_test;

TEST(ScriptObjectDirectCall, AFunctionFiledAfterTheCallFoundNoneAnswersTheNextCall) {
    FakeObject* form = MakeObject(u"form", u"var total = 0;\nevent OnCall() { total = Later(2); }");
    {
        TestEngine engine;
        CSCObject* root = engine.MakeRoot(form);
        ASSERT_TRUE(script::CompileTree(engine, *root));
        EXPECT_EQ(0, root->RunDeclarations());
        EXPECT_EQ(1, Call(root, u"OnCall"));
        ASSERT_FALSE(engine.m_reports.empty());
        EXPECT_EQ("Runtime Error|Name : form\nLine : 1\n\nUnable to Resolve Identifier form.Later",
                  engine.m_reports[0]);
        const size_t reports = engine.m_reports.size();

        CQMTokenizer& tokenizer = root->GetTokenizer();
        tokenizer.SetSource(u"function Later(v) { return v * 5; }");
        ASSERT_TRUE(script::ParseWithObjectParser(tokenizer, *root));
        EXPECT_EQ(0, Call(root, u"OnCall"));
        EXPECT_EQ("10", VarLiteral(root, u"total"));
        EXPECT_EQ(0, Call(root, u"OnCall"));
        EXPECT_EQ("10", VarLiteral(root, u"total"));
        EXPECT_EQ(reports, engine.m_reports.size());
    }
    form->Release();
}

}  // namespace
