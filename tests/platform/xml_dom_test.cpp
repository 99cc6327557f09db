// The document model: encodings by mark and declaration, node names and lists, null-safe handles,
// and documents a strict parser refuses.
#include "platform/xml_dom.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/code_page.h"

namespace platform {
namespace {

std::u16string ValueOf(const XmlDocument& document) { return document.DocumentElement().Attribute(u"v").str(); }

TEST(XmlDomTest, BytesAreDecodedByMarkOrDeclaration) {
    const std::u16string expected = u"\u00e9\u65e5";
    XmlDocument document;

    const std::string utf8 = "\xEF\xBB\xBF<r v=\"\xC3\xA9\xE6\x97\xA5\"/>";
    ASSERT_TRUE(document.LoadBytes(utf8.data(), utf8.size()));
    EXPECT_EQ(ValueOf(document), expected);

    std::u16string wide = u"\uFEFF<r v=\"\u00e9\u65e5\"/>";
    ASSERT_TRUE(document.LoadBytes(wide.data(), wide.size() * 2));
    EXPECT_EQ(ValueOf(document), expected);

    const std::string noMark = "<?xml version=\"1.0\"?><r v=\"\xC3\xA9\xE6\x97\xA5\"/>";
    ASSERT_TRUE(document.LoadBytes(noMark.data(), noMark.size()));
    EXPECT_EQ(ValueOf(document), expected);

    std::string shiftJis;
    CodePageConverter sjis(932);
    ASSERT_TRUE(sjis.FromUtf16(u"\u65e5", shiftJis));
    const std::string declared = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><r v=\"" + shiftJis + "\"/>";
    ASSERT_TRUE(document.LoadBytes(declared.data(), declared.size()));
    EXPECT_EQ(ValueOf(document), u"\u65e5");

    // Zero padding after the text (left by decryption) ends the input.
    const std::string padded = std::string("<r v=\"x\"/>") + std::string(6, '\0');
    ASSERT_TRUE(document.LoadBytes(padded.data(), padded.size()));
    EXPECT_EQ(ValueOf(document), u"x");

    const std::string unknown = "<?xml version=\"1.0\" encoding=\"no-such-set\"?><r/>";
    EXPECT_FALSE(document.LoadBytes(unknown.data(), unknown.size()));
    EXPECT_FALSE(document.LastError().reason.IsEmpty());
}

TEST(XmlDomTest, TextIgnoresItsDeclaredEncoding) {
    XmlDocument document;
    ASSERT_TRUE(document.LoadText(u"<?xml version=\"1.0\" encoding=\"shift_jis\"?><r v=\"\u65e5&amp;&#10;\"/>"));
    EXPECT_EQ(ValueOf(document), u"\u65e5&\n");
}

// An attribute keeps the line breaks and tabs written in it, so a script written across lines
// keeps its lines; CR LF and a lone CR read as LF, as references do.
TEST(XmlDomTest, AttributesKeepTheirLineBreaksAndTabs) {
    const struct {
        const char* xml;
        std::u16string_view value;
    } cases[] = {
        {"<r v='a // note\n b;'/>", u"a // note\n b;"},
        {"<r v='a\r\nb\rc'/>", u"a\nb\nc"},
        {"<r v='a\tb'/>", u"a\tb"},
        {"<r v='a&#10;b&#13;c&#9;d'/>", u"a\nb\rc\td"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        XmlDocument document;
        ASSERT_TRUE(document.LoadBytes(c.xml, std::strlen(c.xml)));
        EXPECT_EQ(ValueOf(document), c.value);
    }
}

TEST(XmlDomTest, ChildListsNamesAndAttributes) {
    XmlDocument document;
    ASSERT_TRUE(document.LoadText(u"<ROOT><!-- c --><FORMROOT clid=\"Client\" b=\"2\">t<OBJ/></FORMROOT>x</ROOT>"));
    const XmlNodeList children = document.DocumentElement().ChildNodes();
    ASSERT_EQ(children.Length(), 3u);
    EXPECT_EQ(children.Item(0).Name(), u"#comment");
    EXPECT_EQ(children.Item(1).Name(), u"FORMROOT");
    EXPECT_EQ(children.Item(2).Name(), u"#text");
    EXPECT_TRUE(children.Item(3).IsNull());

    const XmlNode formRoot = children.Item(1);
    EXPECT_EQ(formRoot.Type(), XmlNodeType::Element);
    String value;
    EXPECT_TRUE(formRoot.GetAttribute(u"clid", value));
    EXPECT_EQ(value, u"Client");
    EXPECT_FALSE(formRoot.GetAttribute(u"CLID", value));
    const auto attributes = formRoot.Attributes();
    ASSERT_EQ(attributes.size(), 2u);
    EXPECT_EQ(attributes[1].first, u"b");
    EXPECT_EQ(formRoot.Text(), u"t");
    EXPECT_FALSE(formRoot.ChildElement(u"OBJ").IsNull());
    EXPECT_TRUE(formRoot.ChildElement(u"obj").IsNull());
}

// The views of the attributes, converted, are the converted attributes: references, texts
// beyond ASCII in names and values, empty values; also when only a node holds the document.
TEST(XmlDomTest, AttributeViewsAreTheConvertedAttributes) {
    XmlNode node;
    {
        XmlDocument document;
        ASSERT_TRUE(document.LoadText(
            u"<OBJ Name='a&amp;b' Empty='' Gr\u00fc\u00dfe='\u65e5\u672c' v='&lt;&#10;&quot;&apos;&gt;'"
            u" L='&amp;amp;lt;' T='\U0001F600x' Width='120'/>"));
        node = document.DocumentElement();
    }
    const auto converted = node.Attributes();
    std::vector<XmlAttributeView> views{{"stale", "stale"}};
    node.AttributeViews(views);
    ASSERT_EQ(views.size(), converted.size());
    ASSERT_EQ(views.size(), 7u);
    for (size_t i = 0; i < views.size(); ++i) {
        EXPECT_EQ(String::FromUtf8(views[i].name), converted[i].first) << i;
        EXPECT_EQ(String::FromUtf8(views[i].value), converted[i].second) << i;
    }
    EXPECT_EQ(views[4].value, "&amp;lt;");
    node.ChildNodes().Item(0).AttributeViews(views);  // no such node: no attributes
    EXPECT_TRUE(views.empty());
}

TEST(XmlDomTest, SiblingWalksAndInPlaceReadsAnswerAsTheListAndTheConvertedAttributes) {
    XmlDocument document;
    ASSERT_TRUE(document.LoadText(
        u"<r><OBJ clid='Form' Name='F&amp;1' Nameless='x'/><!--c--><obj clid='Form'/>text<OBJ/></r>"));
    const XmlNode top = document.DocumentElement();
    const XmlNodeList list = top.ChildNodes();
    size_t count = 0;
    for (XmlNode child = top.FirstChild(); child; child = child.NextSibling()) {
        ASSERT_LT(count, list.Length());
        EXPECT_TRUE(child.IsSameNode(list.Item(count))) << count;
        const bool obj = child.Type() == XmlNodeType::Element && child.Name() == u"OBJ";
        EXPECT_EQ(child.IsElementNamed("OBJ"), obj) << count;
        ++count;
    }
    EXPECT_EQ(count, list.Length());
    EXPECT_FALSE(list.Item(1).IsElementNamed("#comment"));

    const struct {
        const char* name;
        bool found;
        std::string_view value;
    } reads[] = {
        {"Name", true, "F&1"}, {"Nameless", true, "x"}, {"Nam", false, ""},
        {"NameX", false, ""},  {"clid", true, "Form"},
    };
    const XmlNode obj = top.FirstChild();
    for (const auto& read : reads) {
        SCOPED_TRACE(read.name);
        std::string_view value = "stale";
        EXPECT_EQ(obj.AttributeView(read.name, value), read.found);
        EXPECT_EQ(value, read.value);
        EXPECT_EQ(obj.HasAttribute(String::FromUtf8(read.name).view()), read.found);
    }

    const XmlNode none;
    std::string_view value = "stale";
    EXPECT_TRUE(none.FirstChild().IsNull());
    EXPECT_TRUE(none.NextSibling().IsNull());
    EXPECT_FALSE(none.IsElementNamed(""));
    EXPECT_FALSE(none.AttributeView("Name", value));
    EXPECT_TRUE(value.empty());
}

TEST(XmlDomTest, NodesOutliveTheirDocumentObject) {
    XmlNodeList list;
    {
        XmlDocument document;
        ASSERT_TRUE(document.LoadText(u"<a><b n=\"1\"/></a>"));
        list = document.DocumentElement().ChildNodes();
        ASSERT_TRUE(document.LoadText(u"<other/>"));  // a reload leaves the earlier nodes alone
    }
    ASSERT_EQ(list.Length(), 1u);
    EXPECT_EQ(list.Item(0).Attribute(u"n"), u"1");
}

TEST(XmlDomTest, NullHandlesAnswerEmpty) {
    const XmlNode node;
    EXPECT_EQ(node.Type(), XmlNodeType::Null);
    EXPECT_TRUE(node.Name().IsEmpty());
    EXPECT_FALSE(node.HasAttribute(u"x"));
    EXPECT_EQ(node.ChildNodes().Length(), 0u);
    EXPECT_TRUE(XmlDocument().DocumentElement().IsNull());
}

TEST(XmlDomTest, MalformedDocumentsFail) {
    for (const char16_t* text : {u"<a><b></a>", u"", u"<!-- only -->", u"<a/><b/>"}) {
        XmlDocument document;
        EXPECT_FALSE(document.LoadText(text)) << String(text).ToUtf8();
        EXPECT_FALSE(document.LastError().reason.IsEmpty());
        EXPECT_TRUE(document.DocumentElement().IsNull());
    }
}

// None of the formats read here has a document type: one is refused whatever encoding hides it,
// so no entity it declares is ever read or expanded.
TEST(XmlDomTest, DocumentTypesAreRefusedInEveryEncoding) {
    const std::string utf16 = std::string("\xFF\xFE<\0!\0D\0O\0C\0T\0Y\0P\0E\0 \0r\0>\0<\0r\0/\0>\0", 34);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"entities", "<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\"><!ENTITY i \"inner\">]><r v=\"&e;&i;\"/>"},
        {"utf-8 mark", "\xEF\xBB\xBF<!DOCTYPE r><r/>"},
        {"utf-16 mark", utf16},
        {"utf-7", "<?xml version=\"1.0\" encoding=\"UTF-7\"?>+ADw-!DOCTYPE r+AD4-<r/>"},
        {"latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><!DOCTYPE r><r/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmlDocument document;
        EXPECT_FALSE(document.LoadBytes(c.bytes.data(), c.bytes.size()));
        EXPECT_TRUE(document.LastError().refused);
        EXPECT_EQ(document.LastError().reason, u"Document type declarations are not allowed");
        EXPECT_TRUE(document.DocumentElement().IsNull());
    }
    XmlDocument text;
    EXPECT_FALSE(text.LoadText(u"<!DOCTYPE r><r/>"));
    EXPECT_TRUE(text.LastError().refused);
    // The same UTF-7 text without a document type reads.
    const std::string plain = "<?xml version=\"1.0\" encoding=\"UTF-7\"?>+ADw-r v=\"+AOk-\"/+AD4-";
    XmlDocument document;
    ASSERT_TRUE(document.LoadBytes(plain.data(), plain.size()));
    EXPECT_EQ(ValueOf(document), u"\u00e9");
}

// Of an attribute given twice only the first could count, and a name that held a byte which is
// no UTF-8 could not be asked for: both refuse the document, at any depth.
TEST(XmlDomTest, InvalidOrDuplicateAttributesAreRefused) {
    const struct {
        std::string bytes;
        const char16_t* reason;
    } cases[] = {
        {"<r a=\"1\" a=\"2\"/>", u"duplicate attribute \"a\" in <r>"},
        {"<r><s><t b=\"1\" c=\"2\" b=\"3\"/></s></r>", u"duplicate attribute \"b\" in <t>"},
        {"<r><s n\xFF"
         "ame=\"a\"/></r>",
         u"invalid attribute name in <s>"},
        {"<r><s \xC3\xA9t\xC3\xA9=\"1\" n\xC3\xA9\xFF=\"a\"/></r>", u"invalid attribute name in <s>"},
        {"<r n\xEF\xBF\xBD=\"a\"/>", u"invalid attribute name in <r>"},
        {"<r ab=\"1\" a=\"2\" abc=\"3\" b=\"4\" ab=\"5\"/>", u"duplicate attribute \"ab\" in <r>"},
        // Of two names given twice, the first in name order.
        {"<r b=\"1\" a=\"2\" b=\"3\" a=\"4\"/>", u"duplicate attribute \"a\" in <r>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        XmlDocument document;
        EXPECT_FALSE(document.LoadBytes(c.bytes.data(), c.bytes.size()));
        EXPECT_TRUE(document.LastError().refused);
        EXPECT_EQ(document.LastError().reason, c.reason);
    }
    // An element with many attributes is checked as thoroughly.
    std::string many = "<r";
    for (int i = 0; i < 40; ++i) many += " a" + std::to_string(i) + "=\"1\"";
    XmlDocument wide;
    const std::string whole = many + "/>";
    EXPECT_TRUE(wide.LoadBytes(whole.data(), whole.size()));
    const std::string twice = many + " a17=\"2\"/>";
    EXPECT_FALSE(wide.LoadBytes(twice.data(), twice.size()));
    EXPECT_EQ(wide.LastError().reason, u"duplicate attribute \"a17\" in <r>");
    // Names that differ in case are two attributes; a malformed text is no refusal.
    XmlDocument cases2;
    EXPECT_TRUE(cases2.LoadText(u"<r a=\"1\" A=\"2\"><s a=\"1\"/></r>"));
    EXPECT_TRUE(cases2.LoadText(u"<r ab=\"1\" a=\"2\" abc=\"3\" \u00e9t\u00e9=\"4\"/>"));
    EXPECT_FALSE(cases2.LoadText(u"<r>"));
    EXPECT_FALSE(cases2.LastError().refused);
}

TEST(XmlDomTest, FilesAreReadWhole) {
    const std::string path = ::testing::TempDir() + "xml_dom_test.xml";
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("\xEF\xBB\xBF<r v=\"\xC3\xA9\"/>", file);
    std::fclose(file);
    XmlDocument document;
    ASSERT_TRUE(document.LoadFile(path));
    EXPECT_EQ(ValueOf(document), u"\u00e9");
    std::remove(path.c_str());
    EXPECT_FALSE(document.LoadFile(path));
}

}  // namespace
}  // namespace platform
