// The tag server suite: routing by name and kind, start and stop, dispatch only while started,
// and the link server's table and local mode; out of local mode it answers as not connected.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "objects/bind_tag_server.h"
#include "tags/tag.h"
#include "tags/tag_server_suite.h"
#include "tags/tags_test_support.h"

namespace {

using tags_test::Recorder;

// A suite whose subscriptions are undone at the end of the test.
class Suite : public ::testing::Test {
protected:
    ~Suite() override {
        for (auto& [tag, subscriber] : m_subscriptions) m_suite.Unsubscribe(tag, subscriber);
    }
    CNPTag* Get(std::u16string_view name, Recorder* subscriber, uint32_t mode = 1) {
        CNPTag* tag = m_suite.GetTag(name, mode, subscriber);
        if (tag) m_subscriptions.emplace_back(tag, subscriber);
        return tag;
    }
    void StartLocal(std::u16string_view nodePrefix = u"", char16_t prefixChar = 0) {
        m_suite.Start(0, true, nodePrefix, prefixChar, 50, nullptr);
    }
    CNPTagServerLink& Link() { return m_suite.GetLinkServer(); }

    CNPTagServerSuite m_suite;
    Recorder m_quiet{false};
    std::vector<std::pair<CNPTag*, Recorder*>> m_subscriptions;
};

TEST_F(Suite, NamesRouteByTheirFirstCharacter) {
    StartLocal();
    struct Case {
        const char16_t* name;
        uint32_t kind;
    };
    const Case cases[] = {
        {u"$D1", CNPTag::kKindMemory},    {u"@A", CNPTag::kKindAlias},  {u"", CNPTag::kKindLink},
        {u"Plant.T1", CNPTag::kKindLink}, {u"x$D1", CNPTag::kKindLink}, {u"#1", CNPTag::kKindLink},
    };
    for (const Case& c : cases) {
        CNPTag* tag = Get(c.name, &m_quiet);
        ASSERT_NE(tag, nullptr) << tags_test::Utf8(c.name);
        EXPECT_EQ(tag->GetKind(), c.kind) << tags_test::Utf8(c.name);
        EXPECT_EQ(m_suite.ServerOfKind(c.kind)->FindTag(c.name), tag) << tags_test::Utf8(c.name);
    }
    // A "$" name the memory server refuses never reaches the link server.
    EXPECT_EQ(Get(u"$Nothing", &m_quiet), nullptr);
    EXPECT_EQ(Link().FindTag(u"$Nothing"), nullptr);
}

TEST_F(Suite, PanelObjectsUseItThroughTheirInterface) {
    StartLocal();
    objects::TagServerInterface* asObjects = &m_suite;
    Recorder r;
    CNPTag* tag = asObjects->GetTag(u"$D4", 1, &r);
    ASSERT_NE(tag, nullptr);
    EXPECT_TRUE(asObjects->WriteValue(tag, CNValue(3.0)));
    CNValue three(3.0);
    std::vector<CNValue*> values{&three};
    EXPECT_TRUE(asObjects->WriteTags({tag}, values));
    EXPECT_TRUE(asObjects->ReadTags({tag}, 0));
    CNPTagServer* owner = &m_suite;
    owner->DispatchChanges();
    EXPECT_EQ(r.Take(), std::vector<std::string>{"$D4=3*"});
    CNValue* value = asObjects->ReadValue(tag, 0, nullptr);
    EXPECT_EQ(value->GetNumber(0), 3.0);
    value->Release();
    asObjects->Unsubscribe(tag, &r);
}

TEST_F(Suite, StartKeepsTheFirstArgumentsUntilStopped) {
    m_suite.Start(0, true, u"P1.", 0, 10, nullptr);
    m_suite.Start(0, true, u"P2.", 0, 500, nullptr);
    EXPECT_EQ(Link().GetPollInterval(), 50u);  // below 50 becomes 50
    EXPECT_EQ(Link().KeyOf(u"A"), platform::String(u"P1.A"));
    m_suite.Stop();
    m_suite.Stop();
    EXPECT_FALSE(m_suite.IsStarted());
    m_suite.Start(0, true, u"P2.", 0, 500, nullptr);
    EXPECT_EQ(Link().KeyOf(u"A"), platform::String(u"P2.A"));
    EXPECT_EQ(Link().GetPollInterval(), 500u);
}

TEST_F(Suite, AStoppedSuiteDispatchesNothingAndRefusesLinkWrites) {
    Recorder r;
    CNPTag* tag = Get(u"Plant.A", &r);
    ASSERT_NE(tag, nullptr);
    EXPECT_FALSE(m_suite.WriteValue(tag, CNValue(1.0)));
    EXPECT_EQ(m_suite.GetLastError(), platform::String(u"Fail to write. Not connected."));
    EXPECT_FALSE(m_suite.ReadTags({tag}, 1));
    EXPECT_EQ(m_suite.GetLastError(), platform::String(u"Not connected."));
    EXPECT_FALSE(m_suite.RefreshTags(2));
    EXPECT_EQ(Get(u"$D1", &r), nullptr);  // no areas before the first start
    m_suite.DispatchChanges();
    EXPECT_TRUE(r.deliveries.empty());

    // The last failure stays after later successes.
    StartLocal();
    EXPECT_TRUE(m_suite.WriteValue(tag, CNValue(1.0)));
    EXPECT_EQ(m_suite.GetLastError(), platform::String(u"Not connected."));
}

// A subscriber that stops the suite from its callback (a project closed by what a tag showed)
// ends the dispatch there: the tags the stop released are not read again, the rest not delivered.
TEST(SuiteStop, AStopFromACallbackEndsTheDispatch) {
    for (const char16_t* names : {u"$#A $#B $#C", u"$D1 $D2 $D3"}) {
        CNPTagServerSuite suite;
        suite.Start(0, true, u"", 0, 50, nullptr);
        suite.GetMemoryServer().AddArea(u"D", CNPTagServerMemory::Storage::Values,
                                        CNPTagServerMemory::Function::Storage, 4);
        Recorder r;
        std::vector<CNPTag*> tags;
        const std::u16string_view list(names);
        for (size_t at = 0; at < list.size(); at += 4) tags.push_back(suite.GetTag(list.substr(at, 3), 1, &r));
        for (CNPTag* tag : tags) ASSERT_NE(tag, nullptr);
        for (CNPTag* tag : tags) suite.WriteValue(tag, CNValue(2.0));
        r.onDelivery = [&] { suite.Stop(); };
        suite.DispatchChanges();
        EXPECT_EQ(r.deliveries.size(), 1u) << platform::String(names).ToUtf8();
        r.onDelivery = nullptr;
        suite.DispatchChanges();
        EXPECT_EQ(r.deliveries.size(), 1u) << platform::String(names).ToUtf8();
        for (CNPTag* tag : tags) suite.Unsubscribe(tag, &r);
    }
}

TEST_F(Suite, LocalLinkTagsUseTheKeyRulesAndDeliverUnderTheNameAsked) {
    StartLocal(u"N1.", u'!');
    Recorder plain, marked;
    CNPTag* a = Get(u"A", &plain);
    CNPTag* b = Get(u"!B", &marked);
    EXPECT_EQ(a->GetName(), platform::String(u"N1.A"));
    EXPECT_EQ(b->GetName(), platform::String(u"B"));
    EXPECT_EQ(Link().FindTag(u"N1.A"), a);
    EXPECT_EQ(Link().FindTag(u"B"), b);

    m_suite.WriteValue(a, CNValue(1.0));
    m_suite.WriteValue(b, CNValue(2.0));
    m_suite.DispatchChanges();
    EXPECT_EQ(plain.Take(), std::vector<std::string>{"A=1*"});
    EXPECT_EQ(marked.Take(), std::vector<std::string>{"!B=2*"});
}

TEST_F(Suite, LocalLinkTagsDeliverToReadersOnlyOnceTheyHoldAValue) {
    StartLocal();
    Recorder first, second, writer;
    CNPTag* tag = Get(u"T", &first);
    m_suite.DispatchChanges();
    EXPECT_TRUE(first.deliveries.empty());  // still empty

    int32_t status = 0;
    CNValue* empty = m_suite.ReadValue(tag, 1, &status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(empty->IsEmpty());
    empty->Release();

    m_suite.WriteValue(tag, CNValue(5.0));
    EXPECT_EQ(Get(u"T", &second), tag);
    m_suite.DispatchChanges();
    EXPECT_EQ(first.Take(), std::vector<std::string>{"T=5*"});
    EXPECT_EQ(second.Take(), std::vector<std::string>{"T=5*"});
    // Nothing new: nothing delivered; a write of the same value changes nothing either.
    m_suite.WriteValue(tag, CNValue(5.0));
    m_suite.DispatchChanges();
    EXPECT_TRUE(first.deliveries.empty());

    // A tag that is only written never delivers.
    CNPTag* out = Get(u"Out", &writer, 0);
    m_suite.WriteValue(out, CNValue(1.0));
    m_suite.DispatchChanges();
    EXPECT_TRUE(writer.deliveries.empty());
}

TEST_F(Suite, LocalLinkTagsGoWithTheirLastSubscriber) {
    StartLocal();
    Recorder r;
    CNPTag* tag = m_suite.GetTag(u"T", 1, &r);
    m_suite.WriteValue(tag, CNValue(5.0));
    m_suite.Unsubscribe(tag, &r);
    m_suite.DispatchChanges();
    EXPECT_TRUE(r.deliveries.empty());
    EXPECT_EQ(Link().FindTag(u"T"), nullptr);

    CNPTag* again = Get(u"T", &r);
    CNValue* value = m_suite.ReadValue(again, 0, nullptr);
    EXPECT_TRUE(value->IsEmpty());
    value->Release();
}

TEST_F(Suite, OutOfLocalModeTheLinkServerAnswersAsNotConnected) {
    m_suite.Start(7, false, u"", 0, 10, nullptr);
    EXPECT_EQ(Link().GetPollInterval(), 50u);
    Recorder r;
    CNPTag* tag = Get(u"Plant.A", &r);
    ASSERT_NE(tag, nullptr);  // tags are made all the same

    int32_t status = 1;
    CNValue* value = m_suite.ReadValue(tag, 1, &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(value, nullptr);  // the stored value in spite of the failed read
    value->Release();
    EXPECT_FALSE(m_suite.WriteValue(tag, CNValue(1.0)));
    EXPECT_EQ(m_suite.GetLastError(), platform::String(u"Not connected."));
    EXPECT_FALSE(m_suite.RefreshTags(2));

    CNPTag* memory = Get(u"$D1", &r);
    EXPECT_FALSE(m_suite.ReadTags({memory, tag}, 1));
    EXPECT_TRUE(m_suite.ReadTags({memory}, 1));
    m_suite.DispatchChanges();
    EXPECT_EQ(r.Take(), std::vector<std::string>{"$D1=0*"});

    // Suspending and resuming changes nothing without a connection.
    m_suite.SetSuspended(true);
    EXPECT_TRUE(Link().IsSuspended());
    m_suite.DispatchChanges();
    m_suite.SetSuspended(false);
    EXPECT_FALSE(Link().IsSuspended());
}

TEST(SuiteLifetime, CreateAndDeleteReleaseEverything) {
    CNPTagServerSuite* suite = CNPTagServerSuite::Create();
    ASSERT_NE(suite, nullptr);
    suite->Start(0, true, u"", 0, 50, nullptr);
    Recorder r;
    suite->SetAliasTag(u"@A", u"$D1");
    CNPTag* alias = suite->GetTag(u"@A", 1, &r);
    CNPTag* link = suite->GetTag(u"Plant.X", 1, &r);
    alias->AddRef();  // a holder that outlives the suite
    suite->Delete();
    // Its target let go of it; only the test's reference and the subscription remain.
    EXPECT_EQ(static_cast<CNPAliasTag*>(alias)->GetTarget(), nullptr);
    EXPECT_EQ(alias->GetRefCount(), 2);
    alias->RemoveSubscriber(&r);
    alias->Release();
    // A subscription alone keeps a tag whose server has gone; its removal ends it.
    EXPECT_EQ(link->GetRefCount(), 1);
    link->RemoveSubscriber(&r);
}

}  // namespace
