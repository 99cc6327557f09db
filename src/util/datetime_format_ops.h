// Date-time formats of CQGlobal: the format record with its key vocabulary, one piece
// of a parts text ("D", "%HM"), compiling an output pattern, writing a time in a zone and reading
// it back, and the small text readers the reader uses. Times are UTC file times.
// Not here: the table of named formats and references (datetime_table_ops.h), literals.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/file_time.h"
#include "platform/string.h"
#include "platform/time_zone_data.h"

namespace util {

class DateTimeFormatOps {
public:
    // The offset ParseSystemTime leaves while no UTC offset has been read.
    static constexpr int32_t kNoOffset = 2147483647;

    // Where CompileFormat takes its layout from: the locale's date and time patterns, or Base.
    enum class Layout { Locale, Base };

    // One piece of a parts text: which fields a derived format shows ("D", "%HM", "[x]").
    class DATETIMEPARTS {
    public:
        static constexpr int32_t kModeNone = 0;
        static constexpr int32_t kModeText = 1;   // "[text]"
        static constexpr int32_t kModeCodes = 2;  // "%..."
        static constexpr int32_t kModeWord = 3;   // anything else, the empty piece included

        // The empty record (mode 0).
        DATETIMEPARTS() = default;
        // The record of one piece, read with SetFormat.
        explicit DATETIMEPARTS(std::u16string_view text) { SetFormat(text); }

        // Reads one piece over the current fields (see the three modes above); never fails.
        void SetFormat(std::u16string_view text);
        // Writes the piece back (".[text]", ".word", ".%codes"); empty for mode 0.
        void GetFormat(platform::String& out) const;
        // Sets one field by its key (exact case); false and nothing changed for an unknown key.
        bool SetValue(std::u16string_view key, const platform::String& value);
        // One field's text ("T"/"F" for the truth values); false, out untouched, for an unknown key.
        bool GetValue(std::u16string_view key, platform::String& out) const;

        int32_t Mode = kModeNone;
        platform::String Year;     // "Y", "y", "#Y", "#y"
        platform::String Month;    // "m", "#m", "B", "b"
        platform::String Day;      // "d", "#d"
        platform::String DayName;  // "A", "a"; kept, not compiled
        platform::String Hour;     // "H", "I", "#H", "#I"
        platform::String Min;      // "M", "#M"
        platform::String Sec;      // "S", "#S"
        platform::String MSec;     // "T", "t", "#T", "#t"
        platform::String AMPM;     // "P" fixed texts, "p" the record's texts
        platform::String UTCBIAS;  // "e"
        platform::String DST;      // "g"
        bool AMPMHead = false;     // the morning/afternoon text stands before the time
        bool AMPMSpace = false;    // a space separates it from the time
        platform::String Text;     // the literal (mode 1) or the word (mode 3)
    };

    // One date-time format. Copies take every field up to LocaleName; the zone cache
    // (LoadedZoneName, ZoneInfo) is never copied: a copy loads its zone afresh on first use.
    class DATETIMEFORMAT {
    public:
        DATETIMEFORMAT() = default;
        // Copies Name..LocaleName; the new record has no zone loaded.
        DATETIMEFORMAT(const DATETIMEFORMAT& other);
        // Copies Name..LocaleName; this record keeps its own zone cache.
        DATETIMEFORMAT& operator=(const DATETIMEFORMAT& other);
        ~DATETIMEFORMAT() = default;

        // ---- Keys.

        // Sets one key (exact case) from its text; "Base" also recompiles Format from it.
        // False and nothing changed for an unknown key.
        bool SetValue(std::u16string_view key, const platform::String& value);
        // Writes one key's text into out; false with out untouched for an unknown key.
        bool GetValue(std::u16string_view key, platform::String& out) const;
        // The options text that turns base into this record in zone and daylight text
        // ("<TZ=Tokyo Standard Time>", "<TZ=...;DST=...>"); empty when neither differs.
        void ZoneToString(platform::String& out, const DATETIMEFORMAT& base) const;

        // ---- Output.

        // Rebuilds Format from the layout (Base, or the locale patterns) and a parts
        // text ("D.T", "%HM", "[x].D"); an empty parts text gives date and time.
        void CompileFormat(Layout layout, std::u16string_view parts);
        // Replaces out with the pattern expanded for a local time whose local-minus-UTC offset
        // is biasSeconds. False only when an extended code lacks its ")"; out then holds the
        // text written before it. The text grows as needed.
        bool FormatSystemTime(const platform::SystemTime& local, int32_t biasSeconds, std::u16string_view pattern,
                              platform::String& out) const;
        // FormatSystemTime with Format; false as there.
        bool FormatZoneTime(const platform::SystemTime& local, int32_t biasSeconds, platform::String& out) const;
        // Makes ZoneInfo hold the named zone (empty: TimeZone; both empty: the machine's zone,
        // LoadedZoneName "@LOCALE"). False, the cache as it was, for a name that names no zone.
        bool SelectTimeZone(std::u16string_view zoneName = {});
        // The UTC time written with Format in the zone (empty name: TimeZone). False with out
        // untouched when the zone cannot be selected or the time not converted.
        bool FormatUtc(platform::FileTime utc, platform::String& out, std::u16string_view zoneName = {});
        // Whether daylight time applies at the UTC time in the zone (false also when the time
        // cannot be converted); nothing when the zone cannot be selected.
        std::optional<bool> IsDaylightTime(platform::FileTime utc, std::u16string_view zoneName = {});

        // ---- Reading.

        // Reads text with a pattern into the local time; fields the pattern does not read keep
        // their values (dayOfWeek is never set); a written UTC offset goes to offset (hhmm,
        // signed), which is left alone when there is none. False at the first field that does
        // not match; local may then hold part of the result.
        bool ParseSystemTime(platform::SystemTime& local, int32_t& offset, std::u16string_view pattern,
                             std::u16string_view text) const;
        // Reads text with Format into a UTC file time: missing date fields from today on the
        // machine, missing time fields 0, a written offset or else the zone (empty name:
        // TimeZone). False, utc untouched, when the zone cannot be selected, the text does not
        // read or the time is impossible.
        bool ParseToUtc(std::u16string_view text, uint64_t& utc, std::u16string_view zoneName = {});

        // ---- Names.

        // The day name, Monday 0 to Sunday 6: the record's entry, or the built-in English name
        // when that is empty; empty outside 0..6.
        platform::String GetDayName(int mondayFirstIndex) const;
        platform::String GetShortDayName(int mondayFirstIndex) const;
        // The month name, January 1 to December 12, likewise; empty outside 1..12.
        platform::String GetMonthName(int month) const;
        platform::String GetShortMonthName(int month) const;

        platform::String Name;               // the reference the table built the record for
        platform::String Base;               // layout "y-m-d H:M:S"
        platform::String LocaleDatePattern;  // the locale's short date pattern "yyyy/MM/dd"
        platform::String LocaleTimePattern;  // the locale's duration pattern "h:mm:ss"
        platform::String Format;             // compiled output pattern "%Y-%m-%d %H:%M:%S"
        platform::String TimeZone;           // Windows zone name; empty: the machine's zone
        platform::String DSTText = u"DST";
        platform::String AMText = u"AM";
        platform::String PMText = u"PM";
        std::array<platform::String, 7> DayNames;          // Monday first; empty: built-in
        std::array<platform::String, 7> ShortDayNames;     // Monday first; empty: built-in
        std::array<platform::String, 12> MonthNames;       // January first; empty: built-in
        std::array<platform::String, 12> ShortMonthNames;  // January first; empty: built-in
        platform::String DTSep = u" ";                     // between date and time when compiling
        int32_t LocaleBound = 0;                           // 1 when built for "@LOCALE"
        platform::String LocaleName;

        // The zone cache, never copied.
        platform::String LoadedZoneName;  // a zone name, "@LOCALE" or empty
        platform::TimeZoneInfo ZoneInfo;

    private:
        void CopyFields(const DATETIMEFORMAT& other);
    };

    // The Japanese era year of a date: "令和6", or with numberOnly "6"; before 1868-09-08 the
    // year itself. Never fails.
    static platform::String FormatJapaneseEraYear(int year, int month, int day, bool numberOnly);

    // Text readers over a position that they advance; none reads past the end of the view.

    // Skips spaces, then reads at most maxDigits digits while the value can stay within
    // maximum; true when minimum <= value <= maximum. False (position after the spaces,
    // value untouched) when no digit follows the spaces.
    static bool ReadBoundedNumber(std::u16string_view& pos, int32_t& value, int32_t minimum, int32_t maximum,
                                  int maxDigits);
    // Skips spaces, then compares the first length characters of text with the position,
    // ASCII case ignored (a text shorter than length must end where the position ends); on
    // a match advances past them. False, position after the spaces, otherwise.
    static bool MatchTextNoCase(std::u16string_view& pos, std::u16string_view text, int length);
    // MatchTextNoCase with the whole text; an empty text matches after the spaces.
    static bool MatchWordNoCase(std::u16string_view& pos, std::u16string_view text);
    // Advances just past the next ch (true); false at once at the end, or at the end when
    // there is no ch.
    static bool SkipPastChar(std::u16string_view& pos, char16_t ch);
};

}  // namespace util
