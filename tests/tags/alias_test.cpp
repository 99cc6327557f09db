// The alias tag server through a started suite in local mode: following targets in the memory
// and link servers, passing their values on under the alias name, and the alias table's life.
#include <gtest/gtest.h>

#include "tags/tag.h"
#include "tags/tag_server_suite.h"
#include "tags/tags_test_support.h"

namespace {

using tags_test::Recorder;

class AliasTags : public ::testing::Test {
protected:
    AliasTags() { m_suite.Start(0, true, u"", 0, 50, nullptr); }
    ~AliasTags() override {
        for (auto& [tag, subscriber] : m_subscriptions) m_suite.Unsubscribe(tag, subscriber);
    }

    CNPTag* Get(std::u16string_view name, Recorder* subscriber, uint32_t mode = 1) {
        CNPTag* tag = m_suite.GetTag(name, mode, subscriber);
        if (tag) m_subscriptions.emplace_back(tag, subscriber);
        return tag;
    }
    void Drop(CNPTag* tag, Recorder* subscriber) {
        m_suite.Unsubscribe(tag, subscriber);
        std::erase(m_subscriptions, std::make_pair(tag, subscriber));
    }
    static CNPTag* TargetOf(CNPTag* alias) { return static_cast<CNPAliasTag*>(alias)->GetTarget(); }

    CNPTagServerSuite m_suite;
    Recorder m_quiet{false};
    std::vector<std::pair<CNPTag*, Recorder*>> m_subscriptions;
};

TEST_F(AliasTags, AnAliasWithoutTargetIsAnEmptyTextUntilItIsPointedSomewhere) {
    Recorder r;
    CNPTag* alias = Get(u"@X", &r);
    ASSERT_NE(alias, nullptr);
    int32_t status = 0;
    CNValue* value = m_suite.ReadValue(alias, 0, &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(value->GetElementCount(), 1u);
    EXPECT_EQ(value->GetText(0), platform::String(u""));
    EXPECT_EQ(value->GetQuality(), CNValue::kQualityUncertain);
    value->Release();
    EXPECT_TRUE(m_suite.WriteValue(alias, CNValue(1.0)));
    m_suite.DispatchChanges();
    EXPECT_TRUE(r.deliveries.empty());

    Recorder direct;
    CNPTag* d1 = Get(u"$D1", &direct);
    m_suite.WriteValue(d1, CNValue(4.0));
    m_suite.DispatchChanges();
    m_suite.SetAliasTag(u"@X", u"$D1");
    EXPECT_EQ(TargetOf(alias), d1);
    m_suite.DispatchChanges();
    EXPECT_EQ(r.Take(), std::vector<std::string>{"@X=4*"});
    EXPECT_TRUE(direct.Take().size() == 1);  // only the write before

    // Reads and writes go to the target.
    EXPECT_TRUE(m_suite.WriteValue(alias, CNValue(6.0)));
    m_suite.DispatchChanges();
    EXPECT_EQ(r.Take(), std::vector<std::string>{"@X=6*"});
    EXPECT_EQ(direct.Take(), std::vector<std::string>{"$D1=6*"});
}

TEST_F(AliasTags, ALateSubscriberGetsTheCurrentValueAloneAndUnchanged) {
    m_suite.SetAliasTag(u"@X", u"Plant.A");
    Recorder first, late;
    CNPTag* alias = Get(u"@X", &first);
    m_suite.WriteValue(alias, CNValue(2.0));
    m_suite.DispatchChanges();
    EXPECT_EQ(first.Take(), std::vector<std::string>{"@X=2*"});

    Get(u"@X", &late);
    m_suite.DispatchChanges();
    EXPECT_EQ(late.Take(), std::vector<std::string>{"@X=2"});
    EXPECT_TRUE(first.deliveries.empty());
    m_suite.DispatchChanges();
    EXPECT_TRUE(late.deliveries.empty());
}

TEST_F(AliasTags, RetargetingFollowsTheNewTagAndIgnoresLetterCase) {
    m_suite.SetAliasTag(u"@X", u"Plant.A");
    Recorder r, other;
    CNPTag* alias = Get(u"@X", &r);
    CNPTag* a = TargetOf(alias);
    ASSERT_NE(a, nullptr);
    m_suite.SetAliasTag(u"@X", u"PLANT.a");
    EXPECT_EQ(TargetOf(alias), a);
    EXPECT_EQ(m_suite.GetAliasTag(u"@X"), platform::String(u"PLANT.a"));

    CNPTag* b = Get(u"Plant.B", &other);
    m_suite.WriteValue(b, CNValue(u"bee"));
    m_suite.DispatchChanges();
    m_suite.SetAliasTag(u"@X", u"Plant.B");
    EXPECT_EQ(TargetOf(alias), b);
    EXPECT_EQ(a->GetSubscriberCount(), 0u);  // let go of the old target
    m_suite.DispatchChanges();
    EXPECT_EQ(r.Take(), std::vector<std::string>{"@X=bee*"});

    // No alias of an alias: the old target is dropped, nothing followed.
    m_suite.SetAliasTag(u"@X", u"@Y");
    EXPECT_EQ(TargetOf(alias), nullptr);
    EXPECT_EQ(b->GetSubscriberCount(), 1u);
}

TEST_F(AliasTags, TheAliasTableOutlivesStopAndTakesAnyName) {
    m_suite.SetAliasTag(u"", u"$D1");  // nothing
    m_suite.SetAliasTag(u"NoAt", u"$D1");
    EXPECT_EQ(m_suite.GetAliasTag(u"NoAt"), platform::String(u"$D1"));
    EXPECT_EQ(m_suite.GetAliasTag(u"@Unknown"), platform::String());
    EXPECT_EQ(m_suite.GetAliasTag(u""), platform::String());

    m_suite.SetAliasTag(u"@X", u"$D2");
    m_suite.Stop();
    m_suite.Start(0, true, u"", 0, 50, nullptr);
    Recorder r;
    CNPTag* alias = Get(u"@X", &r);
    ASSERT_NE(TargetOf(alias), nullptr);
    EXPECT_EQ(TargetOf(alias)->GetName(), platform::String(u"$D2"));
}

TEST_F(AliasTags, TheModeTakesEffectOnlyWhenTheTargetChanges) {
    m_suite.SetAliasTag(u"@W", u"Out.A");
    Recorder writer, reader;
    CNPTag* alias = Get(u"@W", &writer, 0);
    auto* a = static_cast<CNPLinkTag*>(TargetOf(alias));
    EXPECT_EQ(a->GetRequestedMode(), 0u);
    Get(u"@W", &reader, 1);
    EXPECT_EQ(a->GetRequestedMode(), 0u);
    m_suite.SetAliasTag(u"@W", u"Out.B");
    EXPECT_EQ(static_cast<CNPLinkTag*>(TargetOf(alias))->GetRequestedMode(), 1u);
}

TEST_F(AliasTags, BatchesGoToTheTargetsAndUnusedAliasesLetGoAtTheDispatch) {
    m_suite.SetAliasTag(u"@M", u"$D7");
    m_suite.SetAliasTag(u"@L", u"Plant.L");
    Recorder r;
    CNPTag* m = Get(u"@M", &r);
    CNPTag* l = Get(u"@L", &r);
    CNPTag* none = Get(u"@None", &r);
    CNValue seven(7.0), text(u"ell"), ignored(0.0);
    EXPECT_TRUE(m_suite.WriteTags({m, l, none}, {&seven, &text, &ignored}));
    EXPECT_TRUE(m_suite.ReadTags({m, l, none}, 1));
    CNValue* read = m_suite.ReadValue(l, 0, nullptr);
    EXPECT_EQ(read->GetText(0), platform::String(u"ell"));
    read->Release();

    CNPTag* target = TargetOf(m);
    target->AddRef();  // watch it past its release
    Drop(m, &r);
    m_suite.DispatchChanges();
    EXPECT_EQ(m_suite.GetAliasServer().FindTag(u"@M"), nullptr);
    EXPECT_EQ(target->GetSubscriberCount(), 0u);
    m_suite.DispatchChanges();  // the memory server releases the target now
    EXPECT_EQ(m_suite.GetMemoryServer().FindTag(u"$D7"), nullptr);
    EXPECT_EQ(target->GetRefCount(), 1);
    target->Release();
}

}  // namespace
