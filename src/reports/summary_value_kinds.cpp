// The value-kind rules of summary report fields over the power-factor scales and number
// formats of the global utilities.
#include "reports/summary_value_kinds.h"

#include <array>

#include "platform/number_text.h"
#include "platform/string_format.h"
#include "util/global.h"

namespace summaryreport {

namespace {

constexpr std::array<std::u16string_view, 12> kKindNames = {
    u"",        u"powerfactor00", u"powerfactor05", u"powerfactor00p", u"powerfactor05p", u"timesec",
    u"timemin", u"percent",       u"percent_100",   u"timesec_min",    u"timesec_hour",   u"timemin_hour"};

platform::String Fixed(double number, int32_t decimals) {
    platform::String out;
    CQGlobal::FormatDoubleFixed(out, number, decimals);
    return out;
}

platform::String FormatF(double number) { return platform::Format(u"%f", number); }

}  // namespace

int32_t GetValueKindByName(std::u16string_view name) {
    if (name.empty()) return kKindNone;
    for (size_t i = 1; i < kKindNames.size(); ++i)
        if (platform::String(name).EqualsNoCase(kKindNames[i])) return static_cast<int32_t>(i);
    return kKindNone;
}

platform::String GetValueKindName(int32_t kind) {
    if (kind <= 0 || static_cast<size_t>(kind) >= kKindNames.size()) return platform::String();
    return platform::String(kKindNames[static_cast<size_t>(kind)]);
}

bool IsPowerFactorKind(int32_t kind) { return kind >= kKindPowerFactor00 && kind <= kKindPowerFactor05Percent; }

double ValueToLinear(int32_t kind, double number) {
    switch (kind) {
        case kKindPowerFactor00:
            return CQGlobal::PowerFactor00ToLinear(number, 1, 0);
        case kKindPowerFactor05:
            return CQGlobal::PowerFactor05ToLinear(number, 1, 0);
        case kKindPowerFactor00Percent:
            return CQGlobal::PowerFactor00ToLinear(number / 100, 1, 0);
        case kKindPowerFactor05Percent:
            return CQGlobal::PowerFactor05ToLinear(number / 100, 1, 0);
        default:
            return number;
    }
}

double LinearToValue(int32_t kind, double number) {
    switch (kind) {
        case kKindPowerFactor00:
            return CQGlobal::LinearToPowerFactor00(number, 1, 0, true);
        case kKindPowerFactor05:
            return CQGlobal::LinearToPowerFactor05(number, 1, 0, true);
        case kKindPowerFactor00Percent:
            return CQGlobal::LinearToPowerFactor00(number, 1, 0, true) * 100;
        case kKindPowerFactor05Percent:
            return CQGlobal::LinearToPowerFactor05(number, 1, 0, true) * 100;
        default:
            return number;
    }
}

int32_t AdjustDecimals(int32_t kind, int32_t decimals) {
    return kind == kKindPercent100 && decimals != -1 ? decimals + 2 : decimals;
}

platform::String FormatValue(int32_t kind, double number, int32_t decimals) {
    switch (kind) {
        case kKindTimeSec: {
            const uint32_t n = CQGlobal::DoubleToULong(number);
            return platform::Format(u"%u:%02u:%02u", n / 3600, (n / 60) % 60, n % 60);
        }
        case kKindTimeMin: {
            const uint32_t n = CQGlobal::DoubleToULong(number);
            return platform::Format(u"%u:%02u", n / 60, n % 60);
        }
        case kKindPercent:
            return Fixed(number, decimals) + u"%";
        case kKindPercent100:
            return Fixed(number * 100, decimals) + u"%";
        case kKindTimeSecMin:
        case kKindTimeMinHour:
            return Fixed(number / 60, decimals);
        case kKindTimeSecHour:
            return Fixed(number / 60 / 60, decimals);
        default:
            return Fixed(number, decimals);
    }
}

platform::String NormalizeInput(int32_t kind, std::u16string_view text) {
    switch (kind) {
        case kKindTimeSec: {
            // h:m:s, m:s or s; every part read as _wtol reads it.
            const size_t first = text.find(u':');
            const size_t second = first == std::u16string_view::npos ? first : text.find(u':', first + 1);
            int64_t hours = 0, minutes = 0, seconds = 0;
            if (second != std::u16string_view::npos) {
                hours = platform::Atol(text.substr(0, first));
                minutes = platform::Atol(text.substr(first + 1, second - first - 1));
                seconds = platform::Atol(text.substr(second + 1));
            } else if (first != std::u16string_view::npos) {
                minutes = platform::Atol(text.substr(0, first));
                seconds = platform::Atol(text.substr(first + 1));
            } else {
                seconds = platform::Atol(text);
            }
            return platform::Format(u"%u", static_cast<uint32_t>(seconds + 60 * (minutes + 60 * hours)));
        }
        case kKindTimeMin: {
            const size_t colon = text.find(u':');
            int64_t hours = 0, minutes = 0;
            if (colon != std::u16string_view::npos) {
                hours = platform::Atol(text.substr(0, colon));
                minutes = platform::Atol(text.substr(colon + 1));
            } else {
                minutes = platform::Atol(text);
            }
            return platform::Format(u"%u", static_cast<uint32_t>(minutes + 60 * hours));
        }
        case kKindPercent:
            return FormatF(platform::Atof(text));
        case kKindPercent100:
            return FormatF(platform::Atof(text) / 100);
        case kKindTimeSecMin:
        case kKindTimeMinHour:
            return FormatF(platform::Atof(text) * 60);
        case kKindTimeSecHour:
            return FormatF(platform::Atof(text) * 60 * 60);
        default:
            return platform::String(text);
    }
}

}  // namespace summaryreport
