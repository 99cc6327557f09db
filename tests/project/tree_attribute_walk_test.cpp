// The properties of an element against the walk over every property row: whatever the class (a
// table that names each row once, one that repeats a name, custom properties), the properties are
// set in row order, each once, from the first attribute of its name, unescaped once more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/collection.h"
#include "tree_test_support.h"
#include "util/text_ops.h"

namespace {

using namespace tree_test;

// Logs every property set on it as "Property=value", in call order.
template <typename Base>
class Logged : public Base {
public:
    void Destroy() override { delete this; }
    bool SetProperty(std::u16string_view name, const CNValue& value) override {
        log.push_back(String(name).ToUtf8() + "=" + value.GetText(0).ToUtf8());
        return Base::SetProperty(name, value);
    }
    std::vector<std::string> log;

protected:
    ~Logged() override = default;
};

// A probe whose table names "Caption" twice.
class RepeatingProbe : public Probe {
public:
    void Destroy() override { delete this; }
    int32_t GetPropertyTableSize() override { return static_cast<int32_t>(std::size(kRepeating)); }
    const PROPERTYINFO* GetPropertyTable() override { return kRepeating; }

protected:
    ~RepeatingProbe() override = default;

private:
    static constexpr PROPERTYINFO kRepeating[] = {
        {u"Basic", u"Name", objects::PropType::kString, nullptr, 1, 0, 0},
        {u"Basic", u"Caption", objects::PropType::kString, nullptr, 1, 1, 0},
        {u"Basic", u"Count", objects::PropType::kNumber, nullptr, 1, 1, 0},
        {u"Basic", u"Caption", objects::PropType::kString, nullptr, 1, 1, 0},
        {u"Library", u"Customize", objects::PropType::kCustomize, nullptr, 1, 0, 0},
        {u"Basic", u"Comment", objects::PropType::kString, nullptr, 1, 1, 0},
    };
};

// A new logged object of the class and its log.
using Made = std::pair<CNObject*, const std::vector<std::string>*>;
template <typename Base>
Made Make() {
    auto* object = new Logged<Base>;
    return {object, &object->log};
}

// What the walk over every row sets: the definitions, then for each row in order the first
// attribute of its name, the name and the definitions excepted.
std::vector<std::string> WalkOverEveryRow(CNObject* object, const platform::XmlNode& node) {
    const auto attributes = node.Attributes();
    const auto first = [&](std::u16string_view name) -> const String* {
        for (const auto& [key, value] : attributes) {
            if (key.view() == name) return &value;
        }
        return nullptr;
    };
    std::vector<std::string> expected;
    const String* definitions = first(u"Customize");
    if (!definitions) definitions = first(u"CustomProp");
    if (definitions) expected.push_back("Customize=" + util::TextOps::UnescapeXml(definitions->view()).ToUtf8());
    for (int32_t i = 0; i < object->GetPropertyCount(); ++i) {
        const CNObject::PROPERTYINFO* row = object->GetPropertyInfo(i);
        if (!row || !row->name) continue;
        const std::u16string_view name(row->name);
        const String* value = first(name);
        if (!value || name == u"Name" || name == u"Customize") continue;
        expected.push_back(String(name).ToUtf8() + "=" + util::TextOps::UnescapeXml(value->view()).ToUtf8());
    }
    return expected;
}

TEST_F(TreeFixture, PropertiesAreSetAsTheWalkOverEveryRowSetsThem) {
    const std::u16string longName(70, u'L');
    const std::vector<std::u16string> shapes = {
        u"",
        u"Comment='c' Count='3' Caption='b' Name='n'",
        u"Caption='first' Count='2' Caption='second' Count='9'",
        u"Unknown='u' Capti\u00f3n='accent' Caption='plain' Caption2='x' aption='y'",
        longName + u"='long' Comment='after' Caption='" + longName + u"'",
        u"Caption='&amp;lt;x&amp;gt; &amp;amp;' Comment='a &amp;quot;b&amp;quot;' Count=''",
        u"Name='n' Customize='Speed=[number]&#10;Mood=[string]' Speed='4' Mood='calm' Caption='c'",
        u"CustomProp='Speed=[number]' Caption='c' Speed='5' Speed='6'",
        u"Top='5' Left='6' Width='70' Height='8' Visible='0' Comment='x' Top='9' TabIndex='3' ToolTipType='TEXT'"
        u" AutoResizeX='LEFT' Enabled='0' LibraryName='lib' Caption='c'",
    };
    struct Class {
        const char* name;
        Made (*make)();
    };
    const Class classes[] = {
        {"probe", Make<Probe>},
        {"repeating probe", Make<RepeatingProbe>},
        {"group", Make<CNPCollection>},
    };
    for (const Class& c : classes) {
        for (const std::u16string& shape : shapes) {
            const platform::XmlNode node = ParseShape(u"<OBJ " + shape + u"/>");
            if (!node) continue;
            const auto [object, log] = c.make();
            project.LoadObjectAttributes(0, node, object, nullptr);
            EXPECT_EQ(WalkOverEveryRow(object, node), *log) << c.name << ": " << String(shape).ToUtf8();
            object->Release();
        }
    }
}

// Elements of one class loaded one after another, as a file gives them: the same attributes, a
// shorter and a longer list of the same names, one name changed, the order changed. Each is set
// as the walk over every row sets it, whatever the element before it gave.
TEST_F(TreeFixture, ElementsInARowAreSetAsTheWalkSetsEachOfThem) {
    const std::vector<std::u16string> sequence = {
        u"Top='1' Left='2' Comment='a' Caption='b'",
        u"Top='3' Left='4' Comment='c' Caption='d'",
        u"Top='5' Left='6'",
        u"Top='7' Left='8' Comment='e' Caption='f' Count='2'",
        u"Top='7' Left='8' Comment='e' Caption='f' Count='2' Caption='g'",
        u"Top='9' Width='8' Comment='h' Caption='i' Count='3'",
        u"Caption='j' Comment='k' Width='1' Top='2'",
        u"Caption='j' Comment='k' Width='1' Top='2'",
        u"Caption='l' Caption='m' Width='1' Top='2'",
        u"",
        u"Top='1' Left='2' Comment='a' Caption='b'",
    };
    for (int round = 0; round < 2; ++round) {
        for (const std::u16string& shape : sequence) {
            const platform::XmlNode node = ParseShape(u"<OBJ " + shape + u"/>");
            if (!node) continue;
            const auto [object, log] = Make<CNPCollection>();
            project.LoadObjectAttributes(0, node, object, nullptr);
            EXPECT_EQ(WalkOverEveryRow(object, node), *log) << String(shape).ToUtf8();
            object->Release();
        }
    }
}

}  // namespace
