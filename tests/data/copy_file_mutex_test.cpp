// "CopyFileWithMutex" with real contenders for its mutex: a second process and a second object
// whose script owns it. The copy is written only while the worker owns the mutex, the outcomes
// (time-outs included) arrive as "OnCopyResult" in the heartbeat, a holder killed while owning
// leaves the mutex abandoned for the worker, and the results queue stays within its setting.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "data/copy_file_with_mutex.h"
#include "data_test_support.h"
#include "net/login_test_support.h"
#include "support/mutex_holder_process.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "util/global.h"

namespace {

using datatest::Call;

class RecordingCopy : public CNPCopyFileWithMutex {
public:
    bool CallEvent(std::u16string_view name, std::initializer_list<CNValue*> arguments) override {
        if (name != u"OnCopyResult") return true;
        std::string text;
        for (CNValue* a : arguments) text += (text.empty() ? "" : " ") + a->GetText(0).ToUtf8();
        events.push_back(text);
        return true;
    }
    // Heartbeats until count events have come; false when they do not in time.
    bool BeatUntil(size_t count) {
        return logintest::Eventually([&] {
            OnHeartBeat();
            return events.size() >= count;
        });
    }
    std::vector<std::string> events;
};

// The method's result; false also when it was not handled.
bool Answers(CNPObject& object, std::u16string_view method) {
    Call call;
    return call.On(object, method) && call.result.GetBool(0) != 0;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class CopyFileWithMutex : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 1; i <= 3; ++i) std::ofstream(Path("src" + std::to_string(i))) << "content " << i;
    }
    void TearDown() override { object->Terminate(false); }
    std::string Path(const std::string& name) const { return dir.path() + "/" + name; }
    std::u16string Text(const std::string& name) const { return platform::String::FromUtf8(Path(name)).str(); }
    void Configure(RecordingCopy& copy, int32_t timeOut) {
        copy.SetPropertyByName(u"MutexName", CNValue(u"plant copy"));
        copy.SetPropertyByName(u"TimeOut", CNValue(static_cast<double>(timeOut)));
    }
    bool Copy(RecordingCopy& copy, const std::string& from, const std::string& to) {
        Call call;
        return call.Text(Text(from)).Text(Text(to)).On(copy, u"CopyFile") && call.result.GetBool(0) != 0;
    }

    testsupport::TempDir dir{"copy_mutex"};
    testsupport::TempDir home{"copy_mutex_home"};
    testsupport::ScopedEnv state{"XDG_STATE_HOME", home.path().c_str()};
    testsupport::ScopedEnv config{"XDG_CONFIG_HOME", home.path().c_str()};
    datatest::ObjectPtr<RecordingCopy> object = datatest::Make<RecordingCopy>();
};

TEST_F(CopyFileWithMutex, PropertiesAndAnUnreadableSource) {
    Configure(*object, -1);
    CNValue value;
    ASSERT_TRUE(object->GetPropertyByName(CNPObject::kPropertyCurrent, u"TimeOut", value));
    EXPECT_EQ(value.GetNumber(0), -1.0);
    ASSERT_TRUE(object->GetPropertyByName(CNPObject::kPropertyCurrent, u"MutexName", value));
    EXPECT_EQ(value.GetText(0).ToUtf8(), "plant copy");
    EXPECT_FALSE(Call().Text(Text("src1")).On(*object, u"CopyFile"));
    ASSERT_EQ(object->GetEventCount(), 21);
    EXPECT_EQ(std::u16string(object->GetEventTable()[20].name), u"OnCopyResult");
    EXPECT_EQ(std::u16string(object->GetEventTable()[20].parameters), u"result,code");
    EXPECT_EQ(std::u16string(object->GetEventTable()[13].name), u"OnHeartBeat");

    EXPECT_FALSE(Copy(*object, "missing", "dest"));
    ASSERT_TRUE(object->BeatUntil(1));
    EXPECT_EQ(object->events, (std::vector<std::string>{"F 4096"}));
}

TEST_F(CopyFileWithMutex, TheCopyIsWrittenOnlyWhileTheMutexIsOwned) {
    Configure(*object, 300);
    testsupport::MutexHolderProcess holder("plant copy");
    ASSERT_EQ(holder.WaitHeld(), 0);

    // Three copies while another process owns the mutex: only the newest is written, later.
    ASSERT_TRUE(Copy(*object, "src1", "dest"));
    ASSERT_TRUE(Copy(*object, "src2", "dest"));
    ASSERT_TRUE(Copy(*object, "src3", "dest"));
    ASSERT_TRUE(object->BeatUntil(2));
    EXPECT_FALSE(std::filesystem::exists(Path("dest")));
    for (const std::string& e : object->events) EXPECT_EQ(e, "F 258");
    object->events.clear();
    ASSERT_TRUE(holder.Release());
    ASSERT_TRUE(logintest::Eventually([&] {
        object->OnHeartBeat();
        return !object->events.empty() && object->events.back() == "T 0";
    }));
    EXPECT_EQ(ReadAll(Path("dest")), "content 3");
    size_t written = 0;
    for (const std::string& e : object->events) written += e == "T 0" ? 1 : 0;
    EXPECT_EQ(written, 1u);

    // A second object's script owns the mutex: the first object's copy waits for it.
    auto other = datatest::Make<RecordingCopy>();
    EXPECT_FALSE(Answers(*other, u"OpenMutex"));  // no name yet
    Configure(*other, -1);
    EXPECT_FALSE(Answers(*other, u"ReleaseMutex"));
    Call early;
    CNValue* unused = nullptr;
    ASSERT_TRUE(early.Out(unused).On(*other, u"WaitForSingleObject"));
    EXPECT_FALSE(early.result.GetBool(0));
    ASSERT_TRUE(Answers(*other, u"OpenMutex"));
    ASSERT_TRUE(Answers(*other, u"OpenMutex"));  // the same handle
    Call wait;
    CNValue* code = nullptr;
    ASSERT_TRUE(wait.Out(code).On(*other, u"WaitForSingleObject"));
    EXPECT_EQ(code->GetNumber(0), 0.0);
    EXPECT_FALSE(Call().On(*other, u"WaitForSingleObject"));
    object->events.clear();
    ASSERT_TRUE(Copy(*object, "src1", "dest"));
    ASSERT_TRUE(object->BeatUntil(1));
    EXPECT_EQ(object->events[0], "F 258");
    EXPECT_EQ(ReadAll(Path("dest")), "content 3");
    ASSERT_TRUE(Answers(*other, u"ReleaseMutex"));
    ASSERT_TRUE(logintest::Eventually([&] {
        object->OnHeartBeat();
        return object->events.back() == "T 0";
    }));
    EXPECT_EQ(ReadAll(Path("dest")), "content 1");
    other->Terminate(false);
}

TEST_F(CopyFileWithMutex, AHolderKilledWhileOwningLeavesTheMutexAbandoned) {
    Configure(*object, 5000);
    testsupport::MutexHolderProcess holder("plant copy");
    ASSERT_EQ(holder.WaitHeld(), 0);
    ASSERT_TRUE(Copy(*object, "src2", "dest"));
    holder.Kill();
    ASSERT_TRUE(object->BeatUntil(1));
    EXPECT_EQ(object->events, (std::vector<std::string>{"T 128"}));
    EXPECT_EQ(ReadAll(Path("dest")), "content 2");
}

TEST_F(CopyFileWithMutex, TheResultsQueueStaysWithinItsSetting) {
    platform::String error;
    ASSERT_TRUE(CQGlobal::RegWriteDword(platform::RegistryRoot::CurrentUser,
                                        platform::String(platform::kProgramRegistryKey) + u"\\CopyFileWithMutex",
                                        platform::String(u"ResultQueueLimit"), 3, error));
    auto bounded = datatest::Make<RecordingCopy>();
    EXPECT_EQ(bounded->GetResultLimit(), 3u);
    EXPECT_EQ(object->GetResultLimit(), CNPCopyFileWithMutex::kDefaultResultLimit);

    // With a time-out of 0 every attempt times out at once; the worker stops at the bound.
    Configure(*bounded, 0);
    testsupport::MutexHolderProcess holder("plant copy");
    ASSERT_EQ(holder.WaitHeld(), 0);
    ASSERT_TRUE(Copy(*bounded, "src1", "dest"));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_FALSE(bounded->PostResult(1, 1));
    EXPECT_FALSE(Copy(*bounded, "missing", "dest"));  // its result is refused too
    bounded->OnHeartBeat();
    EXPECT_EQ(bounded->events, (std::vector<std::string>{"F 258", "F 258", "F 258"}));
    ASSERT_TRUE(holder.Release());
    ASSERT_TRUE(logintest::Eventually([&] {
        bounded->OnHeartBeat();
        return bounded->events.back() == "T 0";
    }));
    bounded->Terminate(false);
}

}  // namespace
