// Tags on their own: subscriber lists and references, the one delivery routine, and the locked
// value operations of link tags. The servers' use of them is tested beside each server.
#include <gtest/gtest.h>

#include "tags/tag.h"
#include "tags/tags_test_support.h"

namespace {

using tags_test::Recorder;

// A tag held by the test as its server would hold it; released at the end.
struct HeldLinkTag {
    explicit HeldLinkTag(uint32_t mode = 1) : tag(new CNPLinkTag(u"K", u"Display", mode)) {}
    ~HeldLinkTag() { tag->Release(); }
    CNPLinkTag* tag;
};

CNValue* Number(double number, uint8_t quality = CNValue::kQualityGood, uint64_t timestamp = 0) {
    auto* value = new CNValue(number);
    value->SetQuality(quality);
    value->SetTimestamp(timestamp);
    return value;
}

// Hands the value to the tag and drops the test's reference.
void Give(CNPLinkTag* tag, CNValue* value) {
    tag->SetValue(value);
    value->Release();
}

TEST(TagsSubscribers, EachSubscriptionHoldsOneReferenceAndOneEntry) {
    HeldLinkTag held;
    CNPTag* tag = held.tag;
    Recorder a, b, stranger;
    tag->AddSubscriber(&a);
    tag->AddSubscriber(&a);
    tag->AddSubscriber(&b);
    EXPECT_EQ(tag->GetRefCount(), 4);
    EXPECT_FALSE(tag->IsOnlySubscriber(&a));

    tag->AddWaitingSubscriber(&a);
    tag->AddWaitingSubscriber(&a);
    // The first removal takes one subscription but every waiting entry.
    tag->RemoveSubscriber(&a);
    EXPECT_EQ(tag->GetRefCount(), 3);
    EXPECT_FALSE(tag->HasWaitingSubscribers());

    // One that is not subscribed only leaves the waiting list.
    tag->AddWaitingSubscriber(&stranger);
    tag->RemoveSubscriber(&stranger);
    EXPECT_EQ(tag->GetRefCount(), 3);
    EXPECT_FALSE(tag->HasWaitingSubscribers());

    tag->RemoveSubscriber(&b);
    EXPECT_TRUE(tag->IsOnlySubscriber(&a));
    tag->RemoveSubscriber(&a);
    EXPECT_EQ(tag->GetRefCount(), 1);
    EXPECT_EQ(tag->GetSubscriberCount(), 0u);
}

TEST(TagsSubscribers, ChangedGoesToEverySubscriptionUnchangedOnlyToTheWaiting) {
    HeldLinkTag held;
    CNPTag* tag = held.tag;
    Recorder twice, once, waiting, unwilling(false);
    tag->AddSubscriber(&twice);
    tag->AddSubscriber(&twice);
    tag->AddSubscriber(&once);
    tag->AddSubscriber(&waiting);
    tag->AddSubscriber(&unwilling);
    const CNValue value(7.0);

    tag->NotifySubscribers(tag, u"Shown", value, true);
    EXPECT_EQ(twice.Take(), (std::vector<std::string>{"Shown=7*", "Shown=7*"}));
    EXPECT_EQ(once.Take(), std::vector<std::string>{"Shown=7*"});
    EXPECT_TRUE(unwilling.deliveries.empty());
    waiting.Take();

    tag->AddWaitingSubscriber(&waiting);
    tag->AddWaitingSubscriber(&unwilling);
    tag->NotifySubscribers(tag, u"Shown", value, false);
    EXPECT_EQ(waiting.Take(), std::vector<std::string>{"Shown=7"});
    EXPECT_TRUE(once.deliveries.empty());
    EXPECT_TRUE(unwilling.deliveries.empty());
    // Served (or refused) once: the waiting list is empty now.
    EXPECT_FALSE(tag->HasWaitingSubscribers());

    for (auto* r : {&twice, &twice, &once, &waiting, &unwilling}) tag->RemoveSubscriber(r);
}

TEST(TagsSubscribers, CallbacksMayUnsubscribeThemselvesAndOthers) {
    HeldLinkTag held;
    CNPTag* tag = held.tag;
    Recorder first, second, third;
    tag->AddSubscriber(&first);
    tag->AddSubscriber(&second);
    tag->AddSubscriber(&third);
    // The first leaves and takes the second with it; the third is still served.
    first.onDelivery = [&] {
        tag->RemoveSubscriber(&first);
        tag->RemoveSubscriber(&second);
    };
    tag->NotifySubscribers(tag, u"T", CNValue(1.0), true);
    EXPECT_EQ(first.deliveries.size(), 1u);
    EXPECT_TRUE(second.deliveries.empty());
    EXPECT_EQ(third.deliveries.size(), 1u);
    EXPECT_EQ(tag->GetRefCount(), 2);
    tag->RemoveSubscriber(&third);
}

TEST(TagsLinkTag, SetValueComparesElementsAndQualityButAlwaysTakesTheValue) {
    struct Case {
        const char* what;
        double number;
        uint8_t quality;
        uint64_t timestamp;
        bool changed;
    };
    const Case cases[] = {
        {"same value, new timestamp", 5.0, CNValue::kQualityGood, 99, false},
        {"new number", 6.0, CNValue::kQualityGood, 0, true},
        {"new quality", 5.0, CNValue::kQualityBad, 0, true},
    };
    for (const Case& c : cases) {
        HeldLinkTag held;
        Give(held.tag, Number(5.0));
        bool ignored = false;
        if (CNValue* first = held.tag->TakeChangedValue(&ignored)) first->Release();

        CNValue* next = Number(c.number, c.quality, c.timestamp);
        Give(held.tag, next);
        CNValue* stored = held.tag->GetValue();
        EXPECT_EQ(stored, next) << c.what;  // kept, not copied
        stored->Release();
        bool changed = false;
        CNValue* delivered = held.tag->TakeChangedValue(&changed);
        EXPECT_EQ(delivered != nullptr, c.changed) << c.what;
        if (delivered) delivered->Release();
    }
}

TEST(TagsLinkTag, QualityChangesKeepTheElementsAndBadSparesTheInitialQuality) {
    HeldLinkTag held;
    CNPLinkTag* tag = held.tag;
    bool changed = false;

    // The initial empty value has quality 2: SetBad leaves it alone.
    tag->SetBad();
    CNValue* initial = tag->GetValue();
    EXPECT_EQ(initial->GetQuality(), CNValue::kQualityUncertain);
    initial->Release();

    Give(tag, Number(3.0));
    tag->TakeChangedValue(&changed)->Release();
    CNValue* before = tag->GetValue();
    tag->SetQuality(CNValue::kQualityGood);  // the same quality: nothing
    EXPECT_EQ(tag->TakeChangedValue(&changed), nullptr);

    tag->SetBad();
    CNValue* after = tag->TakeChangedValue(&changed);
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(changed);
    EXPECT_NE(after, before);  // replaced, never changed in place
    EXPECT_EQ(after->GetQuality(), CNValue::kQualityBad);
    EXPECT_EQ(after->GetNumber(0), 3.0);
    EXPECT_EQ(before->GetQuality(), CNValue::kQualityGood);
    after->Release();
    before->Release();
}

TEST(TagsLinkTag, OnlyAReadTagInUseWithElementsDeliversAndWaitersAloneGiveUnchanged) {
    Recorder waiter;
    struct Case {
        const char* what;
        uint32_t mode;
        bool withValue;
        bool unused;
        bool linkable;
        bool delivers;
    };
    const Case cases[] = {
        {"read, in use, value", 1, true, false, true, true}, {"empty value", 1, false, false, true, false},
        {"only written", 0, true, false, true, false},       {"unused", 1, true, true, true, false},
        {"not linkable", 1, true, false, false, false},
    };
    for (const Case& c : cases) {
        HeldLinkTag held(c.mode);
        if (c.withValue) Give(held.tag, Number(1.0));
        if (c.unused) held.tag->MarkUnused();
        held.tag->SetLinkable(c.linkable);
        bool changed = false;
        CNValue* value = held.tag->TakeChangedValue(&changed);
        EXPECT_EQ(value != nullptr, c.delivers) << c.what;
        if (value) value->Release();
    }

    HeldLinkTag held;
    Give(held.tag, Number(1.0));
    bool changed = true;
    held.tag->TakeChangedValue(&changed)->Release();
    EXPECT_EQ(held.tag->TakeChangedValue(&changed), nullptr);  // nothing new, nobody waiting
    held.tag->AddSubscriber(&waiter);
    held.tag->AddWaitingSubscriber(&waiter);
    CNValue* value = held.tag->TakeChangedValue(&changed);
    ASSERT_NE(value, nullptr);
    EXPECT_FALSE(changed);
    value->Release();
    held.tag->RemoveSubscriber(&waiter);
}

TEST(TagsLinkTag, ReviveAndUnused) {
    HeldLinkTag writeOnly(0);
    EXPECT_FALSE(writeOnly.tag->Revive(0));
    EXPECT_TRUE(writeOnly.tag->Revive(2));
    EXPECT_EQ(writeOnly.tag->GetRequestedMode(), 1u);
    EXPECT_FALSE(writeOnly.tag->Revive(1));

    HeldLinkTag held;
    held.tag->MarkUnused();
    EXPECT_EQ(held.tag->GetRequestedMode(), 0u);
    // Still linked at the panel server: not yet unused for its server.
    held.tag->SetLinked(true);
    EXPECT_FALSE(held.tag->IsUnused());
    held.tag->SetLinked(false);
    EXPECT_TRUE(held.tag->IsUnused());
    EXPECT_TRUE(held.tag->Revive(0));
    EXPECT_FALSE(held.tag->IsUnused());
}

}  // namespace
