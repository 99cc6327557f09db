// Locale data from ICU in Windows forms, the fixed en-US/ja-JP table for tests, the
// process-wide source slot and the user's default locale name from the environment.
// ICU is asked with explicit locales only; its default locale is never used.
#include "platform/locale_data.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/decimfmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/uloc.h>
#include <unicode/ures.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

namespace platform {

namespace {

constexpr int kMaxLocaleName = 85;

String FromIcu(const icu::UnicodeString& text) { return String(std::u16string_view(text.getBuffer(), text.length())); }

// The ICU id of a Windows-form name ("en-US" -> "en_US"); empty when it is no well-formed tag.
std::string IcuIdOf(const String& name) {
    if (name.IsEmpty() || name.GetLength() > kMaxLocaleName) return {};
    const std::string tag = name.ToUtf8();
    for (const char c : tag) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok) return {};  // "@XYZ", "en_US", blanks
    }
    char id[ULOC_FULLNAME_CAPACITY];
    int32_t parsed = 0;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uloc_forLanguageTag(tag.c_str(), id, sizeof id, &parsed, &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING || length <= 0) return {};
    if (parsed != static_cast<int32_t>(tag.size()) || id[0] == '@') return {};
    return std::string(id, static_cast<size_t>(length));
}

// ICU has data of its own for the id: no fallback to a parent, the default or the root.
bool HasIcuData(const std::string& id) {
    if (id.empty()) return false;
    UErrorCode status = U_ZERO_ERROR;
    UResourceBundle* bundle = ures_open(nullptr, id.c_str(), &status);
    bool found = U_SUCCESS(status) && status != U_USING_DEFAULT_WARNING && status != U_USING_FALLBACK_WARNING;
    if (found) {
        const char* actual = ures_getLocaleByType(bundle, ULOC_ACTUAL_LOCALE, &status);
        found = U_SUCCESS(status) && actual != nullptr && std::string_view(actual) != "root";
    }
    ures_close(bundle);
    return found;
}

// An ICU date pattern in Windows letters: yyyy/yy, M..MMMM, d/dd, ddd/dddd for weekdays,
// gg for the era, h/H, m, s and tt; zone fields are dropped. With widenYear a two-digit
// year becomes four digits (Windows short dates show the full year).
String WindowsPattern(const icu::UnicodeString& icuPattern, bool widenYear) {
    const String pattern = FromIcu(icuPattern);
    String out;
    const int n = pattern.GetLength();
    for (int i = 0; i < n;) {
        const char16_t c = pattern[i];
        if (c == u'\'') {  // quoted text (and '' for a quote) is written the same way in both
            int j = i + 1;
            while (j < n && pattern[j] != u'\'') ++j;
            out += pattern.Mid(i, std::min(j + 1, n) - i);
            i = j + 1;
            continue;
        }
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (!letter) {
            // CLDR puts narrow no-break spaces before AM/PM where Windows has a plain space,
            // and direction marks into right-to-left patterns, which Windows patterns lack.
            if (c != u'\u200E' && c != u'\u200F' && c != u'\u061C')
                out += (c == u'\u202F' || c == u'\u00A0') ? u' ' : c;
            ++i;
            continue;
        }
        int j = i;
        while (j < n && pattern[j] == c) ++j;
        const int run = j - i;
        switch (c) {
            case u'y':
            case u'Y':
            case u'u':
                out += (run == 2 && !widenYear) ? u"yy" : u"yyyy";
                break;
            case u'M':
            case u'L':
                out += String(std::min(run, 4), u'M');
                break;
            case u'd':
                out += String(std::min(run, 2), u'd');
                break;
            case u'E':
            case u'c':
            case u'e':
                out += run >= 4 ? u"dddd" : u"ddd";
                break;
            case u'G':
                out += u"gg";
                break;
            case u'h':
            case u'K':
                out += String(std::min(run, 2), u'h');
                break;
            case u'H':
            case u'k':
                out += String(std::min(run, 2), u'H');
                break;
            case u'm':
            case u's':
                out += String(std::min(run, 2), c);
                break;
            case u'a':
            case u'b':
            case u'B':
                out += u"tt";
                break;
            case u'z':
            case u'Z':
            case u'v':
            case u'V':
            case u'O':
            case u'X':
            case u'x':
                break;
            default:
                out += pattern.Mid(i, run);
                break;
        }
        i = j;
    }
    return out.Trim();
}

String StripBidiMarks(const icu::UnicodeString& text) {
    String out = FromIcu(text);
    out.Remove(u'\u200E');
    out.Remove(u'\u200F');
    out.Remove(u'\u061C');
    return out;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\u00A0' || c == u'\u202F'; }

// The Windows negative number layout of a format's negative prefix and suffix.
String NegativeLayout(icu::DecimalFormat& format, const String& minus) {
    icu::UnicodeString prefixText;
    icu::UnicodeString suffixText;
    const String prefix = StripBidiMarks(format.getNegativePrefix(prefixText));
    const String suffix = StripBidiMarks(format.getNegativeSuffix(suffixText));
    if (prefix == u"(") return u"0";
    if (prefix.GetLength() == minus.GetLength() + 1 && prefix.StartsWith(minus) && IsBlank(prefix[minus.GetLength()]))
        return u"2";
    if (prefix.IsEmpty() && suffix == minus) return u"3";
    if (prefix.IsEmpty() && suffix.GetLength() == minus.GetLength() + 1 && suffix.EndsWith(minus) && IsBlank(suffix[0]))
        return u"4";
    return u"1";
}

String GroupingText(const icu::DecimalFormat& format) {
    const int32_t primary = format.getGroupingSize();
    if (!format.isGroupingUsed() || primary <= 0 || primary > 9) return u"0";
    const int32_t secondary = format.getSecondaryGroupingSize();
    String text(1, static_cast<char16_t>(u'0' + primary));
    if (secondary > 0 && secondary <= 9 && secondary != primary) {
        text += u';';
        text += static_cast<char16_t>(u'0' + secondary);
    }
    return text + u";0";
}

String DurationPattern(const std::string& id) {
    String pattern = u"h:mm:ss";
    UErrorCode status = U_ZERO_ERROR;
    UResourceBundle* units = ures_open(U_ICUDATA_NAME "-unit", id.c_str(), &status);
    UResourceBundle* durations = ures_getByKey(units, "durationUnits", nullptr, &status);
    int32_t length = 0;
    const UChar* text = ures_getStringByKey(durations, "hms", &length, &status);
    if (U_SUCCESS(status) && text != nullptr && length > 0) pattern = String(std::u16string_view(text, length));
    ures_close(durations);
    ures_close(units);
    return pattern;
}

// The locale-independent items of one locale, read once per group.
using Items = std::map<LocaleInfo, String>;

// The items come in two groups read apart: a number format asks for the number items only, and
// ICU's date formats, date symbols and calendar cost more than those.
enum class ItemGroup { Numbers, Dates };

ItemGroup GroupOf(LocaleInfo item) {
    switch (item) {
        case LocaleInfo::DecimalSymbol:
        case LocaleInfo::GroupSymbol:
        case LocaleInfo::NegativeSign:
        case LocaleInfo::Grouping:
        case LocaleInfo::LeadingZero:
        case LocaleInfo::NegativeNumber:
            return ItemGroup::Numbers;
        default:
            return ItemGroup::Dates;
    }
}

icu::Locale IcuLocaleOf(const std::string& id) {
    icu::Locale locale(id.c_str());
    // The program writes Latin digits, so the symbols that go with them are wanted.
    UErrorCode status = U_ZERO_ERROR;
    locale.setKeywordValue("numbers", "latn", status);
    return locale;
}

void AddNumberItems(const icu::Locale& locale, Items& items) {
    UErrorCode status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(locale, status);
    if (U_SUCCESS(status)) {
        items[LocaleInfo::DecimalSymbol] =
            FromIcu(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
        items[LocaleInfo::GroupSymbol] =
            FromIcu(symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
        items[LocaleInfo::NegativeSign] =
            StripBidiMarks(symbols.getSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol));
    }
    status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> number(icu::NumberFormat::createInstance(locale, status));
    if (auto* decimal = dynamic_cast<icu::DecimalFormat*>(number.get()); U_SUCCESS(status) && decimal) {
        items[LocaleInfo::Grouping] = GroupingText(*decimal);
        items[LocaleInfo::LeadingZero] = decimal->getMinimumIntegerDigits() >= 1 ? u"1" : u"0";
        items[LocaleInfo::NegativeNumber] = NegativeLayout(*decimal, items[LocaleInfo::NegativeSign]);
    }
}

void AddDateItems(const std::string& id, const icu::Locale& locale, Items& items) {
    const auto datePattern = [&](icu::DateFormat* raw, bool widenYear, LocaleInfo item) {
        std::unique_ptr<icu::DateFormat> format(raw);
        if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get())) {
            icu::UnicodeString pattern;
            items[item] = WindowsPattern(simple->toPattern(pattern), widenYear);
        }
    };
    datePattern(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale), true, LocaleInfo::ShortDate);
    datePattern(icu::DateFormat::createDateInstance(icu::DateFormat::kFull, locale), false, LocaleInfo::LongDate);
    datePattern(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale), false, LocaleInfo::TimeFormat);
    items[LocaleInfo::Duration] = DurationPattern(id);

    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols dateSymbols(locale, status);
    if (U_SUCCESS(status)) {
        int32_t count = 0;
        const icu::UnicodeString* amPm = dateSymbols.getAmPmStrings(count);
        if (count >= 2) {
            items[LocaleInfo::AmText] = FromIcu(amPm[0]);
            items[LocaleInfo::PmText] = FromIcu(amPm[1]);
        }
        const auto names = [&](const icu::UnicodeString* list, int32_t listCount, int first, int wanted,
                               LocaleInfo item) {
            for (int i = 0; i < wanted; ++i) {
                // ICU counts weekdays from 1 = Sunday; Windows from Monday.
                const int index = first == 1 ? (i + 1) % 7 + 1 : i;
                if (index < listCount) items[LocaleInfoAt(item, i)] = FromIcu(list[index]);
            }
        };
        using Symbols = icu::DateFormatSymbols;
        const icu::UnicodeString* list = dateSymbols.getWeekdays(count, Symbols::STANDALONE, Symbols::WIDE);
        names(list, count, 1, 7, LocaleInfo::DayName1);
        list = dateSymbols.getWeekdays(count, Symbols::STANDALONE, Symbols::ABBREVIATED);
        names(list, count, 1, 7, LocaleInfo::AbbrevDayName1);
        list = dateSymbols.getMonths(count, Symbols::STANDALONE, Symbols::WIDE);
        names(list, count, 0, 12, LocaleInfo::MonthName1);
        list = dateSymbols.getMonths(count, Symbols::STANDALONE, Symbols::ABBREVIATED);
        names(list, count, 0, 12, LocaleInfo::AbbrevMonthName1);
    }

    status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(locale, status));
    if (U_SUCCESS(status) && calendar) {
        const int first = calendar->getFirstDayOfWeek(status);  // 1 = Sunday
        if (U_SUCCESS(status) && first >= 1 && first <= 7)
            items[LocaleInfo::FirstDayOfWeek] = String(1, static_cast<char16_t>(u'0' + (first + 5) % 7));
    }
}

std::shared_ptr<const Items> BuildItems(const std::string& id, ItemGroup group) {
    auto items = std::make_shared<Items>();
    const icu::Locale locale = IcuLocaleOf(id);
    if (group == ItemGroup::Numbers)
        AddNumberItems(locale, *items);
    else
        AddDateItems(id, locale, *items);
    return items;
}

// Locale ids to whether ICU has data for them and to their items (null for an id without data),
// each filled on demand: listing every locale by name asks only the first, and building the items
// of every locale would leave all their formats and calendars in ICU's cache for good.
class ItemCache {
public:
    bool Has(const std::string& id) {
        if (id.empty()) return false;
        std::lock_guard<std::mutex> hold(m_mutex);
        return HasLocked(id);
    }

    std::shared_ptr<const Items> Find(const std::string& id, ItemGroup group) {
        if (id.empty()) return nullptr;
        std::lock_guard<std::mutex> hold(m_mutex);
        auto& entries = group == ItemGroup::Numbers ? m_numberEntries : m_dateEntries;
        const auto it = entries.find(id);
        if (it != entries.end()) return it->second;
        std::shared_ptr<const Items> items = HasLocked(id) ? BuildItems(id, group) : nullptr;
        entries.emplace(id, items);
        return items;
    }

private:
    bool HasLocked(const std::string& id) {
        const auto it = m_known.find(id);
        if (it != m_known.end()) return it->second;
        const bool found = HasIcuData(id);
        m_known.emplace(id, found);
        return found;
    }

    std::mutex m_mutex;
    std::map<std::string, bool> m_known;
    std::map<std::string, std::shared_ptr<const Items>> m_numberEntries;
    std::map<std::string, std::shared_ptr<const Items>> m_dateEntries;
};

ItemCache& Cache() {
    static ItemCache cache;
    return cache;
}

// Display names are in the user's language, so they are not kept with the locale's items.
std::optional<String> DisplayName(const std::string& id, LocaleInfo item) {
    const icu::Locale locale(id.c_str());
    const std::string displayId = IcuIdOf(UserDefaultLocaleName());
    const icu::Locale display(displayId.empty() ? "en_US" : displayId.c_str());
    icu::UnicodeString name;
    if (item == LocaleInfo::LocalizedLanguageName)
        locale.getDisplayLanguage(display, name);
    else
        locale.getDisplayCountry(display, name);
    if (name.isEmpty()) return std::nullopt;
    return FromIcu(name);
}

IcuLocaleData& IcuInstance() {
    static IcuLocaleData data;
    return data;
}

std::atomic<LocaleData*> g_dataOverride{nullptr};

// The Windows values of the fixed table.
struct FixedLocale {
    const char16_t* name;
    uint32_t id;
    std::array<std::pair<LocaleInfo, const char16_t*>, 15> items;  // all but the names
    std::array<const char16_t*, 7> days;
    std::array<const char16_t*, 7> shortDays;
    std::array<const char16_t*, 12> months;
    std::array<const char16_t*, 12> shortMonths;
};

const FixedLocale kFixedLocales[] = {
    {u"en-US",
     1033,
     {{{LocaleInfo::LocalizedCountryName, u"United States"},
       {LocaleInfo::DecimalSymbol, u"."},
       {LocaleInfo::GroupSymbol, u","},
       {LocaleInfo::Grouping, u"3;0"},
       {LocaleInfo::LeadingZero, u"1"},
       {LocaleInfo::ShortDate, u"M/d/yyyy"},
       {LocaleInfo::LongDate, u"dddd, MMMM d, yyyy"},
       {LocaleInfo::AmText, u"AM"},
       {LocaleInfo::PmText, u"PM"},
       {LocaleInfo::NegativeSign, u"-"},
       {LocaleInfo::Duration, u"h:mm:ss"},
       {LocaleInfo::LocalizedLanguageName, u"English"},
       {LocaleInfo::TimeFormat, u"h:mm:ss tt"},
       {LocaleInfo::FirstDayOfWeek, u"6"},
       {LocaleInfo::NegativeNumber, u"1"}}},
     {u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday", u"Sunday"},
     {u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat", u"Sun"},
     {u"January", u"February", u"March", u"April", u"May", u"June", u"July", u"August", u"September", u"October",
      u"November", u"December"},
     {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"}},
    {u"ja-JP",
     1041,
     {{{LocaleInfo::LocalizedCountryName, u"Japan"},
       {LocaleInfo::DecimalSymbol, u"."},
       {LocaleInfo::GroupSymbol, u","},
       {LocaleInfo::Grouping, u"3;0"},
       {LocaleInfo::LeadingZero, u"1"},
       {LocaleInfo::ShortDate, u"yyyy/MM/dd"},
       {LocaleInfo::LongDate, u"yyyy'\u5E74'M'\u6708'd'\u65E5'"},
       {LocaleInfo::AmText, u"\u5348\u524D"},
       {LocaleInfo::PmText, u"\u5348\u5F8C"},
       {LocaleInfo::NegativeSign, u"-"},
       {LocaleInfo::Duration, u"h:mm:ss"},
       {LocaleInfo::LocalizedLanguageName, u"Japanese"},
       {LocaleInfo::TimeFormat, u"H:mm:ss"},
       {LocaleInfo::FirstDayOfWeek, u"6"},
       {LocaleInfo::NegativeNumber, u"1"}}},
     {u"\u6708\u66DC\u65E5", u"\u706B\u66DC\u65E5", u"\u6C34\u66DC\u65E5", u"\u6728\u66DC\u65E5", u"\u91D1\u66DC\u65E5",
      u"\u571F\u66DC\u65E5", u"\u65E5\u66DC\u65E5"},
     {u"\u6708", u"\u706B", u"\u6C34", u"\u6728", u"\u91D1", u"\u571F", u"\u65E5"},
     {u"1\u6708", u"2\u6708", u"3\u6708", u"4\u6708", u"5\u6708", u"6\u6708", u"7\u6708", u"8\u6708", u"9\u6708",
      u"10\u6708", u"11\u6708", u"12\u6708"},
     {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10", u"11", u"12"}},
};

const FixedLocale* FindFixed(const String& name) {
    for (const FixedLocale& locale : kFixedLocales)
        if (name.EqualsNoCase(locale.name)) return &locale;
    return nullptr;
}

// The name index of an item within a group of `count` starting at `first`, or -1.
int GroupIndex(LocaleInfo item, LocaleInfo first, int count) {
    const auto offset = static_cast<int64_t>(item) - static_cast<int64_t>(first);
    return offset >= 0 && offset < count ? static_cast<int>(offset) : -1;
}

}  // namespace

bool IcuLocaleData::IsLocale(const String& name) const { return Cache().Has(IcuIdOf(name)); }

std::optional<String> IcuLocaleData::GetInfo(const String& name, LocaleInfo item) const {
    const std::string id = IcuIdOf(name);
    if (item == LocaleInfo::LocalizedLanguageName || item == LocaleInfo::LocalizedCountryName) {
        if (!Cache().Has(id)) return std::nullopt;
        return DisplayName(id, item);
    }
    const std::shared_ptr<const Items> items = Cache().Find(id, GroupOf(item));
    if (!items) return std::nullopt;
    const auto it = items->find(item);
    if (it == items->end()) return std::nullopt;
    return it->second;
}

std::vector<String> IcuLocaleData::ListLocales() const {
    std::vector<String> names;
    const int32_t count = uloc_countAvailable();
    for (int32_t i = 0; i < count; ++i) {
        const char* id = uloc_getAvailable(i);
        char tag[ULOC_FULLNAME_CAPACITY];
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = uloc_toLanguageTag(id, tag, sizeof tag, false, &status);
        if (U_FAILURE(status) || length <= 0 || std::string_view(tag, length) == "und") continue;
        names.push_back(String::FromUtf8(std::string_view(tag, static_cast<size_t>(length))));
    }
    return names;
}

uint32_t IcuLocaleData::GetLocaleId(const String& name) const {
    const std::string id = IcuIdOf(name);
    if (!Cache().Has(id)) return 0;
    return uloc_getLCID(id.c_str());
}

bool FixedLocaleData::IsLocale(const String& name) const { return FindFixed(name) != nullptr; }

std::optional<String> FixedLocaleData::GetInfo(const String& name, LocaleInfo item) const {
    const FixedLocale* locale = FindFixed(name);
    if (!locale) return std::nullopt;
    if (const int i = GroupIndex(item, LocaleInfo::DayName1, 7); i >= 0) return String(locale->days[i]);
    if (const int i = GroupIndex(item, LocaleInfo::AbbrevDayName1, 7); i >= 0) return String(locale->shortDays[i]);
    if (const int i = GroupIndex(item, LocaleInfo::MonthName1, 12); i >= 0) return String(locale->months[i]);
    if (const int i = GroupIndex(item, LocaleInfo::AbbrevMonthName1, 12); i >= 0) return String(locale->shortMonths[i]);
    for (const auto& [key, value] : locale->items)
        if (key == item) return String(value);
    return std::nullopt;
}

std::vector<String> FixedLocaleData::ListLocales() const {
    std::vector<String> names;
    for (const FixedLocale& locale : kFixedLocales) names.emplace_back(locale.name);
    return names;
}

uint32_t FixedLocaleData::GetLocaleId(const String& name) const {
    const FixedLocale* locale = FindFixed(name);
    return locale ? locale->id : 0;
}

LocaleData& GetLocaleData() {
    LocaleData* data = g_dataOverride.load(std::memory_order_acquire);
    return data ? *data : IcuInstance();
}

LocaleData* SetLocaleDataForTests(LocaleData* data) { return g_dataOverride.exchange(data, std::memory_order_acq_rel); }

String WindowsLocaleNameFromPosix(std::string_view posixName) {
    std::string_view modifier;
    if (const size_t at = posixName.find('@'); at != std::string_view::npos) {
        modifier = posixName.substr(at + 1);
        posixName = posixName.substr(0, at);
    }
    if (const size_t dot = posixName.find('.'); dot != std::string_view::npos) posixName = posixName.substr(0, dot);
    if (posixName.empty() || posixName == "C" || posixName == "POSIX") return u"en-US";

    std::string language(posixName.substr(0, posixName.find('_')));
    std::string region;
    if (const size_t underscore = posixName.find('_'); underscore != std::string_view::npos)
        region = std::string(posixName.substr(underscore + 1));
    const auto alnum = [](const std::string& part) {
        for (const char c : part)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
        return true;
    };
    if (language.empty() || !alnum(language) || !alnum(region)) return u"en-US";

    std::string name = language;
    if (modifier == "latin") name += "-Latn";
    if (modifier == "cyrillic") name += "-Cyrl";
    if (!region.empty()) name += "-" + region;
    if (name.size() > static_cast<size_t>(kMaxLocaleName)) return u"en-US";
    return String::FromUtf8(name);
}

String UserDefaultLocaleName() {
    const char* value = nullptr;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        value = std::getenv(variable);
        if (value != nullptr && *value != '\0') break;
        value = nullptr;
    }
    const String name = WindowsLocaleNameFromPosix(value ? value : "");
    // The system's answer always names a real locale: fall back to the language alone, then en-US.
    const IcuLocaleData& icu = IcuInstance();
    if (icu.IsLocale(name)) return name;
    const int dash = name.Find(u'-');
    if (dash > 0 && icu.IsLocale(name.Left(dash))) return name.Left(dash);
    return u"en-US";
}

}  // namespace platform
