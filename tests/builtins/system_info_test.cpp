// The machine queries of the system family: addresses (one unless all are asked for), the
// computer name, the counter, folders, the screen size without a GUI session, and sleeping.
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/file_system.h"
#include "system_test_support.h"
#include "values_test_support.h"

namespace builtins::test {
namespace {

class SystemInfo : public ::testing::Test {
protected:
    void SetUp() override { InstallSystemFamilies(); }
};

CallOutcome CallWith(std::u16string_view name, Args& args) { return CallCommon(name, args); }

TEST_F(SystemInfo, AddressesAreOneUnlessAllAreAsked) {
    Args none;
    const CNValue first = CallWith(u"GetIPAddress", none).result;
    Args all;
    all.Add(CNValue(true));
    const CNValue every = CallWith(u"GetIPAddress", all).result;
    ASSERT_TRUE(first.IsStringAt(0));
    EXPECT_EQ(first.GetElementCount(), 1u);
    ASSERT_GE(every.GetElementCount(), 1u);
    EXPECT_EQ(TextAt(every, 0), TextAt(first, 0));
    for (uint32_t i = 0; i < every.GetElementCount(); ++i) {
        const std::string text = Utf8(TextAt(every, i));
        EXPECT_EQ(std::count(text.begin(), text.end(), '.'), 3) << text;
    }
}

TEST_F(SystemInfo, NamesCountersAndFolders) {
    Args a;
    const CNValue name = CallWith(u"GetComputerName", a).result;
    ASSERT_TRUE(name.IsStringAt(0));
    const std::u16string n = TextAt(name);
    EXPECT_FALSE(n.empty());
    EXPECT_LE(n.size(), 15u);
    EXPECT_EQ(n.find(u'.'), std::u16string::npos);

    Args b;
    EXPECT_TRUE(CallWith(u"GetTickTime", b).result.IsNumberAt(0));
    Args c;
    EXPECT_EQ(Utf8(TextAt(CallWith(u"GetCurrentFolder", c).result)), platform::GetCurrentFolder());
    Args d;
    const std::string module = Utf8(TextAt(CallWith(u"GetModuleFolder", d).result));
    EXPECT_FALSE(module.empty());
    EXPECT_NE(module.back(), '/');
    EXPECT_EQ(access((module + "/builtins_tests").c_str(), X_OK), 0) << module;
}

TEST_F(SystemInfo, DisplaySizeWithoutScreenAndSleep) {
    Args sizes;
    sizes.Add(CNValue(u"w")).Add(CNValue(u"h"));
    const CallOutcome out = CallWith(u"GetDisplaySize", sizes);
    EXPECT_EQ(out.handled, 1);
    EXPECT_TRUE(out.result.GetBool(0));
    EXPECT_EQ(sizes.At(0).GetNumber(0), 0);  // the test runs without a GUI session
    EXPECT_EQ(sizes.At(1).GetNumber(0), 0);

    Args sleep;
    sleep.Add(CNValue(5.0));
    const CallOutcome slept = CallWith(u"Sleep", sleep);
    EXPECT_EQ(slept.handled, 1);
    EXPECT_TRUE(slept.result.IsBoolAt(0));

    Args printers;
    printers.Add(CNValue(u"keep"));
    const CallOutcome p = CallWith(u"GetPrinterName", printers);
    EXPECT_EQ(p.handled, 1);
    // Either a list of names, or false with the output untouched.
    if (p.result.IsBoolAt(0) && !p.result.GetBool(0)) {
        EXPECT_EQ(TextAt(printers.At(0)), u"keep");
    } else {
        EXPECT_GE(printers.At(0).GetElementCount(), 1u);
    }
}

}  // namespace
}  // namespace builtins::test
