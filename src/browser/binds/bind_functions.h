// The "B." functions of bind expressions: display states from plant values and their quality,
// blinking texts and colours, contrast colours, choices from lists and formatted texts, with the
// blink text they read and the per-call-site state of the delayed ones. Not here: the dispatch
// of other function names (bind_connection_point.h).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "objects/bind_script_parser.h"
#include "platform/string.h"
#include "util/blink_ops.h"
#include "util/datetime_table_ops.h"
#include "util/number_format_ops.h"

namespace browser {

// What a call needs besides its arguments: the project's three format tables (null without a
// root) and the calling token's cache slot.
struct BINDFUNCCONTEXT {
    util::NumberFormatOps::NUMBERFORMATTABLE* numberFormats = nullptr;
    util::DateTimeTableOps::DATETIMEFORMATTABLE* dateTimeFormats = nullptr;
    util::BlinkOps::BLINKFORMATTABLE* blinkFormats = nullptr;
    VALUECACHE** cache = nullptr;
};

// The state a delayed ToBool2 or ToBool3 keeps at its call site: the last stable state (3 none
// yet, 0 on, 1 off, 2 bad), the start (ms) of the transition being timed, and whether one is.
struct CACHEDWORD final : VALUECACHE {
    uint32_t words[3] = {3, 0, 0};
};

// "interval,off,on": up to three comma-separated parts.
class BLINKTEXT {
public:
    explicit BLINKTEXT(platform::String text);

    // 0 without a comma; else the part before the first comma as milliseconds or an "@" blink
    // format name of the table (1000 for a name without a table).
    uint32_t GetInterval(util::BlinkOps::BLINKFORMATTABLE* table) const;
    // The whole text without a comma; the middle part with two; the rest after one.
    platform::String GetOffText() const;
    // The whole text without a comma; the last part with two; with one, the rest made into its
    // opposite: a colour 128 darker, "F"/"FALSE" to "T", "T"/"TRUE" to "F", anything else "".
    platform::String GetOnText() const;

private:
    platform::String m_text;
    int m_first = -1;
    int m_second = -1;
};

// Remembers which values the blink-format bind function made, so that the text-choice function
// expands them instead of showing them. Marks are kept per host and per parser (the parsers'
// runs reuse each other's working values, so an address alone could be another parser's
// equal read); they are only good until the marked value is released.
class BlinkSpecMarks {
public:
    void Mark(const CNBindScriptParser* parser, const CNValue& value);
    // Forgets the mark of that address: another function is writing a new value there.
    void Unmark(const CNValue& value);
    // True when the value is one the parser's run marked and has not changed since.
    bool IsMarked(const CNBindScriptParser* parser, const CNValue& value) const;
    void Clear() { m_marks.clear(); }

private:
    static constexpr size_t kMaxMarks = 64;
    struct Entry {
        const CNBindScriptParser* parser;
        const CNValue* address;
        CNValue value;
    };
    std::vector<Entry> m_marks;
};

// Runs the bind function of that name (without "B.") on the arguments (first at the back) into
// the result. parser may be null (no refresh period, time 0). False for an unknown name and for
// fewer arguments than the function needs.
bool CallBindFunction(CNBindScriptParser* parser, std::u16string_view name, CNValue::ArgumentList& arguments,
                      CNValue& result, const BINDFUNCCONTEXT& context, BlinkSpecMarks& marks);

// The number of the bind function of that name (without "B."), for CallBindFunctionNumber;
// kNoBindFunction for an unknown name.
constexpr int32_t kNoBindFunction = -1;
int32_t FindBindFunction(std::u16string_view name);
// True for the number of "BF", whose values the text-choice function expands.
bool IsBlinkFormatFunction(int32_t number);
// CallBindFunction for the function of that number; false for kNoBindFunction.
bool CallBindFunctionNumber(CNBindScriptParser* parser, int32_t number, CNValue::ArgumentList& arguments,
                            CNValue& result, const BINDFUNCCONTEXT& context, BlinkSpecMarks& marks);

}  // namespace browser
