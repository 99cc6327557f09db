// What the object-input drivers share: the input's lines as a script would hand them to an
// object, "Name=literal" a property set by name and "Name(literal|literal...)" a method call
// with those arguments in call order; at most 64 lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>

#include "core/value.h"
#include "fuzz_support.h"

namespace fuzz {

template <typename Object>
void FeedLines(Object& object, const uint8_t* data, size_t size) {
    const platform::String text = TextOf(data, size);
    std::u16string_view rest = text.view();
    for (int lines = 0; !rest.empty() && lines < 64; ++lines) {
        const size_t end = rest.find(u'\n');
        const std::u16string_view line = rest.substr(0, end);
        rest = end == std::u16string_view::npos ? std::u16string_view() : rest.substr(end + 1);
        const size_t eq = line.find(u'=');
        const size_t open = line.find(u'(');
        if (eq != std::u16string_view::npos && (open == std::u16string_view::npos || eq < open)) {
            CNValue value;
            value.ParseLiteral(line.substr(eq + 1), CNValue::LiteralEscape::Plain);
            (void)object.SetPropertyByName(line.substr(0, eq), value);
            continue;
        }
        if (open == std::u16string_view::npos) continue;
        std::u16string_view inside = line.substr(open + 1);
        if (!inside.empty() && inside.back() == u')') inside.remove_suffix(1);
        std::deque<CNValue> values;
        while (true) {
            const size_t bar = inside.find(u'|');
            values.emplace_back();
            values.back().ParseLiteral(inside.substr(0, bar), CNValue::LiteralEscape::Plain);
            if (bar == std::u16string_view::npos) break;
            inside.remove_prefix(bar + 1);
        }
        CNValue::ArgumentList arguments;
        for (auto it = values.rbegin(); it != values.rend(); ++it) arguments.push_back(&*it);
        CNValue result;
        (void)object.CallMethod(line.substr(0, open), arguments, result);
    }
}

}  // namespace fuzz
