// The browser's bind parsers against real memory tags: which parser a text gets, how names
// resolve, when inputs evaluate, what outputs write, and that no subscription outlives a parser.
#include <gtest/gtest.h>

#include "binds_test_support.h"

namespace {

using binds_test::BindsFixture;
using binds_test::ParserHolder;

class BindParsers : public BindsFixture {
protected:
    BindParsers() { StartSuite(); }
};

TEST_F(BindParsers, TheFactoryPicksTheParserByTextAndDirection) {
    struct Case {
        const char16_t* text;
        bool input;
        const char* kind;
        const char* tagName;  // simple parsers only
    };
    const Case cases[] = {
        {u"$D1", true, "simple-in", "$D1"},   {u"$D1+1", true, "in", ""},
        {u"'$D1'", true, "simple-in", "$D1"}, {u"''", true, "simple-in", "''"},
        {u"$D1", false, "simple-out", "$D1"}, {u"$D1 = $PROP$", false, "out", ""},
        {u"B.ToBool(,,$M1)", true, "in", ""},
    };
    for (const Case& c : cases) {
        ParserHolder parser(m_point.CreateBindParser(c.text, c.input));
        std::string kind = "?";
        if (dynamic_cast<CNPBindScriptParserSimpleInput*>(parser.parser)) kind = "simple-in";
        if (dynamic_cast<CNPBindScriptParserSimpleOutput*>(parser.parser)) kind = "simple-out";
        if (dynamic_cast<CNPBindScriptParserInput*>(parser.parser)) kind = "in";
        if (dynamic_cast<CNPBindScriptParserOutput*>(parser.parser)) kind = "out";
        EXPECT_EQ(kind, c.kind) << binds_test::Utf8(platform::String(c.text));
        EXPECT_EQ(parser->GetConnectionPoint(), &m_point);
        if (auto* simple = dynamic_cast<CNPBindScriptParserSimple*>(parser.parser)) {
            ASSERT_TRUE(parser->Parse(c.text));
            EXPECT_EQ(binds_test::Utf8(simple->GetTagName()), c.tagName);
        }
    }
}

TEST_F(BindParsers, NamesResolveToTheOwnersPropertiesOrToTags) {
    struct Case {
        const char16_t* name;
        bool resolved;
        int32_t kind;
        const char* propertyName;
    };
    const Case cases[] = {
        {u"$PROP$", true, BINDREFERENCE::kBoundProperty, ""},
        {u"$Width$", true, BINDREFERENCE::kNamedProperty, "Width"},
        {u"$X$", true, BINDREFERENCE::kNamedProperty, "X"},
        {u"$D7", true, BINDREFERENCE::kTag, ""},
        {u"$$", false, 0, ""},       // too short for a property: a memory name, and no area has it
        {u"$Width", false, 0, ""},   // not closed: a memory name of no area
        {u"$D99999", false, 0, ""},  // out of the area's range
    };
    ParserHolder parser(m_point.CreateBindParser(u"$D1", true));
    for (const Case& c : cases) {
        CNBindScriptParser::Handle handle = 12345;
        EXPECT_EQ(m_point.ResolveBindReference(parser.parser, platform::String(c.name), true, handle, 0), c.resolved)
            << binds_test::Utf8(platform::String(c.name));
        if (!c.resolved) {
            EXPECT_EQ(handle, 0u);
            continue;
        }
        const BINDREFERENCE* record = browser::BindConnectionPoint::PropertyOfHandle(handle);
        if (c.kind == BINDREFERENCE::kTag) {
            // A tag is its own handle: no record, and the tag reads back through it.
            EXPECT_EQ(record, nullptr);
            EXPECT_NE(m_point.TagOfHandle(handle), nullptr);
        } else {
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(m_point.TagOfHandle(handle), nullptr);
            EXPECT_EQ(record->kind, c.kind);
            EXPECT_EQ(binds_test::Utf8(record->name), c.propertyName);
            EXPECT_EQ(record->target != nullptr, c.kind == BINDREFERENCE::kBoundProperty);
        }
        EXPECT_TRUE(m_point.ReleaseBindReference(parser.parser, handle, 0));
    }
}

TEST_F(BindParsers, ExpressionsReadAndWriteTheOwnersProperties) {
    CNValue width(200.0);
    ASSERT_TRUE(m_form->SetProperty(u"Width", width));
    m_form->SetProperty(u"Title", CNValue(u"Pump"));

    ParserHolder input(Make(u"$Width$ + 1", true));
    EXPECT_EQ(Eval(input.parser, 1), "201");

    // "$PROP$" in an output reads the bound property itself and writes it to the tag.
    ParserHolder output(Make(u"$D5 = $PROP$", false, u"Width"));
    EXPECT_EQ(Eval(output.parser), "<null>");  // nothing changed yet
    output->SetDirty(true);
    EXPECT_EQ(Eval(output.parser), "T");
    EXPECT_EQ(TagText(u"$D5"), "200");
    ParserHolder textOut(Make(u"$S5 = $PROP$", false));
    textOut->SetDirty(true);
    EXPECT_EQ(Eval(textOut.parser), "T");
    EXPECT_EQ(TagText(u"$S5"), "Pump");

    // Writing a named property goes through the public setter.
    ParserHolder toWidth(Make(u"$Width$ = 300", false));
    toWidth->SetDirty(true);
    EXPECT_EQ(Eval(toWidth.parser), "T");
    EXPECT_EQ(Property(m_form, u"Width"), "300");

    // A property the owner does not have fails the evaluation.
    ParserHolder unknown(Make(u"$NoSuchProperty$", true));
    EXPECT_EQ(Eval(unknown.parser, 1), "<null>");
}

TEST_F(BindParsers, AnInputEvaluatesOnATagChangeOrWhenItsRefreshPeriodMovesOn) {
    for (const char16_t* text : {u"$D1", u"$D1 * 2"}) {
        SCOPED_TRACE(binds_test::Utf8(platform::String(text)));
        const bool simple = std::u16string_view(text) == u"$D1";
        SetTag(u"$D1", CNValue(4.0));
        m_suite.DispatchChanges();
        ParserHolder parser(Make(text, true));
        EXPECT_EQ(Eval(parser.parser), "<null>");  // nothing changed since it started
        SetTag(u"$D1", CNValue(5.0));
        m_suite.DispatchChanges();
        EXPECT_TRUE(parser->IsDirty());
        EXPECT_EQ(Eval(parser.parser), simple ? "5" : "10");
        EXPECT_FALSE(parser->IsDirty());
        EXPECT_EQ(Eval(parser.parser), "<null>");
        EXPECT_EQ(Eval(parser.parser, 1), simple ? "5" : "10");  // forced

        // A refresh period (set by the blink functions) re-evaluates once per period number.
        parser->SetRefreshPeriod(1000);
        struct Step {
            uint32_t tick;
            bool evaluates;
        };
        const Step steps[] = {{500, false}, {1000, true}, {1999, false}, {2000, true}, {2000, false}};
        for (const Step& step : steps) {
            parser->SetTick(step.tick);
            EXPECT_EQ(Eval(parser.parser) != "<null>", step.evaluates) << step.tick;
        }
    }
}

TEST_F(BindParsers, AnInputWithoutElementsGivesNoValue) {
    SetTag(u"$#Empty", CNValue());
    ParserHolder parser(Make(u"$#Empty", true));
    EXPECT_EQ(Eval(parser.parser, 1), "<null>");
}

TEST_F(BindParsers, ASimpleOutputWritesOnlyAfterAChangeAndAnswersTheWritesSuccess) {
    m_form->SetProperty(u"Title", CNValue(u"Open"));
    ParserHolder parser(Make(u"$S2", false));
    EXPECT_EQ(parser->Evaluate(0), nullptr);
    EXPECT_EQ(TagText(u"$S2"), "");
    parser->SetDirty(true);
    CNValue* result = parser->Evaluate(0);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->IsBoolAt(0));
    EXPECT_EQ(result->GetBool(0), 1);
    result->Release();
    EXPECT_EQ(TagText(u"$S2"), "Open");
    EXPECT_FALSE(parser->IsDirty());

    // A property the owner lacks: no value, nothing written.
    ParserHolder lacking(Make(u"$S3", false, u"NoSuchProperty"));
    lacking->SetDirty(true);
    EXPECT_EQ(lacking->Evaluate(0), nullptr);

    // The simple output lists no names; the simple input lists its one.
    std::vector<platform::String> names;
    parser->GetReferenceNames(names);
    EXPECT_TRUE(names.empty());
    ParserHolder input(Make(u"$Width$", true));
    input->GetReferenceNames(names);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(binds_test::Utf8(names[0]), "$Width$");
}

TEST_F(BindParsers, StoppedOrDeletedParsersHearNoMoreOfTheirTags) {
    ParserHolder stopped(Make(u"$D3", true));
    EXPECT_TRUE(stopped->Stop(0));
    EXPECT_TRUE(stopped->Stop(0));  // a second stop has nothing to release
    EXPECT_EQ(static_cast<CNPBindScriptParserSimple*>(stopped.parser)->GetHandle(), 0u);
    // Deleted while still started: the subscription goes with it.
    Make(u"$D3", true)->Delete();
    Make(u"$D3 + 1", true)->Delete();
    SetTag(u"$D3", CNValue(9.0));
    m_suite.DispatchChanges();  // would reach a deleted subscriber otherwise
    EXPECT_FALSE(stopped->IsDirty());
    EXPECT_EQ(Eval(stopped.parser, 1), "<null>");
}

TEST_F(BindParsers, AStartFailsForANameTheSuiteCannotGive) {
    for (const char16_t* text : {u"$NoArea1", u"$NoArea1 + 1"}) {
        CNBindScriptParser* parser = m_point.CreateBindParser(text, true);
        ASSERT_TRUE(parser->Parse(text));
        EXPECT_FALSE(parser->Start(0)) << binds_test::Utf8(platform::String(text));
        parser->Delete();
    }
}

}  // namespace
