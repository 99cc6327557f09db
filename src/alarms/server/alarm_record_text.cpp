// Alarm records of the in-process server as one text line and back, and the bracketed record and
// alarm placeholders the server's own parsers read.
// Not here: the client-side placeholders (alarm_placeholders.cpp).
#include "alarms/server/alarm_server.h"

#include "alarms/client/alarm_client.h"
#include "alarms/server/alarm_placeholders.h"
#include "alarms/server/alarm_server_time.h"
#include "platform/number_text.h"
#include "platform/string_format.h"
#include "util/c_time_format.h"
#include "util/datetime_literal_ops.h"
#include "util/text_file_ops.h"

using platform::String;

namespace {

constexpr uint64_t kTicksPerSecond = 10'000'000;
constexpr uint64_t kTicksPerMillisecond = 10'000;

// Reads "Y/M/D" (or "Y-M-D") with an optional " H:M" or " H:M:S" as a local date; invalid
// otherwise.
platform::OleDate ParseLocalDate(std::u16string_view text) {
    int32_t parts[6] = {0, 0, 0, 0, 0, 0};
    size_t index = 0;
    size_t pos = 0;
    auto skipBlanks = [&] {
        while (pos < text.size() && text[pos] == u' ') ++pos;
    };
    skipBlanks();
    while (index < 6) {
        const size_t start = pos;
        int64_t number = 0;
        while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9' && pos - start < 5)
            number = number * 10 + (text[pos++] - u'0');
        if (pos == start) return platform::OleDate::Invalid();
        parts[index++] = static_cast<int32_t>(number);
        if (pos >= text.size()) break;
        const char16_t separator = text[pos];
        const bool datePart = index < 3;
        if (datePart && (separator == u'/' || separator == u'-')) {
            ++pos;
        } else if (index == 3 && separator == u' ') {
            skipBlanks();
            if (pos >= text.size()) break;
        } else if (index > 3 && separator == u':') {
            ++pos;
        } else {
            skipBlanks();
            if (pos < text.size()) return platform::OleDate::Invalid();
            break;
        }
    }
    if (index < 3 || index == 4) return platform::OleDate::Invalid();
    return platform::OleDate::FromParts(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
}

// The comment text of number n, or empty when n is not below the count.
String CommentAt(const std::vector<String>& comments, std::u16string_view digits) {
    const int64_t n = platform::ParseLong(digits, 10).m_value;
    if (n < 0 || static_cast<uint64_t>(n) >= comments.size()) return String();
    return comments[static_cast<size_t>(n)];
}

const CNAlarmServerBase::CONDITION* ConditionAt(const CNAlarmServerBase::Alarm& alarm, std::u16string_view digits) {
    const int64_t n = platform::ParseLong(digits, 10).m_value;
    if (n < 0 || static_cast<uint64_t>(n) >= alarm.Conditions.size()) return nullptr;
    return alarm.Conditions[static_cast<size_t>(n)].get();
}

// The condition in force, else condition 1; null for an alarm without conditions.
const CNAlarmServerBase::CONDITION* CurrentOrFirst(const CNAlarmServerBase::Alarm& alarm) {
    if (alarm.Conditions.empty()) return nullptr;
    const uint32_t n = alarm.CurrentCondition;
    return (n >= 1 && n <= alarm.Conditions.size()) ? alarm.Conditions[n - 1].get() : alarm.Conditions[0].get();
}

}  // namespace

String CNAlarmServerBase::RECORD::ToText() const {
    const platform::OleDate local = alarms::LocalWholeSeconds(Time);
    const String date = util::FormatOleDateCTime(local, u"%Y/%m/%d %H:%M:%S");
    const uint32_t milliseconds = static_cast<uint32_t>((Time % kTicksPerSecond) / kTicksPerMillisecond);
    String comments;
    for (const String& comment : Comments) comments += u",\"" + comment + u"\"";
    return platform::Format(u"%s,%s.%03u,%d,%d,%d,%u,%u,%d,%d%s", Alarm ? Alarm->Id : String(), date, milliseconds,
                            static_cast<int32_t>(Type), Recovered ? 1 : 0, Acked ? 1 : 0, ConditionId,
                            static_cast<uint32_t>(SecondIndex), BrandNew ? 1 : 0, static_cast<int32_t>(Comments.size()),
                            comments);
}

uint32_t CNAlarmServerBase::RECORD::FromText(const String& line,
                                             const std::map<String, CNAlarmServerBase::Alarm*>& alarms) {
    std::vector<String> fields;
    util::TextFileOps::SplitCsvLine(line, fields, u',');
    if (fields.size() < 9) return 0;
    auto found = alarms.find(fields[0]);
    if (found == alarms.end()) return 0;

    std::u16string_view dateText = fields[1];
    uint32_t milliseconds = 0;
    if (const size_t dot = dateText.find(u'.'); dot != std::u16string_view::npos) {
        milliseconds = static_cast<uint32_t>(platform::Atol(dateText.substr(dot + 1)));
        dateText = dateText.substr(0, dot);
    }
    const platform::OleDate local = ParseLocalDate(dateText);
    bool ok = true;
    const uint64_t utc = util::DateTimeLiteralOps::OleDateTimeToUtcFileTime(local, milliseconds, &ok);
    if (!local.IsValid() || !ok) return 0;

    CNAlarmServerBase::Alarm* alarm = found->second;
    Alarm = alarm;
    Time = utc;
    Type = static_cast<uint32_t>(platform::Atol(fields[2]));
    Recovered = platform::Atol(fields[3]) != 0 ? 1 : 0;
    Acked = platform::Atol(fields[4]) != 0 ? 1 : 0;
    ConditionId = static_cast<uint32_t>(platform::Atol(fields[5]));
    SecondIndex = static_cast<uint16_t>(platform::Atol(fields[6]));
    BrandNew = platform::Atol(fields[7]) != 0 ? 1 : 0;
    const int32_t count = platform::Atol(fields[8]);
    Comments.clear();
    if (count > 0 && fields.size() >= 9 + static_cast<size_t>(count))
        Comments.assign(fields.begin() + 9, fields.begin() + 9 + count);

    alarm->CurrentCondition = ConditionId;
    alarm->Recovered = Recovered;
    alarm->Acked = Acked;
    alarm->LastRecord = this;
    return 1;
}

uint32_t CNAlarmServerBase::FormatPlaceholder(const Alarm* alarm, const RECORD* record, const String& name,
                                              CNValue& value) {
    const std::u16string_view text = name;
    if (!text.starts_with(u'[') || !text.ends_with(u']')) {
        value.SetString(text);
        return 1;
    }
    auto is = [&](std::u16string_view placeholder) { return name.EqualsNoCase(placeholder); };
    auto prefixed = [&](std::u16string_view prefix) { return name.StartsWithNoCase(prefix); };
    // The text between a prefix and the final ']'.
    auto tail = [&](size_t prefixLength) { return text.substr(prefixLength, text.size() - 1 - prefixLength); };

    // Record placeholders.
    const bool recordName = is(u"[ACK]") || is(u"[RECOVER]") || is(u"[TYPE]") || is(u"[TYPEJP]") || is(u"[DATE]") ||
                            is(u"[DATESTR]") || is(u"[SECINDEX]") || is(u"[MS]") || prefixed(u"[CM") ||
                            prefixed(u"[DATESTR:");
    if (recordName) {
        if (record == nullptr) return 0;
        if (is(u"[ACK]"))
            value.SetBool(record->Acked ? 1 : 0);
        else if (is(u"[RECOVER]"))
            value.SetBool(record->Recovered ? 1 : 0);
        else if (is(u"[TYPE]"))
            value.SetString(alarms::GetAlarmTypeWord(record->Type));
        else if (is(u"[TYPEJP]"))
            value.SetString(alarms::GetAlarmTypeWordJp(record->Type));
        else if (is(u"[DATE]"))
            value.SetTime(record->Time);
        else if (is(u"[DATESTR]"))
            value.SetString(alarms::FormatLocaleDateTime(record->Time));
        else if (is(u"[SECINDEX]"))
            value.SetNumber(record->SecondIndex);
        else if (is(u"[MS]"))
            value.SetNumber(static_cast<double>((record->Time % kTicksPerSecond) / kTicksPerMillisecond));
        else if (prefixed(u"[DATESTR:"))
            value.SetString(alarms::FormatLocalPattern(record->Time, tail(9)));
        else
            value.SetString(CommentAt(record->Comments, tail(3)));
        return 1;
    }

    // Alarm placeholders.
    const bool alarmName = is(u"[ALARMID]") || is(u"[CONDID]") || is(u"[CONDID2]") || is(u"[STATE]") ||
                           is(u"[ONTIMER]") || is(u"[OFFTIMER]") || is(u"[ONCOND]") || is(u"[OFFCOND]") ||
                           prefixed(u"[ONCOND:") || prefixed(u"[OFFCOND:");
    if (!alarmName || alarm == nullptr) return 0;
    if (is(u"[ALARMID]")) {
        value.SetString(alarm->Id);
    } else if (is(u"[CONDID]")) {
        value.SetNumber(alarm->CurrentCondition);
    } else if (is(u"[CONDID2]")) {
        value.SetNumber(alarm->IsActive() ? alarm->CurrentCondition : 0u);
    } else if (is(u"[STATE]")) {
        value.SetNumber(alarm->GetState());
    } else if (is(u"[ONTIMER]")) {
        value.SetNumber(alarm->OnTimer);
    } else if (is(u"[OFFTIMER]")) {
        value.SetNumber(alarm->OffTimer);
    } else if (is(u"[ONCOND]") || is(u"[OFFCOND]")) {
        const CONDITION* condition = CurrentOrFirst(*alarm);
        const bool on = is(u"[ONCOND]");
        value.SetString(condition ? (on ? condition->OnCondition : condition->OffCondition) : String());
    } else {
        const bool on = prefixed(u"[ONCOND:");
        const CONDITION* condition = ConditionAt(*alarm, tail(on ? 8 : 9));
        value.SetString(condition ? (on ? condition->OnCondition : condition->OffCondition) : String());
    }
    return 1;
}
