// "StringFormat" and the text-only formatter behind it. Only "%s" (flag '-', width, precision)
// and "%%" are conversions; the rest of a format is copied, so a script's "%d" or "%n" can never
// read memory it was not given. Not here: number conversions (number_text_builtins.cpp).
#include "builtins/string_format.h"

#include <algorithm>
#include <vector>

#include "builtins/builtin_args.h"

namespace builtins {
namespace {

using platform::String;

constexpr size_t kMaxValues = 20;
constexpr size_t kMaxWidth = 65536;  // as the program's own printf conversions cap a width

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Reads a run of decimal digits at pos, saturating at kMaxWidth.
size_t ReadCount(std::u16string_view text, size_t& pos) {
    size_t value = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        value = std::min(kMaxWidth, value * 10 + static_cast<size_t>(text[pos] - u'0'));
        ++pos;
    }
    return value;
}

// One "%s" directive after its '%': '-' flags, width, '.' precision, an 'l' or 'w', then 's'.
struct TextDirective {
    bool left = false;
    size_t width = 0;
    bool hasPrecision = false;
    size_t precision = 0;
};

// True, with pos after the 's', when the directive at pos (just after '%') is a text conversion.
bool ReadTextDirective(std::u16string_view format, size_t& pos, TextDirective& directive) {
    size_t p = pos;
    while (p < format.size() && format[p] == u'-') {
        directive.left = true;
        ++p;
    }
    // A '0' here is the zero-padding flag, which a text conversion does not take.
    if (p < format.size() && format[p] == u'0') return false;
    directive.width = ReadCount(format, p);
    if (p < format.size() && format[p] == u'.') {
        ++p;
        directive.hasPrecision = true;
        directive.precision = ReadCount(format, p);
    }
    if (p < format.size() && (format[p] == u'l' || format[p] == u'w')) ++p;
    if (p >= format.size() || format[p] != u's') return false;
    pos = p + 1;
    return true;
}

void AppendText(std::u16string& out, const TextDirective& directive, std::u16string_view text) {
    if (directive.hasPrecision && text.size() > directive.precision) text = text.substr(0, directive.precision);
    const size_t padding = directive.width > text.size() ? directive.width - text.size() : 0;
    if (!directive.left) out.append(padding, u' ');
    out.append(text);
    if (directive.left) out.append(padding, u' ');
}

int32_t StringFormat(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const String format = PopArgText(args);
    const size_t count = args.size();
    if (count == 0) {
        result.SetString(format.view());
        return 1;
    }
    if (count > kMaxValues) {
        result.SetString(u"");
        return 1;
    }
    std::vector<String> texts;
    texts.reserve(count);
    while (!args.empty()) {
        const CNValue* value = PopArgValue(args);
        texts.push_back(value ? value->GetTextOrEmpty(0) : String());
    }
    result.SetString(FormatTexts(format.view(), texts).view());
    return 1;
}

constexpr CommonFunctionEntry kEntries[] = {
    {CommonMethod::StringFormat, AtLeast(1), StringFormat},
};

}  // namespace

std::span<const CommonFunctionEntry> GetStringFormatFunctions() { return kEntries; }

String FormatTexts(std::u16string_view format, std::span<const String> texts) {
    std::u16string out;
    out.reserve(format.size());
    size_t next = 0;
    size_t pos = 0;
    while (pos < format.size()) {
        const char16_t c = format[pos++];
        if (c != u'%' || pos >= format.size()) {
            out += c;
            continue;
        }
        if (format[pos] == u'%') {
            out += u'%';
            ++pos;
            continue;
        }
        TextDirective directive;
        if (ReadTextDirective(format, pos, directive)) {
            // A conversion without a text of its own writes nothing.
            if (next < texts.size()) AppendText(out, directive, texts[next++].view());
            continue;
        }
        // Any other conversion is written as it stands: its '%' here, the rest as plain text.
        out += u'%';
    }
    return String(std::move(out));
}

}  // namespace builtins
