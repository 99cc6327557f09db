// Encrypted (".brw") projects through the installed decryptor: which names are decrypted, the
// "[CRYPT]" failures, the key file's rules, the encodings of decrypted texts, and an encrypted
// project downloaded over http. The key is the test's own, in a settings folder of the test's own.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "builtins/blowfish_buffer.h"
#include "builtins/project_decryptor.h"
#include "platform/app_dirs.h"
#include "platform/registry_store.h"
#include "project/project_key.h"
#include "project/project_xml.h"
#include "project/projxml_test_support.h"
#include "support/at_scope_end.h"
#include "util/global.h"

namespace {

using platform::String;
using projxml_test::FileFailure;
using projxml_test::ProjectText;
using projxml_test::TempFolder;

constexpr std::string_view kTestKey = "TestKey0123456789A";

std::string Encrypt(std::string_view plain, std::string_view key = kTestKey) {
    const std::vector<uint8_t> cipher =
        BlowfishEncryptBuffer(key, reinterpret_cast<const uint8_t*>(plain.data()), plain.size());
    return std::string(cipher.begin(), cipher.end());
}

class ProjxmlCrypt : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = project::SetProjectDecryptor({});
        builtins::InstallProjectDecryptor();
        SetKeyFile(u"project.key");
        WriteKey(std::string(kTestKey) + "\n", 0600);
    }
    void TearDown() override { project::SetProjectDecryptor(m_previous); }

    void SetKeyFile(std::u16string_view name) {
        platform::RegistryStore& store = platform::GetRegistryStore();
        const String key = String(platform::kProgramRegistryKey) + u"\\" + String(project::kProjectKeySettingsSubkey);
        ASSERT_EQ(store.CreateKey(platform::RegistryRoot::LocalMachine, key.view()), platform::RegistryStatus::Ok);
        ASSERT_EQ(store.SetValue(platform::RegistryRoot::LocalMachine, key.view(), project::kProjectKeyFileValue,
                                 platform::MakeRegistryString(name)),
                  platform::RegistryStatus::Ok);
    }
    void WriteKey(const std::string& text, mode_t mode, const std::string& name = "project.key") {
        const std::string path = platform::EnsureAppDir(platform::AppDir::Config) + "/" + name;
        projxml_test::WriteAll(path, text);
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
    }

    projxml_test::ConfigFolder m_config;
    TempFolder m_files;
    project::ProjectDecryptor m_previous;
};

TEST_F(ProjxmlCrypt, NamesEndingInBrwAreDecryptedInAnyCase) {
    const std::string encrypted = Encrypt(ProjectText());
    struct Case {
        const char* name;
        std::string content;
        bool ok;
    };
    const Case cases[] = {
        {"p.brw", encrypted, true},      {"P.BRW", encrypted, true},
        {"p.Brw", encrypted, true},      {"p.brw.xml", ProjectText(), true},  // plain: not decrypted
        {"q.brw.xml", encrypted, false},                                      // cipher bytes read as XML fail
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const String path = m_files.Write(c.name, c.content);
        CNPXml xml;
        EXPECT_EQ(xml.LoadProjectXml(path), c.ok);
        if (c.ok) {
            EXPECT_EQ(xml.GetFormRoot().Attribute(u"clid"), u"Client");
        } else {
            EXPECT_EQ(xml.GetErrorText(), FileFailure(path));
        }
    }
}

TEST_F(ProjxmlCrypt, UndecryptableFilesFailWithTheCryptText) {
    const std::string encrypted = Encrypt(ProjectText());
    struct Case {
        const char* name;
        std::string content;
    };
    const Case cases[] = {
        {"short.brw", encrypted.substr(0, encrypted.size() - 3)},  // not a multiple of 8
        {"empty.brw", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const String path = m_files.Write(c.name, c.content);
        CNPXml xml;
        EXPECT_FALSE(xml.LoadProjectXml(path));
        EXPECT_EQ(xml.GetErrorText(), u"Can't open file. [CRYPT]" + path);
    }
    // A missing file is reported like any file that cannot be read.
    const String missing = String::FromUtf8(m_files.File("missing.brw"));
    CNPXml xml;
    EXPECT_FALSE(xml.LoadProjectXml(missing));
    EXPECT_EQ(xml.GetErrorText(), FileFailure(missing));
    // Under another key the bytes decrypt to noise, which does not parse.
    const String other = m_files.Write("other.brw", Encrypt(ProjectText(), "AnotherKey12345678"));
    EXPECT_FALSE(xml.LoadProjectXml(other));
    EXPECT_EQ(xml.GetErrorText(), FileFailure(other));
}

TEST_F(ProjxmlCrypt, WithoutAUsableKeyEncryptedProjectsFail) {
    const std::string absolute = platform::EnsureAppDir(platform::AppDir::Config) + "/absolute.key";
    struct Case {
        const char* name;
        std::u16string setting;
        std::string keyText;
        mode_t mode;
        bool ok;
    };
    const Case cases[] = {
        {"owner only", u"project.key", std::string(kTestKey) + "\r\n", 0600, true},
        {"absolute path", platform::Utf8ToUtf16(absolute), std::string(kTestKey), 0400, true},
        {"group readable", u"project.key", std::string(kTestKey), 0640, false},
        {"world readable", u"project.key", std::string(kTestKey), 0604, false},
        {"not letters and digits", u"project.key", "Test-Key0123456789", 0600, false},
        {"empty", u"project.key", "\n", 0600, false},
        {"too long", u"project.key", std::string(57, 'k'), 0600, false},
        {"no setting", u"", std::string(kTestKey), 0600, false},
        {"missing file", u"none.key", std::string(kTestKey), 0600, false},
    };
    const String path = m_files.Write("p.brw", Encrypt(ProjectText()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetKeyFile(c.setting);
        WriteKey(c.keyText, c.mode, std::u16string_view(c.setting).starts_with(u"/") ? "absolute.key" : "project.key");
        std::string key;
        EXPECT_EQ(project::ReadProjectKey(key), c.ok);
        EXPECT_EQ(key, c.ok ? std::string(kTestKey) : std::string());
        CNPXml xml;
        EXPECT_EQ(xml.LoadProjectXml(path), c.ok);
        if (!c.ok) {
            EXPECT_EQ(xml.GetErrorText(), u"Can't open file. [CRYPT]" + path);
        }
    }
    // No decryptor installed at all.
    project::SetProjectDecryptor({});
    CNPXml xml;
    EXPECT_FALSE(xml.LoadProjectXml(path));
    EXPECT_EQ(xml.GetErrorText(), u"Can't open file. [CRYPT]" + path);
}

TEST_F(ProjxmlCrypt, DecryptedTextsAreReadByTheirMark) {
    const std::string body = "<ROOT><FORMROOT clid=\"Client\" Name=\"caf\xC3\xA9\"/></ROOT>";
    const std::string utf16le = projxml_test::Utf16LeWithMark(body);
    struct Case {
        const char* name;
        std::string plain;
    };
    const Case cases[] = {
        {"utf8_mark.brw", "\xEF\xBB\xBF" + body},
        {"utf8_declared.brw", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body},
        {"ansi.brw",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><ROOT><FORMROOT clid=\"Client\" Name=\"caf\xE9\"/></ROOT>"},
        {"utf16.brw", utf16le},
    };
    CQGlobal::SetAnsiCodePage(1252);
    const testsupport::AtScopeEnd defaultCodePage([] { CQGlobal::SetAnsiCodePage(0); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNPXml xml;
        ASSERT_TRUE(xml.LoadProjectXml(m_files.Write(c.name, Encrypt(c.plain)))) << xml.GetErrorText().ToUtf8();
        EXPECT_EQ(xml.GetFormRoot().Attribute(u"Name"), u"caf\u00E9");
    }
    // A decrypted text too short to be a document.
    const String tiny = m_files.Write("tiny.brw", Encrypt("<R>"));
    CNPXml xml;
    EXPECT_FALSE(xml.LoadProjectXml(tiny));
    EXPECT_EQ(xml.GetErrorText(), FileFailure(tiny));
}

TEST_F(ProjxmlCrypt, AnEncryptedProjectIsDownloadedThenDecrypted) {
    projxml_test::WriteAll(m_files.File("p.brw"), Encrypt(ProjectText()));
    projxml_test::WriteAll(m_files.File("short.brw"), "1234567");
    projxml_test::PythonWebServer server(m_files.Path());
    ASSERT_GT(server.Port(), 0);
    CNPXml xml;
    ASSERT_TRUE(xml.LoadProjectXml(server.Url("/files/p.brw"))) << xml.GetErrorText().ToUtf8();
    EXPECT_EQ(xml.GetFormRoot().Attribute(u"clid"), u"Client");
    const String url = server.Url("/files/short.brw");
    EXPECT_FALSE(xml.LoadProjectXml(url));
    EXPECT_EQ(xml.GetErrorText(), u"Can't open file. [CRYPT]" + url);
}

TEST(ProjxmlDecryptor, DecryptsTheBufferLayoutUnderTheGivenKey) {
    const std::string plain = "<ROOT/>";
    const std::string cipher = Encrypt(plain);
    const std::vector<uint8_t> out =
        builtins::DecryptProjectWithKey(kTestKey, reinterpret_cast<const uint8_t*>(cipher.data()), cipher.size());
    ASSERT_EQ(out.size(), 8u + 2u);
    EXPECT_EQ(std::string(out.begin(), out.begin() + 7), plain);
    EXPECT_EQ(out[7], 0);
    EXPECT_TRUE(
        builtins::DecryptProjectWithKey("", reinterpret_cast<const uint8_t*>(cipher.data()), cipher.size()).empty());
}

}  // namespace
