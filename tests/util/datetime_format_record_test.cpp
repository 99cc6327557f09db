// Date-time format records: defaults and the key vocabulary, copies and the zone cache, the
// parts-text piece read and written back, and the zone difference text.
#include <gtest/gtest.h>

#include "util/global.h"

using platform::String;
using DATETIMEFORMAT = CQGlobal::DATETIMEFORMAT;
using DATETIMEPARTS = CQGlobal::DATETIMEPARTS;

namespace {

String Get(const DATETIMEFORMAT& record, std::u16string_view key) {
    String out = u"untouched";
    EXPECT_TRUE(record.GetValue(key, out)) << String(key).ToUtf8();
    return out;
}

TEST(DateTimeFormatRecordTest, NewRecordGivesTheDefaultTextsForEveryKey) {
    const DATETIMEFORMAT record;
    EXPECT_EQ(Get(record, u"DST"), u"DST");
    EXPECT_EQ(Get(record, u"AM"), u"AM");
    EXPECT_EQ(Get(record, u"PM"), u"PM");
    EXPECT_EQ(Get(record, u"DTSep"), u" ");
    const std::u16string_view emptyKeys[] = {u"Base",    u"Format",    u"TZ",           u"TimeZone",
                                             u"Monday",  u"Sunday",    u"ShortMonday",  u"ShortThursday",
                                             u"January", u"September", u"ShortJanuary", u"ShortDecember"};
    for (std::u16string_view key : emptyKeys) EXPECT_EQ(Get(record, key), u"") << String(key).ToUtf8();
    EXPECT_EQ(record.LocaleBound, 0);
    EXPECT_TRUE(record.LoadedZoneName.IsEmpty());
}

TEST(DateTimeFormatRecordTest, NameKeysReachTheirEntries) {
    DATETIMEFORMAT record;
    const struct {
        std::u16string_view key;
        const String* field;
    } cases[] = {
        {u"Monday", &record.DayNames[0]},
        {u"Sunday", &record.DayNames[6]},
        {u"ShortWednesday", &record.ShortDayNames[2]},
        {u"ShortSunday", &record.ShortDayNames[6]},
        {u"January", &record.MonthNames[0]},
        {u"December", &record.MonthNames[11]},
        {u"ShortMay", &record.ShortMonthNames[4]},
        {u"ShortDecember", &record.ShortMonthNames[11]},
    };
    for (const auto& c : cases) {
        const String value = u"v-" + String(c.key);
        ASSERT_TRUE(record.SetValue(c.key, value));
        EXPECT_EQ(*c.field, value);
        EXPECT_EQ(Get(record, c.key), value);
    }
}

TEST(DateTimeFormatRecordTest, UnknownKeysAreRefusedAndChangeNothing) {
    DATETIMEFORMAT record;
    const std::u16string_view unknown[] = {u"base",        u"tz",         u"Short", u"ShortFoo", u"Mon",
                                           u"Shortmonday", u"LocaleName", u"Name",  u""};
    for (std::u16string_view key : unknown) {
        EXPECT_FALSE(record.SetValue(key, u"x")) << String(key).ToUtf8();
        String out = u"kept";
        EXPECT_FALSE(record.GetValue(key, out));
        EXPECT_EQ(out, u"kept");
    }
    const DATETIMEFORMAT fresh;
    String a, b;
    for (std::u16string_view key : {u"Base", u"Format", u"TZ", u"DTSep", u"AM"}) {
        record.GetValue(key, a);
        fresh.GetValue(key, b);
        EXPECT_EQ(a, b);
    }
}

TEST(DateTimeFormatRecordTest, DTSepTranslatesLineFeeds) {
    DATETIMEFORMAT record;
    ASSERT_TRUE(record.SetValue(u"DTSep", u"$RET$"));
    EXPECT_EQ(record.DTSep, u"\n");
    EXPECT_EQ(Get(record, u"DTSep"), u"$RET$");
    ASSERT_TRUE(record.SetValue(u"DTSep", u" at$RET$ "));
    EXPECT_EQ(record.DTSep, u" at\n ");
    EXPECT_EQ(Get(record, u"DTSep"), u" at$RET$ ");
}

TEST(DateTimeFormatRecordTest, BaseRecompilesAndFormatDoesNot) {
    DATETIMEFORMAT record;
    ASSERT_TRUE(record.SetValue(u"Base", u"y-m-d H:M:S"));
    EXPECT_EQ(record.Format, u"%Y-%m-%d %H:%M:%S");
    ASSERT_TRUE(record.SetValue(u"Format", u"%H"));
    EXPECT_EQ(record.Format, u"%H");
    EXPECT_EQ(record.Base, u"y-m-d H:M:S");
    // Texts are looked up when writing, DTSep only at the next compile.
    ASSERT_TRUE(record.SetValue(u"DTSep", u"T"));
    EXPECT_EQ(record.Format, u"%H");
    ASSERT_TRUE(record.SetValue(u"Base", u"y-m-d H:M:S"));
    EXPECT_EQ(record.Format, u"%Y-%m-%dT%H:%M:%S");
}

TEST(DateTimeFormatRecordTest, TZAndTimeZoneAreOneField) {
    DATETIMEFORMAT record;
    ASSERT_TRUE(record.SetValue(u"TZ", u"Tokyo Standard Time"));
    EXPECT_EQ(Get(record, u"TimeZone"), u"Tokyo Standard Time");
    ASSERT_TRUE(record.SetValue(u"TimeZone", u"No Such Zone"));  // stored without validation
    EXPECT_EQ(Get(record, u"TZ"), u"No Such Zone");
}

TEST(DateTimeFormatRecordTest, CopiesTakeTheFieldsButNotTheZoneCache) {
    DATETIMEFORMAT source;
    source.Name = u"@ISO";
    source.SetValue(u"Base", u"y/m/d H:M");
    source.SetValue(u"TZ", u"Tokyo Standard Time");
    source.SetValue(u"PM", u"pm");
    source.SetValue(u"ShortMay", u"Mai");
    source.LocaleBound = 1;
    source.LocaleName = u"ja-JP";
    ASSERT_TRUE(source.SelectTimeZone());
    ASSERT_EQ(source.LoadedZoneName, u"Tokyo Standard Time");

    const DATETIMEFORMAT copy(source);
    EXPECT_TRUE(copy.LoadedZoneName.IsEmpty());
    EXPECT_EQ(copy.ZoneInfo.bias, 0);
    EXPECT_EQ(copy.Name, u"@ISO");
    EXPECT_EQ(copy.Format, source.Format);
    EXPECT_EQ(copy.TimeZone, source.TimeZone);
    EXPECT_EQ(copy.PMText, u"pm");
    EXPECT_EQ(copy.ShortMonthNames[4], u"Mai");
    EXPECT_EQ(copy.LocaleBound, 1);
    EXPECT_EQ(copy.LocaleName, u"ja-JP");

    // Assignment keeps the target's cache; the zone is reloaded once another one is wanted.
    DATETIMEFORMAT target;
    target.SetValue(u"TZ", u"Eastern Standard Time");
    ASSERT_TRUE(target.SelectTimeZone());
    target = source;
    EXPECT_EQ(target.LoadedZoneName, u"Eastern Standard Time");
    EXPECT_EQ(target.ZoneInfo.bias, 300);
    EXPECT_EQ(target.TimeZone, u"Tokyo Standard Time");
    ASSERT_TRUE(target.SelectTimeZone());
    EXPECT_EQ(target.LoadedZoneName, u"Tokyo Standard Time");
    EXPECT_EQ(target.ZoneInfo.bias, -540);
}

TEST(DateTimeFormatRecordTest, ZoneToStringListsTheDifferences) {
    DATETIMEFORMAT base;
    DATETIMEFORMAT record;
    String out = u"old";
    record.SetValue(u"AM", u"vorm.");  // not part of the zone text
    record.ZoneToString(out, base);
    EXPECT_EQ(out, u"");
    record.SetValue(u"TZ", u"Tokyo Standard Time");
    record.ZoneToString(out, base);
    EXPECT_EQ(out, u"<TZ=Tokyo Standard Time>");
    record.SetValue(u"DST", u"S");
    record.ZoneToString(out, base);
    EXPECT_EQ(out, u"<TZ=Tokyo Standard Time;DST=S>");
    base.SetValue(u"TZ", u"Tokyo Standard Time");
    record.ZoneToString(out, base);
    EXPECT_EQ(out, u"<DST=S>");
}

// ---- Parts-text pieces

struct PieceCase {
    const char16_t* text;
    int32_t mode;
    // Year Month Day DayName Hour Min Sec MSec AMPM UTCBIAS DST, joined with '|'
    const char16_t* fields;
    bool head;
    bool space;
    const char16_t* pieceText;
    const char16_t* written;
};

String FieldsOf(const DATETIMEPARTS& p) {
    return p.Year + u'|' + p.Month + u'|' + p.Day + u'|' + p.DayName + u'|' + p.Hour + u'|' + p.Min + u'|' + p.Sec +
           u'|' + p.MSec + u'|' + p.AMPM + u'|' + p.UTCBIAS + u'|' + p.DST;
}

TEST(DateTimePartsTest, PiecesReadAndWriteBack) {
    const PieceCase cases[] = {
        {u"", 3, u"Y|m|d||H|M|S||||", false, false, u"", u"."},
        {u"DT", 3, u"Y|m|d||H|M|S||||", false, false, u"DT", u".DT"},
        {u"[ (%a)]", 1, u"||||||||||", false, false, u" (%a)", u".[ (%a)]"},
        {u"[open", 1, u"||||||||||", false, false, u"", u".[]"},
        {u"[", 1, u"||||||||||", false, false, u"", u".[]"},
        {u"%YmdHMS", 2, u"Y|m|d||H|M|S||||", false, false, u"", u".%YmdHMS"},
        {u"%Y/%m/%d %H:%M:%S", 2, u"Y|m|d||H|M|S||||", false, false, u"", u".%YmdHMS"},
        {u"%SMHdmY", 2, u"Y|m|d||H|M|S||||", false, false, u"", u".%YmdHMS"},
        {u"%#m#d", 2, u"|#m|#d||||||||", false, false, u"", u".%#m#d"},
        {u"%#y#B#I#T", 2, u"#y|B|||#I|||#T|||", false, false, u"", u".%#yB#I#T"},
        {u"%#H#I", 2, u"||||#I||||||", false, false, u"", u".%#I"},
        {u"%psHM", 2, u"||||H|M|||p||", true, true, u"", u".%psHM"},
        {u"%HMp", 2, u"||||H|M|||p||", false, false, u"", u".%HMp"},
        {u"%#P", 2, u"||||||||P||", false, false, u"", u".%P"},
        {u"%Ps", 2, u"||||||||P||", true, true, u"", u".%Ps"},
        {u"%A", 2, u"|||A|||||||", false, false, u"", u".%"},
        {u"%aSt", 2, u"|||a|||S|t|||", false, false, u"", u".%St"},
        {u"%YmdHMSeg", 2, u"Y|m|d||H|M|S|||e|g", false, false, u"", u".%YmdHMSeg"},
        {u"%mb", 2, u"|b|||||||||", false, false, u"", u".%b"},
        {u"%#", 2, u"||||||||||", false, false, u"", u".%"},
    };
    for (const PieceCase& c : cases) {
        SCOPED_TRACE(String(c.text).ToUtf8());
        const DATETIMEPARTS piece(c.text);
        EXPECT_EQ(piece.Mode, c.mode);
        EXPECT_EQ(FieldsOf(piece), c.fields);
        EXPECT_EQ(piece.AMPMHead, c.head);
        EXPECT_EQ(piece.AMPMSpace, c.space);
        EXPECT_EQ(piece.Text, c.pieceText);
        String out = u"old";
        piece.GetFormat(out);
        EXPECT_EQ(out, c.written);
    }
    String out = u"old";
    DATETIMEPARTS().GetFormat(out);
    EXPECT_EQ(out, u"");
}

TEST(DateTimePartsTest, KeysSetAndGiveSingleFields) {
    DATETIMEPARTS piece(u"%HM");
    const std::u16string_view textKeys[] = {u"Year", u"Month", u"Day",  u"DayName", u"Hour", u"Min",
                                            u"Sec",  u"MSec",  u"AMPM", u"UTCBIAS", u"DST"};
    for (std::u16string_view key : textKeys) {
        const String value = u"#" + String(key);
        ASSERT_TRUE(piece.SetValue(key, value));
        String out;
        ASSERT_TRUE(piece.GetValue(key, out));
        EXPECT_EQ(out, value);
    }
    EXPECT_EQ(piece.Hour, u"#Hour");
    const struct {
        const char16_t* text;
        bool value;
    } truths[] = {{u"TRUE", true}, {u"t", true}, {u"false", false}, {u"F", false},
                  {u"", false},    {u"2", true}, {u"0", false},     {u"yes", false}};
    for (const auto& t : truths) {
        for (std::u16string_view key : {u"AMPMHead", u"AMPMSpace"}) {
            ASSERT_TRUE(piece.SetValue(key, t.text));
            String out;
            ASSERT_TRUE(piece.GetValue(key, out));
            EXPECT_EQ(out, t.value ? u"T" : u"F") << String(t.text).ToUtf8();
        }
    }
    String out = u"kept";
    EXPECT_FALSE(piece.SetValue(u"hour", u"x"));
    EXPECT_FALSE(piece.GetValue(u"Text", out));
    EXPECT_EQ(out, u"kept");
}

}  // namespace
