// Clipboard text through a test double of the platform clipboard, document paths from the
// command line, extension edits, the rounding helpers and the small text helpers.
#include "util/document_ops.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/clipboard.h"
#include "util/global.h"

using platform::String;

namespace {

class MapClipboard : public platform::Clipboard {
public:
    bool SetText(uint32_t format, const String& text) override {
        m_data.clear();
        m_data[format] = text;
        return true;
    }
    bool GetText(uint32_t format, String& text) override {
        const auto it = m_data.find(format);
        if (it == m_data.end()) return false;
        text = it->second;
        return true;
    }

    std::map<uint32_t, String> m_data;
};

TEST(Clipboard, TextGoesThroughTheCurrentClipboard) {
    String text = u"unchanged";
    EXPECT_FALSE(CQGlobal::SetClipboardText(nullptr, platform::kClipboardUnicodeText, u"x"));  // none set
    EXPECT_FALSE(CQGlobal::GetClipboardText(nullptr, platform::kClipboardUnicodeText, text));

    MapClipboard clipboard;
    platform::Clipboard* previous = platform::SetClipboard(&clipboard);
    EXPECT_TRUE(CQGlobal::SetClipboardText(nullptr, platform::kClipboardUnicodeText, u"A\tB\r\n\u65E5"));
    EXPECT_TRUE(CQGlobal::GetClipboardText(nullptr, platform::kClipboardUnicodeText, text));
    EXPECT_EQ(text, u"A\tB\r\n\u65E5");
    text = u"unchanged";
    EXPECT_FALSE(CQGlobal::GetClipboardText(nullptr, 49999, text));  // a format it does not hold
    EXPECT_EQ(text, u"unchanged");
    platform::SetClipboard(previous);
}

TEST(DocumentPaths, UrlsAreKeptAndNamesResolved) {
    for (const char16_t* url : {u"login://panel/project", u"http://host/a.tpj", u"x https://host/b", u"//host/share"})
        EXPECT_EQ(CQGlobal::GetFullPathUnlessUrl(url), url);

    String current = String::FromUtf8(std::filesystem::current_path().string());
    current.Replace(u'/', u'\\');
    EXPECT_EQ(CQGlobal::GetFullPathUnlessUrl(u"doc.tpj"), current + u"\\doc.tpj");
    EXPECT_EQ(CQGlobal::GetFullPathUnlessUrl(u"sub\\..\\doc.tpj"), current + u"\\doc.tpj");
    EXPECT_EQ(CQGlobal::GetFullPathUnlessUrl(u"c:\\a\\.\\b.tpj"), u"c:\\a\\b.tpj");
    EXPECT_EQ(CQGlobal::GetFullPathUnlessUrlOrDot(u""), current);
    EXPECT_EQ(CQGlobal::GetFullPathUnlessUrl(u""), u"");
}

TEST(DocumentPaths, ExtensionEdits) {
    const struct {
        const char16_t* path;
        const char16_t* inserted;  // with "_1" before the extension
        const char16_t* replaced;  // with the extension "bmp"
    } cases[] = {
        {u"a.txt", u"a_1.txt", u"a.bmp"},
        {u"a", u"a_1", u"a"},
        {u"c:\\dir.old\\readme", u"c:\\dir_1.old\\readme", u"c:\\dir.bmp"},  // the last '.' anywhere
        {u"x.tar.gz", u"x.tar_1.gz", u"x.tar.bmp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CQGlobal::InsertBeforeExtension(c.path, u"_1"), c.inserted);
        EXPECT_EQ(CQGlobal::ReplaceExtension(c.path, u"bmp"), c.replaced);
    }
}

TEST(Rounding, HelpersCases) {
    const struct {
        double value;
        double expected;
    } halves[] = {{2.5, 3}, {-2.5, -3}, {2.4999, 2}, {-0.4, 0}, {0, 0}, {7, 7}};
    for (const auto& c : halves) EXPECT_DOUBLE_EQ(CQGlobal::RoundHalfAway(c.value), c.expected) << c.value;

    const struct {
        double value;
        int digits;
        double nearest, upward, truncated;
    } cases[] = {
        {1.25, 1, 1.3, 1.3, 1.2},       {1.21, 1, 1.2, 1.3, 1.2},
        {1.205, 1, 1.2, 1.2, 1.2},      {1234.0, -2, 1200, 1300, 1200},
        {1250.0, -2, 1300, 1300, 1200}, {-1.25, 1, -1.2, -1.1, -1.2},  // the cut toward zero
        {3.14159, 0, 3, 4, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_NEAR(CQGlobal::RoundToDigits(c.value, c.digits), c.nearest, 1e-9);
        EXPECT_NEAR(CQGlobal::RoundUpToDigits(c.value, c.digits), c.upward, 1e-9);
        EXPECT_NEAR(CQGlobal::TruncateToDigits(c.value, c.digits), c.truncated, 1e-9);
    }
    // Past the 32-bit step the value is clamped, not undefined.
    EXPECT_DOUBLE_EQ(CQGlobal::TruncateToDigits(1e12, 0), 2147483647.0);

    EXPECT_EQ(CQGlobal::QuotientByMillion(999999999u), 999);
    EXPECT_EQ(CQGlobal::QuotientByMillion(4294967295u), 4294);
    EXPECT_EQ(CQGlobal::QuotientByMillion(999999u), 0);
}

TEST(TextHelpers, SetCharFromEndAndTheCounter) {
    const struct {
        const char16_t* text;
        char16_t ch;
        int distance;
        const char16_t* expected;
    } cases[] = {
        {u"abcd", u'X', 1, u"abcX"}, {u"abcd", u'X', 4, u"Xbcd"}, {u"abcd", 0, 2, u"ab"},
        {u"abcd", u'X', 0, u"abcd"}, {u"abcd", u'X', 5, u"abcd"}, {u"", u'X', 1, u""},
    };
    for (const auto& c : cases) {
        String text = c.text;
        CQGlobal::SetCharFromEnd(text, c.ch, c.distance);
        EXPECT_EQ(text, c.expected) << String(c.text).ToUtf8() << " " << c.distance;
    }

    EXPECT_TRUE(CQGlobal::LoadResourceString(0).IsEmpty());

    CQGlobalCounter counter;
    EXPECT_EQ(counter.GetRefCount(), 1);
    EXPECT_EQ(counter.Release(), 0);  // reaches 0, yet is not freed
    EXPECT_EQ(counter.AddRef(), 1);
}

}  // namespace
