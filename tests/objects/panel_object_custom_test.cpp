// Custom properties of panel objects: both definition forms, the records they give, get and set
// (own values, links to the object's and a child's properties), tag texts and the write-through,
// and the watcher records with the lifetimes of watching and watched objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/message_box_sink.h"
#include "objbinds_test_support.h"
#include "objects/property_types.h"
#include "objprops_test_support.h"

namespace {

using objbinds_test::BindObject;
using objbinds_test::BindView;
using objbinds_test::FakeParser;
using objects_test::Owned;
using objects_test::Utf8;
using objprops_test::NoticeObject;
namespace PropType = objects::PropType;

// Collects the texts of the message boxes shown while it lives.
class MessageLog final : public core::MessageBoxSink {
public:
    MessageLog() : m_previous(core::GetMessageBoxSink()) { core::SetMessageBoxSink(this); }
    ~MessageLog() override { core::SetMessageBoxSink(m_previous); }
    void ShowMessageBox(const platform::String& text, const platform::String&, core::MessageIcon) override {
        texts.push_back(text.ToUtf8());
    }
    std::vector<std::string> texts;

private:
    core::MessageBoxSink* m_previous;
};

std::string TagText(CNPObject* object, std::u16string_view name) {
    platform::String text;
    return object->GetTagProperty(name, text) ? text.ToUtf8() : "<none>";
}

CNValue Numbers(std::initializer_list<double> numbers) {
    CNValue value;
    value.SetArraySize(static_cast<uint32_t>(numbers.size()));
    uint32_t i = 0;
    for (double n : numbers) value.SetNumberAt(n, i++);
    return value;
}

// An object in run mode (the view says so) with a Customize text.
struct RunObject {
    explicit RunObject(std::u16string_view definition, std::u16string_view name = u"Obj")
        : object(new BindObject(name)) {
        object->AttachToView(nullptr, &view, true);
        object->SetProperty(u"Customize", CNValue(definition));
    }
    BindView view;
    Owned<BindObject> object;
};

TEST(PanelObjectCustom, IniDefinitionsGiveTypedRecords) {
    struct Case {
        const char16_t* definition;
        const char16_t* name;
        uint32_t type;
        const char* text;
        uint32_t saved;
        uint32_t bindable;
        const char* choices;  // null: none
        uint32_t attributes;
    };
    const Case cases[] = {
        {u"Speed=[number]", u"Speed", PropType::kNumber, "0", 1, 1, nullptr, 0x20},
        {u"[Property]\nSpeed=[Number];ShowProperty:0", u"Speed", PropType::kNumber, "0", 0, 1, nullptr, 0x20},
        {u"[property]\r\n On=[bool];ShowBind:0 ", u"On", PropType::kBool, "F", 1, 0, nullptr, 0x20},
        {u"Count=[integer];ShowProperty:1", u"Count", PropType::kInteger, "0", 1, 1, nullptr, 0x20},
        {u"Mode=[string];List:A,B", u"Mode", PropType::kString, "", 1, 1, "A,B", 0x20},
        {u"Note=typeless words", u"Note", PropType::kString, "", 1, 1, nullptr, 0x20},
        {u"Paint=[color];AllowEmpty:1", u"Paint", PropType::kColor, "#000000", 1, 1, nullptr, 0x60},
        {u"Fmt=[numberformat];DecimalPlaces:0", u"Fmt", PropType::kNumberFormat, "", 1, 1, "noDecimalPlaces", 0x20},
        {u"Fmt=[numberformat]", u"Fmt", PropType::kNumberFormat, "", 1, 1, nullptr, 0x20},
        {u"Alarm=[tag_in];NotDefined:#NOTDEF#", u"Alarm", PropType::kTagIn, "", 1, 0, nullptr, 0x20},
        {u"Alarm=[tag_out];ShowBind:1", u"Alarm", PropType::kTagOut, "", 1, 0, nullptr, 0x20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.definition));
        RunObject run(c.definition);
        BindObject* object = run.object.get();
        ASSERT_EQ(object->GetPropertyCount(), object->GetPropertyTableSize() + 1);
        const CNObject::PROPERTYINFO* info = object->FindPropertyInfo(c.name);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info, object->GetPropertyInfo(object->GetPropertyTableSize()));
        EXPECT_EQ(Utf8(info->category), "Customize");
        EXPECT_EQ(Utf8(info->name), Utf8(c.name));
        EXPECT_EQ(info->type, c.type);
        EXPECT_EQ(info->saved, c.saved);
        EXPECT_EQ(info->bindable, c.bindable);
        EXPECT_EQ(info->attributes, c.attributes);
        if (c.choices) {
            ASSERT_NE(info->choices, nullptr);
            EXPECT_EQ(Utf8(info->choices), c.choices);
        } else {
            EXPECT_EQ(info->choices, nullptr);
        }
        EXPECT_EQ(TagText(object, c.name), c.text);
        CNValue text;
        EXPECT_TRUE(object->GetProperty(u"CustomProp", text));
        EXPECT_EQ(text.GetText(0).view(), std::u16string_view(c.definition));
    }
}

TEST(PanelObjectCustom, BadDefinitionsAreSkippedAndTheRestKept) {
    const char16_t* skipped[] = {
        u"[Other]\nSpeed=[number]",       // another section
        u"Speed=[nosuch]",                // unknown type
        u"Speed=[number",                 // no closing bracket
        u"1st=[number]",                  // begins with a digit
        u"Sp-eed=[number]",               // not a plain name
        u"Speed=",                        // no value
        u"Speed",                         // line form, no type or link: a string (checked below)
        u"Bad[PropertyPage:0,[integer]",  // line form, option without its "]"
        u"9Lives,[integer]",
    };
    for (const char16_t* definition : skipped) {
        SCOPED_TRACE(Utf8(definition));
        RunObject run(definition);
        const int32_t custom = run.object->GetPropertyCount() - run.object->GetPropertyTableSize();
        if (std::u16string_view(definition) == u"Speed") {
            ASSERT_EQ(custom, 1);
            EXPECT_EQ(run.object->FindPropertyInfo(u"Speed")->type, PropType::kString);
        } else {
            EXPECT_EQ(custom, 0);
        }
    }
    RunObject mixed(u"Speed=[number]\n[Other]\nLost=[bool]\n[Property]\nOn=[bool]\nBad=[nosuch]");
    EXPECT_EQ(mixed.object->GetPropertyCount() - mixed.object->GetPropertyTableSize(), 2);
    EXPECT_NE(mixed.object->FindPropertyInfo(u"On"), nullptr);
    EXPECT_EQ(mixed.object->FindPropertyInfo(u"Lost"), nullptr);
}

TEST(PanelObjectCustom, NameClashesShowTheMessageAndSkipTheLine) {
    struct Case {
        const char16_t* definition;
        int32_t customCount;
        const char* message;  // null: none
    };
    const Case cases[] = {
        {u"Left=[number]", 0, "Custom property name is already existed. ClassID: Name:Obj Property:Left"},
        {u"Speed=[number]\nSpeed=[bool]", 1,
         "Custom property name is already existed. ClassID: Name:Obj Property:Speed"},
        {u"Left,[integer]", 0, "Custom property name is already existed. ClassID: Name:Obj Property:Left"},
        // The line form does not test its own repeats: the first entry answers.
        {u"Speed,[integer]\nSpeed,[bool]", 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.definition));
        MessageLog messages;
        Owned<objprops_test::LevelOne> object(new objprops_test::LevelOne(u"Obj"));
        object->SetProperty(u"Customize", CNValue(c.definition));
        EXPECT_EQ(object->GetPropertyCount() - object->GetPropertyTableSize(), c.customCount);
        if (c.message) {
            EXPECT_EQ(messages.texts, std::vector<std::string>{c.message});
        } else {
            EXPECT_TRUE(messages.texts.empty());
        }
        if (c.customCount > 0) {
            const uint32_t type = object->FindPropertyInfo(u"Speed")->type;
            EXPECT_TRUE(type == PropType::kNumber || type == PropType::kInteger) << type;
        }
    }
    MessageLog messages;
    Owned<objprops_test::LevelOne> unnamed(new objprops_test::LevelOne(u""));
    unnamed->SetProperty(u"Customize", CNValue(u"Top=[number]"));
    EXPECT_EQ(messages.texts,
              std::vector<std::string>{"Custom property name is already existed. ClassID: Name:(empty) Property:Top"});
}

TEST(PanelObjectCustom, LineFormTypesOptionsAndLinks) {
    {
        RunObject run(u"Speed,[integer]\nSlow[PropertyPage:0],[integer]\nHidden[BindPage:0],[bool]\nWord,[nosuch]");
        const CNObject::PROPERTYINFO* speed = run.object->FindPropertyInfo(u"Speed");
        ASSERT_NE(speed, nullptr);
        EXPECT_EQ(speed->type, PropType::kInteger);
        EXPECT_EQ(speed->saved, 1u);
        EXPECT_EQ(TagText(run.object.get(), u"Speed"), "0");
        EXPECT_EQ(run.object->FindPropertyInfo(u"Slow")->saved, 0u);
        EXPECT_EQ(run.object->FindPropertyInfo(u"Hidden")->bindable, 0u);
        EXPECT_EQ(TagText(run.object.get(), u"Hidden"), "F");
        EXPECT_EQ(run.object->FindPropertyInfo(u"Word")->type, PropType::kString);
    }
    BindView view;
    Owned<NoticeObject> panel(new NoticeObject(u"Panel"));
    auto* one = objects_test::AddNew<BindObject>(panel.get(), u"Panel1");
    auto* two = objects_test::AddNew<BindObject>(panel.get(), u"Panel2");
    panel->AttachToView(nullptr, &view, true);
    one->SetProperty(u"Value", CNValue(1.0));
    two->SetProperty(u"Value", CNValue(2.0));
    panel->SetProperty(u"Customize", CNValue(u"Total, Panel1.Value ,Panel2 . Value,Alone"));
    const CNObject::PROPERTYINFO* info = panel->FindPropertyInfo(u"Total");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->type, PropType::kNumber);
    CNValue value;
    ASSERT_TRUE(panel->GetProperty(u"Total", value));
    EXPECT_EQ(value.GetNumber(0), 1.0);
    ASSERT_TRUE(panel->SetProperty(u"Total", CNValue(7.0)));
    EXPECT_EQ(one->values["Value"].GetNumber(0), 7.0);
    EXPECT_EQ(two->values["Value"].GetNumber(0), 7.0);
}

TEST(PanelObjectCustom, LinkToChildPropertyGetsSetsAndNotifies) {
    BindView view;
    Owned<NoticeObject> panel(new NoticeObject(u"Panel"));
    auto* child = objects_test::AddNew<BindObject>(panel.get(), u"Child1");
    panel->AttachToView(nullptr, &view, true);
    child->SetProperty(u"FillColor", CNValue(255.0));
    panel->SetProperty(u"Customize", CNValue(u"Lamp=Child1.FillColor\nGone=Nobody.FillColor"));

    const CNObject::PROPERTYINFO* lamp = panel->FindPropertyInfo(u"Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->type, PropType::kColor);
    EXPECT_EQ(lamp->attributes, 0x120u);
    EXPECT_EQ(lamp->bindable, 1u);

    CNValue value;
    ASSERT_TRUE(panel->GetProperty(u"Lamp", value));
    EXPECT_EQ(value.GetNumber(0), 255.0);
    ASSERT_TRUE(panel->SetProperty(u"Lamp", CNValue(65280.0)));
    EXPECT_EQ(child->values["FillColor"].GetNumber(0), 65280.0);

    // A link that does not resolve: success, value untouched, nothing set.
    CNValue untouched(u"keep");
    EXPECT_TRUE(panel->GetProperty(u"Gone", untouched));
    EXPECT_EQ(untouched.GetText(0).ToUtf8(), "keep");
    EXPECT_TRUE(panel->SetProperty(u"Gone", CNValue(1.0)));
    EXPECT_EQ(panel->FindPropertyInfo(u"Gone")->attributes, 0x20u);

    // The child's change notice reaches the linked property, once per notice.
    panel->notices.clear();
    child->NotifyCustomPropertyWatchers(u"FillColor");
    child->NotifyCustomPropertyWatchers(u"Value");
    EXPECT_EQ(panel->notices, std::vector<std::string>{"Lamp"});
    child->SetEnabledBindOutput(false);
    child->NotifyCustomPropertyWatchers(u"FillColor");
    EXPECT_EQ(panel->notices, std::vector<std::string>{"Lamp"});
}

TEST(PanelObjectCustom, OneNameLinksToTheObjectItself) {
    BindView view;
    Owned<objprops_test::LevelOne> object(new objprops_test::LevelOne(u"Obj"));
    object->AttachToView(nullptr, &view, true);
    object->SetRect({10, 10, 30, 30});
    object->SetProperty(u"Customize", CNValue(u"Size=Width\nLoop=Loop"));
    const CNObject::PROPERTYINFO* size = object->FindPropertyInfo(u"Size");
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->type, PropType::kInteger);
    EXPECT_EQ(size->attributes & 0x120u, 0x120u);
    ASSERT_TRUE(object->SetProperty(u"Size", CNValue(40.0)));
    EXPECT_EQ(object->GetRect().right, 50);
    CNValue value;
    ASSERT_TRUE(object->GetProperty(u"Size", value));
    EXPECT_EQ(value.GetNumber(0), 40.0);
    // A property linked to itself ends instead of recursing.
    CNValue loop(u"keep");
    EXPECT_TRUE(object->GetProperty(u"Loop", loop));
    EXPECT_TRUE(object->SetProperty(u"Loop", CNValue(1.0)));
    object->NotifyCustomPropertyWatchers(u"Loop");
}

TEST(PanelObjectCustom, SetConvertsByType) {
    RunObject run(u"Flags=[bool]\nSpeed=[number]\nCount=[integer]\nWords=[string]");
    BindObject* object = run.object.get();
    CNValue three = Numbers({0, 2, 0});
    three.SetQuality(CNValue::kQualityBad);
    three.SetTimestamp(1234);
    ASSERT_TRUE(object->SetProperty(u"Flags", three));
    CNValue value;
    ASSERT_TRUE(object->GetProperty(u"Flags", value));
    ASSERT_EQ(value.GetElementCount(), 3u);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_TRUE(value.IsBoolAt(i)) << i;
    EXPECT_EQ(value.GetBool(0), 0);
    EXPECT_NE(value.GetBool(1), 0);
    EXPECT_EQ(value.GetQuality(), CNValue::kQualityBad);
    EXPECT_EQ(value.GetTimestamp(), 0u);

    ASSERT_TRUE(object->SetProperty(u"Speed", CNValue(u"12.5")));
    ASSERT_TRUE(object->GetProperty(u"Speed", value));
    ASSERT_TRUE(value.IsNumberAt(0));
    EXPECT_EQ(value.GetNumber(0), 12.5);
    ASSERT_TRUE(object->SetProperty(u"Count", CNValue(2.7)));
    ASSERT_TRUE(object->GetProperty(u"Count", value));
    EXPECT_EQ(value.GetNumber(0), 2.7);  // no rounding

    // Other types keep a full copy, without the constant flag.
    CNValue constant(u"text");
    constant.SetKeywordFlag(true);
    constant.SetTimestamp(99);
    ASSERT_TRUE(object->SetProperty(u"Words", constant));
    ASSERT_TRUE(object->GetProperty(u"Words", value));
    EXPECT_EQ(value.GetText(0).ToUtf8(), "text");
    EXPECT_EQ(value.GetTimestamp(), 99u);
    EXPECT_FALSE(value.HasKeywordFlag());

    EXPECT_FALSE(object->SetProperty(u"Unknown", CNValue(1.0)));
    CNValue untouched(u"keep");
    EXPECT_FALSE(object->GetProperty(u"Unknown", untouched));
}

TEST(PanelObjectCustom, DesignModeKeepsTextsAndRegistersNothing) {
    objects_test::FakeView view;
    view.designMode = true;
    Owned<NoticeObject> panel(new NoticeObject(u"Panel"));
    auto* child = objects_test::AddNew<BindObject>(panel.get(), u"Child1");
    panel->AttachToView(nullptr, &view, true);
    panel->SetProperty(u"Customize", CNValue(u"Speed=[number]\nLamp=Child1.FillColor"));
    ASSERT_TRUE(panel->SetProperty(u"Speed", CNValue(5.0)));
    CNValue value;
    ASSERT_TRUE(panel->GetProperty(u"Speed", value));
    EXPECT_TRUE(value.IsStringAt(0));
    EXPECT_EQ(value.GetText(0).ToUtf8(), "5");
    EXPECT_EQ(TagText(panel.get(), u"Speed"), "5");
    EXPECT_NE(panel->FindPropertyInfo(u"Lamp"), nullptr);
    EXPECT_EQ(child->GetCustomPropertyWatcherCount(), 0);
}

TEST(PanelObjectCustom, TagPropertiesTakeTextsAndNotDefinedValues) {
    RunObject run(u"Alarm=[tag_in];NotDefined:#NOTDEF#\nLevel=[tag_in];NotDefined:5\nSpeed=[number]");
    BindObject* object = run.object.get();
    EXPECT_EQ(object->FindPropertyInfo(u"Alarm")->bindable, 0u);

    ASSERT_TRUE(object->SetTagProperty(u"Alarm", u""));
    CNValue value(u"old");
    ASSERT_TRUE(object->GetProperty(u"Alarm", value));
    EXPECT_TRUE(value.IsEmpty());
    EXPECT_EQ(value.GetQuality(), CNValue::kQualityGood);

    ASSERT_TRUE(object->SetTagProperty(u"Level", u""));
    ASSERT_TRUE(object->GetProperty(u"Level", value));
    EXPECT_EQ(value.GetNumber(0), 5.0);
    EXPECT_EQ(value.GetQuality(), CNValue::kQualityGood);

    ASSERT_TRUE(object->SetTagProperty(u"Level", u"Tag1"));
    EXPECT_EQ(TagText(object, u"Level"), "Tag1");
    ASSERT_TRUE(object->GetProperty(u"Level", value));
    EXPECT_TRUE(value.IsEmpty());
    EXPECT_EQ(object->GetScriptSection(u"Level").ToUtf8(), "IN:Tag1");

    EXPECT_FALSE(object->SetTagProperty(u"Speed", u"Tag1"));
    EXPECT_EQ(TagText(object, u"Speed"), "0");
    EXPECT_FALSE(object->SetTagProperty(u"Nothing", u"Tag1"));
    EXPECT_EQ(TagText(object, u"Nothing"), "<none>");
}

TEST(PanelObjectCustom, WriteThroughTagOutputs) {
    RunObject run(u"Out=[tag_out]\nBoth=[tag_inout]\nIn=[tag_in]\nSpare=[tag_out]");
    BindObject* object = run.object.get();
    object->BuildBindsRecursive();
    ASSERT_TRUE(object->SetTagProperty(u"Out", u"Tag1"));
    ASSERT_EQ(run.view.made.size(), 1u);
    FakeParser* parser = run.view.made[0];
    EXPECT_FALSE(parser->IsInput());

    EXPECT_TRUE(object->WriteProperty(u"Out", CNValue(5.0)));
    EXPECT_EQ(parser->writes, std::vector<std::string>{"5"});
    parser->writeOk = false;
    EXPECT_FALSE(object->WriteProperty(u"Out", CNValue(9.0)));
    CNValue value;
    ASSERT_TRUE(object->GetProperty(u"Out", value));
    EXPECT_EQ(value.GetNumber(0), 5.0);  // the old value is back

    // No bind: nothing changes. A tag_in property is set like any other.
    EXPECT_FALSE(object->WriteProperty(u"Spare", CNValue(3.0)));
    ASSERT_TRUE(object->GetProperty(u"Spare", value));
    EXPECT_TRUE(value.IsEmpty());
    EXPECT_TRUE(object->WriteProperty(u"In", CNValue(4.0)));
    ASSERT_TRUE(object->GetProperty(u"In", value));
    EXPECT_EQ(value.GetNumber(0), 4.0);

    // After the binds are released the parser is gone: no write through it.
    object->ReleaseBindsRecursive();
    EXPECT_FALSE(object->WriteProperty(u"Out", CNValue(6.0)));
}

TEST(PanelObjectCustom, SameTextTwiceChangesNothingAndNewTextKeepsTagTexts) {
    RunObject run(u"Alarm=[tag_in]\nSpeed=[number]");
    BindObject* object = run.object.get();
    ASSERT_TRUE(object->SetTagProperty(u"Alarm", u"Tag1"));
    ASSERT_TRUE(object->SetProperty(u"Speed", CNValue(5.0)));
    object->SetProperty(u"CustomProp", CNValue(u"Alarm=[tag_in]\nSpeed=[number]"));
    CNValue value;
    ASSERT_TRUE(object->GetProperty(u"Speed", value));
    EXPECT_EQ(value.GetNumber(0), 5.0);

    object->SetProperty(u"Customize", CNValue(u"Speed=[number]\nAlarm=[tag_in]\nOn,[bool]"));
    EXPECT_EQ(TagText(object, u"Alarm"), "Tag1");
    ASSERT_TRUE(object->GetProperty(u"Speed", value));
    EXPECT_TRUE(value.IsEmpty());  // values do not survive
    EXPECT_EQ(object->GetPropertyName(object->GetPropertyTableSize()), std::u16string_view(u"Speed"));

    // In the line form a type's default text replaces the handed-on text.
    object->SetProperty(u"Customize", CNValue(u"Alarm,[bool]"));
    EXPECT_EQ(TagText(object, u"Alarm"), "F");
    object->SetProperty(u"Customize", CNValue(u""));
    EXPECT_EQ(object->GetPropertyCount(), object->GetPropertyTableSize());
}

TEST(PanelObjectCustom, WatcherRecordsDoNotGrowWithLookUps) {
    BindView view;
    Owned<NoticeObject> panel(new NoticeObject(u"Panel"));
    auto* child = objects_test::AddNew<BindObject>(panel.get(), u"Child1");
    panel->AttachToView(nullptr, &view, true);
    panel->SetProperty(u"Customize", CNValue(u"Lamp=Child1.FillColor,Child1.Value\nSize=Width"));
    const int32_t index = panel->GetPropertyTableSize();
    for (int i = 0; i < 10000; ++i) {
        ASSERT_NE(panel->FindPropertyInfo(u"Lamp"), nullptr);
        ASSERT_NE(panel->GetPropertyInfo(index + 1), nullptr);
    }
    EXPECT_EQ(child->GetCustomPropertyWatcherCount(), 2);
    EXPECT_EQ(panel->GetCustomPropertyWatcherCount(), 1);
    panel->notices.clear();
    child->NotifyCustomPropertyWatchers(u"Value");
    EXPECT_EQ(panel->notices, std::vector<std::string>{"Lamp"});

    // A new definition takes the old records away and registers its own.
    panel->SetProperty(u"Customize", CNValue(u"Lamp=Child1.FillColor"));
    EXPECT_EQ(child->GetCustomPropertyWatcherCount(), 1);
    EXPECT_EQ(panel->GetCustomPropertyWatcherCount(), 0);
    panel->SetProperty(u"Customize", CNValue(u"Speed=[number]"));
    EXPECT_EQ(child->GetCustomPropertyWatcherCount(), 0);
}

TEST(PanelObjectCustom, WatchersNeverReachFreedObjects) {
    BindView view;
    // The watched child goes first; the watching parent's later look-ups and its end are safe.
    {
        Owned<NoticeObject> panel(new NoticeObject(u"Panel"));
        auto* child = objects_test::AddNew<BindObject>(panel.get(), u"Child1");
        panel->AttachToView(nullptr, &view, true);
        panel->SetProperty(u"Customize", CNValue(u"Lamp=Child1.FillColor"));
        ASSERT_EQ(child->GetCustomPropertyWatcherCount(), 1);
        panel->RemoveChild(child);
        panel->SetProperty(u"Customize", CNValue(u"Other=[number]"));
    }
    // The watching parent goes first while the child lives on.
    BindObject* survivor = nullptr;
    {
        Owned<NoticeObject> panel(new NoticeObject(u"Panel"));
        survivor = objects_test::AddNew<BindObject>(panel.get(), u"Child1");
        survivor->AddRef();
        panel->AttachToView(nullptr, &view, true);
        panel->SetProperty(u"Customize", CNValue(u"Lamp=Child1.FillColor"));
        ASSERT_EQ(survivor->GetCustomPropertyWatcherCount(), 1);
    }
    EXPECT_EQ(survivor->GetCustomPropertyWatcherCount(), 0);
    survivor->NotifyCustomPropertyWatchers(u"FillColor");
    survivor->Release();
}

}  // namespace

namespace {

// Answers the bind machinery with the object's tag-typed custom properties.
class TagCustomObject final : public BindObject {
public:
    using BindObject::BindObject;
    TagPropertyBind* GetTagPropertyBind(int32_t index) override { return GetCustomTagPropertyBind(index); }
};

TEST(PanelObjectCustom, TagPropertiesAreBoundWhenTheBindsAreBuilt) {
    BindView view;
    Owned<TagCustomObject> object(new TagCustomObject(u"Obj"));
    object->AttachToView(nullptr, &view, true);
    object->SetProperty(u"Customize",
                        CNValue(u"Speed=[number]\nOut=[tag_out]\nIn=[tag_in];NotDefined:7\nBoth=[tag_inout]"));
    ASSERT_TRUE(object->SetTagProperty(u"Out", u"Tag1"));
    ASSERT_TRUE(object->SetTagProperty(u"Both", u"Tag2"));
    object->BuildBindsRecursive();
    // Out and Both are bound in list order; In has no tag and takes its not-defined value.
    ASSERT_EQ(view.made.size(), 3u);
    EXPECT_EQ(view.made[0]->Text(), "Tag1");
    CNValue value;
    ASSERT_TRUE(object->GetProperty(u"In", value));
    EXPECT_EQ(value.GetNumber(0), 7.0);
    EXPECT_TRUE(object->WriteProperty(u"Out", CNValue(3.0)));
    EXPECT_EQ(view.made[0]->writes, std::vector<std::string>{"3"});
    object->ReleaseBindsRecursive();
    EXPECT_FALSE(object->WriteProperty(u"Out", CNValue(4.0)));
}

}  // namespace
