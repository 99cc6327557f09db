// A parser evaluated again and again (its names found once, its working values reused) against a
// parser made fresh for each evaluation, over rounds of changing values, a stop and start, and a
// new text: the same answer, value, quality, marks and writes every time. Values a function keeps
// past its run stay as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bind_test_support.h"

namespace {

using bind_test::Literal;
using bind_test::ParserHolder;
using bind_test::RecordingPoint;

std::string Describe(bool answered, const CNValue& value) {
    if (!answered) return "none";
    return Literal(value) + " q" + std::to_string(value.GetQuality()) + (value.HasKeywordFlag() ? " k" : "") +
           (value.IsMapValue() ? " m" : "");
}

// The functions both points have: one keeps a reference to its argument, one changes its
// argument, one answers an omitted argument's marks.
struct Functions {
    explicit Functions(RecordingPoint& point) {
        point.functions["Keep"] = [this](CNValue::ArgumentList& args, CNValue& result, VALUECACHE**) {
            CNValue* argument = args.back();
            argument->AddRef();
            kept.push_back(argument);
            keptTexts.push_back(Literal(*argument));
            result = *argument;
            return true;
        };
        point.functions["Bump"] = [](CNValue::ArgumentList& args, CNValue& result, VALUECACHE**) {
            CNValue* argument = args.back();
            argument->SetNumber(argument->GetNumber(0) + 1);
            result = *argument;
            return true;
        };
        point.functions["Kind"] = [](CNValue::ArgumentList& args, CNValue& result, VALUECACHE**) {
            std::u16string out;
            for (const CNValue* argument : args) out += argument->HasKeywordFlag() ? u"k" : u"v";
            result.SetString(out);
            return true;
        };
    }
    ~Functions() {
        for (CNValue* value : kept) value->Release();
    }
    Functions(const Functions&) = delete;
    Functions& operator=(const Functions&) = delete;

    std::vector<CNValue*> kept;
    std::vector<std::string> keptTexts;
};

void SetRound(RecordingPoint& point, int round) {
    point.Set("a", 5 + round);
    point.Set("b", round * 0.5, round % 2 ? CNValue::kQualityBad : CNValue::kQualityGood);
    point.values["s"] = CNValue(round % 3 ? u"text" : u"");
    if (round == 2) point.values.erase("b");  // a name without a value fails the run
}

TEST(BindRepeat, AParserEvaluatedAgainGivesWhatAFreshOneGives) {
    const char16_t* texts[] = {
        u"a",
        u"a + b * 2 - a",
        u"-a",
        u"!b",
        u"s + \"x\" + a",
        u"{a > 7}{\"high\"},{default}{b}",
        u"Keep(a + 1) + Keep(s)",
        u"Bump(a) + a",
        u"Kind(a, , b)",
        u"x = a + b",
        u"x += a",
        u"Keep(x = a)",
        u"a + a + a",
    };
    for (const char16_t* text : texts) {
        RecordingPoint keptPoint;
        RecordingPoint freshPoint;
        Functions keptFunctions(keptPoint);
        Functions freshFunctions(freshPoint);
        keptPoint.Set("x", 1);
        freshPoint.Set("x", 1);
        ParserHolder kept(keptPoint);
        ASSERT_TRUE(kept->Parse(text));
        ASSERT_TRUE(kept->Start(0));
        for (int round = 0; round < 8; ++round) {
            if (round == 4) {
                // The names are released and forgotten, then compiled and found again.
                ASSERT_TRUE(kept->Stop(0));
                ASSERT_TRUE(kept->Parse(text));
                ASSERT_TRUE(kept->Start(0));
            }
            if (round == 6) {
                // A new text on the same parser, then the old one back.
                ASSERT_TRUE(kept->Parse(u"b + a"));
                ASSERT_TRUE(kept->Start(0));
                CNValue other;
                SetRound(keptPoint, round);
                ASSERT_TRUE(kept->EvaluateInto(0, other));
                ASSERT_TRUE(kept->Parse(text));
                ASSERT_TRUE(kept->Start(0));
            }
            SetRound(keptPoint, round);
            SetRound(freshPoint, round);
            keptPoint.log.clear();
            freshPoint.log.clear();
            CNValue keptValue;
            const bool keptAnswer = kept->EvaluateInto(0, keptValue);

            ParserHolder fresh(freshPoint);
            ASSERT_TRUE(fresh->Parse(text));
            ASSERT_TRUE(fresh->Start(0));
            freshPoint.log.clear();
            CNValue freshValue;
            const bool freshAnswer = fresh->EvaluateInto(0, freshValue);

            const std::string where = bind_test::Utf8(platform::String(text)) + " round " + std::to_string(round);
            EXPECT_EQ(Describe(keptAnswer, keptValue), Describe(freshAnswer, freshValue)) << where;
            EXPECT_EQ(keptPoint.values.count("x") ? Literal(keptPoint.values["x"]) : "",
                      freshPoint.values.count("x") ? Literal(freshPoint.values["x"]) : "")
                << where;
            // A failed run leaves the same error (one that succeeds leaves an earlier one standing).
            if (!freshAnswer) {
                EXPECT_EQ(kept->GetTokenizer().GetErrorText(), fresh->GetTokenizer().GetErrorText()) << where;
            }
        }
        // What a function kept is what it saw, though later runs went on.
        ASSERT_EQ(keptFunctions.kept.size(), keptFunctions.keptTexts.size());
        for (size_t i = 0; i < keptFunctions.kept.size(); ++i)
            EXPECT_EQ(Literal(*keptFunctions.kept[i]), keptFunctions.keptTexts[i]);
    }
}

// A point that numbers its functions: it counts the questions and answers each call by the
// number it gave, with the copying of arguments it asked for.
class NumberingPoint final : public RecordingPoint {
public:
    int32_t FindFunction(const platform::String& name) override {
        ++asked;
        return static_cast<int32_t>(name.GetLength()) + base;
    }
    bool ReadsArgumentsInPlace(const platform::String& name) override { return name == u"Bump"; }
    bool CallFunctionById(CNBindScriptParser* parser, int32_t id, const platform::String& name,
                          CNValue::ArgumentList& arguments, CNValue& result, VALUECACHE** cache) override {
        calls.push_back(bind_test::Utf8(name) + "#" + std::to_string(id));
        return CallFunction(parser, name, arguments, result, cache);
    }

    int asked = 0;
    int32_t base = 100;
    std::vector<std::string> calls;
};

// Each call site asks once for its function's number and whether it reads its arguments in
// place, and asks again when it is run through another point or its text changes.
TEST(BindRepeat, ACallSiteAsksForItsFunctionOncePerPoint) {
    NumberingPoint first;
    NumberingPoint second;
    second.base = 200;
    Functions one(first);
    Functions two(second);
    ParserHolder parser(first);
    ASSERT_TRUE(parser->Parse(u"Keep(1) + Bump(2) + Bump(3)"));
    ASSERT_TRUE(parser->Start(0));
    // Bump said it reads in place, so it is handed the literals themselves and its changes stay
    // there: the kept answer is honoured in every round.
    const char* expected[] = {"8", "10", "12"};
    CNValue value;
    for (const char* answer : expected) {
        value.Clear();
        ASSERT_TRUE(parser->EvaluateInto(0, value));
        EXPECT_EQ(Literal(value), answer);
    }
    EXPECT_EQ(first.asked, 3);
    EXPECT_EQ(first.calls, (std::vector<std::string>{"Keep#104", "Bump#104", "Bump#104", "Keep#104", "Bump#104",
                                                     "Bump#104", "Keep#104", "Bump#104", "Bump#104"}));
    parser->SetConnectionPoint(&second);
    value.Clear();
    ASSERT_TRUE(parser->EvaluateInto(0, value));
    EXPECT_EQ(Literal(value), "14");
    EXPECT_EQ(second.asked, 3);
    EXPECT_EQ(second.calls.front(), "Keep#204");
}

// A token's number belongs to its text and point: a new text, an assignment or a copy asks again.
TEST(BindRepeat, ATokenForgetsItsFunctionWithItsText) {
    NumberingPoint point;
    CTagParserToken token(TAGTOKENKIND::Function, platform::String(u"Keep"), 0);
    EXPECT_EQ(token.FunctionFor(point).id, 104);
    EXPECT_EQ(token.FunctionFor(point).id, 104);
    EXPECT_EQ(point.asked, 1);
    token.SetText(platform::String(u"Bump2"));
    EXPECT_EQ(token.FunctionFor(point).id, 105);
    EXPECT_TRUE(token.FunctionFor(point).inPlace == false);
    token.Assign(TAGTOKENKIND::Function, platform::String(u"Bump"), 0);
    EXPECT_TRUE(token.FunctionFor(point).inPlace);
    EXPECT_EQ(point.asked, 3);
    CTagParserToken other(TAGTOKENKIND::Function, platform::String(u"Longer"), 0);
    EXPECT_EQ(other.FunctionFor(point).id, 106);
    other = token;
    EXPECT_EQ(other.FunctionFor(point).id, 104);
    CTagParserToken copy(other);
    EXPECT_EQ(copy.FunctionFor(point).id, 104);
    EXPECT_EQ(point.asked, 6);
}

}  // namespace
