// The XML unescape over UTF-8 bytes, then converted, against the conversion unescaped as UTF-16:
// references that touch, nest and are cut short, beside well-formed and malformed sequences.
#include "util/xml_unescape.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/string.h"

namespace {

TEST(XmlUnescapeBytes, AgreesWithTheUnescapeOfTheConversion) {
    const std::string_view pieces[] = {
        "&", "amp;", "lt;", "quot;", "gt;", "#39;", "x", "\xc3\xa9", "\xe6\x97", "\xc3", "\x80", "\xf0\x9f\x98\x80",
    };
    std::vector<std::string> texts = {""};
    for (size_t from = 0, length = 0; length < 4; ++length) {
        const size_t to = texts.size();
        for (size_t i = from; i < to; ++i) {
            for (const std::string_view piece : pieces) texts.push_back(texts[i] + std::string(piece));
        }
        from = to;
    }
    texts.push_back("function f() { if (x &gt; 10 &amp;&amp; y &lt; 20) { s = &quot;\xe6\x97\xa5&quot;; } }");
    for (const std::string& text : texts) {
        std::u16string wide = platform::Utf8ToUtf16(text);
        util::UnescapeXmlInPlace(wide);
        std::string bytes = text;
        util::UnescapeXmlInPlace(bytes);
        ASSERT_EQ(platform::Utf8ToUtf16(bytes), wide) << text;
    }
    std::string sample = "a&amp;lt;b&#39;&quot;&gt";
    util::UnescapeXmlInPlace(sample);
    EXPECT_EQ(sample, "a&lt;b'\"&gt");
}

}  // namespace
