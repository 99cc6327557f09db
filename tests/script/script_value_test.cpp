// The write-back values: an element selection writes into its variable's elements (or the whole
// variable when it kept no index values), a property value sets its owner's property once and
// keeps the owner alive, and the property read that makes one declines what it cannot read.
#include "script/script_value.h"

#include <gtest/gtest.h>

#include "executer_test_support.h"

namespace {

using exec_test::FakeObject;

std::string Literal(const CNValue& v) { return v.ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8(); }

CNValue* Number(double d) { return new CNValue(d); }

TEST(ScriptValue, SelectionWritesIntoTheSelectedElements) {
    CNValue target;
    target.ParseLiteral(u"c(1,2,3,4)", CNValue::LiteralEscape::Plain);
    CNValue::ArgumentList arguments{Number(2)};

    auto* selection = new CNSValue();
    ASSERT_TRUE(selection->Select(&target, arguments));
    EXPECT_EQ(selection->GetIndexCount(), 1);
    EXPECT_EQ(Literal(*selection), "3");
    selection->SetNumber(30);
    EXPECT_EQ(Literal(target), "c(1,2,3,4)") << "nothing reaches the target before the write-back";
    selection->WriteBack();
    EXPECT_EQ(Literal(target), "c(1,2,30,4)");
    selection->Release();
    for (CNValue* v : arguments) v->Release();
}

TEST(ScriptValue, SelectionWithoutIndexValuesWritesTheWholeTarget) {
    CNValue target;
    target.ParseLiteral(u"c(1,2)", CNValue::LiteralEscape::Plain);
    CNValue* empty = new CNValue();
    CNValue::ArgumentList arguments{empty};

    auto* selection = new CNSValue();
    EXPECT_FALSE(selection->Select(&target, arguments));
    EXPECT_EQ(selection->GetIndexCount(), 1);
    EXPECT_FALSE(selection->HasIndexValues());
    selection->SetNumber(7);
    selection->WriteBack();
    EXPECT_EQ(Literal(target), "7");
    selection->Release();
    empty->Release();

    // Never selected: no index count, the write-back goes nowhere.
    auto* unused = new CNSValue();
    unused->SetNumber(1);
    unused->WriteBack();
    EXPECT_EQ(unused->GetIndexCount(), -1);
    unused->Release();
}

TEST(ScriptValue, PropertyValueSetsItsOwnerOnceAndKeepsItAlive) {
    std::vector<std::string> log;
    auto* owner = new FakeObject(u"owner", &log);
    owner->AddProperty(u"Caption", CNValue(u"old"));
    CNValue holder;
    holder.SetObject(owner);

    CNPropertyValue* property = GetObjectProperty(holder, u"Caption");
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(Literal(*property), "\"old\"");
    EXPECT_EQ(property->GetOwner(), owner);

    owner->Release();  // deleted meanwhile by a script: the property value still holds it
    EXPECT_TRUE(log.empty());
    property->SetString(u"new");
    EXPECT_TRUE(property->Store());
    EXPECT_EQ(owner->SetCalls("Caption"), 1);
    EXPECT_EQ(owner->Property(u"Caption").GetText(0).ToUtf8(), "new");
    property->Release();
    EXPECT_EQ(log, (std::vector<std::string>{"destroyed:owner"}));
}

TEST(ScriptValue, PropertyReadsThatDecline) {
    auto* owner = new FakeObject(u"owner");
    CNValue holder;
    holder.SetObject(owner);
    EXPECT_EQ(GetObjectProperty(holder, u"Missing"), nullptr) << "no such property";
    EXPECT_EQ(GetObjectProperty(CNValue(5.0), u"Caption"), nullptr) << "no object";
    EXPECT_EQ(GetObjectProperty(CNValue(), u"Caption"), nullptr) << "no element";
    owner->Release();
    EXPECT_EQ(GetObjectProperty(holder, u"Caption"), nullptr) << "the object is gone";

    // A member of an external element: the hook declines, nothing is stored.
    auto* external = new CNPropertyValue(static_cast<void*>(&holder), platform::String(u"Text"));
    EXPECT_TRUE(external->IsExternal());
    EXPECT_FALSE(external->Store());
    external->Release();

    // A property value without owner stores nothing.
    auto* orphan = new CNPropertyValue(static_cast<CNObject*>(nullptr), u"Text");
    EXPECT_FALSE(orphan->Store());
    orphan->Release();
}

}  // namespace
