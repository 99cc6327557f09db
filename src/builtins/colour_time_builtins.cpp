// Colour texts, the choice between two values, local-time texts and duration texts.
// Colours here are 0x00BBGGRR with -1 for none, written and read as "#RRGGBB".
// Not here: named date-time formats of the project (the locale conversions).
#include "builtins/colour_time_builtins.h"

#include "builtins/builtin_args.h"
#include "builtins/builtin_dispatch_helpers.h"
#include "util/global.h"

namespace builtins {
namespace {

uint32_t MakeColor(uint32_t red, uint32_t green, uint32_t blue) {
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}
uint32_t RedOf(uint32_t color) { return color & 0xFF; }
uint32_t GreenOf(uint32_t color) { return (color >> 8) & 0xFF; }
uint32_t BlueOf(uint32_t color) { return (color >> 16) & 0xFF; }

// "RGB": only the low eight bits of each truncated part count.
int32_t Rgb(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const int32_t red = PopArgAsInt(args);
    const int32_t green = PopArgAsInt(args);
    const int32_t blue = PopArgAsInt(args);
    result.SetString(CQGlobal::FormatColor(
        MakeColor(static_cast<uint32_t>(red), static_cast<uint32_t>(green), static_cast<uint32_t>(blue))));
    return 1;
}

// An empty text reads as no colour, whose parts all read as 255.
template <uint32_t (*Part)(uint32_t)>
int32_t GetColorPart(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const platform::String text = PopArgTextOrEmpty(args);
    result.SetNumber(static_cast<double>(Part(CQGlobal::ColorFromText(text.view()))));
    return 1;
}

// "SelectVal": a whole copy of the chosen value, quality and timestamp included.
int32_t SelectVal(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const bool condition = PopArgBool(args);
    const CNValue* first = PopArgValue(args);
    const CNValue* second = PopArgValue(args);
    result = ValueOrEmpty(condition ? first : second);
    return 1;
}

// One part between its low and high colour, wrapping through the low eight bits outside the range.
uint32_t GradientPart(uint32_t low, uint32_t high, double value, double lo, double hi) {
    const double part =
        (static_cast<double>(high) - static_cast<double>(low)) / (hi - lo) * (value - lo) + static_cast<double>(low);
    return static_cast<uint32_t>(CQGlobal::DoubleToLong(part)) & 0xFF;
}

// "GradientColor": the colour for a value between two colours; "#000000" for an empty range.
int32_t GradientColor(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const double value = PopArgNumber(args);
    const double lo = PopArgNumber(args);
    const double hi = PopArgNumber(args);
    const uint32_t low = CQGlobal::ColorFromText(PopArgText(args).view());
    const uint32_t high = CQGlobal::ColorFromText(PopArgText(args).view());
    if (hi - lo == 0.0) {
        result.SetString(CQGlobal::FormatColor(0));
        return 1;
    }
    result.SetString(CQGlobal::FormatColor(MakeColor(GradientPart(RedOf(low), RedOf(high), value, lo, hi),
                                                     GradientPart(GreenOf(low), GreenOf(high), value, lo, hi),
                                                     GradientPart(BlueOf(low), BlueOf(high), value, lo, hi))));
    return 1;
}

// "CTimeStr": every element's time as a local-time text in a C-library time format.
int32_t CTimeStr(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& times = ValueOrEmpty(PopArgValue(args));
    const platform::String format = args.empty() ? platform::String(u"%Y/%m/%d %H:%M:%S") : PopArgText(args);
    CNValue texts;
    ShapeLike(texts, times);
    for (uint32_t i = 0; i < texts.GetElementCount(); ++i)
        texts.SetStringAt(CQGlobal::FormatFileTime(times.GetTime(i), format.view()).view(), i);
    result = texts;
    return 1;
}

// Element i of the seconds as a span of days, truncated to whole seconds first.
double SpanDaysAt(const CNValue& seconds, uint32_t i) {
    return static_cast<double>(CQGlobal::DoubleToLong(seconds.GetNumber(i))) / 86400.0;
}

// "CTimeSpanStr": durations with five caller captions, or in English or Japanese words.
int32_t CTimeSpanStr(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& seconds = ValueOrEmpty(PopArgValue(args));
    const CNValue* second = PopArg(args);
    CNValue texts;
    if (second && second->GetElementCount() == 5) {
        const platform::String day = second->GetText(0), hour = second->GetText(1), minute = second->GetText(2),
                               sec = second->GetText(3), zero = second->GetText(4);
        const auto format = [&](uint32_t i) {
            return CQGlobal::FormatDurationUnits(SpanDaysAt(seconds, i), day.view(), hour.view(), minute.view(),
                                                 sec.view(), zero.view());
        };
        if (seconds.GetElementCount() == 1) {
            result.SetString(format(0).view());
            return 1;
        }
        ShapeLike(texts, seconds);
        for (uint32_t i = 0; i < texts.GetElementCount(); ++i) texts.SetStringAt(format(i).view(), i);
    } else {
        const bool japanese = second && second->GetText(0).EqualsNoCase(u"jp");
        const auto language =
            japanese ? util::TimeSpanOps::DurationLanguage::Japanese : util::TimeSpanOps::DurationLanguage::English;
        ShapeLike(texts, seconds);
        for (uint32_t i = 0; i < texts.GetElementCount(); ++i)
            texts.SetStringAt(CQGlobal::FormatDuration(SpanDaysAt(seconds, i), language).view(), i);
    }
    result = texts;
    return 1;
}

constexpr CommonFunctionEntry kEntries[] = {
    ReadsOnly(CommonFunctionEntry{CommonMethod::RGB, Exactly(3), Rgb}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::GetRColor, Exactly(1), GetColorPart<RedOf>}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::GetGColor, Exactly(1), GetColorPart<GreenOf>}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::GetBColor, Exactly(1), GetColorPart<BlueOf>}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::SV, Exactly(3), SelectVal}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::GC, Exactly(5), GradientColor}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::TS, AtLeast(1), CTimeStr}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::CTimeSpanStr, AtLeast(1), CTimeSpanStr}),
};

}  // namespace

std::span<const CommonFunctionEntry> GetColourTimeFunctions() { return kEntries; }

}  // namespace builtins
