// Number format references and the table of named formats: the short options, loading
// the built-in and project format texts, resolving and caching references, records built from
// locales and their rebuilding after the locale holder names another locale.
// Not here: the record's keys (number_format_record.cpp) or the formatting itself.
#include "util/number_format_ops.h"

#include "platform/locale_data.h"
#include "platform/number_text.h"
#include "util/format_reference.h"
#include "util/global.h"
#include "util/ini_file.h"

using platform::String;

namespace util {

namespace {

using NUMBERFORMAT = NumberFormatOps::NUMBERFORMAT;

constexpr std::u16string_view kDefaultReference = u"@NUMBER";
constexpr std::u16string_view kLocaleReference = u"@LOCALE";

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

void SkipSpaces(std::u16string_view text, size_t& at) {
    while (at < text.size() && text[at] == u' ') ++at;
}

// Up to `most` digits at `at`; false, with `at` unchanged, when there is none.
bool ReadDigits(std::u16string_view text, size_t& at, int most, int32_t& value) {
    size_t end = at;
    int32_t result = 0;
    while (end < text.size() && end - at < static_cast<size_t>(most) && IsDigit(text[end])) {
        result = result * 10 + (text[end] - u'0');
        ++end;
    }
    if (end == at) return false;
    value = result;
    at = end;
    return true;
}

// The parts of a reference that has a '<' or a '.'.
struct ReferenceParts {
    std::u16string_view base;
    std::u16string_view shortSpec;
    String longSpec;  // "><" already joined to ';'
    bool hasLong = false;
};

// False when a key list in angle brackets does not end with '>'.
bool SplitReference(std::u16string_view reference, ReferenceParts& parts) {
    const size_t lt = reference.find(u'<');
    const size_t dot = reference.find(u'.');
    parts.base = reference.substr(0, std::min(lt, dot));
    if (dot != std::u16string_view::npos && dot < lt) {
        const size_t end = lt == std::u16string_view::npos ? reference.size() : lt;
        parts.shortSpec = reference.substr(dot + 1, end - dot - 1);
    }
    if (lt != std::u16string_view::npos) {
        parts.hasLong = true;
        if (!JoinReferenceOptions(reference.substr(lt + 1), parts.longSpec)) return false;
    }
    return true;
}

}  // namespace

// ---- Short options and reference texts.

int NumberFormatOps::MeasureGroupingText(std::u16string_view text) {
    size_t length = 0;
    while (length < text.size() && (IsDigit(text[length]) || text[length] == u':')) ++length;
    return static_cast<int>(length);
}

String NumberFormatOps::GetFormatBaseName(std::u16string_view reference) {
    return String(reference.substr(0, reference.find_first_of(u"<.")));
}

void NumberFormatOps::NUMBERFORMATSPEC::Parse(std::u16string_view text) {
    size_t at = 0;
    SkipSpaces(text, at);
    if (ReadDigits(text, at, 4, m_decimals)) m_decimalsGiven = true;
    while (at < text.size()) {
        const char16_t letter = text[at++];
        size_t next = at;
        int32_t number = 0;
        switch (letter) {
            case u'L':
                SkipSpaces(text, next);
                if (ReadDigits(text, next, 3, number)) {
                    m_lengthGiven = true;
                    m_length = number;
                    at = next;
                }
                break;
            case u'M': {
                SkipSpaces(text, next);
                const bool minus = next < text.size() && text[next] == u'-';
                if (minus) ++next;
                SkipSpaces(text, next);
                if (ReadDigits(text, next, 3, number)) {
                    m_movingGiven = true;
                    m_moving = minus ? -number : number;
                    at = next;
                }
                break;
            }
            case u'P':
                m_plusGiven = true;
                break;
            case u'S':
                m_separatorGiven = true;
                m_separator = true;
                SkipSpaces(text, next);
                if (next < text.size() && IsDigit(text[next])) {
                    const size_t length = static_cast<size_t>(MeasureGroupingText(text.substr(next)));
                    m_groupingGiven = true;
                    m_grouping = String(text.substr(next, length));
                    at = next + length;
                }
                break;
            default:
                break;  // anything else means nothing
        }
    }
}

void NumberFormatOps::NUMBERFORMATSPEC::ApplyTo(NUMBERFORMAT& record) const {
    if (m_decimalsGiven) record.DecimalPlaces = m_decimals;
    if (m_separatorGiven) {
        record.Separator = m_separator;
        if (m_groupingGiven) record.SetGrouping(m_grouping);
    }
    if (m_lengthGiven) record.DisplayLength = m_length;
    if (m_plusGiven) record.PositiveSign = u"+";
    if (m_movingGiven) record.DecimalPointMoving = m_moving;
}

// ---- The table.

String NumberFormatOps::NUMBERFORMATTABLE::CurrentLocaleName() {
    return (m_locale != nullptr ? m_locale : &m_defaultLocale)->GetLocaleName(LocaleOps::LOCALE::kNumberFormats);
}

bool NumberFormatOps::NUMBERFORMATTABLE::IsCurrentLocale(std::u16string_view name) {
    return (m_locale != nullptr ? m_locale : &m_defaultLocale)->IsLocaleName(LocaleOps::LOCALE::kNumberFormats, name);
}

NUMBERFORMAT* NumberFormatOps::NUMBERFORMATTABLE::FindRecent(std::u16string_view reference) const {
    for (const Recent& recent : m_recent) {
        if (recent.record != nullptr && SameUnits(recent.reference.view(), reference)) return recent.record;
    }
    return nullptr;
}

void NumberFormatOps::NUMBERFORMATTABLE::KeepRecent(std::u16string_view reference, NUMBERFORMAT* record) {
    Recent& slot = m_recent[m_nextRecent];
    m_nextRecent = (m_nextRecent + 1) % kRecentCount;
    slot.reference = String(reference);
    slot.record = record;
}

void NumberFormatOps::NUMBERFORMATTABLE::ForgetRecent() {
    for (Recent& recent : m_recent) recent.record = nullptr;
}

std::unique_ptr<NUMBERFORMAT> NumberFormatOps::NUMBERFORMATTABLE::MakeLocaleNumberFormat(std::u16string_view name) {
    if (name.empty() || name.front() != u'@') return nullptr;
    const bool bound = name == kLocaleReference;
    const String localeName = bound ? CurrentLocaleName() : String(name.substr(1));

    const platform::LocaleData& data = platform::GetLocaleData();
    using platform::LocaleInfo;
    const std::optional<String> decimal = data.GetInfo(localeName, LocaleInfo::DecimalSymbol);
    if (!decimal || decimal->IsEmpty()) return nullptr;

    auto record = std::make_unique<NUMBERFORMAT>();
    record->DecimalSymbol = decimal->GetAt(0);
    if (const auto group = data.GetInfo(localeName, LocaleInfo::GroupSymbol); group && !group->IsEmpty()) {
        record->SeparatorSymbol = group->GetAt(0);
    }
    if (const auto layout = data.GetInfo(localeName, LocaleInfo::NegativeNumber); layout && !layout->IsEmpty()) {
        record->NegativeNumberFormat = platform::Atol(*layout);
    }
    if (const auto zero = data.GetInfo(localeName, LocaleInfo::LeadingZero); zero && !zero->IsEmpty()) {
        record->DisplayLeadingZero = zero->StartsWith(u"1");
    }
    if (const auto minus = data.GetInfo(localeName, LocaleInfo::NegativeSign); minus && !minus->IsEmpty()) {
        record->NegativeSign = *minus;
    }
    if (const auto grouping = data.GetInfo(localeName, LocaleInfo::Grouping); grouping && !grouping->IsEmpty()) {
        record->SetGroupingFromLocale(*grouping);
    }
    record->LocaleBound = bound;
    record->LocaleName = localeName;
    return record;
}

std::unique_ptr<NUMBERFORMAT> NumberFormatOps::NUMBERFORMATTABLE::Build(std::u16string_view reference, bool rebuild) {
    std::unique_ptr<NUMBERFORMAT> record;
    if (reference.find_first_of(u"<.") == std::u16string_view::npos) {
        record = MakeLocaleNumberFormat(rebuild ? kLocaleReference : reference);
    } else {
        ReferenceParts parts;
        if (!SplitReference(reference, parts)) return nullptr;
        // A stored base is taken as it is now, rebuilt first when its locale has changed.
        if (m_formats.contains(parts.base)) {
            const Resolved base = Resolve(parts.base);
            if (base.record == nullptr) return nullptr;
            record = std::make_unique<NUMBERFORMAT>(*base.record);
        } else {
            record = MakeLocaleNumberFormat(parts.base);
            if (!record) return nullptr;
        }
        if (parts.hasLong) {
            CNIniFileToVector items;
            items.m_trim = false;
            items.m_lineSeparator = u';';
            items.m_keySeparator = u'=';
            items.Parse(parts.longSpec.view(), u"", CNIniFile::kFilterEquals, &items, nullptr);
            for (const CNIniFileToVector::Entry& item : items.m_list) {
                ApplyNumberFormatValue(*record, item.key, item.value);
            }
        }
        NUMBERFORMATSPEC(parts.shortSpec).ApplyTo(*record);
    }
    if (!record || !rebuild) return record;

    // A section that follows the locale ("@NUMBER": All=@LOCALE, QualityBad=***) gets its own
    // keys again on top of the fresh record, so a locale change keeps them.
    if (const auto keys = m_sectionKeys.find(reference); keys != m_sectionKeys.end()) {
        for (const auto& [key, value] : keys->second) ApplyNumberFormatValue(*record, key, value);
    }
    return record;
}

NumberFormatOps::NUMBERFORMATTABLE::Resolved NumberFormatOps::NUMBERFORMATTABLE::Resolve(
    std::u16string_view reference) {
    ReadPendingText();
    if (reference.empty()) reference = kDefaultReference;
    if (reference.front() != u'@') return {};

    // The recent stored references are tried first: a bind formats with the same one every time.
    NUMBERFORMAT* stored = FindRecent(reference);
    if (stored == nullptr) {
        if (const auto found = m_formats.find(reference); found != m_formats.end()) {
            stored = found->second.get();
            KeepRecent(reference, stored);
        }
    }
    if (stored != nullptr) {
        NUMBERFORMAT* record = stored;
        if (!record->LocaleBound || IsCurrentLocale(record->LocaleName.view())) return {record, nullptr};

        // Rebuilt in place, so pointers into the table (the named list, callers within one
        // use) stay valid. Out of the map meanwhile, so a section naming itself cannot recurse.
        // The rebuild may store and drop records, so the recent references are forgotten.
        ForgetRecent();
        auto node = m_formats.extract(m_formats.find(reference));
        std::unique_ptr<NUMBERFORMAT> fresh = Build(node.key().view(), true);
        if (fresh) *node.mapped() = std::move(*fresh);
        m_formats.erase(node.key());  // a copy stored while this one was out gives way
        m_formats.insert(std::move(node));
        ForgetRecent();
        // When no locale record can be made the stale one stays, to be rebuilt on a later use.
        return {fresh ? record : nullptr, nullptr};
    }

    // A failure is a matter of the locale data and the stored records: the same under one locale
    // until the next load.
    if (!IsCurrentLocale(m_failedLocale.view())) {
        m_failed.clear();
        m_failedLocale = CurrentLocaleName();
    } else if (m_failed.contains(reference)) {
        return {};
    }
    std::unique_ptr<NUMBERFORMAT> built = Build(reference, false);
    if (!built) {
        if (m_failed.size() < kFailedReferenceLimit) m_failed.emplace(reference);
        return {};
    }
    if (reference.find(u'<') != std::u16string_view::npos && m_formats.size() >= kLongReferenceLimit) {
        NUMBERFORMAT* record = built.get();
        return {record, std::move(built)};
    }
    NUMBERFORMAT* record = built.get();
    m_formats.emplace(String(reference), std::move(built));
    return {record, nullptr};
}

NUMBERFORMAT* NumberFormatOps::NUMBERFORMATTABLE::GetNumberFormat(std::u16string_view reference) {
    Resolved resolved = Resolve(reference);
    if (resolved.unstored) m_unstored.push_back(std::move(resolved.unstored));
    return resolved.record;
}

void NumberFormatOps::NUMBERFORMATTABLE::ApplyNumberFormatValue(NUMBERFORMAT& record, std::u16string_view key,
                                                                const String& value) {
    if (key == u"All") {
        // Every field, the locale binding included, so keys before "All" are overwritten.
        const Resolved source = Resolve(value.view());
        if (source.record != nullptr) record = *source.record;
        return;
    }
    record.SetValue(key, value);
}

void NumberFormatOps::NUMBERFORMATTABLE::FormatNumberByName(String& out, std::u16string_view reference, int32_t quality,
                                                            bool noValue, double value, int32_t status,
                                                            int32_t decimals) {
    const Resolved resolved = Resolve(reference);
    if (resolved.record == nullptr) {
        out.Empty();
        return;
    }
    resolved.record->Format(out, quality, noValue, value, status, decimals);
}

double NumberFormatOps::NUMBERFORMATTABLE::ParseNumberByName(std::u16string_view reference, std::u16string_view text,
                                                             int32_t& status) {
    const Resolved resolved = Resolve(reference);
    if (resolved.record == nullptr) {
        status = kParseNothing;
        return 0;
    }
    return ParseNumberText(*resolved.record, text, status);
}

void NumberFormatOps::NUMBERFORMATTABLE::LoadNumberFormats(std::u16string_view projectText) {
    // A root loads the built-in formats when it is made and again with the project's text at the
    // open: only the last load's text is ever read.
    m_pendingText = CQGlobal::Instance().m_builtinNumberFormats;
    if (!projectText.empty()) {
        m_pendingText += u'\n';
        m_pendingText += projectText;
    }
    m_pending = true;
}

void NumberFormatOps::NUMBERFORMATTABLE::ReadText() {
    m_pending = false;
    const String text = std::move(m_pendingText);
    m_pendingText = String();
    ForgetRecent();
    m_named.clear();
    m_formats.clear();
    m_sectionKeys.clear();
    m_unstored.clear();
    m_failed.clear();

    CNIniFileToVector entries;
    entries.m_trim = false;
    if (!entries.Parse(text.view(), u"", CNIniFile::kFilterEquals, &entries, nullptr) || entries.m_list.empty()) return;

    NUMBERFORMAT* current = nullptr;
    const String* currentSection = nullptr;
    for (const CNIniFileToVector::Entry& entry : entries.m_list) {
        if (!entry.section.StartsWith(u"@") || entry.key.IsEmpty()) continue;
        if (current == nullptr || *currentSection != entry.section) {
            Resolved resolved = Resolve(entry.section.view());
            if (resolved.unstored) m_unstored.push_back(std::move(resolved.unstored));
            current = resolved.record;
            if (current == nullptr) {
                auto record = std::make_unique<NUMBERFORMAT>();
                current = record.get();
                ForgetRecent();  // the record a failed rebuild left may go
                m_formats.insert_or_assign(entry.section, std::move(record));
            }
            currentSection = &entry.section;
        }
        ApplyNumberFormatValue(*current, entry.key.view(), entry.value);
        m_sectionKeys[entry.section].emplace_back(entry.key, entry.value);
    }
    for (const auto& [name, record] : m_formats) m_named.emplace(name, record.get());
}

}  // namespace util
