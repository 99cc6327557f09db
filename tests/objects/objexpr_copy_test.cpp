// Tests of the bulk copies by property name: CopyFrom, CopyObjectFrom, the "name:value" lists and
// the subtree copy CopyObj through the class registry.
#include <gtest/gtest.h>

#include <algorithm>

#include "objexpr_test_support.h"

namespace {

using objects_test::FakeView;
using objects_test::Owned;
using objexpr_test::CopyClasses;
using objexpr_test::CopyGroup;
using objexpr_test::CopyItem;
using objexpr_test::CopyOther;
using objexpr_test::Unregistered;
using objexpr_test::Utf8;

std::string Get(CNObject* object, std::u16string_view name) {
    CNValue value;
    if (!object->GetProperty(name, value)) return "<none>";
    return value.IsEmpty() ? "empty" : value.GetText(0).ToUtf8();
}

CNValue Texts(std::initializer_list<const char16_t*> texts) {
    CNValue value;
    value.SetArraySize(static_cast<uint32_t>(texts.size()));
    uint32_t i = 0;
    for (const char16_t* text : texts) value.SetStringAt(text, i++);
    return value;
}

// Fills every own row and a few common ones with recognisable values.
void Fill(CopyItem* object) {
    for (const char16_t* name : {u"Caption", u"Secret", u"Covert", u"Scratch", u"Transient"}) {
        object->SetProperty(name, CNValue((platform::String(u"src-") + name).view()));
    }
    object->SetProperty(u"Left", CNValue(12.0));
    object->SetProperty(u"Visible", CNValue(u"F"));
    object->SetProperty(u"Comment", CNValue(u"note"));
}

TEST(ObjexprCopy, CopyFromCopiesOnlyStoredCopyableRows) {
    Owned<CopyItem> source(new CopyItem(u"Source"));
    Owned<CopyItem> target(new CopyItem(u"Target"));
    Fill(source.get());
    target->sets.clear();
    ASSERT_TRUE(target->CopyFrom(source.get()));

    EXPECT_EQ(Get(target.get(), u"Caption"), "src-Caption");
    EXPECT_EQ(Get(target.get(), u"Left"), "12");
    EXPECT_EQ(Get(target.get(), u"Visible"), "F");
    EXPECT_EQ(Get(target.get(), u"Comment"), "note");
    // Not stored (saved 0) or flagged 0x1, 0x4, 0x10: never copied.
    EXPECT_EQ(target->texts.count("Secret"), 0u);
    EXPECT_EQ(target->texts.count("Covert"), 0u);
    EXPECT_EQ(target->texts.count("Scratch"), 0u);
    EXPECT_EQ(target->texts.count("Transient"), 0u);
    // Each copied row went through SetProperty (with its change notice), in table order.
    const auto set = [&](const char* name) {
        return std::find(target->sets.begin(), target->sets.end(), name) != target->sets.end();
    };
    for (const char* name : {"Name", "Comment", "Caption", "Left", "Width", "ToolTipText", "Customize"}) {
        EXPECT_TRUE(set(name)) << name;
    }
    for (const char* name : {"Secret", "Covert", "Scratch", "Transient", "CenterX", "MouseX", "StMouseL"}) {
        EXPECT_FALSE(set(name)) << name;
    }
    EXPECT_LT(std::find(target->sets.begin(), target->sets.end(), "Caption"),
              std::find(target->sets.begin(), target->sets.end(), "Left"));
    EXPECT_FALSE(target->CopyFrom(nullptr));
}

TEST(ObjexprCopy, CopyFromBetweenClassesTakesTheTargetsNamesTheSourceAnswers) {
    Owned<CopyItem> source(new CopyItem(u"Source"));
    Owned<CopyOther> target(new CopyOther(u"Target"));
    Fill(source.get());
    target->SetProperty(u"Remark", CNValue(u"kept"));
    ASSERT_TRUE(target->CopyFrom(source.get()));
    EXPECT_EQ(Get(target.get(), u"Caption"), "src-Caption");
    EXPECT_EQ(Get(target.get(), u"Remark"), "kept");  // the source has no Remark
    EXPECT_EQ(target->texts.size(), 2u);
}

TEST(ObjexprCopy, CopyFromLeavesCustomPropertyValuesAlone) {
    FakeView view;  // run mode: custom properties hold values
    Owned<CopyItem> source(new CopyItem(u"Source"));
    Owned<CopyItem> target(new CopyItem(u"Target"));
    source->AttachToView(nullptr, &view, false);
    target->AttachToView(nullptr, &view, false);
    for (CopyItem* o : {source.get(), target.get()})
        o->SetProperty(u"Customize", CNValue(u"Speed=[number]\nMood=[string]"));
    source->SetProperty(u"Speed", CNValue(5.0));
    source->SetProperty(u"Mood", CNValue(u"calm"));
    target->sets.clear();
    ASSERT_TRUE(target->CopyFrom(source.get()));
    EXPECT_EQ(Get(target.get(), u"Speed"), "empty");
    EXPECT_EQ(Get(target.get(), u"Mood"), "empty");
    // Exactly the class-table rows were set.
    EXPECT_FALSE(target->sets.empty());
    for (const std::string& name : target->sets) {
        EXPECT_NE(target->FindClassPropertyInfo(platform::String::FromUtf8(name).view()), nullptr) << name;
    }
}

TEST(ObjexprCopy, CopyObjectFromTakesNameDefinitionCustomValuesAndScripts) {
    FakeView view;
    Owned<CopyItem> source(new CopyItem(u"Source"));
    source->AttachToView(nullptr, &view, false);
    Fill(source.get());
    source->SetProperty(u"Customize",
                        CNValue(u"[Property]\nSpeed=[number]\nQuiet=[number];ShowProperty:0\nAlarm=[tag_in]"));
    source->SetProperty(u"Speed", CNValue(5.0));
    source->SetProperty(u"Quiet", CNValue(6.0));
    ASSERT_TRUE(source->SetTagProperty(u"Alarm", u"Plant.Alarm1"));
    source->SetBindScript(u"[Caption]\nT1");
    source->SetEventScript(u"function OnInitialize() {}");

    struct Case {
        const char* label;
        const char16_t* newName;  // null: none given
        const char* name;
    };
    for (const Case& c : {Case{"source's name", nullptr, "Source"}, Case{"new name", u"Copy1", "Copy1"}}) {
        SCOPED_TRACE(c.label);
        Owned<CopyItem> copy(new CopyItem(u"Fresh"));
        copy->AttachToView(nullptr, &view, false);
        const platform::String newName(c.newName ? c.newName : u"");
        ASSERT_TRUE(copy->CopyObjectFrom(source.get(), c.newName ? &newName : nullptr));
        EXPECT_EQ(copy->GetName().ToUtf8(), c.name);
        EXPECT_EQ(copy->GetCustomPropertyText().ToUtf8(), source->GetCustomPropertyText().ToUtf8());
        EXPECT_EQ(Get(copy.get(), u"Caption"), "src-Caption");
        EXPECT_EQ(Get(copy.get(), u"Left"), "12");
        EXPECT_EQ(copy->texts.count("Secret") + copy->texts.count("Transient"), 0u);
        EXPECT_EQ(Get(copy.get(), u"Speed"), "5");
        EXPECT_EQ(Get(copy.get(), u"Quiet"), "empty");  // hidden: not copied
        // A tag property receives its source's tag text as a string value.
        CNValue alarm;
        ASSERT_TRUE(copy->GetProperty(u"Alarm", alarm));
        EXPECT_EQ(Utf8(alarm.GetTypeName(0)), "string");
        EXPECT_EQ(alarm.GetText(0).ToUtf8(), "Plant.Alarm1");
        EXPECT_EQ(copy->GetBindScript().ToUtf8(), source->GetBindScript().ToUtf8());
        EXPECT_EQ(copy->GetEventScript().ToUtf8(), "function OnInitialize() {}");
    }
}

TEST(ObjexprCopy, PropertyListsSplitAtTheFirstColon) {
    struct Case {
        const char* label;
        CNValue list;
        bool result;
        const char* left;
        const char* caption;
    };
    const std::vector<Case> cases = {
        {"unnamed items ignored", Texts({u"Left:10", u"no colon", u":7"}), true, "10", ""},
        {"an unknown name fails, the rest still set", Texts({u"Nope:1", u"Left:3"}), false, "3", ""},
        {"only the first colon splits", Texts({u"Caption:a:b"}), true, "0", "a:b"},
        {"a number element", CNValue(5.0), true, "0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Owned<CopyItem> object(new CopyItem(u"Obj"));
        EXPECT_EQ(object->SetPropertiesFromList(&c.list), c.result);
        EXPECT_EQ(Get(object.get(), u"Left"), c.left);
        EXPECT_EQ(Get(object.get(), u"Caption"), c.caption);
    }
    Owned<CopyItem> object(new CopyItem(u"Obj"));
    EXPECT_TRUE(object->SetPropertiesFromList(nullptr));
    const CNValue hide = Texts({u"Visible:F"});
    EXPECT_TRUE(object->SetPropertiesFromList(&hide));
    EXPECT_EQ(object->GetFlags() & CNPObject::kFlagVisible, 0u);
}

TEST(ObjexprCopy, PropertiesFromTextTakesTheLastArgument) {
    Owned<CopyItem> object(new CopyItem(u"Obj"));
    CNValue other(u"Caption:other");
    CNValue list = Texts({u"Caption:first", u"Nope:1"});
    CNValue::ArgumentList stack{&other, &list};
    EXPECT_TRUE(object->SetPropertiesFromText(stack, 0));  // true although Nope was refused
    EXPECT_EQ(Get(object.get(), u"Caption"), "first");
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack.front(), &other);
    CNValue::ArgumentList empty;
    EXPECT_TRUE(object->SetPropertiesFromText(empty, 0));
}

TEST(ObjexprCopy, CopyObjOfAGroupGivesTheSameClassesAndNamesAndNoParent) {
    CopyClasses classes;
    FakeView view;
    Owned<CopyItem> form(new CopyItem(u"Form"));
    auto* group = objects_test::AddNew<CopyGroup>(form.get(), u"Group1");
    auto* first = objects_test::AddNew<CopyItem>(group, u"Item1");
    objects_test::AddNew<CopyOther>(group, u"Other1");
    form->AttachToView(nullptr, &view, true);
    first->SetProperty(u"Caption", CNValue(u"hello"));
    group->SetEventScript(u"function OnInitialize() {}");

    Owned<CNPObject> copy(CNPObject::CopyObj(nullptr, group, nullptr, &view, nullptr));
    ASSERT_NE(copy.get(), nullptr);
    EXPECT_NE(copy.get(), group);
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_EQ(copy->GetClassName().ToUtf8(), "ObjexprGroup");
    EXPECT_EQ(copy->GetName().ToUtf8(), "Group1");
    EXPECT_EQ(copy->GetEventScript().ToUtf8(), "function OnInitialize() {}");
    EXPECT_EQ(copy->GetView(), &view);
    ASSERT_EQ(copy->GetChildCount(), 2);
    const char* classIds[] = {"ObjexprItem", "ObjexprOther"};
    const char* names[] = {"Item1", "Other1"};
    for (int32_t i = 0; i < 2; ++i) {
        auto* child = CNPObject::FromObject(copy->GetChild(i));
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->GetClassName().ToUtf8(), classIds[i]);
        EXPECT_EQ(child->GetName().ToUtf8(), names[i]);
        EXPECT_EQ(child->GetParent(), copy.get());
        EXPECT_EQ(child->GetView(), &view);
    }
    EXPECT_EQ(Get(copy->GetChild(0), u"Caption"), "hello");
    // The source is untouched.
    EXPECT_EQ(group->GetParent(), form.get());
    EXPECT_EQ(group->GetChildCount(), 2);
}

TEST(ObjexprCopy, CopyObjWithAParentAndANewName) {
    CopyClasses classes;
    FakeView view;
    Owned<CopyItem> form(new CopyItem(u"Form"));
    auto* source = objects_test::AddNew<CopyItem>(form.get(), u"Item1");
    const platform::String newName(u"Item2");
    CNPObject* copy = CNPObject::CopyObj(form.get(), source, nullptr, &view, &newName);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetParent(), form.get());
    EXPECT_EQ(form->GetChildCount(), 2);
    EXPECT_EQ(form->GetChild(1), copy);
    EXPECT_EQ(copy->GetName().ToUtf8(), "Item2");
}

TEST(ObjexprCopy, CopyObjIntoItsOwnSourceCopiesTheOldChildrenOnly) {
    CopyClasses classes;
    FakeView view;
    Owned<CopyGroup> group(new CopyGroup(u"Group1"));
    objects_test::AddNew<CopyItem>(group.get(), u"Item1");
    CNPObject* copy = CNPObject::CopyObj(group.get(), group.get(), nullptr, &view, nullptr);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(group->GetChildCount(), 2);
    EXPECT_EQ(group->GetChild(1), copy);
    ASSERT_EQ(copy->GetChildCount(), 1);
    EXPECT_EQ(copy->GetChild(0)->GetName().ToUtf8(), "Item1");
}

TEST(ObjexprCopy, ChildrenThatCannotBeMadeAreLeftOut) {
    CopyClasses classes;
    FakeView view;
    Owned<CopyGroup> group(new CopyGroup(u"Group1"));
    objects_test::AddNew<Unregistered>(group.get(), u"Odd");
    objects_test::AddNew<CopyItem>(group.get(), u"Item1");

    Owned<CNPObject> copy(CNPObject::CopyObj(nullptr, group.get(), nullptr, &view, nullptr));
    ASSERT_NE(copy.get(), nullptr);
    ASSERT_EQ(copy->GetChildCount(), 1);
    EXPECT_EQ(copy->GetChild(0)->GetName().ToUtf8(), "Item1");

    // The whole copy fails for a source the registry cannot make, and for none.
    EXPECT_EQ(CNPObject::CopyObj(nullptr, group->GetChild(0), nullptr, &view, nullptr), nullptr);
    EXPECT_EQ(CNPObject::CopyObj(nullptr, nullptr, nullptr, &view, nullptr), nullptr);
}

}  // namespace
