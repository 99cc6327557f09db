// An input bind's set whose setter builds the same property's bind again: the parser that gave
// the value is gone by the time the set returns, and the new one has delivered nothing yet.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <stdexcept>

#include "objbinds_test_support.h"

namespace {

using objbinds_test::BindObject;
using objbinds_test::BindView;
using objbinds_test::FakeParser;
using objbinds_test::FakeSuite;
using objects_test::Owned;

// Runs the hook once, from inside the first input set it sees.
class RebindingObject final : public BindObject {
public:
    using BindObject::BindObject;
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override {
        if (IsInputBinding() && onInputSet) {
            const std::function<void()> hook = std::move(onInputSet);
            onInputSet = nullptr;
            hook();
        }
        return BindObject::SetPropertyByName(name, value);
    }
    std::function<void()> onInputSet;
};

class BindsRebuild : public ::testing::Test {
protected:
    void SetUp() override {
        view.suite = &suite;
        view.root = object.get();
        object->AttachToView(nullptr, &view, true);
    }
    static FakeParser* In(CNPObject* owner, size_t i) {
        const std::span<CNBindScriptParser* const> inputs = owner->GetInputBinds();
        if (i >= inputs.size()) throw std::out_of_range("no input bind at that place");
        return static_cast<FakeParser*>(inputs[i]);
    }

    BindView view;
    FakeSuite suite;
    Owned<RebindingObject> object{new RebindingObject(u"Object")};
};

TEST_F(BindsRebuild, ASetterThatRebuildsTheBindLeavesTheNewParserWaitingForItsFirstValue) {
    struct Case {
        const char16_t* rebuilt;  // the property whose bind the setter builds again
        int32_t pendingAfter;
    };
    const Case cases[] = {
        {u"Value", 2},  // the one being set: its new parser has given nothing yet, nor Text
        {u"Text", 1},   // another: it waits again, the set one has given its value
    };
    for (const Case& c : cases) {
        Owned<RebindingObject> owner(new RebindingObject(u"Owner"));
        owner->AttachToView(nullptr, &view, true);
        owner->SetBindScript(u"[Value]IN:TagA[Text]IN:TagB");
        owner->BuildBindsRecursive();
        ASSERT_EQ(owner->GetPendingFirstInputCount(), 2);
        RebindingObject* self = owner.get();
        const platform::String rebuilt(c.rebuilt);
        owner->onInputSet = [self, rebuilt] {
            self->SetBind(rebuilt.view(), rebuilt == u"Value" ? u"IN:TagC" : u"IN:TagD", nullptr, nullptr);
        };
        In(owner.get(), 0)->Arrive(CNValue(5.0));
        owner->RefreshBindsRecursive(1, 100);
        EXPECT_EQ(owner->values["Value"].GetNumber(0), 5.0) << rebuilt.ToUtf8();
        EXPECT_EQ(owner->GetPendingFirstInputCount(), c.pendingAfter) << rebuilt.ToUtf8();
        for (CNBindScriptParser* parser : owner->GetInputBinds()) {
            // Only the parser that delivered has its first value.
            const bool delivered = parser->GetPropertyName() == u"Value" && rebuilt != u"Value";
            EXPECT_EQ(parser->HasFirstValue(), delivered) << platform::String(parser->GetPropertyName()).ToUtf8();
        }
    }
}

}  // namespace
