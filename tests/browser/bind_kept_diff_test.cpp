// A bind parser that has run before, with what its tokens keep between runs, against one that
// never ran. Through the real connection point (memory tags, number formats, blink
// specifications, the "B." functions that read their literals in place, writes), a table of
// texts at several ticks and tag values must give the same value, quality, chosen pair and
// refresh period both ways; and a value another parser's blink function marked never makes a
// plain read blink.
#include <gtest/gtest.h>

#include <string>

#include "binds_test_support.h"

namespace {

using binds_test::BindsFixture;
using binds_test::ParserHolder;
using binds_test::Utf8;

CNValue WithQuality(CNValue value, uint8_t quality) {
    value.SetQuality(quality);
    return value;
}

std::string Describe(const CNBindScriptParser& parser, const CNValue* value) {
    std::string out = value
                          ? Utf8(value->ToLiteral(CNValue::LiteralEscape::Plain)) + " q" +
                                std::to_string(value->GetQuality()) + " d" + std::to_string(value->GetDimensionCount())
                          : std::string("none");
    return out + " pair " + std::to_string(parser.GetChosenPair()) + " period " +
           std::to_string(parser.GetRefreshPeriod());
}

class BindKeptDiff : public BindsFixture {
protected:
    BindKeptDiff() { StartSuite(); }

    // The value of the text's parser at the tick, forced, and what the parser was left with.
    static std::string Run(CNBindScriptParser& parser, uint32_t tick) {
        parser.SetTick(tick);
        CNValue* value = parser.Evaluate(1);
        const std::string text = Describe(parser, value);
        if (value) value->Release();
        return text;
    }
};

TEST_F(BindKeptDiff, AParserThatRanGivesWhatAFreshOneGives) {
    m_root->GetNumberFormats()->LoadNumberFormats(u"[@HEXF]\nBase=16\n[@TWO]\nDecimalPlaces=2");
    const char16_t* texts[] = {
        u"B.In(\"N:@TWO\", T, T, $#A)",
        u"B.In(\"N:@HEXF\", c(F, T), $#A > 3, 1, T, $#A)",
        u"B.In(\"N:@HEXF\", F, T, $#A)",
        u"B.In(\"\", F, T, B.BF(\"1000,x,y\"))",
        u"B.In(\"\", F, T, B.BF(1000, $#S, \"B\"))",
        u"B.In(\"\", F, $#A > 6, 1, T, 2, 3)",
        u"B.In(\"\", F, F, 1, , 2, 3)",
        u"{$#A > 4}{\"big\"},{$#A > 1}{-$#A + 0.5},{default}{!$#A}",
        u"\"say \"\"hi\"\"\" + $#S",
        u"$#A * 2 + 0x10 - 1.5",
        u"$#B = $#A + 1",
        u"$#B += 2",
    };
    for (const char16_t* text : texts) {
        ParserHolder kept(Make(text, true));
        for (int step = 0; step < 6; ++step) {
            const uint8_t bad = CNValue::kQualityBad;
            const uint8_t good = CNValue::kQualityGood;
            SetTag(u"$#A", WithQuality(CNValue(step * 1.5), step == 4 ? bad : good));
            SetTag(u"$#S", WithQuality(CNValue(step % 2 ? u"odd" : u"even"), step == 3 ? bad : good));
            const uint32_t tick = static_cast<uint32_t>(step) * 500;
            const std::string where = Utf8(platform::String(text)) + " step " + std::to_string(step);
            // Two runs of the kept parser a step: the first one's literals and marks must not
            // leak into the second.
            for (int sweep = 0; sweep < 2; ++sweep) {
                const std::string at = where + " sweep " + std::to_string(sweep);
                SetTag(u"$#B", WithQuality(CNValue(1.0), good));
                const std::string keptText = Run(*kept.parser, tick);
                const std::string keptWritten = TagText(u"$#B");
                SetTag(u"$#B", WithQuality(CNValue(1.0), good));
                ParserHolder fresh(Make(text, true));
                EXPECT_EQ(keptText, Run(*fresh.parser, tick)) << at;
                EXPECT_EQ(keptWritten, TagText(u"$#B")) << at;
            }
        }
    }
}

// A value whose address a blink function marked belongs to the run of its own parser: another
// parser reading a tag whose text equals the mark shows the text, however often both run.
TEST_F(BindKeptDiff, AnotherParsersMarkedValueDoesNotBlinkAPlainRead) {
    SetTag(u"$#S", WithQuality(CNValue(u"1000,x,y"), CNValue::kQualityGood));
    ParserHolder blinking(Make(u"B.In(\"\", F, T, B.BF($#S))", true));
    // Its read of "$#S" is the second value its run makes, as the blink function's result is there.
    SetTag(u"$#Off", WithQuality(CNValue(0.0), CNValue::kQualityGood));
    ParserHolder plain(Make(u"B.In(\"\", F, $#Off, 1, T, $#S)", true));
    for (int round = 0; round < 4; ++round) {
        const uint32_t tick = static_cast<uint32_t>(round) * 1000;
        EXPECT_EQ(Run(*blinking.parser, tick),
                  round % 2 ? "\"x\" q1 d1 pair 0 period 1000" : "\"y\" q1 d1 pair 0 period 1000")
            << round;
        EXPECT_EQ(Run(*plain.parser, tick), "\"1000,x,y\" q1 d1 pair 0 period 0") << round;
    }
}

}  // namespace
