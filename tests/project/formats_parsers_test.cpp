// The format objects: blink texts, number and date-time reference texts against the real format
// tables, the parts texts, property access with and without a chosen format, the
// user-format-name tests, and the script methods (selecting a number format by reference, the
// user format list, taking a blink text apart and joining it again, names not taken).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/value.h"
#include "project/format_parsers.h"
#include "util/global.h"

namespace {

using platform::String;

template <typename T>
struct Held {
    T* object;
    ~Held() { object->Release(); }
    T* operator->() const { return object; }
};

String Text(CNObject* object, std::u16string_view name) {
    CNValue value;
    EXPECT_TRUE(object->GetProperty(name, value)) << std::string(name.begin(), name.end());
    return value.GetText(0);
}

// Calls the method with the texts as arguments (the first at the back, as scripts pass them);
// "<declined>" when the object does not take the call, else the result's text.
std::string Call(CNObject* object, std::u16string_view method, std::vector<CNValue> arguments = {},
                 CNValue* resultOut = nullptr) {
    CNValue::ArgumentList list;
    for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) list.push_back(&*it);
    CNValue result(u"untouched");
    if (!object->CallMethod(method, list, result)) return "<declined>";
    if (resultOut) *resultOut = result;
    return result.GetText(0).ToUtf8();
}

// ---- Blink formats

TEST(BlinkFormatParser, WritesItsThreeSettingsAsOneText) {
    struct Case {
        const char16_t* interval;
        const char16_t* color1;
        const char16_t* color2;
        const char16_t* text;
    };
    const Case cases[] = {
        {u"500", u"#FF0000", u"AUTO", u"500,#FF0000"},
        {u"500", u"#FF0000", u"#0000FF", u"500,#FF0000,#0000FF"},
        {u"", u"#FF0000", u"#0000FF", u"#FF0000"},  // no interval: the first colour alone
        {u"", u"", u"", u""},
        {u"500", u"#FF0000", u"", u"500,#FF0000,"},
        {u"500", u"#FF0000", u"auto", u"500,#FF0000,auto"},  // "AUTO" compares with case
    };
    for (const Case& c : cases) {
        Held<CNPBlinkFormatParser> parser{new CNPBlinkFormatParser()};
        EXPECT_TRUE(parser->SetProperty(u"Interval", CNValue(c.interval)));
        EXPECT_TRUE(parser->SetProperty(u"Color1", CNValue(c.color1)));
        EXPECT_TRUE(parser->SetProperty(u"Color2", CNValue(c.color2)));
        EXPECT_EQ(parser->GetFormatText(), c.text) << std::u16string(c.text).size();
        EXPECT_EQ(Text(parser.object, u"Interval"), c.interval);
        EXPECT_EQ(Text(parser.object, u"Color2"), c.color2);
    }
}

TEST(BlinkFormatParser, KnowsOnlyItsOwnNamesInExactCase) {
    Held<CNPBlinkFormatParser> parser{new CNPBlinkFormatParser()};
    EXPECT_EQ(parser->GetClassName(), u"BlinkFormatParser");
    EXPECT_EQ(parser->GetPropertyCount(), 0);
    ASSERT_TRUE(parser->SetProperty(u"Interval", CNValue(u"250")));

    EXPECT_FALSE(parser->SetProperty(u"interval", CNValue(u"999")));
    EXPECT_FALSE(parser->SetProperty(u"Name", CNValue(u"x")));
    EXPECT_EQ(Text(parser.object, u"Interval"), u"250");

    CNValue untouched(u"keep");
    EXPECT_FALSE(parser->GetProperty(u"Color3", untouched));
    EXPECT_EQ(untouched.GetText(0), u"keep");

    // A number is stored as its text; a value without content empties the field.
    ASSERT_TRUE(parser->SetProperty(u"Color1", CNValue(1000.0)));
    EXPECT_EQ(Text(parser.object, u"Color1"), u"1000");
    ASSERT_TRUE(parser->SetProperty(u"Color1", CNValue()));
    EXPECT_EQ(Text(parser.object, u"Color1"), u"");

    parser->Empty();
    EXPECT_EQ(Text(parser.object, u"Interval"), u"");
    EXPECT_EQ(parser->GetFormatText(), u"");
}

// ---- Format names

TEST(FormatNames, TellUserNamesFromBuiltInOnesWithCase) {
    struct Case {
        const char16_t* name;
        bool userNumber;
        bool userDateTime;
    };
    const Case cases[] = {
        {u"@NUMBER", false, true}, {u"@ISO", false, false},    {u"@ANSI", false, true}, {u"@LOCALE", false, false},
        {u"@BIN", false, true},    {u"@OCT", false, true},     {u"@HEX", false, true},  {u"@DATETIME", true, false},
        {u"@number", true, true},  {u"@datetime", true, true}, {u"@KWH", true, true},   {u"", true, true},
        {u"@HEX ", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsUserNumberFormatName(c.name), c.userNumber) << String(c.name).ToUtf8();
        EXPECT_EQ(IsUserDateTimeFormatName(c.name), c.userDateTime) << String(c.name).ToUtf8();
    }
}

// ---- Number formats

class NumberFormatParserTest : public ::testing::Test {
protected:
    // The built-in formats, as the main frame loads them; the instance's text is put back after.
    void SetUp() override {
        m_savedBuiltin = CQGlobal::Instance().m_builtinNumberFormats;
        ASSERT_TRUE(CQGlobal::LoadTextResource(util::kNumberFormatsTextId, CQGlobal::kTextFileType,
                                               CQGlobal::Instance().m_builtinNumberFormats));
        m_table.LoadNumberFormats(u"");
    }
    void TearDown() override { CQGlobal::Instance().m_builtinNumberFormats = m_savedBuiltin; }

    // A parser editing a copy of the named format.
    CNPNumberFormatParser* Choose(std::u16string_view name) {
        auto* parser = new CNPNumberFormatParser(&m_table);
        const auto* base = m_table.GetNumberFormat(name);
        EXPECT_NE(base, nullptr);
        if (base) parser->SetFormat(std::make_unique<CNPNumberFormatParser::NUMBERFORMAT>(*base), name, u"NUMBER");
        return parser;
    }

    String m_savedBuiltin;
    CNPNumberFormatParser::NUMBERFORMATTABLE m_table;
};

TEST_F(NumberFormatParserTest, AnUnchangedFormatWritesItsBaseNameAlone) {
    Held<CNPNumberFormatParser> parser{Choose(u"@NUMBER")};
    EXPECT_EQ(parser->GetFormatText(), u"@NUMBER");
    Held<CNPNumberFormatParser> hex{Choose(u"@HEX")};
    EXPECT_EQ(hex->GetFormatText(), u"@HEX");
}

TEST_F(NumberFormatParserTest, ChangedKeysWriteAReferenceThatReadsBackToTheSameRecord) {
    struct Case {
        const char16_t* key;
        const char16_t* value;
        const char16_t* readBack;  // the key's text as the record writes it
        const char16_t* text;
    };
    const Case cases[] = {
        {u"DecimalPlaces", u"2", u"2", u"@NUMBER.2"},
        {u"D", u"3", u"3", u"@NUMBER.3"},
        {u"Footer", u" kWh", u"$SPkWh", u"@NUMBER<Footer=$SPkWh>"},
        {u"Separator", u"1", u"T", u"@NUMBER.S"},
        {u"H", u"<&>", u"<&>", u"@NUMBER<Header=<&>>"},
        {u"NegativeSign", u"\u25B2", u"\u25B2", u"@NUMBER<NegativeSign=\u25B2>"},
    };
    for (const Case& c : cases) {
        Held<CNPNumberFormatParser> parser{Choose(u"@NUMBER")};
        ASSERT_TRUE(parser->SetProperty(c.key, CNValue(c.value))) << String(c.key).ToUtf8();
        EXPECT_EQ(Text(parser.object, c.key), c.readBack) << String(c.key).ToUtf8();
        const String text = parser->GetFormatText();
        EXPECT_EQ(text, c.text) << text.ToUtf8();
        const auto* readBack = m_table.GetNumberFormat(text.view());
        ASSERT_NE(readBack, nullptr) << text.ToUtf8();
        EXPECT_TRUE(*readBack == *parser->GetRecord()) << text.ToUtf8();
    }
}

TEST_F(NumberFormatParserTest, WithoutAFormatEverythingIsAcceptedAndNothingChanges) {
    Held<CNPNumberFormatParser> parser{new CNPNumberFormatParser(&m_table)};
    EXPECT_TRUE(parser->SetProperty(u"DecimalPlaces", CNValue(u"2")));
    EXPECT_TRUE(parser->SetProperty(u"NoSuchKey", CNValue(u"2")));
    CNValue untouched(u"keep");
    EXPECT_TRUE(parser->GetProperty(u"DecimalPlaces", untouched));
    EXPECT_EQ(untouched.GetText(0), u"keep");
    EXPECT_EQ(parser->GetFormatText(), u"");
}

TEST_F(NumberFormatParserTest, UnknownKeysAndUnknownBasesFail) {
    Held<CNPNumberFormatParser> parser{Choose(u"@NUMBER")};
    EXPECT_FALSE(parser->SetProperty(u"decimalplaces", CNValue(u"2")));
    CNValue untouched(u"keep");
    EXPECT_FALSE(parser->GetProperty(u"NoSuchKey", untouched));
    EXPECT_EQ(untouched.GetText(0), u"keep");

    // A base name the table does not resolve gives no text, whatever the record holds.
    parser->SetFormat(std::make_unique<CNPNumberFormatParser::NUMBERFORMAT>(), u"NUMBER", u"NUMBER");
    EXPECT_EQ(parser->GetFormatText(), u"");
    Held<CNPNumberFormatParser> noTable{new CNPNumberFormatParser(nullptr)};
    noTable->SetFormat(std::make_unique<CNPNumberFormatParser::NUMBERFORMAT>(), u"@NUMBER", u"NUMBER");
    EXPECT_EQ(noTable->GetFormatText(), u"");
}

// ---- Date-time formats

class DateTimeFormatParserTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedBuiltin = CQGlobal::Instance().m_builtinDateTimeFormats;
        ASSERT_TRUE(CQGlobal::LoadTextResource(util::kDateTimeFormatsTextId, CQGlobal::kTextFileType,
                                               CQGlobal::Instance().m_builtinDateTimeFormats));
        m_table.LoadDateTimeFormats(u"");
    }
    void TearDown() override { CQGlobal::Instance().m_builtinDateTimeFormats = m_savedBuiltin; }

    CNPDateTimeFormatParser* Choose(std::u16string_view name, std::u16string_view type = u"") {
        auto* parser = new CNPDateTimeFormatParser(&m_table);
        const auto* base = m_table.GetDateTimeFormat(name);
        EXPECT_NE(base, nullptr);
        if (base) parser->SetFormat(std::make_unique<CNPDateTimeFormatParser::DATETIMEFORMAT>(*base), name, type);
        return parser;
    }

    String m_savedBuiltin;
    CNPDateTimeFormatParser::DATETIMEFORMATTABLE m_table;
};

TEST_F(DateTimeFormatParserTest, PartsFromTextAndBack) {
    struct Case {
        const char16_t* text;
        std::vector<std::u16string> parts;  // each record's own text
        const char16_t* partsText;
    };
    const Case cases[] = {
        {u"D", {u".%Ymd"}, u".D"},
        {u"T", {u".%HMS"}, u".T"},
        {u"", {u".%YmdHMS"}, u""},
        {u"DT", {u".%YmdHMS"}, u""},
        {u"%Ymd.%HMS", {u".%Ymd", u".%HMS"}, u".%Ymd.%HMS"},
        {u"%Y", {u".%Y"}, u".%Y"},
        {u"[at ].%HM", {u".[at ]", u".%HM"}, u".[at ].%HM"},
        {u"d", {u".d"}, u".d"},  // the short names compare with case
    };
    for (const Case& c : cases) {
        Held<CNPDateTimeFormatParser> parser{new CNPDateTimeFormatParser(&m_table)};
        parser->SetPartsFromText(u"%HM");  // replaced, not added to
        parser->SetPartsFromText(c.text);
        ASSERT_EQ(parser->GetParts().size(), c.parts.size()) << String(c.text).ToUtf8();
        for (size_t i = 0; i < c.parts.size(); ++i) {
            String piece;
            parser->GetParts()[i].GetFormat(piece);
            EXPECT_EQ(piece, String(c.parts[i])) << String(c.text).ToUtf8() << " part " << i;
        }
        EXPECT_EQ(parser->GetPartsText(), c.partsText) << String(c.text).ToUtf8();
    }
}

TEST_F(DateTimeFormatParserTest, FormatTextByType) {
    Held<CNPDateTimeFormatParser> parser{Choose(u"@DATETIME")};
    ASSERT_TRUE(parser->IsAcceptOption());
    parser->SetPartsFromText(u"D");
    EXPECT_EQ(parser->GetFormatText(), u"@DATETIME.D");
    parser->SetPartsFromText(u"");
    EXPECT_EQ(parser->GetFormatText(), u"@DATETIME");
    parser->SetPartsFromText(u"%Y.[x]");
    EXPECT_EQ(parser->GetFormatText(), u"@DATETIME.%Y.[x]");

    // A zone that differs from the base follows in angle brackets.
    ASSERT_TRUE(parser->SetProperty(u"TimeZone", CNValue(u"Tokyo Standard Time")));
    EXPECT_EQ(parser->GetFormatText(), u"@DATETIME.%Y.[x]<TZ=Tokyo Standard Time>");

    // A free format writes its pattern in brackets instead of name and parts.
    parser->SetFormat(std::make_unique<CNPDateTimeFormatParser::DATETIMEFORMAT>(*parser->GetRecord()), u"@DATETIME",
                      u"FREE");
    parser->SetFreeFormat(u"%H:%M");
    EXPECT_EQ(parser->GetFormatText(), u"@[%H:%M]<TZ=Tokyo Standard Time>");

    // Without Base and date patterns the parts do not count.
    auto bare = std::make_unique<CNPDateTimeFormatParser::DATETIMEFORMAT>(*parser->GetRecord());
    bare->Base.Empty();
    bare->LocaleDatePattern.Empty();
    parser->SetFormat(std::move(bare), u"@DATETIME", u"");
    EXPECT_FALSE(parser->IsAcceptOption());
    EXPECT_EQ(parser->GetFormatText(), u"@DATETIME<TZ=Tokyo Standard Time>");

    parser->SetFormat(std::make_unique<CNPDateTimeFormatParser::DATETIMEFORMAT>(), u"NOFORMAT", u"");
    EXPECT_EQ(parser->GetFormatText(), u"");
}

TEST_F(DateTimeFormatParserTest, OptionKeysAddressTheFirstPart) {
    Held<CNPDateTimeFormatParser> parser{Choose(u"@DATETIME")};
    // No parts yet: option keys are accepted and change nothing.
    EXPECT_TRUE(parser->SetProperty(u"optYear", CNValue(u"y")));
    CNValue untouched(u"keep");
    EXPECT_TRUE(parser->GetProperty(u"optYear", untouched));
    EXPECT_EQ(untouched.GetText(0), u"keep");

    parser->SetPartsFromText(u"%Ymd.%HMS");
    ASSERT_TRUE(parser->SetProperty(u"optYear", CNValue(u"y")));
    EXPECT_EQ(Text(parser.object, u"optYear"), u"y");
    EXPECT_EQ(parser->GetParts()[0].Year, u"y");
    EXPECT_EQ(parser->GetParts()[1].Year, u"");
    EXPECT_EQ(parser->GetPartsText(), u".%ymd.%HMS");
    EXPECT_FALSE(parser->SetProperty(u"optNoSuchKey", CNValue(u"1")));
    EXPECT_FALSE(parser->GetProperty(u"optNoSuchKey", untouched));
    // "Opt" is not the prefix: it goes to the record, which does not know it.
    EXPECT_FALSE(parser->SetProperty(u"OptYear", CNValue(u"y")));

    // Record keys.
    ASSERT_TRUE(parser->SetProperty(u"DTSep", CNValue(u"T")));
    EXPECT_EQ(Text(parser.object, u"DTSep"), u"T");
    EXPECT_FALSE(parser->GetProperty(u"NoSuchKey", untouched));
    EXPECT_EQ(untouched.GetText(0), u"keep");
}

TEST_F(DateTimeFormatParserTest, ResetForgetsTheFormat) {
    Held<CNPDateTimeFormatParser> parser{Choose(u"@DATETIME", u"FREE")};
    parser->SetFreeFormat(u"%H");
    parser->SetPartsFromText(u"D");
    parser->Reset();
    EXPECT_EQ(parser->GetRecord(), nullptr);
    EXPECT_EQ(parser->GetType(), u"");
    EXPECT_EQ(parser->GetBaseFormatName(), u"");
    EXPECT_EQ(parser->GetFreeFormat(), u"");
    EXPECT_TRUE(parser->GetParts().empty());
    EXPECT_FALSE(parser->IsAcceptOption());
    EXPECT_EQ(parser->GetFormatText(), u"");
    // Without a record every set is taken and lost.
    EXPECT_TRUE(parser->SetProperty(u"NoSuchKey", CNValue(u"1")));
    EXPECT_TRUE(parser->SetProperty(u"optYear", CNValue(u"1")));
}

// ---- Script methods of the number format object

// The built-in formats and two of the project's own.
class NumberFormatMethods : public NumberFormatParserTest {
protected:
    void SetUp() override {
        NumberFormatParserTest::SetUp();
        m_table.LoadNumberFormats(u"[@KWH]\nFooter=kWh\n[@AMP]\nDecimalPlaces=1\n");
    }
    void TearDown() override {
        SetNumberFormatLocaleTest(nullptr);
        NumberFormatParserTest::TearDown();
    }
};

TEST_F(NumberFormatMethods, SelectingAReferenceSetsTypeBaseAndText) {
    // Locale formats are told by the system's locale list; this one knows "xx-YY" only.
    SetNumberFormatLocaleTest([](std::u16string_view name) { return name == u"xx-YY"; });
    struct Case {
        const char16_t* reference;
        const char* type;
        const char* base;
        const char* formatName;
    };
    const Case cases[] = {
        {u"USER", "DEC", "@NUMBER", "@NUMBER"},
        {u"", "DEC", "@NUMBER", "@NUMBER"},
        {u"@NUMBER.2", "DEC", "@NUMBER", "@NUMBER.2"},
        {u"@HEX", "HEX", "@HEX", "@HEX"},
        {u"@BIN", "BIN", "@BIN", "@BIN"},
        {u"@OCT<Footer=o>", "OCT", "@OCT", "@OCT<Footer=o>"},
        {u"@ISO", "DEC", "@ISO", "@ISO"},
        {u"@ANSI", "DEC", "@ANSI", "@ANSI"},
        {u"@KWH", "USER", "@KWH", "@KWH"},
        {u"@KWH.3", "USER", "@KWH", "@KWH.3"},
        // Not in the table: the default record under "@NUMBER".
        {u"@NOSUCH.2", "DEC", "@NUMBER", "@NUMBER"},
        {u"user", "DEC", "@NUMBER", "@NUMBER"},  // "USER" compares with case: not found either
    };
    Held<CNPNumberFormatParser> parser{new CNPNumberFormatParser(&m_table)};
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.reference).ToUtf8());
        EXPECT_EQ(Call(parser.object, u"SetFormatName", {CNValue(c.reference)}), "untouched");
        EXPECT_EQ(Call(parser.object, u"GetType"), c.type);
        EXPECT_EQ(Call(parser.object, u"GetBaseFormatName"), c.base);
        EXPECT_EQ(Call(parser.object, u"GetBaseFormat"), c.base);
        EXPECT_EQ(Call(parser.object, u"GetFormatName"), c.formatName);
        EXPECT_EQ(Call(parser.object, u"GetFormat"), c.formatName);
    }
    // "SetFormat" is the same method; the record is the parser's own copy, edited by key.
    EXPECT_EQ(Call(parser.object, u"SetFormat", {CNValue(u"@NUMBER")}), "untouched");
    ASSERT_TRUE(parser->SetProperty(u"DecimalPlaces", CNValue(u"3")));
    EXPECT_EQ(Call(parser.object, u"GetFormatName"), "@NUMBER.3");
    EXPECT_EQ(m_table.GetNumberFormat(u"@NUMBER")->DecimalPlaces, -1);
}

TEST_F(NumberFormatMethods, LocaleFormatsAreTypedByTheLocaleList) {
    SetNumberFormatLocaleTest([](std::u16string_view name) { return name == u"de-DE"; });
    Held<CNPNumberFormatParser> parser{new CNPNumberFormatParser(&m_table)};
    Call(parser.object, u"SetFormatName", {CNValue(u"@de-DE")});
    ASSERT_EQ(Call(parser.object, u"GetBaseFormatName"), "@de-DE");
    EXPECT_EQ(Call(parser.object, u"GetType"), "LCID");
    EXPECT_EQ(Call(parser.object, u"GetFormatName"), "@de-DE");

    // The built-in test asks the platform's own locale list.
    SetNumberFormatLocaleTest(nullptr);
    Call(parser.object, u"SetFormatName", {CNValue(u"@en-US")});
    ASSERT_EQ(Call(parser.object, u"GetBaseFormatName"), "@en-US");
    EXPECT_EQ(Call(parser.object, u"GetType"), "LCID");
}

TEST_F(NumberFormatMethods, BeforeASelectionAndWithoutATable) {
    Held<CNPNumberFormatParser> parser{new CNPNumberFormatParser(&m_table)};
    EXPECT_EQ(parser->GetClassName(), u"NumberFormatParser");
    EXPECT_EQ(Call(parser.object, u"GetFormatName"), "");
    EXPECT_EQ(Call(parser.object, u"GetType"), "");
    EXPECT_EQ(Call(parser.object, u"GetBaseFormatName"), "");

    Held<CNPNumberFormatParser> noTable{new CNPNumberFormatParser(nullptr)};
    EXPECT_EQ(Call(noTable.object, u"SetFormatName", {CNValue(u"@HEX")}), "untouched");
    EXPECT_EQ(Call(noTable.object, u"GetType"), "");
    EXPECT_EQ(noTable->GetRecord(), nullptr);
    CNValue names;
    EXPECT_EQ(Call(noTable.object, u"GetUserFormatNames", {}, &names), "");
    EXPECT_TRUE(names.IsEmpty());
}

TEST_F(NumberFormatMethods, UserFormatNamesInNameOrder) {
    Held<CNPNumberFormatParser> parser{new CNPNumberFormatParser(&m_table)};
    for (const char16_t* method : {u"GetUserFormatNames", u"GetUserFormats"}) {
        CNValue names;
        Call(parser.object, method, {}, &names);
        ASSERT_EQ(names.GetDimensionCount(), 1);
        ASSERT_EQ(names.GetElementCount(), 2u);
        EXPECT_EQ(names.GetText(0), u"@AMP");
        EXPECT_EQ(names.GetText(1), u"@KWH");
    }
    // Only built-in formats: an empty list.
    m_table.LoadNumberFormats(u"");
    CNValue names;
    Call(parser.object, u"GetUserFormatNames", {}, &names);
    EXPECT_TRUE(names.IsEmpty());
}

TEST_F(NumberFormatMethods, NamesNotTakenAreDeclined) {
    Held<CNPNumberFormatParser> parser{new CNPNumberFormatParser(&m_table)};
    for (const char16_t* method : {u"gettype", u"GetName", u"SetBlinkFormat", u"Release", u""})
        EXPECT_EQ(Call(parser.object, method, {CNValue(u"@HEX")}), "<declined>") << String(method).ToUtf8();
    // A selection needs its reference.
    EXPECT_EQ(Call(parser.object, u"SetFormatName"), "<declined>");
    EXPECT_EQ(Call(parser.object, u"GetType"), "");
}

// ---- Script methods of the blink format object

TEST(BlinkFormatMethods, SplitsAndJoinsTheText) {
    struct Case {
        const char16_t* text;
        const char* interval;
        const char* color1;
        const char* color2;
        const char* joined;
    };
    const Case cases[] = {
        {u"500,#FF0000", "500", "#FF0000", "AUTO", "500,#FF0000"},
        {u"500,#FF0000,#0000FF", "500", "#FF0000", "#0000FF", "500,#FF0000,#0000FF"},
        {u"500,#FF0000,#0000FF,#00FF00", "500", "#FF0000", "#0000FF", "500,#FF0000,#0000FF"},
        {u"#FF0000", "", "#FF0000", "", "#FF0000"},
        {u"", "", "", "", ""},
        {u"500,", "500", "", "AUTO", "500,"},
        {u"500,\"@A,B\",AUTO", "500", "@A,B", "AUTO", "500,@A,B"},
        // Every comma quoted: one colour, as without a comma.
        {u"\"@A,B\"", "", "@A,B", "", "@A,B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.text).ToUtf8());
        Held<CNPBlinkFormatParser> parser{new CNPBlinkFormatParser()};
        // What was there before goes first.
        ASSERT_TRUE(parser->SetProperty(u"Color2", CNValue(u"#123456")));
        ASSERT_TRUE(parser->SetProperty(u"Interval", CNValue(u"9")));
        EXPECT_EQ(Call(parser.object, u"SetBlinkFormat", {CNValue(c.text)}), "untouched");
        CNValue value;
        ASSERT_TRUE(parser->GetProperty(u"Interval", value));
        EXPECT_EQ(value.GetText(0).ToUtf8(), c.interval);
        ASSERT_TRUE(parser->GetProperty(u"Color1", value));
        EXPECT_EQ(value.GetText(0).ToUtf8(), c.color1);
        ASSERT_TRUE(parser->GetProperty(u"Color2", value));
        EXPECT_EQ(value.GetText(0).ToUtf8(), c.color2);
        EXPECT_EQ(Call(parser.object, u"GetBlinkFormat"), c.joined);
    }
}

TEST(BlinkFormatMethods, TakesItsArgumentAsTextAndDeclinesOtherNames) {
    Held<CNPBlinkFormatParser> parser{new CNPBlinkFormatParser()};
    Call(parser.object, u"SetBlinkFormat", {CNValue(1000.0)});
    EXPECT_EQ(Call(parser.object, u"GetBlinkFormat"), "1000");
    for (const char16_t* method : {u"setblinkformat", u"GetFormat", u"GetType"})
        EXPECT_EQ(Call(parser.object, method, {CNValue(u"1,2")}), "<declined>") << String(method).ToUtf8();
    EXPECT_EQ(Call(parser.object, u"SetBlinkFormat"), "<declined>");
    EXPECT_EQ(Call(parser.object, u"GetBlinkFormat"), "1000");
}

}  // namespace
