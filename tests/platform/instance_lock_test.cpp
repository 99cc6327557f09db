// Instance registrations across open files of this process (each object locks its own open file,
// as another process would): counting, stale registrations, the request to come to the front by
// polling and through the event loop.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/instance_lock.h"
#include "platform/window.h"
#include "platform/window_test_input.h"
#include "support/temp_dir.h"

namespace {

using platform::InstanceLock;

TEST(InstanceLock, CountsLiveRegistrationsOfOneName) {
    testsupport::TempDir base("instance_lock");
    InstanceLock a(base.path());
    InstanceLock b(base.path());
    InstanceLock c(base.path());
    EXPECT_FALSE(a.IsRegistered());
    EXPECT_EQ(a.Register(u"name"), 1);
    EXPECT_EQ(a.Register(u"name"), 0);  // already registered
    EXPECT_EQ(b.Register(u"name"), 2);
    EXPECT_EQ(c.Register(u"other"), 1);
    {
        InstanceLock d(base.path());
        EXPECT_EQ(d.Register(u"name"), 3);
    }
    InstanceLock e(base.path());
    EXPECT_EQ(e.Register(u"name"), 3);  // d's place went with it
    EXPECT_TRUE(e.IsRegistered());
}

TEST(InstanceLock, RegistrationsOfEndedProcessesAreRemoved) {
    testsupport::TempDir base("instance_stale");
    InstanceLock a(base.path());
    ASSERT_EQ(a.Register(u"name"), 1);
    // A registration file that nobody holds locked, as a crashed instance leaves it.
    std::string folder;
    for (const auto& entry : std::filesystem::directory_iterator(base.path())) folder = entry.path();
    ASSERT_FALSE(folder.empty());
    const std::string stale = folder + "/0000000000-1.lock";
    close(open(stale.c_str(), O_CREAT | O_WRONLY, 0600));

    InstanceLock b(base.path());
    EXPECT_EQ(b.Register(u"name"), 2);
    EXPECT_FALSE(std::filesystem::exists(stale));
    // The stale one is never asked to come to the front: the live first one is.
    EXPECT_TRUE(b.AskFirstOtherToFront());
    EXPECT_EQ(a.PollFrontRequests(), 1);
}

TEST(InstanceLock, FrontRequestsReachTheEarliestOther) {
    testsupport::TempDir base("instance_front");
    InstanceLock a(base.path());
    InstanceLock b(base.path());
    int aFronts = 0;
    a.SetFrontRequestHandler([&aFronts] { ++aFronts; });  // before registering: kept
    EXPECT_FALSE(a.AskFirstOtherToFront());               // not registered
    ASSERT_EQ(a.Register(u"n"), 1);
    EXPECT_FALSE(a.AskFirstOtherToFront());  // alone
    ASSERT_EQ(b.Register(u"n"), 2);
    EXPECT_EQ(b.PollFrontRequests(), 0);
    EXPECT_TRUE(b.AskFirstOtherToFront());
    EXPECT_TRUE(b.AskFirstOtherToFront());
    EXPECT_EQ(a.PollFrontRequests(), 2);
    EXPECT_EQ(aFronts, 2);
    // The earliest other of a is b.
    EXPECT_TRUE(a.AskFirstOtherToFront());
    EXPECT_EQ(b.PollFrontRequests(), 1);
}

TEST(InstanceLock, FrontRequestsArriveThroughTheEventLoop) {
    platform::WidgetSession session;
    testsupport::TempDir base("instance_loop");
    InstanceLock a(base.path());
    InstanceLock b(base.path());
    ASSERT_EQ(a.Register(u"n"), 1);
    int fronts = 0;
    a.SetFrontRequestHandler([&fronts] { ++fronts; });
    ASSERT_EQ(b.Register(u"n"), 2);
    ASSERT_TRUE(b.AskFirstOtherToFront());
    // Generous: the request is already queued, one pass of the loop normally takes it.
    for (int i = 0; i < 1000 && fronts == 0; ++i) {
        platform::test::ProcessEvents();
        if (fronts == 0) usleep(1000);
    }
    EXPECT_EQ(fronts, 1);
}

TEST(InstanceLock, NoBaseFolderMeansNoRegistration) {
    testsupport::TempDir base("instance_nobase");
    const std::string file = base.path() + "/file";
    close(open(file.c_str(), O_CREAT | O_WRONLY, 0600));
    InstanceLock blocked(file);  // a file where the folder should be
    EXPECT_EQ(blocked.Register(u"n"), 0);
    EXPECT_FALSE(blocked.IsRegistered());
    EXPECT_EQ(blocked.PollFrontRequests(), 0);
}

}  // namespace
