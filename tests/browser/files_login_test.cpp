// The login road of login files against a scripted login-server peer through a real login stub:
// the temporary login file, missing values, connection failures, the product and version check,
// fetching the project, and the update (refused unless its Ed25519 signature verifies against
// the key of the settings, installed by one rename). Keys and signatures are made here with
// libsodium.
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include "browser/files/login_file.h"
#include "files_test_support.h"
#include "net/login_test_support.h"
#include "platform/registry_store.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using namespace logintest;
using browser::LoginAndUpdate;
using browser::LoginContext;
using browser::LoginOutcome;
using filestest::ReadFile;
using platform::String;

class ScriptedUi : public browser::LoginUi {
public:
    void ShowMessage(const String& text) override { messages.push_back(text); }
    bool AskYesNo(const String& text) override {
        questions.push_back(text);
        return answer;
    }
    std::vector<String> messages;
    std::vector<String> questions;
    bool answer = true;
};

Bytes Ansi(const std::string& text) {
    Bytes out(text.begin(), text.end());
    out.push_back(0);
    return out;
}

Bytes TimeBytes(const platform::SystemTime& t) {
    return Concat({U16(t.year), U16(t.month), U16(t.dayOfWeek), U16(t.day), U16(t.hour), U16(t.minute), U16(t.second),
                   U16(t.milliseconds)});
}

String g_posted;
bool RecordingPoster(const String& address) {
    g_posted = address;
    return true;
}
constexpr const char* kNewProgram = "new-bin";

// An Ed25519 key pair; the public key as the settings hold it (64 hex digits).
struct SigningKey {
    SigningKey() {
        EXPECT_GE(sodium_init(), 0);
        crypto_sign_keypair(publicKey, secretKey);
        char hex[crypto_sign_PUBLICKEYBYTES * 2 + 1];
        sodium_bin2hex(hex, sizeof hex, publicKey, sizeof publicKey);
        publicHex = hex;
    }
    // The detached signature over the text.
    Bytes Sign(const std::string& text) const {
        Bytes signature(crypto_sign_BYTES);
        crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char*>(text.data()),
                             text.size(), secretKey);
        return signature;
    }
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
    std::string publicHex;
};

void SetUpdateKey(const std::string& hex) {
    platform::RegistryStore& store = platform::GetRegistryStore();
    ASSERT_EQ(store.CreateKey(platform::RegistryRoot::CurrentUser, platform::kProgramRegistryKey),
              platform::RegistryStatus::Ok);
    const std::u16string text = String::FromUtf8(hex).str();
    ASSERT_EQ(store.SetValue(platform::RegistryRoot::CurrentUser, platform::kProgramRegistryKey,
                             browser::kUpdatePublicKeySetting, platform::MakeRegistryString(text)),
              platform::RegistryStatus::Ok);
}

Bytes Cut(Bytes bytes) {
    bytes.pop_back();
    return bytes;
}

bool Starts(const Bytes& arguments, const Bytes& prefix) {
    return arguments.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), arguments.begin());
}

class FilesLogin : public ::testing::Test {
protected:
    void SetUp() override {
        Version("Trellane 6.0.12.1");
        peer.On(u"GetDirectLoginProjectInfo", [](const Request& r) {
            return Accept(r, {Utf16(u"plant.xml"), TimeBytes({2024, 1, 1, 1, 0, 0, 0, 0})});
        });
        Signature(key.Sign(kNewProgram));
        peer.On(u"GetLatestBrowser", [](const Request& r) {
            return Accept(r, {Ansi("trellane-browser"), U32(7), Bytes{'n', 'e', 'w', '-', 'b', 'i', 'n'}});
        });
        std::filesystem::create_directory(program.Path() / "bin");
        filestest::WriteFile(program.Path() / "bin" / "trellane-browser", "old-bin");
        context.ui = &ui;
        context.nextLoginNumber = [] { return 7u; };
        context.isAdministrator = true;
        context.programFolder = String::FromUtf8((program.Path() / "bin").string());
    }
    void TearDown() override {
        browser::SetLoginAddressPoster(nullptr);
        browser::TakePendingRestart();
    }
    // The server's signature file beside the program ("trellane-browser.sig"); empty: it has none.
    void Signature(const Bytes& signature) {
        peer.On(u"GetBrowserFile", [signature](const Request& r) {
            if (Starts(r.arguments, logintest::ArgText(u"trellane-browser.sig"))) {
                if (signature.empty()) return logintest::Refuse(r, u"The file is not found");
                return Accept(r, {U32(0), TimeBytes({2024, 1, 1, 1, 0, 0, 0, 0}),
                                  U32(static_cast<uint32_t>(signature.size())), signature});
            }
            return Accept(r, {U32(0), TimeBytes({2024, 1, 1, 1, 0, 0, 0, 0}), U32(3), Bytes{'x', 'm', 'l'}});
        });
    }
    void Version(const std::string& text) {
        peer.On(u"GetServerVersion", [text](const Request& r) { return Answer(r, {Ansi(text)}); });
    }
    // A login file for the peer with the extra lines.
    String LoginFile(const std::string& extra, bool withPort = true) {
        const std::filesystem::path path = program.Path() / "site.login";
        filestest::WriteFile(path, "PSNode=127.0.0.1\n" +
                                       (withPort ? "PSPanelPort=" + std::to_string(peer.Port()) + "\n" : "") +
                                       "PSLoginUser=anna\nPSLoginPwd=pw\nPSLoginProject=plant\n" + extra);
        return String::FromUtf8(path.string());
    }
    std::string ProgramFile() const { return ReadFile(program.Path() / "bin" / "trellane-browser"); }

    testsupport::TempDir config{"files_login_config"};
    testsupport::ScopedEnv configEnv{"XDG_CONFIG_HOME", config.path().c_str()};
    SigningKey key;
    filestest::ScopedCacheFolder cache;
    filestest::TempFolder program;
    LoginPeer peer;
    ScriptedUi ui;
    LoginContext context;
};

TEST_F(FilesLogin, SameVersionFetchesTheProjectAndKeepsTheLogin) {
    LoginOutcome outcome;
    outcome.baseLocation = u"old";
    ASSERT_TRUE(LoginAndUpdate(LoginFile("PSLoginComment=c1\nPSLoginWithNodeOfBrowserFile=T\n"), outcome, context));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(outcome.shutdown);
    EXPECT_EQ(outcome.projectPath, cache.WindowsForm() + u"plant.xml");
    EXPECT_TRUE(outcome.baseLocation.IsEmpty());
    ASSERT_TRUE(outcome.login && outcome.login->server);
    EXPECT_TRUE(outcome.login->server->IsLoggedIn());
    EXPECT_EQ(outcome.values.user, u"anna");
    EXPECT_EQ(outcome.values.comment, u"c1");
    EXPECT_TRUE(outcome.values.loginWithNodeOfBrowserFile);
    EXPECT_EQ(outcome.login->settings.timeOut, 20);
    EXPECT_EQ(outcome.login->settings.connectTimeOut, 5);
    EXPECT_EQ(outcome.login->nodes.failOver, 0u);
}

TEST_F(FilesLogin, MissingValuesAndUnreachableServersGiveTheirMessages) {
    // A port that nothing listens on.
    uint32_t closedPort = 0;
    {
        LoginPeer gone;
        closedPort = gone.Port();
    }
    const std::string closed = std::to_string(closedPort);
    struct Case {
        std::string file;
        std::string message;  // empty: no message at all
    };
    const Case cases[] = {
        {"PSNode=h\nPSLoginUser=u\nPSLoginProject=p\n", "Fail to login. Port is not specified."},
        {"PSPanelPort=1\nPSLoginUser=u\n", "Fail to login. Project is not specified."},
        {"PSPanelPort=1\nPSLoginProject=p\n", "Fail to login. User is not specified."},
        {"PSNode=127.0.0.1\nPSPanelPort=" + closed + ".9\nPSLoginUser=u\nPSLoginProject=p\nPSTimeOutDirectLogin=2\n",
         "Can't connect server. Node:127.0.0.1 Port:" + closed + ".9"},
        {"PSNode=127.0.0.1\nPSPanelPort=" + closed + "\nPSNode2=127.0.0.1\nPSLoginUser=u\nPSLoginProject=p\n",
         "Can't connect server. Node1:127.0.0.1  Port1:" + closed + " Node2:127.0.0.1  Port2:"},
        {"", ""},  // no key at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path path = program.Path() / "case.login";
        filestest::WriteFile(path, c.file);
        ui.messages.clear();
        LoginOutcome outcome;
        EXPECT_FALSE(LoginAndUpdate(String::FromUtf8(path.string()), outcome, context));
        EXPECT_FALSE(outcome.shutdown);
        EXPECT_FALSE(outcome.login);
        if (c.message.empty()) {
            EXPECT_TRUE(ui.messages.empty());
        } else {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].ToUtf8(), c.message);
        }
    }
    LoginOutcome outcome;
    EXPECT_FALSE(LoginAndUpdate(String::FromUtf8((program.Path() / "none.login").string()), outcome, context));
}

TEST_F(FilesLogin, FractionalPortIsTruncated) {
    LoginOutcome outcome;
    const std::filesystem::path path = program.Path() / "frac.login";
    filestest::WriteFile(
        path, "PSNode=127.0.0.1\nPSPanelPort=" + std::to_string(peer.Port()) + ".9\nPSLoginUser=u\nPSLoginProject=p\n");
    EXPECT_TRUE(LoginAndUpdate(String::FromUtf8(path.string()), outcome, context));
    ASSERT_EQ(outcome.login->nodes.entries.size(), 1u);
    EXPECT_EQ(outcome.login->nodes.entries[0].port, peer.Port());
}

TEST_F(FilesLogin, ProductAndVersionDecideTheUpdatePath) {
    struct Case {
        const char* serverVersion;
        const char* extra;
        bool administrator;
        bool answer;
        const char* question;  // empty: none asked
        const char* message;
        bool shutdown;
    };
    const Case cases[] = {
        {"Other 6.0.12.1", "", true, true, "", "The product of server is defferent from browser. Browser can't login.",
         false},
        {"Other 7.0", "PSAllowDifferentProduct=T\n", true, false,
         "Browser version is defferent. Update browser from [Trellane 6.0.12.1] to [Other 7.0]?",
         "Please install the same version. Browser will shoutdown.", true},
        {"Trellane 6.0.13.0", "", false, true, "",
         "Fail to login because the version is different between server and browser. Please launch browser as admin "
         "mode to enable auto update.",
         true},
        {"Trellane 6.0.12.1", "DebugUpdate=T\n", true, false,
         "Browser version is defferent. Update browser from [Trellane 6.0.12.1] to [6.0.12.1]? (DebugUpdate=T)",
         "Please install the same version. Browser will shoutdown.", true},
        // No key in the settings: an update is never installed unverified.
        {"Trellane 6.0.13.0", "", true, true,
         "Browser version is defferent. Update browser from [Trellane 6.0.12.1] to [6.0.13.0]?",
         "Fail to updating because of copy file. Err:No public key for updates is set.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverVersion);
        Version(c.serverVersion);
        context.isAdministrator = c.administrator;
        ui.answer = c.answer;
        ui.messages.clear();
        ui.questions.clear();
        LoginOutcome outcome;
        EXPECT_FALSE(LoginAndUpdate(LoginFile(c.extra), outcome, context));
        EXPECT_EQ(outcome.shutdown, c.shutdown);
        EXPECT_FALSE(outcome.login);
        if (*c.question == 0) {
            EXPECT_TRUE(ui.questions.empty());
        } else {
            ASSERT_EQ(ui.questions.size(), 1u);
            EXPECT_EQ(ui.questions[0].ToUtf8(), c.question);
        }
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.back().ToUtf8(), c.message);
        EXPECT_EQ(ProgramFile(), "old-bin");
    }
    EXPECT_TRUE(filestest::ListFiles(cache.Path()).empty());  // refused downloads are deleted
}

TEST_F(FilesLogin, VerifiedUpdateReplacesTheProgramAndLeavesTheRestart) {
    Version("Trellane 6.0.13.0");
    SetUpdateKey(key.publicHex);
    struct Case {
        const char* extra;
        std::vector<String> arguments;
        const char* installedAs;
        const char* message;
        size_t restartParts;  // 0: no restart
    };
    const Case cases[] = {
        {"", {u"-x", u"project.xml"}, "trellane-browser", "Success updating. Browser is going to start again.", 4},
        {"", {}, "trellane-browser", "Success updating. Browser is going to start again.", 1},
        {"PSUpdateModuleName=renamed\nPSRestartAfterUpdate=F\n",
         {},
         "renamed",
         "Success updating. Browser is going to shutdown. Please start browser again.",
         0},
        {"PSUpdateModuleName=../escape\n",
         {},
         "",
         "Fail to updating because of copy file. Err:The program name is not a plain file name.",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        filestest::WriteFile(program.Path() / "bin" / "trellane-browser", "old-bin");
        context.arguments = c.arguments;
        ui.messages.clear();
        LoginOutcome outcome;
        const String file = LoginFile(c.extra);
        EXPECT_FALSE(LoginAndUpdate(file, outcome, context));
        EXPECT_TRUE(outcome.shutdown);
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.back().ToUtf8(), c.message);
        const std::vector<String> restart = browser::TakePendingRestart();
        ASSERT_EQ(restart.size(), c.restartParts);
        if (*c.installedAs == 0) {
            EXPECT_EQ(ProgramFile(), "old-bin");
            EXPECT_FALSE(std::filesystem::exists(program.Path() / "escape"));
            continue;
        }
        const std::filesystem::path installed = program.Path() / "bin" / c.installedAs;
        EXPECT_EQ(ReadFile(installed), "new-bin");
        struct stat info {};
        ASSERT_EQ(stat(installed.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0755u);
        if (c.restartParts > 0) {
            EXPECT_EQ(restart[0], String::FromUtf8(installed.string()));
        }
        if (c.restartParts == 4) {
            EXPECT_EQ(restart[1], u"-x");
            EXPECT_EQ(restart[3], u"/Login:" + CQGlobal::GetFullPathName(file));
        }
    }
    EXPECT_TRUE(filestest::ListFiles(cache.Path()).empty());
}

TEST_F(FilesLogin, AGoodSignatureReplacesTheProgramByARenameBesideIt) {
    Version("Trellane 6.0.13.0");
    SetUpdateKey(key.publicHex);
    const std::filesystem::path programFile = program.Path() / "bin" / "trellane-browser";
    // A reader of the old program (as the running program is) keeps seeing the old file whole.
    const int oldReader = open(programFile.c_str(), O_RDONLY);
    ASSERT_GE(oldReader, 0);
    LoginOutcome outcome;
    EXPECT_FALSE(LoginAndUpdate(LoginFile("PSRestartAfterUpdate=F\n"), outcome, context));
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().ToUtf8(),
              "Success updating. Browser is going to shutdown. Please start browser again.");
    EXPECT_EQ(ReadFile(programFile), kNewProgram);
    char old[16] = {};
    EXPECT_EQ(pread(oldReader, old, sizeof old, 0), 7);
    EXPECT_STREQ(old, "old-bin");
    close(oldReader);
    // Nothing is left beside the program, nothing in the cache.
    EXPECT_EQ(filestest::ListFiles(program.Path() / "bin").size(), 1u);
    EXPECT_TRUE(filestest::ListFiles(cache.Path()).empty());
}

TEST_F(FilesLogin, AnUpdateThatDoesNotVerifyLeavesTheProgramUntouched) {
    Version("Trellane 6.0.13.0");
    const SigningKey otherKey;
    struct Case {
        const char* name;
        std::string keyHex;
        Bytes signature;
        const char* reason;
    };
    const Case cases[] = {
        {"signed other bytes", key.publicHex, key.Sign("other-bin"), "The signature of the update does not verify."},
        {"signed with another key", key.publicHex, otherKey.Sign(kNewProgram),
         "The signature of the update does not verify."},
        {"a cut signature", key.publicHex, Cut(key.Sign(kNewProgram)), "The signature of the update does not verify."},
        {"no signature on the server", key.publicHex, Bytes{}, "The server has no signature for the update."},
        {"a key that is no key", "abc", key.Sign(kNewProgram),
         "The public key for updates is not 64 hexadecimal digits."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpdateKey(c.keyHex);
        Signature(c.signature);
        ui.messages.clear();
        LoginOutcome outcome;
        EXPECT_FALSE(LoginAndUpdate(LoginFile(""), outcome, context));
        EXPECT_TRUE(outcome.shutdown);
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.back().ToUtf8(), std::string("Fail to updating because of copy file. Err:") + c.reason);
        EXPECT_EQ(ProgramFile(), "old-bin");
        EXPECT_EQ(filestest::ListFiles(program.Path() / "bin").size(), 1u);
        EXPECT_TRUE(filestest::ListFiles(cache.Path()).empty());
        EXPECT_TRUE(browser::TakePendingRestart().empty());
    }
}

TEST_F(FilesLogin, PostedLoginFileHoldsFourLinesAndNoPassword) {
    browser::SetLoginAddressPoster(&RecordingPoster);
    ASSERT_TRUE(browser::PostLoginFile(u"node1", 6001, u"plant", u"anna", u"secret", true, ui));
    browser::SetLoginAddressPoster(nullptr);
    ASSERT_TRUE(g_posted.StartsWith(u"login://[del]"));
    const String path = g_posted.Mid(13);
    EXPECT_EQ(ReadFile(filestest::Native(path)),
              "PSNode=node1\r\nPSPanelPort=6001\r\nPSLoginProject=plant\r\nPSLoginUser=anna\r\n");
    EXPECT_EQ(browser::TakeLoginFilePassword(path), std::optional<String>(u"secret"));
    EXPECT_EQ(browser::TakeLoginFilePassword(path), std::nullopt);
    std::filesystem::remove(filestest::Native(path));

    // Nothing takes the address: the file and its password go again.
    ASSERT_FALSE(browser::PostLoginFile(u"node1", 6001, u"plant", u"anna", u"secret", true, ui));
}

TEST_F(FilesLogin, PasswordOfAPostedFileReachesTheLogin) {
    browser::SetLoginAddressPoster(&RecordingPoster);
    ASSERT_TRUE(browser::PostLoginFile(u"127.0.0.1", peer.Port(), u"plant", u"anna", u"from-table", false, ui));
    browser::SetLoginAddressPoster(nullptr);
    const String path = g_posted.Mid(13);
    LoginOutcome outcome;
    ASSERT_TRUE(LoginAndUpdate(path, outcome, context));
    EXPECT_EQ(outcome.values.password, u"from-table");
    EXPECT_EQ(browser::TakeLoginFilePassword(path), std::nullopt);
    std::filesystem::remove(filestest::Native(path));
}

}  // namespace
