// Test helpers of the text and number-text families: calls by name through the dispatcher,
// none elements, joined display texts, tables of calls and a code-page guard.
// Not here: expectations about single functions.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "builtins/number_text_builtins.h"
#include "builtins/string_builtins.h"
#include "builtins/string_format.h"
#include "builtins_test_support.h"
#include "util/global.h"

namespace builtins::test {

// A call by name through ExecuteCommonMethod, the families as the dispatcher installs them.
inline CallOutcome CallText(std::u16string_view name, Args& args) { return CallCommon(name, args); }

// One element of kind none.
inline CNValue NoneValue() {
    CNValue v;
    v.SetArraySize(1);
    return v;
}

// Every element's display text joined with '|', to compare whole arrays at once.
inline std::u16string JoinTexts(const CNValue& v) {
    std::u16string out;
    for (uint32_t i = 0; i < v.GetElementCount(); ++i) {
        if (i) out += u'|';
        out += v.GetText(i).view();
    }
    return out;
}

// One call by name and what it gives: the display texts of the result joined with '|', and the
// kind of element 0 when the case names one.
struct TextCase {
    std::u16string_view name;
    std::vector<CNValue> args;  // in call order
    std::u16string expected;
    std::optional<CNValue::Kind> kind = std::nullopt;
};

// Runs every case; a case without a kind is checked against defaultKind (when given).
inline void ExpectTextCases(const std::vector<TextCase>& cases,
                            std::optional<CNValue::Kind> defaultKind = std::nullopt) {
    for (const TextCase& c : cases) {
        Args args;
        for (const CNValue& v : c.args) args.Add(v);
        const auto outcome = CallText(c.name, args);
        const std::string label = platform::String(c.name).ToUtf8() + " -> " + platform::String(c.expected).ToUtf8();
        ASSERT_EQ(outcome.handled, 1) << label;
        EXPECT_EQ(JoinTexts(outcome.result), c.expected) << label;
        if (const auto kind = c.kind ? c.kind : defaultKind) {
            EXPECT_EQ(outcome.result.GetKindAt(0), *kind) << label;
        }
    }
}

// Sets the ANSI code page for one test and puts the default back afterwards.
class ScopedAnsiCodePage {
public:
    explicit ScopedAnsiCodePage(uint32_t codePage) { CQGlobal::SetAnsiCodePage(codePage); }
    ~ScopedAnsiCodePage() { CQGlobal::SetAnsiCodePage(0); }
    ScopedAnsiCodePage(const ScopedAnsiCodePage&) = delete;
    ScopedAnsiCodePage& operator=(const ScopedAnsiCodePage&) = delete;
};

}  // namespace builtins::test
