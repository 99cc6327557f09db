// The live-object registry and the object tags built on it: a tag reads back as
// its object while the object lives, and as null once it is gone or when forged;
// ids are never reused, and registering from several threads keeps every id unique.
#include "util/object_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <set>
#include <thread>
#include <type_traits>
#include <vector>

#include "base/ref_count.h"
#include "util/global.h"

namespace {

using util::ObjectRegistry;

// An object that is in the registry for its life, as the object classes will be.
class Tracked final : public CQRefCnt {
public:
    Tracked() { m_id = ObjectRegistry::Register(this); }
    ~Tracked() { ObjectRegistry::Unregister(this); }
    void Destroy() override { delete this; }
    uint32_t m_id = 0;
};

TEST(ObjectTags, TagOfALiveObjectReadsBackAsIt) {
    Tracked* object = new Tracked;
    const platform::String tag = CQGlobal::PointerToTag(object);
    ASSERT_EQ(tag.GetLength(), 11);
    EXPECT_TRUE(tag.StartsWith(u"#&"));
    EXPECT_TRUE(tag.EndsWith(u"#"));
    EXPECT_TRUE(CQGlobal::IsHexText(tag.Mid(2, 8)));
    EXPECT_EQ(CQGlobal::TagToPointer(tag), object);
    // Lower-case digits and text after the tag are accepted as before.
    EXPECT_EQ(CQGlobal::TagToPointer(tag.ToLower() + u"tail"), object);
    object->Release();
}

TEST(ObjectTags, StaleForgedAndMalformedTagsGiveNull) {
    Tracked* object = new Tracked;
    const platform::String tag = CQGlobal::PointerToTag(object);
    object->Release();
    EXPECT_EQ(CQGlobal::TagToPointer(tag), nullptr);  // the object is gone

    Tracked live;  // a live object does not make other ids valid
    const std::u16string_view bad[] = {
        u"#&DEADBEEF#", u"#&00000000#", u"#&12345678", u"#&1234567G#", u"#& 1234567#",
        u"&#00000001#", u"#&00000001!", u"",           u"#&-0000001#",
    };
    for (const auto text : bad) EXPECT_EQ(CQGlobal::TagToPointer(text), nullptr) << platform::String(text).ToUtf8();
    EXPECT_EQ(CQGlobal::TagToPointer(CQGlobal::PointerToTag(&live)), &live);
}

TEST(ObjectTags, NullOrUnregisteredObjectsGiveTheNullTag) {
    EXPECT_EQ(CQGlobal::PointerToTag(nullptr).view(), u"#&00000000#");
    struct Plain final : CQRefCnt {
        void Destroy() override {}
    } plain;
    EXPECT_EQ(CQGlobal::PointerToTag(&plain).view(), u"#&00000000#");
    EXPECT_EQ(CQGlobal::TagToPointer(CQGlobal::PointerToTag(&plain)), nullptr);
}

TEST(ObjectRegistry, IdsAreStableAndNeverReused) {
    Tracked first;
    EXPECT_NE(first.m_id, 0u);
    EXPECT_EQ(ObjectRegistry::Register(&first), first.m_id);  // registering again keeps the id
    EXPECT_EQ(ObjectRegistry::GetId(&first), first.m_id);
    EXPECT_EQ(ObjectRegistry::Register(nullptr), 0u);
    EXPECT_EQ(ObjectRegistry::GetId(nullptr), 0u);
    EXPECT_EQ(ObjectRegistry::Find(0), nullptr);

    // An object made at the same address as a dead one gets a new id, so the old tag stays dead.
    uint32_t oldId = 0;
    {
        auto storage = std::make_unique<std::aligned_storage_t<sizeof(Tracked), alignof(Tracked)>>();
        auto* a = new (storage.get()) Tracked;
        oldId = a->m_id;
        a->~Tracked();
        auto* b = new (storage.get()) Tracked;
        EXPECT_NE(b->m_id, oldId);
        EXPECT_EQ(ObjectRegistry::Find(oldId), nullptr);
        EXPECT_EQ(ObjectRegistry::Find(b->m_id), b);
        b->~Tracked();
    }
    ObjectRegistry::Unregister(nullptr);  // harmless
    Tracked stray;
    ObjectRegistry::Unregister(&stray);
    ObjectRegistry::Unregister(&stray);  // twice is harmless too
    EXPECT_EQ(ObjectRegistry::GetId(&stray), 0u);
}

// Answers given once are not given again after the object has gone, wherever it went: on this
// thread, on another, or with a new object at the same address.
TEST(ObjectRegistry, LookUpsForgetObjectsThatHaveGone) {
    Tracked* mine = new Tracked;
    const uint32_t mineId = mine->m_id;
    Tracked* theirs = new Tracked;
    const uint32_t theirsId = theirs->m_id;
    for (int round = 0; round < 2; ++round) {  // the second round answers from what was found
        EXPECT_EQ(ObjectRegistry::Find(mineId), mine);
        EXPECT_EQ(ObjectRegistry::GetId(mine), mineId);
        EXPECT_EQ(ObjectRegistry::Find(theirsId), theirs);
        EXPECT_EQ(ObjectRegistry::GetId(theirs), theirsId);
    }
    std::thread([theirs] { theirs->Release(); }).join();
    EXPECT_EQ(ObjectRegistry::Find(theirsId), nullptr);
    EXPECT_EQ(ObjectRegistry::Find(mineId), mine) << "others stay found";
    mine->Release();
    EXPECT_EQ(ObjectRegistry::Find(mineId), nullptr);

    auto storage = std::make_unique<std::aligned_storage_t<sizeof(Tracked), alignof(Tracked)>>();
    auto* first = new (storage.get()) Tracked;
    const uint32_t firstId = first->m_id;
    EXPECT_EQ(ObjectRegistry::GetId(first), firstId);
    first->~Tracked();
    EXPECT_EQ(ObjectRegistry::GetId(first), 0u);
    auto* second = new (storage.get()) Tracked;
    EXPECT_EQ(ObjectRegistry::GetId(second), second->m_id);
    EXPECT_NE(second->m_id, firstId);
    EXPECT_EQ(ObjectRegistry::Find(firstId), nullptr);
    second->~Tracked();

    // An id looked up before it is given is found once it is.
    const Tracked before;
    EXPECT_EQ(ObjectRegistry::Find(before.m_id + 1), nullptr);
    const Tracked after;
    ASSERT_EQ(after.m_id, before.m_id + 1);
    EXPECT_EQ(ObjectRegistry::Find(after.m_id), &after);
}

// Thousands of objects make the tables grow, and removals in a scattered order close the gaps
// they leave in runs of neighbours: every object still there is found both ways, every one gone
// is not, and objects made again in the same places get new ids. Then most go and the tables
// shrink with the rest still found.
TEST(ObjectRegistry, ManyObjectsComeAndGoInAnyOrder) {
    constexpr size_t kObjects = 5000;
    struct Slot {
        std::aligned_storage_t<sizeof(Tracked), alignof(Tracked)> storage;
        Tracked* object = nullptr;
        uint32_t id = 0;
    };
    auto slots = std::make_unique<Slot[]>(kObjects);
    auto make = [&](size_t i) {
        slots[i].object = new (&slots[i].storage) Tracked;
        slots[i].id = slots[i].object->m_id;
    };
    auto end = [&](size_t i) {
        slots[i].object->~Tracked();
        slots[i].object = nullptr;
    };
    auto check = [&](const char* step) {
        for (size_t i = 0; i < kObjects; ++i) {
            const Tracked* object = slots[i].object;
            ASSERT_EQ(ObjectRegistry::Find(slots[i].id), object) << step << ", object " << i;
            if (object) ASSERT_EQ(ObjectRegistry::GetId(object), slots[i].id) << step << ", object " << i;
        }
    };
    for (size_t i = 0; i < kObjects; ++i) make(i);
    check("all made");

    std::set<uint32_t> given;
    for (size_t i = 0; i < kObjects; ++i) given.insert(slots[i].id);
    // A stride coprime to the count visits the objects out of their order of making.
    for (size_t n = 0, i = 0; n < kObjects / 2; ++n, i = (i + 7919) % kObjects)
        if (slots[i].object) end(i);
    check("half gone");

    for (size_t i = 0; i < kObjects; ++i) {
        if (slots[i].object) continue;
        const uint32_t oldId = slots[i].id;
        make(i);
        ASSERT_EQ(ObjectRegistry::Find(oldId), nullptr);
        ASSERT_TRUE(given.insert(slots[i].id).second) << "an id was given twice";
    }
    check("made again");

    for (size_t i = 0; i < kObjects; ++i)
        if (i % 50 != 0) end(i);
    check("most gone");
    for (size_t i = 0; i < kObjects; i += 50) end(i);
    check("all gone");
}

TEST(ObjectRegistry, ConcurrentRegistrationGivesUniqueIds) {
    constexpr int kThreads = 4;
    constexpr int kObjects = 2000;
    std::vector<std::vector<uint32_t>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&seen, t] {
            for (int i = 0; i < kObjects; ++i) {
                Tracked* object = new Tracked;
                seen[t].push_back(object->m_id);
                // Each thread finds its own objects and none of the others' dead ones.
                if (ObjectRegistry::Find(object->m_id) != object) seen[t].push_back(0);
                object->Release();
                if (ObjectRegistry::Find(seen[t].back()) != nullptr) seen[t].push_back(0);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    std::set<uint32_t> ids;
    for (const auto& list : seen) ids.insert(list.begin(), list.end());
    EXPECT_EQ(ids.count(0), 0u);
    EXPECT_EQ(ids.size(), static_cast<size_t>(kThreads * kObjects));
}

}  // namespace
