// The chart's value texts: value formats with their unit lists, number texts, series values,
// templates and their placeholders, and seconds after the time origin.
// Not here: drawing the texts.
#include "chart2/value_texts.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "chart2/chart2.h"
#include "platform/clock.h"
#include "platform/string_format.h"
#include "util/c_time_format.h"
#include "util/global.h"

namespace chart2 {

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kMaxSpanDays = 3615897.0;
const platform::String kNA(u"N/A");

bool g_originSet = false;
platform::OleDate g_origin;

// The origin plus whole seconds, and the milliseconds (0..999) apart.
struct SplitTime {
    platform::OleDate date;
    uint32_t milliseconds = 0;
};

SplitTime SplitSeconds(double seconds) {
    double whole = std::trunc(seconds);
    int32_t ms = static_cast<int32_t>(std::trunc((seconds - whole) * 1000.0));
    if (ms < 0) {
        ms += 1000;
        whole -= 1.0;
    }
    const platform::OleDate origin = TimeOrigin();
    const double spanDays = whole / kSecondsPerDay;
    if (!origin.IsValid() || !(std::fabs(spanDays) <= kMaxSpanDays)) return {platform::OleDate::Invalid(), 0};
    // Whole seconds in days are not exact doubles: round to the second the sum stands for.
    const double days = std::round((origin.GetDays() + spanDays) * kSecondsPerDay) / kSecondsPerDay;
    if (days < platform::OleDate::kMinDays || days > platform::OleDate::kMaxDays)
        return {platform::OleDate::Invalid(), 0};
    return {platform::OleDate(days), static_cast<uint32_t>(ms)};
}

// "%f" for -1, else "%.<n>f".
platform::String Fixed(double value, int32_t decimals) {
    char buffer[512];
    if (decimals < 0)
        std::snprintf(buffer, sizeof buffer, "%f", value);
    else
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals > 100 ? 100 : decimals, value);
    return platform::String(buffer);
}

void BuildUnits(ValueFormat& f) {
    f.scaleFactors.clear();
    f.scaleNames.clear();
    std::vector<platform::String> pieces;
    if (!f.scaleUnit.IsEmpty()) CQGlobal::SplitString(f.scaleUnit.view(), u";", pieces, {.trim = true});
    int64_t factor = 1;
    for (const platform::String& piece : pieces) {
        const std::u16string_view text = piece.view();
        const size_t eq = text.find(u'=');
        if (eq == std::u16string_view::npos || eq + 1 == text.size()) continue;
        int64_t n = 0;
        for (size_t i = eq + 1; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && n < 1000000000; ++i)
            n = n * 10 + (text[i] - u'0');
        factor *= n;
        // Running products past any value a double text needs: keep the list sane.
        if (factor > (int64_t{1} << 52)) factor = int64_t{1} << 52;
        f.scaleFactors.push_back(static_cast<double>(factor));
        f.scaleNames.push_back(platform::String(text.substr(0, eq)));
    }
    f.unitsDirty = 0;
}

char16_t DecimalSymbol(const ResolvedFormats& formats) { return formats.number ? formats.number->DecimalSymbol : u'.'; }

platform::String RecordText(NumberFormatRecord& record, double value, int32_t decimals) {
    platform::String out;
    record.Format(out, util::NumberFormatOps::kQualityGood, false, value, util::NumberFormatOps::kStatusByQuality,
                  decimals);
    return out;
}

void DropTrailingZeros(std::u16string& text, char16_t symbol) {
    if (text.find(symbol) == std::u16string::npos) return;
    while (!text.empty() && text.back() == u'0') text.pop_back();
    while (!text.empty() && text.back() == symbol) text.pop_back();
}

// The scaled form of a positive value at or above the first factor.
std::u16string ScaledText(const ValueFormat& f, const ResolvedFormats& formats, double value) {
    std::u16string out;
    const char16_t symbol = DecimalSymbol(formats);
    int32_t allowed = f.scaleMaxRecursion;
    const int32_t n = static_cast<int32_t>(f.scaleFactors.size());
    for (int32_t i = 0; i < n; ++i) {
        const int32_t at = n - 1 - i;
        const double factor = f.scaleFactors[static_cast<size_t>(at)];
        const bool smallest = at == 0;
        if (factor == 0.0) continue;  // a unit list with a non-number piece
        const double q = value / factor;
        if (!smallest && q < 1.0) continue;
        // The whole part of q rounded to 8 decimals, so 2.999999999 counts as 3.
        char rounded[512];
        std::snprintf(rounded, sizeof rounded, "%.8f", q);
        const double w = std::trunc(std::strtod(rounded, nullptr));
        const platform::String wholeText =
            formats.number ? RecordText(*formats.number, w, 0) : platform::Format(u"%.0f", w);
        value -= w * factor;
        const platform::String& unitName = f.scaleNames[static_cast<size_t>(at)];
        if (allowed == 1 || smallest) {
            std::u16string fraction;
            if (f.decimals != 0) {
                fraction =
                    (formats.number ? RecordText(*formats.number, q - w, f.decimals) : Fixed(q - w, f.decimals)).view();
                if (f.zeroSuppress)
                    while (!fraction.empty() && fraction.back() == u'0') fraction.pop_back();
                const size_t dot = fraction.find(symbol);
                if (dot == std::u16string::npos || dot + 1 == fraction.size())
                    fraction.clear();
                else
                    fraction = fraction.substr(dot);
            }
            out += wholeText.view();
            out += fraction;
            out += unitName.view();
            return out;
        }
        out += wholeText.view();
        out += unitName.view();
        --allowed;
    }
    return out;
}

}  // namespace

platform::OleDate TimeOrigin() {
    if (!g_originSet) {
        platform::Clock& clock = platform::GetClock();
        g_origin = platform::OleDate::Invalid();
        if (const auto local = clock.UtcToLocal(clock.NowUtc())) {
            if (auto st = platform::SystemTimeFromFileTime(*local)) {
                st->milliseconds = 0;
                g_origin = platform::OleDate::FromSystemTime(*st);
            }
        }
        g_originSet = true;
    }
    return g_origin;
}

void SetTimeOrigin(const platform::OleDate& origin) {
    g_origin = origin;
    g_originSet = true;
}

platform::FileTime SecondsToFileTime(double seconds) {
    const SplitTime t = SplitSeconds(seconds);
    if (!t.date.IsValid()) return platform::FileTime{0};
    return platform::FileTime{CQGlobal::OleDateTimeToUtcFileTime(t.date, t.milliseconds)};
}

platform::String SecondsToText(double seconds, std::u16string_view pattern) {
    const SplitTime t = SplitSeconds(seconds);
    if (!t.date.IsValid()) return kNA;
    const auto st = t.date.ToSystemTime();
    if (!st) return kNA;
    return util::FormatCTime(pattern, util::CTimeFieldsFromSystemTime(*st));
}

double DateToSeconds(const platform::OleDate& date) {
    const platform::OleDate origin = TimeOrigin();
    if (!date.IsValid() || !origin.IsValid()) return 0.0;
    const bool after = date.GetDays() >= origin.GetDays();
    const double span = after ? date.GetDays() - origin.GetDays() : origin.GetDays() - date.GetDays();
    if (!(span <= kMaxSpanDays)) return 0.0;
    const double seconds = std::trunc((span + 1.0 / 172800.0) * kSecondsPerDay);
    return after ? seconds : -seconds;
}

double SystemTimeToSeconds(const platform::SystemTime& st) {
    platform::SystemTime whole = st;
    whole.milliseconds = 0;
    return DateToSeconds(platform::OleDate::FromSystemTime(whole)) + st.milliseconds / 1000.0;
}

double FileTimeToSeconds(platform::FileTime utc) {
    const auto local = platform::GetClock().UtcToLocal(utc);
    if (!local) return 0.0;
    const auto st = platform::SystemTimeFromFileTime(*local);
    return st ? SystemTimeToSeconds(*st) : 0.0;
}

platform::String PlainValueText(double value) { return IsNoValue(value) ? kNA : CQGlobal::DoubleToString(value); }

platform::String NumberText(const ResolvedFormats& formats, double value, int32_t decimals, bool grouping) {
    if (IsNoValue(value)) return kNA;
    if (grouping && formats.number) {
        const bool before = formats.number->Separator;
        formats.number->Separator = true;
        platform::String out = RecordText(*formats.number, value, decimals);
        formats.number->Separator = before;
        return out;
    }
    platform::String out;
    CQGlobal::FormatDoubleFixed(out, value, decimals);
    return out;
}

platform::String FormatValue(ValueFormat& f, const ResolvedFormats& formats, double value) {
    if (IsNoValue(value)) return kNA;
    if (f.type == ValueFormat::kDateTime) {
        if (formats.dateTime) {
            platform::String out;
            formats.dateTime->FormatUtc(SecondsToFileTime(value), out);
            return out;
        }
        return SecondsToText(value, u"%Y-%m-%d\n%H:%M:%S");
    }
    if (f.type == ValueFormat::kPercent) value *= 100.0;
    const bool negative = value < 0.0;
    if (negative) value = -value;
    if (f.unitsDirty) BuildUnits(f);

    const bool scalable = f.scale && !f.scaleFactors.empty() && !f.scaleNames.empty() && f.scaleMaxRecursion != 0;
    std::u16string text;
    if (scalable && value >= f.scaleFactors.front()) {
        text = ScaledText(f, formats, value);
    } else {
        text = (formats.number ? RecordText(*formats.number, value, f.decimals) : Fixed(value, f.decimals)).view();
        if (f.zeroSuppress) DropTrailingZeros(text, DecimalSymbol(formats));
        if (scalable && f.scaleFactors.front() == 1.0 && value != 0.0) text += f.scaleNames.front().view();
    }
    std::u16string out(f.header.view());
    if (negative) out += u'-';
    out += text;
    out += f.footer.view();
    return platform::String(std::move(out));
}

namespace {
platform::String FormatBy(ValueFormat& own, Axis* axis, const ResolvedFormats& formats, double value,
                          bool axisAllowed) {
    if (axisAllowed && own.defaultFormat && axis) return FormatValue(axis->labels.valueFormat, formats, value);
    return FormatValue(own, formats, value);
}
}  // namespace

platform::String FormatX(Data& s, const ResolvedFormats& formats, double value, bool axisAllowed) {
    return FormatBy(s.xFormat, s.axisX, formats, value, axisAllowed);
}
platform::String FormatY(Data& s, const ResolvedFormats& formats, double value, bool axisAllowed) {
    return FormatBy(s.yFormat, s.axisY, formats, value, axisAllowed);
}
platform::String FormatZ(Data& s, const ResolvedFormats& formats, double value) {
    return FormatValue(s.zFormat, formats, value);
}

platform::String GetUnitX(const Data& s) { return !s.unitX.IsEmpty() || !s.axisX ? s.unitX : s.axisX->unit; }
platform::String GetUnitY(const Data& s) { return !s.unitY.IsEmpty() || !s.axisY ? s.unitY : s.axisY->unit; }
platform::String GetUnitZ(const Data& s) { return s.unitZ; }

namespace {

enum class Placeholder { Name, LX, UX, SpUX, Y, FY, DY, PY, X, FX, UY, SpUY, Z, FZ, UZ, SpUZ };
struct PlaceholderRow {
    Placeholder id;
    std::u16string_view name;
    bool options;
};
// Searched in this order; the first name that the text continues with wins.
constexpr std::array<PlaceholderRow, 16> kPlaceholders{{
    {Placeholder::Name, u"NAME", false},
    {Placeholder::LX, u"LX", false},
    {Placeholder::UX, u"UX", false},
    {Placeholder::SpUX, u"SP_UX", false},
    {Placeholder::Y, u"Y", true},
    {Placeholder::FY, u"FY", false},
    {Placeholder::DY, u"DY", false},
    {Placeholder::PY, u"PY", true},
    {Placeholder::X, u"X", true},
    {Placeholder::FX, u"FX", false},
    {Placeholder::UY, u"UY", false},
    {Placeholder::SpUY, u"SP_UY", false},
    {Placeholder::Z, u"Z", true},
    {Placeholder::FZ, u"FZ", false},
    {Placeholder::UZ, u"UZ", false},
    {Placeholder::SpUZ, u"SP_UZ", false},
}};

platform::String SpaceUnit(const platform::String& unit) {
    return unit.IsEmpty() ? platform::String() : platform::String(u" ") + unit;
}

}  // namespace

platform::String ExpandTemplate(CNPChart2& chart, std::u16string_view t, const XY& point, Data* series,
                                std::u16string_view label) {
    const ResolvedFormats formats = chart.resolvedFormats;
    const bool axisAllowed = chart.GetRendererKind() == Chart::kStandard;
    std::u16string out;
    size_t at = 0;
    while (at < t.size()) {
        const char16_t c = t[at];
        if (c != u'$' || at + 1 == t.size()) {
            out += c;
            ++at;
            continue;
        }
        const std::u16string_view rest = t.substr(at + 1);
        const PlaceholderRow* row = nullptr;
        for (const PlaceholderRow& r : kPlaceholders)
            if (rest.substr(0, r.name.size()) == r.name) {
                row = &r;
                break;
            }
        if (!row) {
            out += c;
            ++at;
            continue;
        }
        size_t next = at + 1 + row->name.size();
        int32_t decimals = -1;
        bool grouping = false;
        if (row->options && next < t.size() && t[next] == u'.') {
            // ".<digits and one S>$": the option and its closing "$" are consumed.
            const size_t close = t.find(u'$', next + 1);
            std::u16string digits;
            for (size_t i = next + 1; i < (close == std::u16string_view::npos ? t.size() : close); ++i) {
                if (t[i] >= u'0' && t[i] <= u'9')
                    digits += t[i];
                else if (t[i] == u'S')
                    grouping = true;
            }
            if (close != std::u16string_view::npos) {
                if (!digits.empty() && digits.size() < 4)
                    decimals = std::stoi(std::string(digits.begin(), digits.end()));
                else if (!digits.empty())
                    decimals = 100;
                next = close + 1;
            }
        }
        switch (row->id) {
            case Placeholder::Name:
                if (series) out += series->name.text.view();
                break;
            case Placeholder::LX:
                out += label;
                break;
            case Placeholder::UX:
                if (series) out += GetUnitX(*series).view();
                break;
            case Placeholder::SpUX:
                if (series) out += SpaceUnit(GetUnitX(*series)).view();
                break;
            case Placeholder::Y:
                out += NumberText(formats, point.y, decimals, grouping).view();
                break;
            case Placeholder::FY:
                out += (series ? FormatY(*series, formats, point.y, axisAllowed) : PlainValueText(point.y)).view();
                break;
            case Placeholder::DY:
                if (point.hasComment)
                    out += point.comment.view();
                else
                    out += (series ? FormatY(*series, formats, point.y, axisAllowed) : PlainValueText(point.y)).view();
                break;
            case Placeholder::PY: {
                const double percent = IsNoValue(point.percent) ? kNoValue : point.percent * 100.0;
                out += NumberText(formats, percent, decimals < 0 ? 0 : decimals, grouping).view();
                out += u'%';
                break;
            }
            case Placeholder::X:
                out += NumberText(formats, point.x, decimals, grouping).view();
                break;
            case Placeholder::FX:
                out += (series ? FormatX(*series, formats, point.x, axisAllowed) : PlainValueText(point.x)).view();
                break;
            case Placeholder::UY:
                if (series) out += GetUnitY(*series).view();
                break;
            case Placeholder::SpUY:
                if (series) out += SpaceUnit(GetUnitY(*series)).view();
                break;
            case Placeholder::Z:
                out += NumberText(formats, point.z, decimals, grouping).view();
                break;
            case Placeholder::FZ:
                out += (series ? FormatZ(*series, formats, point.z) : PlainValueText(point.z)).view();
                break;
            case Placeholder::UZ:
                if (series) out += GetUnitZ(*series).view();
                break;
            case Placeholder::SpUZ:
                if (series) out += SpaceUnit(GetUnitZ(*series)).view();
                break;
        }
        at = next;
    }
    return platform::String(std::move(out));
}

namespace {
constexpr int32_t kStack100Percent = 2;

bool FirstAxisHasTwoLabels(CNPChart2& chart) {
    const AxisX* x = chart.GetFirstAxisX();
    return x && x->labels.Size() >= 2;
}
}  // namespace

platform::String MakeTooltipText(CNPChart2& chart, std::u16string_view t, const XY& point, Data* series,
                                 std::u16string_view label) {
    if (t != u"AUTO") return ExpandTemplate(chart, t, point, series, label);
    const Datas& datas = chart.Props().datas;
    std::u16string resolved;
    if (chart.GetRendererKind() == Chart::kStandard) {
        const bool xy = series && series->isXY;
        const int32_t render = series ? series->renderType : static_cast<int32_t>(RenderType::Column);
        if (render == static_cast<int32_t>(RenderType::Line)) {
            resolved = !xy ? u"$LX$UX $FY$UY" : series->showBubble ? u"$FX$UX $FY$UY $Z$UZ" : u"$FX$UX $FY$UY";
        } else {
            const int32_t stacked =
                render == static_cast<int32_t>(RenderType::Area) ? datas.stackedArea : datas.stackedColumn;
            resolved = xy ? u"$FX$UX $FY$UY" : stacked == kStack100Percent ? u"$LX$UX $FY$UY($PY)" : u"$LX$UX $FY$UY";
        }
        if (datas.size() >= 2) resolved = u"$NAME:" + resolved;
    } else if (!datas.stackedPie) {
        resolved = u"$LX$UX $PY($FY$UY)";
        if (!datas.totaledPie && datas.pieSeriesShown >= 2) resolved = u"$NAME:" + resolved;
    } else {
        resolved = u"$NAME $PY($FY$UY)";
        if (!datas.totaledPie && FirstAxisHasTwoLabels(chart)) resolved = u"$LX$UX:" + resolved;
    }
    return ExpandTemplate(chart, resolved, point, series, label);
}

platform::String MakeValueLabelText(CNPChart2& chart, std::u16string_view t, const XY& point, Data* series,
                                    std::u16string_view label) {
    if (t != u"AUTO") return ExpandTemplate(chart, t, point, series, label);
    const Datas& datas = chart.Props().datas;
    std::u16string resolved;
    if (chart.GetRendererKind() == Chart::kStandard) {
        if (point.hasComment && !point.comment.IsEmpty())
            resolved = point.comment.view();
        else if (series)
            resolved = FormatY(*series, chart.resolvedFormats, point.y, true).view();
        else
            resolved = PlainValueText(point.y).view();
    } else if (!datas.stackedPie) {
        resolved = u"$LX $PY";
        if (!datas.totaledPie && datas.pieSeriesShown >= 2) resolved = u"$NAME:" + resolved;
    } else {
        resolved = u"$NAME $PY";
        if (!datas.totaledPie && FirstAxisHasTwoLabels(chart)) resolved = u"$LX:" + resolved;
    }
    // Whatever AUTO became is a template too, so a "$" in a comment is a placeholder.
    return ExpandTemplate(chart, resolved, point, series, label);
}

void MakeValueLabels(DataLabels& labels, const ResolvedFormats& formats, int32_t count, double max, double min) {
    if (labels.useLabels) return;
    labels.DeleteAll();
    if (count < 1) return;
    const bool log = labels.valueFormat.IsLog10();
    const double low = log ? std::log10(min) : min;
    const double high = log ? std::log10(max) : max;
    const double step = count == 1 ? 0.0 : (high - low) / (count - 1);
    for (int32_t k = 0; k < count; ++k) {
        double at = low + k * step;
        // Steps that add up to zero leave a remainder, which would be written "-0".
        if (std::fabs(at) < std::fabs(step) * 1e-9) at = 0.0;
        const double value = log ? std::pow(10.0, at) : at;
        labels.AddLabel(FormatValue(labels.valueFormat, formats, value), kNoValue);
    }
}

}  // namespace chart2
