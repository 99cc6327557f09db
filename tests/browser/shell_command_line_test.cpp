// The application's command line: the option words in any case after either prefix, their values,
// prefix-only matching, and the first plain argument as the file to open.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "browser/shell/command_line.h"

namespace {

using browser::StartupCommand;
using browser::StartupSettings;
using platform::String;

void ExpectSame(const StartupSettings& want, const StartupSettings& got) {
    EXPECT_EQ(want.m_strInstanceName.ToUtf8(), got.m_strInstanceName.ToUtf8());
    EXPECT_EQ(want.m_nInstanceMax, got.m_nInstanceMax);
    EXPECT_EQ(want.m_nStartupWaitingTime, got.m_nStartupWaitingTime);
    EXPECT_EQ(want.m_strIniFile.ToUtf8(), got.m_strIniFile.ToUtf8());
    EXPECT_EQ(want.m_strIniFileSection.ToUtf8(), got.m_strIniFileSection.ToUtf8());
    EXPECT_EQ(want.m_strLogin.ToUtf8(), got.m_strLogin.ToUtf8());
    EXPECT_EQ(want.m_strClientIniFile.ToUtf8(), got.m_strClientIniFile.ToUtf8());
    EXPECT_EQ(want.m_bHidden, got.m_bHidden);
    EXPECT_EQ(want.m_shellCommand, got.m_shellCommand);
    EXPECT_EQ(want.m_fileName.ToUtf8(), got.m_fileName.ToUtf8());
}

struct Case {
    const char* name;
    std::vector<const char16_t*> arguments;
    std::function<void(StartupSettings&)> expect;  // edits the defaults into the expected settings
};

void OpenFile(StartupSettings& s, const char16_t* file) {
    s.m_shellCommand = StartupCommand::FileOpen;
    s.m_fileName = file;
}

TEST(ShellCommandLine, ReadsOptionsAndTheFirstPlainArgument) {
    const std::vector<Case> cases = {
        {"no arguments", {}, [](StartupSettings&) {}},
        {"instance max", {u"-InstanceMax:3"}, [](StartupSettings& s) { s.m_nInstanceMax = 3; }},
        {"slash prefix, lower case", {u"/instancemax:2"}, [](StartupSettings& s) { s.m_nInstanceMax = 2; }},
        {"leading sign and digits only", {u"-INSTANCEMAX:-7x"}, [](StartupSettings& s) { s.m_nInstanceMax = -7; }},
        {"non-numeric value gives 0", {u"-InstanceMax:5", u"-InstanceMax:abc"}, [](StartupSettings&) {}},
        {"instance name", {u"-InstanceName:Line A"}, [](StartupSettings& s) { s.m_strInstanceName = u"Line A"; }},
        {"start-up wait", {u"-StartupWaitingTime:1500"}, [](StartupSettings& s) { s.m_nStartupWaitingTime = 1500; }},
        {"ini file and section kept apart",
         {u"-inifile:a.ini", u"-IniFileSection:Main"},
         [](StartupSettings& s) {
             s.m_strIniFile = u"a.ini";
             s.m_strIniFileSection = u"Main";
         }},
        {"login value", {u"-login:[dialog]"}, [](StartupSettings& s) { s.m_strLogin = u"[dialog]"; }},
        {"client ini file", {u"/clientinifile:c.ini"}, [](StartupSettings& s) { s.m_strClientIniFile = u"c.ini"; }},
        {"show:hide by prefix", {u"/SHOW:HIDEnow"}, [](StartupSettings& s) { s.m_bHidden = true; }},
        {"first plain argument is the file",
         {u"a.xml", u"-InstanceMax:1", u"b.xml"},
         [](StartupSettings& s) {
             OpenFile(s, u"a.xml");
             s.m_nInstanceMax = 1;
         }},
        {"no prefix is never an option", {u"show:hide"}, [](StartupSettings& s) { OpenFile(s, u"show:hide"); }},
        {"absolute path is a file",
         {u"/home/op/plant.xml"},
         [](StartupSettings& s) { OpenFile(s, u"/home/op/plant.xml"); }},
        {"unknown dash option ignored", {u"-Embedding", u"-", u"-show:hid"}, [](StartupSettings&) {}},
        {"option word only, empty value", {u"-login:"}, [](StartupSettings&) {}},
        {"login address", {u"-login:node1:4000/proj"}, [](StartupSettings& s) { s.m_strLogin = u"node1:4000/proj"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<String> arguments;
        for (const char16_t* a : c.arguments) arguments.emplace_back(a);
        StartupSettings got;
        EXPECT_TRUE(browser::ParseCommandLine(arguments, got));
        StartupSettings want;
        c.expect(want);
        ExpectSame(want, got);
    }
}

TEST(ShellCommandLine, ArgumentsFromArgvSkipTheProgramName) {
    const char* argv[] = {"trellane-browser", "-login:x", "\xe5\x9b\xb3.xml"};
    const std::vector<String> arguments = browser::ArgumentsFromArgv(3, argv);
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(arguments[0], String(u"-login:x"));
    EXPECT_EQ(arguments[1], String(u"\u56f3.xml"));
    EXPECT_TRUE(browser::ArgumentsFromArgv(1, argv).empty());
}

}  // namespace
