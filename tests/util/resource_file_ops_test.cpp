// Tests of the built-in file table and of writing "sys:" files into the resource folder: once per
// run, case-sensitive names, the folder made on demand, and every icon a PNG of its own size.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "resources/embedded_resources.h"
#include "util/global.h"

namespace {

using platform::String;
namespace fs = std::filesystem;

std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t Big32(const std::vector<unsigned char>& b, size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

class ResourceFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() / ("trellane-res-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        m_folder = (m_root / "system" / "res").string();
        util::FillResourceFileTable(m_global);
    }
    void TearDown() override { fs::remove_all(m_root); }

    bool Extract(const char16_t* name, String& path, int32_t& error) {
        return m_global.ExtractResourceFile(path, name, String::FromUtf8(m_folder), &error);
    }

    CQGlobal m_global;
    fs::path m_root;
    std::string m_folder;
};

TEST_F(ResourceFileTest, SoundIsWrittenOncePerRunIntoAFolderMadeOnDemand) {
    String path;
    int32_t error = -1;
    ASSERT_TRUE(Extract(u"sys:alarm1.wav", path, error));
    EXPECT_EQ(error, 0);
    const std::string file = m_folder + "/alarm1.wav";
    ASSERT_TRUE(fs::exists(file)) << path.ToUtf8();

    const resources::EmbeddedResource* sound = resources::FindResource("WAVE", 252);
    ASSERT_NE(sound, nullptr);
    std::vector<unsigned char> bytes = ReadBytes(file);
    EXPECT_EQ(bytes, std::vector<unsigned char>(sound->data.begin(), sound->data.end()));
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);

    // The second request of the run writes nothing: a file removed meanwhile stays removed.
    fs::remove(file);
    String again;
    ASSERT_TRUE(Extract(u"sys:alarm1.wav", again, error));
    EXPECT_EQ(again, path);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(ResourceFileTest, FileOfAnEarlierRunIsOverwritten) {
    fs::create_directories(m_folder);
    std::ofstream(m_folder + "/alarm2.wav") << "stale";
    String path;
    int32_t error = -1;
    ASSERT_TRUE(Extract(u"sys:alarm2.wav", path, error));
    EXPECT_EQ(ReadBytes(m_folder + "/alarm2.wav").size(), resources::FindResource("WAVE", 253)->data.size());
}

TEST_F(ResourceFileTest, FailuresGiveAnEmptyPathAndTheErrorFlag) {
    for (const char16_t* name : {u"sys:ALARM1.WAV", u"sys:Alarm1.wav", u"sys:unknown.png", u"sys:", u"sys"}) {
        String path = u"old";
        int32_t error = 0;
        EXPECT_FALSE(Extract(name, path, error)) << String(name).ToUtf8();
        EXPECT_TRUE(path.IsEmpty());
        EXPECT_EQ(error, 1);
    }
    // The error flag is optional.
    String path;
    EXPECT_FALSE(m_global.ExtractResourceFile(path, u"sys:nothing.wav", String::FromUtf8(m_folder), nullptr));
}

TEST_F(ResourceFileTest, UnwritableFolderFails) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    fs::create_directories(m_root);
    chmod(m_root.c_str(), 0500);
    String path;
    int32_t error = 0;
    EXPECT_FALSE(Extract(u"sys:alarm3.wav", path, error));
    EXPECT_EQ(error, 1);
    chmod(m_root.c_str(), 0700);
}

TEST_F(ResourceFileTest, TableHasEveryIconAsAPngOfItsSize) {
    const auto names = util::GetResourceFileNames();
    ASSERT_EQ(names.size(), 148u);
    EXPECT_EQ(m_global.m_resourceFiles.size(), 148u);
    int icons = 0;
    for (const char16_t* name : names) {
        const String file(name);
        const CQGlobal::ResourceFileEntry& entry = m_global.m_resourceFiles.at(file);
        EXPECT_EQ(entry.extracted, 0u);
        const bool sound = file.EndsWith(u".wav");
        const resources::EmbeddedResource* resource = resources::FindResource(sound ? "WAVE" : "PNG", entry.resourceId);
        ASSERT_NE(resource, nullptr) << file.ToUtf8();
        EXPECT_EQ(String::FromUtf8(resource->name), file);
        if (sound) continue;
        ++icons;
        EXPECT_GE(entry.resourceId, 227u);

        String path;
        int32_t error = -1;
        ASSERT_TRUE(Extract((u"sys:" + file).c_str(), path, error)) << file.ToUtf8();
        const std::vector<unsigned char> png = ReadBytes(m_folder + "/" + file.ToUtf8());
        ASSERT_GE(png.size(), 33u) << file.ToUtf8();
        EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0) << file.ToUtf8();
        EXPECT_EQ(std::memcmp(png.data() + 12, "IHDR", 4), 0) << file.ToUtf8();
        // The size is the number before ".png".
        const int underscore = file.ReverseFind(u'_');
        const uint32_t size = static_cast<uint32_t>(std::stoul(file.Mid(underscore + 1).ToUtf8()));
        EXPECT_EQ(Big32(png, 16), size) << file.ToUtf8();
        EXPECT_EQ(Big32(png, 20), size) << file.ToUtf8();
    }
    EXPECT_EQ(icons, 145);
    EXPECT_EQ(m_global.m_resourceFiles.at(u"alarm1.wav").resourceId, 252u);
    EXPECT_EQ(m_global.m_resourceFiles.at(u"alarm3.wav").resourceId, 254u);
}

TEST(AlarmSoundTest, SoundsAreShortMono16BitAndDistinct) {
    std::vector<std::vector<unsigned char>> seen;
    for (uint32_t id : util::kAlarmSoundResourceIds) {
        const resources::EmbeddedResource* r = resources::FindResource("WAVE", id);
        ASSERT_NE(r, nullptr);
        std::vector<unsigned char> b(r->data.begin(), r->data.end());
        ASSERT_GE(b.size(), 44u);
        auto le16 = [&](size_t at) { return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8); };
        auto le32 = [&](size_t at) { return le16(at) | (le16(at + 2) << 16); };
        EXPECT_EQ(le16(20), 1u);                  // PCM
        EXPECT_EQ(le16(22), 1u);                  // mono
        EXPECT_EQ(le32(24), 22050u);              // rate
        EXPECT_EQ(le16(34), 16u);                 // bits
        EXPECT_LT(le32(40), 22050u * 2 * 3 / 2);  // under 1.5 s of data
        for (const auto& other : seen) EXPECT_NE(b, other);
        seen.push_back(b);
    }
}

}  // namespace
