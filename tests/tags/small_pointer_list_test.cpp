// The tags' small pointer list against a plain vector given the same operations: the entries, in
// order, are the same after each one, whether they sit inside the list or have moved to the heap.
// Also the waiting list of a tag, whose emptiness the tag keeps beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "base/small_pointer_list.h"
#include "tags/tag.h"
#include "tags/tags_test_support.h"

namespace {

enum class Op { Push, EraseFirst, EraseAll, Clear };

struct Step {
    Op op;
    int entry;
};

// The same steps on both lists; the list is compared with the vector after each.
template <size_t Inline>
void Replay(const std::vector<Step>& steps, const char* what) {
    int pool[5] = {};
    base::SmallPointerList<int, Inline> list;
    std::vector<int*> model;
    size_t most = 0;
    for (size_t at = 0; at < steps.size(); ++at) {
        int* entry = &pool[steps[at].entry];
        switch (steps[at].op) {
            case Op::Push:
                list.push_back(entry);
                model.push_back(entry);
                break;
            case Op::EraseFirst: {
                const auto found = std::find(model.begin(), model.end(), entry);
                EXPECT_EQ(list.EraseFirst(entry), found != model.end()) << what << " step " << at;
                if (found != model.end()) model.erase(found);
                break;
            }
            case Op::EraseAll:
                list.EraseAll(entry);
                std::erase(model, entry);
                break;
            case Op::Clear:
                list.clear();
                model.clear();
                break;
        }
        most = std::max(most, model.size());
        ASSERT_EQ(std::vector<int*>(list.begin(), list.end()), model) << what << " step " << at;
        ASSERT_EQ(list.size(), model.size()) << what << " step " << at;
        EXPECT_EQ(list.empty(), model.empty()) << what << " step " << at;
        EXPECT_EQ(list.OnHeap(), most > Inline) << what << " step " << at;
        if (!model.empty()) {
            EXPECT_EQ(list.front(), model.front()) << what << " step " << at;
        }
        for (int i = 0; i < 5; ++i) {
            const bool held = std::find(model.begin(), model.end(), &pool[i]) != model.end();
            EXPECT_EQ(list.Contains(&pool[i]), held) << what << " step " << at << " entry " << i;
        }
    }
}

std::vector<Step> RandomSteps(uint32_t seed, size_t count) {
    std::mt19937 random(seed);
    std::vector<Step> steps;
    for (size_t i = 0; i < count; ++i) {
        // Pushes outweigh removals, so that the lists grow past the inline room and shrink again.
        const uint32_t pick = random() % 10;
        const Op op = pick < 5 ? Op::Push : pick < 8 ? Op::EraseFirst : pick < 9 ? Op::EraseAll : Op::Clear;
        steps.push_back({op, static_cast<int>(random() % 5)});
    }
    return steps;
}

TEST(SmallPointerList, KeepsTheEntriesAVectorKeepsInsideAndOnTheHeap) {
    const std::vector<Step> edges = {
        {Op::EraseFirst, 0},                                                      // nothing to remove
        {Op::Push, 0},       {Op::Push, 1},       {Op::Push, 0},                  // a duplicate, past two inside
        {Op::EraseFirst, 0},                                                      // only the first of the two
        {Op::Push, 2},       {Op::Push, 3},       {Op::Push, 4},  {Op::Push, 0},  // the heap grows again
        {Op::EraseAll, 0},   {Op::EraseFirst, 4}, {Op::Clear, 0}, {Op::Push, 3},
    };
    Replay<1>(edges, "edges, one inside");
    Replay<2>(edges, "edges, two inside");
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        const std::vector<Step> steps = RandomSteps(seed, 200);
        Replay<1>(steps, "random, one inside");
        Replay<2>(steps, "random, two inside");
    }
}

TEST(SmallPointerList, ATagTellsWhetherAnyoneWaitsAsItsWaitingListChanges) {
    using tags_test::Recorder;
    struct Case {
        const char* what;
        int waiting;      // entries of a, then one of b when more than one
        bool removeA;     // a unsubscribes (which takes every waiting entry of a)
        bool deliver;     // a delivery that is not a change (served to the waiting ones)
        bool waitsAfter;  // what the tag says then
        int servedB;      // deliveries b had
    };
    const Case cases[] = {
        {"nobody waits", 0, false, false, false, 0},
        {"one waits", 1, false, false, true, 0},
        {"the only waiting one leaves", 1, true, false, false, 0},
        {"one of two waiting ones leaves", 3, true, false, true, 0},
        {"a delivery serves the waiting ones", 3, false, true, false, 1},
        {"a delivery after one of two waiting ones left", 2, true, true, false, 1},
    };
    for (const Case& c : cases) {
        auto* tag = new CNPLinkTag(u"K", u"Display", 1);
        Recorder a, b;
        tag->AddSubscriber(&a);
        tag->AddSubscriber(&b);
        for (int i = 0; i < c.waiting; ++i) tag->AddWaitingSubscriber(i + 1 < c.waiting || c.waiting == 1 ? &a : &b);
        if (c.removeA) tag->RemoveSubscriber(&a);
        if (c.deliver) tag->NotifySubscribers(tag, u"T", CNValue(1.0), false);
        EXPECT_EQ(tag->HasWaitingSubscribers(), c.waitsAfter) << c.what;
        EXPECT_EQ(static_cast<int>(b.deliveries.size()), c.servedB) << c.what;
        if (!c.removeA) tag->RemoveSubscriber(&a);
        tag->RemoveSubscriber(&b);
        EXPECT_FALSE(tag->HasWaitingSubscribers()) << c.what;
        tag->Release();
    }
}

}  // namespace
