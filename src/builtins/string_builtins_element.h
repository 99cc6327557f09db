// Internal helpers of the text and number-text families: element-wise results shaped like their
// source, and optional trailing arguments with their defaults. Only src/builtins/ includes it.
// Not here: the argument accessors themselves (builtin_args.h).
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "builtins/builtin_args.h"
#include "builtins/builtin_dispatch_helpers.h"
#include "core/value.h"
#include "platform/string.h"

namespace builtins::detail {

// The units of a made text, whichever form make gives it in.
inline std::u16string_view UnitsOf(const platform::String& text) { return text.view(); }
inline std::u16string_view UnitsOf(std::u16string_view text) { return text; }

// result = a value shaped like source (every element none) with element i set to the string
// make(i) returns (a String, or a view that stays valid until the next make); a source without
// elements gives a result without elements. Built aside, so the result may be the source and a
// view may point into it. A view of an element's whole longer text shares that text, as an
// assignment of the element would, instead of copying it.
template <typename Make>
void SetEachString(CNValue& result, const CNValue& source, Make make) {
    if (IsSingleElement(source)) {
        // What the assignment of CNValue(text) leaves: one text, no quality, time or flags (the
        // text is copied first should it live in the result).
        const auto made = make(0);
        const std::u16string_view units = UnitsOf(made);
        if (source.IsLongTextAt(0, units)) return result.SetPlainElement(*source.GetElement(0));
        result.SetString(units);
        result.SetKeywordFlag(false);
        return;
    }
    CNValue out;
    ShapeLike(out, source);
    for (uint32_t i = 0; i < out.GetElementCount(); ++i) {
        const auto made = make(i);
        const std::u16string_view units = UnitsOf(made);
        if (source.IsLongTextAt(i, units)) {
            out.SetElementAt(source.GetElement(i), i);
        } else {
            out.SetStringAt(units, i);
        }
    }
    result = out;
}

// Element i's display text, read in place when it is a string; the text form of any other kind
// is kept in scratch, so the view lasts until scratch changes or the value does.
// Apart, so that the string case, the usual one, is read where the function is used.
[[gnu::noinline]] inline std::u16string_view TextInScratch(const CNValue& value, uint32_t i,
                                                           platform::String& scratch) {
    scratch = value.GetText(i);
    return scratch.view();
}
[[gnu::always_inline]] inline std::u16string_view TextAt(const CNValue& value, uint32_t i, platform::String& scratch) {
    if (const auto text = value.GetStringView(i)) return *text;
    return TextInScratch(value, i, scratch);
}

// The text form of the next argument (builtin_args.h's PopArgText), read in place when element 0
// is a string, else kept in scratch; the view lasts while the argument and scratch stay as they
// are.
inline std::u16string_view PopTextView(ArgumentList& args, platform::String& scratch) {
    const CNValue* value = PopArgValue(args);
    if (!value) return {};
    return TextAt(*value, 0, scratch);
}

// The first place of part in text, as text.find(part) gives it (0 for an empty part, npos for
// none). Four places a step are tested for part's first unit as one word: a unit equal to it
// leaves its lane zero, the lowest lane flagged being a true one (the lanes above it may be
// flagged by its borrow, so every candidate is checked whole).
inline size_t FindUnits(std::u16string_view text, std::u16string_view part) {
    const size_t length = part.size();
    if (length == 0) return 0;
    if (length > text.size()) return std::u16string_view::npos;
    const char16_t* units = text.data();
    const char16_t* wanted = part.data();
    const size_t last = text.size() - length;
    const auto matchesAt = [&](size_t at) {
        for (size_t k = 0; k < length; ++k) {
            if (units[at + k] != wanted[k]) return false;
        }
        return true;
    };
    constexpr uint64_t kLanes = 0x0001'0001'0001'0001ull;
    constexpr uint64_t kTops = 0x8000 * kLanes;
    const uint64_t firsts = wanted[0] * kLanes;
    size_t at = 0;
    for (; at + 3 <= last; at += 4) {
        uint64_t word;
        std::memcpy(&word, units + at, sizeof word);
        const uint64_t same = word ^ firsts;
        for (uint64_t zero = (same - kLanes) & ~same & kTops; zero != 0; zero &= zero - 1) {
            const size_t candidate = at + static_cast<size_t>(__builtin_ctzll(zero)) / 16;
            if (matchesAt(candidate)) return candidate;
        }
    }
    for (; at <= last; ++at) {
        if (matchesAt(at)) return at;
    }
    return std::u16string_view::npos;
}

// As SetEachString with the number make(i) returns.
template <typename Make>
void SetEachNumber(CNValue& result, const CNValue& source, Make make) {
    if (IsSingleElement(source)) {
        // What the assignment of CNValue(number) leaves; the number is made before the result
        // changes, as it may be the source.
        const double number = static_cast<double>(make(0));
        result.SetPlainNumber(number);
        return;
    }
    CNValue out;
    ShapeLike(out, source);
    for (uint32_t i = 0; i < out.GetElementCount(); ++i) out.SetNumberAt(make(i), i);
    result = out;
}

// The optional trailing arguments: the default when the list has run out, else the accessor's form.
inline int32_t PopOptionalInt(ArgumentList& args, int32_t defaultValue) {
    return args.empty() ? defaultValue : PopArgAsInt(args);
}
inline bool PopOptionalBool(ArgumentList& args, bool defaultValue) {
    return args.empty() ? defaultValue : PopArgBool(args);
}
inline platform::String PopOptionalText(ArgumentList& args, std::u16string_view defaultText) {
    return args.empty() ? platform::String(defaultText) : PopArgText(args);
}

}  // namespace builtins::detail
