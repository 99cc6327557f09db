// The application's start-up decisions: the instance limit over real registrations of this
// process, the recent-list rule, the login request handed to the main frame, the start-up wait
// and the about texts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "browser/shell/command_line.h"
#include "browser/shell/startup.h"
#include "platform/instance_lock.h"
#include "support/temp_dir.h"

namespace {

using browser::StartupLoginRequest;
using platform::InstanceLock;
using platform::String;

TEST(ShellStartup, InstanceLimitCountsRunningInstancesAndCallsTheFirstToFront) {
    testsupport::TempDir base("shell_limit");
    ASSERT_FALSE(base.path().empty());

    std::unique_ptr<InstanceLock> first;
    ASSERT_TRUE(browser::CheckInstanceLimit(u"", 1, first, base.path()));
    ASSERT_NE(first, nullptr);
    int fronts = 0;
    first->SetFrontRequestHandler([&fronts] { ++fronts; });

    // A second instance of the same name is refused and brings the first to the front.
    std::unique_ptr<InstanceLock> second;
    EXPECT_FALSE(browser::CheckInstanceLimit(u"", 1, second, base.path()));
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(first->PollFrontRequests(), 1);
    EXPECT_EQ(fronts, 1);

    // Another instance name is another count.
    std::unique_ptr<InstanceLock> other;
    EXPECT_TRUE(browser::CheckInstanceLimit(u"Line B", 1, other, base.path()));
    EXPECT_NE(other, nullptr);

    // A maximum of 0 (or below) creates nothing and always runs.
    for (int32_t maximum : {0, -1}) {
        std::unique_ptr<InstanceLock> unlimited;
        EXPECT_TRUE(browser::CheckInstanceLimit(u"", maximum, unlimited, base.path()));
        EXPECT_EQ(unlimited, nullptr);
    }

    // Once the first ends, its place is free again.
    first.reset();
    std::unique_ptr<InstanceLock> third;
    EXPECT_TRUE(browser::CheckInstanceLimit(u"", 1, third, base.path()));
    EXPECT_NE(third, nullptr);
}

TEST(ShellStartup, InstanceLimitAboveOneLetsThatManyRun) {
    testsupport::TempDir base("shell_limit2");
    std::vector<std::unique_ptr<InstanceLock>> running(3);
    EXPECT_TRUE(browser::CheckInstanceLimit(u"X", 2, running[0], base.path()));
    EXPECT_TRUE(browser::CheckInstanceLimit(u"X", 2, running[1], base.path()));
    EXPECT_FALSE(browser::CheckInstanceLimit(u"X", 2, running[2], base.path()));
    // The refused one asked the earliest instance, not the second.
    EXPECT_EQ(running[0]->PollFrontRequests(), 1);
    EXPECT_EQ(running[1]->PollFrontRequests(), 0);
}

TEST(ShellStartup, RecentListRefusesUrlsTheTemporaryProjectAndTheFlag) {
    struct Case {
        const char16_t* path;
        bool noRecentFile;
        bool may;
    };
    const Case cases[] = {
        {u"/home/op/plant.xml", false, true},
        {u"/home/op/plant.xml", true, false},
        {u"http://server/p.xml", false, false},
        {u"https://server/p.xml", false, false},
        {u"/tmp/OperationRunTempXML.xml", false, false},
        {u"HTTP://server/p.xml", false, true},  // the search is case-sensitive
        {u"/tmp/operationruntempxml.xml", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.path).ToUtf8());
        EXPECT_EQ(browser::MayEnterRecentList(c.path, c.noRecentFile), c.may);
    }
}

TEST(ShellStartup, LoginRequestFollowsTheLoginOptionUnlessHidden) {
    struct Case {
        std::vector<const char16_t*> arguments;
        StartupLoginRequest::Kind kind;
        const char16_t* address;
    };
    const Case cases[] = {
        {{}, StartupLoginRequest::Kind::None, u""},
        {{u"-login:[dialog]"}, StartupLoginRequest::Kind::Dialog, u""},
        {{u"-login:[DIALOG]"}, StartupLoginRequest::Kind::Address, u"login://[DIALOG]"},
        {{u"-login:node1:4000"}, StartupLoginRequest::Kind::Address, u"login://node1:4000"},
        {{u"-show:hide", u"a.xml", u"-login:node1"}, StartupLoginRequest::Kind::None, u""},
    };
    for (const Case& c : cases) {
        std::vector<String> arguments;
        for (const char16_t* a : c.arguments) arguments.emplace_back(a);
        browser::StartupSettings settings;
        browser::ParseCommandLine(arguments, settings);
        const StartupLoginRequest request = browser::GetStartupLoginRequest(settings);
        SCOPED_TRACE(String(c.address).ToUtf8());
        EXPECT_EQ(request.kind, c.kind);
        EXPECT_EQ(request.address, String(c.address));
    }
}

TEST(ShellStartup, WaitsOnlyForAPositiveTime) {
    EXPECT_FALSE(browser::WaitStartupTime(0));
    EXPECT_FALSE(browser::WaitStartupTime(-500));
    EXPECT_TRUE(browser::WaitStartupTime(1));
}

TEST(ShellStartup, AboutVersionLine) {
    EXPECT_EQ(browser::GetAboutVersionLine(), String(u"Trellane6 Browser Rev12.1 (64bit)"));
    EXPECT_FALSE(browser::GetAboutNoticeLine().IsEmpty());
}

}  // namespace
