// "TextDump" under a replaced clock: handles from "Open", lines of values with separators and
// quoting, roll-over when the name's hour or day changes, the flush interval, handles that name
// no dump, and copies of the dump list that hold no open file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/text_dump.h"
#include "data_test_support.h"
#include "platform/clock.h"
#include "support/temp_dir.h"

namespace {

using datatest::Call;

platform::FileTime At(int year, int month, int day, int hour, int minute) {
    platform::SystemTime st;
    st.year = static_cast<uint16_t>(year);
    st.month = static_cast<uint16_t>(month);
    st.day = static_cast<uint16_t>(day);
    st.hour = static_cast<uint16_t>(hour);
    st.minute = static_cast<uint16_t>(minute);
    return *platform::FileTimeFromSystemTime(st);
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::string kMark = "\xEF\xBB\xBF";

class TextDump : public ::testing::Test {
protected:
    std::string File(const std::string& name) { return ReadAll(std::filesystem::path(dir.path()) / name); }

    testsupport::TempDir dir{"text_dump"};
    platform::FixedClock clock{At(2024, 3, 15, 23, 59), 0, platform::TimeZone::FixedOffset(0)};
    platform::ScopedClockOverride useClock{clock};
    datatest::ObjectPtr<CNPTextDump> object = datatest::Make<CNPTextDump>();
};

// Open with the given arguments after location and name.
std::u16string OpenWith(CNPTextDump& object, std::u16string_view location, const std::string& path,
                        std::initializer_list<CNValue> options = {}) {
    Call call;
    call.Text(location).Text(platform::String::FromUtf8(path).view());
    for (const CNValue& v : options) call.Value(v);
    EXPECT_TRUE(call.On(object, u"Open"));
    return call.result.GetText(0).str();
}

bool WriteValues(CNPTextDump& object, const std::u16string& handle, std::initializer_list<CNValue> values) {
    Call call;
    call.Text(handle);
    for (const CNValue& v : values) call.Value(v);
    return call.On(object, u"Write") && call.result.GetBool(0) != 0;
}

TEST_F(TextDump, OpenGivesOneHandlePerNameAndOnlyForTheClient) {
    const std::string path = dir.path() + "/a.csv";
    EXPECT_EQ(OpenWith(*object, u"server", path), u"0");
    const std::u16string handle = OpenWith(*object, u"CLIENT", path, {CNValue(true), CNValue(true)});
    EXPECT_EQ(handle.size(), sizeof(void*) * 2);
    EXPECT_NE(handle, std::u16string(handle.size(), u'0'));
    EXPECT_EQ(OpenWith(*object, u"client", path), handle);  // the second call's options are ignored
    EXPECT_NE(OpenWith(*object, u"client", dir.path() + "/b.csv"), handle);
    EXPECT_EQ(object->GetDumps().size(), 2u);
    EXPECT_FALSE(Call().Text(u"client").On(*object, u"Open"));
    EXPECT_FALSE(std::filesystem::exists(path));  // nothing is opened before the first write

    ASSERT_TRUE(WriteValues(*object, handle, {CNValue(u"a"), CNValue(2.5)}));
    EXPECT_EQ(File("a.csv"), kMark + "\"a\",\"2.5\"\r\n");  // overwrite and quote from the first Open
}

TEST_F(TextDump, WriteJoinsEveryElementOfEveryValueIntoOneLine) {
    const std::u16string handle =
        OpenWith(*object, u"client", dir.path() + "/lines.txt", {CNValue(false), CNValue(false), CNValue(u" | ")});
    CNValue table;
    const uint32_t sizes[2] = {2, 2};
    table.SetDimensions(2, sizes);
    for (uint32_t i = 0; i < 4; ++i) table.SetNumberAt(i + 1, i);
    ASSERT_TRUE(WriteValues(*object, handle, {CNValue(u"say \"hi\", x"), table, CNValue()}));
    ASSERT_TRUE(WriteValues(*object, handle, {CNValue(), CNValue()}));  // no line at all
    ASSERT_TRUE(WriteValues(*object, handle, {CNValue(u"end")}));
    EXPECT_EQ(File("lines.txt"), kMark + "say \"hi\", x | 1 | 2 | 3 | 4\r\nend\r\n");

    EXPECT_FALSE(Call().Text(handle).On(*object, u"Write"));
    EXPECT_FALSE(WriteValues(*object, u"0", {CNValue(u"x")}));
    EXPECT_FALSE(WriteValues(*object, u"DEADBEEF", {CNValue(u"x")}));  // names no dump
    Call flushUnknown;
    ASSERT_TRUE(flushUnknown.Text(u"12345").On(*object, u"Flush"));
    EXPECT_FALSE(flushUnknown.result.GetBool(0));

    Call closeUnknown, closeZero, close;
    ASSERT_TRUE(closeUnknown.Text(u"12345").On(*object, u"Close"));
    EXPECT_TRUE(closeUnknown.result.GetBool(0));
    EXPECT_EQ(object->GetDumps().size(), 1u);
    ASSERT_TRUE(closeZero.Text(u"0").On(*object, u"Close"));
    EXPECT_FALSE(closeZero.result.GetBool(0));
    ASSERT_TRUE(close.Text(handle).On(*object, u"Close"));
    EXPECT_TRUE(object->GetDumps().empty());
    EXPECT_FALSE(WriteValues(*object, handle, {CNValue(u"x")}));  // a closed dump's handle
}

TEST_F(TextDump, TheFileRollsOverWhenTheHourOrTheDayOfItsNameChanges) {
    const std::u16string daily = OpenWith(*object, u"client", dir.path() + "/day%Y%m%d.log");
    const std::u16string hourly = OpenWith(*object, u"client", dir.path() + "/hour%H.log", {CNValue(true)});
    std::ofstream(std::filesystem::path(dir.path()) / "day20240316.log", std::ios::binary) << kMark << "old\r\n";
    std::ofstream(std::filesystem::path(dir.path()) / "hour00.log", std::ios::binary) << kMark << "old\r\n";

    ASSERT_TRUE(WriteValues(*object, daily, {CNValue(u"late")}));
    ASSERT_TRUE(WriteValues(*object, hourly, {CNValue(u"late")}));
    clock.SetNowUtc(At(2024, 3, 16, 0, 0));
    ASSERT_TRUE(WriteValues(*object, daily, {CNValue(u"early")}));
    ASSERT_TRUE(WriteValues(*object, hourly, {CNValue(u"early")}));
    EXPECT_EQ(object->GetDumps()[0]->GetCurrentPath().ToUtf8(), dir.path() + "/day20240316.log");
    EXPECT_EQ(File("day20240315.log"), kMark + "late\r\n");
    EXPECT_EQ(File("day20240316.log"), kMark + "old\r\nearly\r\n");  // appended to
    EXPECT_EQ(File("hour23.log"), kMark + "late\r\n");
    EXPECT_EQ(File("hour00.log"), kMark + "early\r\n");  // overwrite replaces it
}

TEST_F(TextDump, TheFlushIntervalCountsWrites) {
    struct Case {
        double interval;
        int writesBeforeFlush;
    } cases[] = {{0, 1}, {1, 1}, {10, 10}};
    for (const Case& c : cases) {
        const std::string name = "flush" + std::to_string(static_cast<int>(c.interval)) + ".txt";
        const std::u16string handle = OpenWith(*object, u"client", dir.path() + "/" + name,
                                               {CNValue(false), CNValue(false), CNValue(u","), CNValue(c.interval)});
        for (int i = 1; i <= c.writesBeforeFlush; ++i) {
            ASSERT_TRUE(WriteValues(*object, handle, {CNValue(static_cast<double>(i))}));
            const bool flushed = File(name).find(std::to_string(i) + "\r\n") != std::string::npos;
            EXPECT_EQ(flushed, i == c.writesBeforeFlush) << name << " after write " << i;
        }
        EXPECT_EQ(object->GetDumps().back()->GetUnflushedWrites(), 0u);
    }
    const std::u16string handle = OpenWith(*object, u"client", dir.path() + "/flush10.txt");
    ASSERT_TRUE(WriteValues(*object, handle, {CNValue(u"more")}));
    ASSERT_TRUE(Call().Text(handle).On(*object, u"Flush"));
    EXPECT_NE(File("flush10.txt").find("more\r\n"), std::string::npos);

    // A dump whose file cannot be opened stays and tries again.
    const std::u16string blocked = OpenWith(*object, u"client", dir.path() + "/flush1.txt/inner.txt");
    EXPECT_FALSE(WriteValues(*object, blocked, {CNValue(u"x")}));
    EXPECT_EQ(object->GetDumps().size(), 4u);
    ASSERT_TRUE(Call().On(*object, u"CloseAll"));
    EXPECT_TRUE(object->GetDumps().empty());
}

TEST_F(TextDump, ACopyOfTheDumpListHoldsNoOpenFile) {
    const std::u16string handle = OpenWith(*object, u"client", dir.path() + "/copied.txt",
                                           {CNValue(false), CNValue(false), CNValue(u","), CNValue(5.0)});
    ASSERT_TRUE(WriteValues(*object, handle, {CNValue(u"one")}));
    ASSERT_TRUE(object->GetDumps()[0]->IsOpen());
    {
        CTextDumps copy;
        copy.CopyFrom(object->GetDumps());
        ASSERT_EQ(copy.size(), 1u);
        EXPECT_FALSE(copy[0]->IsOpen());
        EXPECT_EQ(copy[0]->GetUnflushedWrites(), 0u);
        EXPECT_EQ(copy[0]->GetName(), object->GetDumps()[0]->GetName());
        EXPECT_NE(copy[0]->GetHandle(), object->GetDumps()[0]->GetHandle());
        EXPECT_EQ(copy.IndexOfName(object->GetDumps()[0]->GetName().c_str()), 0);
    }
    // Deleting the copy closed nothing of the source's.
    EXPECT_TRUE(object->GetDumps()[0]->IsOpen());
    ASSERT_TRUE(WriteValues(*object, handle, {CNValue(u"two")}));
    object.reset();  // closes (and so writes) the file once
    EXPECT_EQ(ReadAll(std::filesystem::path(dir.path()) / "copied.txt"), kMark + "one\r\ntwo\r\n");
}

}  // namespace
