// The label's setter by a resolved key against its setter by name: for every name of its table
// and the names it takes without a row, with values of each kind, both leave the same
// properties and give the same answer; common names get the common key, custom properties keep
// the named path.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "controls/label.h"
#include "label_test_support.h"

namespace {

using label_test::Scene;
using label_test::Utf8;

// Every name the label may answer, and a few it does not.
std::vector<std::u16string> NamesOf(CNPLabel& label) {
    std::vector<std::u16string> names;
    const CNObject::PROPERTYINFO* table = label.GetPropertyTable();
    for (int32_t i = 0; i < label.GetPropertyTableSize(); ++i) names.emplace_back(table[i].name);
    for (const char16_t* extra : {u"Alpha", u"Angle", u"PaddingTop", u"PaddingBottom", u"TextMarginLeft",
                                  u"TextMarginRight", u"Speed", u"NoSuchName", u""})
        names.emplace_back(extra);
    return names;
}

// One line of a snapshot, appended in place: the tests take thousands of snapshots.
void AppendAnswer(std::string& out, const std::u16string& name, bool answered, const CNValue& value) {
    out += Utf8(name);
    if (answered) {
        out += '=';
        out += value.GetTextOrEmpty(0).ToUtf8();
    } else {
        out += "<none>";
    }
    out += '\n';
}

// Every property the label reads back, as text, with its answer.
std::string Snapshot(CNPLabel& label, const std::vector<std::u16string>& names) {
    std::string out;
    for (const std::u16string& name : names) {
        CNValue value;
        const bool answered = label.GetPropertyByName(CNPObject::kPropertyCurrent, name, value);
        AppendAnswer(out, name, answered, value);
    }
    return out;
}

std::vector<CNValue> Values() {
    std::vector<CNValue> values;
    values.emplace_back(3.5);
    values.emplace_back(-2.0);
    values.emplace_back(true);
    for (const char16_t* text : {u"RIGHT", u"BOTTOM", u"#FF8000", u"@TextColor", u"HATCH2", u"DASH",
                                 u"DejaVu Sans,-14,0,700,0,0,0,0,0", u"line one\nline two", u""})
        values.emplace_back(text);
    values.emplace_back();  // no elements
    return values;
}

void ExpectSameAsNamed(std::u16string_view customDefinition) {
    Scene<CNPLabel> keyed(platform::Rect{0, 0, 100, 30});
    Scene<CNPLabel> named(platform::Rect{0, 0, 100, 30});
    if (!customDefinition.empty()) {
        ASSERT_TRUE(keyed.control->SetProperty(u"CustomProp", CNValue(customDefinition)));
        ASSERT_TRUE(named.control->SetProperty(u"CustomProp", CNValue(customDefinition)));
    }
    const std::vector<std::u16string> names = NamesOf(*keyed.control);
    for (const CNValue& value : Values()) {
        for (const std::u16string& name : names) {
            if (name == u"CustomProp" || name == u"Customize") continue;  // would redefine the fixture
            const objects::PropertyKey key = keyed.control->ResolvePropertyKey(name);
            const bool byKey = keyed.control->SetPropertyByKey(key, name, value);
            const bool byName = named.control->SetPropertyByName(name, value);
            ASSERT_EQ(byKey, byName) << Utf8(name) << " " << value.GetTextOrEmpty(0).ToUtf8();
            ASSERT_EQ(Snapshot(*keyed.control, names), Snapshot(*named.control, names))
                << Utf8(name) << " " << value.GetTextOrEmpty(0).ToUtf8();
            ASSERT_EQ(keyed.view.dirtyMarks.size(), named.view.dirtyMarks.size()) << Utf8(name);
        }
    }
}

TEST(LabelPropertyKey, OwnAndCommonNamesResolveUnknownOnesDoNot) {
    Scene<CNPLabel> s(platform::Rect{0, 0, 100, 30});
    for (const char16_t* own : {u"Text", u"TextColor", u"Alpha", u"FillStyle", u"TextMarginLeft"})
        EXPECT_TRUE(s.control->ResolvePropertyKey(own).IsResolved()) << Utf8(own);
    // The common names get the common key, which the label's own table does not hold.
    const objects::PropertyKey text = s.control->ResolvePropertyKey(u"Text");
    for (const char16_t* common : {u"Left", u"Name", u"Visible"}) {
        const objects::PropertyKey key = s.control->ResolvePropertyKey(common);
        EXPECT_TRUE(key.IsResolved()) << Utf8(common);
        EXPECT_NE(key.table, text.table) << Utf8(common);
    }
    for (const char16_t* other : {u"text", u"NoSuchName", u""})
        EXPECT_FALSE(s.control->ResolvePropertyKey(other).IsResolved()) << Utf8(other);
    // A key of another name's table is no key here: the named path takes it.
    const objects::PropertyKey foreign{&s, 0};
    EXPECT_TRUE(s.control->SetPropertyByKey(foreign, u"Left", CNValue(7.0)));
    EXPECT_EQ(s.Get(u"Left"), "7");
    EXPECT_EQ(s.Get(u"Text"), "Label");
}

TEST(LabelPropertyKey, SetsAsTheNamedSetterForEveryNameAndValue) { ExpectSameAsNamed(u""); }

// A custom property may take a name the label answers without a row of its table; it is found
// before the label's own on both paths.
TEST(LabelPropertyKey, CustomPropertiesComeFirstOnBothPaths) {
    Scene<CNPLabel> s(platform::Rect{0, 0, 100, 30});
    ASSERT_TRUE(s.control->SetProperty(u"CustomProp", CNValue(u"Alpha=[number]")));
    ASSERT_TRUE(s.control->SetPropertyByKey(s.control->ResolvePropertyKey(u"Alpha"), u"Alpha", CNValue(0.25)));
    EXPECT_EQ(s.control->GetRecord().alpha, 1.0);
    ExpectSameAsNamed(u"Alpha=[number]\nSpeed=[number]");
}

// A label that logs its change notices.
class NoticedLabel : public CNPLabel {
public:
    bool OnPropertyChanged(std::u16string_view name) override {
        notices += Utf8(name) + "\n";
        return CNPLabel::OnPropertyChanged(name);
    }
    std::string notices;
};

// Every property as the keyed get (each name resolved for the label as it is now) or the named
// one answers it.
std::string KeyedSnapshot(CNPLabel& label, const std::vector<std::u16string>& names, bool keyed) {
    std::string out;
    for (const std::u16string& name : names) {
        CNValue value;
        const bool answered = keyed ? label.GetPropertyWithKey(label.ResolvePropertyKey(name), name, value)
                                    : label.GetProperty(name, value);
        AppendAnswer(out, name, answered, value);
    }
    return out;
}

// The script's access by key against SetProperty and GetProperty: the same answers, properties,
// repaints and change notices, with and without custom properties that take label names.
TEST(LabelPropertyKey, KeyedGetAndSetDoWhatTheNamedOnesDo) {
    for (const char16_t* custom : {u"", u"Alpha=[number]\nSpeed=[number]"}) {
        Scene<NoticedLabel> keyed(platform::Rect{0, 0, 100, 30});
        Scene<NoticedLabel> named(platform::Rect{0, 0, 100, 30});
        if (*custom) {
            ASSERT_TRUE(keyed.control->SetProperty(u"CustomProp", CNValue(custom)));
            ASSERT_TRUE(named.control->SetProperty(u"CustomProp", CNValue(custom)));
        }
        std::vector<std::u16string> names = NamesOf(*keyed.control);
        for (const char16_t* common : {u"Left", u"Name", u"EnabledEvent"}) names.emplace_back(common);
        int resolved = 0;
        for (const CNValue& value : Values()) {
            for (const std::u16string& name : names) {
                if (name == u"CustomProp" || name == u"Customize") continue;
                const objects::PropertyKey key = keyed.control->ResolvePropertyKey(name);
                resolved += key.IsResolved() ? 1 : 0;
                const std::string what = Utf8(name) + " " + value.GetTextOrEmpty(0).ToUtf8();
                ASSERT_EQ(keyed.control->SetPropertyWithKey(key, name, value), named.control->SetProperty(name, value))
                    << what;
                ASSERT_EQ(keyed.control->notices, named.control->notices) << what;
                ASSERT_EQ(KeyedSnapshot(*keyed.control, names, true), KeyedSnapshot(*named.control, names, false))
                    << what;
                ASSERT_EQ(keyed.view.dirtyMarks.size(), named.view.dirtyMarks.size()) << what;
            }
        }
        EXPECT_GT(resolved, 100);
    }
}

// A script's set of a number it holds, by the key beside the value that holds it, against the
// set of that value by name: the same answers, properties, rectangle and repaints for every name,
// the places' keys of a plain label writing the number themselves.
TEST(LabelPropertyKey, ANumberSetByTheKeyDoesWhatTheSetOfItsValueDoes) {
    Scene<CNPLabel> keyed(platform::Rect{0, 0, 100, 30});
    Scene<CNPLabel> named(platform::Rect{0, 0, 100, 30});
    std::vector<std::u16string> names = NamesOf(*keyed.control);
    for (const char16_t* common : {u"Left", u"Top", u"Width", u"Height", u"CenterX", u"CenterY", u"TabIndex"}) {
        if (std::find(names.begin(), names.end(), common) == names.end()) names.emplace_back(common);
    }
    int writers = 0;
    for (const double number : {3.5, -2.0, 0.0, 7.0, 2147483647.5, -3e9}) {
        const CNValue value(number);
        for (const std::u16string& name : names) {
            if (name == u"CustomProp" || name == u"Customize") continue;
            const objects::PropertyKey key = keyed.control->ResolvePropertyKey(name);
            writers += key.writesNumber ? 1 : 0;
            const std::string what = Utf8(name) + " " + value.GetTextOrEmpty(0).ToUtf8();
            ASSERT_EQ(keyed.control->SetNumberWithKey(key, name, number, value),
                      named.control->SetProperty(name, value))
                << what;
            ASSERT_EQ(Snapshot(*keyed.control, names), Snapshot(*named.control, names)) << what;
            ASSERT_TRUE(keyed.control->GetRectD() == named.control->GetRectD()) << what;
            ASSERT_EQ(keyed.view.dirtyMarks.size(), named.view.dirtyMarks.size()) << what;
        }
    }
    EXPECT_EQ(writers, 6 * 6);
}

}  // namespace
