// The argument readers that the built-in functions do not have: the flag word, the unsigned
// form with a default, the 64-bit form and the word-or-object form.
// Not here: the shared forms (builtins/builtin_args.h).
#include "browser/methods/method_args.h"

#include "util/text_ops.h"

namespace browser {

int32_t PopArgAsFlag(ArgumentList& args) {
    const CNValue* value = builtins::PopArgValue(args);
    return value ? value->GetBool(0) : 0;
}

uint32_t PopArgAsUIntOr(ArgumentList& args, uint32_t defaultValue) {
    const CNValue* value = builtins::PopArgValue(args);
    if (!value || value->IsEmpty() || value->IsNoneAt(0)) return defaultValue;
    return util::TextOps::DoubleToULong(value->GetNumber(0));
}

int64_t PopArgAsInt64(ArgumentList& args) {
    const CNValue* value = builtins::PopArgValue(args);
    // The element's time conversion is exactly the 64-bit one: numbers truncated, texts read
    // as date-time literals, times as they are, everything else 0.
    return value ? static_cast<int64_t>(value->GetTime(0)) : 0;
}

int32_t PopArgAsIntOrObject(ArgumentList& args) {
    const CNValue* value = builtins::PopArgValue(args);
    if (!value) return 0;
    // An object element's number is its registry id; a text is read as a number.
    const double number = value->GetNumber(0);
    // NaN and numbers past the 64-bit range give 0 instead of undefined behaviour.
    if (!(number > -0x1p63 && number < 0x1p63)) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(number))));
}

}  // namespace browser
