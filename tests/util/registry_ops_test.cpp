// CQGlobal's registry values, processes and image printing: the value objects' read, get and
// write rules, the one-shot calls and their messages, running and closing programs, and the image
// printing program's arguments (and our printer program itself).
#include "util/registry_ops.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

#include "platform/process.h"
#include "util/global.h"

namespace {

using platform::RegistryRoot;
using platform::RegistryStatus;
using platform::String;

constexpr char16_t kKey[] = u"SOFTWARE\\Quillmore\\Trellane6 Browser Vav6\\Test";

// Points XDG_CONFIG_HOME (and so the settings store) at a folder of the test's own.
class RegistryOpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"XDG_CONFIG_HOME", "PATH"}) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "registry_ops_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
    }
    void TearDown() override {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    static void Store(std::u16string_view key, std::u16string_view name, const platform::RegistryValue& value) {
        auto& store = platform::GetRegistryStore();
        ASSERT_EQ(store.CreateKey(RegistryRoot::CurrentUser, key), RegistryStatus::Ok);
        ASSERT_EQ(store.SetValue(RegistryRoot::CurrentUser, key, name, value), RegistryStatus::Ok);
    }
    static std::optional<platform::RegistryValue> Stored(std::u16string_view key, std::u16string_view name) {
        platform::RegistryValue value;
        if (platform::GetRegistryStore().QueryValue(RegistryRoot::CurrentUser, key, name, value) != RegistryStatus::Ok)
            return std::nullopt;
        return value;
    }

    std::string Script(const std::string& name, const std::string& body) const {
        return testsupport::WriteScript(m_dir, name, body);
    }

    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
    std::string m_dir;
};

TEST_F(RegistryOpsTest, AValuePathSplitsAtItsLastBackslash) {
    struct Case {
        const char16_t* path;
        const char16_t* key;
        const char16_t* name;
    } cases[] = {
        {u"\\SOFTWARE\\A\\B\\Name", u"SOFTWARE\\A\\B", u"Name"},
        {u"\\\\SOFTWARE\\A\\\\Name", u"SOFTWARE\\A", u"Name"},
        {u"Name", u"", u"Name"},
        {u"SOFTWARE\\A\\", u"SOFTWARE\\A", u""},
        {u"", u"", u""},
    };
    for (const Case& c : cases) {
        CQGlobal::REGDWORD value(c.path, 5, false);
        EXPECT_EQ(value.GetKeyPath(), String(c.key)) << String(c.path).ToUtf8();
        EXPECT_EQ(value.GetValueName(), String(c.name)) << String(c.path).ToUtf8();
    }
    Store(u"SOFTWARE\\A\\B", u"Name", platform::MakeRegistryDword(42));
    EXPECT_EQ(CQGlobal::REGDWORD(u"\\SOFTWARE\\A\\B\\Name", 5, false).Get(), 42u);

    const CQGlobal::REGSTRING empty;
    EXPECT_EQ(empty.GetRoot(), RegistryRoot::CurrentUser);
    EXPECT_TRUE(empty.GetKeyPath().IsEmpty());
    EXPECT_FALSE(empty.IsRead());
    EXPECT_FALSE(empty.IsAlways());
}

TEST_F(RegistryOpsTest, AMissingValueGivesTheDefaultAndZeroWritesNothing) {
    const std::u16string path = std::u16string(kKey) + u"\\Count";
    CQGlobal::REGDWORD number(path, 17, false);
    EXPECT_EQ(number.Get(), 17u);
    EXPECT_EQ(number.Get(), 17u);
    EXPECT_FALSE(number.IsRead());
    number = 0;  // equals the cached 0: nothing is written, not even the key
    EXPECT_EQ(platform::GetRegistryStore().OpenKey(RegistryRoot::CurrentUser, kKey), RegistryStatus::NoKey);
    number = 3;
    EXPECT_TRUE(number.IsRead());
    EXPECT_EQ(Stored(kKey, u"Count"), platform::MakeRegistryDword(3));
    EXPECT_EQ(CQGlobal::REGDWORD(path, 17, false).Get(), 3u);

    CQGlobal::REGSTRING text(std::u16string(kKey) + u"\\Name", u"none", false);
    EXPECT_EQ(text.Get(), String(u"none"));
    text = String();
    EXPECT_EQ(Stored(kKey, u"Name"), std::nullopt);
    text = String(u"plant");
    EXPECT_EQ(Stored(kKey, u"Name"), platform::MakeRegistryString(u"plant"));
    EXPECT_EQ(CQGlobal::REGSTRING(std::u16string(kKey) + u"\\Name", u"none", false).Get(), String(u"plant"));
}

TEST_F(RegistryOpsTest, TheAlwaysFlagReadsAndWritesEveryTime) {
    for (bool always : {false, true}) {
        const std::u16string name = always ? u"Always" : u"Once";
        CQGlobal::REGDWORD value(std::u16string(kKey) + u"\\" + name, 0, always);
        value = 7;
        Store(kKey, name, platform::MakeRegistryDword(9));  // someone else changes it
        EXPECT_EQ(value.Get(), always ? 9u : 7u) << always;
        value = 9;
        value = 9;  // the same value a second time
        Store(kKey, name, platform::MakeRegistryDword(1));
        value = 9;
        EXPECT_EQ(Stored(kKey, name), platform::MakeRegistryDword(always ? 9 : 1)) << always;
    }
}

TEST_F(RegistryOpsTest, TheOtherValueObjectsStoreTheirKinds) {
    const std::u16string base = std::u16string(kKey) + u"\\";

    CQGlobal::REGSTRINGLIST list(base + u"List", {String(u"default")}, false);
    std::vector<String> items;
    list.Get(items);
    EXPECT_EQ(items, std::vector<String>{String(u"default")});
    list = {String(u"a"), String(u"b c")};
    EXPECT_EQ(Stored(kKey, u"List"), platform::MakeRegistryString(u"a\nb c"));
    Store(kKey, u"List", platform::MakeRegistryString(u" x \n\n y "));
    CQGlobal::REGSTRINGLIST(base + u"List", {}, false).Get(items);
    EXPECT_EQ(items, (std::vector<String>{String(u"x"), String(), String(u"y")}));
    Store(kKey, u"List", platform::MakeRegistryString(u""));
    CQGlobal::REGSTRINGLIST(base + u"List", {String(u"d")}, false).Get(items);
    EXPECT_TRUE(items.empty());
    // An unread list is written even when it equals the cached (empty) one.
    CQGlobal::REGSTRINGLIST unread(base + u"Unread", {}, false);
    unread = std::vector<String>{};
    EXPECT_EQ(Stored(kKey, u"Unread"), platform::MakeRegistryString(u""));

    CQGlobal::REGBINARY8 pair(base + u"Pair", {1, 2}, false);
    pair = {0x01020304u, 0xA0B0C0D0u};
    const uint8_t pairBytes[] = {4, 3, 2, 1, 0xD0, 0xC0, 0xB0, 0xA0};
    EXPECT_EQ(Stored(kKey, u"Pair"), platform::MakeRegistryBinary(pairBytes, 8));
    EXPECT_EQ(CQGlobal::REGBINARY8(base + u"Pair", {1, 2}, false).Get(),
              (std::array<uint32_t, 2>{0x01020304u, 0xA0B0C0D0u}));
    Store(kKey, u"Short", platform::MakeRegistryBinary(pairBytes, 7));
    EXPECT_EQ(CQGlobal::REGBINARY8(base + u"Short", {1, 2}, false).Get(), (std::array<uint32_t, 2>{1, 2}));

    CQGlobal::REGRECT rect(base + u"Rect", {}, false);
    rect = util::RegistryRect{-10, 20, 300, 400};
    EXPECT_EQ(Stored(kKey, u"Rect")->data.size(), 16u);
    EXPECT_EQ(CQGlobal::REGRECT(base + u"Rect", {}, false).Get(), (util::RegistryRect{-10, 20, 300, 400}));

    CQGlobal::REGWSTRING wide(base + u"Wide", u"dflt", false);
    EXPECT_EQ(std::u16string(wide.Get()), u"dflt");
    wide = std::u16string(u"\u65e5\u672c");
    std::u16string copy;
    CQGlobal::REGWSTRING(base + u"Wide", u"dflt", false).Get(copy);
    EXPECT_EQ(copy, u"\u65e5\u672c");

    CQGlobal::REGWDWORD wideNumber(base + u"WideNumber", 4, false);
    wideNumber = 0xFFFFFFFFu;
    EXPECT_EQ(CQGlobal::REGWDWORD(base + u"WideNumber", 4, false).Get(), 0xFFFFFFFFu);
}

TEST_F(RegistryOpsTest, OneShotCallsAndTheirMessages) {
    String error;
    String text;
    uint32_t number = 0;
    EXPECT_FALSE(CQGlobal::RegReadString(RegistryRoot::CurrentUser, u"SOFTWARE\\X", u"Name", text, error));
    EXPECT_EQ(error, String(u"Unable to Access the Registry Path :- SOFTWARE\\X"));
    ASSERT_TRUE(CQGlobal::RegWriteString(RegistryRoot::CurrentUser, u"SOFTWARE\\X", u"Name", u"v1", error));
    error.Empty();
    EXPECT_FALSE(CQGlobal::RegReadDword(RegistryRoot::CurrentUser, u"SOFTWARE\\X", u"Missing", number, error));
    EXPECT_EQ(error, String(u"Unable to Access the Registry Key :- SOFTWARE\\X :: Missing"));
    EXPECT_TRUE(CQGlobal::RegReadString(RegistryRoot::CurrentUser, u"SOFTWARE\\X", u"Name", text, error));
    EXPECT_EQ(text, String(u"v1"));
    // A text value is more than 4 bytes: no number.
    error.Empty();
    EXPECT_FALSE(CQGlobal::RegReadDword(RegistryRoot::CurrentUser, u"SOFTWARE\\X", u"Name", number, error));
    EXPECT_EQ(error, String(u"Unable to Access the Registry Key :- SOFTWARE\\X :: Name"));

    ASSERT_TRUE(CQGlobal::RegWriteDword(RegistryRoot::LocalMachine, u"SOFTWARE\\X", u"N", 4000000000u, error));
    EXPECT_TRUE(CQGlobal::RegReadDword(RegistryRoot::LocalMachine, u"SOFTWARE\\X", u"N", number, error));
    EXPECT_EQ(number, 4000000000u);

    for (int length : {127, 128}) {
        const String longText(length, u'x');
        ASSERT_TRUE(CQGlobal::RegWriteString(RegistryRoot::CurrentUser, u"SOFTWARE\\X", u"Long", longText, error));
        error.Empty();
        text.Empty();
        const bool read = CQGlobal::RegReadString(RegistryRoot::CurrentUser, u"SOFTWARE\\X", u"Long", text, error);
        EXPECT_EQ(read, length < 128) << length;
        EXPECT_EQ(text, length < 128 ? longText : String()) << length;
        EXPECT_EQ(error, length < 128 ? String() : String(u"Unable to Access the Registry Key :- SOFTWARE\\X :: Long"));
    }

    // A store that cannot be made gives the path message.
    const std::string notAFolder = m_dir + "/file";
    std::ofstream(notAFolder) << "x";
    setenv("XDG_CONFIG_HOME", notAFolder.c_str(), 1);
    EXPECT_FALSE(CQGlobal::RegWriteDword(RegistryRoot::CurrentUser, u"SOFTWARE\\Y", u"N", 1, error));
    EXPECT_EQ(error, String(u"Unable to Access the Registry Path :- SOFTWARE\\Y"));
}

TEST_F(RegistryOpsTest, RootAndShowNames) {
    struct RootCase {
        const char16_t* name;
        RegistryRoot expected;
    } roots[] = {{u"HKEY_CURRENT_USER", RegistryRoot::CurrentUser},
                 {u"hkey_local_machine", RegistryRoot::LocalMachine},
                 {u"HKEY_CLASSES_ROOT", RegistryRoot::ClassesRoot},
                 {u"HKEY_USERS", RegistryRoot::Users},
                 {u"HKEY_CURRENT_CONFIG", RegistryRoot::CurrentConfig},
                 {u"HKLM", RegistryRoot::Users},
                 {u"", RegistryRoot::Users}};
    for (const RootCase& c : roots)
        EXPECT_EQ(CQGlobal::ParseRegistryRoot(c.name, RegistryRoot::Users), c.expected) << String(c.name).ToUtf8();

    struct ShowCase {
        const char16_t* name;
        int expected;
    } shows[] = {{u"SHOWNORMAL", 1}, {u"hide", 0}, {u"Maximize", 3}, {u"MINIMIZE", 6}, {u"Restore", 1}, {u"", 1}};
    for (const ShowCase& c : shows) EXPECT_EQ(CQGlobal::ParseShowCommand(c.name), c.expected);
}

TEST_F(RegistryOpsTest, RunProcessWaitsTimesOutAndTerminates) {
    int32_t code = 1234;
    EXPECT_TRUE(CQGlobal::RunProcess(u"sh -c \"exit 7\"", u"", true, -1, false, false, &code));
    EXPECT_EQ(code, 7);
    EXPECT_TRUE(CQGlobal::RunProcess(u"sh -c \"exit 7\"", u"", false, -1, false, false, &code));
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(CQGlobal::RunProcess(u"no-such-program-here a b", u"", true, -1, false, false, &code));
    EXPECT_FALSE(CQGlobal::RunProcess(u"", u"", true, -1, false, false, &code));
    // Never through a shell: "a;b" arrives as one argument.
    EXPECT_TRUE(
        CQGlobal::RunProcess(u"sh -c \"test \\\"$1\\\" = \\\"a;b\\\"\" x a;b", u"", true, -1, false, false, &code));
    EXPECT_EQ(code, 0);

    for (bool terminate : {false, true}) {
        const std::string pidFile = m_dir + (terminate ? "/terminated" : "/left");
        const String line = String("sh -c \"echo $$ > ") + String(pidFile.c_str()) + String("; exec sleep 30\"");
        code = 1234;
        EXPECT_TRUE(CQGlobal::RunProcess(line, u"", true, 1000, false, terminate, &code));
        EXPECT_EQ(code, -1);
        pid_t pid = 0;
        std::ifstream(pidFile) >> pid;
        ASSERT_GT(pid, 0);
        if (terminate) {
            EXPECT_NE(kill(pid, 0), 0);  // ended and reaped
        } else {
            EXPECT_EQ(kill(pid, 0), 0);  // still running
            EXPECT_EQ(CQGlobal::CloseProcessById(static_cast<uint32_t>(pid), 10000), 1);
        }
    }
}

TEST_F(RegistryOpsTest, ClosingAProcessThatIgnoresTheRequestKillsIt) {
    struct Case {
        const char* script;
        int expected;
    } cases[] = {{"exec sleep 30", 1}, {"trap '' TERM; exec sleep 30", 2}};
    for (const Case& c : cases) {
        platform::Process process;
        ASSERT_TRUE(process.Start({String(u"sh"), String(u"-c"), String(c.script)}));
        // Give the shell time to set up its trap before it is asked to end.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(CQGlobal::CloseProcessById(static_cast<uint32_t>(process.GetId()), 500), c.expected) << c.script;
        int code = 0;
        EXPECT_EQ(process.Wait(10000, code), platform::WaitResult::Exited);
    }
    EXPECT_EQ(CQGlobal::CloseProcessById(0, 100), 0);
    EXPECT_EQ(CQGlobal::CloseProcessWindow(0, 0x7FFFFFFF, 100), 0);
    EXPECT_FALSE(CQGlobal::EnablePrivilege(u"SeDebugPrivilege"));
    EXPECT_TRUE(CQGlobal::IsWindowsNT());
}

TEST_F(RegistryOpsTest, ImagePrinterArgumentsAreOneOptionEach) {
    struct Case {
        const char16_t* printer;
        const char16_t* title;
        bool del;
        std::vector<std::u16string> expected;
    } cases[] = {
        {u"", u"", true, {u"printimage.exe", u"/file:c:\\tmp\\a.bmp", u"/del"}},
        {u"", u"", false, {u"printimage.exe", u"/file:c:\\tmp\\a.bmp"}},
        {u"Office",
         u"x\" /del /file:\"y",
         false,
         {u"printimage.exe", u"/file:c:\\tmp\\a.bmp", u"/printer:Office", u"/paper:A4", u"/orient:landscape",
          u"/title:x\" /del /file:\"y", u"/footer:foot", u"/doc:Doc"}},
    };
    for (const Case& c : cases) {
        const bool full = c.printer[0] != 0;
        const auto arguments = CQGlobal::BuildPrintImageArguments(u"c:\\tmp\\a.bmp", c.printer, full ? u"A4" : u"",
                                                                  full ? u"landscape" : u"", c.title,
                                                                  full ? u"foot" : u"", full ? u"Doc" : u"", c.del);
        std::vector<String> expected;
        for (const auto& e : c.expected) expected.emplace_back(e);
        EXPECT_EQ(arguments, expected);
    }
}

TEST_F(RegistryOpsTest, PrintImageFileStartsTheMappedProgram) {
    const std::string out = m_dir + "/printed";
    const std::string fake =
        Script("fake-printer", "for a in \"$@\"; do echo \"[$a]\"; done > '" + out + "'; touch '" + out + ".done'");
    Store(platform::kProgramsRegistryKey, u"printimage.exe", platform::MakeRegistryString(String(fake.c_str()).view()));
    EXPECT_TRUE(CQGlobal::PrintImageFile(u"/tmp/a.bmp", u"", u"A4", u"", u"say \"hi\" /del", u"", u"", false));
    EXPECT_EQ(testsupport::ReadWhenDone(out), "[/file:/tmp/a.bmp]\n[/paper:A4]\n[/title:say \"hi\" /del]\n");

    Store(platform::kProgramsRegistryKey, u"printimage.exe", platform::MakeRegistryString(u"/no/such/printer"));
    setenv("PATH", m_dir.c_str(), 1);  // no trellane-printimage there either
    EXPECT_FALSE(CQGlobal::PrintImageFile(u"/tmp/a.bmp", u"", u"", u"", u"", u"", u"", false));
}

// Our printer program, built beside the tests: on a machine without that printer it says so and
// fails, and it deletes the file it was given with /del.
TEST_F(RegistryOpsTest, ThePrinterProgramRefusesWithoutAPrinter) {
    const std::string program =
        (std::filesystem::canonical("/proc/self/exe").parent_path() / "../../tools/printimage/trellane-printimage")
            .lexically_normal()
            .string();
    if (access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "not built: " << program;
    const std::string image = m_dir + "/image.bmp";
    {
        // A 1x1 24-bit bitmap.
        const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0,  0, 54, 0, 0, 0, 40, 0, 0,   0, 1, 0,
                                     0,   0,   1,  0, 0, 0, 1, 0, 24, 0, 0,  0, 0, 0, 4,  0, 0,   0, 0, 0,
                                     0,   0,   0,  0, 0, 0, 0, 0, 0,  0, 0,  0, 0, 0, 0,  0, 255, 0};
        std::ofstream(image, std::ios::binary).write(reinterpret_cast<const char*>(bmp), sizeof bmp);
    }
    const std::string errors = m_dir + "/errors";
    const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    platform::ProcessOptions options;
    options.stderrFd = fd;
    platform::Process process;
    ASSERT_TRUE(process.Start({String(program.c_str()), String(("/file:" + image).c_str()),
                               String(u"/printer:no such printer here"), String(u"/title:t"), String(u"/del")},
                              options));
    close(fd);
    int code = 0;
    ASSERT_EQ(process.Wait(60000, code), platform::WaitResult::Exited);
    EXPECT_NE(code, 0);
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("no printer named \"no such printer here\""), std::string::npos) << text.str();
    EXPECT_FALSE(std::filesystem::exists(image));

    ASSERT_TRUE(process.Start({String(program.c_str()), String(u"/title:no file")}));
    ASSERT_EQ(process.Wait(60000, code), platform::WaitResult::Exited);
    EXPECT_NE(code, 0);
}

}  // namespace
