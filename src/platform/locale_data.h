// Locale data by Windows-form locale name ("en-US", "ja-JP", "de"): number symbols,
// date and time patterns, day and month names, display names, read from ICU, or from a
// fixed table in tests. Also the user's default locale name from the environment.
// It formats nothing and never looks at the process locale (setlocale).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/string.h"

namespace platform {

// One item of locale data. The values are the Windows item numbers, so that the
// consecutive name items can be reached by adding an index (DayName1 + 6 is Sunday).
enum class LocaleInfo : uint32_t {
    LocalizedCountryName = 0x06,   // "United States", in the user's language
    DecimalSymbol = 0x0E,          // "."
    GroupSymbol = 0x0F,            // ","
    Grouping = 0x10,               // "3;0": groups of three repeated; "3;2;0" three then twos
    LeadingZero = 0x12,            // "1" when 0.5 shows as "0.5", "0" for ".5"
    ShortDate = 0x1F,              // "M/d/yyyy" (Windows pattern letters: d M y g, '' quotes)
    LongDate = 0x20,               // "dddd, MMMM d, yyyy"
    AmText = 0x28,                 // "AM"
    PmText = 0x29,                 // "PM"
    DayName1 = 0x2A,               // Monday .. DayName1 + 6 Sunday
    AbbrevDayName1 = 0x31,         // "Mon" .. + 6
    MonthName1 = 0x38,             // January .. + 11
    AbbrevMonthName1 = 0x44,       // "Jan" .. + 11
    NegativeSign = 0x51,           // "-"
    Duration = 0x5D,               // "h:mm:ss"
    LocalizedLanguageName = 0x6F,  // "English", in the user's language
    TimeFormat = 0x1003,           // "h:mm:ss tt" (h H m s, tt for AM/PM)
    FirstDayOfWeek = 0x100C,       // "0" Monday .. "6" Sunday
    NegativeNumber = 0x1010,       // "0" (1.1), "1" -1.1, "2" - 1.1, "3" 1.1-, "4" 1.1 -
};

// The item `offset` places after `first` (LocaleInfoAt(LocaleInfo::MonthName1, 11) is December).
constexpr LocaleInfo LocaleInfoAt(LocaleInfo first, int offset) {
    return static_cast<LocaleInfo>(static_cast<uint32_t>(first) + static_cast<uint32_t>(offset));
}

// The locale data source. Names are Windows-form (language, optional script, optional
// region, joined by "-"); letter case of a name does not matter. Thread-safe.
class LocaleData {
public:
    virtual ~LocaleData() = default;

    // True when the source has data for the name; false for "", "@XYZ", "ISO", "xyz", "en-XX".
    virtual bool IsLocale(const String& name) const = 0;
    // The item's text; empty when the name is no locale or the source lacks the item.
    virtual std::optional<String> GetInfo(const String& name, LocaleInfo item) const = 0;
    // Every locale name the source knows (neutral ones such as "en" included), in the
    // source's own order; empty when it knows none.
    virtual std::vector<String> ListLocales() const = 0;
    // The Windows locale id (1033 for en-US, 1041 for ja-JP); 0 when unknown.
    virtual uint32_t GetLocaleId(const String& name) const = 0;
};

// Locale data from ICU, with Windows-like forms: patterns in Windows letters, a four-digit
// year in the short date, Latin digits' symbols, names in the stand-alone form.
class IcuLocaleData final : public LocaleData {
public:
    bool IsLocale(const String& name) const override;
    std::optional<String> GetInfo(const String& name, LocaleInfo item) const override;
    std::vector<String> ListLocales() const override;
    uint32_t GetLocaleId(const String& name) const override;
};

// A fixed table with the values Windows gives for "en-US" and "ja-JP" (names in English
// as an English system shows them); no other name is a locale. For tests.
class FixedLocaleData final : public LocaleData {
public:
    bool IsLocale(const String& name) const override;
    std::optional<String> GetInfo(const String& name, LocaleInfo item) const override;
    std::vector<String> ListLocales() const override;
    uint32_t GetLocaleId(const String& name) const override;
};

// The process-wide source: ICU unless a test has set another.
LocaleData& GetLocaleData();
// Puts a source in place for the whole process (nullptr: back to ICU). The source must
// outlive every reader; returns the previous override or nullptr.
LocaleData* SetLocaleDataForTests(LocaleData* data);

// Sets a test source for a scope and puts the previous one back on leaving it.
class ScopedLocaleDataOverride {
public:
    explicit ScopedLocaleDataOverride(LocaleData& data) : m_previous(SetLocaleDataForTests(&data)) {}
    ~ScopedLocaleDataOverride() { SetLocaleDataForTests(m_previous); }
    ScopedLocaleDataOverride(const ScopedLocaleDataOverride&) = delete;
    ScopedLocaleDataOverride& operator=(const ScopedLocaleDataOverride&) = delete;

private:
    LocaleData* m_previous;
};

// The Windows-form name of a POSIX locale name: "de_DE.UTF-8" gives "de-DE",
// "sr_RS@latin" "sr-Latn-RS"; "", "C", "POSIX" and "C.UTF-8" give "en-US". At most 85 units.
String WindowsLocaleNameFromPosix(std::string_view posixName);
// The user's default locale name: the first non-empty of LC_ALL, LC_MESSAGES and LANG,
// through WindowsLocaleNameFromPosix; "en-US" when none is set.
String UserDefaultLocaleName();

}  // namespace platform
