// The saved breakpoint prefix of event scripts: "[" at 0, "BREAKPOINTS" at 1 to 11, one
// separator at 12, the list from 13 to the first "]".
#include "script/debugger/breakpoint_list.h"

#include <cmath>
#include <limits>

#include "platform/number_text.h"

using platform::String;

namespace {

constexpr int kListStart = 13;

bool HasPrefix(const String& script) {
    return script.GetLength() > 0 && script[0] == u'[' && script.Find(u"BREAKPOINTS") == 1;
}

}  // namespace

String ExtractBreakpointList(const String& script) {
    if (!HasPrefix(script) || script.GetLength() <= kListStart) return String();
    const int close = script.Find(u']', kListStart);
    if (close < 0) return script.Mid(kListStart);
    return script.Mid(kListStart, close - kListStart);
}

void StripBreakpointList(String& script) {
    if (!HasPrefix(script)) return;
    const int close = script.Find(u']', kListStart);
    if (close < 0) return;
    script = script.Mid(close + 1);
}

String StripBreakpointListText(const String& script) {
    String text = script;
    StripBreakpointList(text);
    return text;
}

namespace script {

std::vector<int32_t> BreakpointLines(const String& list) {
    std::vector<int32_t> lines;
    for (const String& part : list.Split(u' ')) {
        if (part.IsEmpty()) continue;
        const double number = std::trunc(platform::Atof(part.view()));
        // Out of range (or not a number): clipped, so the line still lands on the first or
        // last statement rather than on an undefined conversion.
        int32_t line;
        if (!(number > std::numeric_limits<int32_t>::min()))
            line = std::numeric_limits<int32_t>::min();
        else if (number >= std::numeric_limits<int32_t>::max())
            line = std::numeric_limits<int32_t>::max();
        else
            line = static_cast<int32_t>(number);
        lines.push_back(line == std::numeric_limits<int32_t>::min() ? line : line - 1);
    }
    return lines;
}

}  // namespace script
