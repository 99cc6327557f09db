// CNTextFormat: setting texts read into V1 and V2 records, acceptance checks and refusal
// messages, numbers read from text, numbers written back, typing refusals and the digit tests.
// V2 runs against a real number-format table loaded from a project format text.
#include "controls/text_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "util/global.h"

using platform::String;

namespace {

std::string Utf8(std::u16string_view text) { return String(text).ToUtf8(); }

CNTextFormat Made(std::u16string_view setting, std::u16string_view language = u"en") {
    CNTextFormat f;
    f.Language = String(language);
    f.Set(setting);
    return f;
}

// ---- Settings

struct V1SettingCase {
    const char16_t* setting;
    int32_t integerDigits, decimalPlaces;
    bool hasMin;
    double min;
    bool hasMax;
    double max;
    int32_t radix;
    bool upperHex, allowEmpty, checkOnEnter;
    int32_t messageLanguage;
    bool grouping;
};

TEST(TextFormatSetting, V1PiecesByPosition) {
    const V1SettingCase cases[] = {
        {u"#.##,0,100,10,F,ENTER,EN,T", -1, -1, true, 0, true, 100, 10, false, false, true, 2, true},
        {u"v1:000.00", 3, 2, false, 0, false, 0, 10, false, false, false, 0, false},
        {u"#", -1, 0, false, 0, false, 0, 10, false, false, false, 0, false},
        {u"00.#", 2, -1, false, 0, false, 0, 10, false, false, false, 0, false},
        {u".", 0, 0, false, 0, false, 0, 10, false, false, false, 0, false},
        {u",,,16", -1, -1, false, 0, false, 0, 16, true, false, false, 0, false},
        {u",,,16s", -1, -1, false, 0, false, 0, 16, false, false, false, 0, false},
        {u",,,8", -1, -1, false, 0, false, 0, 8, false, false, false, 0, false},
        {u",,,2", -1, -1, false, 0, false, 0, 2, false, false, false, 0, false},
        {u",,,7", -1, -1, false, 0, false, 0, 10, false, false, false, 0, false},
        {u",,,-16", -1, -1, false, 0, false, 0, 10, false, false, false, 0, false},
        {u",,,hex", -1, -1, false, 0, false, 0, 10, false, false, false, 0, false},
        // Limits that are no number read as 0; "0x" is no hexadecimal number in V1.
        {u"#,abc,0x10", -1, 0, true, 0, true, 0, 10, false, false, false, 0, false},
        {u" 0.0 , -5.5 , 1e3 , 10 , Y , enter , jp , 1 ", 1, 1, true, -5.5, true, 1000, 10, false, true, true, 3, true},
        {u"#,,,,T,TYPING,T,N", -1, 0, false, 0, false, 0, 10, false, true, false, 1, false},
        {u"#,,,,x,later,x,0", -1, 0, false, 0, false, 0, 10, false, false, false, 0, false},
        {u"#,,,,,,en", -1, 0, false, 0, false, 0, 10, false, false, false, 2, false},
        // A capital V is no prefix: the whole first piece is the digit pattern.
        {u"V2:2,0,10", 4, 0, true, 0, true, 10, 10, false, false, false, 0, false},
        {u"V1:#.00", -1, 2, false, 0, false, 0, 10, false, false, false, 0, false},
    };
    for (const V1SettingCase& c : cases) {
        SCOPED_TRACE(Utf8(c.setting));
        const CNTextFormat f = Made(c.setting);
        ASSERT_EQ(f.Kind, CNTextFormat::kKindV1);
        EXPECT_EQ(f.V1.IntegerDigits, c.integerDigits);
        EXPECT_EQ(f.V1.DecimalPlaces, c.decimalPlaces);
        EXPECT_EQ(f.V1.HasMin, c.hasMin);
        EXPECT_DOUBLE_EQ(f.V1.Min, c.min);
        EXPECT_EQ(f.V1.HasMax, c.hasMax);
        EXPECT_DOUBLE_EQ(f.V1.Max, c.max);
        EXPECT_EQ(f.V1.Radix, c.radix);
        EXPECT_EQ(f.V1.UpperCaseHex, c.upperHex);
        EXPECT_EQ(f.V1.AllowEmpty, c.allowEmpty);
        EXPECT_EQ(f.V1.CheckOnEnter, c.checkOnEnter);
        EXPECT_EQ(f.V1.MessageLanguage, c.messageLanguage);
        EXPECT_EQ(f.V1.Grouping, c.grouping);
    }
}

struct V2SettingCase {
    const char16_t* setting;
    int32_t decimals;
    bool hasMin;
    double min;
    bool hasMax;
    double max;
    const char16_t* name;
};

TEST(TextFormatSetting, V2PiecesByPosition) {
    const V2SettingCase cases[] = {
        {u"", -1, false, 0, false, 0, u"@NUMBER"},
        {u"v2:", -1, false, 0, false, 0, u"@NUMBER"},
        {u"v2:2,0,0x7FFF,@NUMBER", 2, true, 0, true, 32767, u"@NUMBER"},
        {u"v2:,0X10,-0x10", -1, true, 16, true, 0, u"@NUMBER"},
        {u"v2: 3 , -1.5 , 2.5 , @HEX.2 , ignored", 3, true, -1.5, true, 2.5, u"@HEX.2"},
        {u"v2:x,,0xFFFFFFFFF", 0, false, 0, true, 4294967295.0, u"@NUMBER"},
        {u"v2:,0x", -1, true, 0, false, 0, u"@NUMBER"},
    };
    for (const V2SettingCase& c : cases) {
        SCOPED_TRACE(Utf8(c.setting));
        const CNTextFormat f = Made(c.setting);
        ASSERT_EQ(f.Kind, CNTextFormat::kKindV2);
        EXPECT_EQ(f.V2.DecimalPlaces, c.decimals);
        EXPECT_EQ(f.V2.HasMin, c.hasMin);
        EXPECT_DOUBLE_EQ(f.V2.Min, c.min);
        EXPECT_EQ(f.V2.HasMax, c.hasMax);
        EXPECT_DOUBLE_EQ(f.V2.Max, c.max);
        EXPECT_EQ(Utf8(f.V2.FormatName), Utf8(c.name));
    }
}

TEST(TextFormatSetting, SetKeepsTheOtherRecordAndTheOwnersFields) {
    util::NumberFormatOps::NUMBERFORMATTABLE table;
    CNTextFormat f;
    f.Language = u"ja";
    f.V2.Formats = &table;
    f.Set(u"#.00,1,9,16s");
    f.Set(u"v2:4,,,@HEX");
    EXPECT_EQ(f.Kind, CNTextFormat::kKindV2);
    EXPECT_EQ(f.V1.DecimalPlaces, 2);  // the V1 record is left as it was
    EXPECT_EQ(f.V1.Radix, 16);
    EXPECT_EQ(f.V2.Formats, &table);
    f.Set(u"");
    EXPECT_EQ(f.V2.Formats, &table);
    EXPECT_EQ(f.V2.DecimalPlaces, -1);
    EXPECT_EQ(Utf8(f.V2.FormatName), "@NUMBER");
    f.Set(u"0");
    EXPECT_EQ(f.Kind, CNTextFormat::kKindV1);
    EXPECT_EQ(f.V1.Radix, 10);  // a new V1 setting replaces every V1 field
    EXPECT_FALSE(f.V1.HasMin);
    EXPECT_EQ(f.V2.DecimalPlaces, -1);
    EXPECT_EQ(Utf8(f.Language), "ja");
}

// ---- V1 checks and messages

struct CheckCase {
    const char16_t* setting;
    const char16_t* language;
    const char16_t* input;
    bool accepted;
    const char16_t* message;  // the Message afterwards (starts empty)
};

TEST(TextFormatCheck, V1AcceptsAndExplainsRefusals) {
    const CheckCase cases[] = {
        // Inclusive limits, the three English range texts.
        {u"#,0,100,10,F,ENTER,EN", u"en", u"0", true, u""},
        {u"#,0,100,10,F,ENTER,EN", u"en", u"100", true, u""},
        {u"#,0,100,10,F,ENTER,EN", u"en", u"100.5", false,
         u"100.5 is not in the range.\n\nPlease input between 0 and 100."},
        {u"#,0,100,10,F,ENTER,EN", u"en", u"-0.25", false,
         u"-0.25 is not in the range.\n\nPlease input between 0 and 100."},
        {u"#,,100.5,10,F,ENTER,EN", u"en", u"101", false, u"101 is not in the range.\n\nPlease input 100.5 or under."},
        {u"#,-10,,10,F,ENTER,EN", u"en", u"-11", false, u"-11 is not in the range.\n\nPlease input -10 or over."},
        // The three Japanese texts.
        {u"#,0.5,2.25,10,F,ENTER,JP", u"en", u"3", false,
         u"「3」は範囲外です。\n\n0.5以上2.25以下の数値を入力してください。"},
        {u"#,,2,10,F,ENTER,JP", u"en", u"3", false, u"「3」は範囲外です。\n\n2以下の数値を入力してください。"},
        {u"#,5,,10,F,ENTER,JP", u"en", u"3", false, u"「3」は範囲外です。\n\n5以上の数値を入力してください。"},
        // Messages by locale: Japanese only for "ja" and "JA-jp" in any case.
        {u"#,,2,10,F,ENTER,T", u"ja-JP", u"3", false, u"「3」は範囲外です。\n\n2以下の数値を入力してください。"},
        {u"#,,2,10,F,ENTER,T", u"JA", u"3", false, u"「3」は範囲外です。\n\n2以下の数値を入力してください。"},
        {u"#,,2,10,F,ENTER,T", u"ja-Jpan", u"3", false, u"3 is not in the range.\n\nPlease input 2 or under."},
        {u"#,,2,10,F,ENTER,T", u"en-US", u"3", false, u"3 is not in the range.\n\nPlease input 2 or under."},
        {u"#,,2,10,F,ENTER,T", u"", u"3", false, u"3 is not in the range.\n\nPlease input 2 or under."},
        // Without messages a refusal says nothing.
        {u"#,,2,10,F,ENTER", u"en", u"3", false, u""},
        {u"#,,2,10,F,ENTER,F", u"ja", u"", false, u""},
        // Empty input.
        {u"#,0,100,10,F,ENTER,EN", u"en", u"", false, u"Please input some number."},
        {u"#,0,100,10,F,ENTER,JP", u"en", u",,", false, u"数値を入力してください。"},
        {u"#,0,100,10,T,ENTER,EN", u"en", u"", true, u""},
        {u"#,0,100,10,T,ENTER,EN", u"en", u",", true, u""},
        {u"#", u"en", u"", false, u""},
        // Commas go before reading; the message shows the text without them.
        {u"#,,100,10,F,ENTER,EN", u"en", u"1,000", false, u"1000 is not in the range.\n\nPlease input 100 or under."},
        // Text that holds no number reads as 0 and is judged by the limits.
        {u"#,1,5,10,F,ENTER,EN", u"en", u"abc", false, u"abc is not in the range.\n\nPlease input between 1 and 5."},
        {u"#,-1,5,10,F,ENTER,EN", u"en", u"abc", true, u""},
        {u"#", u"en", u"abc", true, u""},
        // Placeholders in the input are shown, not expanded.
        {u"#,,1,10,F,ENTER,EN", u"en", u"9%s%d", false, u"9%s%d is not in the range.\n\nPlease input 1 or under."},
        // Huge and negative numbers.
        {u"#,,1e300,10,F,ENTER,EN", u"en", u"1e301", false,
         nullptr},  // the message names the maximum in full; checked below for its start
        {u"#,-5,,10,F,ENTER,EN", u"en", u"-99999999999999999999", false,
         u"-99999999999999999999 is not in the range.\n\nPlease input -5 or over."},
        // Radix readings.
        {u"#,0,255,16,F,ENTER,EN", u"en", u"FF", true, u""},
        {u"#,0,255,16,F,ENTER,EN", u"en", u"100", false,
         u"100 is not in the range.\n\nPlease input between 0 and 255."},
        {u"#,0,255,16,F,ENTER,EN", u"en", u"-ff", false,
         u"-ff is not in the range.\n\nPlease input between 0 and 255."},
        {u"#,0,3,2,F,ENTER,EN", u"en", u"11", true, u""},
        {u"#,0,3,2,F,ENTER,EN", u"en", u"100", false, u"100 is not in the range.\n\nPlease input between 0 and 3."},
        {u"#,0,4294967295,16,F,ENTER,EN", u"en", u"FFFFFFFF", true, u""},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(Utf8(c.setting) + " | " + Utf8(c.language) + " | " + Utf8(c.input));
        CNTextFormat f = Made(c.setting, c.language);
        EXPECT_EQ(f.Check(c.input), c.accepted);
        if (c.message != nullptr) {
            EXPECT_EQ(Utf8(f.GetMessage()), Utf8(c.message));
        } else {
            EXPECT_EQ(Utf8(f.GetMessage()).rfind("1e301 is not in the range.\n\nPlease input 1", 0), 0u);
        }
    }
}

TEST(TextFormatCheck, V1MessageSurvivesAnAcceptedCheck) {
    CNTextFormat f = Made(u"#,0,10,10,F,ENTER,EN");
    EXPECT_FALSE(f.Check(u"11"));
    EXPECT_TRUE(f.Check(u"5"));
    EXPECT_EQ(Utf8(f.GetMessage()), "11 is not in the range.\n\nPlease input between 0 and 10.");
    EXPECT_FALSE(f.Check(u""));
    EXPECT_EQ(Utf8(f.GetMessage()), "Please input some number.");
    EXPECT_TRUE(f.ShowsMessage());
}

// ---- Numbers from text

struct NumberCase {
    const char16_t* setting;
    const char16_t* input;
    double number;
};

TEST(TextFormatNumber, ReadsByKindAndRadix) {
    const NumberCase cases[] = {
        {u"#", u"1,234.5", 1234.5},
        {u"#", u"  -7.25xyz", -7.25},
        {u"#", u"xyz", 0},
        {u"#", u"", 0},
        {u"#", u"0x10", 0},  // no hexadecimal reading in radix 10
        {u"#", u"1e400", std::numeric_limits<double>::infinity()},
        {u"#,,,16", u"-ff", -255},
        {u"#,,,16", u"1,000", 4096},
        {u"#,,,16", u"  1fz9", 31},
        {u"#,,,16", u"FFFFFFFF", 4294967295.0},
        {u"#,,,16", u"123456789", 4294967295.0},  // beyond 32 bits stays at the largest
        {u"#,,,16", u"--5", 0},
        {u"#,,,16", u"-", 0},
        {u"#,,,16", u"0x1F", 0},
        {u"#,,,2", u"101", 5},
        {u"#,,,2", u"1021", 2},
        {u"#,,,8", u"777", 511},
        {u"#,,,8", u"-18", -1},
        {u"v2:", u"12.5", 12.5},
        {u"v2:", u"abc", 0},
        {u"v2:", u"-0x10", 0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(Utf8(c.setting) + " | " + Utf8(c.input));
        EXPECT_EQ(Made(c.setting).GetNumber(c.input), c.number);
    }
}

// ---- Numbers written back

struct ValueCase {
    const char16_t* setting;
    double value;
    const char16_t* text;
};

TEST(TextFormatValue, V1WritesByPatternRadixLimitsAndGrouping) {
    const ValueCase cases[] = {
        // Free decimals, carries, fixed decimals, padding.
        {u"#.#", 2.5, u"2.5"},
        {u"#.#", 3.0, u"3"},
        {u"#.#", 2.9999999999, u"3"},
        {u"#.#", 0.123456789, u"0.12345679"},
        {u"#.#", -2.5, u"-2.5"},
        {u"#.#", 0, u"0"},
        {u"", 1.25, u"1.25"},
        {u"0.00", 2.999, u"3.00"},
        {u"0.00", 0.5, u"0.50"},
        {u"#.000", -12.0626, u"-12.063"},
        {u"000", 7, u"007"},
        {u"000", 7.6, u"007"},
        {u"000", 1234, u"1234"},
        {u"00.#", 9.99999999999, u"10"},
        {u"#", 12.75, u"12"},
        // Huge numbers keep their digits.
        {u"#", 1e20, u"100000000000000000000"},
        {u"000", 5e9, u"5000000000"},
        {u"0", 4294967295.0, u"4294967295"},
        {u"0", -4294967296.0, u"-4294967296"},
        // Radixes.
        {u"#,,,16", 255, u"FF"},
        {u"#,,,16s", 255, u"ff"},
        {u"0000,,,16", 4095, u"0FFF"},
        {u"#,,,16", -255, u"-FF"},
        {u"#.#,,,16", 2.5, u"2.0"},
        {u"#.00,,,16", 255, u"FF.00"},
        {u"#,,,16", 5e9, u"12A05F200"},
        {u"#,,,16", 0, u"0"},
        {u"00000000,,,2", 5, u"00000101"},
        {u"#,,,8", 8, u"10"},
        // Clamping in "TYPING" mode only; Max first, then Min.
        {u"#,0,100", 150, u"100"},
        {u"#,0,100", -5, u"0"},
        {u"#,,100", 150, u"100"},
        {u"#,0,100,10,F,ENTER", 150, u"150"},
        {u"#,100,0", 50, u"100"},
        // Grouping.
        {u"#,,,10,F,,,T", 1234567, u"1,234,567"},
        {u"#,,,10,F,,,T", -1234567, u"-1,234,567"},
        {u"#.#,,,10,F,,,T", 1234.5, u"1,234.5"},
        {u"#,,,10,F,,,T", 999, u"999"},
        {u"#,,,2,F,,,T", 8, u"1,000"},
        {u"#,,,16,F,,,T", 65535, u"FFFF"},
        // No digits to take apart.
        {u"#.#", std::numeric_limits<double>::infinity(), u"inf"},
        {u"000.00,,,16", -std::numeric_limits<double>::infinity(), u"-inf"},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(Utf8(c.setting) + " | " + std::to_string(c.value));
        EXPECT_EQ(Utf8(Made(c.setting).FormatValue(c.value)), Utf8(c.text));
    }
    const String nan = Made(u"#.#").FormatValue(std::nan(""));
    EXPECT_EQ(Utf8(nan), Utf8(CQGlobal::DoubleToString(std::nan(""))));
}

struct FormatCase {
    const char16_t* setting;
    const char16_t* input;
    const char16_t* text;
};

TEST(TextFormatValue, FormatReadsThenWrites) {
    const FormatCase cases[] = {
        {u"#,,,10,T", u"", u""},
        {u"#", u"", u"0"},
        {u"0.00", u"", u"0.00"},
        {u"#.#", u"2.50", u"2.5"},
        {u"#,,,10,F,,,T", u"1,234,567", u"1,234,567"},
        {u"#", u"1,234", u"1"},  // commas only go with grouping
        {u"#,,,16", u"ff", u"FF"},
        {u"#,,,16", u"-ff", u"-FF"},
        {u"#,0,100", u"150", u"100"},
        {u"#", u"abc", u"0"},
        {u"v2:", u"", u""},
        {u"v2:", u"12.50", u"12.5"},
        {u"v2:", u"abc", u"0"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(Utf8(c.setting) + " | " + Utf8(c.input));
        EXPECT_EQ(Utf8(Made(c.setting).Format(c.input)), Utf8(c.text));
    }
}

// ---- Typing refusals and owner queries

struct TypingCase {
    const char16_t* setting;
    const char16_t* input;
    bool refused;
};

TEST(TextFormatTyping, RefusesOnlyWithBothLimitsInTypingMode) {
    const TypingCase cases[] = {
        {u"#,0,100", u"150", true},
        {u"#,0,100", u"-1", true},
        {u"#,0,100", u"50", false},
        {u"#,0,100", u"100", false},
        {u"#,0,100", u"", false},
        {u"#,10,100", u"5", true},  // a first digit below the minimum is refused at once
        {u"#,10", u"5", false},
        {u"#,,10", u"50", false},
        {u"#,0,100,10,F,ENTER", u"150", false},
        {u"#,0,255,16", u"100", true},
        {u"#,0,255,16", u"ff", false},
        {u"v2:,0,100", u"150", false},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(Utf8(c.setting) + " | " + Utf8(c.input));
        EXPECT_EQ(Made(c.setting).RejectsWhileTyping(c.input), c.refused);
    }
}

TEST(TextFormatOwner, CommitAndMessageQueriesByKind) {
    struct Case {
        const char16_t* setting;
        bool validatesOnCommit;
        bool showsMessage;
    } cases[] = {
        {u"", true, false},
        {u"v2:2,0,10", true, false},
        {u"#,0,10", false, false},
        {u"#,0,10,10,F,ENTER", true, false},
        {u"#,0,10,10,F,TYPING,EN", false, true},
        {u"#,0,10,10,F,ENTER,T", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.setting));
        CNTextFormat f = Made(c.setting);
        EXPECT_EQ(f.ValidatesOnCommit(), c.validatesOnCommit);
        EXPECT_EQ(f.ShowsMessage(), c.showsMessage);
    }
    // V2 writes no message, and GetMessage answers only for V1.
    CNTextFormat f = Made(u"#,0,10,10,F,ENTER,EN");
    EXPECT_FALSE(f.Check(u"11"));
    f.Set(u"v2:,0,10");
    EXPECT_FALSE(f.Check(u"11"));
    EXPECT_EQ(Utf8(f.GetMessage()), "");
}

TEST(TextFormatOwner, UnknownKindAnswersNegatively) {
    CNTextFormat f = Made(u"#,0,10,10,T,ENTER,EN");
    f.Kind = 7;
    EXPECT_FALSE(f.Check(u"5"));
    EXPECT_FALSE(f.Check(u""));
    EXPECT_EQ(f.GetNumber(u"5"), 0.0);
    EXPECT_EQ(Utf8(f.Format(u"5")), "");
    EXPECT_EQ(Utf8(f.FormatValue(5)), "");
    EXPECT_FALSE(f.ValidatesOnCommit());
    EXPECT_FALSE(f.ShowsMessage());
    EXPECT_EQ(Utf8(f.GetMessage()), "");
    EXPECT_FALSE(f.RejectsWhileTyping(u"50"));
}

// ---- Digit tests

TEST(TextFormatDigits, IsDigitOfRadixByClass) {
    // Columns: radix 2, 8, 10, 16, then radixes that are not taken.
    const int32_t radixes[] = {2, 8, 10, 16, 3, 0, 17, -1, 36};
    struct Case {
        char16_t ch;
        bool digit[4];
    } cases[] = {
        {u'0', {true, true, true, true}},          {u'1', {true, true, true, true}},
        {u'2', {false, true, true, true}},         {u'7', {false, true, true, true}},
        {u'8', {false, false, true, true}},        {u'9', {false, false, true, true}},
        {u'a', {false, false, false, true}},       {u'F', {false, false, false, true}},
        {u'g', {false, false, false, false}},      {u'-', {false, false, false, false}},
        {u'.', {false, false, false, false}},      {u',', {false, false, false, false}},
        {u'\uFF11', {false, false, false, false}},  // a full-width one is not read as a digit
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < std::size(radixes); ++i) {
            SCOPED_TRACE(std::to_string(c.ch) + " radix " + std::to_string(radixes[i]));
            EXPECT_EQ(CNTextFormat::IsDigitOfRadix(c.ch, radixes[i]), i < 4 && c.digit[i]);
            EXPECT_EQ(IsDigitOfRadix(c.ch, radixes[i]), i < 4 && c.digit[i]);
        }
    }
}

TEST(TextFormatDigits, HasDigitOfRadix) {
    struct Case {
        const char16_t* text;
        int32_t radix;
        bool has;
    } cases[] = {
        {u"", 10, false},  {u"-", 10, false}, {u"-1", 2, true},  {u"-2", 2, false},
        {u"89", 8, false}, {u"x7", 8, true},  {u"ab", 16, true}, {u"xyz", 16, false},
        {u"1", 3, false},  {u"1", 0, false},  {u"a", 10, false}, {u"..5", 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text) + " radix " + std::to_string(c.radix));
        EXPECT_EQ(CNTextFormat::HasDigitOfRadix(c.text, c.radix), c.has);
        EXPECT_EQ(HasDigitOfRadix(c.text, c.radix), c.has);
    }
}

// ---- V2 against a real number-format table

class TextFormatV2Table : public ::testing::Test {
protected:
    void SetUp() override {
        m_table.LoadNumberFormats(
            u"[@NUMBER]\nBase=10\nDecimalPlaces=-1\nDecimalSymbol=.\nSeparator=0\n"
            u"[@HEX]\nBase=16\nDecimalPlaces=0\n");
    }
    CNTextFormat Attached(std::u16string_view setting) {
        CNTextFormat f;
        f.V2.Formats = &m_table;
        f.Set(setting);
        return f;
    }
    String Expected(std::u16string_view name, double value, int32_t decimals) {
        String out;
        m_table.FormatNumberByName(out, name, util::NumberFormatOps::kQualityGood, false, value,
                                   util::NumberFormatOps::kStatusByQuality, decimals);
        return out;
    }

    util::NumberFormatOps::NUMBERFORMATTABLE m_table;
};

TEST_F(TextFormatV2Table, ChecksEmptyDigitsAndLimits) {
    CNTextFormat f = Attached(u"v2:2,0,0x7FFF,@NUMBER");
    EXPECT_FALSE(f.Check(u""));
    EXPECT_FALSE(f.Check(u"abc"));
    EXPECT_FALSE(f.Check(u"-"));
    EXPECT_TRUE(f.Check(u"0"));
    EXPECT_TRUE(f.Check(u"32767"));
    EXPECT_FALSE(f.Check(u"32768"));
    EXPECT_FALSE(f.Check(u"-1"));
    // Without limits the empty and digitless texts are still refused.
    CNTextFormat open = Attached(u"");
    EXPECT_FALSE(open.Check(u""));
    EXPECT_FALSE(open.Check(u"x"));
    EXPECT_TRUE(open.Check(u"-12345678901234567890"));
}

TEST_F(TextFormatV2Table, RadixComesFromTheNamedFormat) {
    CNTextFormat hex = Attached(u"v2:,0,255,@HEX");
    int32_t status = 0;
    EXPECT_EQ(hex.GetNumber(u"FF"), m_table.ParseNumberByName(u"@HEX", u"FF", status));
    EXPECT_EQ(hex.GetNumber(u"FF"), 255);
    EXPECT_TRUE(hex.Check(u"ab"));
    EXPECT_FALSE(hex.Check(u"100"));
    EXPECT_FALSE(hex.Check(u"zz"));
    // An unknown name or no table: radix 10.
    CNTextFormat unknown = Attached(u"v2:,,,@NOPE");
    EXPECT_FALSE(unknown.Check(u"ff"));
    CNTextFormat loose;
    loose.Set(u"v2:,,,@HEX");
    EXPECT_FALSE(loose.Check(u"ff"));
    EXPECT_TRUE(loose.Check(u"12"));
}

TEST_F(TextFormatV2Table, WritesThroughTheTable) {
    CNTextFormat f = Attached(u"v2:2");
    EXPECT_EQ(Utf8(f.FormatValue(3.14159)), Utf8(Expected(u"@NUMBER", 3.14159, 2)));
    EXPECT_FALSE(f.FormatValue(3.14159).IsEmpty());
    EXPECT_EQ(Utf8(f.Format(u"3.14159")), Utf8(Expected(u"@NUMBER", 3.14159, 2)));
    EXPECT_EQ(Utf8(f.Format(u"")), "");
    EXPECT_EQ(Utf8(Attached(u"").FormatValue(2.5)), Utf8(Expected(u"@NUMBER", 2.5, -1)));
    EXPECT_EQ(Utf8(Attached(u"v2:,,,@HEX").FormatValue(255)), Utf8(Expected(u"@HEX", 255, -1)));
    EXPECT_EQ(Utf8(Attached(u"v2:,,,@NOPE").FormatValue(255)), "");
    // Without a table the shortest decimal text.
    CNTextFormat loose;
    loose.Set(u"v2:2");
    EXPECT_EQ(Utf8(loose.FormatValue(3.14159)), "3.14159");
}

}  // namespace
