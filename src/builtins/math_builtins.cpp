// The math functions behind the math name table. An element takes part as its number (bools 0
// or 1, texts read as numbers, times as their count); a none element stays none in element-wise
// results and does not count in reductions. Every result is a new value (quality uncertain).
// Not here: the dispatch and argument-count checks (builtin_dispatch.cpp).
#include "builtins/math_builtins.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "builtins/builtin_args.h"
#include "builtins/builtin_dispatch_helpers.h"
#include "builtins/value_builtins.h"
#include "util/global.h"

namespace builtins {
namespace {

// ---- Element-wise functions.

double Abs(double x) { return std::fabs(x); }
double Ceil(double x) { return std::ceil(x); }
double Floor(double x) { return std::floor(x); }
double Log(double x) { return std::log(x); }
double Log10(double x) { return std::log10(x); }
double Sqrt(double x) { return std::sqrt(x); }
double Sin(double x) { return std::sin(x); }
double Cos(double x) { return std::cos(x); }
double Tan(double x) { return std::tan(x); }
double Asin(double x) { return std::asin(x); }
double Acos(double x) { return std::acos(x); }
double Atan(double x) { return std::atan(x); }
double Exp(double x) { return std::exp(x); }

template <double (*F)(double)>
int32_t ElementWise(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    CNValue out;
    ShapeLike(out, source);
    for (uint32_t i = 0; i < out.GetElementCount(); ++i) {
        if (!source.IsNoneAt(i)) out.SetNumberAt(F(source.GetNumber(i)), i);
    }
    result = out;
    return 1;
}

// ElementWise for one number: the number form of the table.
template <double (*F)(double)>
bool OfNumber(const double* arguments, double& result) {
    result = F(arguments[0]);
    return true;
}

// Element i of the second operand, read cyclically; 0 when it has no elements (or is none).
double CyclicNumber(const CNValue& operand, uint32_t i) {
    const uint32_t n = operand.GetElementCount();
    return n == 0 ? 0.0 : operand.GetNumber(i % n);
}

int32_t Pow(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& base = ValueOrEmpty(PopArgValue(args));
    const CNValue& exponent = ValueOrEmpty(PopArgValue(args));
    CNValue out;
    ShapeLike(out, base);
    for (uint32_t i = 0; i < out.GetElementCount(); ++i) {
        if (!base.IsNoneAt(i)) out.SetNumberAt(std::pow(base.GetNumber(i), CyclicNumber(exponent, i)), i);
    }
    result = out;
    return 1;
}

bool PowOfNumbers(const double* arguments, double& result) {
    result = std::pow(arguments[0], arguments[1]);
    return true;
}

int32_t Nthroots(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& base = ValueOrEmpty(PopArgValue(args));
    const CNValue& roots = ValueOrEmpty(PopArgValue(args));
    CNValue out;
    ShapeLike(out, base);
    for (uint32_t i = 0; i < out.GetElementCount(); ++i) {
        const double n = CyclicNumber(roots, i);
        if (!base.IsNoneAt(i) && n != 0) out.SetNumberAt(std::pow(base.GetNumber(i), 1.0 / n), i);
    }
    result = out;
    return 1;
}

// x to the nearest multiple of step; the half-way point of an odd step rounds up (7, 5 -> 10).
int64_t AdjustToStep(int32_t x, uint32_t step) {
    if (step == 1) return x;
    int64_t a = x < 0 ? -int64_t{x} : int64_t{x};
    const int64_t r = a % step;
    a -= r;
    if (r >= step / 2) a += step;
    return x < 0 ? -a : a;
}

int32_t Adjust(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    uint32_t step = PopArgAsUInt(args);
    if (step < 1) step = 1;
    CNValue out;
    ShapeLike(out, source);
    for (uint32_t i = 0; i < out.GetElementCount(); ++i) {
        if (source.IsNoneAt(i)) continue;
        const int32_t x = CQGlobal::DoubleToLong(source.GetNumber(i));
        out.SetNumberAt(static_cast<double>(AdjustToStep(x, step)), i);
    }
    result = out;
    return 1;
}

// ---- Reductions.

enum class Reduction { Sum, Ave, Max, Min, StDev };

// One group's answer; false when it has none (too few counted elements).
// The group's elements are consecutive, so they are walked directly.
template <Reduction R>
bool ReduceGroup(const CNValue& source, uint32_t first, uint32_t length, double& answer) {
    const CNValue::ELEMENT* elements = source.GetElement(first);
    if (!elements) length = 0;
    uint32_t n = 0;
    double sum = 0, low = 0, high = 0;
    for (uint32_t i = 0; i < length; ++i) {
        if (elements[i].GetKind() == CNValue::Kind::None) continue;
        const double x = elements[i].ToNumber();
        if constexpr (R == Reduction::Min) {
            if (n == 0 || x < low) low = x;
        }
        if constexpr (R == Reduction::Max) {
            if (n == 0 || x > high) high = x;
        }
        sum += x;
        ++n;
    }
    switch (R) {
        case Reduction::Sum:
            answer = sum;
            return true;
        case Reduction::Ave:
            answer = sum / n;
            return n > 0;
        case Reduction::Max:
            answer = high;
            return n > 0;
        case Reduction::Min:
            answer = low;
            return n > 0;
        case Reduction::StDev: {
            if (n < 2) return false;
            const double mean = sum / n;
            double squares = 0;
            for (uint32_t i = 0; i < length; ++i) {
                if (elements[i].GetKind() == CNValue::Kind::None) continue;
                const double d = elements[i].ToNumber() - mean;
                squares += d * d;
            }
            answer = std::sqrt(squares / (n - 1));
            return true;
        }
    }
    return false;
}

// Per group of the last dimension (a table: per column), or over all with the flag.
template <Reduction R>
int32_t Reduce(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    const bool all = !args.empty() && PopArgBool(args);
    if (source.GetDimensionCount() == 0) return 1;  // nothing to group: result untouched
    CNValue out;
    uint32_t length = 0, groups = 0;
    GetReductionShape(source, out, length, groups, all ? 1 : 0);
    for (uint32_t g = 0; g < groups && g < out.GetElementCount(); ++g) {
        double answer = 0;
        if (ReduceGroup<R>(source, g * length, length, answer)) out.SetNumberAt(answer, g);
    }
    result = out;
    return 1;
}

// The sums over the rows of a two-column table whose two cells are both set.
struct PairSums {
    double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
};

// False when the value does not have exactly two columns.
bool SumPairs(const CNValue& table, PairSums& sums) {
    if (table.GetFirstDimensionSize() != 2) return false;
    const uint32_t rows = table.GetElementCount() / 2;
    for (uint32_t r = 0; r < rows; ++r) {
        if (table.IsNoneAt(r) || table.IsNoneAt(rows + r)) continue;
        const double x = table.GetNumber(r);
        const double y = table.GetNumber(rows + r);
        sums.n += 1;
        sums.sx += x;
        sums.sy += y;
        sums.sxx += x * x;
        sums.syy += y * y;
        sums.sxy += x * y;
    }
    return true;
}

int32_t Correl(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    PairSums s;
    if (!SumPairs(ValueOrEmpty(PopArgValue(args)), s) || s.n == 0) return 1;
    const double denominator = std::sqrt(s.sxx - s.sx * s.sx / s.n) * std::sqrt(s.syy - s.sy * s.sy / s.n);
    if (denominator == 0) return 1;
    result.SetNumber((s.sxy - s.sx * s.sy / s.n) / denominator);
    return 1;
}

int32_t LineSt(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    PairSums s;
    if (!SumPairs(ValueOrEmpty(PopArgValue(args)), s) || s.n == 0) return 1;
    const double d = s.n * s.sxx - s.sx * s.sx;
    if (d == 0) return 1;
    CNValue line;
    line.SetArraySize(2);
    line.SetNumberAt((s.n * s.sxy - s.sx * s.sy) / d, 0);
    line.SetNumberAt((s.sy * s.sxx - s.sx * s.sxy) / d, 1);
    result = line;
    return 1;
}

// One unit of the last decimal place of the "%.6f" text of max without its trailing zeros.
double LastPlaceUnit(double max) {
    char text[400];  // "%.6f" of the largest double needs 316 characters
    std::snprintf(text, sizeof text, "%.6f", max);
    std::string digits(text);
    const size_t point = digits.find('.');
    if (point == std::string::npos) return 1;
    const size_t last = digits.find_last_not_of('0');
    const size_t decimals = last > point ? last - point : 0;
    return decimals == 0 ? 1 : std::pow(10.0, -static_cast<double>(decimals));
}

int32_t AddingUp(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const double start = PopArgNumber(args);
    const CNValue& readings = ValueOrEmpty(PopArgValue(args));
    const double max = PopArgNumber(args);
    const double min = args.empty() ? 0.0 : PopArgNumber(args);
    const double unit = LastPlaceUnit(max);
    double total = 0, previous = 0;
    bool seen = false;
    for (uint32_t i = 0; i < readings.GetElementCount(); ++i) {
        if (readings.IsNoneAt(i)) continue;
        const double x = readings.GetNumber(i);
        if (!(x >= min && x <= max)) continue;
        if (seen) total += x >= previous ? x - previous : (max + unit - previous) + (x - min);
        previous = x;
        seen = true;
    }
    result.SetNumber(start + total);
    return 1;
}

int32_t Summary(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const platform::String kind = PopArgText(args);
    const bool isMax = kind.EqualsNoCase(u"max"), isMin = kind.EqualsNoCase(u"min");
    const bool isSum = kind.EqualsNoCase(u"sum"), isAve = kind.EqualsNoCase(u"ave");
    uint32_t n = 0;
    double sum = 0, low = 0, high = 0;
    while (!args.empty()) {
        const CNValue& value = ValueOrEmpty(PopArgValue(args));
        for (uint32_t i = 0; i < value.GetElementCount(); ++i) {
            if (value.IsNoneAt(i)) continue;
            const double x = value.GetNumber(i);
            if (n == 0 || x < low) low = x;
            if (n == 0 || x > high) high = x;
            sum += x;
            ++n;
        }
    }
    if (n == 0 || !(isMax || isMin || isSum || isAve)) {
        result.SetDimensions(1, nullptr);  // one none element
        return 1;
    }
    result.SetNumber(isMax ? high : isMin ? low : isSum ? sum : sum / n);
    return 1;
}

// ---- Scaling, rounding and constants.

// y kept on the far side of bound: not below it when the range runs upwards from it
// (bound <= other), not above it otherwise.
double KeepBeyond(double y, double bound, double other) {
    if (bound <= other) return y < bound ? bound : y;
    return y > bound ? bound : y;
}

int32_t LinearTrans(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const bool forward = PopArgBool(args);
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    const double a1 = PopArgNumber(args), a2 = PopArgNumber(args);
    const double b1 = PopArgNumber(args), b2 = PopArgNumber(args);
    const bool clamp1 = !args.empty() && PopArgBool(args);
    const bool clamp2 = !args.empty() && PopArgBool(args);
    double k = 1, o = 0;
    if (a1 != a2 && b1 != b2) {
        k = (b2 - b1) / (a2 - a1);
        o = b1 - a1 * k;
    }
    // The bounds of the side written to: b1..b2 forward, a1..a2 backward.
    const double low = forward ? b1 : a1, high = forward ? b2 : a2;
    CNValue out;
    out.SetArraySize(source.GetElementCount());
    for (uint32_t i = 0; i < out.GetElementCount(); ++i) {
        const double x = source.GetNumber(i);
        double y = forward ? x * k + o : (x - o) / k;
        if (clamp1) y = KeepBeyond(y, low, high);
        if (clamp2) y = KeepBeyond(y, high, low);
        out.SetNumberAt(y, i);
    }
    result = out;
    return 1;
}

int32_t PowerFactorTrans(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const bool forward = PopArgBool(args);
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    const PowerFactorScale scale = PopPowerFactorScale(args);
    const int32_t digits = args.empty() ? -1 : PopArgAsInt(args);
    CNValue out;
    if (forward) {
        LinearToPowerFactorValues(source, out, scale, digits);
    } else {
        PowerFactorToLinearValues(source, out, scale);
    }
    result = out;
    return 1;
}

// Element i of an optional argument as a signed 32-bit integer, read cyclically; 0 when the
// argument is missing or has no elements.
int32_t OptionalIntAt(const CNValue* value, uint32_t i) {
    if (!value || value->IsEmpty()) return 0;
    return CQGlobal::DoubleToLong(value->GetNumber(i % value->GetElementCount()));
}

int32_t Round(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    const CNValue* digits = PopArg(args);
    const CNValue* mode = PopArg(args);
    const CNValue* shift = PopArg(args);
    CNValue out;
    ShapeLike(out, source);
    for (uint32_t i = 0; i < out.GetElementCount(); ++i) {
        if (source.IsNoneAt(i)) continue;
        out.SetNumberAt(CQGlobal::RoundDouble(source.GetNumber(i), OptionalIntAt(shift, i), OptionalIntAt(digits, i),
                                              OptionalIntAt(mode, i)),
                        i);
    }
    result = out;
    return 1;
}

int32_t ValueHuge(ArgumentList&, CNValue& result, const BUILTINCONTEXT*) {
    result.SetNumber(HUGE_VAL);
    return 1;
}

constexpr MathFunctionEntry kEntries[] = {
    {MathMethod::Abs, Exactly(1), ElementWise<Abs>, OfNumber<Abs>},
    {MathMethod::Ceil, Exactly(1), ElementWise<Ceil>, OfNumber<Ceil>},
    {MathMethod::Floor, Exactly(1), ElementWise<Floor>, OfNumber<Floor>},
    {MathMethod::Sum, AtLeast(1), Reduce<Reduction::Sum>},
    {MathMethod::Ave, AtLeast(1), Reduce<Reduction::Ave>},
    {MathMethod::Max, AtLeast(1), Reduce<Reduction::Max>},
    {MathMethod::Min, AtLeast(1), Reduce<Reduction::Min>},
    {MathMethod::Adjust, Exactly(2), Adjust},
    {MathMethod::Log, Exactly(1), ElementWise<Log>, OfNumber<Log>},
    {MathMethod::Log10, Exactly(1), ElementWise<Log10>, OfNumber<Log10>},
    {MathMethod::Pow, Exactly(2), Pow, PowOfNumbers},
    {MathMethod::Sqrt, Exactly(1), ElementWise<Sqrt>, OfNumber<Sqrt>},
    {MathMethod::Nthroots, Exactly(2), Nthroots},
    {MathMethod::AddingUp, AtLeast(3), AddingUp},
    {MathMethod::StDev, AtLeast(1), Reduce<Reduction::StDev>},
    {MathMethod::Correl, Exactly(1), Correl},
    {MathMethod::LineSt, Exactly(1), LineSt},
    {MathMethod::Sin, Exactly(1), ElementWise<Sin>, OfNumber<Sin>},
    {MathMethod::Cos, Exactly(1), ElementWise<Cos>, OfNumber<Cos>},
    {MathMethod::Tan, Exactly(1), ElementWise<Tan>, OfNumber<Tan>},
    {MathMethod::Asin, Exactly(1), ElementWise<Asin>, OfNumber<Asin>},
    {MathMethod::Acos, Exactly(1), ElementWise<Acos>, OfNumber<Acos>},
    {MathMethod::Atan, Exactly(1), ElementWise<Atan>, OfNumber<Atan>},
    {MathMethod::Exp, Exactly(1), ElementWise<Exp>, OfNumber<Exp>},
    {MathMethod::Summary, AtLeast(1), Summary},
    {MathMethod::LT, AtLeast(6), LinearTrans},
    {MathMethod::LinearTrans, AtLeast(6), LinearTrans},
    {MathMethod::PT, AtLeast(4), PowerFactorTrans},
    {MathMethod::PowerFactorTrans, AtLeast(4), PowerFactorTrans},
    {MathMethod::VALUEHUGE, AtLeast(0), ValueHuge},
    {MathMethod::Round, AtLeast(1), Round},
};
static_assert(std::size(kEntries) == kMathMethodCount);

}  // namespace

std::span<const MathFunctionEntry> GetMathFunctions() { return kEntries; }

}  // namespace builtins
