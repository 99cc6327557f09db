// The date-time format table: loading the built-in and project format texts per locale name,
// records built from locale data, resolving references (field selections, options, literal
// patterns) with their cache of at most 500 records, and the by-name operations.
// Not here: the record's keys, compiling, writing and reading (datetime_format_*.cpp).
#include "util/datetime_table_ops.h"

#include <algorithm>

#include "platform/locale_data.h"
#include "util/format_reference.h"
#include "util/global.h"
#include "util/ini_file.h"

using platform::String;

namespace util {

namespace {

using DATETIMEFORMAT = DateTimeFormatOps::DATETIMEFORMAT;

constexpr std::u16string_view kDefaultReference = u"@DATETIME";
constexpr std::u16string_view kLocaleReference = u"@LOCALE";
constexpr std::u16string_view kPatternStart = u"@[";

// The output pattern of an "@[...]" reference: trailing spaces, then trailing ']' removed,
// "$RET$" made a line feed.
String PatternOf(std::u16string_view text) {
    String pattern(text);
    pattern.TrimRight(u" ");
    pattern.TrimRight(u"]");
    pattern.Replace(u"$RET$", u"\n");
    return pattern;
}

// Reads a locale's names into a group; the group stops at the first missing or empty answer.
template <size_t N>
void ReadNames(const platform::LocaleData& data, const String& locale, platform::LocaleInfo first,
               std::array<String, N>& names) {
    for (size_t i = 0; i < N; ++i) {
        std::optional<String> name = data.GetInfo(locale, platform::LocaleInfoAt(first, static_cast<int>(i)));
        if (!name || name->IsEmpty()) return;
        names[i] = std::move(*name);
    }
}

}  // namespace

// ---- Reference texts.

String DateTimeTableOps::SplitFormatReference(std::u16string_view reference, String& partSpec) {
    partSpec.Empty();
    if (reference.starts_with(kPatternStart)) return String(reference);
    const size_t lt = reference.find(u'<');
    const size_t dot = reference.find(u'.');
    if (dot != std::u16string_view::npos && (lt == std::u16string_view::npos || dot < lt)) {
        const size_t end = lt == std::u16string_view::npos ? reference.size() : lt;
        partSpec = String(reference.substr(dot + 1, end - dot - 1));
        return String(reference.substr(0, dot));
    }
    return String(reference.substr(0, lt));
}

int DateTimeTableOps::DATETIMEFORMATTABLE::KeyLess::Compare(std::u16string_view text, const JoinedKey& key) {
    const size_t head = std::min(text.size(), key.reference.size());
    if (const int c = text.substr(0, head).compare(key.reference.substr(0, head)); c != 0) return c;
    if (text.size() < key.reference.size()) return -1;
    return text.substr(key.reference.size()).compare(key.locale);
}

// ---- The table.

LocaleOps::LOCALE* DateTimeTableOps::DATETIMEFORMATTABLE::GetLocaleProvider() {
    if (m_secondProvider != nullptr) return m_secondProvider;
    return m_firstProvider != nullptr ? m_firstProvider : &m_defaultProvider;
}

DATETIMEFORMAT* DateTimeTableOps::DATETIMEFORMATTABLE::FindJoined(std::u16string_view reference,
                                                                  std::u16string_view locale) {
    const auto found = m_records.find(JoinedKey{reference, locale});
    return found == m_records.end() ? nullptr : found->second.get();
}

DATETIMEFORMAT* DateTimeTableOps::DATETIMEFORMATTABLE::FindDateTimeFormat(std::u16string_view key) {
    ReadPendingText();
    const auto found = m_records.find(key);
    return found == m_records.end() ? nullptr : found->second.get();
}

std::unique_ptr<DATETIMEFORMAT> DateTimeTableOps::DATETIMEFORMATTABLE::CreateDateTimeFormatFromLocale(
    std::u16string_view reference) {
    if (reference.empty() || reference.front() != u'@') return nullptr;
    const bool bound = reference == kLocaleReference;
    const String localeName = bound ? GetCurrentLocaleName() : String(reference.substr(1));

    using platform::LocaleInfo;
    const platform::LocaleData& data = platform::GetLocaleData();
    std::optional<String> datePattern = data.GetInfo(localeName, LocaleInfo::ShortDate);
    std::optional<String> timePattern = data.GetInfo(localeName, LocaleInfo::Duration);
    if (!datePattern || !timePattern) return nullptr;

    auto record = std::make_unique<DATETIMEFORMAT>();
    record->LocaleDatePattern = std::move(*datePattern);
    record->LocaleTimePattern = std::move(*timePattern);
    record->CompileFormat(DateTimeFormatOps::Layout::Locale, u"");
    if (auto am = data.GetInfo(localeName, LocaleInfo::AmText); am && !am->IsEmpty()) record->AMText = std::move(*am);
    if (auto pm = data.GetInfo(localeName, LocaleInfo::PmText); pm && !pm->IsEmpty()) record->PMText = std::move(*pm);
    ReadNames(data, localeName, LocaleInfo::DayName1, record->DayNames);
    ReadNames(data, localeName, LocaleInfo::AbbrevDayName1, record->ShortDayNames);
    ReadNames(data, localeName, LocaleInfo::MonthName1, record->MonthNames);
    ReadNames(data, localeName, LocaleInfo::AbbrevMonthName1, record->ShortMonthNames);
    record->LocaleBound = bound ? 1 : 0;
    record->LocaleName = localeName;
    return record;
}

std::unique_ptr<DATETIMEFORMAT> DateTimeTableOps::DATETIMEFORMATTABLE::Build(std::u16string_view reference,
                                                                             const String& locale) {
    const bool pattern = reference.starts_with(kPatternStart);
    const size_t lt = reference.find(u'<');
    if (!pattern && reference.find_first_of(u".<") == std::u16string_view::npos) {
        return CreateDateTimeFormatFromLocale(reference);
    }

    std::u16string_view name;
    std::u16string_view partSpec;
    if (pattern) {
        name = kDefaultReference;
    } else {
        const size_t dot = reference.find(u'.');
        name = reference.substr(0, std::min(dot, lt));
        if (dot != std::u16string_view::npos && dot < lt) {
            const size_t end = lt == std::u16string_view::npos ? reference.size() : lt;
            partSpec = reference.substr(dot + 1, end - dot - 1);
        }
    }
    String options;
    if (lt != std::u16string_view::npos) {
        if (!JoinReferenceOptions(reference.substr(lt + 1), options)) return nullptr;
    }

    // A base that is no stored record is built from its locale for this one use.
    std::unique_ptr<DATETIMEFORMAT> record;
    if (const DATETIMEFORMAT* base = FindJoined(name, locale.view())) {
        record = std::make_unique<DATETIMEFORMAT>(*base);
    } else {
        record = CreateDateTimeFormatFromLocale(name);
        if (!record) return nullptr;
    }
    if (pattern) record->Format = PatternOf(reference.substr(kPatternStart.size(), lt - kPatternStart.size()));

    bool separatorSet = false;
    if (!options.IsEmpty()) {
        CNIniFileToVector items;
        items.m_lineSeparator = u';';
        items.m_keySeparator = u'=';
        items.Parse(options.view(), u"", CNIniFile::kFilterEquals, &items, nullptr);
        for (const CNIniFileToVector::Entry& item : items.m_list) {
            ApplyDateTimeFormatValue(*record, item.key.view(), item.value);
            if (item.key == u"DTSep") separatorSet = true;
        }
    }
    // A literal pattern is never recompiled: its text is the format, and a new separator means
    // nothing to it.
    if (!pattern && (!partSpec.empty() || separatorSet)) {
        if (!record->Base.IsEmpty()) {
            record->CompileFormat(DateTimeFormatOps::Layout::Base, partSpec);
        } else if (!record->LocaleDatePattern.IsEmpty()) {
            record->CompileFormat(DateTimeFormatOps::Layout::Locale, partSpec);
        }
    }
    return record;
}

DateTimeTableOps::DATETIMEFORMATTABLE::Resolved DateTimeTableOps::DATETIMEFORMATTABLE::Resolve(
    std::u16string_view reference) {
    ReadPendingText();
    if (reference.empty()) reference = kDefaultReference;
    if (reference.front() != u'@') return {};

    const String locale = GetCurrentLocaleName();
    // A locale met for the first time gets its own records from the text. An empty text has no
    // entries, so parsing it would change nothing.
    if (!m_text.IsEmpty() && !m_parsedLocales.contains(locale.view())) ParseDateTimeFormatText(m_text.view(), locale);
    if (DATETIMEFORMAT* found = FindJoined(reference, locale.view())) return {found, nullptr};

    std::unique_ptr<DATETIMEFORMAT> built = Build(reference, locale);
    if (!built) return {};
    built->Name = String(reference);
    DATETIMEFORMAT* record = built.get();
    if (m_records.size() >= kCacheLimit) return {record, std::move(built)};
    String key(reference);
    key += locale;
    m_records.emplace(std::move(key), std::move(built));
    return {record, nullptr};
}

DATETIMEFORMAT* DateTimeTableOps::DATETIMEFORMATTABLE::Keep(Resolved resolved) {
    if (resolved.unstored) m_unstored.push_back(std::move(resolved.unstored));
    return resolved.record;
}

DATETIMEFORMAT* DateTimeTableOps::DATETIMEFORMATTABLE::GetDateTimeFormat(std::u16string_view reference) {
    return Keep(Resolve(reference));
}

bool DateTimeTableOps::DATETIMEFORMATTABLE::ApplyDateTimeFormatValue(DATETIMEFORMAT& record, std::u16string_view key,
                                                                     const String& value) {
    if (key == u"All") {
        // Every field but the zone cache, the name included, so keys before "All" are overwritten.
        const Resolved source = Resolve(value.view());
        if (source.record != nullptr && source.record != &record) record = *source.record;
        return true;
    }
    return record.SetValue(key, value);
}

bool DateTimeTableOps::DATETIMEFORMATTABLE::ParseDateTimeFormatText(std::u16string_view text,
                                                                    const String& localeName) {
    // A text parsed beside the last load's comes after it, as it would have without the wait.
    ReadPendingText();
    CNIniFileToVector entries;
    entries.Parse(text, u"", CNIniFile::kFilterEquals, &entries, nullptr);
    if (entries.m_list.empty()) return false;
    m_parsedLocales.insert(localeName);

    DATETIMEFORMAT* current = nullptr;
    const String* currentSection = nullptr;
    for (const CNIniFileToVector::Entry& entry : entries.m_list) {
        if (!entry.section.StartsWith(u"@") || entry.key.IsEmpty()) continue;
        if (current == nullptr || *currentSection != entry.section) {
            current = GetDateTimeFormat(entry.section.view());
            if (current == nullptr) {
                std::unique_ptr<DATETIMEFORMAT>& slot = m_records[entry.section + localeName];
                if (!slot) slot = std::make_unique<DATETIMEFORMAT>();
                current = slot.get();
            }
            currentSection = &entry.section;
        }
        ApplyDateTimeFormatValue(*current, entry.key.view(), entry.value);
    }
    return true;
}

void DateTimeTableOps::DATETIMEFORMATTABLE::ClearDateTimeFormats() {
    // The text of a load not parsed yet is the text that stays.
    ReadPendingText();
    ClearRecords();
}

void DateTimeTableOps::DATETIMEFORMATTABLE::ClearRecords() {
    m_loaded.clear();
    m_records.clear();
    m_parsedLocales.clear();
    m_unstored.clear();
}

void DateTimeTableOps::DATETIMEFORMATTABLE::LoadDateTimeFormats(std::u16string_view projectText) {
    // A root loads the built-in formats when it is made and again with the project's text at the
    // open: only the last load's text is ever parsed.
    ClearRecords();
    m_pendingText = CQGlobal::Instance().m_builtinDateTimeFormats;
    if (!projectText.empty()) {
        m_pendingText += u'\n';
        m_pendingText += projectText;
    }
    m_pendingLocale = GetCurrentLocaleName();
    m_pending = true;
}

void DateTimeTableOps::DATETIMEFORMATTABLE::ReadText() {
    m_pending = false;
    String text = std::move(m_pendingText);
    m_pendingText = String();
    const String locale = std::move(m_pendingLocale);
    m_pendingLocale = String();
    if (!ParseDateTimeFormatText(text.view(), locale)) {
        // Nothing was loaded: the previous project's text must not come back for a new locale.
        m_text.Empty();
        return;
    }
    for (const auto& [key, record] : m_records) m_loaded.emplace(key, record.get());
    m_text = std::move(text);
}

bool DateTimeTableOps::DATETIMEFORMATTABLE::FormatDateTimeByName(std::u16string_view reference, platform::FileTime utc,
                                                                 String& out, std::u16string_view zoneName) {
    const Resolved resolved = Resolve(reference);
    return resolved.record != nullptr && resolved.record->FormatUtc(utc, out, zoneName);
}

std::optional<bool> DateTimeTableOps::DATETIMEFORMATTABLE::IsDaylightTimeByName(std::u16string_view reference,
                                                                                platform::FileTime utc,
                                                                                std::u16string_view zoneName) {
    const Resolved resolved = Resolve(reference);
    if (resolved.record == nullptr) return std::nullopt;
    return resolved.record->IsDaylightTime(utc, zoneName);
}

bool DateTimeTableOps::DATETIMEFORMATTABLE::ParseDateTimeByName(std::u16string_view reference, std::u16string_view text,
                                                                uint64_t& utc, std::u16string_view zoneName) {
    const Resolved resolved = Resolve(reference);
    return resolved.record != nullptr && resolved.record->ParseToUtc(text, utc, zoneName);
}

}  // namespace util
