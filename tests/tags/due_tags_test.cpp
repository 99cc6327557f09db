// The memory server's due queue against a plain ordered set of the same tags: the same runs of
// new tags, marks, dispatches whose visits queue tags ahead and behind or make new ones, releases
// (some tags kept alive past theirs) and clears must visit the same tags in the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "tags/due_tags.h"
#include "tags/tag.h"

namespace {

struct ByName {
    bool operator()(const CNPMemoryTag* a, const CNPMemoryTag* b) const { return a->GetName() < b->GetName(); }
};

// The plain queue: a set in key order, the next entry found after each visit.
class ModelQueue {
public:
    void Mark(CNPMemoryTag& tag) { m_set.insert(&tag); }
    template <typename Visit>
    void Dispatch(Visit&& visit) {
        for (auto due = m_set.begin(); due != m_set.end();) due = visit(**due) ? std::next(due) : m_set.erase(due);
    }
    void DropUnused() {
        std::erase_if(m_set, [](CNPMemoryTag* tag) { return tag->IsUnused(); });
    }
    void Clear() { m_set.clear(); }
    size_t Count() const { return m_set.size(); }

private:
    std::set<CNPMemoryTag*, ByName> m_set;
};

// One world of tags around one queue: the table, the tags kept alive past their release, and
// what each visit does. Both worlds are driven by the same steps.
template <typename Queue>
class World {
public:
    ~World() {
        m_queue.Clear();
        for (auto& [key, tag] : m_table) tag->Release();
        for (CNPMemoryTag* tag : m_kept) tag->Release();
    }

    CNPMemoryTag* Find(const std::string& name) {
        const auto found = m_table.find(platform::String(name.c_str()));
        return found == m_table.end() ? nullptr : static_cast<CNPMemoryTag*>(found->second);
    }
    // A new tag is queued, as the server queues one born changed.
    void Create(const std::string& name) {
        // Not again while an old tag of the name lives on: the set would hold only one of the two.
        if (Find(name) || Kept(name)) return;
        auto* tag = new CNPMemoryTag(std::u16string(name.begin(), name.end()), 0, 0);
        m_table.emplace(tag->GetName(), tag);
        m_queue.Mark(*tag);
    }
    bool Kept(const std::string& name) const {
        return std::any_of(m_kept.begin(), m_kept.end(),
                           [&](const CNPMemoryTag* tag) { return tag->GetName().ToUtf8() == name; });
    }
    void Mark(const std::string& name) {
        if (CNPMemoryTag* tag = Find(name)) m_queue.Mark(*tag);
    }
    // Marks a tag kept past its release again, as a write through a held handle does.
    void MarkKept(size_t index) {
        if (!m_kept.empty()) m_queue.Mark(*m_kept[index % m_kept.size()]);
    }
    // The tag leaves the table; kept, it lives on outside it.
    void Release(const std::string& name, bool keep) {
        CNPMemoryTag* tag = Find(name);
        if (!tag) return;
        tag->MarkUnused();
        m_queue.DropUnused();
        m_table.erase(tag->GetName());
        tag->ClearUnused();
        if (keep) {
            m_kept.push_back(tag);
        } else {
            tag->Release();
        }
    }
    void Clear() { m_queue.Clear(); }

    // Each visit logs the tag; a tag stays queued for stay[name] more visits; a visit of a tag
    // named in effects marks or makes the tags it lists.
    std::vector<std::string> Dispatch() {
        std::vector<std::string> log;
        m_queue.Dispatch([&](CNPMemoryTag& tag) {
            const std::string name = tag.GetName().ToUtf8();
            log.push_back(name);
            if (const auto effect = effects.find(name); effect != effects.end()) {
                for (const std::string& other : effect->second) {
                    if (Find(other)) {
                        Mark(other);
                    } else {
                        Create(other);
                    }
                }
            }
            int& left = stay[name];
            if (left == 0) return false;
            --left;
            return true;
        });
        return log;
    }
    size_t Count() const { return m_queue.Count(); }
    void CountRanks() {
        if constexpr (std::is_same_v<Queue, tags::DueTags>) m_queue.CountRanks(m_table);
    }

    std::map<std::string, int> stay;
    std::map<std::string, std::vector<std::string>> effects;

private:
    std::map<platform::String, CNPTag*> m_table;
    std::vector<CNPMemoryTag*> m_kept;
    Queue m_queue;
};

struct Pair {
    World<tags::DueTags> fast;
    World<ModelQueue> model;

    template <typename Step>
    void Both(Step&& step) {
        step(fast);
        step(model);
    }
    void DispatchAndCompare(const std::string& where) {
        fast.CountRanks();
        const std::vector<std::string> got = fast.Dispatch();
        const std::vector<std::string> want = model.Dispatch();
        ASSERT_EQ(got, want) << where;
        ASSERT_EQ(fast.Count(), model.Count()) << where;
    }
};

std::string Name(int i) { return "$D" + std::to_string(i); }

TEST(DueTags, VisitsInKeyOrderWithTagsQueuedAheadAndBehindFromVisits) {
    struct Case {
        const char* what;
        std::vector<std::string> created;
        std::map<std::string, std::vector<std::string>> effects;
        std::map<std::string, int> stay;
        std::vector<std::string> marked;  // before every round
    };
    const Case cases[] = {
        {"plain key order", {"$D3", "$D10", "$D1", "$D2"}, {}, {}, {}},
        {"a visit queues one ahead and one behind", {"$D1", "$D5", "$D9"}, {{"$D5", {"$D1", "$D9"}}}, {}, {"$D5"}},
        {"a visit makes a tag ahead and one behind", {"$D2", "$D6"}, {{"$D2", {"$D4", "$D0"}}}, {}, {}},
        {"a made tag comes after a queued one", {"$D2", "$D4"}, {{"$D2", {"$D7"}}}, {}, {}},
        {"a made tag makes another", {"$D1"}, {{"$D1", {"$D3"}}, {"$D3", {"$D2", "$D5"}}}, {}, {}},
        {"tags that stay", {"$D1", "$D2", "$D3"}, {{"$D2", {"$D1"}}}, {{"$D1", 2}, {"$D3", 5}}, {"$D2"}},
    };
    for (const Case& c : cases) {
        Pair pair;
        pair.Both([&](auto& world) {
            world.effects = c.effects;
            world.stay = c.stay;
            for (const std::string& name : c.created) world.Create(name);
        });
        for (int round = 0; round < 4; ++round) {
            pair.Both([&](auto& world) {
                for (const std::string& name : c.marked) world.Mark(name);
            });
            pair.DispatchAndCompare(std::string(c.what) + ", round " + std::to_string(round));
        }
    }
}

TEST(DueTags, RandomRunsOfMarksReleasesAndClearsMatchTheSet) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        Pair pair;
        const auto pick = [&](int range) { return static_cast<int>(random() % static_cast<uint32_t>(range)); };
        for (int i = 0; i < 40; ++i) {
            const std::string name = Name(pick(60));
            const int stay = pick(4) == 0 ? pick(3) : 0;
            std::vector<std::string> effect;
            if (pick(5) == 0) effect.push_back(Name(pick(80)));
            pair.Both([&](auto& world) {
                world.stay[name] = stay;
                if (!effect.empty()) world.effects[name] = effect;
            });
        }
        for (int step = 0; step < 300; ++step) {
            const std::string name = Name(pick(70));
            const int kind = pick(20);
            if (kind < 6) {
                pair.Both([&](auto& world) { world.Create(name); });
            } else if (kind < 12) {
                pair.Both([&](auto& world) { world.Mark(name); });
            } else if (kind < 14) {
                const bool keep = pick(2) == 0;
                pair.Both([&](auto& world) { world.Release(name, keep); });
            } else if (kind == 14) {
                const size_t index = static_cast<size_t>(pick(8));
                pair.Both([&](auto& world) { world.MarkKept(index); });
            } else if (kind == 15 && pick(10) == 0) {
                pair.Both([&](auto& world) { world.Clear(); });
            } else {
                pair.DispatchAndCompare("seed " + std::to_string(seed) + ", step " + std::to_string(step));
                if (::testing::Test::HasFatalFailure()) return;
            }
        }
    }
}

TEST(DueTags, AQueuedTagIsCountedOnceAndLeavesWhenItsVisitSaysSo) {
    World<tags::DueTags> world;
    for (int i = 0; i < 130; ++i) world.Create(Name(i));  // more than one word of bits
    world.CountRanks();
    world.Mark(Name(7));
    world.Mark(Name(7));
    EXPECT_EQ(world.Count(), 130u);
    world.stay[Name(129)] = 1;
    EXPECT_EQ(world.Dispatch().size(), 130u);
    EXPECT_EQ(world.Count(), 1u);
    EXPECT_EQ(world.Dispatch(), std::vector<std::string>{Name(129)});
    EXPECT_EQ(world.Count(), 0u);
}

}  // namespace
