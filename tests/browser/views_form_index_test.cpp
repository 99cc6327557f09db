// The form index of a document: the form a depth-first search would find, by language, within a
// folder or the whole document, its parent's name, and the reach of a search.
#include <gtest/gtest.h>

#include <string>

#include "browser/views/form_index.h"
#include "platform/xml_dom.h"

namespace {

using browser::FormIndex;
using platform::String;

constexpr char16_t kProject[] =
    uR"(<PROJECT Name="top">
  <FORMROOT Name="root">
    <OBJ clid="Form" Name="Main" Title="neutral"/>
    <OBJ clid="Form" Name="Main" LocaleLanguage="de" Title="de"/>
    <OBJ clid="Folder" Name="Plant">
      <OBJ clid="Form" Name="Pump" LocaleLanguage="fr" Title="plant fr"/>
      <OBJ clid="Folder" Name="Inner">
        <OBJ clid="Form" Name="Pump" Title="inner neutral"/>
      </OBJ>
    </OBJ>
    <OBJ clid="Form" Name="Pump" LocaleLanguage="en" Title="root en"/>
    <OBJ clid="Form" Name="Holder" Title="holder">
      <OBJ clid="Form" Name="Nested" Title="nested"/>
    </OBJ>
    <OBJ clid="Folder" Name="Plant">
      <OBJ clid="Form" Name="Valve" Title="second plant"/>
    </OBJ>
    <OBJ clid="Group" Name="Main" Title="not a form"/>
  </FORMROOT>
</PROJECT>)";

std::string Title(const platform::XmlNode& node) { return node.IsNull() ? "" : node.Attribute(u"Title").ToUtf8(); }

TEST(FormIndex, AnswersAsADepthFirstSearchOfTheDocument) {
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.LoadText(kProject));
    const FormIndex index(doc.DocumentElement());
    struct Case {
        const char16_t* folder;  // null: the whole document
        const char16_t* name;
        const char16_t* language;
        std::string title;  // empty: none
        std::string parent;
    };
    const Case cases[] = {
        {nullptr, u"Main", u"", "neutral", "root"},  // no language asked: the first
        {nullptr, u"Main", u"de", "de", "root"},
        {nullptr, u"Main", u"it", "neutral", "root"},  // none in that language: the neutral one
        {nullptr, u"Pump", u"en", "root en", "root"},
        {nullptr, u"Pump", u"it", "inner neutral", "Inner"},
        {nullptr, u"Pump", u"", "plant fr", "Plant"},
        {nullptr, u"Nested", u"", "nested", "Holder"},  // forms inside forms count
        {nullptr, u"Valve", u"", "second plant", "Plant"},
        {nullptr, u"Absent", u"", "", ""},
        {u"Plant", u"Pump", u"en", "inner neutral", "Inner"},  // the folder's own only
        {u"Plant", u"Pump", u"fr", "plant fr", "Plant"},
        {u"Plant", u"Valve", u"", "", ""},  // only the first folder of a name is searched
        {u"Inner", u"Pump", u"de", "inner neutral", "Inner"},
    };
    for (const Case& c : cases) {
        FormIndex::Scope scope = index.Whole();
        if (c.folder) {
            ASSERT_TRUE(index.FindFolder(c.folder, scope));
        }
        String parent(u"unchanged");
        const platform::XmlNode found = index.FindForm(scope, c.name, String(c.language), parent);
        const std::string what = String(c.name).ToUtf8() + "/" + String(c.language).ToUtf8();
        EXPECT_EQ(Title(found), c.title) << what;
        EXPECT_EQ(parent.ToUtf8(), c.parent) << what;
    }
    FormIndex::Scope scope;
    EXPECT_FALSE(index.FindFolder(u"Main", scope));  // a form is no folder
    EXPECT_TRUE(index.IsOf(doc.DocumentElement()));
    platform::XmlDocument other;
    ASSERT_TRUE(other.LoadText(kProject));
    EXPECT_FALSE(index.IsOf(other.DocumentElement()));
}

// A search goes 201 levels below where it starts, no further.
TEST(FormIndex, ReachesTwoHundredAndOneLevelsBelowItsStart) {
    const auto nested = [](int levels, const std::u16string& inner) {
        std::u16string xml;
        for (int i = 0; i < levels; ++i) xml += u"<G>";
        xml += inner;
        for (int i = 0; i < levels; ++i) xml += u"</G>";
        return xml;
    };
    const std::u16string form = u"<OBJ clid=\"Form\" Name=\"Deep\"/>";
    for (const int levels : {200, 201}) {
        // The folder at depth 1 + levels, the form right below it and one at the same depth.
        const std::u16string text =
            u"<P>" + nested(levels, u"<OBJ clid=\"Folder\" Name=\"F\">" + nested(levels, form) + u"</OBJ>" + form) +
            u"</P>";
        platform::XmlDocument doc;
        ASSERT_TRUE(doc.LoadText(text));
        const FormIndex index(doc.DocumentElement());
        FormIndex::Scope folder;
        const bool reach = levels == 200;
        EXPECT_EQ(index.FindFolder(u"F", folder), reach) << levels;
        String parent;
        EXPECT_EQ(!index.FindForm(index.Whole(), u"Deep", String(), parent).IsNull(), reach) << levels;
        if (reach) {
            EXPECT_FALSE(index.FindForm(folder, u"Deep", String(), parent).IsNull());
        }
    }
}

}  // namespace
