// Compiled binds share the texts of their names, calls and literals: whichever bind goes first,
// the others keep reading, calling and reporting with their own texts, in any thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bind_test_support.h"

namespace {

using bind_test::Literal;
using bind_test::ParserHolder;
using bind_test::RecordingPoint;

void AddTwice(RecordingPoint& point) {
    point.functions["Twice"] = [](CNValue::ArgumentList& args, CNValue& result, VALUECACHE**) {
        result = CNValue(args.back()->GetNumber(0) * 2);
        result.SetQuality(CNValue::kQualityGood);
        return true;
    };
}

// The value of a started parser, "null" for none.
std::string ValueOf(CNBindScriptParserImpl& parser) {
    CNValue* value = parser.Evaluate(0);
    if (!value) return "null";
    std::string text = Literal(*value);
    value->Release();
    return text;
}

TEST(BindSharedTextTest, BindsOfTheSameTextsKeepTheirOwnWhicheverGoesFirst) {
    RecordingPoint point;
    AddTwice(point);
    point.Set("pressure.inlet", 3);
    point.Set("flow", 1);
    const char16_t* texts[] = {
        u"Twice(pressure.inlet) + flow",
        u"{pressure.inlet > 2}{\"over the limit\"},{default}{Twice(pressure.inlet)}",
        u"Twice(pressure.inlet)",
    };
    const char* values[] = {"7", "\"over the limit\"", "6"};
    const int columns[] = {16, 1, 16};
    // Each order of going: the first, the middle or the last compiled goes first.
    for (int first = 0; first < 3; ++first) {
        std::vector<std::unique_ptr<ParserHolder>> parsers;
        for (const char16_t* text : texts) {
            parsers.push_back(std::make_unique<ParserHolder>(point));
            ASSERT_TRUE((*parsers.back())->Parse(text));
            ASSERT_TRUE((*parsers.back())->Start(0));
        }
        // A token copied out of a code keeps its text after the code is gone.
        const CTagParserToken copied = (*parsers[first])->ExpressionOf((*parsers[first])->GetPairs().back()).front();
        parsers[first].reset();
        EXPECT_EQ(copied.GetText().ToUtf8(), "pressure.inlet") << first;
        for (int i = 0; i < 3; ++i) {
            if (i == first) continue;
            CNBindScriptParserImpl& parser = *parsers[i]->parser;
            EXPECT_EQ(ValueOf(parser), values[i]) << first << " " << i;
            std::vector<platform::String> names;
            parser.GetReferenceNames(names);
            EXPECT_EQ(std::count(names.begin(), names.end(), platform::String(u"pressure.inlet")), 1) << i;
        }
        // A run error still names the text it stopped at, at its place.
        point.values.erase("pressure.inlet");
        for (int i = 0; i < 3; ++i) {
            if (i == first) continue;
            EXPECT_EQ(ValueOf(*parsers[i]->parser), "null") << i;
            EXPECT_EQ(parsers[i]->parser->GetTokenizer().GetErrorText().ToUtf8(),
                      "ERROR: Unable to Resolve Identifier pressure.inlet Line 1, Col " + std::to_string(columns[i]))
                << first << " " << i;
        }
        point.Set("pressure.inlet", 3);
    }
}

TEST(BindSharedTextTest, ThreadsCompilingAndDroppingTheSameTextsEachGetTheirOwnValues) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 300;
    std::vector<std::string> failures(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &failures] {
            RecordingPoint point;
            AddTwice(point);
            point.Set("boiler.temperature", 40);
            point.Set("boiler.setpoint", 45);
            std::vector<std::unique_ptr<ParserHolder>> kept;
            for (int round = 0; round < kRounds; ++round) {
                auto parser = std::make_unique<ParserHolder>(point);
                const bool limit = (round + t) % 2 == 0;
                if (!(*parser)->Parse(limit
                                          ? u"{boiler.temperature > boiler.setpoint}{\"too hot\"},{default}{\"normal\"}"
                                          : u"Twice(boiler.temperature) + boiler.setpoint") ||
                    !(*parser)->Start(0)) {
                    failures[t] = "did not compile";
                    return;
                }
                const std::string value = ValueOf(*parser->parser);
                if (value != (limit ? "\"normal\"" : "125"))
                    failures[t] = "round " + std::to_string(round) + ": " + value;
                // Some live on while the other threads drop and make theirs.
                kept.push_back(std::move(parser));
                if (kept.size() > 8) kept.erase(kept.begin() + (round % 8));
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[t], "") << "thread " << t;
}

}  // namespace
