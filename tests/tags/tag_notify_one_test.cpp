// A tag's delivery to its one subscriber, which takes a shorter way, against the same delivery
// among others (the general way): what the subscriber receives and what the tag keeps after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tags/tag.h"
#include "tags/tags_test_support.h"

namespace {

using tags_test::Recorder;

enum class Role { Subscribed, OnlyWaiting, SubscribedAndWaiting };
enum class During { Nothing, LeavesItself, WaitsAgain, BringsANewcomer, LeavesAndWaits };

struct Outcome {
    std::vector<std::string> subject;
    std::vector<std::string> newcomer;
    bool waiting = false;
    size_t subscribers = 0;
    int32_t references = 0;
    bool operator==(const Outcome&) const = default;
};

// One delivery to the subject on a fresh tag. With company, a subscriber that wants no value is
// subscribed (and waiting) before it, so that the tag has more than one to serve.
Outcome Deliver(Role role, During during, bool changed, bool wants, bool company) {
    auto* tag = new CNPLinkTag(u"K", u"Display", 1);
    Recorder subject(wants), newcomer, passive(false);
    if (company) {
        tag->AddSubscriber(&passive);
        tag->AddWaitingSubscriber(&passive);
    }
    if (role != Role::OnlyWaiting) tag->AddSubscriber(&subject);
    if (role != Role::Subscribed) tag->AddWaitingSubscriber(&subject);
    subject.onDelivery = [&] {
        if (during == During::LeavesItself || during == During::LeavesAndWaits) tag->RemoveSubscriber(&subject);
        if (during == During::WaitsAgain || during == During::LeavesAndWaits) tag->AddWaitingSubscriber(&subject);
        if (during == During::BringsANewcomer) tag->AddSubscriber(&newcomer);
    };
    tag->NotifySubscribers(tag, u"Shown", CNValue(3.0), changed);
    Outcome outcome;
    outcome.subject = subject.Take();
    outcome.newcomer = newcomer.Take();
    if (company) tag->RemoveSubscriber(&passive);
    outcome.waiting = tag->HasWaitingSubscribers();
    outcome.subscribers = tag->GetSubscriberCount();
    outcome.references = tag->GetRefCount();
    while (tag->GetSubscriberCount() > 0) {
        tag->RemoveSubscriber(&subject);
        tag->RemoveSubscriber(&newcomer);
    }
    tag->Release();
    return outcome;
}

TEST(TagNotifyOne, TheOneSubscriberGetsWhatItWouldAmongOthers) {
    const Role roles[] = {Role::Subscribed, Role::OnlyWaiting, Role::SubscribedAndWaiting};
    const During durings[] = {During::Nothing, During::LeavesItself, During::WaitsAgain, During::BringsANewcomer,
                              During::LeavesAndWaits};
    int delivered = 0;
    for (Role role : roles) {
        for (During during : durings) {
            for (bool changed : {true, false}) {
                for (bool wants : {true, false}) {
                    const Outcome alone = Deliver(role, during, changed, wants, false);
                    const Outcome among = Deliver(role, during, changed, wants, true);
                    EXPECT_EQ(alone, among)
                        << static_cast<int>(role) << " " << static_cast<int>(during) << " " << changed << " " << wants;
                    delivered += static_cast<int>(alone.subject.size());
                }
            }
        }
    }
    // Not a table of refusals: changed values reach subscribers and waited ones the waiting.
    EXPECT_GT(delivered, 0);
}

TEST(TagNotifyOne, DeliveriesAloneByCase) {
    struct Case {
        Role role;
        bool changed;
        std::vector<std::string> expected;
        bool waitingAfter;
    };
    const Case cases[] = {
        {Role::Subscribed, true, {"Shown=3*"}, false},
        {Role::Subscribed, false, {}, false},
        {Role::SubscribedAndWaiting, false, {"Shown=3"}, false},
        {Role::SubscribedAndWaiting, true, {"Shown=3*"}, false},
        // Waiting without a subscription: nothing, and the waiting entry is gone.
        {Role::OnlyWaiting, false, {}, false},
        {Role::OnlyWaiting, true, {}, false},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Deliver(c.role, During::Nothing, c.changed, true, false);
        EXPECT_EQ(outcome.subject, c.expected) << static_cast<int>(c.role) << " " << c.changed;
        EXPECT_EQ(outcome.waiting, c.waitingAfter) << static_cast<int>(c.role) << " " << c.changed;
    }
}

}  // namespace
