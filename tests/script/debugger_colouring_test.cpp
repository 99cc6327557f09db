// The source view's colouring: the styles each token kind gets, comments between tokens, and
// texts the tokenizer cannot read to the end.
#include "script/debugger/script_colouring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ScriptStyle;

// One letter per UTF-16 unit: '.' plain, c comment, n number, s string, k keyword, l literal
// word, o operator.
std::string Picture(const std::u16string& text) {
    std::string picture(text.size(), '.');
    for (const platform::ScriptStyleSpan& span : script::ColourScript(platform::String(text))) {
        static constexpr char kLetters[] = ".cnsklo";
        for (int32_t i = span.start; i < span.start + span.length; ++i)
            picture[static_cast<size_t>(i)] = kLetters[static_cast<int>(span.style)];
    }
    return picture;
}

TEST(DebuggerColouring, EachTokenKindTakesItsStyle) {
    struct Case {
        const char* name;
        std::u16string text;
        std::string picture;
    };
    const std::vector<Case> cases = {
        {"keyword, name, operator, number", u"var a = 12;", "kkk...o.nn."},
        {"string with its quotes", u"x = \"a b\";", "..o.sssss."},
        {"booleans and null are literal words", u"T F null", "l.l.llll"},
        {"hexadecimal number is one token", u"0x1F+", "nnnno"},
        {"dotted name stays plain, a lone keyword does not", u"this.x parent", ".......kkkkkk"},
        {"line comment up to the line end", u"a; // note\nb", "...ccccccc.."},
        {"block comment across lines", u"/* a\nb */ x", "ccccccccc.."},
        {"comparison and not", u"!(a != b)", "o...oo..."},
        {"open block comment runs to the end", u"a /* b", "..cccc"},
    };
    for (const Case& c : cases) EXPECT_EQ(Picture(c.text), c.picture) << c.name;
}

TEST(DebuggerColouring, UnreadableCharactersStayPlainAndColouringGoesOn) {
    // An unclosed string is a lexical error: the text after it is still coloured.
    const std::string picture = Picture(u"a = 1; \"open\nvar");
    EXPECT_EQ(picture.substr(0, 6), "..o.n.");
    EXPECT_EQ(picture.substr(picture.size() - 3), "kkk");
    EXPECT_TRUE(script::ColourScript(platform::String()).empty());
}

}  // namespace
