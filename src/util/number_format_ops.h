// Number formats of CQGlobal: the format record with its key vocabulary, formatting a value
// under a record and reading it back, the decimal rounding helpers, the short options
// of a format reference and the table of named formats that a project's root owns.
// Not here: the locale data itself (platform/locale_data.h) or the date-time formats.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/string.h"
#include "util/locale_ops.h"

namespace util {

class NumberFormatOps {
public:
    // Quality of a formatted value.
    static constexpr int32_t kQualityGood = 0;
    static constexpr int32_t kQualityBad = 1;
    static constexpr int32_t kQualityUncertain = 2;
    // The status override of Format: uncertain text, bad text, or leave it to the quality.
    static constexpr int32_t kStatusUncertain = 0;
    static constexpr int32_t kStatusBad = 1;
    static constexpr int32_t kStatusByQuality = 2;
    // Parse results.
    static constexpr int32_t kParseOk = 0;
    static constexpr int32_t kParseNothing = 2;
    // Modes of the decimal rounding helpers; any other mode truncates.
    static constexpr int32_t kRoundHalfUp = 0;
    static constexpr int32_t kRoundTruncate = 1;
    static constexpr int32_t kRoundUp = 2;

    // One number format: a plain record, copied by value (the locale binding included).
    class NUMBERFORMAT {
    public:
        NUMBERFORMAT() = default;

        // Sets one key (long or short name, exact case) from its text; false and nothing
        // changed for an unknown key.
        bool SetValue(std::u16string_view key, const platform::String& value);
        // Writes one key's text into out; false with out untouched for an unknown key.
        bool GetValue(std::u16string_view key, platform::String& out) const;
        // The text that turns base into this record (".short<long>"); empty when nothing differs
        // and no decimal count is set.
        void ToString(platform::String& out, const NUMBERFORMAT& base) const;

        // Group sizes from "3:2"; an empty text empties the list, a piece without a number is 0.
        void SetGrouping(std::u16string_view text);
        // "3:2"; empty for an empty list.
        void GetGroupingText(platform::String& out) const;
        // Group sizes from the locale's digit list ("3;0" repeats 3, "3" is one group of 3);
        // a text without digits empties the list.
        void SetGroupingFromLocale(std::u16string_view text);

        // The text of a value under this record: a quality text when status, quality or noValue
        // ask for one, else the number with its sign, header and footer. decimals >= 0 replaces
        // DecimalPlaces. Never fails; an impossible Base gives no digits.
        void Format(platform::String& out, int32_t quality, bool noValue, double value, int32_t status,
                    int32_t decimals) const;

        bool operator==(const NUMBERFORMAT&) const = default;

        int32_t DecimalPlaces = -1;  // below 0: shortest form, at most 8 decimals
        int32_t Base = 10;           // 2, 8, 10 or 16
        bool UpperCaseHex = true;
        int32_t DecimalPointMoving = 0;  // the value is times Base to this power when written
        char16_t DecimalSymbol = u'.';
        char16_t SeparatorSymbol = u',';
        bool Separator = false;
        std::vector<int32_t> SeparatorGrouping{3};  // from the point leftwards; the last repeats; 0 ends
        platform::String PositiveSign;
        platform::String NegativeSign = u"-";
        int32_t NegativeNumberFormat = 1;  // 0 to 4; any other value writes no sign
        bool DisplayLeadingZero = true;
        int32_t DisplayLength = 0;  // minimum width of the number text before grouping
        char16_t PaddingSymbol = u'0';
        platform::String Header;
        platform::String Footer;
        platform::String QualityUncertain;
        platform::String QualityBad;
        bool BadShowsValue = false;  // QualityBad is "$VALUE"
        platform::String QualityNA;
        bool LocaleBound = false;  // built from the current locale; rebuilt when it changes
        platform::String LocaleName;
    };

    // The short options of a reference ("2S3:2L8PM-3"), read once.
    class NUMBERFORMATSPEC {
    public:
        NUMBERFORMATSPEC() = default;
        explicit NUMBERFORMATSPEC(std::u16string_view text) { Parse(text); }

        // Reads the text on top of the flags already set; characters it does not know are skipped.
        void Parse(std::u16string_view text);
        // Clears every flag.
        void Reset() { *this = NUMBERFORMATSPEC(); }
        // Puts the given parts into the record: decimals, separator and grouping, length, "+"
        // sign, point moving. Nothing for empty options.
        void ApplyTo(NUMBERFORMAT& record) const;

        bool m_decimalsGiven = false;
        int32_t m_decimals = 0;
        bool m_separatorGiven = false;
        bool m_separator = false;
        bool m_groupingGiven = false;
        platform::String m_grouping;
        bool m_lengthGiven = false;
        int32_t m_length = 0;
        bool m_plusGiven = false;
        bool m_movingGiven = false;
        int32_t m_moving = 0;
    };

    // The named number formats of a project and every reference resolved so far. The project's
    // root owns one and gives itself as the locale holder. No lock: user-interface thread only.
    class NUMBERFORMATTABLE {
    public:
        // Long references ("<...>") are no longer stored once this many entries are.
        static constexpr size_t kLongReferenceLimit = 500;
        // References that named no format are remembered, per locale, up to this many.
        static constexpr size_t kFailedReferenceLimit = 500;

        // Empty until the first load. Without a holder the user's default locale is followed.
        explicit NUMBERFORMATTABLE(LocaleOps::LOCALE* locale = nullptr) : m_locale(locale) {}
        NUMBERFORMATTABLE(const NUMBERFORMATTABLE&) = delete;
        NUMBERFORMATTABLE& operator=(const NUMBERFORMATTABLE&) = delete;

        // The holder asked for the number format locale (kind 0); null: the user's default.
        void SetLocale(LocaleOps::LOCALE* locale) { m_locale = locale; }

        // Deletes every record, then reads the instance's built-in number format text (as it is
        // now) followed by the project's text. The text is read when the table is next used, so a
        // load that another load follows first costs nothing; records handed out before are
        // invalid from then on. A text without entries leaves the table empty.
        void LoadNumberFormats(std::u16string_view projectText);

        // The record of a reference ("@NUMBER", "@NUMBER.2S", "@HEX<Footer=h>"; empty means
        // "@NUMBER"), owned by the table and valid until the next load; null when the reference
        // names no format.
        NUMBERFORMAT* GetNumberFormat(std::u16string_view reference);
        // One key of a format text or of a reference's key list in angle brackets: "All" copies
        // the record its value resolves to (nothing when none), any other key goes to SetValue.
        void ApplyNumberFormatValue(NUMBERFORMAT& record, std::u16string_view key, const platform::String& value);
        // Format with the resolved record; an empty text when the reference names no format.
        void FormatNumberByName(platform::String& out, std::u16string_view reference, int32_t quality, bool noValue,
                                double value, int32_t status, int32_t decimals);
        // ParseNumberText with the resolved record; kParseNothing and 0 when it names no format.
        double ParseNumberByName(std::u16string_view reference, std::u16string_view text, int32_t& status);
        // A new record from a locale: "@LOCALE" (the holder's locale; the record follows it) or
        // "@" and a locale name ("@de-DE"); null for any other name.
        std::unique_ptr<NUMBERFORMAT> MakeLocaleNumberFormat(std::u16string_view name);

        // The records the format texts defined, by name, as the last load left them; the
        // records belong to the table. Empty before the first load.
        const std::map<platform::String, NUMBERFORMAT*>& GetNamedFormats() {
            ReadPendingText();
            return m_named;
        }
        // How many references are stored; 0 before the first load.
        size_t GetCount() {
            ReadPendingText();
            return m_formats.size();
        }

    private:
        // Ordinal comparison that also takes views, so a cache hit builds no text.
        struct ViewLess {
            using is_transparent = void;
            bool operator()(std::u16string_view a, std::u16string_view b) const { return a < b; }
        };
        // A resolution: a stored record, or one built for a long reference past the limit.
        struct Resolved {
            NUMBERFORMAT* record = nullptr;
            std::unique_ptr<NUMBERFORMAT> unstored;
        };

        // A stored record Resolve found lately, by its reference.
        struct Recent {
            platform::String reference;
            NUMBERFORMAT* record = nullptr;  // null: a free slot
        };
        // Binds format with a handful of references, each the same one every time.
        static constexpr size_t kRecentCount = 4;

        Resolved Resolve(std::u16string_view reference);
        std::unique_ptr<NUMBERFORMAT> Build(std::u16string_view reference, bool rebuild);
        platform::String CurrentLocaleName();
        bool IsCurrentLocale(std::u16string_view name);
        NUMBERFORMAT* FindRecent(std::u16string_view reference) const;
        void KeepRecent(std::u16string_view reference, NUMBERFORMAT* record);
        // Whenever the table may drop or replace a stored record.
        void ForgetRecent();
        // The text the last load left to read, read now (nothing when there is none).
        void ReadPendingText() {
            if (m_pending) ReadText();
        }
        void ReadText();

        std::map<platform::String, std::unique_ptr<NUMBERFORMAT>, ViewLess> m_formats;
        platform::String m_pendingText;  // built-in and project text of a load not read yet
        bool m_pending = false;
        Recent m_recent[kRecentCount];
        size_t m_nextRecent = 0;  // the slot the next new reference takes
        std::map<platform::String, NUMBERFORMAT*> m_named;
        // Each section's keys in text order, applied again when a locale change rebuilds it.
        std::map<platform::String, std::vector<std::pair<platform::String, platform::String>>, ViewLess> m_sectionKeys;
        // References that named no format under m_failedLocale: not built again while it stays.
        std::set<platform::String, ViewLess> m_failed;
        platform::String m_failedLocale;
        // Records handed out by GetNumberFormat without being stored; freed at the next load.
        std::vector<std::unique_ptr<NUMBERFORMAT>> m_unstored;
        LocaleOps::LOCALE* m_locale = nullptr;
        LocaleOps::LOCALE m_defaultLocale;  // used while no holder is set
    };

    // "$SP" is a space, any other text its first character; 0 for an empty text.
    static char16_t SymbolFromText(std::u16string_view text);
    // A space as "$SP", any other character as itself; empty for the character 0.
    static platform::String SymbolToText(char16_t symbol);
    // The length of the run of digits and ':' at the start of the text; 0 for none.
    static int MeasureGroupingText(std::u16string_view text);
    // The reference up to its first '<' or '.'; the whole text when it has neither.
    static platform::String GetFormatBaseName(std::u16string_view reference);

    // Reads a formatted number back under the record. status is kParseOk when a number was
    // read (a text that is no number reads as 0) and kParseNothing, with 0, for an empty text.
    static double ParseNumberText(const NUMBERFORMAT& record, std::u16string_view text, int32_t& status);

    // "%.<decimals>f" of the value; the shortest form ("%.8f" without trailing zeros) for
    // negative decimals.
    static void FormatDoubleFixed(platform::String& out, double value, int32_t decimals);
    // |value| times 10^shift, rounded to decimals places by mode, as digits without sign;
    // negative tells the sign. Texts that are no number ("inf", "nan") come back as written.
    static void FormatRoundedDigits(platform::String& digits, bool& negative, double value, int32_t shift,
                                    int32_t decimals, int32_t mode);
    // As FormatRoundedDigits with a leading '-' for negative values.
    static void FormatRoundedNumber(platform::String& out, double value, int32_t shift, int32_t decimals, int32_t mode);
    // The rounded value as a double; the value unchanged for shift 0 and negative decimals.
    static double RoundDouble(double value, int32_t shift, int32_t decimals, int32_t mode);

protected:
    NumberFormatOps() = default;
    ~NumberFormatOps() = default;
};

}  // namespace util
