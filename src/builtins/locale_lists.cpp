// The locale list built once from the locale source (ICU), with Windows names and ids, and the
// built-ins that hand locales and time-zone records to scripts.
// The time-zone table keeps core's two-dimensional order: dimension 0 the column (one zone),
// dimension 1 the row (one field), rows running fastest. Not here: zone data (util::LocaleOps).
#include "builtins/locale_lists.h"

#include <mutex>
#include <string_view>

#include "builtins/builtin_args.h"
#include "platform/locale_data.h"
#include "platform/string_format.h"
#include "util/global.h"

namespace {

struct LocaleLists {
    CNLocale::LOCALEINFOS owner;
    std::vector<const CNLocale::LOCALEINFO*> all;
    std::vector<const CNLocale::LOCALEINFO*> neutral;
};

LocaleLists& Lists() {
    static LocaleLists lists;
    return lists;
}

std::once_flag g_initOnce;

// The Chinese locales that Windows names by region alone, where the locale source adds the script.
struct NameMapping {
    std::u16string_view source;
    std::u16string_view windows;
};
constexpr NameMapping kWindowsNames[] = {
    {u"zh-Hans-CN", u"zh-CN"}, {u"zh-Hans-SG", u"zh-SG"}, {u"zh-Hant-HK", u"zh-HK"},
    {u"zh-Hant-MO", u"zh-MO"}, {u"zh-Hant-TW", u"zh-TW"},
};

}  // namespace

const char16_t* CNLocale::LOCALEINFOS::GetName(int index) const {
    const LOCALEINFO* record = GetAt(index);
    return record ? record->m_name.c_str() : nullptr;
}

void CNLocale::LOCALEINFOS::Init() {
    std::call_once(g_initOnce, [] {
        LocaleLists& lists = Lists();
        const platform::LocaleData& data = platform::GetLocaleData();
        for (const platform::String& sourceName : data.ListLocales()) {
            const platform::String name = builtins::ToWindowsLocaleName(sourceName);
            if (name.IsEmpty()) continue;  // the invariant locale, or no Windows name
            auto* record = new LOCALEINFO;
            record->m_name = name;
            record->m_displayName = data.GetInfo(name, platform::LocaleInfo::LocalizedLanguageName).value_or(u"");
            record->m_country = data.GetInfo(name, platform::LocaleInfo::LocalizedCountryName).value_or(u"");
            record->m_localeId = data.GetLocaleId(name);
            if (record->m_localeId == 0) record->m_localeId = kCustomUnspecifiedLocaleId;
            lists.owner.Add(record);
            lists.all.push_back(record);
            if (name.Find(u'-') < 0) lists.neutral.push_back(record);
        }
    });
}

const CNLocale::LOCALEINFOS& CNLocale::GetLocaleList() {
    LOCALEINFOS::Init();
    return Lists().owner;
}

const std::vector<const CNLocale::LOCALEINFO*>& CNLocale::GetAllLocales() {
    LOCALEINFOS::Init();
    return Lists().all;
}

const std::vector<const CNLocale::LOCALEINFO*>& CNLocale::GetNeutralLocales() {
    LOCALEINFOS::Init();
    return Lists().neutral;
}

namespace builtins {
namespace {

using platform::String;

// result = one dimension of texts, or the empty value for none.
void SetTextArray(CNValue& result, const std::vector<String>& texts) {
    CNValue out;
    if (!texts.empty() && out.SetArraySize(static_cast<uint32_t>(texts.size())))
        for (uint32_t i = 0; i < texts.size(); ++i) out.SetStringAt(texts[i].view(), i);
    result = out;
}

int32_t GetUserDefaultLocaleName(ArgumentList&, CNValue& result, const BUILTINCONTEXT*) {
    result.SetString(CQGlobal::GetUserDefaultLocaleName().view());
    return 1;
}

int32_t GetSupportedTimeZone(ArgumentList&, CNValue& result, const BUILTINCONTEXT*) {
    std::vector<String> names;
    CQGlobal::ListTimeZones(names);
    SetTextArray(result, names);
    return 1;
}

// The fields of one zone in the table, row by row.
constexpr uint32_t kZoneRows = 7;

// A transition as "%04d/%02d/%02d %02d:%02d:%02d"; empty for the month 0 of no transition.
String TransitionText(const platform::SystemTime& rule) {
    if (rule.month == 0) return String();
    return platform::Format(u"%04d/%02d/%02d %02d:%02d:%02d", rule.year, rule.month, rule.day, rule.hour, rule.minute,
                            rule.second);
}

int32_t GetTimeZoneInfo(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& names = ValueOrEmpty(PopArgValue(args));
    const uint32_t columns = names.GetElementCount();
    CNValue out;
    const uint32_t sizes[2] = {columns, kZoneRows};
    if (columns != 0 && out.SetDimensions(2, sizes)) {
        for (uint32_t column = 0; column < columns; ++column) {
            util::LocaleOps::ZoneInfo zone;
            if (!CQGlobal::ReadTimeZoneInfo(zone, names.GetText(column))) continue;  // a column of none
            const uint32_t base = column * kZoneRows;
            out.SetNumberAt(zone.bias, base + 0);
            out.SetStringAt(platform::StandardNameOf(zone).view(), base + 1);
            out.SetStringAt(TransitionText(zone.standardDate).view(), base + 2);
            out.SetNumberAt(zone.standardBias, base + 3);
            out.SetStringAt(platform::DaylightNameOf(zone).view(), base + 4);
            out.SetStringAt(TransitionText(zone.daylightDate).view(), base + 5);
            out.SetNumberAt(zone.daylightBias, base + 6);
        }
    }
    result = out;
    return 1;
}

// Which field of the locale records a list gives.
enum class LocaleField { Name, DisplayName, Country };

template <LocaleField Field>
int32_t GetSupportedLocales(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const bool all = PopArgBool(args);
    const auto& records = all ? CNLocale::GetAllLocales() : CNLocale::GetNeutralLocales();
    std::vector<String> texts;
    texts.reserve(records.size());
    for (const CNLocale::LOCALEINFO* record : records) {
        switch (Field) {
            case LocaleField::Name:
                texts.push_back(record->m_name);
                break;
            case LocaleField::DisplayName:
                texts.push_back(record->m_displayName);
                break;
            case LocaleField::Country:
                texts.push_back(record->m_country);
                break;
        }
    }
    SetTextArray(result, texts);
    return 1;
}

constexpr CommonFunctionEntry kEntries[] = {
    {CommonMethod::GetUserDefaultLocaleName, AtLeast(1), GetUserDefaultLocaleName},
    {CommonMethod::GetSupportedTimeZone, AtLeast(0), GetSupportedTimeZone},
    {CommonMethod::GetTimeZoneInfo, AtLeast(1), GetTimeZoneInfo},
    {CommonMethod::GetSupportedLocaleNames, AtLeast(1), GetSupportedLocales<LocaleField::Name>},
    {CommonMethod::GetSupportedLocaleDisplayNames, AtLeast(1), GetSupportedLocales<LocaleField::DisplayName>},
    {CommonMethod::GetSupportedLocaleCountries, AtLeast(1), GetSupportedLocales<LocaleField::Country>},
};

}  // namespace

std::span<const CommonFunctionEntry> GetLocaleListFunctions() { return kEntries; }

String ToWindowsLocaleName(const String& sourceName) {
    const std::u16string_view name = sourceName.view();
    if (name.empty() || name == u"und") return String();
    for (const NameMapping& mapping : kWindowsNames)
        if (name == mapping.source) return String(mapping.windows);
    // Extensions and private uses ("-u-va-posix", "-x-...") name no Windows locale.
    if (name.find(u"-u-") != std::u16string_view::npos || name.find(u"-x-") != std::u16string_view::npos)
        return String();
    return sourceName;
}

}  // namespace builtins
