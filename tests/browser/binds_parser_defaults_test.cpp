// The requests of the bind parser interface that the browser's parsers still answer with the
// interface's own answer, each named with what the parser the browser makes for a bind text
// answers: the interface's answer must be that parser's right one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "binds_test_support.h"

namespace {

using binds_test::BindsFixture;
using binds_test::ParserHolder;

class BindParserDefaults : public BindsFixture {
protected:
    BindParserDefaults() { StartSuite(); }
};

TEST_F(BindParserDefaults, EveryRemainingBaseAnswerIsTheParsersOwn) {
    m_form->SetProperty(u"Title", CNValue(u"Open"));
    ParserHolder simpleOutput(Make(u"$S2", false));
    ParserHolder expressionOutput(Make(u"$S4 = $PROP$", false));
    ASSERT_NE(dynamic_cast<CNPBindScriptParserSimpleOutput*>(simpleOutput.parser), nullptr);
    ASSERT_NE(dynamic_cast<CNPBindScriptParserOutput*>(expressionOutput.parser), nullptr);

    // What EvaluateInto gives, as text of element 0; "<false>" when it answers false.
    const auto evaluateInto = [](CNBindScriptParser* parser) {
        CNValue value;
        if (!parser->EvaluateInto(0, value)) return std::string("<false>");
        return binds_test::Utf8(value.GetTextOrEmpty(0));
    };
    struct Row {
        const char* request;
        std::function<bool()> answersAsTheParser;
    };
    const std::vector<Row> rows = {
        // Through Evaluate: an output writes only after its property changed, and answers the
        // write's success.
        {"CNBindScriptParser::EvaluateInto, simple output",
         [&] {
             const bool unchanged = evaluateInto(simpleOutput.parser) == "<false>" && TagText(u"$S2").empty();
             simpleOutput->SetDirty(true);
             const std::string written = evaluateInto(simpleOutput.parser);
             return unchanged && !written.empty() && written != "<false>" && TagText(u"$S2") == "Open" &&
                    !simpleOutput->IsDirty();
         }},
        {"CNBindScriptParser::EvaluateInto, expression output",
         [&] {
             const bool unchanged = evaluateInto(expressionOutput.parser) == "<false>" && TagText(u"$S4").empty();
             expressionOutput->SetDirty(true);
             const std::string written = evaluateInto(expressionOutput.parser);
             return unchanged && written != "<false>" && TagText(u"$S4") == "Open";
         }},
        // Only inputs are asked for their names (an input re-evaluates when a property it reads
        // changes): the simple output lists none.
        {"CNBindScriptParser::GetReferenceNames, simple output",
         [&] {
             std::vector<platform::String> names;
             simpleOutput->GetReferenceNames(names);
             return names.empty();
         }},
    };
    for (const Row& row : rows) EXPECT_TRUE(row.answersAsTheParser()) << row.request;
}

}  // namespace
