// The value family's questions and makers: shape, kind and quality, the "IsLike" pattern test,
// the element tests, "Chr", "Nums", "IntStrs", "Revar" and the power-factor scales, plus the
// family's entry table. Not here: sorting, distinct values, membership and table rows
// (value_builtins_tables.cpp).
#include "builtins/value_builtins.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "builtins/builtin_args.h"
#include "builtins/builtin_dispatch_helpers.h"
#include "builtins/value_builtins_detail.h"
#include "platform/string_format.h"
#include "util/global.h"

namespace builtins {
namespace {

using Kind = CNValue::Kind;
using platform::String;

// ---- Shape, kind and quality.

int32_t IsDimension1(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    result.SetNumber(ValueOrEmpty(PopArgValue(args)).GetDimensionCount() == 1 ? 1 : 0);
    return 1;
}

int32_t IsDimension2(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    result.SetNumber(ValueOrEmpty(PopArgValue(args)).GetDimensionCount() == 2 ? 1 : 0);
    return 1;
}

int32_t GetValueDimension(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    result.SetNumber(ValueOrEmpty(PopArgValue(args)).GetDimensionCount());
    return 1;
}

int32_t GetValueElement(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& value = ValueOrEmpty(PopArgValue(args));
    const uint16_t dimension = CQGlobal::DoubleToUShort(PopArgNumber(args));
    result.SetNumber(value.GetDimensionSize(dimension));
    return 1;
}

int32_t GetValueTotalElement(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    result.SetNumber(ValueOrEmpty(PopArgValue(args)).GetElementCount());
    return 1;
}

int32_t GetValueType(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    result.SetString(ValueOrEmpty(PopArgValue(args)).GetTypeName(0));
    return 1;
}

int32_t GetQuality(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    result.SetString(ValueOrEmpty(PopArgValue(args)).GetQualityName());
    return 1;
}

template <uint8_t Quality>
int32_t IsQuality(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    result.SetBool(ValueOrEmpty(PopArgValue(args)).GetQuality() == Quality ? 1 : 0);
    return 1;
}

// ---- Element tests.

// One bool per element, true where the element has the kind.
template <Kind K>
int32_t IsKind(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& value = ValueOrEmpty(PopArgValue(args));
    CNValue flags;
    ShapeLike(flags, value);
    for (uint32_t i = 0; i < flags.GetElementCount(); ++i) flags.SetBoolAt(value.GetKindAt(i) == K ? 1 : 0, i);
    result = flags;
    return 1;
}

int32_t IsValid(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& value = ValueOrEmpty(PopArgValue(args));
    result.SetBool(!value.IsEmpty() && !value.IsNoneAt(0) ? 1 : 0);
    return 1;
}

int32_t IsValidStr(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& value = ValueOrEmpty(PopArgValue(args));
    result.SetBool(!value.IsEmpty() && !value.IsNoneAt(0) && !value.GetText(0).IsEmpty() ? 1 : 0);
    return 1;
}

// One text against one pattern. The wildcard counts only at the pattern's two ends; without a
// wildcard character (an empty wildcard text) the pattern must equal the text.
bool MatchesLike(std::u16string_view text, std::u16string_view pattern, bool hasWildcard, char16_t wildcard) {
    const size_t length = pattern.size();
    const bool starts = hasWildcard && length > 0 && pattern.front() == wildcard;
    const bool ends = hasWildcard && length > 0 && pattern.back() == wildcard;
    if (starts && ends) return length <= 2 || text.find(pattern.substr(1, length - 2)) != std::u16string_view::npos;
    if (starts) return text.ends_with(pattern.substr(1));
    if (ends) return text.starts_with(pattern.substr(0, length - 1));
    return text == pattern;
}

int32_t IsLike(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& value = ValueOrEmpty(PopArgValue(args));
    const CNValue& patterns = ValueOrEmpty(PopArgValue(args));
    const bool ignoreCase = !args.empty() && PopArgBool(args);
    const String wildcardText = args.empty() ? String(u"%") : PopArgText(args);
    const bool hasWildcard = !wildcardText.IsEmpty();
    const char16_t wildcard = wildcardText.GetAt(0);

    // Pattern texts once per call, upper-cased when asked.
    std::vector<String> patternTexts(patterns.GetElementCount());
    for (uint32_t j = 0; j < patternTexts.size(); ++j) {
        patternTexts[j] = patterns.GetText(j);
        if (ignoreCase) patternTexts[j].MakeUpper();
    }

    CNValue matches;
    ShapeLike(matches, value);
    for (uint32_t i = 0; i < matches.GetElementCount(); ++i) {
        String text = value.GetText(i);
        if (ignoreCase) text.MakeUpper();
        const std::u16string_view pattern =
            patternTexts.empty() ? std::u16string_view() : patternTexts[i % patternTexts.size()].view();
        matches.SetBoolAt(MatchesLike(text.view(), pattern, hasWildcard, wildcard) ? 1 : 0, i);
    }
    result = matches;
    return 1;
}

// ---- Makers and reshaping.

int32_t Chr(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const int32_t code = PopArgAsInt(args);
    const int32_t count = args.empty() ? 1 : PopArgAsInt(args);
    const char16_t unit = static_cast<char16_t>(static_cast<uint32_t>(code) & 0xFFFF);
    result.SetString(count > 0 ? String(count, unit).view() : std::u16string_view());
    return 1;
}

int32_t Nums(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const double start = PopArgNumber(args);
    const int32_t count = PopArgAsInt(args);
    const double step = args.empty() ? 1.0 : PopArgNumber(args);
    CNValue numbers;
    // A negative count is taken as none; a count past the element cap leaves the value empty.
    if (count > 0 && numbers.SetArraySize(static_cast<uint32_t>(count))) {
        double current = start;
        for (uint32_t i = 0; i < numbers.GetElementCount(); ++i) {
            numbers.SetNumberAt(current, i);
            current += step;
        }
    }
    result = numbers;
    return 1;
}

int32_t IntStrs(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const uint32_t start = PopArgAsUInt(args);
    const int32_t count = PopArgAsInt(args);
    const int32_t digits = args.empty() ? 0 : PopArgAsInt(args);
    const String prefix = args.empty() ? String() : PopArgText(args);
    const String suffix = args.empty() ? String() : PopArgText(args);
    const uint32_t step = args.empty() ? 1 : PopArgAsUInt(args);
    const String format = digits > 0 ? platform::Format(u"%%0%du", digits) : String(u"%u");
    CNValue labels;
    if (count > 0 && labels.SetArraySize(static_cast<uint32_t>(count))) {
        uint32_t current = start;
        for (uint32_t i = 0; i < labels.GetElementCount(); ++i) {
            labels.SetStringAt((prefix + platform::Format(format.view(), current) + suffix).view(), i);
            current += step;  // wraps around as an unsigned 32-bit number
        }
    }
    result = labels;
    return 1;
}

int32_t Revar(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    std::vector<uint32_t> sizes;
    while (!args.empty()) sizes.push_back(PopArgAsUInt(args));
    CNValue reshaped;
    // More sizes than a value has dimensions cannot be made: the result is empty then, as it is
    // for a shape past the element cap.
    if (sizes.size() <= UINT16_MAX && reshaped.SetDimensions(static_cast<uint16_t>(sizes.size()), sizes.data())) {
        const uint32_t n = std::min(source.GetElementCount(), reshaped.GetElementCount());
        for (uint32_t i = 0; i < n; ++i) reshaped.SetElementAt(source.GetElement(i), i);
        if (reshaped.IsEmpty()) reshaped.Clear();
    }
    result = reshaped;
    return 1;
}

int32_t CLinearToPf(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    const PowerFactorScale scale = PopPowerFactorScale(args);
    const int32_t digits = args.empty() ? -1 : PopArgAsInt(args);
    CNValue out;
    LinearToPowerFactorValues(source, out, scale, digits);
    result = out;
    return 1;
}

int32_t CPfToLinear(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    const PowerFactorScale scale = PopPowerFactorScale(args);
    CNValue out;
    PowerFactorToLinearValues(source, out, scale);
    result = out;
    return 1;
}

constexpr CommonFunctionEntry kEntries[] = {
    ReadsOnly(CommonFunctionEntry{CommonMethod::IsDimension1, Exactly(1), IsDimension1}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::IsDimension2, Exactly(1), IsDimension2}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::GetValueDimension, Exactly(1), GetValueDimension}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::GetValueElement, Exactly(2), GetValueElement}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::GetValueTotalElement, Exactly(1), GetValueTotalElement}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::GetValueType, Exactly(1), GetValueType}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::GetQuality, Exactly(1), GetQuality}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::IsQualityGood, Exactly(1), IsQuality<CNValue::kQualityGood>}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::IsQualityBad, Exactly(1), IsQuality<CNValue::kQualityBad>}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::IsQualityUncertain, Exactly(1), IsQuality<CNValue::kQualityUncertain>}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::IsLike, AtLeast(2), IsLike}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::IsEmpty, Exactly(1), IsKind<Kind::None>}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::IsValid, Exactly(1), IsValid}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::IsValidStr, Exactly(1), IsValidStr}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::IsBool, Exactly(1), IsKind<Kind::Bool>}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::IsNum, Exactly(1), IsKind<Kind::Number>}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::IsStr, Exactly(1), IsKind<Kind::String>}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::IsTime, Exactly(1), IsKind<Kind::Time>}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::IsObj, Exactly(1), IsKind<Kind::Object>}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::Chr, AtLeast(1), Chr}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::Nums, AtLeast(2), Nums}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::IntStrs, AtLeast(2), IntStrs}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::Revar, AtLeast(2), Revar}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::CLinearToPf, AtLeast(3), CLinearToPf}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::CPfToLinear, AtLeast(3), CPfToLinear}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::SortValue, AtLeast(1), detail::SortValue}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::SortTable, AtLeast(2), detail::SortTable}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::GetUniqueValue, AtLeast(1), detail::GetUniqueValue}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::IsExist, Exactly(2), detail::IsExist}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::AddTableRow, AtLeast(2), detail::AddTableRow}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::InsertTableRow, AtLeast(3), detail::InsertTableRow}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::DelTableRow, AtLeast(3), detail::DelTableRow}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::ExchangeTableColRow, Exactly(1), detail::ExchangeTableColRow}),
};

}  // namespace

std::span<const CommonFunctionEntry> GetValueFunctions() { return kEntries; }

PowerFactorScale PopPowerFactorScale(ArgumentList& args) {
    PowerFactorScale scale;
    scale.min = PopArgNumber(args);
    scale.max = PopArgNumber(args);
    if (!args.empty()) scale.mode = PopArgAsInt(args);
    if (!args.empty()) scale.percent = PopArgBool(args);
    return scale;
}

void LinearToPowerFactorValues(const CNValue& source, CNValue& out, const PowerFactorScale& scale, int32_t digits) {
    ShapeLike(out, source);
    for (uint32_t i = 0; i < out.GetElementCount(); ++i) {
        const double x = source.GetNumber(i);
        double pf = scale.mode == 0 ? CQGlobal::LinearToPowerFactor00(x, scale.max, scale.min, true)
                                    : CQGlobal::LinearToPowerFactor05(x, scale.max, scale.min, true);
        if (scale.percent) pf *= 100;
        // Mode 1 of the rounding cuts the digits beyond the count; other negative counts keep pf.
        if (digits != -1) pf = CQGlobal::RoundDouble(pf, 0, digits, 1);
        out.SetNumberAt(pf, i);
    }
}

void PowerFactorToLinearValues(const CNValue& source, CNValue& out, const PowerFactorScale& scale) {
    ShapeLike(out, source);
    for (uint32_t i = 0; i < out.GetElementCount(); ++i) {
        double pf = source.GetNumber(i);
        if (scale.percent) pf /= 100;
        out.SetNumberAt(scale.mode == 0 ? CQGlobal::PowerFactor00ToLinear(pf, scale.max, scale.min)
                                        : CQGlobal::PowerFactor05ToLinear(pf, scale.max, scale.min),
                        i);
    }
}

}  // namespace builtins
