// A delivery among several subscribers whose callbacks change the lists: who is served is what the
// lists say when each one's turn comes, however many there are and whichever way they changed.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tags/tag.h"
#include "tags/tags_test_support.h"

namespace {

using tags_test::Recorder;

// Subscribers by letter; what the callback of one of them does to the tag, given the others.
using Book = std::map<char, Recorder>;
using Action = std::function<void(CNPTag&, Book&)>;

struct Case {
    const char* what;
    std::string subscribed;  // in order, duplicates allowed
    std::string waiting;
    bool changed;
    char actor;  // whose first delivery runs the action
    Action action;
    std::string served;  // every delivery, in order
};

std::string Deliver(const Case& c) {
    auto* tag = new CNPLinkTag(u"K", u"Display", 1);
    Book book;
    for (char ch = 'a'; ch <= 'h'; ++ch) book.emplace(ch, Recorder());
    for (char ch : c.subscribed) tag->AddSubscriber(&book.at(ch));
    for (char ch : c.waiting) tag->AddWaitingSubscriber(&book.at(ch));
    std::string served;
    bool acted = false;
    for (auto& [ch, recorder] : book) {
        const char letter = ch;
        recorder.onDelivery = [&, letter] {
            served += letter;
            if (letter != c.actor || !c.action || acted) return;
            acted = true;
            c.action(*tag, book);
        };
    }
    tag->NotifySubscribers(tag, u"T", CNValue(1.0), c.changed);
    // Every subscription the case left, dropped: a removal of one that is not subscribed does nothing.
    for (auto& [ch, recorder] : book) {
        for (size_t n = tag->GetSubscriberCount(); n > 0; --n) tag->RemoveSubscriber(&recorder);
    }
    EXPECT_EQ(tag->GetSubscriberCount(), 0u) << c.what;
    EXPECT_FALSE(tag->HasWaitingSubscribers()) << c.what;
    tag->Release();
    return served;
}

Action Removes(std::string letters) {
    return [letters](CNPTag& tag, Book& book) {
        for (char ch : letters) tag.RemoveSubscriber(&book.at(ch));
    };
}

Action Adds(std::string letters) {
    return [letters](CNPTag& tag, Book& book) {
        for (char ch : letters) tag.AddSubscriber(&book.at(ch));
    };
}

Action Then(Action first, Action second) {
    return [first, second](CNPTag& tag, Book& book) {
        first(tag, book);
        second(tag, book);
    };
}

TEST(TagNotifyMany, EachTargetIsServedWhileItIsStillSubscribed) {
    const Case cases[] = {
        {"nobody changes anything", "abc", "", true, 0, nullptr, "abc"},
        {"duplicates are served twice", "abba", "", true, 0, nullptr, "abba"},
        {"one that leaves later is not served", "abc", "", true, 'a', Removes("b"), "ac"},
        {"leaving itself spares the rest", "abc", "", true, 'b', Removes("b"), "abc"},
        {"one that left and came back is served", "abc", "", true, 'a', Then(Removes("c"), Adds("c")), "abc"},
        {"a newcomer waits for the next delivery", "ab", "", true, 'a', Adds("d"), "ab"},
        {"one of two subscriptions left: both entries still served", "acc", "", true, 'a', Removes("c"), "acc"},
        {"both subscriptions left: neither served", "acc", "", true, 'a', Removes("cc"), "a"},
        {"an earlier one's removal does not hide a later one", "abc", "", true, 'b', Removes("a"), "abc"},
        {"more than a few: the removed one is skipped", "abcdef", "", true, 'b', Removes("e"), "abcdf"},
        {"more than a few: nothing changes", "abcdefg", "", true, 0, nullptr, "abcdefg"},
        {"waiting and subscribed", "abc", "ca", false, 0, nullptr, "ca"},
        {"waiting without a subscription", "ab", "dab", false, 0, nullptr, "ab"},
        {"waiting, then unsubscribed by an earlier one", "abc", "abc", false, 'a', Removes("c"), "ab"},
        {"waiting among many, one removed", "abcdef", "fedcba", false, 'e', Removes("a"), "fedcb"},
    };
    for (const Case& c : cases) EXPECT_EQ(Deliver(c), c.served) << c.what;
}

}  // namespace
