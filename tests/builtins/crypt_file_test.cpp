// The FileCrypt container through real files under a temporary drive, reached by Windows-form
// paths: round trips in every mode and padding, the header layout, the older layout, wrong
// keys, truncated and foreign files, and the key-check word setting.
// Not here: the cipher's own vectors (crypt_blowfish_test.cpp).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "builtins/blowfish.h"
#include "builtins/blowfish_sha.h"
#include "builtins/file_crypt.h"
#include "platform/path_mapper.h"
#include "platform/registry_store.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class CryptFile : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("crypt-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "Data");
        ASSERT_TRUE(platform::GetPathMapper().SetDriveRoot(u'K', m_dir.string()));
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) m_oldConfig = old;
        fs::create_directories(m_dir / "config");
        setenv("XDG_CONFIG_HOME", (m_dir / "config").c_str(), 1);
    }
    void TearDown() override {
        platform::GetPathMapper().ClearDriveRoot(u'K');
        if (m_oldConfig)
            setenv("XDG_CONFIG_HOME", m_oldConfig->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    void Write(const std::string& name, const Bytes& bytes) {
        std::ofstream(m_dir / "Data" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    Bytes Read(const std::string& name) {
        std::ifstream in(m_dir / "Data" / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const std::string& name) { return fs::exists(m_dir / "Data" / name); }
    // Only the named files are in the folder (no temporary leftovers).
    size_t FileCount() { return size_t(std::distance(fs::directory_iterator(m_dir / "Data"), {})); }
    static platform::String Win(const std::string& name) { return platform::String(("k:\\data\\" + name).c_str()); }

    static Bytes Pattern(size_t size) {
        Bytes bytes(size);
        for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i * 7 + 1);
        return bytes;
    }

    fs::path m_dir;
    std::optional<std::string> m_oldConfig;
};

void Init(CBlowFish& cipher, const std::string& key, int32_t mode, int32_t padding) {
    cipher.Initialize(reinterpret_cast<const uint8_t*>(key.data()), key.size(), nullptr, mode, padding);
}

std::string ErrorOf(CBlowFish& cipher, bool encrypt, const platform::String& in, const platform::String& out) {
    try {
        encrypt ? cipher.EncryptFile(in, out) : cipher.DecryptFile(in, out);
    } catch (const std::runtime_error& failure) {
        return failure.what();
    }
    return "(no failure)";
}

TEST_F(CryptFile, RoundTripsEveryModeAndPadding) {
    for (size_t size : {size_t(0), size_t(1), size_t(384), size_t(385), size_t(768), size_t(1000)}) {
        const Bytes plain = Pattern(size);
        Write("plain.bin", plain);
        for (int32_t mode = 0; mode <= 2; ++mode) {
            for (int32_t padding = 0; padding <= 2; ++padding) {
                SCOPED_TRACE(testing::Message() << "size " << size << " mode " << mode << " padding " << padding);
                CBlowFish cipher;
                Init(cipher, "round trip key", mode, padding);
                cipher.EncryptFile(Win("plain.bin"), Win("plain.fcr"));
                const Bytes container = Read("plain.fcr");
                // Header, then full chunks unpadded and the last one padded to whole blocks.
                const size_t expected = 40 + size / 384 * 384 + (size % 384 + 7) / 8 * 8;
                ASSERT_EQ(container.size(), expected);
                EXPECT_EQ(0, std::memcmp(container.data() + 32, "\0\0\0\0", 4));
                EXPECT_EQ(container[36] | container[37] << 8 | container[38] << 16 | container[39] << 24, int(size));
                cipher.DecryptFile(Win("plain.fcr"), Win("back.bin"));
                EXPECT_EQ(Read("back.bin"), plain);
            }
        }
    }
    EXPECT_EQ(FileCount(), 3u);
}

TEST_F(CryptFile, HeaderKeyCheckAndChunkRestart) {
    const Bytes half = Pattern(384);
    Bytes twice = half;
    twice.insert(twice.end(), half.begin(), half.end());
    Write("twice.bin", twice);
    CBlowFish cipher;
    Init(cipher, "cbc key", CBlowFish::kModeCBC, CBlowFish::kPadZero);
    cipher.SetKeyCheckWord("ABCDEFGH");
    cipher.EncryptFile(Win("twice.bin"), Win("twice.fcr"));
    const Bytes container = Read("twice.fcr");
    ASSERT_EQ(container.size(), 40u + 768u);
    // Each chunk starts again from the chain block.
    EXPECT_TRUE(std::equal(container.begin() + 40, container.begin() + 424, container.begin() + 424));

    // The key check: SHA-256 of the word, the expanded key and "%d%d" of mode and padding.
    std::string text = "ABCDEFGH";
    while (text.size() < 8 + 56) text += "cbc key";
    text.resize(64);
    text += "10";
    CSHA sha;
    sha.AddData(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    uint8_t digest[32];
    sha.FinalDigest(digest);
    EXPECT_EQ(0, std::memcmp(container.data(), digest, 32));
}

TEST_F(CryptFile, ShortKeyEqualsItsRepetition) {
    Write("a.txt", Pattern(500));
    ASSERT_TRUE(EncryptFileWithKey("abc", Win("a.txt"), Win("short.fcr")));
    std::string repeated;
    while (repeated.size() < 56) repeated += "abc";
    repeated.resize(56);
    ASSERT_TRUE(EncryptFileWithKey(repeated, Win("a.txt"), Win("long.fcr")));
    EXPECT_EQ(Read("short.fcr"), Read("long.fcr"));
    ASSERT_TRUE(DecryptFileWithKey(repeated, Win("short.fcr"), Win("back.txt")));
    EXPECT_EQ(Read("back.txt"), Pattern(500));
}

TEST_F(CryptFile, EmptyFileGivesFortyByteContainer) {
    Write("empty.txt", {});
    ASSERT_TRUE(EncryptFileWithKey("key", Win("empty.txt"), Win("empty.fcr")));
    const Bytes container = Read("empty.fcr");
    ASSERT_EQ(container.size(), 40u);
    EXPECT_EQ(Bytes(container.begin() + 32, container.end()), Bytes(8, 0));
    Write("back.txt", Pattern(10));
    ASSERT_TRUE(DecryptFileWithKey("key", Win("empty.fcr"), Win("back.txt")));
    EXPECT_TRUE(Read("back.txt").empty());
}

TEST_F(CryptFile, WrongKeyModeOrPaddingFailsAndKeepsTheTarget) {
    Write("plain.bin", Pattern(100));
    ASSERT_TRUE(EncryptFileWithKey("right", Win("plain.bin"), Win("plain.fcr")));
    Write("target.bin", Pattern(3));
    const std::string expected = "FileCrypt ERROR: File k:\\data\\plain.fcr cannot be Correctly Decrypted!";
    struct Case {
        std::string key;
        int32_t mode, padding;
    };
    for (const Case& c : {Case{"wrong", 0, 0}, Case{"right", 1, 0}, Case{"right", 0, 2}}) {
        CBlowFish cipher;
        cipher.SetKeyCheckWord(builtins::FileCrypt::GetKeyCheckWord());
        Init(cipher, c.key, c.mode, c.padding);
        EXPECT_EQ(ErrorOf(cipher, false, Win("plain.fcr"), Win("target.bin")), expected) << c.key;
        EXPECT_EQ(Read("target.bin"), Pattern(3));
    }
    // A missing target is not created either.
    EXPECT_FALSE(DecryptFileWithKey("wrong", Win("plain.fcr"), Win("new.bin")));
    EXPECT_FALSE(Exists("new.bin"));
    EXPECT_EQ(FileCount(), 3u);
}

TEST_F(CryptFile, OutputReplacesALinkAtTheTargetAndKeepsAPlainTargetsBits) {
    Write("plain.bin", Pattern(100));
    Write("victim.bin", Pattern(5));
    fs::create_symlink(m_dir / "Data" / "victim.bin", m_dir / "Data" / "linked.fcr");
    ASSERT_TRUE(EncryptFileWithKey("key", Win("plain.bin"), Win("linked.fcr")));
    EXPECT_FALSE(fs::is_symlink(m_dir / "Data" / "linked.fcr"));
    EXPECT_EQ(Read("victim.bin"), Pattern(5));

    Write("kept.fcr", Pattern(1));
    fs::permissions(m_dir / "Data" / "kept.fcr",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    ASSERT_TRUE(EncryptFileWithKey("key", Win("plain.bin"), Win("kept.fcr")));
    EXPECT_EQ(Read("kept.fcr").size(), Read("linked.fcr").size());
    EXPECT_EQ(fs::status(m_dir / "Data" / "kept.fcr").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    EXPECT_EQ(FileCount(), 4u);
}

TEST_F(CryptFile, TruncatedOrForeignFilesFail) {
    Write("plain.bin", Pattern(800));
    ASSERT_TRUE(EncryptFileWithKey("key", Win("plain.bin"), Win("good.fcr")));
    const Bytes good = Read("good.fcr");
    struct Case {
        const char* what;
        Bytes bytes;
        const char* error;
    };
    const std::string prefix = "FileCrypt ERROR: File k:\\data\\bad.fcr";
    const Case cases[] = {
        {"shorter than the key check", Bytes(good.begin(), good.begin() + 20), " cannot be Correctly Decrypted!"},
        {"cut in the header", Bytes(good.begin(), good.begin() + 36), " is truncated!"},
        {"a whole chunk missing", Bytes(good.begin(), good.begin() + 40 + 384), " is truncated!"},
        {"cut inside a block", Bytes(good.begin(), good.end() - 3), ""},
        {"foreign bytes", Pattern(300), " cannot be Correctly Decrypted!"},
    };
    for (const Case& c : cases) {
        Write("bad.fcr", c.bytes);
        Write("target.bin", Pattern(5));
        std::string error;
        EXPECT_FALSE(builtins::FileCrypt::DecryptFile(Win("bad.fcr"), Win("target.bin"), "key", &error)) << c.what;
        EXPECT_EQ(error, *c.error ? prefix + c.error : std::string("Illegal Block Size!")) << c.what;
        EXPECT_EQ(Read("target.bin"), Pattern(5)) << c.what;
    }
    EXPECT_EQ(FileCount(), 4u);
}

TEST_F(CryptFile, OlderLayoutIsReadAndCutAtZero) {
    // Key check, then ECB chunks of zero-padded data with no header.
    CBlowFish cipher;
    cipher.SetKeyCheckWord(builtins::FileCrypt::GetKeyCheckWord());
    Init(cipher, "old", 0, 0);
    Bytes container(32);
    cipher.ComputeKeyCheck(container.data());
    Bytes first = Pattern(384);  // never zero at its end: kept whole
    first[383] = 0x41;
    Bytes second(16, 0);
    std::memcpy(second.data(), "tail\0xy", 7);  // last byte zero: cut at the first zero
    for (Bytes* chunk : {&first, &second}) {
        Bytes enc(chunk->size());
        cipher.Encrypt(chunk->data(), enc.data(), enc.size());
        container.insert(container.end(), enc.begin(), enc.end());
    }
    ASSERT_NE(0, container[32] | container[33] | container[34] | container[35]) << "fixture must look old";
    Write("old.fcr", container);
    ASSERT_TRUE(DecryptFileWithKey("old", Win("old.fcr"), Win("old.txt")));
    Bytes expected = first;
    expected.insert(expected.end(), {'t', 'a', 'i', 'l'});
    EXPECT_EQ(Read("old.txt"), expected);
}

TEST_F(CryptFile, OpenFailuresAndSameFile) {
    std::string error;
    // The same file is refused before anything is opened, also under another spelling.
    EXPECT_FALSE(builtins::FileCrypt::EncryptFile(Win("none.txt"), Win("none.txt"), "key", &error));
    EXPECT_EQ(error, "FileCrypt ERROR: The same File for Input and Output k:\\data\\none.txt!");
    Write("Same.txt", Pattern(9));
    EXPECT_FALSE(builtins::FileCrypt::EncryptFile(u"K:\\DATA\\SAME.TXT", Win("Same.txt"), "key", &error));
    EXPECT_EQ(error, "FileCrypt ERROR: The same File for Input and Output K:\\DATA\\SAME.TXT!");
    EXPECT_EQ(Read("Same.txt"), Pattern(9));

    EXPECT_FALSE(builtins::FileCrypt::EncryptFile(Win("none.txt"), Win("out.fcr"), "key", &error));
    EXPECT_EQ(error, "FileCrypt ERROR: Cannot open File k:\\data\\none.txt!");
    EXPECT_FALSE(builtins::FileCrypt::EncryptFile(Win("Same.txt"), u"k:\\nofolder\\out.fcr", "key", &error));
    EXPECT_EQ(error, "FileCrypt ERROR: Cannot open File k:\\nofolder\\out.fcr!");
    EXPECT_FALSE(builtins::FileCrypt::EncryptFile(Win("Same.txt"), Win("out.fcr"), "", &error));
    EXPECT_EQ(error, "FileCrypt ERROR: No Key DataSpecified!");
    EXPECT_FALSE(Exists("out.fcr"));
}

TEST_F(CryptFile, FileBeyondTheLengthFieldIsRefused) {
    // A sparse file one byte past 4 GiB; refused before any data is read.
    Write("huge.bin", {});
    fs::resize_file(m_dir / "Data" / "huge.bin", (uint64_t(1) << 32) + 1);
    std::string error;
    EXPECT_FALSE(builtins::FileCrypt::EncryptFile(Win("huge.bin"), Win("huge.fcr"), "key", &error));
    EXPECT_EQ(error, "FileCrypt ERROR: File k:\\data\\huge.bin is too large!");
    EXPECT_FALSE(Exists("huge.fcr"));
}

TEST_F(CryptFile, KeyCheckWordComesFromTheSettings) {
    EXPECT_EQ(builtins::FileCrypt::GetKeyCheckWord(), "TRELLANE");
    Write("plain.bin", Pattern(50));
    ASSERT_TRUE(EncryptFileWithKey("key", Win("plain.bin"), Win("default.fcr")));

    platform::RegistryStore& store = platform::GetRegistryStore();
    const platform::String key = platform::String(platform::kProgramRegistryKey) + u"\\FileCrypt";
    ASSERT_EQ(store.CreateKey(platform::RegistryRoot::LocalMachine, key.view()), platform::RegistryStatus::Ok);
    auto setWord = [&](std::u16string_view word) {
        ASSERT_EQ(store.SetValue(platform::RegistryRoot::LocalMachine, key.view(), u"KeyCheckWord",
                                 platform::MakeRegistryString(word)),
                  platform::RegistryStatus::Ok);
    };
    setWord(u"SITEWORD");
    EXPECT_EQ(builtins::FileCrypt::GetKeyCheckWord(), "SITEWORD");
    // Files of another word do not open, files of this word do.
    EXPECT_FALSE(DecryptFileWithKey("key", Win("default.fcr"), Win("back.bin")));
    ASSERT_TRUE(EncryptFileWithKey("key", Win("plain.bin"), Win("site.fcr")));
    ASSERT_TRUE(DecryptFileWithKey("key", Win("site.fcr"), Win("back.bin")));
    EXPECT_EQ(Read("back.bin"), Pattern(50));
    // Anything but 8 upper-case letters keeps the default.
    for (std::u16string_view bad : {u"short", u"lowercas", u"NINELONGS"}) {
        setWord(bad);
        EXPECT_EQ(builtins::FileCrypt::GetKeyCheckWord(), "TRELLANE");
    }
}

}  // namespace
