// Drive checks with a fake network share: a share mapped to a temporary folder that a test
// double of the file-system primitives declares a network drive and can make hang or fail.
// Local paths, the codes of roots that cannot be checked, shared checkers, the leftover clean-up,
// stdio and text-layer opens on the worker, and (the Slow... tests, seconds each) the time-outs
// of checks and opens and a checker destroyed while its workers hang.
#include "util/drive_check_ops.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/path_mapper.h"
#include "util/global.h"

namespace fs = std::filesystem;
using platform::String;
using util::DriveCheckOps;
using FILEERROR = util::FileOps::FILEERROR;
using Clock = std::chrono::steady_clock;

namespace {

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Declares one mapped folder a network drive. Opens and test files under it can be made to
// hang (until released) or to fail; everything else goes to the real primitives.
class FakeShareIo : public util::DriveIo {
public:
    explicit FakeShareIo(std::string networkRoot) : m_networkRoot(std::move(networkRoot)) {}

    util::DriveKind Classify(const std::string& mappedRoot) override {
        if (mappedRoot == m_networkRoot) return util::DriveKind::Network;
        return DriveIo::Classify(mappedRoot);
    }
    FILE* Open(const String& path, const String& mode, uint32_t& error) override {
        NoteOpen();
        if (OnShare(path)) WaitWhile(m_hangOpens);
        return DriveIo::Open(path, mode, error);
    }
    std::unique_ptr<util::TextStream> OpenText(const String& path, std::string_view mode, uint32_t& error) override {
        NoteOpen();
        if (OnShare(path)) WaitWhile(m_hangOpens);
        return DriveIo::OpenText(path, mode, error);
    }
    bool CreateTestFile(const String& path, uint32_t& error) override {
        if (OnShare(path)) {
            WaitWhile(m_hangTests);
            std::lock_guard lock(m_mutex);
            if (m_failTests) {
                error = EIO;
                return false;
            }
        }
        return DriveIo::CreateTestFile(path, error);
    }

    void SetHangOpens(bool hang) { Set(m_hangOpens, hang); }
    void SetHangTests(bool hang) { Set(m_hangTests, hang); }
    void SetFailTests(bool fail) { Set(m_failTests, fail); }
    void ReleaseAll() {
        SetHangOpens(false);
        SetHangTests(false);
    }
    std::thread::id LastOpenThread() {
        std::lock_guard lock(m_mutex);
        return m_openThread;
    }
    // Waits (20 s at most) until count callers hang at once; false when they did not.
    bool WaitForHanging(int count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(20), [&] { return m_hanging >= count; });
    }

private:
    static bool OnShare(const String& path) { return path.StartsWithNoCase(u"\\\\srv\\"); }
    void Set(bool& flag, bool value) {
        std::lock_guard lock(m_mutex);
        flag = value;
        m_changed.notify_all();
    }
    void NoteOpen() {
        std::lock_guard lock(m_mutex);
        m_openThread = std::this_thread::get_id();
    }
    void WaitWhile(const bool& flag) {
        std::unique_lock lock(m_mutex);
        if (!flag) return;
        ++m_hanging;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return !flag; });
        --m_hanging;
    }

    const std::string m_networkRoot;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_hangOpens = false;
    bool m_hangTests = false;
    bool m_failTests = false;
    int m_hanging = 0;
    std::thread::id m_openThread;
};

class DriveCheck : public ::testing::Test {
protected:
    void SetUp() override {
        m_local = MakeFolder("drive_local");
        m_share = MakeFolder("drive_share");
        ASSERT_TRUE(platform::GetPathMapper().SetDriveRoot(u'L', m_local.string()));
        ASSERT_TRUE(platform::GetPathMapper().SetShareRoot(u"srv", u"data", m_share.string()));
        m_io = std::make_unique<FakeShareIo>(m_share.string());
        util::SetDriveIoForTests(m_io.get());
        m_list = std::make_unique<DriveCheckOps::CCheckDriveList>();
    }
    void TearDown() override {
        m_io->ReleaseAll();
        m_list.reset();  // stops the workers before the fake goes
        util::SetDriveIoForTests(nullptr);
        platform::GetPathMapper().ClearDriveRoot(u'L');
        platform::GetPathMapper().ClearShareRoot(u"srv", u"data");
        std::error_code ignored;
        fs::remove_all(m_local, ignored);
        fs::remove_all(m_share, ignored);
    }
    static fs::path MakeFolder(const char* name) {
        std::string pattern = (fs::temp_directory_path() / (std::string(name) + ".XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) return {};
        return pattern;
    }

    fs::path m_local;
    fs::path m_share;
    std::unique_ptr<FakeShareIo> m_io;
    std::unique_ptr<DriveCheckOps::CCheckDriveList> m_list;
};

TEST_F(DriveCheck, LocalPathsAreAvailableAtOnceOnTheCallingThread) {
    EXPECT_TRUE(m_list->IsDriveAvailable(u"l:\\x\\y.txt"));
    DriveCheckOps::CCheckDrive* drive = m_list->GetCheckDrive(u"L:\\other");
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->GetKind(), util::DriveKind::Local);
    EXPECT_FALSE(drive->m_checkThread.IsRunning());

    FILEERROR error;
    EXPECT_EQ(m_list->OpenFileOnDrive(u"l:\\missing\\a.txt", u"rb", false, &error), nullptr);
    EXPECT_EQ(error.m_code, FILEERROR::kOpenFailed);
    EXPECT_EQ(error.m_systemError, static_cast<uint32_t>(ENOENT));

    // With the create flag the folder tree is made and the open succeeds.
    error = {};
    FILE* file = m_list->OpenFileOnDrive(u"l:\\new\\deeper\\a.txt", u"wb", true, &error);
    ASSERT_NE(file, nullptr);
    fclose(file);
    EXPECT_TRUE(fs::exists(m_local / "new/deeper/a.txt"));
    EXPECT_EQ(m_io->LastOpenThread(), std::this_thread::get_id());

    // Text-layer streams too, with their folder made.
    error = {};
    std::unique_ptr<util::TextStream> text =
        m_list->OpenTextStreamOnDrive(u"l:\\text\\a.txt", "wt, ccs=UTF-8", true, &error);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->Close());
    EXPECT_EQ(fs::file_size(m_local / "text/a.txt"), 3u);  // the mark
    EXPECT_EQ(m_io->LastOpenThread(), std::this_thread::get_id());
    EXPECT_FALSE(drive->m_openThread.IsRunning());
}

TEST_F(DriveCheck, DefaultDriveCIsALocalDrive) {
    // Its default folder is made with the process's path mapper.
    EXPECT_TRUE(m_list->IsDriveAvailable(u"c:\\work\\a.txt"));
    EXPECT_EQ(m_list->GetCheckDrive(u"C:\\")->GetKind(), util::DriveKind::Local);
}

TEST_F(DriveCheck, RootsThatCannotBeCheckedGiveTheirCodes) {
    ASSERT_TRUE(platform::GetPathMapper().SetDriveRoot(u'Q', (m_local / "absent").string()));
    FILEERROR error;
    EXPECT_FALSE(m_list->IsDriveAvailable(u"q:\\a.txt"));
    EXPECT_EQ(m_list->OpenFileOnDrive(u"q:\\a.txt", u"rb", false, &error), nullptr);
    EXPECT_EQ(error.m_code, FILEERROR::kUnknownDriveType);
    platform::GetPathMapper().ClearDriveRoot(u'Q');

    for (const char16_t* path : {u"\\\\server", u"\\\\server\\", u""}) {
        error = {};
        EXPECT_EQ(m_list->GetCheckDrive(path), nullptr) << String(path).ToUtf8();
        EXPECT_FALSE(m_list->IsDriveAvailable(path));
        EXPECT_EQ(m_list->OpenFileOnDrive(path, u"rb", false, &error), nullptr);
        EXPECT_EQ(error.m_code, FILEERROR::kInvalidPath);
    }
}

TEST_F(DriveCheck, CheckersAreSharedPerRoot) {
    DriveCheckOps::CCheckDrive* share = m_list->GetCheckDrive(u"\\\\srv\\data\\in\\a.txt");
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->GetRoot(), u"\\\\SRV\\DATA");
    EXPECT_EQ(share->m_checkThread.m_shared->m_testFolder, u"\\\\SRV\\DATA\\IN");  // of the first path used
    EXPECT_EQ(share->m_checkThread.m_shared->m_rootWithSeparator, u"\\\\SRV\\DATA\\");
    EXPECT_EQ(m_list->GetCheckDrive(u"\\\\Srv\\Data\\other\\b.txt"), share);
    EXPECT_EQ(m_list->GetCheckDrive(u"\\\\srv\\data"), share);
    EXPECT_NE(m_list->GetCheckDrive(u"\\\\srv\\other\\b.txt"), share);

    DriveCheckOps::CCheckDrive* c = m_list->GetCheckDrive(u"c:\\x");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetRoot(), u"C");
    EXPECT_EQ(m_list->GetCheckDrive(u"C:\\y\\z"), c);
    EXPECT_EQ(m_list->GetCheckDrive(u"l:\\a"), m_list->GetCheckDrive(u"L:\\b"));
    EXPECT_EQ(m_list->GetCheckDrive(u"relative\\a.txt")->GetRoot(), u"/");
}

TEST_F(DriveCheck, ShareIsTestedByItsWorkerAndOpensThroughTheOther) {
    fs::create_directories(m_share / "in");
    std::ofstream(m_share / "in" / "a.txt") << "abc";
    // Leftovers: an empty test file goes, a non-empty one and a link of that form stay.
    std::ofstream(m_share / "in" / "_r_drive_test_#&0000ABCD#").flush();
    std::ofstream(m_share / "in" / "_r_drive_test_#&0000ABCE#") << "data";
    fs::create_symlink(m_share / "in" / "a.txt", m_share / "in" / "_r_drive_test_#&0000ABCF#");

    EXPECT_TRUE(m_list->IsDriveAvailable(u"\\\\srv\\data\\in\\a.txt"));
    DriveCheckOps::CCheckDrive* drive = m_list->GetCheckDrive(u"\\\\srv\\data\\in");
    EXPECT_EQ(drive->GetKind(), util::DriveKind::Network);
    EXPECT_TRUE(drive->m_checkThread.IsRunning());
    EXPECT_FALSE(fs::exists(m_share / "in" / "_r_drive_test_#&0000ABCD#"));
    EXPECT_TRUE(fs::exists(m_share / "in" / "_r_drive_test_#&0000ABCE#"));
    EXPECT_TRUE(fs::is_symlink(m_share / "in" / "_r_drive_test_#&0000ABCF#"));
    // The test file of each round is deleted again.
    int ours = 0;
    for (const auto& entry : fs::directory_iterator(m_share / "in"))
        if (entry.path().filename().string().find(drive->m_checkThread.m_shared->m_tag.ToUtf8()) != std::string::npos)
            ++ours;
    EXPECT_EQ(ours, 0);

    FILEERROR error;
    FILE* file = m_list->OpenFileOnDrive(u"\\\\srv\\data\\in\\a.txt", u"rb", false, &error);
    ASSERT_NE(file, nullptr);
    char bytes[4] = {};
    EXPECT_EQ(fread(bytes, 1, 3, file), 3u);
    fclose(file);
    EXPECT_EQ(std::string(bytes), "abc");
    EXPECT_NE(m_io->LastOpenThread(), std::this_thread::get_id());

    // Text-layer streams open on the worker as well, with the marks and text mode of any open:
    // appending keeps the file's own UTF-16LE, a new file gets the UTF-8 mark, CR LF on write.
    std::ofstream(m_share / "in" / "w.txt", std::ios::binary) << std::string(
        "\xFF\xFE"
        "a\0",
        4);
    struct TextCase {
        const char16_t* path;
        const char* mode;
        bool create;
        util::TextStream::Encoding encoding;
        const char* file;
        std::string bytes;
    };
    const TextCase textCases[] = {
        {u"\\\\srv\\data\\in\\w.txt", "at, ccs=UTF-8", false, util::TextStream::Encoding::Utf16Le, "in/w.txt",
         std::string("\xFF\xFE"
                     "a\0b\0\r\0\n\0",
                     10)},
        {u"\\\\srv\\data\\text\\n.txt", "wt, ccs=UTF-8", true, util::TextStream::Encoding::Utf8, "text/n.txt",
         "\xEF\xBB\xBF"
         "b\r\n"},
    };
    for (const TextCase& c : textCases) {
        SCOPED_TRACE(c.file);
        error = {};
        std::unique_ptr<util::TextStream> text = m_list->OpenTextStreamOnDrive(c.path, c.mode, c.create, &error);
        ASSERT_NE(text, nullptr);
        EXPECT_NE(m_io->LastOpenThread(), std::this_thread::get_id());
        EXPECT_EQ(text->GetEncoding(), c.encoding);
        EXPECT_TRUE(text->PutWide(u"b\n"));
        EXPECT_TRUE(text->Close());
        std::ifstream in(m_share / c.file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes);
    }
    EXPECT_EQ(m_list->OpenTextStreamOnDrive(u"\\\\srv\\data\\in\\none.txt", "rt", false, &error), nullptr);
    EXPECT_EQ(error.m_code, FILEERROR::kOpenFailed);
    EXPECT_EQ(error.m_systemError, static_cast<uint32_t>(ENOENT));

    EXPECT_EQ(m_list->OpenFileOnDrive(u"\\\\srv\\data\\in\\none.txt", u"rb", false, &error), nullptr);
    EXPECT_EQ(error.m_code, FILEERROR::kOpenFailed);
    EXPECT_EQ(error.m_systemError, static_cast<uint32_t>(ENOENT));
    file = m_list->OpenFileOnDrive(u"\\\\srv\\data\\made\\b.txt", u"wb", true, &error);
    ASSERT_NE(file, nullptr);
    fclose(file);
    EXPECT_TRUE(fs::exists(m_share / "made" / "b.txt"));
    // A UNC folder tree is made only when its parent exists: the empty first piece of
    // \\srv cannot be created.
    EXPECT_EQ(m_list->OpenFileOnDrive(u"\\\\srv\\data\\x\\y\\b.txt", u"wb", true, &error), nullptr);
    EXPECT_EQ(error.m_code, FILEERROR::kCannotCreateFolder);

    // A stored state answers at once; the worker's next result after it is dropped.
    m_list->SetDriveState(u"\\\\srv\\data\\x", 2);
    EXPECT_FALSE(m_list->IsDriveAvailable(u"\\\\srv\\data\\x"));
    EXPECT_EQ(drive->m_checkThread.m_shared->m_dropNextResult.load(), 1u);
    m_list->SetDriveState(u"\\\\srv\\data\\x", 1);
    EXPECT_TRUE(m_list->IsDriveAvailable(u"\\\\srv\\data\\x"));
}

TEST_F(DriveCheck, SlowHangingShareFailsAfterTheWaitThenAtOnce) {
    m_io->SetHangTests(true);
    auto start = Clock::now();
    EXPECT_FALSE(m_list->IsDriveAvailable(u"\\\\srv\\data\\a.txt"));
    const double first = SecondsSince(start);
    EXPECT_GT(first, 4.0);
    EXPECT_LT(first, 30.0);

    start = Clock::now();
    EXPECT_FALSE(m_list->IsDriveAvailable(u"\\\\srv\\data\\a.txt"));
    FILEERROR error;
    EXPECT_EQ(m_list->OpenFileOnDrive(u"\\\\srv\\data\\a.txt", u"rb", false, &error), nullptr);
    EXPECT_EQ(error.m_code, FILEERROR::kNetworkDown);
    EXPECT_LT(SecondsSince(start), 2.0);

    // The hung test comes back: its result is the state again.
    m_io->SetHangTests(false);
    start = Clock::now();
    while (!m_list->IsDriveAvailable(u"\\\\srv\\data\\a.txt") && SecondsSince(start) < 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(m_list->IsDriveAvailable(u"\\\\srv\\data\\a.txt"));
}

TEST_F(DriveCheck, SlowShareThatComesBackIsAvailableWithinATestPeriod) {
    m_io->SetFailTests(true);
    EXPECT_FALSE(m_list->IsDriveAvailable(u"\\\\srv\\data\\a.txt"));
    m_io->SetFailTests(false);
    const auto start = Clock::now();
    while (!m_list->IsDriveAvailable(u"\\\\srv\\data\\a.txt") && SecondsSince(start) < 30)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const double waited = SecondsSince(start);
    EXPECT_TRUE(m_list->IsDriveAvailable(u"\\\\srv\\data\\a.txt"));
    EXPECT_LT(waited, DriveCheckOps::kTestPeriodMs / 1000.0 + 5.0);  // one period, with room for a loaded machine
}

TEST_F(DriveCheck, SlowHungOpenTimesOutAndLaterOpensFailAtOnce) {
    std::ofstream(m_share / "a.txt") << "a";
    ASSERT_TRUE(m_list->IsDriveAvailable(u"\\\\srv\\data\\a.txt"));
    m_io->SetHangOpens(true);

    FILEERROR error;
    auto start = Clock::now();
    EXPECT_EQ(m_list->OpenFileOnDrive(u"\\\\srv\\data\\a.txt", u"rb", false, &error), nullptr);
    EXPECT_EQ(error.m_code, FILEERROR::kTimeout);
    EXPECT_GT(SecondsSince(start), 4.0);

    start = Clock::now();
    error = {};
    EXPECT_EQ(m_list->OpenFileOnDrive(u"\\\\srv\\data\\a.txt", u"rb", false, &error), nullptr);
    EXPECT_EQ(error.m_code, FILEERROR::kTimeout);
    error = {};
    EXPECT_EQ(m_list->OpenFileOnDrive(u"\\\\srv\\data\\new\\b.txt", u"wb", true, &error), nullptr);
    EXPECT_EQ(error.m_code, FILEERROR::kTimeout);
    EXPECT_FALSE(fs::exists(m_share / "new"));  // no folder made on the caller's thread
    EXPECT_LT(SecondsSince(start), 2.0);

    // Once the hung open returns, its late stream is closed and opens work again.
    m_io->SetHangOpens(false);
    DriveCheckOps::CCheckDrive* drive = m_list->GetCheckDrive(u"\\\\srv\\data");
    start = Clock::now();
    while (drive->m_openThread.m_shared->m_state.load() == 1 && SecondsSince(start) < 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    FILE* file = m_list->OpenFileOnDrive(u"\\\\srv\\data\\a.txt", u"rb", false, &error);
    ASSERT_NE(file, nullptr);
    fclose(file);
}

// At exit a checker may be destroyed while an open on its drive still hangs: Stop abandons the
// worker, which returns later into the block it shares with the checker, never into the freed
// checker (the sanitizer build would report it), and frees that block with its late stream.
TEST_F(DriveCheck, SlowHungTextOpenTimesOutAndOutlivesItsChecker) {
    std::ofstream(m_share / "a.txt") << "a";
    ASSERT_TRUE(m_list->IsDriveAvailable(u"\\\\srv\\data\\a.txt"));
    m_io->SetHangOpens(true);

    FILEERROR error;
    auto start = Clock::now();
    EXPECT_EQ(m_list->OpenTextStreamOnDrive(u"\\\\srv\\data\\a.txt", "rt", false, &error), nullptr);
    EXPECT_EQ(error.m_code, FILEERROR::kTimeout);
    EXPECT_GT(SecondsSince(start), 4.0);
    error = {};
    EXPECT_EQ(m_list->OpenTextStreamOnDrive(u"\\\\srv\\data\\b.txt", "wt", true, &error), nullptr);
    EXPECT_EQ(error.m_code, FILEERROR::kTimeout);

    // The test worker hangs as well, so that both workers are abandoned.
    m_io->SetHangTests(true);
    DriveCheckOps::CCheckDrive* drive = m_list->GetCheckDrive(u"\\\\srv\\data");
    drive->m_checkThread.Wake();
    ASSERT_TRUE(m_io->WaitForHanging(2));
    const std::weak_ptr<DriveCheckOps::CCheckDrive::ThreadFileOpen::Shared> openBlock = drive->m_openThread.m_shared;
    const std::weak_ptr<DriveCheckOps::CCheckDrive::ThreadCheckDrive::Shared> testBlock = drive->m_checkThread.m_shared;

    CQThread::SetStopWaitStepForTests(10);
    m_list.reset();
    CQThread::SetStopWaitStepForTests(0);
    EXPECT_FALSE(openBlock.expired());  // held by the hanging worker
    EXPECT_FALSE(testBlock.expired());

    m_io->ReleaseAll();
    start = Clock::now();
    while ((!openBlock.expired() || !testBlock.expired()) && SecondsSince(start) < 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(openBlock.expired());
    EXPECT_TRUE(testBlock.expired());
}

TEST(DriveCheckGlobal, StaticChecksUseTheInstanceList) {
    EXPECT_FALSE(DriveCheckOps::CheckDrives(u"\\\\onlyserver"));
    const String empty;
    EXPECT_FALSE(DriveCheckOps::CheckDrives(u"", &empty));
    FILEERROR error;
    EXPECT_EQ(DriveCheckOps::OpenFileWithTimeout(u"", u"rb", false, &error), nullptr);
    EXPECT_EQ(error.m_code, FILEERROR::kInvalidPath);
    const String native = String::FromUtf8(fs::temp_directory_path().string());
    EXPECT_TRUE(DriveCheckOps::CheckDrives(native, &native));
}

}  // namespace
