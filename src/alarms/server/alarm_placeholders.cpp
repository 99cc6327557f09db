// The record type words, the two local date texts of the alarm placeholders, and the client's
// placeholder reader over its current record (type texts, formatted dates, state code).
// Not here: the server's record placeholders (alarm_record_text.cpp) or the client's queue.
#include "alarms/server/alarm_placeholders.h"

#include <array>

#include "alarms/client/alarm_client.h"
#include "builtins/builtin_context.h"
#include "platform/clock.h"
#include "platform/locale_data.h"
#include "platform/number_text.h"
#include "platform/ole_date.h"
#include "util/c_time_format.h"
#include "util/datetime_table_ops.h"

using platform::String;

namespace {

constexpr uint64_t kTicksPerSecond = 10'000'000;
constexpr uint64_t kTicksPerMillisecond = 10'000;
constexpr std::array<std::u16string_view, 4> kWords = {u"new", u"recover", u"ack", u"change"};
constexpr std::array<std::u16string_view, 4> kWordsJp = {u"発生", u"復帰", u"確認", u"変化"};

// The code of the exact word; -1 for any other.
int ExactCode(std::u16string_view word) {
    for (size_t i = 0; i < kWords.size(); ++i)
        if (word == kWords[i]) return static_cast<int>(i);
    return -1;
}

// A Windows-letter date or time pattern (d M y h H m s t, '...' literals) for the calendar time.
String FormatWindowsPattern(std::u16string_view pattern, const platform::SystemTime& st, const String& am,
                            const String& pm) {
    String out;
    auto number = [&](int value, size_t width) {
        String digits = String::FromUtf8(std::to_string(value));
        while (static_cast<size_t>(digits.GetLength()) < width) digits.Insert(0, u'0');
        out += digits;
    };
    for (size_t i = 0; i < pattern.size();) {
        const char16_t c = pattern[i];
        if (c == u'\'') {
            const size_t end = pattern.find(u'\'', i + 1);
            out += pattern.substr(i + 1, (end == std::u16string_view::npos ? pattern.size() : end) - i - 1);
            i = end == std::u16string_view::npos ? pattern.size() : end + 1;
            continue;
        }
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        const size_t width = run >= 2 ? 2 : 1;
        switch (c) {
            case u'd':
                number(st.day, width);
                break;
            case u'M':
                number(st.month, width);
                break;
            case u'y':
                run >= 3 ? number(st.year, 4) : number(st.year % 100, 2);
                break;
            case u'h':
                number(st.hour % 12 == 0 ? 12 : st.hour % 12, width);
                break;
            case u'H':
                number(st.hour, width);
                break;
            case u'm':
                number(st.minute, width);
                break;
            case u's':
                number(st.second, width);
                break;
            case u't': {
                const String& mark = st.hour < 12 ? am : pm;
                out += run >= 2 ? mark : mark.Left(1);
                break;
            }
            default:
                out += pattern.substr(i, run);
                break;
        }
        i += run;
    }
    return out;
}

// The current record's date, or empty when there is none.
bool RecordDate(const CNAlarmClientBase& client, uint64_t& date) {
    const CNValue* value = client.GetRecordDate();
    if (value == nullptr || value->IsEmpty()) return false;
    date = value->GetTime(0);
    return true;
}

}  // namespace

namespace alarms {

std::u16string_view GetAlarmTypeWord(uint32_t code) { return code < kWords.size() ? kWords[code] : u""; }

std::u16string_view GetAlarmTypeWordJp(uint32_t code) { return code < kWordsJp.size() ? kWordsJp[code] : u""; }

uint32_t GetAlarmTypeCode(std::u16string_view word) {
    String trimmed(word);
    trimmed.TrimRight();
    for (size_t i = 0; i < kWords.size(); ++i)
        if (trimmed.EqualsNoCase(kWords[i])) return static_cast<uint32_t>(i);
    return 0;
}

String FormatLocaleDateTime(uint64_t utc) {
    const auto local = platform::GetClock().UtcToLocal(platform::FileTime{utc});
    if (!local) return String();
    const auto st = platform::SystemTimeFromFileTime(*local);
    if (!st) return String();
    const String locale = platform::UserDefaultLocaleName();
    const platform::LocaleData& data = platform::GetLocaleData();
    const String datePattern = data.GetInfo(locale, platform::LocaleInfo::ShortDate).value_or(u"M/d/yyyy");
    const String timePattern = data.GetInfo(locale, platform::LocaleInfo::TimeFormat).value_or(u"h:mm:ss tt");
    const String am = data.GetInfo(locale, platform::LocaleInfo::AmText).value_or(u"AM");
    const String pm = data.GetInfo(locale, platform::LocaleInfo::PmText).value_or(u"PM");
    String out = FormatWindowsPattern(datePattern, *st, am, pm);
    // The platform's date class leaves out a midnight time of day.
    if (st->hour != 0 || st->minute != 0 || st->second != 0) {
        out += u' ';
        out += FormatWindowsPattern(timePattern, *st, am, pm);
    }
    return out;
}

String FormatLocalPattern(uint64_t utc, std::u16string_view pattern) {
    const auto local = platform::GetClock().UtcToLocal(platform::FileTime{utc});
    if (!local) return util::FormatOleDateCTime(platform::OleDate::Invalid(), pattern);
    return util::FormatOleDateCTime(platform::OleDate::FromFileTime(*local), pattern);
}

}  // namespace alarms

// ---- The client's placeholder reader.

String CNAlarmClientBase::GetTypeText(std::u16string_view typeWord) const {
    switch (ExactCode(typeWord)) {
        case 0:
            return m_typeTexts.texts[TYPETEXTS::kNew];
        case 1:
            return m_typeTexts.texts[TYPETEXTS::kRecover];
        case 2:
            return m_typeTexts.texts[TYPETEXTS::kAck];
        case 3:
            return m_typeTexts.texts[TYPETEXTS::kChange];
        default:
            return String();
    }
}

CNValue* CNAlarmClientBase::FormatRecordDate(std::u16string_view format) {
    uint64_t date = 0;
    if (!RecordDate(*this, date)) return new CNValue(std::u16string_view());
    if (format.starts_with(u'@')) {
        const BUILTINCONTEXT* context = GetFunctionContext();
        if (context && context->DateTimeFormats) {
            if (auto* named = context->DateTimeFormats->GetDateTimeFormat(format)) {
                String out;
                named->FormatUtc(platform::FileTime{date}, out);
                return new CNValue(std::u16string_view(out));
            }
        }
    }
    return new CNValue(std::u16string_view(alarms::FormatLocalPattern(date, format)));
}

CNValue* CNAlarmClientBase::ReadValue(CNBindScriptParser* parser, CNBindScriptParser::Handle handle, int32_t argument) {
    (void)parser, (void)argument;
    if (handle == 0) return nullptr;
    const String& reference = *reinterpret_cast<const String*>(handle);
    const std::u16string_view text = reference;
    if (!text.starts_with(u'[') || !text.ends_with(u']')) return nullptr;

    auto is = [&](std::u16string_view name) { return reference.EqualsNoCase(name); };
    auto prefixed = [&](std::u16string_view prefix) { return reference.StartsWithNoCase(prefix); };
    auto tail = [&](size_t prefixLength) { return text.substr(prefixLength, text.size() - 1 - prefixLength); };

    const String typeWord = m_type ? m_type->GetTextOrEmpty(0) : String();
    const uint32_t code = alarms::GetAlarmTypeCode(typeWord);
    const bool acked = m_bAcked && m_bAcked->GetBool(0) != 0;
    const bool recovered = m_bRecovered && m_bRecovered->GetBool(0) != 0;
    const bool effectiveRecovered = m_rowRecovered != -1 ? m_rowRecovered == 1 : recovered;
    uint64_t date = 0;
    const bool hasDate = RecordDate(*this, date);
    const CNValue dash(std::u16string_view(u"---"));

    auto text_ = [](std::u16string_view s) { return new CNValue(s); };
    // The date text, or the formatted date when the placeholder carries a format.
    auto dateText = [&](bool formatted, size_t prefixLength) -> CNValue* {
        if (!hasDate) return nullptr;
        if (formatted) return FormatRecordDate(tail(prefixLength));
        if (m_dateTimeFormat.Format.IsEmpty()) return text_(alarms::FormatLocaleDateTime(date));
        String out;
        m_dateTimeFormat.FormatUtc(platform::FileTime{date}, out);
        return text_(out);
    };

    if (is(u"[ACK]")) return m_bAcked ? new CNValue(acked) : nullptr;
    if (is(u"[RECOVER]")) return m_bRecovered || m_rowRecovered != -1 ? new CNValue(effectiveRecovered) : nullptr;
    if (is(u"[TYPE]")) return m_type ? text_(typeWord) : nullptr;
    if (is(u"[TYPETEXT]")) return m_type ? text_(GetTypeText(typeWord)) : nullptr;
    if (is(u"[TYPEJP]")) {
        if (!m_type) return nullptr;
        const int exact = ExactCode(typeWord);
        return text_(exact >= 0 ? kWordsJp[static_cast<size_t>(exact)] : std::u16string_view(u"不明"));
    }
    if (prefixed(u"[CM")) {
        const int32_t n = platform::Atol(tail(3));
        if (m_comments == nullptr || n < 0 || static_cast<uint32_t>(n) >= m_comments->GetElementCount())
            return text_(u"");
        return text_(m_comments->GetTextOrEmpty(static_cast<uint32_t>(n)));
    }
    if (is(u"[UNACKEDNEW]")) return new CNValue(m_bBrandNew != nullptr && m_bBrandNew->GetBool(0) != 0);
    if (is(u"[ALARMID]")) return m_alarmId ? text_(m_alarmId->GetTextOrEmpty(0)) : nullptr;
    if (is(u"[STATE]")) {
        if (!m_bAcked && !m_bRecovered) return nullptr;
        return new CNValue(static_cast<double>(GetStateCode(effectiveRecovered, acked)));
    }
    if (is(u"[DATE]")) return hasDate ? new CNValue(platform::FileTime{date}) : nullptr;
    if (is(u"[DATESTR]")) return dateText(false, 0);
    if (prefixed(u"[DATESTR:")) return dateText(true, 9);
    if (is(u"[MS]"))
        return hasDate ? new CNValue(static_cast<double>((date % kTicksPerSecond) / kTicksPerMillisecond)) : nullptr;
    if (!m_type) return nullptr;

    const bool ownRecovered = recovered;
    auto ar = [&](bool formatted, size_t prefix) -> CNValue* {
        if (code == 0) return acked || ownRecovered ? new CNValue(dash) : nullptr;
        if (code == 1 || code == 2) return dateText(formatted, prefix);
        return nullptr;
    };
    auto occur = [&](bool formatted, size_t prefix) -> CNValue* {
        return code == 0 ? dateText(formatted, prefix) : nullptr;
    };
    auto ack = [&](bool formatted, size_t prefix) -> CNValue* {
        if (code == 0) return acked ? new CNValue(dash) : nullptr;
        if (code == 2) return m_walk ? new CNValue(dash) : dateText(formatted, prefix);
        return nullptr;
    };
    auto recover = [&](bool formatted, size_t prefix) -> CNValue* {
        if (code == 0) return ownRecovered ? new CNValue(dash) : nullptr;
        if (code == 1) return dateText(formatted, prefix);
        return nullptr;
    };
    auto change = [&](bool formatted, size_t prefix) -> CNValue* {
        return code == 3 ? dateText(formatted, prefix) : nullptr;
    };

    if (is(u"[ARDATESTR]")) return ar(false, 0);
    if (prefixed(u"[ARDATESTR:")) return ar(true, 11);
    if (is(u"[OCCURDATESTR]") || is(u"[OCCERDATESTR]")) return occur(false, 0);
    if (prefixed(u"[OCCURDATESTR:") || prefixed(u"[OCCERDATESTR:")) return occur(true, 14);
    if (is(u"[ACKDATESTR]")) return ack(false, 0);
    if (prefixed(u"[ACKDATESTR:")) return ack(true, 12);
    if (is(u"[RECOVERDATESTR]")) return recover(false, 0);
    if (prefixed(u"[RECOVERDATESTR:")) return recover(true, 16);
    if (is(u"[CHANGEDATESTR]")) return change(false, 0);
    if (prefixed(u"[CHANGEDATESTR:")) return change(true, 15);
    return nullptr;
}
