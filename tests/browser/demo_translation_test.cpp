// The demo project in examples/ in Japanese: every text an object of the demo lists in
// "TranslationProp", and every text its scripts take through the translation call L("..."), has
// an entry in the demo's translation file, so no caption, button, state or script-set text of any
// page stays English when the language is switched. Forms written in a language of their own are
// left out.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "browser/project/translation.h"
#include "platform/xml_dom.h"
#include "support/build_paths.h"

namespace {

const std::string kDemo = std::string(testsupport::kSourceDir) + "/examples/demo/";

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

// Each listed text and each script text below the element that has no entry in the table, as
// "Name.Property: text" or "Name script: text"; counts the script texts checked.
void CollectUntranslated(const platform::XmlNode& element, const browser::TranslationTable& table,
                         std::vector<std::string>& missing, size_t& scriptTexts) {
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
    // The literal texts of the script's translation calls; a call on an expression is checked
    // where that text comes from.
    const std::string script = element.Attribute(u"Event").ToUtf8();
    for (size_t at = script.find("L(\""); at != std::string::npos; at = script.find("L(\"", at + 1)) {
        const char before = at == 0 ? ' ' : script[at - 1];
        if (std::isalnum(static_cast<unsigned char>(before)) || before == '_') continue;
        const size_t end = script.find('"', at + 3);
        if (end == std::string::npos) break;
        const std::string text = script.substr(at + 3, end - at - 3);
        ++scriptTexts;
        if (table.count(platform::String::FromUtf8(text)) == 0)
            missing.push_back(element.Attribute(u"Name").ToUtf8() + " script: " + text);
    }
    const platform::XmlNodeList children = element.ChildNodes();
    for (size_t i = 0; i < children.Length(); ++i) {
        const platform::XmlNode child = children.Item(i);
        if (child.Type() == platform::XmlNodeType::Element) CollectUntranslated(child, table, missing, scriptTexts);
    }
}

TEST(DemoTranslation, EveryTextTheDemoTranslatesHasAJapaneseEntry) {
    const auto table = browser::LoadTranslationTable(platform::String::FromUtf8(kDemo + "translation/ja.tra"));
    ASSERT_NE(table, nullptr);
    platform::XmlDocument document;
    ASSERT_TRUE(document.LoadFile(kDemo + "demo.xml")) << document.LastError().reason.ToUtf8();
    std::vector<std::string> missing;
    size_t scriptTexts = 0;
    CollectUntranslated(document.DocumentElement(), *table, missing, scriptTexts);
    EXPECT_GT(scriptTexts, 20u) << "the scripts' translated texts were not found";
    std::string list;
    for (const std::string& text : missing) list += "\n  " + text;
    EXPECT_TRUE(missing.empty()) << missing.size() << " texts without a Japanese entry:" << list;
}

}  // namespace
