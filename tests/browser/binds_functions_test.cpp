// The "B." bind functions called with real values (display states, choices, faults, blinking,
// contrast colours), and the ones that need the evaluator (BF inside In, c(), unknown names)
// through real parsers of the bind connection point.
#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "binds_test_support.h"
#include "browser/binds/bind_functions.h"

namespace {

using binds_test::BindsFixture;
using binds_test::ParserHolder;
using binds_test::Utf8;

CNValue Good(double number) {
    CNValue value(number);
    value.SetQuality(CNValue::kQualityGood);
    return value;
}
CNValue Bad(double number) {
    CNValue value(number);
    value.SetQuality(CNValue::kQualityBad);
    return value;
}
CNValue Uncertain(double number) { return CNValue(number); }
CNValue Text(const char16_t* text) {
    CNValue value(text);
    value.SetQuality(CNValue::kQualityGood);
    return value;
}
// A copy of a value drops the placeholder bit, so the tables mark omitted arguments with this
// quality and the caller turns them into what the evaluator hands over.
constexpr uint8_t kOmittedMark = 77;
CNValue Omitted() {
    CNValue value;
    value.SetQuality(kOmittedMark);
    return value;
}
CNValue NoElements() {
    CNValue value;
    value.SetQuality(CNValue::kQualityGood);
    return value;
}

// One call: arguments in call order. The result's element 0 as text, "<empty>" when cleared,
// "<refused>" when the function did not answer.
struct Caller {
    std::string operator()(std::u16string_view name, std::vector<CNValue> args) {
        CNValue::ArgumentList list;
        for (auto it = args.rbegin(); it != args.rend(); ++it) {
            if (it->IsEmpty() && it->GetQuality() == kOmittedMark) {
                it->SetKeywordFlag(true);
                it->SetQuality(CNValue::kQualityGood);
            }
            list.push_back(&*it);
        }
        CNValue result;
        if (!browser::CallBindFunction(parser, name, list, result, context, marks)) return "<refused>";
        quality = result.GetQuality();
        return result.IsEmpty() ? "<empty>" : Utf8(result.GetTextOrEmpty(0));
    }

    CNBindScriptParser* parser = nullptr;
    browser::BINDFUNCCONTEXT context;
    browser::BlinkSpecMarks marks;
    uint8_t quality = 0;
};

struct Case {
    const char16_t* name;
    std::vector<CNValue> args;
    const char* expected;
};

void RunCases(Caller& call, const std::vector<Case>& cases) {
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(call(cases[i].name, cases[i].args), cases[i].expected)
            << Utf8(platform::String(cases[i].name)) << " case " << i;
    }
}

TEST(BindFunctions, DisplayStatesFollowValuesQualitiesFaultsAndAlarms) {
    const CNValue _ = Omitted();
    Caller call;
    RunCases(call, {
                       // ToBool (fault, alarm, value, on, off)
                       {u"ToBool", {_, _, Good(1)}, "1"},
                       {u"ToBool", {_, _, Good(0)}, "0"},
                       {u"ToBool", {_, _, Bad(1)}, "-2"},
                       {u"ToBool", {_, _, _}, "-5"},
                       {u"ToBool", {_, _, NoElements()}, "-1"},
                       {u"ToBool", {NoElements(), _, Good(1)}, "-1"},
                       {u"ToBool", {Bad(0), _, Good(1)}, "-2"},
                       {u"ToBool", {_, Bad(0), Good(1)}, "-2"},
                       {u"ToBool", {Good(1), Good(1), Good(1)}, "-3"},
                       {u"ToBool", {Good(0), Good(1), Good(1)}, "-4"},
                       {u"ToBool", {_, _, Good(3), Good(3), Good(5)}, "1"},
                       {u"ToBool", {_, _, Good(5), Good(3), Good(5)}, "0"},
                       {u"ToBool", {_, _, Good(4), Good(3), Good(5)}, "-2"},
                       {u"ToBool", {_, _, Good(3), Good(3)}, "1"},  // only on
                       {u"ToBool", {_, _, Good(2), Good(3)}, "0"},
                       {u"ToBool", {_, _, Good(5), Text(u""), Good(5)}, "0"},  // only off
                       {u"ToBool", {_, _, Good(4), Text(u""), Good(5)}, "1"},
                       {u"ToBool", {_, _, Good(0), _, Good(5)}, "1"},  // an omitted on is present, as 0
                       {u"ToBool", {_, _}, "<refused>"},
                       // ToBool2 without delay (fault, alarm, first, on, second, off)
                       {u"ToBool2", {_, _, Good(1), Good(1), Good(0), Good(0)}, "1"},
                       {u"ToBool2", {_, _, Good(0), Good(1), Good(1), Good(0)}, "0"},
                       {u"ToBool2", {_, _, Good(1), Good(1), Good(1), Good(0)}, "-2"},
                       {u"ToBool2", {_, _, Good(1), Text(u""), Good(0), Text(u"")}, "1"},
                       {u"ToBool2", {_, _, Good(1), Text(u""), Good(1), Text(u"")}, "-2"},
                       {u"ToBool2", {_, _, Good(1), Text(u""), Bad(0), Text(u"")}, "-2"},
                       {u"ToBool2", {_, _, Good(1), Text(u""), _, Text(u"")}, "1"},  // one contact
                       {u"ToBool2", {_, _, Good(1), Text(u""), Good(0)}, "<refused>"},
                       // ToBool3: fault and alarm marked on the state
                       {u"ToBool3", {Good(1), _, Good(1), Text(u""), Good(0), Text(u"")}, "-3.1"},
                       {u"ToBool3", {Good(1), _, Good(0), Text(u""), Good(1), Text(u"")}, "-3"},
                       {u"ToBool3", {_, Good(1), Good(0), Text(u""), Good(1), Text(u"")}, "-4"},
                       {u"ToBool3", {_, Good(1), Good(1), Text(u""), Good(0), Text(u"")}, "-4.1"},
                       {u"ToBool3", {_, Bad(1), Good(1), Text(u""), Good(0), Text(u"")}, "-2"},
                       // ToEnum (fault, alarm, value, candidates...)
                       {u"ToEnum", {_, _, Good(7), Good(5), Good(7), Good(9)}, "1"},
                       {u"ToEnum", {_, _, Good(8), Good(5), Good(7)}, "-2"},
                       {u"ToEnum", {Good(1), _, Good(7), Good(7)}, "-3"},
                       // ToText (fault, value)
                       {u"ToText", {_, Good(12.5)}, "12.5"},
                       {u"ToText", {_, Bad(1)}, "-2"},
                       {u"ToText", {Good(1), Good(1)}, "-3"},
                       {u"ToText", {_, _}, "-5"},
                       {u"ToText", {NoElements(), Good(1)}, "-1"},
                   });
}

TEST(BindFunctions, ChoicesAndFaults) {
    const CNValue _ = Omitted();
    Caller call;
    RunCases(call, {
                       // FromEnum (index, choices for -1 .. -4, choice 0, 1, ...)
                       {u"FromEnum",
                        {Good(-1), Text(u"m1"), Text(u"m2"), Text(u"m3"), Text(u"m4"), Text(u"c0"), Text(u"c1")},
                        "m1"},
                       {u"FromEnum",
                        {Good(-4), Text(u"m1"), Text(u"m2"), Text(u"m3"), Text(u"m4"), Text(u"c0"), Text(u"c1")},
                        "m4"},
                       {u"FromEnum",
                        {Good(1), Text(u"m1"), Text(u"m2"), Text(u"m3"), Text(u"m4"), Text(u"c0"), Text(u"c1")},
                        "c1"},
                       {u"FromEnum",
                        {Good(2), Text(u"m1"), Text(u"m2"), Text(u"m3"), Text(u"m4"), Text(u"c0"), Text(u"c1")},
                        "<empty>"},
                       {u"FromEnum", {Good(-5), Text(u"m1")}, "<empty>"},
                       {u"FromEnum", {_}, "<empty>"},
                       {u"FromEnum", {Good(-2), Text(u"m1"), _}, "<empty>"},
                       // FromText (value, texts for -1, -2, -3)
                       {u"FromText", {Good(5)}, "5"},
                       {u"FromText", {Good(-2), Text(u"a"), Text(u"b"), Text(u"c")}, "b"},
                       {u"FromText", {Good(-3.7), Text(u"a")}, ""},
                       {u"FromText", {Text(u"x"), Text(u"a")}, "x"},
                       {u"FromText", {Good(-5), Text(u"a")}, "<empty>"},
                       {u"FromText", {NoElements()}, "<empty>"},
                       // ToFault (value, second value)
                       {u"ToFault", {Bad(0), _}, "T"},
                       {u"ToFault", {Good(1), _}, "T"},
                       {u"ToFault", {Good(0), Bad(0)}, "T"},
                       {u"ToFault", {Good(0), Good(0)}, "F"},
                       {u"ToFault", {Uncertain(1), Bad(0)}, "F"},
                       {u"ToFault", {_, Bad(0)}, "T"},
                       {u"ToFault", {_, _}, "F"},
                       {u"ToFault2", {Uncertain(1), _}, "<empty>"},
                       {u"ToFault2", {Bad(0), _}, "T"},
                       {u"ToFault", {Good(1)}, "<refused>"},
                       {u"NoSuchFunction", {Good(1)}, "<refused>"},
                   });
}

TEST(BindFunctions, ContrastColoursAndTheirQuality) {
    Caller call;
    RunCases(call, {
                       {u"AC", {Text(u"#101010")}, "#FFFFFF"},
                       {u"AC", {Text(u"#808080")}, "#000000"},  // sum 384
                       {u"AC", {NoElements()}, "<empty>"},
                       {u"AC2", {Text(u"#0000FF")}, "#FFFFFF"},
                       {u"AC2", {Text(u"#FFFF00")}, "#000000"},
                   });
    call(u"AC", {Text(u"#101010")});
    EXPECT_EQ(call.quality, CNValue::kQualityUncertain);  // left as the evaluator made it
}

TEST(BindFunctions, BlinkTextsChooseTheirPartByThePhase) {
    ParserHolder parser(new CNPBindScriptParserInput());
    Caller call;
    call.parser = parser.parser;
    struct Blink {
        bool condition;
        const char16_t* text;
        uint32_t tick;
        const char* expected;
        uint32_t period;
    };
    const Blink cases[] = {
        {true, u"1000,#FF0000,#0000FF", 0, "#0000FF", 1000},
        {true, u"1000,#FF0000,#0000FF", 1000, "#FF0000", 1000},
        {true, u"1000,#FF0000,#0000FF", 2500, "#0000FF", 1000},
        {false, u"1000,#FF0000,#0000FF", 0, "#FF0000", 0},
        {true, u"500,#FF0000", 0, "#7F0000", 500},  // on part: 128 darker
        {true, u"500,#FF0000", 500, "#FF0000", 500},
        {true, u"500,T", 0, "F", 500},
        {true, u"500,T", 500, "T", 500},
        {true, u"500,FALSE", 0, "T", 500},
        {true, u"500,other", 0, "", 500},
        {true, u"abc", 0, "abc", 0},
        {true, u"abc", 1, "abc", 0},
    };
    for (const Blink& c : cases) {
        parser->SetTick(c.tick);
        parser->SetRefreshPeriod(77);
        EXPECT_EQ(call(u"Blink", {Good(c.condition ? 1 : 0), Text(c.text)}), c.expected)
            << Utf8(platform::String(c.text)) << " at " << c.tick;
        EXPECT_EQ(parser->GetRefreshPeriod(), c.period);
        EXPECT_EQ(call.quality, CNValue::kQualityGood);
    }
    parser->SetTick(0);
    EXPECT_EQ(call(u"Blink", {Omitted(), Text(u"1000,a,b")}), "<empty>");
    // Blink2: the state picks the text (1, 0, -1 .. -4), which then blinks.
    const CNValue texts[] = {Text(u"1000,a,b"), Text(u"zero"), Text(u"m1")};
    EXPECT_EQ(call(u"Blink2", {Good(1), texts[0], texts[1], texts[2]}), "b");
    EXPECT_EQ(parser->GetRefreshPeriod(), 1000u);
    EXPECT_EQ(call(u"Blink2", {Good(0), texts[0], texts[1], texts[2]}), "zero");
    EXPECT_EQ(parser->GetRefreshPeriod(), 0u);
    EXPECT_EQ(call(u"Blink2", {Good(-1), texts[0], texts[1], texts[2]}), "m1");
    EXPECT_EQ(call(u"Blink2", {Good(-4), texts[0], texts[1], texts[2]}), "");
    EXPECT_EQ(call(u"Blink2", {Good(2), texts[0]}), "<empty>");
}

TEST(BindFunctions, InPicksTheFirstTrueConditionOrTheDefault) {
    const CNValue none = Text(u"");
    const CNValue off = Good(0);
    Caller call;
    RunCases(call, {
                       {u"In", {none, off, Good(0), Good(1), Good(1), Good(2), Good(3)}, "2"},
                       {u"In", {none, off, Good(0), Good(1), Good(0), Good(2), Good(3)}, "3"},
                       {u"In", {none, off, Good(0), Good(1), Good(0), Good(2)}, "<empty>"},
                       {u"In", {none, off, Good(4)}, "4"},
                       {u"In", {none, off}, "<refused>"},
                   });
}

// Short and long argument lists alike: each argument is read at its own place, the last one
// included, for every count from one past the shortest call to well past a dozen.
TEST(BindFunctions, EveryArgumentOfALongCallIsReadAtItsPlace) {
    const CNValue _ = Omitted();
    Caller call;
    for (int n = 1; n <= 14; ++n) {
        const std::string last = std::to_string(n - 1);
        // ToEnum: fault, alarm, value, then n candidates 10, 11, ...; the value is the last one.
        std::vector<CNValue> toEnum = {_, _, Good(10 + n - 1)};
        for (int j = 0; j < n; ++j) toEnum.push_back(Good(10 + j));
        EXPECT_EQ(call(u"ToEnum", toEnum), last) << "ToEnum of " << n;
        toEnum[2] = Good(9);
        EXPECT_EQ(call(u"ToEnum", toEnum), "-2") << "ToEnum of " << n;
        // FromEnum: index, four state texts, then n choices c0, c1, ...
        std::vector<CNValue> fromEnum = {Good(n - 1), Text(u"m1"), Text(u"m2"), Text(u"m3"), Text(u"m4")};
        std::vector<std::u16string> choices;
        for (int j = 0; j < n; ++j) choices.push_back(u"c" + std::u16string(1, static_cast<char16_t>(u'a' + j)));
        for (const std::u16string& choice : choices) fromEnum.push_back(Text(choice.c_str()));
        EXPECT_EQ(call(u"FromEnum", fromEnum), "c" + std::string(1, static_cast<char>('a' + n - 1)))
            << "FromEnum of " << n;
        fromEnum[0] = Good(-4);
        EXPECT_EQ(call(u"FromEnum", fromEnum), "m4") << "FromEnum of " << n;
        // In: no format, n condition and value pairs of which only the last is on, then a default.
        std::vector<CNValue> in = {Text(u""), Good(0)};
        for (int j = 0; j < n; ++j) {
            in.push_back(Good(j == n - 1 ? 1 : 0));
            in.push_back(Good(100 + j));
        }
        in.push_back(Good(7));
        EXPECT_EQ(call(u"In", in), std::to_string(100 + n - 1)) << "In of " << n;
        in[in.size() - 3] = Good(0);
        EXPECT_EQ(call(u"In", in), "7") << "In of " << n;
    }
}

class BindFunctionsInParsers : public BindsFixture {
protected:
    BindFunctionsInParsers() { StartSuite(); }

    // The text's value through a full input parser at the tick, forced.
    std::string At(std::u16string_view text, uint32_t tick) {
        ParserHolder parser(Make(text, true));
        parser->SetTick(tick);
        return Eval(parser.parser, 1);
    }
};

TEST_F(BindFunctionsInParsers, BlinkSpecificationsOfBFExpandInsideIn) {
    struct Case {
        const char16_t* text;
        uint32_t tick;
        const char* expected;
    };
    const Case cases[] = {
        {u"B.In(\"\", F, T, B.BF(\"1000,x,y\"))", 0, "y"},
        {u"B.In(\"\", F, T, B.BF(\"1000,x,y\"))", 1000, "x"},
        {u"B.In(\"\", F, T, B.BF(1000, \"A\", \"B\"))", 0, "B"},
        {u"B.In(\"\", F, T, B.BF(1000, \"A\", \"B\"))", 1000, "A"},
        {u"B.In(\"\", F, T, B.BF(1000, T))", 0, "F"},
        {u"B.In(\"\", F, T, B.BF(1000, T))", 1000, "T"},
        {u"B.In(\"\", F, T, B.BF(1000, \"#FF0000\"))", 0, "#BF0000"},
        {u"B.In(\"\", F, T, B.BF(1000, \"#FF0000\"))", 1000, "#FF0000"},
        {u"B.In(\"\", F, T, B.BF(1000, 5))", 0, ""},
        // The same values without BF are plain lists: no blinking.
        {u"B.In(\"\", F, T, c(1000, \"A\", \"B\"))", 0, "1000"},
        {u"B.In(\"\", F, F, 1, T, 2, 3)", 0, "2"},
    };
    for (const Case& c : cases) EXPECT_EQ(At(c.text, c.tick), c.expected) << Utf8(platform::String(c.text));
}

TEST_F(BindFunctionsInParsers, NumberFormatsApplyWhenTheSwitchUnderTheCursorIsOn) {
    m_root->GetNumberFormats()->LoadNumberFormats(u"[@HEXF]\nBase=16");
    EXPECT_EQ(At(u"B.In(\"N:@HEXF\", T, T, 255)", 0), "FF");
    EXPECT_EQ(At(u"B.In(\"N:@HEXF\", F, T, 255)", 0), "255");
    // The cursor moves on with every false condition.
    EXPECT_EQ(At(u"B.In(\"N:@HEXF\", c(T, F), F, 1, T, 255)", 0), "255");
    EXPECT_EQ(At(u"B.In(\"N:@HEXF\", c(F, T), F, 1, T, 255)", 0), "FF");
    // Every element of a list is formatted; a later format replaces an earlier one.
    ParserHolder list(Make(u"B.In(c(\"X:none\", \"N:@HEXF\"), T, T, c(10, 11))", true));
    CNValue* value = list->Evaluate(1);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetElementCount(), 2u);
    EXPECT_EQ(Utf8(value->GetText(1)), "B");
    EXPECT_EQ(value->GetQuality(), CNValue::kQualityGood);
    value->Release();
}

TEST_F(BindFunctionsInParsers, TheDispatcherAnswersListsAndUnknownNamesFalse) {
    ParserHolder list(Make(u"c(1, 2)", true));
    CNValue* value = list->Evaluate(1);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetElementCount(), 2u);
    EXPECT_EQ(value->GetNumber(1), 2.0);
    value->Release();
    for (const char16_t* text : {u"B.NoSuch(1)", u"B.ToBool(1)", u"Math.Abs(-1)", u"::Foo(1)", u"NoMethod(1)"}) {
        EXPECT_EQ(At(text, 0), "F") << Utf8(platform::String(text));
    }
}

// Only the functions that read their arguments in place may be handed the expression's literals.
TEST(BindFunctions, OnlyBindFunctionsAndListsReadTheirArgumentsInPlace) {
    browser::BindConnectionPoint point;
    const std::pair<const char16_t*, bool> cases[] = {
        {u"B.In", true},      {u"B.NoSuch", true}, {u"c", true},   {u"b.In", false},
        {u"Math.Abs", false}, {u"::Foo", false},   {u"cc", false}, {u"NoMethod", false},
    };
    for (const auto& [name, inPlace] : cases) {
        EXPECT_EQ(point.ReadsArgumentsInPlace(name), inPlace) << Utf8(platform::String(name));
    }
}

TEST_F(BindFunctionsInParsers, ADelayedTwoContactStateHoldsTheLastStableStateUntilTheDelayEnds) {
    SetTag(u"$M1", CNValue(true));
    SetTag(u"$M2", CNValue(false));
    ParserHolder parser(Make(u"B.ToBool2(,,$M1,\"\",$M2,\"\",2000)", true));
    auto step = [&](bool first, bool second, uint32_t advance) {
        SetTag(u"$M1", CNValue(first));
        SetTag(u"$M2", CNValue(second));
        m_clock.SetTickCount(m_clock.TickCount() + advance);
        parser->SetDirty(false);
        return Eval(parser.parser, 1);
    };
    EXPECT_EQ(step(true, false, 0), "1");
    EXPECT_FALSE(parser->IsDirty());
    EXPECT_EQ(step(false, true, 10), "0");
    EXPECT_EQ(step(true, true, 10), "0");  // in transition: the last stable state
    EXPECT_TRUE(parser->IsDirty());        // and due again at the next pass
    EXPECT_EQ(step(true, true, 1999), "0");
    EXPECT_EQ(step(true, true, 1), "-2");  // 2000 ms on
    EXPECT_EQ(step(true, true, 5000), "-2");
    EXPECT_EQ(step(true, false, 0), "1");
}

}  // namespace

// A formatting bind keeps its resolved formats between evaluations; each evaluation answers what
// a parser made afresh answers, across format redefinitions, locale changes and a tag that turns
// bad, uncertain, a text or a list.
TEST_F(BindFunctionsInParsers, AKeptFormatAnswersAsAFreshParserDoes) {
    const char16_t* const texts[] = {
        u"B.In(\"N:@NUM.1\", T, T, $#V)",
        u"B.In(\"N:@NUM.2S\", T, T, $#V)",
        u"B.In(c(\"N:@NUM.1\", \"N:@HEXF\"), T, T, $#V)",
        u"B.In(c(\"D:none\", \"N:@NUM\"), c(F, T), F, 1, T, $#V)",
        u"B.In(\"N:@NOSUCH\", T, T, $#V)",
        u"B.In(\"N:@LOCALE.1\", T, $#V > 5, $#V, T, 0)",
    };
    CNValue list;
    list.SetArraySize(2);
    list.SetNumberAt(1.5, 0);
    list.SetNumberAt(2.5, 1);
    list.SetQuality(CNValue::kQualityGood);
    struct Step {
        const char16_t* load;    // a format text to load, or null
        const char16_t* locale;  // the project's number locale to change to, or null
        CNValue value;
    };
    const Step steps[] = {
        {u"[@NUM]\nAll=@LOCALE\nQualityBad=***\n[@HEXF]\nBase=16\n", u"en-US", Good(1234.5)},
        {nullptr, nullptr, Good(99.25)},
        {nullptr, nullptr, Bad(7.25)},
        {nullptr, nullptr, Uncertain(8.5)},
        {nullptr, u"de-DE", Good(1234.5)},
        {nullptr, nullptr, Text(u"abc")},
        {u"[@NUM]\nAll=@LOCALE\nFooter= kW\n", nullptr, Good(1234.5)},
        {nullptr, nullptr, list},
        {nullptr, u"en-US", Good(255)},
        {u"[@NOSUCH]\nHeader=#\n[@NUM]\nDecimalPlaces=3\n", nullptr, Good(3.5)},
        {nullptr, nullptr, Bad(3.5)},
        {u"", nullptr, Good(3.5)},
    };
    // Element count, each element's text and the quality.
    auto describe = [](CNValue* value) {
        if (!value) return std::string("<null>");
        std::string text = std::to_string(value->GetElementCount()) + ":";
        for (uint32_t e = 0; e < value->GetElementCount(); ++e) text += Utf8(value->GetTextOrEmpty(e)) + "|";
        text += std::to_string(value->GetQuality());
        value->Release();
        return text;
    };
    std::deque<ParserHolder> kept;
    for (const char16_t* text : texts) kept.emplace_back(Make(text, true));
    for (const Step& step : steps) {
        if (step.load) m_root->GetNumberFormats()->LoadNumberFormats(step.load);
        if (step.locale) m_root->GetSettings().localeNumber = step.locale;
        SetTag(u"$#V", step.value);
        for (size_t i = 0; i < kept.size(); ++i) {
            ParserHolder fresh(Make(texts[i], true));
            EXPECT_EQ(describe(kept[i]->Evaluate(1)), describe(fresh->Evaluate(1)))
                << Utf8(platform::String(texts[i])) << " at step " << (&step - steps);
        }
    }
    // A locale change alone reaches the kept format.
    m_root->GetNumberFormats()->LoadNumberFormats(u"[@NUM]\nAll=@LOCALE\n");
    m_root->GetSettings().localeNumber = u"en-US";
    SetTag(u"$#V", Good(1234.5));
    EXPECT_EQ(describe(kept[0]->Evaluate(1)), "1:1234.5|1");
    m_root->GetSettings().localeNumber = u"de-DE";
    EXPECT_EQ(describe(kept[0]->Evaluate(1)), "1:1234,5|1");
}

// A one-element value is formatted where it is, by its own short way; the copy and the element
// loop of a longer value are the reference: element 0 of a two-element list must read the same
// text with the same quality and no timestamp, for every kind, quality and format, a value that
// is no number included.
TEST_F(BindFunctionsInParsers, AOneElementValueFormatsAsTheFirstElementOfAList) {
    m_root->GetNumberFormats()->LoadNumberFormats(u"[@NUM]\nAll=@LOCALE\nQualityBad=***\n[@HEXF]\nBase=16\n");
    m_root->GetSettings().localeNumber = u"en-US";
    browser::BINDFUNCCONTEXT context;
    context.numberFormats = m_root->GetNumberFormats();
    const std::vector<const char16_t*> formats[] = {
        {u"N:@NUM.1"}, {u"N:@NUM.2S"}, {u"N:@HEXF"}, {u"N:@NOSUCH"}, {u"N:@NUM.1", u"N:@HEXF"}, {u"D:none", u"N:@NUM"},
    };
    CNValue stamped = Good(42.25);
    stamped.SetTimestamp(123456789);
    const CNValue values[] = {Good(1234.5),   Good(-0.5),    Good(0),      Good(1e20), Bad(7.25),
                              Uncertain(8.5), Text(u"12.5"), Text(u"abc"), stamped,    CNValue(true)};
    // In(formats, T, T, value): element 0's text, the quality and the timestamp.
    auto in = [&](const std::vector<const char16_t*>& names, const CNValue& value) {
        CNValue format;
        format.SetArraySize(static_cast<uint32_t>(names.size()));
        for (size_t k = 0; k < names.size(); ++k) format.SetStringAt(names[k], static_cast<uint32_t>(k));
        format.SetQuality(CNValue::kQualityGood);
        CNValue on = Good(1);
        CNValue copy = value;
        CNValue::ArgumentList list{&copy, &on, &on, &format};
        CNValue result;
        browser::BlinkSpecMarks marks;
        if (!browser::CallBindFunction(nullptr, u"In", list, result, context, marks)) return std::string("<refused>");
        return Utf8(result.GetTextOrEmpty(0)) + "|" + std::to_string(result.GetQuality()) + "|" +
               std::to_string(result.GetTimestamp()) + "|" + std::to_string(result.GetElementCount());
    };
    for (const auto& names : formats) {
        for (const CNValue& value : values) {
            CNValue list;
            list.SetArraySize(2);
            list.SetElementAt(value.GetElement(0), 0);
            list.SetNumberAt(5, 1);
            list.SetQuality(value.GetQuality());
            list.SetTimestamp(value.GetTimestamp());
            std::string listed = in(names, list);
            // The list's second element counted out: the rest must match.
            listed.back() = '1';
            EXPECT_EQ(in(names, value), listed)
                << Utf8(platform::String(names[0])) << " of " << Utf8(value.GetTextOrEmpty(0)) << " quality "
                << int(value.GetQuality());
        }
    }
    // The bad quality reaches the format.
    EXPECT_EQ(in({u"N:@NUM.1"}, Bad(7.25)), "***|1|0|1");
    // One empty format text formats nothing: the value itself, good. Any other list of formats
    // formats, and texts too short to name a format leave the result empty.
    EXPECT_EQ(in({u""}, Bad(7.25)), "7.25|1|0|1");
    EXPECT_EQ(in({u""}, stamped), "42.25|1|123456789|1");
    EXPECT_EQ(in({u"", u""}, Good(5)), "|1|0|0");
    EXPECT_EQ(in({u"N"}, Good(5)), "|1|0|0");
}

namespace {

// The connection point with every call going by its name, as before call sites kept the number.
class ByNamePoint final : public browser::BindConnectionPoint {
public:
    int32_t FindFunction(const platform::String&) override { return 0; }
};

}  // namespace

// A call site asks for its function's number once and keeps it; every evaluation answers what the
// same text answers when each call goes by its name, names that differ only in case included,
// across changing values, qualities and blink phases.
TEST_F(BindFunctionsInParsers, ACallSiteKeepingItsFunctionAnswersAsTheCallByName) {
    ByNamePoint byName;
    byName.SetRoot(m_root);
    byName.SetTagServer(&m_suite);
    const char16_t* const texts[] = {
        u"B.In(\"N:@NUM.1\", T, T, $#V)",
        u"B.in(\"N:@NUM.1\", T, T, $#V)",
        u"B.IN(\"\", T, T, $#V)",
        u"b.In(\"\", T, T, $#V)",
        u"B.In(\"\", F, T, B.BF(\"1000,x,y\"))",
        u"B.In(\"\", F, T, B.bf(\"1000,x,y\"))",
        u"B.In(\"\", F, T, c(1000, $#V, 2))",
        u"B.In(\"\", F, T, C(1000, $#V, 2))",
        u"B.Blink($#V, \"500,a,b\")",
        u"B.Blink2($#V, \"on\", \"off\", \"500,u,v\")",
        u"B.ToBool2(,,$#V,\"\",$#W,\"\",2000)",
        u"B.ToBool(,,$#V)",
        u"B.tobool(,,$#V)",
        u"B.ToText(,B.In(\"\", T, T, $#V))",
        u"B.FromEnum($#V, 1, 2, 3, 4, 5, 6, 7)",
        u"B.AC(B.In(\"\", $#V, \"#000000\", \"#FFFFFF\"))",
        u"B.NoSuch($#V)",
        u"B.($#V)",
        u"Math.Abs($#V)",
        u"::Foo($#V)",
        u"NoMethod($#V)",
    };
    struct Step {
        CNValue value;
        CNValue second;
        uint32_t tick;
        uint32_t advance;  // ms the clock moves on first
    };
    const Step steps[] = {
        {Good(1), Good(0), 0, 0},          {Good(0), Good(1), 500, 10},       {Good(1), Good(1), 1000, 10},
        {Bad(2), Good(1), 1500, 2500},     {Uncertain(3), Bad(0), 2000, 0},   {Text(u"abc"), Good(0), 2500, 10},
        {Good(1234.5), Good(1), 3000, 10}, {NoElements(), Good(1), 3500, 10}, {Good(0), Good(0), 4000, 10},
    };
    auto describe = [](CNBindScriptParser* parser, CNValue* value) {
        std::string text =
            "period " + std::to_string(parser->GetRefreshPeriod()) + (parser->IsDirty() ? " dirty " : " clean ");
        if (!value) return text + "<null>";
        text += std::to_string(value->GetElementCount()) + ":";
        for (uint32_t e = 0; e < value->GetElementCount(); ++e) text += Utf8(value->GetTextOrEmpty(e)) + "|";
        text += std::to_string(value->GetQuality());
        value->Release();
        return text;
    };
    m_root->GetNumberFormats()->LoadNumberFormats(u"[@NUM]\nAll=@LOCALE\nQualityBad=***\n");
    m_root->GetSettings().localeNumber = u"en-US";
    std::deque<ParserHolder> kept;
    std::deque<ParserHolder> named;
    for (const char16_t* text : texts) {
        kept.emplace_back(Make(text, true));
        CNBindScriptParser* parser = m_point.CreateBindParser(text, true);
        parser->SetConnectionPoint(&byName);
        parser->SetOwner(m_form);
        parser->SetPropertyName(u"Title");
        EXPECT_TRUE(parser->Parse(text));
        EXPECT_TRUE(parser->Start(0));
        named.emplace_back(parser);
    }
    for (const Step& step : steps) {
        SetTag(u"$#V", step.value);
        SetTag(u"$#W", step.second);
        m_clock.SetTickCount(m_clock.TickCount() + step.advance);
        for (size_t i = 0; i < kept.size(); ++i) {
            for (std::deque<ParserHolder>* parsers : {&kept, &named}) {
                (*parsers)[i]->SetTick(step.tick);
                (*parsers)[i]->SetDirty(false);
            }
            const std::string byNumber = describe(kept[i].parser, kept[i]->Evaluate(1));
            EXPECT_EQ(byNumber, describe(named[i].parser, named[i]->Evaluate(1)))
                << Utf8(platform::String(texts[i])) << " at step " << (&step - steps);
        }
    }
    // The locale and the formats are still read at every call.
    m_root->GetSettings().localeNumber = u"de-DE";
    SetTag(u"$#V", Good(1234.5));
    EXPECT_EQ(describe(kept[0].parser, kept[0]->Evaluate(1)), "period 0 clean 1:1234,5|1");
    m_root->GetNumberFormats()->LoadNumberFormats(u"[@NUM]\nAll=@LOCALE\nFooter= kW\n");
    EXPECT_EQ(describe(kept[0].parser, kept[0]->Evaluate(1)), "period 0 clean 1:1234,5 kW|1");
}

// Function names are exact: one that differs from a bind function or "c" only in case is no such
// function, the first time a call site runs and every time after.
TEST_F(BindFunctionsInParsers, NamesThatDifferOnlyInCaseAreNoBindFunctions) {
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"B.In(\"\", T, T, 5)", "5"},
        {u"B.in(\"\", T, T, 5)", "F"},
        {u"B.IN(\"\", T, T, 5)", "F"},
        {u"b.In(\"\", T, T, 5)", "F"},
        {u"B.ToBool(,,1)", "1"},
        {u"B.tobool(,,1)", "F"},
        {u"c(7, 2)", "7"},
        {u"C(7, 2)", "F"},
        {u"B.In(\"\", F, T, B.BF(\"1000,x,y\"))", "y"},
        {u"B.In(\"\", F, T, B.bf(\"1000,x,y\"))", "F"},
    };
    for (const auto& [text, expected] : cases) {
        ParserHolder parser(Make(text, true));
        for (int round = 0; round < 2; ++round)
            EXPECT_EQ(Eval(parser.parser, 1), expected) << Utf8(platform::String(text)) << " round " << round;
    }
}
