// The text, number-text and remainder built-ins called from scripts: texts mapped, cut and
// converted into the value a script assigns them to (the argument's own holder included), every
// kind of element, texts past the inline room, units outside ASCII, and remainders at the ends
// of the integer range, as statements and inside loops of numbers; the zone fields of times at
// a daylight-saving change, off the whole hour and at the end of the range.
#include <gtest/gtest.h>

#include <string>

#include "engine_test_support.h"
#include "support/scoped_env.h"

namespace {

using platform::String;

// The script's Run, called twice (the second call meets every kept site): its result's literal.
struct TextWorld : engine_test::FamilyWorld {
    explicit TextWorld(std::u16string_view mainScript) : FamilyWorld(u"", mainScript, u"") {}
    std::string Results() {
        std::string out = started ? "" : "not started\n";
        for (int round = 0; started && round < 2; ++round) {
            CNValue::ArgumentList none;
            CNValue result;
            out += impl->CallEventWithResult(main, u"Run", none, result) ? Describe(result) : std::string("failed");
            out += "\n";
        }
        return out + LogAndReports();
    }
};

struct ScriptCase {
    const char16_t* body;  // of Run()
    const char* result;    // the literal of what it returns
};

void ExpectEach(std::initializer_list<ScriptCase> cases) {
    for (const ScriptCase& c : cases) {
        const String script = String(u"function Run() {\n") + String(c.body) + String(u"\n}");
        TextWorld world(script.view());
        const std::string expected = std::string(c.result) + "\n" + c.result + "\n";
        EXPECT_EQ(world.Results(), expected) << script.ToUtf8();
    }
}

}  // namespace

TEST(TextBuiltinsFromScripts, CaseMappingsMapAsciiOnlyAndWriteIntoTheTarget) {
    ExpectEach({
        {u"return ::UpperStr(\"abC1\u00e9\");", "\"ABC1\u00e9\""},
        {u"return ::LowerStr(\"ABc1\u00c9\");", "\"abc1\u00c9\""},
        {u"return ::UpperStr(\"\");", "\"\""},
        {u"var t = \"x\U0001F600y\"; t = ::UpperStr(t); return ::CStr(::StrLen(t)) + \":\" + t;", "\"4:X\U0001F600Y\""},
        {u"var t = \"  a Text Longer Than The Inline Room  \"; t = ::UpperStr(::TrimLeftStr(t)); return t + \"|\";",
         "\"A TEXT LONGER THAN THE INLINE ROOM  |\""},
        {u"var t = \"Ab\"; t = ::LowerStr(t); t = ::UpperStr(t); return t;", "\"AB\""},
        {u"return ::UpperStr(2.5) + ::LowerStr(T);", "\"2.5t\""},
        {u"var a[3]; a[0] = \"xY\"; a[1] = 5; a[2] = \"a longer text Than the Inline Room\"; var b = ::UpperStr(a);"
         u" return b[0] + \"|\" + b[1] + \"|\" + b[2];",
         "\"XY|5|A LONGER TEXT THAN THE INLINE ROOM\""},
        // Texts on either side of the room a short text is mapped in, a longer one first.
        {u"var a[3]; a[0] = \"abcdefghijklmnopqrstuvwxyz0123456\"; a[1] = \"abcdefghijklmnopqrstuvwxyz012345\";"
         u" a[2] = \"q\"; var b = ::UpperStr(a); return b[0] + \"|\" + b[1] + \"|\" + b[2] + \"|\" + ::LowerStr(b[1]);",
         "\"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456|ABCDEFGHIJKLMNOPQRSTUVWXYZ012345|Q|abcdefghijklmnopqrstuvwxyz012345\""},
        {u"var s = \"\"; var names[2]; names[0] = \" pump\"; names[1] = \"Fan\";\n"
         u"for (var i = 0; i < 4; i++) { var t = ::LowerStr(::TrimLeftStr(names[::GetRemainder(i, 2)]));"
         u" s = s + ::LeftStr(t, 2) + ::RightStr(t, 1) + ::CStr(::StrLen(t)); }\nreturn s;",
         "\"pup4fan3pup4fan3\""},
    });
}

// The units on either side of each letter range, outside ASCII with a letter's low bits
// (U+00C1, U+0161, full-width A, U+8061) and a surrogate pair, at every place of a word of four.
TEST(TextBuiltinsFromScripts, CaseMappingsLeaveTheUnitsAroundTheLettersAsTheyAre) {
    ExpectEach({
        {u"return ::UpperStr(\"@AZ[`az{\") + \"|\" + ::LowerStr(\"@AZ[`az{\");", "\"@AZ[`AZ{|@az[`az{\""},
        {u"return ::UpperStr(\"a\u00e1\u0161\uff41\u8061b\U0001F600c\") + \"|\" + "
         u"::LowerStr(\"A\u00c1\u0160\uff21\u8041B\U0001F600C\");",
         "\"A\u00e1\u0161\uff41\u8061B\U0001F600C|a\u00c1\u0160\uff21\u8041b\U0001F600c\""},
        {u"var s = \"\"; var t = \"abcdefghi\"; for (var n = 0; n <= 9; n++) s = s + ::UpperStr(::LeftStr(t, n)) + "
         u"::LowerStr(::UpperStr(::RightStr(t, n))) + \",\"; return s;",
         "\",Ai,ABhi,ABCghi,ABCDfghi,ABCDEefghi,ABCDEFdefghi,ABCDEFGcdefghi,ABCDEFGHbcdefghi,ABCDEFGHIabcdefghi,\""},
    });
}

// A result that is its argument's whole text (already in the case, nothing trimmed, a cut past
// the end) is a text of its own: changing either afterwards leaves the other as it was, for a
// name and for an array's elements alike.
TEST(TextBuiltinsFromScripts, WholeTextResultsStayApartFromTheirArgument) {
    ExpectEach({
        {u"var a = \"ALREADY UPPER TEXT\"; var b = ::UpperStr(a); b = b + \"!\"; a = a + \"?\"; return a + \"|\" + b;",
         "\"ALREADY UPPER TEXT?|ALREADY UPPER TEXT!\""},
        {u"var a = \"nothing to trim\"; var p = ::TrimLeftStr(a); var q = ::TrimRightStr(a, \"x\");"
         u" var r = ::LeftStr(a, 99); var u = ::MidStr(a, 0); p = p + \"1\"; q = q + \"2\"; r = r + \"3\";"
         u" u = u + \"4\"; return a + \"|\" + p + \"|\" + q + \"|\" + r + \"|\" + u;",
         "\"nothing to trim|nothing to trim1|nothing to trim2|nothing to trim3|nothing to trim4\""},
        {u"var a[3]; a[0] = \"kept whole text\"; a[1] = \"  cut\"; a[2] = 12; var b = ::TrimLeftStr(a);"
         u" b[0] = b[0] + \"!\"; a[0] = a[0] + \"?\"; return a[0] + \"|\" + b[0] + \"|\" + b[1] + \"|\" + b[2];",
         "\"kept whole text?|kept whole text!|cut|12\""},
        {u"var t = \"a text that stays\"; t = ::TrimLeftStr(t); t = ::LowerStr(t); t = t + \".\"; return t;",
         "\"a text that stays.\""},
    });
}

// Searches that meet their first unit in every place of a word of four, false starts before the
// match (a unit apart from the sought one in its lowest bit only, right after it), a match at the end,
// parts as long as the text and longer, and units outside ASCII.
TEST(TextBuiltinsFromScripts, FindStrGivesTheFirstPlaceOfThePart) {
    ExpectEach({
        {u"var t = \"abcdefghijk\"; var s = \"\"; for (var i = 0; i < 11; i++) s = s + ::CStr(::FindStr(t, "
         u"::MidStr(t, i, 2))) + \",\"; return s;",
         "\"0,1,2,3,4,5,6,7,8,9,10,\""},
        {u"return ::CStr(::FindStr(\"AAB-AB-ABC\", \"ABC\")) + \"|\" + ::CStr(::FindStr(\"xxxxxxxxxyz\", \"yz\")) + "
         u"\"|\" + ::CStr(::FindStr(\"abAB\", \"ab\")) + \"|\" + ::CStr(::FindStr(\"abc\", \"abcd\")) + \"|\" + "
         u"::CStr(::FindStr(\"abcd\", \"abcd\")) + \"|\" + ::CStr(::FindStr(\"\", \"\")) + \"|\" + "
         u"::CStr(::FindStr(\"\", \"a\"));",
         "\"7|9|0|-1|0|0|-1\""},
        {u"return ::CStr(::FindStr(\"\u00e9\u00e9\u00ea\U0001F600\u00e9\u00ea\", \"\u00e9\u00ea\")) + \"|\" + "
         u"::CStr(::FindStr(\"a\U0001F600b\U0001F601\", \"\U0001F601\")) + \"|\" + "
         u"::CStr(::FindStr(\"A@A@xAB\", \"AB\"));",
         "\"1|4|5\""},
    });
}

TEST(TextBuiltinsFromScripts, CStrWritesEachKindsTextIntoTheTarget) {
    ExpectEach({
        {u"return ::CStr(-0.5) + \"|\" + ::CStr(1 / 3) + \"|\" + ::CStr(-0.000000001) + \"|\" + "
         u"::CStr(100000000000000000000);",
         "\"-0.5|0.33333333|0|100000000000000000000\""},
        {u"var s = 42; s = ::CStr(s); return s + s;", "\"4242\""},
        {u"var s = \"a text longer than the inline room\"; s = ::CStr(s); return s;",
         "\"a text longer than the inline room\""},
        {u"return ::CStr(T) + ::CStr(F);", "\"TF\""},
        {u"var t = \"\"; for (var i = 0; i < 12; i++) t = t + ::CStr(::GetRemainder(i, 10)) + \",\"; return t;",
         "\"0,1,2,3,4,5,6,7,8,9,0,1,\""},
    });
}

TEST(TextBuiltinsFromScripts, RemaindersAtTheEndsOfTheIntegerRange) {
    ExpectEach({
        {u"return ::CStr(::GetRemainder(7, 3)) + \"|\" + ::CStr(::GetRemainder(-7, 3)) + \"|\" + "
         u"::CStr(::GetRemainder(7, -3));",
         "\"1|-1|1\""},
        {u"return ::CStr(::GetRemainder(7.9, 2.9)) + \"|\" + ::CStr(::GetRemainder(-2147483648, -1)) + \"|\" + "
         u"::CStr(::GetRemainder(2147483647, 10)) + \"|\" + ::CStr(::GetRemainder(2147483647.5, 10));",
         "\"1|0|7|0\""},
        // Past the range an operand reads as 0; a divisor of 0 gives none.
        {u"return ::CStr(::GetRemainder(2147483648, 10)) + \"|\" + ::CStr(::GetRemainder(7, 4294967298));",
         "\"0|N/A\""},
        {u"var s = 0; for (var i = -20; i < 20; i++) s = s * 3 + ::GetRemainder(i, 7); return s;",
         "-33453045620925472768"},
    });
}

TEST(TimeBuiltinsFromScripts, ZoneFieldsAroundChangesAndAtTheEndOfTheRange) {
    // The times are made in UTC; the fields are read in named zones, so no case depends on the
    // machine's zone.
    testsupport::ScopedEnv utc("TZ", "UTC");
    ExpectEach({
        // New York's clocks go forward at 07:00 UTC: 01:59:59 EST, then 03:00 EDT.
        {u"var t = ::CTime(2024, 3, 10, 6, 59, 59); var z = \"Eastern Standard Time\";\n"
         u"return ::CStr(::GetHour(t, z)) + \":\" + ::CStr(::GetMinute(t, z)) + \" \" + ::CStr(::GetHour(t + 1, z)) + "
         u"\":\" + ::CStr(::GetMinute(t + 1, z));",
         "\"1:59 3:0\""},
        // Half an hour ahead of the whole hour, and a day later in the zone than in UTC.
        {u"var t = ::CTime(2024, 7, 1, 20, 45, 0); var z = \"India Standard Time\";\n"
         u"return ::CStr(::GetDay(t, z)) + \" \" + ::CStr(::GetHour(t, z)) + \":\" + ::CStr(::GetMinute(t, z));",
         "\"2 2:15\""},
        // The first moment of the range: ahead of UTC in a zone ahead of it, none in a zone
        // behind it.
        {u"var t = ::CTime(1601, 1, 1, 0, 0, 0);\n"
         u"return ::CStr(::GetHour(t, \"Tokyo Standard Time\")) + \" \" + ::CStr(::GetYear(t, \"Eastern Standard "
         u"Time\")) + \" \" + ::CStr(::GetHour(t, \"Eastern Standard Time\"));",
         "\"9 N/A N/A\""},
        {u"var s = 0; var t = ::CTime(2024, 11, 3, 4, 0, 0);\n"
         u"for (var i = 0; i < 200; i++) s = s + ::GetHour(t + i * 97, \"Eastern Standard Time\"); return s;",
         "315"},
    });
}
