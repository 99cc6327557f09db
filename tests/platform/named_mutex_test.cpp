// Named mutexes: names as lock files, ownership per thread and recursive, a second process as the
// other owner, and an owner killed while owning leaving the mutex abandoned.
#include "platform/named_mutex.h"

#include <atomic>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "support/mutex_holder_process.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using platform::MutexWait;
using platform::NamedMutex;
using platform::String;

// Every test gets a state folder of its own, so no lock file outlives it.
class NamedMutexTest : public ::testing::Test {
protected:
    testsupport::TempDir m_state{"named_mutex_state"};
    testsupport::ScopedEnv m_env{"XDG_STATE_HOME", m_state.path().c_str()};
};

// Runs the wait on a thread of its own, as another thread of the program would.
MutexWait WaitOnOtherThread(NamedMutex& mutex, int64_t timeoutMs) {
    MutexWait code = MutexWait::Failed;
    std::thread([&] { code = mutex.Wait(timeoutMs); }).join();
    return code;
}

TEST_F(NamedMutexTest, NamesBecomeEscapedFileNames) {
    struct Case {
        std::u16string name;
        std::string file;
    } cases[] = {
        {u"Plant_A-1.copy", "mutex-Plant_A-1.copy.lock"},
        {u"Global\\copy job", "mutex-Global%5Ccopy%20job.lock"},
        {u"../etc/passwd", "mutex-..%2Fetc%2Fpasswd.lock"},
        {u"100%", "mutex-100%25.lock"},
        {u"\u6f22", "mutex-%E6%BC%A2.lock"},
        {u"", ""},
        {std::u16string(250, u'x'), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(NamedMutex::LockFileName(String(c.name)), c.file);
    EXPECT_EQ(NamedMutex::Open(String(u"")), nullptr);
    ASSERT_NE(NamedMutex::Open(String(u"a/b")), nullptr);
    EXPECT_TRUE(std::filesystem::exists(NamedMutex::LockFolder() + "/mutex-a%2Fb.lock"));
    EXPECT_EQ(NamedMutex::LockFolder(), m_state.path() + "/trellane-browser/mutexes");
}

TEST_F(NamedMutexTest, OwnershipIsPerThreadAndCounted) {
    auto mine = NamedMutex::Open(String(u"counted"));
    auto other = NamedMutex::Open(String(u"counted"));
    ASSERT_TRUE(mine && other);
    EXPECT_FALSE(mine->Release());
    EXPECT_EQ(mine->Wait(0), MutexWait::Owned);
    EXPECT_EQ(other->Wait(0), MutexWait::Owned);  // the same thread through a second handle
    EXPECT_EQ(WaitOnOtherThread(*other, 50), MutexWait::TimedOut);
    bool releasedElsewhere = true;
    std::thread([&] { releasedElsewhere = other->Release(); }).join();
    EXPECT_FALSE(releasedElsewhere);
    EXPECT_TRUE(mine->Release());
    EXPECT_EQ(WaitOnOtherThread(*other, 0), MutexWait::TimedOut);  // one ownership is left
    EXPECT_TRUE(mine->Release());
    EXPECT_FALSE(mine->Release());

    // A waiting thread gets it as soon as the owner lets go.
    ASSERT_EQ(mine->Wait(0), MutexWait::Owned);
    std::atomic<bool> waiting{false};
    MutexWait code = MutexWait::Failed;
    std::thread waiter([&] {
        waiting = true;
        code = other->Wait(-1);
        other->Release();
    });
    while (!waiting) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_TRUE(mine->Release());
    waiter.join();
    EXPECT_EQ(code, MutexWait::Owned);
}

TEST_F(NamedMutexTest, AnotherProcessHoldsAndReleases) {
    auto mine = NamedMutex::Open(String(u"shared copy"));
    ASSERT_TRUE(mine);
    testsupport::MutexHolderProcess holder("shared copy");
    ASSERT_EQ(holder.WaitHeld(), 0);
    EXPECT_EQ(mine->Wait(100), MutexWait::TimedOut);
    EXPECT_EQ(mine->Wait(0), MutexWait::TimedOut);
    ASSERT_TRUE(holder.Release());
    EXPECT_EQ(mine->Wait(5000), MutexWait::Owned);

    // Now the other process waits for us.
    testsupport::MutexHolderProcess second("shared copy");
    EXPECT_EQ(second.WaitHeld(300), -1);
    EXPECT_TRUE(mine->Release());
    EXPECT_EQ(second.WaitHeld(), 0);
}

TEST_F(NamedMutexTest, AKilledOwnerLeavesItAbandonedOnce) {
    auto mine = NamedMutex::Open(String(u"killed"));
    ASSERT_TRUE(mine);
    testsupport::MutexHolderProcess holder("killed");
    ASSERT_EQ(holder.WaitHeld(), 0);
    holder.Kill();
    EXPECT_EQ(mine->Wait(5000), MutexWait::Abandoned);
    EXPECT_TRUE(mine->Release());
    EXPECT_EQ(mine->Wait(0), MutexWait::Owned);  // released properly since
    EXPECT_TRUE(mine->Release());
}

TEST_F(NamedMutexTest, AStopCheckEndsAnEndlessWait) {
    testsupport::MutexHolderProcess holder("stopped");
    ASSERT_EQ(holder.WaitHeld(), 0);
    auto mine = NamedMutex::Open(String(u"stopped"));
    ASSERT_TRUE(mine);
    int asked = 0;
    EXPECT_EQ(mine->Wait(-1, [&] { return ++asked == 3; }), MutexWait::TimedOut);
    EXPECT_EQ(asked, 3);
}

}  // namespace
