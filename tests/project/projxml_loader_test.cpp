// The project file loader on real files and in-memory bytes: the error texts of every failure
// that can occur, the FORMROOT lookup, the encodings, the resource and node-list readers, and
// the release and sharing of the handles.
#include <gtest/gtest.h>

#include "project/project_xml.h"
#include "projxml_test_support.h"
#include "util/global.h"

namespace {

using platform::String;
using projxml_test::FileFailure;
using projxml_test::ProjectText;
using projxml_test::TempFolder;

constexpr std::u16string_view kNoFormRoot = u"Can't open file. Fail at >>if(m_pXMLNodeFormRoot == NULL)<<";

// Loads bytes through LoadXmlBytes into a holder that has a document (made by a first load).
bool ParseBytes(CNPXml& xml, std::string_view bytes) {
    const std::string seed = ProjectText();
    EXPECT_TRUE(xml.LoadResourceXml(std::span(reinterpret_cast<const uint8_t*>(seed.data()), seed.size())));
    std::string padded(bytes);
    padded.append(2, '\0');
    return xml.LoadXmlBytes(reinterpret_cast<const uint8_t*>(padded.data()), bytes.size());
}

String RootAttribute(const CNPXml& xml, std::u16string_view name) {
    return xml.GetDomDocument() ? xml.GetDomDocument()->DocumentElement().Attribute(name) : String();
}

TEST(ProjxmlLoader, LocalFilesGiveTheProjectOrTheErrorOfTheirFault) {
    TempFolder folder;
    struct Case {
        const char* name;
        std::string content;  // empty: the file is not written
        bool ok;
        bool fileFailure;  // else the FORMROOT text
    };
    const Case cases[] = {
        {"project.xml", ProjectText(), true, false},
        {"no_formroot.xml", "<?xml version=\"1.0\"?><ROOT><FORM clid=\"Client\"/></ROOT>", false, false},
        {"nested.xml", "<ROOT><FOLDER><FORMROOT clid=\"Client\"/></FOLDER></ROOT>", false, false},
        {"wrong_case.xml", "<ROOT><FormRoot clid=\"Client\"/><formroot/></ROOT>", false, false},
        {"malformed.xml", "<ROOT><FORMROOT clid=\"Client\"></ROOT>", false, true},
        {"two_roots.xml", "<ROOT/><FORMROOT/>", false, true},
        {"empty.xml", "", false, true},
        {"missing.xml", std::string(), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        String path = String::FromUtf8(folder.File(c.name));
        if (std::string(c.name) != "missing.xml") path = folder.Write(c.name, c.content);
        CNPXml xml;
        const bool ok = xml.LoadProjectXml(path);
        EXPECT_EQ(ok, c.ok);
        if (c.ok) {
            EXPECT_EQ(xml.GetFormRoot().Attribute(u"clid"), u"Client");
            EXPECT_EQ(xml.GetDocRoot().Name(), u"ROOT");
            EXPECT_TRUE(xml.GetErrorText().IsEmpty());
        } else {
            EXPECT_EQ(xml.GetErrorText(), c.fileFailure ? FileFailure(path) : String(kNoFormRoot));
            EXPECT_TRUE(xml.GetFormRoot().IsNull());
        }
    }
}

// An attribute whose name held a byte that is no UTF-8 was unreachable, and of an attribute given
// twice only the first counted; both files are refused now, wherever the element sits.
TEST(ProjxmlLoader, InvalidOrDuplicateAttributeNamesRefuseTheFile) {
    TempFolder folder;
    const struct {
        const char* name;
        std::string content;
        const char* reason;
    } cases[] = {
        {"invalid.xml",
         "<ROOT><FORMROOT clid=\"Client\"><OBJ n\xFF"
         "ame=\"a\"/></FORMROOT></ROOT>",
         "invalid attribute name in <OBJ>"},
        {"duplicate.xml", "<ROOT><FORMROOT clid=\"Client\"><OBJ><P a=\"1\" b=\"2\" a=\"3\"/></OBJ></FORMROOT></ROOT>",
         "duplicate attribute \"a\" in <P>"},
        {"duplicate_root.xml", "<ROOT x=\"1\" x=\"1\"><FORMROOT clid=\"Client\"/></ROOT>",
         "duplicate attribute \"x\" in <ROOT>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const String path = folder.Write(c.name, c.content);
        CNPXml xml;
        EXPECT_FALSE(xml.LoadProjectXml(path));
        EXPECT_EQ(xml.GetErrorText(), FileFailure(path) + u" reason:" + String::FromUtf8(c.reason));
        EXPECT_TRUE(xml.GetFormRoot().IsNull());
    }
    // Names that differ only in case are two attributes.
    CNPXml xml;
    EXPECT_TRUE(xml.LoadProjectXml(folder.Write("cases.xml", "<ROOT><FORMROOT clid=\"Client\" Clid=\"x\"/></ROOT>")));
}

TEST(ProjxmlLoader, CapitalSchemeIsALocalPathAndSuccessKeepsTheEarlierError) {
    CNPXml xml;
    const String address = u"HTTP://127.0.0.1:9/project.xml";
    EXPECT_FALSE(xml.LoadProjectXml(address));
    EXPECT_EQ(xml.GetErrorText(), FileFailure(address));

    TempFolder folder;
    ASSERT_TRUE(xml.LoadProjectXml(folder.Write("p.xml", ProjectText())));
    EXPECT_EQ(xml.GetErrorText(), FileFailure(address));
}

TEST(ProjxmlLoader, TheFirstFormRootIsUsedAndOtherNodesAreSkipped) {
    TempFolder folder;
    const std::string text =
        "<ROOT>text<!--FORMROOT--><?FORMROOT pi?><FORMROOTX/><FORMROOT Name=\"first\"/>"
        "<FORMROOT Name=\"second\"/></ROOT>";
    CNPXml xml;
    ASSERT_TRUE(xml.LoadProjectXml(folder.Write("p.xml", text)));
    EXPECT_EQ(xml.GetFormRoot().Attribute(u"Name"), u"first");
    EXPECT_EQ(xml.GetNodeList().Length(), 6u);
}

TEST(ProjxmlLoader, APlainFileIsDecodedByItsMarkOrDeclaration) {
    TempFolder folder;
    const std::string body = "<ROOT><FORMROOT clid=\"Client\" Name=\"caf\xC3\xA9\"/></ROOT>";
    const std::string utf16le = projxml_test::Utf16LeWithMark(body);
    struct Case {
        const char* name;
        std::string content;
    };
    const Case cases[] = {
        {"utf8.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body},
        {"utf8_mark.xml", "\xEF\xBB\xBF" + body},
        {"latin.xml",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?><ROOT><FORMROOT clid=\"Client\" Name=\"caf\xE9\"/></ROOT>"},
        {"utf16.xml", utf16le},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNPXml xml;
        ASSERT_TRUE(xml.LoadProjectXml(folder.Write(c.name, c.content))) << xml.GetErrorText().ToUtf8();
        EXPECT_EQ(xml.GetFormRoot().Attribute(u"Name"), u"caf\u00E9");
    }
}

// Decrypted and downloaded bytes: by mark; without one by the declaration's UTF-8, else the
// ANSI code page whatever the declaration names; zero padding ignored.
TEST(ProjxmlLoader, BytesAreReadByMarkOrTheAnsiCodePage) {
    CQGlobal::SetAnsiCodePage(932);
    const std::string sjis = "\x93\xFA\x96\x7B";  // two Japanese characters in code page 932
    const std::u16string japanese = u"\u65E5\u672C";
    auto wide = [](std::u16string_view text, bool bigEndian, int width) {
        std::string out;
        for (const char16_t c : text) {
            std::string unit(static_cast<size_t>(width), '\0');
            unit[bigEndian ? width - 1 : 0] = static_cast<char>(c & 0xFF);
            unit[bigEndian ? width - 2 : 1] = static_cast<char>(c >> 8);
            out += unit;
        }
        return out;
    };
    const std::u16string body = u"<R a=\"\u65E5\u672C\"/>";
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string expected;  // the attribute; empty: the parse fails
    };
    const Case cases[] = {
        {"ansi, declaration names another set",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?><R a=\"" + sjis + "\"/>", japanese},
        {"ansi, declaration shift_jis", "<?xml version=\"1.0\" encoding=\"shift_jis\"?><R a=\"" + sjis + "\"/>",
         japanese},
        {"no mark, declaration UTF-8", "<?xml version=\"1.0\" encoding=\"utf-8\"?><R a=\"\xE6\x97\xA5\xE6\x9C\xAC\"/>",
         japanese},
        {"no mark, no declaration", "<R a=\"\xE6\x97\xA5\xE6\x9C\xAC\"/>", japanese},
        {"UTF-8 mark", "\xEF\xBB\xBF<R a=\"\xE6\x97\xA5\xE6\x9C\xAC\"/>" + std::string(5, '\0'), japanese},
        {"UTF-16LE mark", "\xFF\xFE" + wide(body, false, 2) + std::string(6, '\0'), japanese},
        {"UTF-16BE mark", "\xFE\xFF" + wide(body, true, 2) + std::string(6, '\0'), japanese},
        {"UTF-32LE mark", std::string("\xFF\xFE\0\0", 4) + wide(body, false, 4) + std::string(4, '\0'), japanese},
        {"three bytes", "<R>", u""},
        {"not XML", "abc" + std::string(5, '\0'), u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNPXml xml;
        const bool ok = ParseBytes(xml, c.bytes);
        EXPECT_EQ(ok, !c.expected.empty());
        if (ok) {
            EXPECT_EQ(RootAttribute(xml, u"a"), String(c.expected));
        }
    }
    CQGlobal::SetAnsiCodePage(0);

    CNPXml empty;
    const char bytes[] = "<R a=\"1\"/>\0\0";
    EXPECT_FALSE(empty.LoadXmlBytes(reinterpret_cast<const uint8_t*>(bytes), 10)) << "no document yet";
}

TEST(ProjxmlLoader, ResourceProjectsAndTheirErrors) {
    CNPXml xml;
    EXPECT_FALSE(xml.LoadResourceProjectXml(kSystemProjectResourceId, "NOSUCHTYPE"));
    EXPECT_EQ(xml.GetErrorText(), u"Can't find resource xml.");
    // The program's own system project is built in.
    ASSERT_TRUE(xml.LoadResourceProjectXml(kSystemProjectResourceId, kSystemProjectResourceType))
        << xml.GetErrorText().ToUtf8();
    EXPECT_EQ(xml.GetFormRoot().Attribute(u"DefaultForm"), u"CommonDialog");

    auto load = [&xml](const std::string& bytes) {
        return xml.LoadResourceXml(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    };
    ASSERT_TRUE(load("\xEF\xBB\xBF" + ProjectText()));
    EXPECT_EQ(xml.GetFormRoot().Attribute(u"clid"), u"Client");
    // Without a mark nothing of the text is dropped.
    ASSERT_TRUE(load("<ROOT><FORMROOT clid=\"Client\" Name=\"r\"/></ROOT>"));
    EXPECT_EQ(xml.GetFormRoot().Attribute(u"Name"), u"r");

    EXPECT_FALSE(load("\xEF\xBB\xBF<ROOT><OBJ/></ROOT>"));
    EXPECT_EQ(xml.GetErrorText(), u"Can't open resource file. Fail at >>if(m_pXMLNodeFormRoot == NULL)<<");

    EXPECT_FALSE(load("<ROOT>\n  <FORMROOT>\n  </ROOTX>\n</ROOT>"));
    const String error = xml.GetErrorText();
    EXPECT_TRUE(error.StartsWith(u"Fail to load resource xml. err:  </ROOTX> reason:")) << error.ToUtf8();
    EXPECT_TRUE(error.Find(u" filepos:") > 0) << error.ToUtf8();
}

TEST(ProjxmlLoader, NodeListsFromTextsAndFiles) {
    TempFolder folder;
    platform::XmlNodeList list;
    String error;
    // The frameset reader wraps its text in a declaration naming shift_jis: the text is already
    // decoded, so the name does not matter.
    ASSERT_TRUE(CNPXml::LoadXmlNodeList(
        false, u"<?xml version=\"1.0\" encoding=\"shift_jis\"?><ROOT><FRAMESET Rows=\"1\"/><FRAME/></ROOT>", list,
        error));
    ASSERT_EQ(list.Length(), 2u);
    EXPECT_EQ(CNPXml::FindNodeByName(list, u"FRAMESET").Attribute(u"Rows"), u"1");
    EXPECT_TRUE(CNPXml::FindNodeByName(list, u"FRAMESETS").IsNull());

    EXPECT_FALSE(CNPXml::LoadXmlNodeList(false, u"<ROOT>", list, error));
    EXPECT_EQ(error, u"Can't load xml.");
    EXPECT_EQ(list.Length(), 2u) << "a failure leaves the list";

    const String path = folder.Write("list.xml", "<ROOT><A/><B/><C/></ROOT>");
    ASSERT_TRUE(CNPXml::LoadXmlNodeList(true, path, list, error));
    EXPECT_EQ(list.Length(), 3u);
    const String missing = String::FromUtf8(folder.File("none.xml"));
    EXPECT_FALSE(CNPXml::LoadXmlNodeList(true, missing, list, error));
    EXPECT_EQ(error, u"Can't load file. File:" + missing);
}

TEST(ProjxmlLoader, ReleaseAndCopiesShareTheDocument) {
    TempFolder folder;
    CNPXml xml;
    ASSERT_TRUE(xml.LoadProjectXml(folder.Write("p.xml", ProjectText())));
    const CNPXml copy = xml;
    const platform::XmlNode formRoot = xml.GetFormRoot();
    xml.ReleaseDom();
    EXPECT_EQ(xml.GetDomDocument(), nullptr);
    EXPECT_TRUE(xml.GetDocRoot().IsNull());
    EXPECT_TRUE(xml.GetFormRoot().IsNull());
    EXPECT_EQ(xml.GetNodeList().Length(), 0u);
    // Handles taken before keep their document alive.
    EXPECT_EQ(formRoot.Attribute(u"clid"), u"Client");
    EXPECT_EQ(copy.GetFormRoot().ChildNodes().Item(0).Attribute(u"Name"), u"Main");

    // A second load replaces the first.
    ASSERT_TRUE(xml.LoadProjectXml(folder.Write("q.xml", ProjectText("clid=\"Client\" Name=\"Second\""))));
    EXPECT_EQ(xml.GetFormRoot().Attribute(u"Name"), u"Second");
    EXPECT_EQ(copy.GetFormRoot().Attribute(u"Name"), u"Root");
}

}  // namespace
