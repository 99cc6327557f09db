// The registry, mail, program, message-box and clipboard built-ins: registry values through the
// settings store of a folder of the test's own, the mail program's exact argument vector (with a
// recording launcher) and real processes for waiting, and the user-interface services recorded.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <string>
#include <vector>

#include "builtins/shell_builtins.h"
#include "builtins/ui_services.h"
#include "builtins_test_support.h"
#include "http_test_support.h"
#include "platform/process.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/udp_listener.h"

namespace builtins::test {
namespace {

using platform::String;

class RecordingLauncher final : public ProgramLauncher {
public:
    bool Launch(const LaunchRequest& request, int32_t& exitCode) override {
        requests.push_back(request);
        exitCode = exitCodeToGive;
        return startable;
    }
    std::vector<LaunchRequest> requests;
    bool startable = true;
    int32_t exitCodeToGive = 0;
};

class RecordingUi final : public UiServices {
public:
    void ShowMessageBox(const String& text, const String& caption) override {
        boxes.emplace_back(std::u16string(text.view()), std::u16string(caption.view()));
    }
    bool SetClipboardText(const String& text) override {
        if (!clipboardWorks) return false;
        clipboard = text;
        return true;
    }
    bool GetClipboardText(String& text) override {
        if (!clipboardWorks || !clipboard) return false;
        text = *clipboard;
        return true;
    }
    bool BrowseFolder(const String&, const String&, String&) override { return false; }

    std::vector<std::pair<std::u16string, std::u16string>> boxes;
    std::optional<String> clipboard;
    bool clipboardWorks = true;
};

CNValue Text(std::u16string_view text) { return CNValue(text); }
std::vector<std::u16string> Plain(const std::vector<String>& texts) {
    std::vector<std::u16string> plain;
    for (const String& t : texts) plain.emplace_back(t.view());
    return plain;
}

class ShellBuiltinsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const CommonFunctionEntry& entry : GetShellFunctions()) SetCommonFunction(entry);
        SetUiServices(&m_ui);
    }
    void TearDown() override {
        SetUiServices(nullptr);
        SetProgramLauncher(nullptr);
    }
    static void SetDword(std::u16string_view key, std::u16string_view name, uint32_t value) {
        auto& store = platform::GetRegistryStore();
        ASSERT_EQ(store.CreateKey(platform::RegistryRoot::CurrentUser, key), platform::RegistryStatus::Ok);
        ASSERT_EQ(store.SetValue(platform::RegistryRoot::CurrentUser, key, name, platform::MakeRegistryDword(value)),
                  platform::RegistryStatus::Ok);
    }
    static void SetString(std::u16string_view key, std::u16string_view name, std::u16string_view value) {
        auto& store = platform::GetRegistryStore();
        ASSERT_EQ(store.CreateKey(platform::RegistryRoot::CurrentUser, key), platform::RegistryStatus::Ok);
        ASSERT_EQ(store.SetValue(platform::RegistryRoot::CurrentUser, key, name, platform::MakeRegistryString(value)),
                  platform::RegistryStatus::Ok);
    }

    // The 17 mail arguments, SPA and SSL set, a quote in the subject; then extra ones.
    static void AddMail(Args& args) {
        for (const char16_t* t : {u"LOGIN", u"UTF-8", u"pop.example", u"smtp.example", u"me", u"s3cret"})
            args.Add(Text(t));
        args.Add(CNValue(110.0)).Add(CNValue(25.0)).Add(CNValue(true)).Add(CNValue(true));
        for (const char16_t* t : {u"me@x", u"you@y", u"", u"", u"say \"hi\" /ssl", u"body", u"C:\\a.txt"})
            args.Add(Text(t));
    }

    HttpSettingsFolder m_settings;
    RecordingUi m_ui;
};

TEST_F(ShellBuiltinsTest, SendMailBuildsTheArgumentVectorAndHidesThePassword) {
    RecordingLauncher launcher;
    SetProgramLauncher(&launcher);
    const std::vector<std::u16string> expected = {u"qm_sendmail.exe",
                                                  u"/logintype:LOGIN",
                                                  u"/encoding:UTF-8",
                                                  u"/pop3server:pop.example",
                                                  u"/smtpserver:smtp.example",
                                                  u"/account:me",
                                                  u"/password:",
                                                  u"/pop3port:110",
                                                  u"/smtpport:25",
                                                  u"/from:me@x",
                                                  u"/to:you@y",
                                                  u"/cc:",
                                                  u"/bcc:",
                                                  u"/subject:say \"hi\" /ssl",
                                                  u"/message:body",
                                                  u"/attachedfiles:C:\\a.txt",
                                                  u"/outputfolder:",
                                                  u"/spa",
                                                  u"/ssl"};
    {
        Args args;
        AddMail(args);
        const CallOutcome outcome = CallCommon(u"SendMail", args);
        ASSERT_EQ(outcome.handled, 1);
        EXPECT_TRUE(outcome.result.GetBool(0));
        ASSERT_EQ(launcher.requests.size(), 1u);
        EXPECT_EQ(Plain(launcher.requests[0].arguments), expected);
        EXPECT_EQ(launcher.requests[0].standardInput, std::optional<std::string>("s3cret\n"));
        EXPECT_FALSE(launcher.requests[0].wait);
    }
    // Chosen explicitly: the password on the command line, nothing on standard input.
    SetDword(platform::kProgramRegistryKey, kMailPasswordOnCommandLineSetting, 1);
    Args args;
    AddMail(args);
    args.Add(CNValue(true)).Add(CNValue(1500.0));
    launcher.exitCodeToGive = 3;
    const CallOutcome outcome = CallCommon(u"SendMail", args);
    EXPECT_FALSE(outcome.result.GetBool(0));  // a non-zero exit code
    ASSERT_EQ(launcher.requests.size(), 2u);
    EXPECT_EQ(std::u16string(launcher.requests[1].arguments[6].view()), u"/password:s3cret");
    EXPECT_FALSE(launcher.requests[1].standardInput);
    EXPECT_TRUE(launcher.requests[1].wait);
    EXPECT_EQ(launcher.requests[1].timeoutMs, 1500);

    Args tooFew;
    for (int i = 0; i < 16; ++i) tooFew.Add(Text(u"x"));
    EXPECT_EQ(CallCommon(u"SendMail", tooFew).handled, 0);
}

TEST_F(ShellBuiltinsTest, SendMailWithARealProgram) {
    testsupport::TempDir dir("shell_mail");
    SetDword(platform::kProgramRegistryKey, kMailPasswordOnCommandLineSetting, 1);
    struct Case {
        const char* script;  // nullptr: no mail program set up
        bool wait;
        double timeoutMs;
        bool expected;
    };
    const Case cases[] = {
        {nullptr, false, 0, false},     // no mail program: fails cleanly
        {"sleep 1\n", false, 0, true},  // not waited for
        // waiting with time-out 0; exec, so that the killed program is the sleeping one (a shell's
        // orphaned sleep would keep the test's output open, and the test running, for 30 s)
        {"exec sleep 30\n", true, 0, false},
        {"exit 0\n", true, 60000, true},
        {"exit 2\n", true, 60000, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        if (c.script) {
            const std::string path = testsupport::WriteScript(dir.path(), "mail" + std::to_string(n) + ".sh",
                                                              std::string("#!/bin/sh\n") + c.script);
            SetString(platform::kProgramsRegistryKey, u"qm_sendmail.exe", String::FromUtf8(path).view());
        }
        ++n;
        Args args;
        AddMail(args);
        args.Add(CNValue(c.wait)).Add(CNValue(c.timeoutMs));
        const CallOutcome outcome = CallCommon(u"SendMail", args);
        ASSERT_EQ(outcome.handled, 1);
        EXPECT_EQ(outcome.result.GetBool(0) != 0, c.expected);
    }
}

TEST_F(ShellBuiltinsTest, SendMailHandsThePasswordToARealProgramOnItsInput) {
    testsupport::TempDir dir("shell_mail_input");
    // Exits 0 only when the password arrives on the input and appears in no argument.
    const std::string path = testsupport::WriteScript(
        dir.path(), "mail.sh", "#!/bin/sh\ncase \"$*\" in *s3cret*) exit 3;; esac\nread p && test \"$p\" = s3cret\n");
    SetString(platform::kProgramsRegistryKey, u"qm_sendmail.exe", String::FromUtf8(path).view());
    Args args;
    AddMail(args);
    args.Add(CNValue(true)).Add(CNValue(60000.0));
    const CallOutcome outcome = CallCommon(u"SendMail", args);
    ASSERT_EQ(outcome.handled, 1);
    EXPECT_TRUE(outcome.result.GetBool(0));
}

TEST_F(ShellBuiltinsTest, FileCipherAndMagicPacketBuiltins) {
    testsupport::TempDir dir("shell_crypt");
    const std::string plain = dir.path() + "/plain.txt";
    {
        std::ofstream out(plain, std::ios::binary);
        out << "line one\nline two\n";
    }
    const auto crypt = [&](const char16_t* name, const char16_t* key, const std::string& from, const std::string& to) {
        Args args;
        args.Add(Text(key)).Add(CNValue(String::FromUtf8(from).view())).Add(CNValue(String::FromUtf8(to).view()));
        const CallOutcome outcome = CallCommon(name, args);
        EXPECT_EQ(outcome.handled, 1);
        return outcome.result.GetBool(0) != 0;
    };
    const std::string sealed = dir.path() + "/sealed.bin", opened = dir.path() + "/opened.txt";
    EXPECT_TRUE(crypt(u"EncryptFile", u"key-1", plain, sealed));
    EXPECT_FALSE(crypt(u"DecryptFile", u"key-2", sealed, opened));
    EXPECT_FALSE(crypt(u"DecryptFile", u"", sealed, opened));
    EXPECT_FALSE(crypt(u"EncryptFile", u"", plain, dir.path() + "/never.bin"));
    EXPECT_TRUE(crypt(u"DecryptFile", u"key-1", sealed, opened));
    std::ifstream in(opened, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "line one\nline two\n");

    testsupport::LoopbackUdpListener listener;
    ASSERT_TRUE(listener.IsOpen());
    Args packet;
    // The port is taken modulo 65536.
    packet.Add(Text(u"127.0.0.1")).Add(CNValue(double(listener.GetPort()) + 65536.0)).Add(Text(u"00A0DE123456"));
    const CallOutcome sent = CallCommon(u"SendMagicPacket", packet);
    ASSERT_EQ(sent.handled, 1);
    EXPECT_TRUE(sent.result.GetBool(0));
    EXPECT_EQ(listener.Receive().size(), 102u);

    Args unresolvable;
    unresolvable.Add(Text(u"no-such-host.invalid")).Add(CNValue(9.0)).Add(Text(u"00A0DE123456"));
    EXPECT_FALSE(CallCommon(u"SendMagicPacket", unresolvable).result.GetBool(0));
}

TEST_F(ShellBuiltinsTest, RegistryValuesThroughTheSettingsStore) {
    const std::u16string key = u"SOFTWARE\\Test\\Shell";
    struct Write {
        std::u16string type;
        CNValue value;
        platform::RegistryValue stored;
    };
    const Write writes[] = {
        {u"DWORD", CNValue(42.9), platform::MakeRegistryDword(42)},
        {u"dWord", CNValue(-1.0), platform::MakeRegistryDword(0)},  // outside the unsigned range
        {u"sz", CNValue(12.5), platform::MakeRegistryString(u"12.5")},
        {u"string", Text(u"t\u00e9xt"), platform::MakeRegistryString(u"t\u00e9xt")},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(String(w.type).ToUtf8());
        Args args{Text(w.type), Text(u"hkey_current_user"), Text(key), Text(u"v"), w.value};
        const CallOutcome outcome = CallCommon(u"SetRegistoryValue", args);
        ASSERT_EQ(outcome.handled, 1);
        EXPECT_TRUE(outcome.result.GetBool(0));
        platform::RegistryValue stored;
        ASSERT_EQ(platform::GetRegistryStore().QueryValue(platform::RegistryRoot::CurrentUser, key, u"v", stored),
                  platform::RegistryStatus::Ok);
        EXPECT_EQ(stored, w.stored);
    }

    SetDword(key, u"n", 4000000000u);
    SetString(key, u"s", u"hello");
    struct Read {
        std::u16string type, root, name;
        std::optional<CNValue> fallback;
        bool ok;
        std::u16string out;  // display text of the output
    };
    const Read reads[] = {
        {u"Dword", u"HKEY_CURRENT_USER", u"n", std::nullopt, true, u"4000000000"},
        {u"text", u"HKCU", u"s", std::nullopt, true, u"hello"},  // unknown root: HKEY_CURRENT_USER
        {u"DWORD", u"HKEY_LOCAL_MACHINE", u"n", CNValue(7.0), false, u"7"},
        {u"text", u"HKEY_CURRENT_USER", u"missing", CNValue(7.0), false, u"7"},
        {u"text", u"HKEY_CURRENT_USER", u"missing", std::nullopt, false, u"before"},
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(String(r.root + u" " + r.name).ToUtf8());
        Args args{Text(r.type), Text(r.root), Text(key), Text(r.name), Text(u"before")};
        if (r.fallback) args.Add(*r.fallback);
        const CallOutcome outcome = CallCommon(u"GetRegistoryValue", args);
        ASSERT_EQ(outcome.handled, 1);
        EXPECT_EQ(outcome.result.GetBool(0) != 0, r.ok);
        EXPECT_EQ(TextAt(args.At(4)), r.out);
    }
}

TEST_F(ShellBuiltinsTest, MessageBoxesAndTheClipboardGoThroughTheServices) {
    Args box{CNValue(5.0)};
    ASSERT_EQ(CallCommon(u"MsgBox", box).handled, 1);
    Args box2{Text(u"a\"b")};
    ASSERT_EQ(CallCommon(u"MessageBox", box2).handled, 1);
    ASSERT_EQ(m_ui.boxes.size(), 2u);
    EXPECT_EQ(m_ui.boxes[0], (std::pair<std::u16string, std::u16string>{u"5", u"Debug"}));
    EXPECT_EQ(m_ui.boxes[1].first, u"\"a\"b\"");

    Args set{Text(u"clip \u00e9"), CNValue(1.0)};
    CallOutcome outcome = CallCommon(u"SetClipboardData", set);
    ASSERT_EQ(outcome.handled, 1);
    EXPECT_TRUE(outcome.result.GetBool(0));
    EXPECT_EQ(set.Size(), 0u);  // the second argument is taken too
    Args get{CNValue(0.0)};
    outcome = CallCommon(u"GetClipboardData", get);
    ASSERT_EQ(outcome.handled, 1);
    EXPECT_EQ(TextAt(outcome.result), u"clip \u00e9");

    m_ui.clipboardWorks = false;
    Args get2{CNValue(0.0)};
    outcome = CallCommon(u"GetClipboardData", get2);
    EXPECT_TRUE(outcome.result.IsEmpty());
    Args set2{Text(u"x")};
    EXPECT_FALSE(CallCommon(u"SetClipboardData", set2).result.GetBool(0));
    Args none;
    EXPECT_EQ(CallCommon(u"GetClipboardData", none).handled, 0);
}

TEST_F(ShellBuiltinsTest, OpenApplicationPassesAnArgumentVector) {
    RecordingLauncher launcher;
    SetProgramLauncher(&launcher);
    struct Case {
        std::u16string application, commandLine;
        std::vector<std::u16string> arguments;  // empty: nothing started
        bool result;
    };
    const Case cases[] = {
        {u"", u"prog \"a b\" c", {u"prog", u"a b", u"c"}, true},
        {u"/bin/tool", u"", {u"/bin/tool"}, true},
        {u"/bin/tool", u"tool -x \"y; rm\"", {u"/bin/tool", u"-x", u"y; rm"}, true},
        {u"", u"", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.commandLine).ToUtf8());
        launcher.requests.clear();
        Args args{Text(c.application), Text(c.commandLine)};
        const CallOutcome outcome = CallCommon(u"OpenApplication", args);
        ASSERT_EQ(outcome.handled, 1);
        EXPECT_EQ(outcome.result.GetBool(0) != 0, c.result);
        if (c.arguments.empty()) {
            EXPECT_TRUE(launcher.requests.empty());
        } else {
            ASSERT_EQ(launcher.requests.size(), 1u);
            EXPECT_EQ(Plain(launcher.requests[0].arguments), c.arguments);
            EXPECT_FALSE(launcher.requests[0].wait);
        }
    }
    launcher.startable = false;
    Args args{Text(u"/no/such")};
    EXPECT_FALSE(CallCommon(u"OpenApplication", args).result.GetBool(0));
}

}  // namespace
}  // namespace builtins::test

namespace builtins::test {
namespace {

TEST_F(ShellBuiltinsTest, OpenApplicationFileStartsAFileWithParametersAsAProgram) {
    RecordingLauncher launcher;
    SetProgramLauncher(&launcher);
    Args empty{Text(u"")};
    EXPECT_TRUE(CallCommon(u"OpenApplicationFile", empty).result.GetBool(0));
    Args withParameters{Text(u"/bin/tool"), Text(u"-a \"b c\""), Text(u"HIDE")};
    EXPECT_TRUE(CallCommon(u"OpenApplicationFile", withParameters).result.GetBool(0));
    ASSERT_EQ(launcher.requests.size(), 1u);
    EXPECT_EQ(Plain(launcher.requests[0].arguments), (std::vector<std::u16string>{u"/bin/tool", u"-a", u"b c"}));
}

TEST_F(ShellBuiltinsTest, TempFolderPathPartsPlatformAndThemeTexts) {
    const testsupport::ScopedEnv temp("TEMP", "C:\\Temp");
    const testsupport::ScopedEnv other("SHELL_TEST_OTHER", "D:\\x");
    const testsupport::ScopedEnv missing("SHELL_TEST_MISSING", nullptr);
    struct Case {
        std::u16string_view name;
        std::vector<CNValue> args;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"GetTempFolder", {}, u"C:\\Temp"},
        {u"GetTempFolder", {CNValue(true)}, u"C:\\Temp\\"},
        {u"GetTempFolder", {CNValue(false), Text(u"SHELL_TEST_OTHER")}, u"D:\\x"},
        {u"GetTempFolder", {CNValue(true), Text(u"SHELL_TEST_MISSING")}, u"\\"},
        {u"CFilePath", {Text(u"file"), Text(u"C:\\a\\b.txt")}, u"b.txt"},
        {u"CFilePath", {Text(u"folder"), Text(u"C:\\a\\b.txt")}, u"C:\\a"},
        {u"CFilePath", {Text(u"File"), Text(u"C:\\a\\b.txt")}, u"T"},  // kinds are case-sensitive
        {u"Is64", {}, u"F"},
        {u"GetDefaultValue", {Text(u"color"), Text(u"BorderColor")}, u""},  // not a theme name
        {u"GetDefaultValue", {Text(u"string"), Text(u"NoAt")}, u""},
        {u"GetDefaultValue", {Text(u"Color"), Text(u"@BorderColor")}, u"T"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.name).ToUtf8() + " " + std::to_string(c.args.size()));
        Args args;
        for (const CNValue& v : c.args) args.Add(v);
        const CallOutcome outcome = CallCommon(c.name, args);
        ASSERT_EQ(outcome.handled, 1);
        EXPECT_EQ(TextAt(outcome.result), c.expected);
    }
}

TEST_F(ShellBuiltinsTest, SavePrintTextWritesAFileAndFailsOnAnEmptyPath) {
    testsupport::TempDir dir("shell_print");
    const std::string path = dir.path() + "/out.txt";
    Args args{Text(String::FromUtf8(path).view()), Texts({u"a", u"bb"}), Numbers({4})};
    EXPECT_TRUE(CallCommon(u"SavePrintText", args).result.GetBool(0));
    EXPECT_TRUE(std::filesystem::exists(path));
    Args noPath{Text(u""), Texts({u"a"}), Numbers({4})};
    EXPECT_FALSE(CallCommon(u"SavePrintText", noPath).result.GetBool(0));
}

TEST(DefaultUiServicesTest, BrowseFolderWithoutAGuiSessionAnswersFalse) {
    ASSERT_EQ(SetUiServices(nullptr), nullptr);
    String folder(u"kept");
    EXPECT_FALSE(GetUiServices().BrowseFolder(String(u"Pick"), String(u"/tmp"), folder));
    EXPECT_EQ(folder.view(), u"kept");
}

}  // namespace
}  // namespace builtins::test
