// The string built-ins, element by element over their first argument unless they split, join or
// merge whole values. Texts are display texts of elements; results built here are new values
// (quality uncertain, timestamp 0) except where a function copies its argument.
// Not here: "StringFormat" or the number texts.
#include "builtins/string_builtins.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "builtins/builtin_args.h"
#include "builtins/builtin_dispatch_helpers.h"
#include "builtins/string_builtins_element.h"
#include "platform/number_text.h"
#include "util/global.h"
#include "util/text_ops.h"

namespace builtins {
namespace {

using detail::PopOptionalBool;
using detail::PopOptionalText;
using detail::PopTextView;
using detail::SetEachNumber;
using detail::SetEachString;
using detail::TextAt;
using platform::String;

constexpr std::u16string_view kLineFeed = u"\n";
// What the text type's own trims take off.
constexpr std::u16string_view kWhiteSpace = u" \t\r\n\v\f";

// value = one dimension of the pieces as strings; no pieces give a value without elements.
void SetPieces(CNValue& value, const std::vector<String>& pieces) {
    if (pieces.empty() || !value.SetArraySize(static_cast<uint32_t>(pieces.size()))) {
        value.Clear();
        return;
    }
    for (uint32_t i = 0; i < pieces.size(); ++i) value.SetStringAt(pieces[i].view(), i);
}

// ---- Length and character class.

int32_t StrLen(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    String scratch;
    SetEachNumber(result, source, [&](uint32_t i) { return static_cast<double>(TextAt(source, i, scratch).size()); });
    return 1;
}

int32_t IsFullWidthChar(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const String text = PopArgText(args);
    CNValue flags;
    GetDoubleByteFlags(flags, text.view());
    result = flags;
    return 1;
}

int32_t MBStrLen(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    SetEachNumber(result, source, [&](uint32_t i) {
        const String text = source.GetText(i);
        return static_cast<double>(GetDisplayWidth(text.view(), text.GetLength()));
    });
    return 1;
}

// ---- Cutting and searching.

int32_t LeftStr(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    const int32_t n = PopArgAsInt(args);
    String scratch;
    SetEachString(result, source, [&](uint32_t i) {
        return n < 0 ? std::u16string_view() : TextAt(source, i, scratch).substr(0, static_cast<size_t>(n));
    });
    return 1;
}

int32_t RightStr(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    const int32_t n = PopArgAsInt(args);
    String scratch;
    SetEachString(result, source, [&](uint32_t i) {
        if (n < 0) return std::u16string_view();
        const std::u16string_view text = TextAt(source, i, scratch);
        const size_t count = std::min(text.size(), static_cast<size_t>(n));
        return text.substr(text.size() - count);
    });
    return 1;
}

// With two arguments the rest of the text from first; with three at most count units of it.
int32_t MidStr(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const bool hasCount = args.size() >= 3;
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    const int32_t first = std::max(0, PopArgAsInt(args));
    const int32_t count = hasCount ? PopArgAsInt(args) : 0;
    String scratch;
    SetEachString(result, source, [&](uint32_t i) {
        const std::u16string_view text = TextAt(source, i, scratch);
        if (static_cast<size_t>(first) >= text.size() || (hasCount && count < 0)) return std::u16string_view();
        return hasCount ? text.substr(static_cast<size_t>(first), static_cast<size_t>(count))
                        : text.substr(static_cast<size_t>(first));
    });
    return 1;
}

// Only the mode "enclosed" extracts; without both delimiters an element stays none.
int32_t ExtractStr(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    const String mode = PopArgText(args);
    const String open = PopArgText(args);
    const String close = PopArgText(args);
    CNValue out;
    ShapeLike(out, source);
    if (mode == String(u"enclosed")) {
        for (uint32_t i = 0; i < out.GetElementCount(); ++i) {
            const std::u16string text = source.GetTextOrEmpty(i).str();
            const size_t p = text.find(open.view());
            if (p == std::u16string::npos) continue;
            const size_t start = p + open.view().size();
            const size_t q = text.find(close.view(), start);
            if (q == std::u16string::npos) continue;
            out.SetStringAt(std::u16string_view(text).substr(start, q - start), i);
        }
    }
    result = out;
    return 1;
}

int32_t FindStr(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    String subScratch;
    const std::u16string_view sub = PopTextView(args, subScratch);
    String scratch;
    SetEachNumber(result, source, [&](uint32_t i) {
        const size_t p = detail::FindUnits(TextAt(source, i, scratch), sub);
        return p == std::u16string_view::npos ? -1.0 : static_cast<double>(p);
    });
    return 1;
}

// ---- Joining, grouping, trimming and case.

// A prefix or suffix that adds nothing: no elements, or one element with an empty display text.
bool IsEmptyAffix(const CNValue& affix) {
    return affix.IsEmpty() || (affix.GetElementCount() == 1 && affix.GetText(0).IsEmpty());
}

// Prefix and suffix elements repeat cyclically over the value's elements.
int32_t CombineStr(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    const CNValue& prefix = ValueOrEmpty(PopArgValue(args));
    const CNValue& suffix = ValueOrEmpty(PopArg(args));
    const bool noPrefix = IsEmptyAffix(prefix);
    const bool noSuffix = IsEmptyAffix(suffix);
    if (noPrefix && noSuffix) {
        result = source;
        return 1;
    }
    SetEachString(result, source, [&](uint32_t i) {
        String text;
        if (!noPrefix) text = prefix.GetText(i % prefix.GetElementCount());
        text += source.GetText(i);
        if (!noSuffix) text += suffix.GetText(i % suffix.GetElementCount());
        return text;
    });
    return 1;
}

int32_t CNumToComma(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    SetEachString(result, source,
                  [&](uint32_t i) { return CQGlobal::InsertDigitGrouping(source.GetText(i).view(), 3); });
    return 1;
}

bool IsAsciiSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// The runtime's decimal reading: white space, sign, digits, fraction, exponent; a text that does
// not begin so (hexadecimal, "inf", "nan" included) reads as 0.
double ReadDecimal(std::u16string_view text) {
    size_t p = 0;
    while (p < text.size() && IsAsciiSpace(text[p])) ++p;
    if (p < text.size() && (text[p] == u'+' || text[p] == u'-')) ++p;
    if (p >= text.size()) return 0.0;
    const bool digit = text[p] >= u'0' && text[p] <= u'9';
    if (!digit && text[p] != u'.') return 0.0;
    if (text[p] == u'0' && p + 1 < text.size() && (text[p + 1] == u'x' || text[p + 1] == u'X')) return 0.0;
    return platform::Atof(text);
}

int32_t CCommaToNum(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    SetEachNumber(result, source, [&](uint32_t i) {
        String text = source.GetText(i);
        text.Remove(u',');
        return ReadDecimal(text.view());
    });
    return 1;
}

// One argument: white space off the start; two: the prefix off the start once, when it is there.
int32_t TrimLeftStr(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const bool hasPrefix = args.size() >= 2;
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    String prefixScratch;
    const std::u16string_view prefix = hasPrefix ? PopTextView(args, prefixScratch) : std::u16string_view();
    String scratch;
    SetEachString(result, source, [&](uint32_t i) {
        const std::u16string_view text = TextAt(source, i, scratch);
        if (!hasPrefix) {
            const size_t first = text.find_first_not_of(kWhiteSpace);
            return first == std::u16string_view::npos ? std::u16string_view() : text.substr(first);
        }
        return text.starts_with(prefix) ? text.substr(prefix.size()) : text;
    });
    return 1;
}

int32_t TrimRightStr(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const bool hasSuffix = args.size() >= 2;
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    String suffixScratch;
    const std::u16string_view suffix = hasSuffix ? PopTextView(args, suffixScratch) : std::u16string_view();
    String scratch;
    SetEachString(result, source, [&](uint32_t i) {
        const std::u16string_view text = TextAt(source, i, scratch);
        if (!hasSuffix) {
            const size_t last = text.find_last_not_of(kWhiteSpace);
            return last == std::u16string_view::npos ? std::u16string_view() : text.substr(0, last + 1);
        }
        return text.ends_with(suffix) ? text.substr(0, text.size() - suffix.size()) : text;
    });
    return 1;
}

// Each element's text with its ASCII letters mapped to one case (the text type's case mappings),
// read in place and written into one buffer the elements share, so no string is made per
// element: a short text's on the stack, a longer one's grown as needed. A text already in that
// case is given as it is, so that an element's own is shared.
// Room for a text longer than the stack's, apart so that the usual text's mapping is inlined.
[[gnu::noinline]] char16_t* GrowMapped(std::u16string& mapped, size_t length) {
    mapped.resize(length);
    return mapped.data();
}

template <bool kUpper>
int32_t MapEachUnit(ArgumentList& args, CNValue& result) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    String scratch;
    char16_t shortText[32];
    std::u16string mapped;
    SetEachString(result, source, [&](uint32_t i) {
        const std::u16string_view text = TextAt(source, i, scratch);
        char16_t* units = text.size() > std::size(shortText) ? GrowMapped(mapped, text.size()) : shortText;
        if (!util::TextOps::MapAsciiCase(text, units, kUpper)) return text;
        return std::u16string_view(units, text.size());
    });
    return 1;
}

int32_t UpperStr(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) { return MapEachUnit<true>(args, result); }

int32_t LowerStr(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    return MapEachUnit<false>(args, result);
}

int32_t ReplaceStr(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    const String oldText = PopArgText(args);
    const String newText = PopArgText(args);
    SetEachString(result, source, [&](uint32_t i) {
        String text = source.GetText(i);
        if (!oldText.IsEmpty()) text.Replace(oldText.view(), newText.view());
        return text;
    });
    return 1;
}

int32_t InsertStr(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    const int32_t pos = PopArgAsInt(args);
    const String insert = PopArgText(args);
    SetEachString(result, source, [&](uint32_t i) {
        String text = source.GetText(i);
        text.Insert(std::clamp(pos, 0, text.GetLength()), insert.view());
        return text;
    });
    return 1;
}

// s between every n units of each text; n of 0 (or below, which has no meaning) copies the value.
int32_t RepeatInsertStr(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    const int32_t n = PopArgAsInt(args);
    const String insert = PopArgText(args);
    if (n <= 0) {
        result = source;
        return 1;
    }
    SetEachString(result, source, [&](uint32_t i) {
        const String text = source.GetText(i);
        String out;
        for (int32_t at = 0; at < text.GetLength(); at += n) {
            if (at > 0) out += insert;
            out += text.Mid(at, n);
        }
        return out;
    });
    return 1;
}

// ---- Splitting, joining arrays and two-way split.

// "left" (any case) cuts at the first sep; any other direction at the last unit sep begins with.
// False, and a variable left as it was, when there is nothing to cut at.
int32_t DivideStr(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const String text = PopArgText(args);
    const String sep = PopArgText(args);
    const String direction = PopArgText(args);
    CNValue* left = PopArgValue(args);
    CNValue* right = PopArg(args);
    if (text.IsEmpty() || sep.IsEmpty()) {
        result.SetBool(0);
        return 1;
    }
    int p = -1;
    int after = 0;
    if (direction.EqualsNoCase(u"left")) {
        p = text.Find(sep.view());
        after = sep.GetLength();
    } else {
        p = text.ReverseFind(sep[0]);
        after = 1;
    }
    if (p < 0) {
        // The whole text goes to the side the search started from.
        CNValue* whole = direction.EqualsNoCase(u"left") ? left : right;
        if (whole) whole->SetString(text.view());
        result.SetBool(0);
        return 1;
    }
    if (left) left->SetString(text.Left(p).view());
    if (right) right->SetString(text.Mid(p + after).view());
    return 1;
}

int32_t CStrToArray(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const String text = PopArgText(args);
    const String sep = args.empty() ? String(kLineFeed) : PopArgTextOrEmpty(args);
    util::TextSplitOptions options;
    options.trim = PopOptionalBool(args, false);
    options.skipEmpty = PopOptionalBool(args, false);
    std::vector<String> pieces;
    CQGlobal::SplitStringEx(text.view(), sep.view(), pieces, options);
    CNValue out;
    SetPieces(out, pieces);
    result = out;
    return 1;
}

int32_t CArrayToStr(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    const String sep = PopOptionalText(args, kLineFeed);
    const bool keepLast = PopOptionalBool(args, true);
    String joined;
    for (uint32_t i = 0; i < source.GetElementCount(); ++i) {
        joined += source.GetText(i);
        joined += sep;
    }
    if (!keepLast && !joined.IsEmpty() && !sep.IsEmpty()) joined = joined.Left(joined.GetLength() - sep.GetLength());
    result.SetString(joined.view());
    return 1;
}

// Every element of every argument in one dimension; a map value among them gives no elements.
int32_t MergeValue(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    CNValue merged;
    merged.Merge(args.ToList());
    args.clear();
    result = merged;
    return 1;
}

// Unlike CStrToArray, empty pieces always stay; skipEmptyText only drops the piece of an empty text.
int32_t TokenizeStr(ArgumentList& args, CNValue&, const BUILTINCONTEXT*) {
    CNValue* target = PopArgValue(args);
    const String text = PopArgText(args);
    const String sep = PopOptionalText(args, kLineFeed);
    util::TextSplitOptions options;
    options.trim = PopOptionalBool(args, false);
    options.skipEmpty = PopOptionalBool(args, false);
    std::vector<String> pieces;
    CQGlobal::SplitString(text.view(), sep.view(), pieces, options);
    if (target) SetPieces(*target, pieces);
    return 1;
}

constexpr CommonFunctionEntry kEntries[] = {
    ReadsOnly(CommonFunctionEntry{CommonMethod::StrLen, Exactly(1), StrLen}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::IsFullWidthChar, Exactly(1), IsFullWidthChar}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::MBStrLen, Exactly(1), MBStrLen}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::LeftStr, Exactly(2), LeftStr}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::RightStr, Exactly(2), RightStr}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::MidStr, ArgCount{2, 3}, MidStr}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::ExtractStr, Exactly(4), ExtractStr}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::FindStr, Exactly(2), FindStr}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::CombineStr, AtLeast(2), CombineStr}),
    {CommonMethod::DivideStr, AtLeast(4), DivideStr},
    ReadsOnly(CommonFunctionEntry{CommonMethod::CNumToComma, AtLeast(1), CNumToComma}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::CCommaToNum, AtLeast(1), CCommaToNum}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::TrimLeftStr, ArgCount{1, 2}, TrimLeftStr}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::TrimRightStr, ArgCount{1, 2}, TrimRightStr}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::UpperStr, Exactly(1), UpperStr}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::LowerStr, Exactly(1), LowerStr}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::ReplaceStr, Exactly(3), ReplaceStr}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::InsertStr, Exactly(3), InsertStr}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::RepeatInsertStr, AtLeast(3), RepeatInsertStr}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::CStrToArray, AtLeast(1), CStrToArray}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::CArrayToStr, AtLeast(1), CArrayToStr}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::MergeValue, AtLeast(0), MergeValue}),
    {CommonMethod::TokenizeStr, AtLeast(2), TokenizeStr},
};

}  // namespace

std::span<const CommonFunctionEntry> GetStringFunctions() { return kEntries; }

}  // namespace builtins
