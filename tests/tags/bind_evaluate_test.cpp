// Evaluating compiled bind expressions through a recording connection point: values, qualities,
// pair choice, writes, function calls and their caches, and the life of the resolved names.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bind_test_support.h"
#include "tags/bind_once.h"

namespace {

using bind_test::Literal;
using bind_test::ParserHolder;
using bind_test::RecordingPoint;

// Parses, starts and evaluates; "null" when there is no value, else the literal and the quality.
std::string EvaluateText(RecordingPoint& point, std::u16string_view text, ParserHolder& parser) {
    parser->SetConnectionPoint(&point);
    if (!parser->Parse(text)) return "parse failed";
    if (!parser->Start(0)) return "start failed";
    CNValue* value = parser->Evaluate(0);
    if (!value) return "null";
    const std::string out = Literal(*value) + " q" + std::to_string(value->GetQuality());
    value->Release();
    return out;
}

class BindEvaluateTest : public ::testing::Test {
protected:
    void SetUp() override {
        point.Set("a", 5);
        point.Set("bad", 3, CNValue::kQualityBad);
        point.Set("x", 1);
        point.values["s"] = CNValue(u"text");
        // Renders its arguments in call order; omitted ones as "_".
        point.functions["Args"] = [](CNValue::ArgumentList& args, CNValue& result, VALUECACHE**) {
            std::u16string out;
            while (!args.empty()) {
                CNValue* arg = args.back();
                args.pop_back();
                if (!out.empty()) out += u",";
                out += arg->HasKeywordFlag() && arg->IsEmpty() ? platform::String(u"_")
                                                               : arg->ToLiteral(CNValue::LiteralEscape::Plain);
            }
            result.SetString(out);
            return true;
        };
        point.functions["Fail"] = [](CNValue::ArgumentList&, CNValue&, VALUECACHE**) { return false; };
    }

    RecordingPoint point;
};

TEST_F(BindEvaluateTest, ValuesAndQualities) {
    struct Case {
        const char16_t* text;
        const char* result;
    };
    const Case cases[] = {
        {u"a", "5 q1"},
        {u"bad", "3 q0"},      // a lone name keeps its quality
        {u"bad + 1", "4 q1"},  // any operator result is GOOD
        {u"a + 2 * 3", "11 q1"},
        {u"-a * 2", "-10 q1"},
        {u"+a", "5 q1"},
        {u"-(-a)", "5 q1"},
        {u"10 - -a", "15 q1"},
        {u"!a", "F q1"},
        {u"!T", "parse failed"},  // no unary operator before a bool literal
        {u"!(a > 1)", "F q1"},
        {u"a <> 5", "F q1"},
        {u"a != 4", "T q1"},
        {u"a == 5 && s == \"text\"", "T q1"},
        {u"a < 1 || a >= 5", "T q1"},
        {u"\"ab\" & \"cd\"", "\"abcd\" q1"},
        {u"s + \"!\"", "\"text!\" q1"},
        {u"\"say \"\"hi\"\"\"", "\"say \"hi\"\" q1"},
        {u"0x10 + 1", "17 q1"},
        {u"1. + 0.5", "1.5 q1"},
        {u"6 / 4", "1.5 q1"},
        {u"{a > 10}{\"high\"},{default}{\"low\"}", "\"low\" q1"},
        {u"{a > 1}{\"high\"},{default}{\"low\"}", "\"high\" q1"},
        {u"{a > 10}{1}", "null"},  // no condition holds: no value, not an empty one
        {u"unknown + 1", "null"},
        {u"Args(a, , \"z\")", "\"5,_,\"z\"\" q2"},
        {u"Args()", "\"0\" q2"},
        {u"Fail(a)", "null"},
        {u"Missing(1)", "null"},
        {u"null", "parse failed"},
    };
    for (const Case& c : cases) {
        ParserHolder parser;
        EXPECT_EQ(EvaluateText(point, c.text, parser), c.result) << platform::String(c.text).ToUtf8();
    }
}

// Literals are read once and kept, yet every run starts from them as written: a function that
// changes its argument in place leaves the next run's literal alone.
TEST_F(BindEvaluateTest, EveryRunStartsFromTheLiteralsAsWritten) {
    point.functions["Grab"] = [](CNValue::ArgumentList& args, CNValue& result, VALUECACHE**) {
        result = *args.back();
        args.back()->SetNumber(args.back()->GetNumber(0) + 1);
        return true;
    };
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"Grab(7) + Grab(7)", "14 q1"},
        {u"Args(\"x\"\"y\", 2.5, T, , a)", "\"\"x\"y\",2.5,T,_,5\" q2"},
    };
    for (const auto& [text, expected] : cases) {
        ParserHolder parser;
        ASSERT_EQ(EvaluateText(point, text, parser), expected) << platform::String(text).ToUtf8();
        for (int run = 0; run < 2; ++run) {
            CNValue* value = parser->Evaluate(0);
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(Literal(*value) + " q" + std::to_string(value->GetQuality()), expected);
            value->Release();
        }
    }
}

// A host whose functions only read their arguments gets the literals themselves; what the
// expression hands out is still a value of the caller's own.
TEST_F(BindEvaluateTest, LiteralsSharedWithInPlaceFunctionsStayAsWritten) {
    struct InPlacePoint : RecordingPoint {
        bool ReadsArgumentsInPlace(const platform::String&) override { return true; }
    } inPlace;
    inPlace.functions["Same"] = [](CNValue::ArgumentList& args, CNValue& result, VALUECACHE**) {
        result = *args.back();
        return true;
    };
    for (const char16_t* text : {u"\"abcdefghij\"", u"Same(\"abcdefghij\")", u"Same(Same(\"abcdefghij\"))"}) {
        ParserHolder parser(inPlace);
        ASSERT_TRUE(parser->Parse(text));
        ASSERT_TRUE(parser->Start(0));
        for (int run = 0; run < 3; ++run) {
            CNValue* value = parser->Evaluate(0);
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->GetText(0).ToUtf8(), "abcdefghij") << platform::String(text).ToUtf8() << " run " << run;
            // The caller's value is its own: changing it leaves the next run alone.
            value->SetString(u"changed");
            value->Release();
        }
    }
}

TEST_F(BindEvaluateTest, RunErrorsAreRecorded) {
    struct Case {
        const char16_t* text;
        int32_t code;
        const char* message;
        int32_t line;
        int32_t column;
    };
    // The place counts in the text as compiled, on one line or several, with tabs or without.
    const Case cases[] = {
        {u"a + unknown", 16, "Unable to Resolve Identifier unknown", 1, 14},
        {u"1 + Fail(a)", 21, "Function execution stops for Fail", 1, 14},
        {u"{a > 0}{Fail(a)}", 21, "Function execution stops for Fail", 1, 8},
        {u"a +\n\tunknown", 16, "Unable to Resolve Identifier unknown", 2, 6},
        {u"a\t+ unknown", 16, "Unable to Resolve Identifier unknown", 1, 18},
        {u"{a < 0}\n{1},\n{default}{Fail(a)}", 21, "Function execution stops for Fail", 3, 11},
    };
    for (const Case& c : cases) {
        ParserHolder parser;
        const std::string text = platform::String(c.text).ToUtf8();
        EXPECT_EQ(EvaluateText(point, c.text, parser), "null") << text;
        const CTagParserCompilerError& error = parser->GetTokenizer().GetError();
        EXPECT_EQ(error.GetCode(), c.code) << text;
        EXPECT_EQ(error.GetMessage().ToUtf8(), c.message) << text;
        EXPECT_EQ(error.GetLine(), c.line) << text;
        EXPECT_EQ(error.GetColumn(), c.column) << text;
        EXPECT_EQ(parser->GetChosenPair(), -1) << text;
    }
}

TEST_F(BindEvaluateTest, AssignmentsWriteThroughThePoint) {
    struct Case {
        const char16_t* text;
        const char* result;
        const char* write;  // the logged write, "" for none
    };
    point.failWrite.insert("locked");
    const Case cases[] = {
        {u"y = a + 1", "T q1", "Write:y=6"},
        {u"locked = 1", "F q1", "Write:locked=1"},
        {u"x += 2", "T q1", "Write:x=3"},
        {u"x -= 3", "T q1", "Write:x=0"},
        {u"z *= 2", "F q1", ""},             // no current value: nothing written
        {u"f(y = 7)", "null", "Write:y=7"},  // unknown function stops the run after the write
        {u"y = (w = 4)", "T q1", "Write:w=4"},
    };
    for (const Case& c : cases) {
        point.log.clear();
        ParserHolder parser;
        EXPECT_EQ(EvaluateText(point, c.text, parser), c.result) << platform::String(c.text).ToUtf8();
        std::string writes;
        for (const std::string& entry : point.log) {
            if (entry.rfind("Write:", 0) == 0 && writes.empty()) writes = entry;
        }
        EXPECT_EQ(writes, c.write) << platform::String(c.text).ToUtf8();
    }
    EXPECT_EQ(Literal(point.values["y"]), "T");  // the inner assignment's result went to y
}

TEST_F(BindEvaluateTest, ChosenPairAndRefreshPeriod) {
    ParserHolder parser(point);
    ASSERT_TRUE(parser->Parse(u"{a > 10}{\"high\"},{default}{\"low\"}"));
    ASSERT_TRUE(parser->Start(0));
    auto evaluate = [&] {
        CNValue* value = parser->Evaluate(0);
        const std::string text = value ? Literal(*value) : "null";
        if (value) value->Release();
        return text;
    };
    EXPECT_EQ(evaluate(), "\"low\"");
    EXPECT_EQ(parser->GetChosenPair(), 1);
    parser->SetRefreshPeriod(500);  // as a blinking function would
    EXPECT_EQ(evaluate(), "\"low\"");
    EXPECT_EQ(parser->GetRefreshPeriod(), 500u);  // same pair: kept
    point.Set("a", 20);
    EXPECT_EQ(evaluate(), "\"high\"");
    EXPECT_EQ(parser->GetChosenPair(), 0);
    EXPECT_EQ(parser->GetRefreshPeriod(), 0u);
}

// Counts the caches alive, so the test sees when the token lets go of one.
struct CountingCache : VALUECACHE {
    explicit CountingCache(int& live) : m_live(live) { ++m_live; }
    ~CountingCache() override { --m_live; }
    int calls = 0;
    int& m_live;
};

TEST_F(BindEvaluateTest, CallSiteCacheLivesWithTheCompiledText) {
    int live = 0;
    point.functions["Count"] = [&live](CNValue::ArgumentList& args, CNValue& result, VALUECACHE** cache) {
        args.clear();
        if (!*cache) *cache = new CountingCache(live);
        result.SetNumber(++static_cast<CountingCache*>(*cache)->calls);
        return true;
    };
    ParserHolder parser(point);
    ASSERT_TRUE(parser->Parse(u"Count(1) * 10 + Count(2)"));
    ASSERT_TRUE(parser->Start(0));
    for (double expected : {11.0, 22.0, 33.0}) {
        CNValue* value = parser->Evaluate(0);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->GetNumber(0), expected);
        value->Release();
    }
    EXPECT_EQ(live, 2);  // one per call site
    ASSERT_TRUE(parser->Parse(u"Count(1)"));
    EXPECT_EQ(live, 0);  // dropped with the old text
    CNValue* value = parser->Evaluate(0);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetNumber(0), 1.0);
    value->Release();
    parser.parser->Delete();
    parser.parser = nullptr;
    EXPECT_EQ(live, 0);
}

TEST_F(BindEvaluateTest, StartResolvesInNameOrderWithReadFlags) {
    ParserHolder parser(point);
    ASSERT_TRUE(parser->Parse(u"x = b + a"));
    EXPECT_EQ(parser->Evaluate(0), nullptr);  // not started yet
    ASSERT_TRUE(parser->Start(0));
    const std::vector<std::string> resolved = {"Resolve:a:read", "Resolve:b:read", "Resolve:x:write"};
    EXPECT_EQ(point.log, resolved);

    std::vector<platform::String> names;
    parser->GetReferenceNames(names);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[2].ToUtf8(), "x");

    point.log.clear();
    EXPECT_TRUE(parser->Stop(0));
    EXPECT_EQ(point.log.size(), 3u);
    EXPECT_EQ(point.LiveHandles(), 0u);
    EXPECT_TRUE(parser->GetReferenceMap().empty());
    EXPECT_FALSE(parser->IsStarted());
    EXPECT_FALSE(parser->Stop(0));
    EXPECT_EQ(parser->Evaluate(0), nullptr);
}

TEST_F(BindEvaluateTest, FailedStartReleasesWhatItResolved) {
    point.failResolve.insert("b");
    ParserHolder parser(point);
    ASSERT_TRUE(parser->Parse(u"a + b + c"));
    EXPECT_FALSE(parser->Start(0));
    const std::vector<std::string> log = {"Resolve:a:read", "Resolve:b:read", "Release:a"};
    EXPECT_EQ(point.log, log);
    EXPECT_EQ(point.LiveHandles(), 0u);
    EXPECT_FALSE(parser->IsStarted());
    EXPECT_FALSE(parser->Stop(0));  // never started: nothing changes
}

TEST_F(BindEvaluateTest, StopWithoutStartAndDestroyWhileStarted) {
    {
        ParserHolder parser(point);
        EXPECT_FALSE(parser->Stop(0));  // neither parsed nor started
        ASSERT_TRUE(parser->Parse(u"a"));
        EXPECT_FALSE(parser->Stop(0));
        EXPECT_EQ(parser->GetReferenceMap().size(), 1u);
        EXPECT_TRUE(point.log.empty());
    }
    {
        ParserHolder parser(point);
        ASSERT_TRUE(parser->Parse(u"a + b"));
        ASSERT_TRUE(parser->Start(0));
        EXPECT_EQ(point.LiveHandles(), 2u);
    }
    EXPECT_EQ(point.LiveHandles(), 0u);  // destroyed without Stop: no subscription left behind
}

TEST_F(BindEvaluateTest, StartAgainAfterNewParseResolvesEachNameOnce) {
    ParserHolder parser(point);
    ASSERT_TRUE(parser->Parse(u"a"));
    ASSERT_TRUE(parser->Start(0));
    ASSERT_TRUE(parser->Parse(u"a + x"));
    ASSERT_TRUE(parser->Start(0));
    EXPECT_EQ(point.LiveHandles(), 2u);
    CNValue* value = parser->Evaluate(0);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetNumber(0), 6.0);
    value->Release();
}

TEST_F(BindEvaluateTest, RunsAfterAStartAgainUseTheNewHandles) {
    // The tokens keep their names' handles between runs: a second Start replaces every handle
    // (the old ones are released, so reading one gives nothing), and the runs after it, reads and
    // assignment targets alike, must go through the new ones.
    ParserHolder parser(point);
    ASSERT_TRUE(parser->Parse(u"{a > 1}{x = a + 1}"));
    for (int start = 0; start < 3; ++start) {
        ASSERT_TRUE(parser->Start(0)) << start;
        point.Set("a", 10 + start);
        point.log.clear();
        CNValue* value = parser->Evaluate(0);
        ASSERT_NE(value, nullptr) << start;
        EXPECT_EQ(Literal(*value), "T") << start;
        value->Release();
        EXPECT_EQ(point.log, std::vector<std::string>{"Write:x=" + std::to_string(11 + start)}) << start;
    }
}

TEST_F(BindEvaluateTest, SingleTagReference) {
    struct Case {
        const char16_t* text;
        bool single;
    };
    const Case cases[] = {
        {u"  TagA  ", true}, {u"'Tag A'", true},   {u"[Tag A]", true}, {u"B.AC", true},
        {u"TagA;", false},   {u"TagA + 1", false}, {u"f(a)", false},   {u"1", false},
        {u"", false},        {u"{TagA}", false},   {u"null", false},   {u"TagA\r", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSingleTagReference(c.text), c.single) << platform::String(c.text).ToUtf8();
    }
}

TEST_F(BindEvaluateTest, EvaluateOnce) {
    EXPECT_EQ(EvaluateBindTextOnce(&point, u""), nullptr);
    EXPECT_TRUE(point.log.empty());
    EXPECT_EQ(EvaluateBindTextOnce(nullptr, u"a"), nullptr);

    CNValue* value = EvaluateBindTextOnce(&point, u"a * 2");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetNumber(0), 10.0);
    value->Release();
    const std::vector<std::string> log = {"Resolve:a:read", "Release:a"};
    EXPECT_EQ(point.log, log);

    EXPECT_EQ(EvaluateBindTextOnce(&point, u"a +"), nullptr);
    EXPECT_EQ(EvaluateBindTextOnce(&point, u"{a > 9}{1}"), nullptr);
    EXPECT_EQ(point.LiveHandles(), 0u);
}

// A function that evaluates another parser while its caller's run is in flight: each run keeps
// its own values, however often the two alternate.
TEST_F(BindEvaluateTest, ARunInsideAFunctionCallKeepsTheCallersValues) {
    ParserHolder inner(point);
    ASSERT_TRUE(inner->Parse(u"a * 100 + x"));
    ASSERT_TRUE(inner->Start(0));
    point.functions["Inner"] = [&inner](CNValue::ArgumentList& args, CNValue& result, VALUECACHE**) {
        CNValue value;
        if (!inner->EvaluateInto(0, value)) return false;
        result.SetNumber(value.GetNumber(0) + args.back()->GetNumber(0));
        return true;
    };
    ParserHolder outer(point);
    ASSERT_TRUE(outer->Parse(u"{a > 1}{(a + 1) * 1000 + Inner(x + 2) * (a - 4) + a * 2},{default}{0}"));
    ASSERT_TRUE(outer->Start(0));
    for (int round = 0; round < 3; ++round) {
        CNValue value;
        ASSERT_TRUE(outer->EvaluateInto(0, value)) << round;
        EXPECT_EQ(Literal(value), "6514") << round;
        CNValue alone;
        ASSERT_TRUE(inner->EvaluateInto(0, alone)) << round;
        EXPECT_EQ(Literal(alone), "501") << round;
    }
}

// Binds that hold the same long literal text each keep their own value: a function that writes
// into its argument changes it for no other bind, before or after.
// A point that hands its functions the arguments where they are, the bind's literals included.
class InPlacePoint : public RecordingPoint {
public:
    bool ReadsArgumentsInPlace(const platform::String&) override { return true; }
};

TEST(BindLiteralTest, TheSameLongLiteralInManyBindsStaysEachBindsOwn) {
    InPlacePoint point;
    point.functions["Spoil"] = [](CNValue::ArgumentList& args, CNValue& result, VALUECACHE**) {
        CNValue* arg = args.back();
        args.pop_back();
        arg->AppendText(u" spoilt");
        result = *arg;
        return true;
    };
    const std::u16string_view kLong = u"\"N:@NUMBER.2S\"";
    ParserHolder first;
    EXPECT_EQ(EvaluateText(point, kLong, first), "\"N:@NUMBER.2S\" q1");
    ParserHolder spoiler;
    EXPECT_EQ(EvaluateText(point, u"Spoil(\"N:@NUMBER.2S\")", spoiler), "\"N:@NUMBER.2S spoilt\" q2");
    for (int round = 0; round < 2; ++round) {
        CNValue* again = first->Evaluate(0);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(Literal(*again), "\"N:@NUMBER.2S\"") << round;
        again->Release();
        ParserHolder later;
        EXPECT_EQ(EvaluateText(point, kLong, later), "\"N:@NUMBER.2S\" q1") << round;
        // The spoiler's own literal may keep what it wrote; the others never see it.
        CNValue* spoilt = spoiler->Evaluate(0);
        ASSERT_NE(spoilt, nullptr);
        spoilt->Release();
    }
}

// Thresholds and colours that many binds hold alike, as operands, pair values and results: each
// bind's result is the caller's to change, and a function that writes into its arguments in place
// changes the same literal in no other bind, wherever that one stands.
TEST(BindLiteralTest, ALiteralThatManyBindsReadStaysAsWrittenForEach) {
    InPlacePoint point;
    point.Set("a", 600);
    point.functions["Spoil"] = [](CNValue::ArgumentList& args, CNValue& result, VALUECACHE**) {
        CNValue* arg = args.back();
        args.pop_back();
        if (arg->IsStringAt(0)) {
            arg->AppendText(u" spoilt");
        } else {
            arg->SetNumber(arg->GetNumber(0) + 1);
        }
        result = *arg;
        return true;
    };
    // The spoilers' own literals may keep what they wrote: only their first result is known.
    const struct {
        std::u16string_view text;
        const char* result;
        bool spoils;
    } cases[] = {
        {u"{a > 800}{\"#FF0000\"},{a > 500}{\"#FFFF00\"},{default}{\"#00C000\"}", "\"#FFFF00\" q1", false},
        {u"Spoil(\"#FFFF00\")", "\"#FFFF00 spoilt\" q2", true},
        {u"\"#FFFF00\"", "\"#FFFF00\" q1", false},
        {u"Spoil(500) + 500", "1001 q1", true},
        {u"{a > 500}{500}", "500 q1", false},
        {u"-500 + 1000", "500 q1", false},
        {u"Spoil(\"#FFFF00\" & \"\")", "\"#FFFF00 spoilt\" q2", false},
    };
    std::vector<ParserHolder> parsers(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        ASSERT_EQ(EvaluateText(point, cases[i].text, parsers[i]), cases[i].result) << i;
    }
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < std::size(cases); ++i) {
            CNValue result;
            ASSERT_TRUE(parsers[i]->EvaluateInto(0, result)) << i;
            if (!cases[i].spoils) {
                EXPECT_EQ(Literal(result) + " q" + std::to_string(result.GetQuality()), cases[i].result)
                    << round << " " << i;
            }
            // The caller's own value: changing it leaves every literal as written.
            if (result.IsStringAt(0)) {
                result.AppendText(u" changed");
            } else {
                result.SetNumber(-1);
            }
        }
    }
}

// The same literal in several places of one bind, also past the first sixteen different ones and
// beside literals of the same value written otherwise: each place reads what was written there.
TEST(BindLiteralTest, TheSameLiteralInSeveralPlacesOfOneBindReadsAsWrittenAtEach) {
    RecordingPoint point;
    point.Set("a", 5);
    std::u16string many = u"0";
    for (int n = 1; n <= 20; ++n) many += u" + " + std::u16string(platform::String::FromUtf8(std::to_string(n)).view());
    many += u" + 17 + 3";
    const struct {
        std::u16string text;
        const char* result;
    } cases[] = {
        {u"1 + 1", "2 q1"},
        {u"1 + 1.0 + 1", "3 q1"},
        {u"\"ab\" + \"ab\"", "\"abab\" q1"},
        {u"{a > 4}{\"x\"},{a > 4}{\"y\"},{default}{\"x\"}", "\"x\" q1"},
        {u"{a > 9}{\"x\"},{default}{\"x\" + \"x\"}", "\"xx\" q1"},
        {u"T && T || F", "T q1"},
        {many, "230 q1"},
    };
    for (const auto& c : cases) {
        ParserHolder parser;
        EXPECT_EQ(EvaluateText(point, c.text, parser), c.result) << platform::String(c.text).ToUtf8();
    }
}

}  // namespace
