// The demo project in examples/ in Japanese: every text an object of the demo lists in
// "TranslationProp" has an entry in the demo's translation file, so no caption, button or state
// text of any page stays English when the language is switched. Forms written in a language of
// their own are left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/project/translation.h"
#include "platform/xml_dom.h"

namespace {

const std::string kDemo = std::string(TRELLANE_SOURCE_DIR) + "/examples/demo/";

// The property names a "TranslationProp" text lists (one a line, or separated by commas).
std::vector<platform::String> ListedProperties(const platform::String& list) {
    std::vector<platform::String> names;
    std::u16string name;
    for (const char16_t c : list.str() + u"\n") {
        if (c == u'\n' || c == u'\r' || c == u',') {
            if (!name.empty()) names.emplace_back(name);
            name.clear();
        } else if (c != u' ') {
            name += c;
        }
    }
    return names;
}

// Each listed text below the element that has no entry in the table, as "Name.Property: text".
void CollectUntranslated(const platform::XmlNode& element, const browser::TranslationTable& table,
                         std::vector<std::string>& missing) {
    if (element.Name() == u"OBJ" && element.HasAttribute(u"LocaleLanguage")) return;
    platform::String list;
    if (element.GetAttribute(u"TranslationProp", list)) {
        for (const platform::String& property : ListedProperties(list)) {
            const platform::String text = element.Attribute(property.view());
            // An entry may keep a text as it is (a function's name on a button).
            if (text.IsEmpty() || table.count(text) != 0) continue;
            missing.push_back(element.Attribute(u"Name").ToUtf8() + "." + property.ToUtf8() + ": " + text.ToUtf8());
        }
    }
    const platform::XmlNodeList children = element.ChildNodes();
    for (size_t i = 0; i < children.Length(); ++i) {
        const platform::XmlNode child = children.Item(i);
        if (child.Type() == platform::XmlNodeType::Element) CollectUntranslated(child, table, missing);
    }
}

TEST(DemoTranslation, EveryTextTheDemoTranslatesHasAJapaneseEntry) {
    const auto table = browser::LoadTranslationTable(platform::String::FromUtf8(kDemo + "translation/ja.tra"));
    ASSERT_NE(table, nullptr);
    platform::XmlDocument document;
    ASSERT_TRUE(document.LoadFile(kDemo + "demo.xml")) << document.LastError().reason.ToUtf8();
    std::vector<std::string> missing;
    CollectUntranslated(document.DocumentElement(), *table, missing);
    std::string list;
    for (const std::string& text : missing) list += "\n  " + text;
    EXPECT_TRUE(missing.empty()) << missing.size() << " texts without a Japanese entry:" << list;
}

}  // namespace
