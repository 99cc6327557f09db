// The write-back values: an element selection writes into its variable's elements (or the whole
// variable when it kept no index values), a property value sets its owner's property once and
// keeps the owner alive, and the property read that makes one declines what it cannot read.
#include "script/script_value.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// One selection and its write-back of the number 30: what was read and the target afterwards.
// The indexes as numbers take the one-element path; as texts of the same numbers they go
// through the general index lists, so both must agree.
struct SelectionOutcome {
    std::string read;
    std::string written;
    bool operator==(const SelectionOutcome&) const = default;
};

SelectionOutcome SelectAndWrite(const char16_t* target, const std::vector<double>& positions, bool asText,
                                const char16_t* reshapedTo) {
    CNValue value;
    value.ParseLiteral(target, CNValue::LiteralEscape::Plain);
    CNValue::ArgumentList arguments;
    for (double p : positions) {
        CNValue* index = asText ? new CNValue(platform::String::FromUtf8(std::to_string(p)).view()) : Number(p);
        arguments.push_front(index);  // the first argument at the back
    }
    auto* selection = new CNSValue();
    selection->Select(&value, arguments);
    SelectionOutcome out{Literal(*selection), {}};
    if (reshapedTo) value.ParseLiteral(reshapedTo, CNValue::LiteralEscape::Plain);
    selection->SetNumber(30);
    selection->WriteBack();
    out.written = Literal(value);
    selection->Release();
    for (CNValue* v : arguments) v->Release();
    return out;
}

TEST(ScriptValue, OneNumberPerDimensionSelectsAsTheIndexLists) {
    struct Case {
        const char* name;
        const char16_t* target;
        std::vector<double> positions;
        const char16_t* reshapedTo;
        SelectionOutcome expected;
    };
    const Case cases[] = {
        {"one dimension", u"c(1,2,3,4)", {2}, nullptr, {"3", "c(1,2,30,4)"}},
        {"fraction truncated", u"c(1,2,3,4)", {1.75}, nullptr, {"2", "c(1,30,3,4)"}},
        {"outside reads none, writes nothing", u"c(1,2,3)", {3}, nullptr, {"#N/A#", "c(1,2,3)"}},
        {"negative counts as 0", u"c(1,2,3)", {-1}, nullptr, {"1", "c(30,2,3)"}},
        {"two dimensions", u"c(c(1,2,3),c(4,5,6))", {1, 2}, nullptr, {"6", "c(c(1,2,3),c(4,5,30))"}},
        {"more indexes than dimensions", u"c(1,2,3)", {1, 7}, nullptr, {"2", "c(1,30,3)"}},
        {"fewer indexes: a whole row", u"c(c(1,2),c(3,4))", {1}, nullptr, {"c(3,4)", "c(c(1,2),c(30,30))"}},
        {"scalar", u"5", {0}, nullptr, {"5", "30"}},
        {"empty target", u"#NOTHING#", {0}, nullptr, {"#N/A#", "#NOTHING#"}},
        {"reshaped to more dimensions", u"c(1,2,3)", {1}, u"c(c(1,2),c(3,4))", {"2", "c(c(1,2),c(30,30))"}},
        {"reshaped shorter", u"c(1,2,3)", {2}, u"c(1,2)", {"3", "c(1,2)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SelectionOutcome byNumber = SelectAndWrite(c.target, c.positions, false, c.reshapedTo);
        EXPECT_EQ(byNumber.read, c.expected.read);
        EXPECT_EQ(byNumber.written, c.expected.written);
        EXPECT_EQ(byNumber, SelectAndWrite(c.target, c.positions, true, c.reshapedTo));
    }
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
