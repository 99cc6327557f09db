// Tests of the XML element an object writes for itself and its subtree: the exact text, the full
// and the compact form, and a real XML parser reading the texts back whole (line breaks too).
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "core/object.h"
#include "core/value.h"
#include "object_test_support.h"
#include "support/temp_dir.h"
#include "util/text_file_ops.h"

namespace {

using object_test::PropertyNode;
using object_test::TestNode;
using object_test::Utf8;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The attribute names of an element in order, joined by ",".
std::string AttributeNames(const pugi::xml_node& node) {
    std::string names;
    for (const pugi::xml_attribute& a : node.attributes()) names += (names.empty() ? "" : ",") + std::string(a.name());
    return names;
}

class ObjectXml : public ::testing::Test {
protected:
    ObjectXml() : m_dir("object_xml") {
        m_root = new PropertyNode(u"Form1", nullptr, u"Form");
        m_root->SetProperty(u"Caption", CNValue(kCaption));
        m_root->SetProperty(u"Value", CNValue(5.0));
        m_root->SetProperty(u"StMouse", CNValue(u"run-time only"));
        m_root->SetBindScript(kBind);
        m_root->SetEventScript(kEvent);
        m_root->AddChild(new PropertyNode(u""));  // everything at its default
        auto* label = new PropertyNode(u"Label1", nullptr, u"Label");
        label->SetProperty(u"Caption", CNValue(u"日本語 \"quoted\""));
        m_root->AddChild(label);
    }
    ~ObjectXml() override {
        m_root->RemoveAllChildren();
        m_root->Release();
    }

    // Writes the tree to a file in that mode and returns its path.
    std::string Write(const char* mode, bool unicode, const char16_t* element, bool compact) {
        const std::string path = m_dir.path() + "/tree.xml";
        std::unique_ptr<util::TextStream> file = util::TextStream::Open(path, mode);
        EXPECT_NE(file, nullptr);
        if (file) {
            m_root->WriteXml(file.get(), unicode, element, compact);
            EXPECT_TRUE(file->Close());
        }
        return path;
    }

    static constexpr const char16_t* kCaption = u"line 1\nline 2\r\n\tindented & <tag> \"q\" 'a'";
    static constexpr const char16_t* kBind = u"[Caption]tag1\n[Value]tag2 %squarebracket1%0%squarebracket2%";
    static constexpr const char16_t* kEvent = u"event OnInitialize()\n\tTrace(\"a<b\");\r\nend";

    testsupport::TempDir m_dir;
    PropertyNode* m_root = nullptr;
};

TEST_F(ObjectXml, AParserReadsEveryTextBackWholeInBothForms) {
    for (const bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact" : "full");
        const std::string path = Write("wt, ccs=UTF-8", true, u"FORM", compact);
        pugi::xml_document doc;
        const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
        ASSERT_TRUE(parsed) << parsed.description() << " at " << parsed.offset;

        const pugi::xml_node form = doc.child("FORM");
        ASSERT_TRUE(form);
        EXPECT_EQ(AttributeNames(form), "clid,Name,Caption,Value,Bind,Event");
        EXPECT_STREQ(form.attribute("clid").value(), "Form");
        EXPECT_STREQ(form.attribute("Name").value(), "Form1");
        EXPECT_EQ(form.attribute("Caption").value(), Utf8(kCaption));
        EXPECT_STREQ(form.attribute("Value").value(), "5");
        EXPECT_EQ(form.attribute("Bind").value(), Utf8(kBind));
        EXPECT_EQ(form.attribute("Event").value(), Utf8(kEvent));

        const pugi::xml_node unnamed = form.child("OBJ");
        const pugi::xml_node label = unnamed.next_sibling("OBJ");
        ASSERT_TRUE(unnamed);
        ASSERT_TRUE(label);
        EXPECT_FALSE(label.next_sibling());
        EXPECT_STREQ(unnamed.attribute("clid").value(), "Node");
        EXPECT_EQ(AttributeNames(unnamed), compact ? "clid" : "clid,Name,Caption,Value,Bind,Event");
        EXPECT_EQ(AttributeNames(label), compact ? "clid,Name,Caption" : "clid,Name,Caption,Value,Bind,Event");
        EXPECT_EQ(label.attribute("Caption").value(), Utf8(u"日本語 \"quoted\""));
        if (!compact) {
            EXPECT_STREQ(unnamed.attribute("Value").value(), "0");
        }
    }
}

TEST_F(ObjectXml, WritesTheElementTextExactlyInTheAnsiCodePage) {
    m_root->RemoveAllChildren();
    auto* top = new TestNode(u"a&b\tc");
    top->SetEventScript(u"x\ny");
    top->AddChild(new TestNode(u""));
    m_root->AddChild(top);

    const std::string path = m_dir.path() + "/plain.xml";
    {
        std::unique_ptr<util::TextStream> file = util::TextStream::Open(path, "wb");
        ASSERT_NE(file, nullptr);
        top->WriteXml(file.get(), false, nullptr, true);
        top->WriteXml(nullptr, false, nullptr, true);  // no file: nothing, no crash
        ASSERT_TRUE(file->Close());
    }
    EXPECT_EQ(ReadBytes(path),
              "<OBJ clid=\"Node\" Name=\"a&amp;b&#9;c\" Event=\"x&#10;y\">\n"
              "<OBJ clid=\"Node\">\n"
              "</OBJ>\n"
              "</OBJ>\n");

    {
        std::unique_ptr<util::TextStream> file = util::TextStream::Open(path, "wb");
        ASSERT_NE(file, nullptr);
        top->WriteXml(file.get(), false, u"ITEM", false);
        ASSERT_TRUE(file->Close());
    }
    EXPECT_EQ(ReadBytes(path),
              "<ITEM clid=\"Node\" Name=\"a&amp;b&#9;c\" Bind=\"\" Event=\"x&#10;y\">\n"
              "<OBJ clid=\"Node\" Name=\"\" Bind=\"\" Event=\"\">\n"
              "</OBJ>\n"
              "</ITEM>\n");
}

}  // namespace
