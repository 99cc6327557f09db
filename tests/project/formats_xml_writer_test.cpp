// The object element writers against golden texts: the string form, the raw UTF-16 file form and
// the formatted stream form (Unicode and ANSI), full and compact, and the formatted form compared
// byte for byte with the object's own element writer.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "formats_test_support.h"
#include "project/xml_writer.h"
#include "support/at_scope_end.h"
#include "util/global.h"
#include "util/text_file_ops.h"

namespace {

using formats_test::Add;
using formats_test::Make;
using formats_test::Property;
using platform::String;

// FORMROOT: the project's root object holding every kind of text, with a form and an object of
// an odd class below it.
CNObject* MakeTree() {
    CNObject* root = Make(u"Client",
                          {
                              {u"Comment", CNValue(u"He said \"it's\" <ok> & done"), CNValue(u"")},
                              {u"Width", CNValue(640.0), CNValue(800.0)},
                              {u"Hidden", CNValue(u"never written"), CNValue(u""), 0},
                              {u"Name", CNValue(u"a record named Name is never written")},
                              {u"Note", CNValue(u"a\nb\tc\r"), std::nullopt},
                          },
                          u"proj & <1>");
    root->SetBindScript(u"[Width]x");
    Add(root, Make(u"Form", {{u"Left", CNValue(1.0), CNValue(1.0)}, {u"Top", CNValue(2.0), CNValue(0.0)}}));
    // Class ids are ours and go out as they are, even odd ones.
    Add(root, Make(u"A&B<\"'>", {}, u"E1"));
    return root;
}

const char16_t kFull[] =
    u"<FORMROOT clid=\"Client\" Name=\"proj &amp; &lt;1&gt;\" "
    u"Comment=\"He said &quot;it&#39;s&quot; &lt;ok&gt; &amp; done\" Width=\"640\" Note=\"a&#10;b&#9;c&#13;\" "
    u"Bind=\"[Width]x\" Event=\"\">\n"
    u"<OBJ clid=\"Form\" Name=\"\" Left=\"1\" Top=\"2\" Bind=\"\" Event=\"\">\n"
    u"</OBJ>\n"
    u"<OBJ clid=\"A&B<\"'>\" Name=\"E1\" Bind=\"\" Event=\"\">\n"
    u"</OBJ>\n"
    u"</FORMROOT>\n";

const char16_t kCompact[] =
    u"<FORMROOT clid=\"Client\" Name=\"proj &amp; &lt;1&gt;\" "
    u"Comment=\"He said &quot;it&#39;s&quot; &lt;ok&gt; &amp; done\" Width=\"640\" Note=\"a&#10;b&#9;c&#13;\" "
    u"Bind=\"[Width]x\">\n"
    u"<OBJ clid=\"Form\" Top=\"2\">\n"
    u"</OBJ>\n"
    u"<OBJ clid=\"A&B<\"'>\" Name=\"E1\">\n"
    u"</OBJ>\n"
    u"</FORMROOT>\n";

struct Form {
    bool compact;
    const char16_t* golden;
};
const Form kForms[] = {{false, kFull}, {true, kCompact}};

String WithCrLf(std::u16string_view text) {
    String out(text);
    out.Replace(u"\n", u"\r\n");
    return out;
}

TEST(ObjectXmlWriters, StringFormMatchesTheGoldenTexts) {
    formats_test::Root tree{MakeTree()};
    for (const Form& form : kForms) {
        String text(u"<!-- kept -->");
        WriteObjectXmlToString(text, tree.object, u"FORMROOT", form.compact);
        EXPECT_EQ(text, String(u"<!-- kept -->") + form.golden) << "compact " << form.compact;
    }
    // Without an element name the outermost element is OBJ too.
    String text;
    WriteObjectXmlToString(text, tree->GetChild(0), nullptr, true);
    EXPECT_EQ(text, u"<OBJ clid=\"Form\" Top=\"2\">\n</OBJ>\n");
    WriteObjectXmlToString(text, nullptr, nullptr, true);
    EXPECT_EQ(text, u"<OBJ clid=\"Form\" Top=\"2\">\n</OBJ>\n");
}

TEST(ObjectXmlWriters, Utf16FormIsRawLittleEndianWithCrLf) {
    formats_test::Root tree{MakeTree()};
    formats_test::TempFolder folder;
    for (const Form& form : kForms) {
        const auto path = folder.Path() / (form.compact ? "compact.xml" : "full.xml");
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        WriteObjectXmlUtf16(file, tree.object, u"FORMROOT", form.compact);
        std::fclose(file);
        // No byte-order mark: the writers produce elements to be embedded in a larger file.
        EXPECT_EQ(formats_test::ReadBytes(path), formats_test::Utf16LeBytes(WithCrLf(form.golden).view()))
            << "compact " << form.compact;
    }
}

TEST(ObjectXmlWriters, WideStringsGoOutUnitForUnit) {
    formats_test::TempFolder folder;
    const auto path = folder.Path() / "wide.bin";
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    WriteWideString(file, u"");
    WriteWideString(file, u"A\u00E9\U0001F600");
    WriteWideString(nullptr, u"ignored");
    std::fclose(file);
    EXPECT_EQ(formats_test::ReadBytes(path), std::string("A\0\xE9\0\x3D\xD8\x00\xDE", 8));
}

// The formatted writer prints what the object's own element writer prints, in both modes.
TEST(ObjectXmlWriters, FormattedFormEqualsTheObjectsOwnWriter) {
    formats_test::Root tree{MakeTree()};
    tree->GetChild(1)->SetName(u"E\u00E9");  // outside ASCII: converted in the ANSI mode
    formats_test::TempFolder folder;
    CQGlobal::SetAnsiCodePage(1252);
    const testsupport::AtScopeEnd defaultCodePage([] { CQGlobal::SetAnsiCodePage(0); });
    struct Mode {
        const char* streamMode;
        bool unicode;
    };
    for (const Mode mode : {Mode{"wt, ccs=UTF-8", true}, Mode{"wt", false}}) {
        for (const Form& form : kForms) {
            const auto ours = folder.Path() / "ours.xml";
            const auto own = folder.Path() / "own.xml";
            {
                auto stream = util::TextStream::Open(ours.string(), mode.streamMode);
                ASSERT_NE(stream, nullptr);
                WriteObjectXml(stream.get(), mode.unicode, tree.object, u"FORMROOT", form.compact);
                ASSERT_TRUE(stream->Close());
            }
            {
                auto stream = util::TextStream::Open(own.string(), mode.streamMode);
                ASSERT_NE(stream, nullptr);
                tree->WriteXml(stream.get(), mode.unicode, u"FORMROOT", form.compact);
                ASSERT_TRUE(stream->Close());
            }
            const std::string bytes = formats_test::ReadBytes(ours);
            EXPECT_EQ(bytes, formats_test::ReadBytes(own)) << mode.streamMode << " compact " << form.compact;

            String golden = WithCrLf(form.golden);
            golden.Replace(u"Name=\"E1\"", u"Name=\"E\u00E9\"");
            std::string expected;
            if (mode.unicode) {
                expected = "\xEF\xBB\xBF" + golden.ToUtf8();
            } else {
                ASSERT_TRUE(CQGlobal::WideToAnsiString(golden.view(), expected));
                EXPECT_NE(expected.find("Name=\"E\xE9\""), std::string::npos);
            }
            EXPECT_EQ(bytes, expected) << mode.streamMode << " compact " << form.compact;
        }
    }
}

TEST(ObjectXmlWriters, NullTargetsAndObjectsWriteNothing) {
    formats_test::Root tree{MakeTree()};
    WriteObjectXml(nullptr, true, tree.object, nullptr, false);
    WriteObjectXmlUtf16(nullptr, tree.object, nullptr, false);
    formats_test::TempFolder folder;
    const auto path = folder.Path() / "empty.xml";
    {
        auto stream = util::TextStream::Open(path.string(), "wt");
        ASSERT_NE(stream, nullptr);
        WriteObjectXml(stream.get(), false, nullptr, nullptr, false);
    }
    FILE* file = std::fopen(path.c_str(), "ab");
    ASSERT_NE(file, nullptr);
    WriteObjectXmlUtf16(file, nullptr, nullptr, false);
    std::fclose(file);
    EXPECT_EQ(formats_test::ReadBytes(path), "");
}

TEST(ObjectXmlWriters, QuotesComeBackAndNothingElseDoes) {
    struct Case {
        const char16_t* text;
        const char16_t* unescaped;
    };
    const Case cases[] = {
        {u"&quot;a&quot;", u"\"a\""},
        {u"&amp;quot; &lt;&gt;&#39;&#10;", u"&amp;quot; &lt;&gt;&#39;&#10;"},  // only the quote entity
        {u"&QUOT;&quot", u"&QUOT;&quot"},
        {u"", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(UnescapeXmlQuotes(c.text), c.unescaped) << String(c.text).ToUtf8();
}

}  // namespace
