// Reading one element's attributes into an object: the custom property definitions before the
// properties whatever the attribute order, the "CustomProp" fallback, properties in table order,
// the second unescape of every text but the name, empty and absent attributes, a failing
// property, the FORMROOT form, the attribute reader of the frameset definitions, and "[map]" texts.
#include <gtest/gtest.h>

#include "tree_test_support.h"
#include "util/text_ops.h"

namespace {

using namespace tree_test;

// A new probe with the element's attributes read in; the caller releases it.
Probe* Read(CNPProject& project, const platform::XmlNode& node, const String* name = nullptr) {
    auto* probe = new Probe;
    project.LoadObjectAttributes(0, node, probe, name);
    return probe;
}

std::string Get(CNObject* object, std::u16string_view name) {
    CNValue value;
    return object->GetProperty(name, value) ? value.GetText(0).ToUtf8() : "<none>";
}

TEST_F(TreeFixture, DefinitionsComeFirstAndPropertiesFollowTheTableOrderNotTheFileOrder) {
    // A custom value and the definition in front of it come last in the file.
    const platform::XmlNode node = Parse(
        u"<OBJ clid='Probe' Mood='calm' Comment='note' Count='3' Unknown='u' Caption='c' Name='p'"
        u" Customize='Speed=[number]&#10;Mood=[string]' Speed='7'/>");
    Probe* probe = Read(project, node);
    EXPECT_EQ((std::vector<std::string>{"p.Customize=Speed=[number]\nMood=[string]", "p.Caption=c", "p.Count=3",
                                        "p.Comment=note", "p.Speed=7", "p.Mood=calm"}),
              PropertyLog());
    EXPECT_EQ("7", Get(probe, u"Speed"));
    EXPECT_EQ("calm", Get(probe, u"Mood"));
    EXPECT_EQ(3, probe->m_count);
    probe->Release();
}

TEST_F(TreeFixture, CustomizeFallsBackToCustomPropAndWinsOverIt) {
    struct Case {
        const char16_t* attributes;
        const char* definition;  // "<none>": no definition was set
        const char* speed;
    };
    const Case cases[] = {
        {u"Customize='Speed=[number]' Speed='5'", "Speed=[number]", "5"},
        {u"CustomProp='Speed=[number]' Speed='5'", "Speed=[number]", "5"},
        {u"CustomProp='Speed=[number]' Customize='Mood=[string]' Speed='5'", "Mood=[string]", "<none>"},
        {u"Speed='5'", "", "<none>"},
    };
    for (const Case& c : cases) {
        const platform::XmlNode node = Parse((String(u"<OBJ Name='p' ") + String(c.attributes) + String(u"/>")).view());
        Probe* probe = Read(project, node);
        EXPECT_EQ(c.definition, Get(probe, u"Customize")) << String(c.attributes).ToUtf8();
        EXPECT_EQ(c.speed, Get(probe, u"Speed")) << String(c.attributes).ToUtf8();
        probe->Release();
    }
}

TEST_F(TreeFixture, TextsAreUnescapedOnceMoreExceptTheNameAndAbsentOnesKeepOrClear) {
    const platform::XmlNode node = Parse(
        u"<OBJ Name='&amp;lt;n&amp;gt;' Caption='&amp;lt;b&amp;gt; &amp;amp;lt; &amp;#39;q&amp;#39;'"
        u" Bind='[Caption]&amp;quot;Tag1&amp;quot;' Event='var s = &amp;quot;x&amp;quot;;' Comment=''/>");
    Probe* probe = Read(project, node);
    EXPECT_EQ("&lt;n&gt;", probe->GetName().ToUtf8());
    EXPECT_EQ("<b> &lt; 'q'", probe->m_caption.ToUtf8());
    EXPECT_EQ("[Caption]\"Tag1\"", probe->GetBindScript().ToUtf8());
    EXPECT_EQ("var s = \"x\";", probe->GetEventScript().ToUtf8());
    // Present and empty sets the empty text; absent keeps the constructed value.
    EXPECT_EQ((std::vector<std::string>{"&lt;n&gt;.Caption=<b> &lt; 'q'", "&lt;n&gt;.Comment="}), PropertyLog());
    EXPECT_EQ(-1, probe->m_count);

    // Absent texts clear what the object had; a given name replaces the element's.
    probe->SetBindScript(u"old bind");
    probe->SetEventScript(u"old event");
    const String name(u"given");
    project.LoadObjectAttributes(0, Parse(u"<OBJ Name='own'/>"), probe, &name);
    EXPECT_EQ("given", probe->GetName().ToUtf8());
    EXPECT_EQ("", probe->GetBindScript().ToUtf8());
    EXPECT_EQ("", probe->GetEventScript().ToUtf8());
    project.LoadObjectAttributes(0, Parse(u"<OBJ/>"), probe, nullptr);
    EXPECT_EQ("", probe->GetName().ToUtf8());
    probe->Release();
}

TEST_F(TreeFixture, APropertyThatFailsIsSkippedAndTheObjectStillLoads) {
    const platform::XmlNode node = Parse(u"<OBJ clid='Probe' Name='x' Caption='c' Boom='1' Count='4'/>");
    CNObject* object = project.LoadObjectFromNode(0, node, root, nullptr, &view, nullptr, nullptr);
    ASSERT_NE(object, nullptr);
    auto* probe = dynamic_cast<Probe*>(object);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ("c", probe->m_caption.ToUtf8());
    EXPECT_EQ(4, probe->m_count);
    EXPECT_EQ(1, root->GetChildCount());
}

TEST_F(TreeFixture, FormRootSettingsReadIntoAnExistingObjectWithoutClassHandling) {
    const platform::XmlNode top = Parse(
        u"<ROOT><FORMROOT clid='Nope' Name='proj' Caption='cap' NoSuch='1'>t</FORMROOT>"
        u"</ROOT>");
    root->SetName(u"runtime");
    project.LoadObjectAttributes(0, top.ChildElement(u"FORMROOT"), root, nullptr);
    EXPECT_EQ("proj", root->GetName().ToUtf8());
    EXPECT_EQ("cap", root->m_caption.ToUtf8());
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(0, root->GetChildCount());
    // A node that is no element has no attributes: every text is cleared, no property is set.
    PropertyLog().clear();
    project.LoadObjectAttributes(0, top.ChildElement(u"FORMROOT").ChildNodes().Item(0), root, nullptr);
    EXPECT_EQ("", root->GetName().ToUtf8());
    EXPECT_TRUE(PropertyLog().empty());
    project.LoadObjectAttributes(0, top, nullptr, nullptr);  // no object: nothing happens
}

// The second unescape gives what the text operations' own unescape gives, also where references
// touch, nest, repeat or are cut short.
TEST_F(TreeFixture, TheSecondUnescapeAgreesWithTheTextOperations) {
    const std::u16string_view texts[] = {
        u"&amp;quot;",
        u"&amp;amp;lt;",
        u"&&quot;;",
        u"&quot&lt;",
        u"a &amp;&amp; b",
        u"&lt;&gt;&#39;",
        u"&#39",
        u"&",
        u"x&",
        u"&amp",
        u"&&&amp;&",
        u"&quot;&quot;x",
        u"&#10; &ap",
        u"\u00e9&lt;\u3042",
        u"end &gt",
    };
    for (const std::u16string_view text : texts) {
        const String attribute = util::TextOps::EscapeXml(text);
        Probe* probe = Read(project, Parse(u"<OBJ Caption='" + attribute.str() + u"'/>"));
        EXPECT_EQ(util::TextOps::UnescapeXml(text).ToUtf8(), probe->m_caption.ToUtf8()) << String(text).ToUtf8();
        probe->Release();
    }
}

// The attributes are matched and converted from the document's own text: every property gets
// what the element's converted and unescaped attribute gives, for names and values beyond ASCII,
// names of one length that differ only there, empty values and references.
TEST_F(TreeFixture, PropertiesGetTheConvertedAttributeTexts) {
    const platform::XmlNode node = Parse(
        u"<OBJ Name='n\u00e9' Customize='M\u00f6od=[string]&#10;Mxod=[string]&#10;\u65e5=[string]&#10;Ez=[string]'"
        u" Mxod='ascii' M\u00f6od='&amp;lt;\u00e4&amp;gt;' \u65e5='\U0001F600' Ez='' Caption='caf\u00e9 &amp;amp;'"
        u" Count='12'/>");
    Probe* probe = Read(project, node);
    const auto general = [&](std::u16string_view name) {
        return util::TextOps::UnescapeXml(node.Attribute(name).view()).ToUtf8();
    };
    // Custom names that the definitions refuse have no property to take their value.
    for (const std::u16string_view name : {u"M\u00f6od", u"Mxod", u"\u65e5", u"Ez"}) {
        if (probe->FindPropertyInfo(name)) {
            EXPECT_EQ(general(name), Get(probe, name)) << String(name).ToUtf8();
        }
    }
    EXPECT_EQ("ascii", Get(probe, u"Mxod"));
    EXPECT_EQ("", Get(probe, u"Ez"));
    EXPECT_EQ(general(u"Caption"), probe->m_caption.ToUtf8());
    EXPECT_EQ("caf\u00e9 &", probe->m_caption.ToUtf8());
    EXPECT_EQ("n\u00e9", probe->GetName().ToUtf8());
    EXPECT_EQ(12, probe->m_count);
    probe->Release();
}

TEST_F(TreeFixture, ReadAttributeTextUnescapesPresentAttributesAndLeavesTheTextForAbsentOnes) {
    const platform::XmlNode node = Parse(u"<Frame Pane='&amp;lt;a&amp;gt;' Empty=''/>");
    struct Case {
        const char16_t* name;
        bool found;
        const char* text;
    };
    const Case cases[] = {
        {u"Pane", true, "<a>"},
        {u"Empty", true, ""},
        {u"pane", false, "kept"},
        {u"Missing", false, "kept"},
    };
    for (const Case& c : cases) {
        String text(u"kept");
        EXPECT_EQ(c.found, CNPProject::ReadAttributeText(node, c.name, text)) << String(c.name).ToUtf8();
        EXPECT_EQ(c.text, text.ToUtf8()) << String(c.name).ToUtf8();
    }
}

TEST(TreeMapText, EncodeAndDecodeCarryTextsAsBase64OfUtf8BehindThePrefix) {
    struct Case {
        const char16_t* text;
        bool prefix;
        const char* encoded;
    };
    const Case cases[] = {
        {u"", true, "[map]"},
        {u"", false, ""},
        {u"abc", true, "[map]YWJj"},
        {u"{\"k\":1}", false, "eyJrIjoxfQ=="},
        {u"\u00e9\u65e5", true, "[map]w6nml6U="},
    };
    for (const Case& c : cases) {
        const String encoded = CNPProject::EncodeMapText(c.text, c.prefix);
        EXPECT_EQ(c.encoded, encoded.ToUtf8());
        bool isMap = !c.prefix;
        EXPECT_EQ(String(c.text), CNPProject::DecodeMapText(encoded.view(), isMap)) << c.encoded;
        EXPECT_EQ(c.prefix, isMap) << c.encoded;
    }

    // The prefix is compared with case; what follows a wrong one is decoded whole (and fails).
    struct Decode {
        const char16_t* text;
        bool isMap;
        const char* decoded;
    };
    const Decode decodes[] = {
        {u"YWJj", false, "abc"},         {u"[MAP]YWJj", false, ""}, {u"[map]", true, ""},
        {u"[map]not base64!", true, ""}, {u"[ma", false, ""},
    };
    for (const Decode& d : decodes) {
        bool isMap = !d.isMap;
        EXPECT_EQ(d.decoded, CNPProject::DecodeMapText(d.text, isMap).ToUtf8()) << String(d.text).ToUtf8();
        EXPECT_EQ(d.isMap, isMap) << String(d.text).ToUtf8();
    }
}

}  // namespace
