// The bind-text splitter and the direction prefixes of tag-typed custom properties.
// Not here: compiling the expressions the splitter hands out.
#include "objects/bind_text.h"

#include "objects/property_types.h"
#include "platform/number_text.h"
#include "util/global.h"

using platform::String;

namespace {

// Blanks at both ends, then any run of trailing ";" and blanks (line feeds are blanks).
String TrimExpression(String text) {
    text.Trim();
    text.TrimRight(u" \t\r\n\v\f;");
    return text;
}

// Cuts ";NAME..." up to the next ";" (which stays) or the end out of text; false when the option
// is absent. option receives the text between the name and the cut's end.
bool CutOption(String& text, std::u16string_view name, String& option) {
    const int at = CQGlobal::FindFrom(text, String(name), 0);
    if (at < 0) return false;
    const int after = at + static_cast<int>(name.size());
    const int end = text.Find(u';', after);
    if (end >= 0) {
        option = text.Mid(after, end - after);
        text = text.Left(at) + text.Mid(end);
    } else {
        option = text.Mid(after);
        text = text.Left(at);
    }
    return true;
}

}  // namespace

void ParseBindText(String& text, String& input, String& output, int32_t& watch, bool& onlyFirst, bool& autoColor) {
    watch = 0;
    onlyFirst = false;
    autoColor = false;
    String option;
    if (CutOption(text, u";WATCH", option)) {
        watch = (!option.IsEmpty() && option[0] == u':') ? platform::Atol(option.Mid(1).view()) : -1;
    }
    onlyFirst = CutOption(text, u";ONLYFIRSTIN", option);

    const int inOut = CQGlobal::FindFrom(text, String(u"INOUT:"), 0);
    if (inOut >= 0) {
        input = TrimExpression(text.Mid(inOut + 6));
        output = input;
    } else {
        const int in = CQGlobal::FindFrom(text, String(u"IN:"), 0);
        const int out = CQGlobal::FindFrom(text, String(u"OUT:"), 0);
        if (in >= 0 || out < 0) {
            const int start = in >= 0 ? in + 3 : 0;
            const int end = CQGlobal::FindFrom(text, String(u"OUT:"), start);
            input = TrimExpression(end >= 0 ? text.Mid(start, end - start) : text.Mid(start));
        }
        if (out >= 0) {
            const int start = out + 4;
            const int end = CQGlobal::FindFrom(text, String(u"IN:"), start);
            output = TrimExpression(end >= 0 ? text.Mid(start, end - start) : text.Mid(start));
        }
    }
    autoColor = input.StartsWith(u"B.AC");
}

namespace objects {

bool MakeTagBindText(uint32_t type, const String& text, String& bindText) {
    if (type == 0 || text.IsEmpty()) return false;
    switch (type) {
        case PropType::kTagIn:
            bindText = text.StartsWith(u"IN:") ? text : u"IN:" + text;
            break;
        case PropType::kTagOut:
            bindText = text.StartsWith(u"OUT:") ? text : u"OUT:" + text;
            break;
        case PropType::kTagInOut:
            bindText = (text.StartsWith(u"IN:") || text.StartsWith(u"OUT:") || text.StartsWith(u"INOUT:"))
                           ? text
                           : u"INOUT:" + text;
            break;
        default:
            break;
    }
    return true;
}

}  // namespace objects
