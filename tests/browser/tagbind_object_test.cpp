// The tag bind object against a real suite of memory tags, the real bind parsers and a real form:
// adding and removing entries through its script methods, starting and stopping, and the input
// pass that writes computed values to the target tags.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "binds_test_support.h"
#include "browser/binds/tag_bind.h"
#include "tags/tag.h"

namespace {

using binds_test::BindsFixture;
using binds_test::Utf8;

// The browser view as the tag bind object sees it: parsers and the suite.
class TagView : public binds_test::BindView {
public:
    TagView(browser::BindConnectionPoint& point, objects::TagServerInterface* suite)
        : BindView(point), m_suite(suite) {}
    objects::TagServerInterface* GetTagServer() override { return m_suite; }

private:
    objects::TagServerInterface* m_suite;
};

// Builds script arguments in script order (the list keeps the first at the back).
class Args {
public:
    Args&& Add(CNValue value) {
        m_values.push_back(std::make_unique<CNValue>(std::move(value)));
        m_list.push_front(m_values.back().get());
        return std::move(*this);
    }
    Args&& AddArray(std::vector<std::u16string> texts) {
        CNValue value;
        value.SetArraySize(static_cast<uint32_t>(texts.size()));
        for (uint32_t i = 0; i < texts.size(); ++i) value.SetStringAt(texts[i], i);
        return Add(std::move(value));
    }
    CNValue::ArgumentList& List() { return m_list; }

private:
    std::vector<std::unique_ptr<CNValue>> m_values;
    CNValue::ArgumentList m_list;
};

class TagBindObject : public BindsFixture {
protected:
    TagBindObject() {
        StartSuite();
        m_bind = new CNPTagBind();
        m_form->AddChild(m_bind);
        m_bind->AttachToView(nullptr, &m_tagView, false);
    }
    ~TagBindObject() override { m_bind->DelAllTagBind(); }

    // Runs a method; "<unhandled>" when the object does not answer it, else the result's text
    // (the engine hands the result in as true).
    std::string Call(std::u16string_view method, Args&& args = Args()) {
        CNValue result;
        result.SetBool(1);
        if (!m_bind->CallMethod(method, args.List(), result)) return "<unhandled>";
        return Utf8(result.GetTextOrEmpty(0));
    }
    // One refresh tick: the suite's dispatch, then the object's input pass.
    void Refresh() {
        m_suite.DispatchChanges();
        m_bind->OnRefreshBinds(1);
    }
    size_t Subscribers(std::u16string_view tagName) {
        CNPTag* tag = m_suite.GetTag(tagName, 0, &m_quiet);
        const size_t count = tag ? tag->GetSubscriberCount() - 1 : 0;
        if (tag) m_suite.Unsubscribe(tag, &m_quiet);
        return count;
    }

    TagView m_tagView{m_point, &m_suite};
    CNPTagBind* m_bind = nullptr;
};

TEST_F(TagBindObject, AddTagBindPairsNamesWithTextsAndRefusesBadEntries) {
    struct Case {
        const char* what;
        std::vector<std::u16string> names;
        std::vector<std::u16string> texts;
        const char* result;
        std::vector<std::string> entries;
    };
    const std::vector<Case> cases = {
        {"three names share one text", {u"$D11", u"$D12", u"$D13"}, {u"$D1 + 1"}, "T", {"$D11", "$D12", "$D13"}},
        {"one name takes the first text", {u"$D11"}, {u"$D1", u"$D2", u"$D3"}, "T", {"$D11"}},
        {"texts repeat from the first", {u"$D11", u"$D12", u"$D13"}, {u"$D1", u"$D2"}, "T", {"$D11", "$D12", "$D13"}},
        {"a repeated name keeps the first", {u"$D11", u"$D11"}, {u"$D1", u"$D2"}, "F", {"$D11"}},
        {"a text that does not compile", {u"$D11", u"$D12"}, {u"a, b", u"$D2"}, "F", {"$D12"}},
        {"an empty name", {u"", u"$D12"}, {u"$D1"}, "F", {"$D12"}},
        {"an empty text", {u"$D11"}, {u""}, "F", {}},
        {"no texts at all", {u"$D11"}, {}, "F", {}},
        {"no names at all", {}, {u"$D1"}, "T", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_bind->DelAllTagBind();
        EXPECT_EQ(Call(u"AddTagBind", Args().AddArray(c.names).AddArray(c.texts)), c.result);
        std::vector<std::string> entries;
        for (size_t i = 0; i < m_bind->GetTagBindCount(); ++i) entries.push_back(Utf8(m_bind->GetTagBindName(i)));
        EXPECT_EQ(entries, c.entries);
    }

    // A single value on each side is one pair.
    m_bind->DelAllTagBind();
    EXPECT_EQ(Call(u"AddTagBind", Args().Add(CNValue(u"$D11")).Add(CNValue(u"$D1 * 2"))), "T");
    EXPECT_EQ(m_bind->GetTagBindCount(), 1u);
}

TEST_F(TagBindObject, OneNameWithSeveralTextsComputesFromTheFirstText) {
    ASSERT_EQ(Call(u"AddTagBind", Args().Add(CNValue(u"$D11")).AddArray({u"$D1 + 1", u"$D1 + 100"})), "T");
    m_bind->StartTagBind();
    SetTag(u"$D1", CNValue(4.0));
    Refresh();
    EXPECT_EQ(TagText(u"$D11"), "5");
}

TEST_F(TagBindObject, OnlyAStartedObjectWritesAndHoldsTags) {
    ASSERT_EQ(m_bind->AddTagBind(u"$D11", u"$D1 + 1"), 1);
    SetTag(u"$D11", CNValue(0.0));
    SetTag(u"$D1", CNValue(1.0));
    Refresh();
    EXPECT_EQ(TagText(u"$D11"), "0");  // not started: nothing written
    EXPECT_EQ(Subscribers(u"$D1"), 0u);
    EXPECT_EQ(Subscribers(u"$D11"), 0u);

    m_bind->StartTagBind();
    EXPECT_TRUE(m_bind->HasTarget(0));
    EXPECT_EQ(Subscribers(u"$D1"), 1u);
    EXPECT_EQ(Subscribers(u"$D11"), 1u);
    Refresh();
    // The first value after the start counts as a change.
    EXPECT_EQ(TagText(u"$D11"), "2");
    SetTag(u"$D1", CNValue(7.0));
    Refresh();
    EXPECT_EQ(TagText(u"$D11"), "8");

    m_bind->StopTagBind();
    EXPECT_FALSE(m_bind->HasTarget(0));
    EXPECT_EQ(Subscribers(u"$D1"), 0u);
    EXPECT_EQ(Subscribers(u"$D11"), 0u);
    SetTag(u"$D1", CNValue(20.0));
    Refresh();
    EXPECT_EQ(TagText(u"$D11"), "8");
    EXPECT_EQ(m_bind->GetTagBindCount(), 1u);  // stopping keeps the entries
}

TEST_F(TagBindObject, EntriesAddedWhileStartedStartAtOnceAndTargetsAreNeverRead) {
    m_bind->StartTagBind();
    ASSERT_EQ(m_bind->AddTagBind(u"$D12", u"$D2 * 10"), 1);
    ASSERT_EQ(m_bind->AddTagBind(u"$D13", u"3"), 1);  // reads no tag
    EXPECT_EQ(Subscribers(u"$D2"), 1u);
    SetTag(u"$D13", CNValue(-1.0));
    SetTag(u"$D2", CNValue(2.0));
    Refresh();
    EXPECT_EQ(TagText(u"$D12"), "20");
    EXPECT_EQ(TagText(u"$D13"), "-1");  // an expression without inputs never writes
    // A write from elsewhere to a target is not taken back by the object.
    SetTag(u"$D12", CNValue(99.0));
    Refresh();
    EXPECT_EQ(TagText(u"$D12"), "99");
}

TEST_F(TagBindObject, ATargetTheSuiteRefusesLeavesTheEntryWithoutTarget) {
    ASSERT_EQ(m_bind->AddTagBind(u"$D99999", u"$D1"), 1);
    m_bind->StartTagBind();
    EXPECT_FALSE(m_bind->HasTarget(0));
    SetTag(u"$D1", CNValue(1.0));
    Refresh();  // evaluates, has nowhere to write
    EXPECT_EQ(m_bind->GetTagBindCount(), 1u);
}

TEST_F(TagBindObject, DeletingEntriesStopsThemAndReleasesTheirTags) {
    m_bind->StartTagBind();
    ASSERT_EQ(Call(u"AddTagBind", Args().AddArray({u"$D11", u"$D12", u"$D13"}).AddArray({u"$D1", u"$D2", u"$D3"})),
              "T");
    EXPECT_EQ(Call(u"DelTagBind", Args().Add(CNValue(u"$D12"))), "T");
    EXPECT_EQ(m_bind->GetTagBindCount(), 2u);
    EXPECT_EQ(Subscribers(u"$D2"), 0u);
    EXPECT_EQ(Subscribers(u"$D12"), 0u);
    EXPECT_EQ(Call(u"DelTagBind", Args().Add(CNValue(u"$d11"))), "T");  // names are case-sensitive
    EXPECT_EQ(m_bind->GetTagBindCount(), 2u);
    EXPECT_EQ(Call(u"DelTagBind", Args().AddArray({u"$D11", u"$D13", u"$NoSuch"})), "T");
    EXPECT_EQ(m_bind->GetTagBindCount(), 0u);
    EXPECT_EQ(Subscribers(u"$D1"), 0u);
    EXPECT_EQ(Subscribers(u"$D13"), 0u);
    EXPECT_TRUE(m_bind->IsStarted());  // deleting keeps the started flag

    // An empty first element deletes every entry.
    for (CNValue empty : {CNValue(u""), CNValue()}) {
        ASSERT_EQ(Call(u"AddTagBind", Args().AddArray({u"$D11", u"$D12"}).Add(CNValue(u"$D1"))), "T");
        EXPECT_EQ(Call(u"DelTagBind", Args().Add(empty)), "T");
        EXPECT_EQ(m_bind->GetTagBindCount(), 0u);
    }
    ASSERT_EQ(m_bind->AddTagBind(u"$D11", u"$D1"), 1);
    EXPECT_EQ(Call(u"DelAllTagBind", Args().Add(CNValue(0.0))), "T");
    EXPECT_EQ(m_bind->GetTagBindCount(), 0u);
    EXPECT_EQ(Subscribers(u"$D11"), 0u);
}

TEST_F(TagBindObject, MethodsAnswerOnlyTheirArgumentCountsAndExactNames) {
    ASSERT_EQ(m_bind->AddTagBind(u"$D11", u"$D1"), 1);
    struct Case {
        const char16_t* method;
        int arguments;
        const char* answer;
    };
    const Case cases[] = {
        {u"AddTagBind", 0, "<unhandled>"},    {u"AddTagBind", 1, "<unhandled>"},
        {u"AddTagBind", 3, "<unhandled>"},    {u"DelTagBind", 0, "<unhandled>"},
        {u"DelTagBind", 2, "<unhandled>"},    {u"DelAllTagBind", 0, "<unhandled>"},
        {u"DelAllTagBind", 2, "<unhandled>"}, {u"GetTagBindCount", 0, "1"},
        {u"GetTagBindCount", 2, "1"},         {u"gettagbindcount", 0, "<unhandled>"},
        {u"NoSuchMethod", 0, "<unhandled>"},
    };
    for (const Case& c : cases) {
        Args args;
        for (int i = 0; i < c.arguments; ++i) args.Add(CNValue(u"$D77"));
        EXPECT_EQ(Call(c.method, std::move(args)), c.answer) << Utf8(platform::String(c.method)) << " " << c.arguments;
    }
    EXPECT_EQ(m_bind->GetTagBindCount(), 1u);  // nothing unhandled touched the entries

    // Start and stop take any arguments; the count is the same in both states.
    EXPECT_EQ(Call(u"StartTagBind", Args().Add(CNValue(1.0))), "T");
    EXPECT_TRUE(m_bind->IsStarted());
    EXPECT_EQ(Call(u"GetTagBindCount"), "1");
    EXPECT_EQ(Call(u"StopTagBind"), "T");
    EXPECT_FALSE(m_bind->IsStarted());
}

TEST_F(TagBindObject, TheProjectsBindPassesEvaluateAndReleaseTheEntries) {
    ASSERT_TRUE(m_point.ConnectTagsAndBuildBinds());
    ASSERT_EQ(m_bind->AddTagBind(u"$D11", u"$D1 - 1"), 1);
    m_bind->StartTagBind();
    SetTag(u"$D1", CNValue(10.0));
    m_suite.DispatchChanges();
    m_root->RefreshBindsRecursive(0, 100);  // the output pass evaluates nothing here
    EXPECT_EQ(TagText(u"$D11"), "0");
    m_root->RefreshBindsRecursive(1, 100);
    EXPECT_EQ(TagText(u"$D11"), "9");

    m_root->ReleaseBindsRecursive();
    EXPECT_EQ(m_bind->GetTagBindCount(), 0u);
    EXPECT_EQ(Subscribers(u"$D1"), 0u);
}

TEST_F(TagBindObject, AnObjectGoingAwayWithEntriesLeavesNoSubscription) {
    auto* other = new CNPTagBind();
    m_form->AddChild(other);
    other->AttachToView(nullptr, &m_tagView, false);
    ASSERT_EQ(other->AddTagBind(u"$D11", u"$D1"), 1);
    other->StartTagBind();
    EXPECT_EQ(Subscribers(u"$D11"), 1u);
    m_form->RemoveChild(other);  // frees the object
    EXPECT_EQ(Subscribers(u"$D1"), 0u);
    EXPECT_EQ(Subscribers(u"$D11"), 0u);
}

TEST_F(TagBindObject, TextPropertyAndClassFacts) {
    CNValue value;
    EXPECT_TRUE(m_bind->GetProperty(u"Text", value));
    EXPECT_EQ(Utf8(value.GetText(0)), "Tag Bind");
    EXPECT_TRUE(m_bind->SetProperty(u"Text", CNValue(u"Levels")));
    EXPECT_TRUE(m_bind->GetProperty(u"Text", value));
    EXPECT_EQ(Utf8(value.GetText(0)), "Levels");
    EXPECT_TRUE(m_bind->GetPropertyByName(1, u"Text", value));
    EXPECT_EQ(Utf8(value.GetText(0)), "Tag Bind");
    EXPECT_FALSE(m_bind->GetPropertyByName(0, u"NoSuchProperty", value));

    EXPECT_EQ(Utf8(m_bind->GetClassName()), "TagBind");
    EXPECT_FALSE(m_bind->IsVisual());
    ASSERT_EQ(m_bind->GetPropertyTableSize(), 41);
    int textRows = 0;
    for (int32_t i = 0; i < m_bind->GetPropertyTableSize(); ++i) {
        if (std::u16string_view(m_bind->GetPropertyTable()[i].name) == u"Text") ++textRows;
    }
    EXPECT_EQ(textRows, 1);
}

}  // namespace
