// Blink formats: the built-in formats, project texts that refine and add formats, "All" copies,
// untrimmed lines, and plain numbers of milliseconds.
// The process instance's built-in blink text is set for each case and emptied again afterwards.
#include <gtest/gtest.h>

#include "util/global.h"

using platform::String;

namespace {

class BlinkFormats : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CQGlobal::LoadTextResource(util::kBlinkFormatsTextId, u"TextFile",
                                               CQGlobal::Instance().m_builtinBlinkFormats));
    }
    void TearDown() override { CQGlobal::Instance().m_builtinBlinkFormats.Empty(); }

    struct Case {
        const char16_t* setting;
        uint32_t interval;
    };
    void Expect(std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            EXPECT_EQ(m_table.GetBlinkInterval(c.setting), c.interval) << String(c.setting).ToUtf8();
        }
    }

    CQGlobal::BLINKFORMATTABLE m_table;
};

TEST_F(BlinkFormats, BuiltInFormatsAndPlainNumbers) {
    m_table.LoadBlinkFormats(u"");
    Expect({
        {u"@FAST", 500},
        {u"@MEDIUM", 1000},
        {u"@SLOW", 3000},
        {u"", 1000},       // "@NORMAL", made on first use
        {u"@fast", 1000},  // names are case-sensitive; a missing one is made with 1000
        {u"750", 750},
        {u" 42ms", 42},
        {u"fast", 0},
        {u"-0", 0},
    });
    EXPECT_EQ(m_table.FindBlinkFormat(u""), m_table.FindBlinkFormat(u"@NORMAL"));
    EXPECT_EQ(m_table.FindBlinkFormat(u"FAST"), nullptr);

    // Made records stay until the next load, which starts from an empty table.
    m_table.FindBlinkFormat(u"@NORMAL")->m_interval = 10;
    EXPECT_EQ(m_table.GetBlinkInterval(u""), 10u);
    m_table.LoadBlinkFormats(u"");
    EXPECT_EQ(m_table.GetBlinkInterval(u""), 1000u);
}

TEST_F(BlinkFormats, ProjectTextRefinesAndAdds) {
    m_table.LoadBlinkFormats(
        u"[@FAST]\nInterval=200\n"
        u"[@QUICK]\nAll=@FAST\n"
        u"[@X]\nAll=@Y\n[@Y]\nInterval=250\n"
        u"[@W]\nInterval=300\nAll=FAST\nColor=red\nInterval\n"
        u"[@E]\nInterval=400\nAll=\n"
        u"[@N]\nInterval=abc\n"
        u"[plain]\nInterval=5\n");
    Expect({
        {u"@FAST", 200},
        {u"@MEDIUM", 1000},
        {u"@SLOW", 3000},
        {u"@QUICK", 200},  // copied when its line was read, after the override
        {u"@X", 1000},     // @Y did not exist yet: it was made with 1000 and copied
        {u"@Y", 250},
        {u"@W", 300},   // a value without "@" copies nothing; other keys are ignored
        {u"@E", 1000},  // an empty "All" copies "@NORMAL"
        {u"@N", 0},
    });

    // A section that comes again continues its record.
    m_table.LoadBlinkFormats(u"[@SLOW]\nAll=@FAST\n[@FAST]\nInterval=100\n[@SLOW]\nAll=@MEDIUM\nInterval=2000");
    Expect({{u"@SLOW", 2000}, {u"@FAST", 100}, {u"@QUICK", 1000}});
}

TEST_F(BlinkFormats, CarriageReturnsStayInSectionNames) {
    m_table.LoadBlinkFormats(u"[@FAST]\r\nInterval=200\r\n[@Q]\r\nInterval=300\r\n");
    Expect({{u"@FAST", 500}, {u"@FAST]", 200}, {u"@Q]", 300}});
}

TEST(BlinkFormat, SetValueKnowsOnlyInterval) {
    CQGlobal::BLINKFORMAT format;
    EXPECT_EQ(format.m_interval, 1000u);
    EXPECT_FALSE(format.SetValue(u"interval", u"5"));
    EXPECT_EQ(format.m_interval, 1000u);
    EXPECT_TRUE(format.SetValue(u"Interval", u"12ab"));
    EXPECT_EQ(format.m_interval, 12u);
    EXPECT_TRUE(format.SetValue(u"Interval", u""));
    EXPECT_EQ(format.m_interval, 0u);
}

}  // namespace
