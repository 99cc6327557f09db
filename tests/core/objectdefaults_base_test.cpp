// What a bare root-class object is and answers before any subclass fills the table: its
// construction state and every placeholder operation's answer.
#include <gtest/gtest.h>

#include "core/object.h"

namespace {

// The root class with nothing of its own.
class BareObject final : public CNObject {
public:
    void Destroy() override { delete this; }
};

struct Held {
    BareObject* object = new BareObject();
    ~Held() { object->Release(); }
    BareObject* operator->() const { return object; }
};

TEST(ObjectDefaults, ConstructionLeavesAnUnnamedDetachedObjectWithOneReference) {
    Held held;
    EXPECT_EQ(held->GetRefCount(), 1);
    EXPECT_EQ(held->IsRemoved(), 0);
    EXPECT_TRUE(held->GetName().IsEmpty());
    EXPECT_TRUE(held->GetClassName().IsEmpty());
    EXPECT_EQ(held->GetChildCount(), 0);
    EXPECT_EQ(held->GetParent(), nullptr);
    EXPECT_TRUE(held->GetEventScript().IsEmpty());
    EXPECT_TRUE(held->GetBindScript().IsEmpty());
}

TEST(ObjectDefaults, PlaceholdersAnswerNothingHandledExceptEventsAndScriptRegistration) {
    Held held;
    BareObject& o = *held.object;
    CNValue value(u"untouched");
    platform::String text(u"untouched");
    CNValue::ArgumentList arguments;
    int32_t named = 7;
    const char16_t* parameters = u"untouched";

    const struct {
        const char* operation;
        bool answer;
        bool expected;
    } cases[] = {
        {"RegisterScript", o.RegisterScript(), true},
        {"IsIndexPathRoot", o.IsIndexPathRoot(), false},
        {"SetProperty", o.SetProperty(u"Name", value), false},
        {"SetPropertiesFromList", o.SetPropertiesFromList(&value), false},
        {"GetProperty", o.GetProperty(u"Name", value), false},
        {"GetDefaultProperty", o.GetDefaultProperty(u"Name", value), false},
        {"GetTagProperty", o.GetTagProperty(u"Name", text), false},
        {"ReadProperty", o.ReadProperty(u"Name", value), false},
        {"WriteProperty", o.WriteProperty(u"Name", value), false},
        {"ResetProperty", o.ResetProperty(u"Name"), false},
        {"AddToNameSet", o.AddToNameSet(u"Text"), false},
        {"RemoveFromNameSet", o.RemoveFromNameSet(u"Text"), false},
        {"IsInNameSet", o.IsInNameSet(u"Text"), false},
        {"CallMethod", o.CallMethod(u"Any", arguments, value), false},
        {"SetPropertiesFromText", o.SetPropertiesFromText(arguments, 0), false},
        {"FindNamedValue", o.FindNamedValue(u"Any", named), false},
        // An event on a bare object counts as handled; nothing runs.
        {"CallEvent", o.CallEvent(u"OnInitialize", {&value}), true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.answer, c.expected) << c.operation;

    EXPECT_EQ(o.GetScript(), nullptr);
    EXPECT_EQ(o.GetPropertyCount(), 0);
    EXPECT_EQ(o.GetPropertyName(0), nullptr);
    EXPECT_EQ(o.GetPropertyInfo(0), nullptr);
    EXPECT_EQ(o.FindPropertyInfo(u"Name"), nullptr);
    EXPECT_EQ(o.GetNamedValueCount(), 0);
    EXPECT_EQ(o.GetNamedValueName(0), nullptr);
    EXPECT_EQ(o.GetEventCount(), 0);
    EXPECT_EQ(o.GetEventName(0), nullptr);
    EXPECT_EQ(o.FindEventInfo(u"OnInitialize", &parameters), nullptr);
    EXPECT_EQ(o.FindEventIndex(u"OnInitialize"), -1);
    // The refusals left every output alone, and the name set was not made.
    EXPECT_EQ(value.GetText(), u"untouched");
    EXPECT_EQ(text, u"untouched");
    EXPECT_EQ(named, 7);
    EXPECT_EQ(std::u16string_view(parameters), u"untouched");
    EXPECT_FALSE(o.IsInNameSet(u"Text"));
}

}  // namespace
