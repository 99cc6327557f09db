// Tests of the reference count: the count's life rule, exactly one Destroy
// when threads race to drop the last references, SetRefCount's no-destroy
// rule, objects whose Destroy does nothing, and CQRefCntObj<T> records.
#include "base/ref_count.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <string>
#include <thread>
#include <vector>

namespace {

// Counts its Destroy calls and frees itself like a heap object of the system.
class Counted final : public CQRefCnt {
public:
    explicit Counted(std::atomic<int>& destroys) : m_destroys(destroys) {}
    void Destroy() override {
        m_destroys.fetch_add(1);
        delete this;
    }

private:
    ~Counted() = default;
    std::atomic<int>& m_destroys;
};

// A member or static object: Destroy does nothing, Release only counts down.
class Embedded final : public CQRefCnt {
public:
    void Destroy() override { ++m_destroyCalls; }
    int m_destroyCalls = 0;
};

TEST(RefCount, CountsUpAndDownAndTheLastReleaseDestroys) {
    std::atomic<int> destroys{0};
    auto* object = new Counted(destroys);
    EXPECT_EQ(object->GetRefCount(), 1);
    EXPECT_EQ(object->AddRef(), 2);
    EXPECT_EQ(object->Release(), 1);
    EXPECT_EQ(destroys.load(), 0);
    EXPECT_EQ(object->Release(), 0);
    EXPECT_EQ(destroys.load(), 1);
}

TEST(RefCount, ConcurrentReleasesDestroyExactlyOnce) {
    // The same threads race round after round on a fresh object, each dropping its share of the
    // references in a tight loop, so that the last drops come close together.
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    constexpr int kShare = 50;
    std::atomic<int> destroys{0};
    std::atomic<int> zeros{0};
    Counted* object = nullptr;
    std::barrier sync(kThreads + 1);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&] {
            for (int round = 0; round < kRounds; ++round) {
                sync.arrive_and_wait();
                for (int i = 0; i < kShare; ++i) {
                    if (object->Release() == 0) zeros.fetch_add(1);
                }
                sync.arrive_and_wait();
            }
        });
    }
    int badRound = -1;
    for (int round = 0; round < kRounds; ++round) {
        object = new Counted(destroys);
        object->SetRefCount(kThreads * kShare);
        sync.arrive_and_wait();
        sync.arrive_and_wait();
        if (badRound < 0 && (destroys.load() != round + 1 || zeros.load() != round + 1)) badRound = round;
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(badRound, -1);
    EXPECT_EQ(destroys.load(), kRounds);
    EXPECT_EQ(zeros.load(), kRounds);
}

TEST(RefCount, SetRefCountNeverDestroysAndTheNextReleaseGoesNegative) {
    std::atomic<int> destroys{0};
    auto* object = new Counted(destroys);
    object->AddRef();
    EXPECT_EQ(object->SetRefCount(0), 2);
    EXPECT_EQ(destroys.load(), 0);
    EXPECT_EQ(object->Release(), -1);
    EXPECT_EQ(destroys.load(), 0);
    EXPECT_EQ(object->GetRefCount(), -1);
    // Still alive: bring it back to one reference and end it the normal way.
    EXPECT_EQ(object->SetRefCount(1), -1);
    EXPECT_EQ(object->Release(), 0);
    EXPECT_EQ(destroys.load(), 1);
}

TEST(RefCount, ObjectWithIdleDestroyStaysUsableAtZero) {
    Embedded object;
    EXPECT_EQ(object.Release(), 0);
    EXPECT_EQ(object.m_destroyCalls, 1);
    EXPECT_EQ(object.GetRefCount(), 0);
    EXPECT_EQ(object.AddRef(), 1);
    EXPECT_EQ(object.AddRef(), 2);
    EXPECT_EQ(object.Release(), 1);
    EXPECT_EQ(object.m_destroyCalls, 1);
}

TEST(RefCount, CopyStartsAtOne) {
    Embedded object;
    object.AddRef();
    object.AddRef();
    Embedded copy(object);
    EXPECT_EQ(copy.GetRefCount(), 1);
    copy = object;
    EXPECT_EQ(copy.GetRefCount(), 1);
    EXPECT_EQ(object.GetRefCount(), 3);
}

// A plain record with members that own heap memory: LSan reports them if only
// the base part were destroyed. Final, as every such record is deleted as itself.
struct Record final : CQRefCntObj<Record> {
    explicit Record(std::atomic<int>& destructions) : m_destructions(destructions) {}
    ~Record() { m_destructions.fetch_add(1); }
    std::string m_name = std::string(100, 'x');
    std::vector<std::string> m_lines{std::string(200, 'a'), std::string(300, 'b')};
    std::atomic<int>& m_destructions;
};

TEST(RefCountObj, LastReleaseRunsTheRecordsOwnDestructor) {
    std::atomic<int> destructions{0};
    auto* record = new Record(destructions);
    EXPECT_EQ(record->GetRefCount(), 1);
    record->AddRef();
    EXPECT_EQ(record->Release(), 1);
    EXPECT_EQ(destructions.load(), 0);
    // Through the base pointer, as holders of the system keep it.
    CQRefCnt* base = record;
    EXPECT_EQ(base->Release(), 0);
    EXPECT_EQ(destructions.load(), 1);
}

}  // namespace
