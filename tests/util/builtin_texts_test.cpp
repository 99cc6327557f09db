// The texts compiled into the program: the embedded table's look-ups, the loading of text
// resources into a CQGlobal, the number, date-time and blink texts byte for byte, and the fixed
// structure of the visual themes (sections, parents, value names, border styles, given colours).
#include "util/resource_text_ops.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "resources/embedded_resources.h"
#include "util/global.h"
#include "util/ini_file.h"

using platform::String;

namespace {

String LoadText(uint32_t id) {
    String text;
    EXPECT_TRUE(util::ResourceTextOps::LoadTextResource(id, u"TextFile", text)) << id;
    return text;
}

TEST(EmbeddedResources, FoundByTypeAndNumberOrByName) {
    const resources::EmbeddedResource* themes = resources::FindResource("TextFile", 216);
    ASSERT_NE(themes, nullptr);
    EXPECT_EQ(resources::FindResource("textFILE", 216), themes);
    EXPECT_EQ(resources::FindResourceByName(themes->name), themes);
    EXPECT_FALSE(themes->data.empty());

    for (const uint32_t id : {215u, 216u, 218u, 226u}) {
        EXPECT_NE(resources::FindResource("TextFile", id), nullptr) << id;
    }
    EXPECT_EQ(resources::FindResource("TextFile", 217), nullptr);
    EXPECT_EQ(resources::FindResource("PNG", 216), nullptr);
    EXPECT_EQ(resources::FindResource("TextFile", 0), nullptr);
    EXPECT_EQ(resources::FindResourceByName(""), nullptr);
    EXPECT_EQ(resources::FindResourceByName("THEMES.INI"), nullptr);  // names are exact
}

TEST(LoadTextResource, MissingResourceGivesFalseAndAnEmptyText) {
    String text = u"old";
    EXPECT_FALSE(util::ResourceTextOps::LoadTextResource(217, u"TextFile", text));
    EXPECT_TRUE(text.IsEmpty());
    text = u"old";
    EXPECT_FALSE(util::ResourceTextOps::LoadTextResource(216, u"Text\u00e9File", text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(util::ResourceTextOps::LoadTextResource(216, u"TEXTFILE", text));
    EXPECT_TRUE(text.StartsWith(u"[GRAY_3D]\n"));
}

TEST(LoadBuiltinTexts, FillsTheFourMembers) {
    CQGlobal global;
    ASSERT_TRUE(util::LoadBuiltinTexts(global));
    EXPECT_EQ(global.m_builtinThemes, LoadText(216));
    EXPECT_EQ(global.m_builtinDateTimeFormats, LoadText(218));
    EXPECT_EQ(global.m_builtinNumberFormats, LoadText(215));
    EXPECT_EQ(global.m_builtinBlinkFormats, LoadText(226));
    EXPECT_TRUE(global.m_builtinThemes.StartsWith(u"[GRAY_3D]"));
}

TEST(BuiltinTexts, FormatTextsAreExact) {
    EXPECT_EQ(LoadText(215), String(u"[@ANSI]\nBase=10\n\n"
                                    u"[@ISO]\nBase=10\nDecimalSymbol=,\nSeparatorSymbol=$SP\n\n"
                                    u"[@BIN]\nBase=2\nSeparatorGrouping=4\nSeparatorSymbol=$SP\n\n"
                                    u"[@OCT]\nBase=8\nSeparatorGrouping=4\nSeparatorSymbol=$SP\n\n"
                                    u"[@HEX]\nBase=16\nSeparatorGrouping=4\nSeparatorSymbol=$SP\n\n"
                                    u"[@NUMBER]\nAll=@LOCALE\nQualityBad=***"));
    EXPECT_EQ(LoadText(218), String(u"[@ISO]\nBase=y-m-d H:M:S\n\n[@DATETIME]\nAll=@LOCALE"));
    EXPECT_EQ(LoadText(226), String(u"[@FAST]\nInterval=500\n\n[@MEDIUM]\nInterval=1000\n\n[@SLOW]\nInterval=3000"));
}

// The value names of a full theme, in the order the first theme defines them.
// clang-format off
const std::vector<std::string> kThemeValueNames = {
    "@FillColor", "@FormColor", "@TextColor", "@TextColor2", "@AutoColor", "@SelectColor", "@SelectColor2",
    "@HoverColor", "@HoverColor2", "@BorderColor", "@ValueColor", "@ValueTextColor", "@ValueFillColor",
    "@ValueHiHiColor", "@ValueHiColor", "@ValueLoColor", "@ValueLoLoColor", "@ValueNormalColor", "@ScrollBarColor",
    "@ScrollButtonColor", "@ScrollArrowColor", "@ButtonColor", "@ButtonColor2", "@ButtonPushColor",
    "@ButtonTextColor", "@ButtonTextColor2", "@LightOnColor", "@LightOffColor", "@GridHeaderColor",
    "@GridHeaderTextColor", "@GridHeaderHoverColor", "@GridLineColor", "@GridLineColor2", "@GridSelectColor",
    "@GridSelectColor2", "@GridSelectColor3", "@GridSelectColor4", "@GridButtonColor", "@GridButtonColor2",
    "@GridScrollButtonColor", "@GridBackColor", "@GridMeterColor", "@ReportColorAggregate",
    "@ReportColorNotFixed", "@AlarmTextColor", "@AlarmTextColor2", "@AlarmTextColor3", "@AlarmBlinkColor",
    "@CircleColor", "@CheckColor", "@ChartTextColor", "@ChartLineColor", "@MeterColor", "@MeterBackColor",
    "@BoldColor", "@BorderStyle", "@BorderStyle2", "@BorderStyle3", "@BorderStyle4", "@BorderStyle5",
    "@BorderStyle6", "@FaultColor", "@OnColor", "@OffColor", "@AlarmColor", "@AbnormalColor", "@NullColor",
    "@TitleBarColor", "@HeaderFillColor", "@MenuFillColor", "@MenuTextColor", "@MenuSelectColor",
    "@MenuSelectTextColor", "@MenuHoverColor", "@MenuGroupFillColor", "@MenuGroupFillColor2",
    "@MenuGroupTextColor", "@MenuGroupTextColor2", "@DarkBackColor", "@DarkSelectColor", "@DarkLineColor",
    "@DarkTextColor", "@DarkIconColor", "@DarkScrollBarColor", "@TabButtonColor", "@TabSelectTextColor",
    "@TabSelectColor",
};
// clang-format on

struct ThemeRow {
    const char* name;
    const char* comment;
    const char* parent;  // empty for the first theme
    size_t changed;      // values after the Comment and All lines
};

const std::vector<ThemeRow> kThemes = {
    {"GRAY_3D", "Gray 3D (Blue menu)", "", 87},
    {"GRAY2_3D", "Gray 3D (Gray menu)", "GRAY_3D", 8},
    {"GRAY3_3D", "Gray 3D (Dark menu)", "GRAY_3D", 3},
    {"GRAY", "Gray (Blue menu)", "GRAY_3D", 7},
    {"GRAY2", "Gray (Gray menu)", "GRAY", 8},
    {"GRAY3", "Gray (Dark menu)", "GRAY", 3},
    {"BLACK", "Black (Blue menu)", "GRAY", 45},
    {"BLACK2", "Black (Gray menu)", "BLACK", 8},
    {"BLACK3", "Black (Dark menu)", "BLACK", 3},
    {"WHITE", "White (Blue menu)", "GRAY", 10},
    {"WHITE2", "White (Gray menu)", "WHITE", 8},
    {"WHITE3", "White (Dark menu)", "WHITE", 3},
    {"GREEN", "Green", "WHITE", 18},
    {"ORANGE", "Orange", "WHITE", 18},
    {"BROWN", "Brown", "WHITE", 18},
};

// One theme as read from the text: its lines in order, as (key, value).
using ThemeLines = std::vector<std::pair<std::string, std::string>>;

class BuiltinThemes : public ::testing::Test {
protected:
    void SetUp() override {
        const String text = LoadText(216);
        CNIniFileToVector reader;
        ASSERT_TRUE(reader.Parse(text.c_str(), u"", 0, &reader, &m_sections));
        for (const auto& e : reader.m_list) {
            m_themes[e.section.ToUtf8()].emplace_back(e.key.ToUtf8(), e.value.ToUtf8());
        }
        m_text = text.ToUtf8();
    }

    // The changed values of a theme: its lines after Comment and All.
    ThemeLines Changed(const std::string& theme) {
        const ThemeLines& lines = m_themes[theme];
        const size_t skip = theme == "GRAY_3D" ? 1 : 2;
        return lines.size() < skip ? ThemeLines{} : ThemeLines(lines.begin() + static_cast<long>(skip), lines.end());
    }

    std::vector<std::string> ChangedNames(const std::string& theme) {
        std::vector<std::string> names;
        for (const auto& [key, value] : Changed(theme)) names.push_back(key);
        return names;
    }

    std::string Value(const std::string& theme, const std::string& key) {
        for (const auto& [k, v] : m_themes[theme]) {
            if (k == key) return v;
        }
        return "<missing>";
    }

    std::vector<String> m_sections;
    std::map<std::string, ThemeLines> m_themes;
    std::string m_text;
};

TEST_F(BuiltinThemes, FifteenSectionsWithCommentAndParent) {
    ASSERT_EQ(m_sections.size(), kThemes.size());
    for (size_t i = 0; i < kThemes.size(); ++i) {
        const ThemeRow& row = kThemes[i];
        EXPECT_EQ(m_sections[i].ToUtf8(), row.name);
        const ThemeLines& lines = m_themes[row.name];
        ASSERT_GE(lines.size(), 2u) << row.name;
        EXPECT_EQ(lines[0], (std::pair<std::string, std::string>("Comment", row.comment))) << row.name;
        if (row.parent[0] != '\0') {
            EXPECT_EQ(lines[1], (std::pair<std::string, std::string>("All", row.parent)));
        }
        EXPECT_EQ(Changed(row.name).size(), row.changed) << row.name;
        for (const auto& [key, value] : Changed(row.name)) {
            EXPECT_TRUE(key.starts_with("@")) << row.name << " " << key;
        }
    }
    // Laid out as the other built-in texts: one empty line between sections, no final line end.
    EXPECT_EQ(m_text.find('\r'), std::string::npos);
    EXPECT_EQ(m_text.find("\n\n\n"), std::string::npos);
    EXPECT_NE(m_text.back(), '\n');
    size_t gaps = 0;
    for (size_t at = m_text.find("\n\n["); at != std::string::npos; at = m_text.find("\n\n[", at + 1)) ++gaps;
    EXPECT_EQ(gaps, kThemes.size() - 1);
}

TEST_F(BuiltinThemes, FirstThemeDefinesAllValuesInOrder) {
    ASSERT_EQ(kThemeValueNames.size(), 87u);
    EXPECT_EQ(ChangedNames("GRAY_3D"), kThemeValueNames);

    const std::map<std::string, std::string> given = {
        {"@FillColor", "#FFFFFF"},        {"@FormColor", "#F0F0F0"},       {"@TextColor", "#000000"},
        {"@SelectColor", "#3399FF"},      {"@BorderColor", "#B4B4B4"},     {"@ValueHiHiColor", "#FF0000"},
        {"@ValueHiColor", "#FFA500"},     {"@ValueLoColor", "#00FEFE"},    {"@ValueLoLoColor", "#0000FF"},
        {"@ValueNormalColor", "#00FF00"}, {"@AlarmBlinkColor", "#FAEBD7"}, {"@HeaderFillColor", "#4285F4"},
        {"@MenuFillColor", "#0099DA"},    {"@BorderStyle", "3D"},          {"@BorderStyle2", "3D_RAISE1"},
        {"@BorderStyle3", "3D_RAISE2"},   {"@BorderStyle4", "3D_SUNK1"},   {"@BorderStyle5", "3D_SUNK2"},
        {"@BorderStyle6", "3D_FRAME"},
    };
    for (const auto& [key, value] : given) EXPECT_EQ(Value("GRAY_3D", key), value) << key;
}

TEST_F(BuiltinThemes, ValuesAreColoursExceptBorderStyles) {
    const auto isColour = [](const std::string& v) {
        if (v.size() != 7 || v[0] != '#') return false;
        for (size_t i = 1; i < v.size(); ++i) {
            if (!std::isxdigit(static_cast<unsigned char>(v[i]))) return false;
        }
        return true;
    };
    const std::set<std::string> styles = {"3D", "3D_RAISE1", "3D_RAISE2", "3D_SUNK1", "3D_SUNK2", "3D_FRAME", "FLAT"};
    for (const ThemeRow& row : kThemes) {
        for (const auto& [key, value] : Changed(row.name)) {
            if (key.starts_with("@BorderStyle")) {
                EXPECT_TRUE(styles.count(value)) << row.name << " " << key << "=" << value;
            } else if (std::string(row.name) == "GREEN" && key == "@LightOnColor") {
                EXPECT_EQ(value, "#77A2E");  // five digits, as shipped
            } else {
                EXPECT_TRUE(isColour(value)) << row.name << " " << key << "=" << value;
            }
        }
    }
}

TEST_F(BuiltinThemes, VariantsChangeTheSameNames) {
    const std::vector<std::string> grayMenu = ChangedNames("GRAY2_3D");
    const std::vector<std::string> darkMenu = ChangedNames("GRAY3_3D");
    for (const char* theme : {"GRAY2", "BLACK2", "WHITE2"}) EXPECT_EQ(ChangedNames(theme), grayMenu) << theme;
    for (const char* theme : {"GRAY3", "BLACK3", "WHITE3"}) EXPECT_EQ(ChangedNames(theme), darkMenu) << theme;
    EXPECT_EQ(darkMenu, (std::vector<std::string>{"@HeaderFillColor", "@MenuFillColor", "@MenuGroupFillColor"}));
    EXPECT_EQ(grayMenu.front(), "@HeaderFillColor");
    for (size_t i = 1; i < grayMenu.size(); ++i) EXPECT_TRUE(grayMenu[i].starts_with("@Menu")) << grayMenu[i];

    const std::vector<std::string> accent = ChangedNames("GREEN");
    EXPECT_EQ(ChangedNames("ORANGE"), accent);
    EXPECT_EQ(ChangedNames("BROWN"), accent);
    EXPECT_NE(Value("ORANGE", "@SelectColor"), Value("GREEN", "@SelectColor"));
    EXPECT_NE(Value("BROWN", "@SelectColor"), Value("ORANGE", "@SelectColor"));

    EXPECT_TRUE(ChangedNames("GRAY").front() == "@ButtonColor2");
    for (const char* style :
         {"@BorderStyle", "@BorderStyle2", "@BorderStyle3", "@BorderStyle4", "@BorderStyle5", "@BorderStyle6"}) {
        EXPECT_EQ(Value("GRAY", style), "FLAT") << style;
    }

    // BLACK is a dark scheme: dark fills under light text.
    const auto brightness = [](const std::string& colour) { return std::stoi(colour.substr(1, 2), nullptr, 16); };
    EXPECT_LT(brightness(Value("BLACK", "@FillColor")), 0x40);
    EXPECT_LT(brightness(Value("BLACK", "@FormColor")), 0x40);
    EXPECT_GT(brightness(Value("BLACK", "@TextColor")), 0xC0);

    // Every changed name is one of the full list.
    const std::set<std::string> known(kThemeValueNames.begin(), kThemeValueNames.end());
    for (const ThemeRow& row : kThemes) {
        for (const std::string& name : ChangedNames(row.name)) EXPECT_TRUE(known.count(name)) << row.name << name;
    }
}

}  // namespace
