// "NL"/"CNumToLocale", "LN"/"CLocaleToNum", "TL"/"CTimeToLocale", "LT"/"CLocaleToTime" and
// "DST", element by element over the first argument, through the tables of BUILTINCONTEXT.
// Failures leave single elements none; no function reports an error text.
// Not here: the formatting and parsing rules (util's format records).
#include "builtins/locale_builtins.h"

#include "builtins/builtin_args.h"
#include "builtins/builtin_dispatch_helpers.h"
#include "platform/file_time.h"
#include "platform/number_text.h"
#include "util/global.h"

namespace builtins {
namespace {

using platform::FileTime;
using platform::String;
using NumberFormats = util::NumberFormatOps;

// The optional text arguments: empty when the list has run out.
String PopOptionalText(ArgumentList& args) { return args.empty() ? String() : PopArgText(args); }

// The quality code the number formatter takes for a value.
int32_t QualityCodeOf(const CNValue& v) {
    switch (v.GetQuality()) {
        case CNValue::kQualityBad:
            return NumberFormats::kQualityBad;
        case CNValue::kQualityGood:
            return NumberFormats::kQualityGood;
        default:
            return v.IsEmpty() ? NumberFormats::kQualityUncertain : NumberFormats::kQualityGood;
    }
}

// The state code from the value's keyword flag and the optional state argument.
int32_t StateCodeOf(const CNValue& v, const CNValue* state) {
    if (v.HasKeywordFlag()) return NumberFormats::kStatusUncertain;
    if (!state || state->HasKeywordFlag()) return NumberFormats::kStatusByQuality;
    if (state->GetQuality() == CNValue::kQualityUncertain && state->IsEmpty()) return NumberFormats::kStatusUncertain;
    return state->GetBool(0) != 0 ? NumberFormats::kStatusBad : NumberFormats::kStatusByQuality;
}

int32_t NumberToLocale(ArgumentList& args, CNValue& result, const BUILTINCONTEXT* context) {
    NumberFormats::NUMBERFORMATTABLE* table = context->NumberFormats;
    if (!table) return 0;
    const CNValue& v = ValueOrEmpty(PopArgValue(args));
    int32_t decimals = -1;  // the format's own
    if (!args.empty()) {
        const String text = PopArgTextOrEmpty(args);
        if (!text.IsEmpty()) decimals = platform::Atol(text.view());
    }
    const String name = PopOptionalText(args);
    const CNValue* state = PopArg(args);
    const int32_t quality = QualityCodeOf(v);
    const int32_t status = StateCodeOf(v, state);

    if (v.IsEmpty()) {
        String text;
        table->FormatNumberByName(text, name.view(), quality, false, 0.0, status, decimals);
        result.SetString(text.view());
        return 1;
    }
    CNValue out;
    ShapeLike(out, v);
    for (auto e = v.BeginElements(); e != v.EndElements(); ++e) {
        String text;
        table->FormatNumberByName(text, name.view(), quality, e->GetKind() == CNValue::Kind::None, e->ToNumber(),
                                  status, decimals);
        out.SetStringAt(text.view(), e.GetIndex());
    }
    result = out;
    return 1;
}

int32_t LocaleToNumber(ArgumentList& args, CNValue& result, const BUILTINCONTEXT* context) {
    NumberFormats::NUMBERFORMATTABLE* table = context->NumberFormats;
    if (!table) return 0;
    const CNValue& v = ValueOrEmpty(PopArgValue(args));
    const String name = PopOptionalText(args);
    if (v.IsEmpty() || v.IsNoneAt(0)) {
        result.Clear();
        return 1;
    }
    CNValue out;
    ShapeLike(out, v);
    for (auto e = v.BeginElements(); e != v.EndElements(); ++e) {
        int32_t status = NumberFormats::kParseNothing;
        const double number = table->ParseNumberByName(name.view(), e->ToText().view(), status);
        if (status != NumberFormats::kParseOk) continue;
        out.SetNumberAt(number, e.GetIndex());
        out.SetQuality(CNValue::kQualityGood);  // good once one element reads
    }
    result = out;
    return 1;
}

int32_t TimeToLocale(ArgumentList& args, CNValue& result, const BUILTINCONTEXT* context) {
    util::DateTimeTableOps::DATETIMEFORMATTABLE* table = context->DateTimeFormats;
    if (!table) return 0;
    const CNValue& v = ValueOrEmpty(PopArgValue(args));
    const String name = PopArgTextOrEmpty(args);
    const String zone = PopArgTextOrEmpty(args);
    CNValue out;
    ShapeLike(out, v);
    for (auto e = v.BeginElements(); e != v.EndElements(); ++e) {
        String text;
        if (table->FormatDateTimeByName(name.view(), FileTime{e->ToTime()}, text, zone.view()))
            out.SetStringAt(text.view(), e.GetIndex());
    }
    result = out;
    return 1;
}

int32_t LocaleToTime(ArgumentList& args, CNValue& result, const BUILTINCONTEXT* context) {
    util::DateTimeTableOps::DATETIMEFORMATTABLE* table = context->DateTimeFormats;
    if (!table) return 0;
    const CNValue& v = ValueOrEmpty(PopArgValue(args));
    const String name = PopArgTextOrEmpty(args);
    const String zone = PopArgTextOrEmpty(args);
    CNValue out;
    ShapeLike(out, v);
    for (auto e = v.BeginElements(); e != v.EndElements(); ++e) {
        if (e->GetKind() == CNValue::Kind::Time) {
            out.SetTimeAt(e->ToTime(), e.GetIndex());
            continue;
        }
        uint64_t utc = 0;
        if (table->ParseDateTimeByName(name.view(), e->ToText().view(), utc, zone.view()))
            out.SetTimeAt(utc, e.GetIndex());
    }
    result = out;
    return 1;
}

// Whether daylight time applies at a UTC time by a zone's rules, from the offset the zone
// conversion gives; empty when the conversion fails.
std::optional<bool> IsDaylightAt(const util::LocaleOps::ZoneInfo& zone, uint64_t utc) {
    const std::optional<platform::SystemTime> utcFields = platform::SystemTimeFromFileTime(FileTime{utc});
    platform::SystemTime localFields;
    if (!utcFields || !CQGlobal::UtcToZoneLocalTime(&zone, *utcFields, localFields)) return std::nullopt;
    const std::optional<FileTime> local = platform::FileTimeFromSystemTime(localFields);
    if (!local) return std::nullopt;
    const int64_t offset = static_cast<int64_t>(local->ticks / platform::kFileTimeTicksPerSecond) -
                           static_cast<int64_t>(utc / platform::kFileTimeTicksPerSecond);
    return CQGlobal::IsDaylightOffset(zone, static_cast<int32_t>(offset));
}

int32_t DaylightTime(ArgumentList& args, CNValue& result, const BUILTINCONTEXT* context) {
    util::DateTimeTableOps::DATETIMEFORMATTABLE* table = context->DateTimeFormats;
    if (!table) return 0;
    const CNValue& v = ValueOrEmpty(PopArgValue(args));
    const String name = PopArgTextOrEmpty(args);
    const String zoneName = PopArgTextOrEmpty(args);
    CNValue out;
    ShapeLike(out, v);
    if (!name.IsEmpty()) {
        for (auto e = v.BeginElements(); e != v.EndElements(); ++e) {
            if (const std::optional<bool> daylight =
                    table->IsDaylightTimeByName(name.view(), FileTime{e->ToTime()}, zoneName.view()))
                out.SetBoolAt(*daylight ? 1 : 0, e.GetIndex());
        }
    } else {
        const util::LocaleOps::ZoneInfoPtr zone = zoneName.IsEmpty() ? CQGlobal::Instance().GetMachineTimeZoneInfo()
                                                                     : CQGlobal::Instance().GetTimeZoneInfo(zoneName);
        for (auto e = v.BeginElements(); zone && e != v.EndElements(); ++e) {
            if (e->GetKind() != CNValue::Kind::Time) continue;
            if (const std::optional<bool> daylight = IsDaylightAt(*zone, e->ToTime()))
                out.SetBoolAt(*daylight ? 1 : 0, e.GetIndex());
        }
    }
    result = out;
    return 1;
}

constexpr CommonFunctionEntry kEntries[] = {
    {CommonMethod::NL, AtLeast(1), NumberToLocale, ContextUse::Required},  // and "CNumToLocale"
    {CommonMethod::LN, AtLeast(1), LocaleToNumber, ContextUse::Required},  // and "CLocaleToNum"
    {CommonMethod::TL, AtLeast(1), TimeToLocale, ContextUse::Required},    // and "CTimeToLocale"
    {CommonMethod::LT, AtLeast(1), LocaleToTime, ContextUse::Required},    // and "CLocaleToTime"
    {CommonMethod::DST, AtLeast(1), DaylightTime, ContextUse::Required},
};

}  // namespace

std::span<const CommonFunctionEntry> GetLocaleFunctions() { return kEntries; }

}  // namespace builtins
