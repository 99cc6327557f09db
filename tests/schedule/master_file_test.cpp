// The master file: the exact lines of an empty master, a full master written and read back,
// hand-written files in UTF-8 and UTF-16 with missing attributes, broken or refused documents,
// and the encoding a path prefix chooses matching the declaration.
#include <gtest/gtest.h>

#include "schedule/master_schedule.h"
#include "schedule_test_support.h"

namespace {

using namespace schedule;
using scheduletest::Day;
using scheduletest::ReadBytes;
using scheduletest::ScopedDriveC;
using scheduletest::Text;
using scheduletest::WriteBytes;

const char kEmptyMaster[] =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ROOT>\r\n<CALENDARS>\r\n</CALENDARS>\r\n"
    "<DEVICES>\r\n</DEVICES>\r\n<GROUPS>\r\n</GROUPS>\r\n</ROOT>\r\n";

// A master with one of everything and texts that need escaping.
void Fill(CMasterSchedule& master) {
    auto* device = new CDevice;
    device->name = u"Pump \"A\" <1> & 'B'";
    device->tag = u"T1";
    device->intervalAfterStart = 30;
    device->userParam2 = u"u2";
    master.devices.Add(device);
    master.devices.Add(new CDevice);
    auto* calendar = new CCalendar;
    calendar->name = u"Holidays";
    auto* day = new CSpecialDay;
    day->date = Day(2024, 3, 5);
    day->dayNo = 3;
    day->comment = u"spring";
    calendar->specialDays.Add(day);
    master.calendars.Add(calendar);
    auto* group = new CMasterGroup;
    group->name = u"Lights";
    group->calendar = u"Holidays";
    group->visible = 0;
    group->devices.AddUnique(new CGroupDevice, 2);
    auto* pattern = new CPattern;
    pattern->name = u"Weekdays";
    pattern->condition.type = CCalendarCondition::kByWeekDay;
    pattern->condition.week = 62;
    pattern->condition.termYearCheck = 1;
    pattern->condition.termYear1 = 2024;
    pattern->condition.termYear2 = 2025;
    group->patterns.Add(new CPattern);
    group->patterns.Add(pattern);
    auto* task = new CTask;
    task->type = CTask::kPointOff;
    task->start = 3600;
    pattern->tasks.Add(task);
    master.groups.Add(group);
}

TEST(ScheduleMasterFile, AnEmptyMasterIsExactlyItsSectionsInUtf8WithCrLf) {
    ScopedDriveC drive;
    CMasterSchedule master;
    ASSERT_TRUE(master.SaveToFile(u"c:\\m\\empty.xml"));
    EXPECT_EQ(ReadBytes(drive.Native("m/empty.xml")), kEmptyMaster);
    EXPECT_FALSE(master.SaveToFile(u""));
}

TEST(ScheduleMasterFile, AMasterReadsBackAsItWasWritten) {
    ScopedDriveC drive;
    CMasterSchedule master;
    Fill(master);
    ASSERT_TRUE(master.SaveToFile(u"c:\\m.xml"));
    const std::string bytes = ReadBytes(drive.Native("m.xml"));
    EXPECT_NE(bytes.find("<DEVICE DeviceId=\"1\" Name=\"Pump &quot;A&quot; &lt;1&gt; &amp; &#39;B&#39;\" Comment=\"\" "
                         "Enable=\"T\" Tag=\"T1\" ValueOn=\"1\" ValueOff=\"0\" IntervalAfterStart=\"30\" "
                         "UserParam2=\"u2\">\r\n</DEVICE>"),
              std::string::npos)
        << bytes;
    EXPECT_NE(bytes.find("<DEVICE DeviceId=\"2\" Name=\"\" Comment=\"\" Enable=\"T\" Tag=\"\" ValueOn=\"1\" "
                         "ValueOff=\"0\">"),
              std::string::npos);
    EXPECT_NE(bytes.find("<DAY Date=\"2024/03/05\" DayNo=\"3\" Comment=\"spring\"></DAY>"), std::string::npos);
    EXPECT_NE(bytes.find("CdWeek=\"62\" CdTerm=\"T,2024,2025,F,"), std::string::npos);
    EXPECT_NE(bytes.find("<TASK Type=\"POINTOFF\" Start=\"3600\" End=\"0\"></TASK>"), std::string::npos);

    CMasterSchedule back;
    ASSERT_TRUE(back.LoadFromFile(u"c:\\m.xml")) << back.GetLastError().ToUtf8();
    ASSERT_EQ(back.devices.size(), 2u);
    EXPECT_EQ(back.devices[0]->name, master.devices[0]->name);
    EXPECT_EQ(back.devices[0]->intervalAfterStart, 30);
    EXPECT_EQ(back.devices[0]->userParam2, u"u2");
    EXPECT_EQ(back.devices[1]->interlock, u"");
    ASSERT_EQ(back.calendars.size(), 1u);
    ASSERT_EQ(back.calendars[0]->specialDays.size(), 1u);
    EXPECT_EQ(back.calendars[0]->specialDays[0]->date.GetDays(), Day(2024, 3, 5).GetDays());
    EXPECT_EQ(back.calendars[0]->specialDays[0]->comment, u"spring");
    ASSERT_EQ(back.groups.size(), 1u);
    const CMasterGroup& group = *back.groups[0];
    EXPECT_EQ(group.visible, 0);
    EXPECT_EQ(group.devices[0]->deviceId, 2u);
    ASSERT_EQ(group.patterns.size(), 2u);
    EXPECT_EQ(Text(*group.patterns[1], u"Color"), "#00FF00");
    EXPECT_EQ(group.patterns[1]->condition.week, 62);
    EXPECT_EQ(group.patterns[1]->condition.termYearCheck, 1);
    EXPECT_EQ(group.patterns[1]->condition.termYear2, 2025);
    EXPECT_EQ(group.patterns[1]->tasks[0]->type, CTask::kPointOff);
    EXPECT_EQ(group.patterns[1]->tasks[0]->start, 3600u);
    // The counters continue above the ids read.
    back.devices.Add(new CDevice);
    EXPECT_EQ(back.devices[2]->deviceId, 3u);
}

TEST(ScheduleMasterFile, HandWrittenFilesGiveTheDefaultsOfWhatTheyLeaveOut) {
    ScopedDriveC drive;
    const std::u16string body =
        u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<MASTER>\r\n"
        u"<GROUPS><GROUP Name=\"no id\"><PATTERNS><PATTERN/></PATTERNS></GROUP>"
        u"<GROUP GroupId=\"9\" Enable=\"true\"><DEVICES><DEVICE/><DEVICE DeviceId=\"4\"/></DEVICES>"
        u"<PATTERNS><PATTERN Name=\"p\" CdTerm=\"T,2024,2025,F,1,2,F,3\" Color=\"@ValueColor\">"
        u"<TASK Type=\"pointon\" Start=\"  60x\"/></PATTERN>"
        u"<PATTERN CdTerm=\" t , 2000,2001,T,4,5,T,6,7,8\"/></PATTERNS></GROUP></GROUPS>"
        u"<DEVICES><DEVICE Name=\"no id\"/><DEVICE DeviceId=\"12\"/></DEVICES><DEVICES><DEVICE "
        u"DeviceId=\"99\"/></DEVICES>"
        u"<CALENDARS><CALENDAR><SPECIALDAYS><DAY Date=\"2023/02/30\" DayNo=\"1\"/><DAY DayNo=\"2\"/>"
        u"<DAY Date=\"2024/12/24\"/></SPECIALDAYS></CALENDAR></CALENDARS>\r\n</MASTER>\r\n";
    WriteBytes(drive.Native("hand.xml"), scheduletest::Utf16LeWithMark(body));
    CMasterSchedule master;
    ASSERT_TRUE(master.LoadFromFile(u"c:\\hand.xml")) << master.GetLastError().ToUtf8();

    ASSERT_EQ(master.devices.size(), 2u) << "only the first DEVICES section counts";
    EXPECT_EQ(master.devices[0]->deviceId, 0u);
    EXPECT_EQ(master.devices[0]->valueOn, u"1");
    EXPECT_EQ(master.devices[0]->enable, 1);
    master.devices.Add(new CDevice);
    EXPECT_EQ(master.devices[2]->deviceId, 13u);

    ASSERT_EQ(master.groups.size(), 1u) << "a group without GroupId is dropped";
    const CMasterGroup& group = *master.groups[0];
    EXPECT_EQ(group.groupId, 9u);
    EXPECT_EQ(group.enable, 0) << "only \"T\" is true";
    ASSERT_EQ(group.devices.size(), 1u);
    EXPECT_EQ(group.devices[0]->deviceId, 4u);
    ASSERT_EQ(group.patterns.size(), 2u);
    const CPattern& first = *group.patterns[0];
    EXPECT_EQ(first.condition.termYearCheck, 0) << "eight pieces change nothing";
    EXPECT_EQ(Text(first, u"Color"), "@ValueColor");
    EXPECT_EQ(first.tasks[0]->type, CTask::kBar) << "types are read exactly";
    EXPECT_EQ(first.tasks[0]->start, 60u);
    const CPattern& second = *group.patterns[1];
    EXPECT_EQ(Text(second, u"Color"), "#FFFFFF");
    EXPECT_EQ(second.condition.termYearCheck, 0) << "a lower-case t is false";
    EXPECT_EQ(second.condition.termMonthCheck, 1);
    EXPECT_EQ(second.condition.termYear1, 2000);
    EXPECT_EQ(second.condition.termDay2, 7);

    ASSERT_EQ(master.calendars.size(), 1u);
    const CSpecialDays& days = master.calendars[0]->specialDays;
    ASSERT_EQ(days.size(), 2u) << "a day that does not exist is skipped";
    EXPECT_EQ(days[0]->dayNo, 2);
    EXPECT_EQ(days[0]->date.GetDays(), 0.0) << "no Date is 30 December 1899";
    EXPECT_EQ(days[1]->date.GetDays(), Day(2024, 12, 24).GetDays());
}

TEST(ScheduleMasterFile, FilesThatDoNotReadLeaveTheMasterAndSayWhy) {
    ScopedDriveC drive;
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"noroot.xml", "<?xml version=\"1.0\"?>\n"},
        {"broken.xml", "<ROOT><DEVICES></ROOT>"},
        {"dtd.xml",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE ROOT [<!ENTITY x \"boom\">]>\n<ROOT><DEVICES>"
         "<DEVICE DeviceId=\"1\" Name=\"&x;\"/></DEVICES></ROOT>"},
        // The document type hidden in UTF-7 is seen once the text is decoded.
        {"utf7.xml", "<?xml version=\"1.0\" encoding=\"UTF-7\"?>+ADw-!DOCTYPE ROOT+AD4-<ROOT/>"},
        {"twice.xml", "<ROOT><DEVICES><DEVICE DeviceId=\"1\" DeviceId=\"2\"/></DEVICES></ROOT>"},
        {"badname.xml",
         "<ROOT><DEVICES><DEVICE Devic\xFF"
         "eId=\"1\"/></DEVICES></ROOT>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(drive.Native(c.name), c.bytes);
        CMasterSchedule master;
        master.devices.Add(new CDevice);
        const platform::String path = platform::String(u"c:\\") + platform::String(c.name);
        EXPECT_FALSE(master.LoadFromFile(path));
        EXPECT_EQ(master.GetLastError(), platform::String(u"Can't load file. File:") + path);
        EXPECT_EQ(master.devices.size(), 1u);
    }
}

TEST(ScheduleMasterFile, AMissingFileIsCreatedEmptyAndReadsAsAnEmptyMaster) {
    ScopedDriveC drive;
    CMasterSchedule master;
    Fill(master);
    ASSERT_TRUE(master.LoadFromFile(u"c:\\new\\master.xml"));
    EXPECT_TRUE(master.devices.empty());
    EXPECT_TRUE(master.groups.empty());
    EXPECT_TRUE(master.calendars.empty());
    EXPECT_EQ(ReadBytes(drive.Native("new/master.xml")), kEmptyMaster);
    EXPECT_FALSE(master.LoadFromFile(u""));
}

TEST(ScheduleMasterFile, ThePathsEncodingIsTheOneTheDeclarationNames) {
    ScopedDriveC drive;
    CMasterSchedule master;
    Fill(master);
    ASSERT_TRUE(master.SaveToFile(u"[utf16le]c:\\wide.xml"));
    const std::string bytes = ReadBytes(drive.Native("wide.xml"));
    const std::string expectedStart = scheduletest::Utf16LeWithMark(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n");
    EXPECT_EQ(bytes.substr(0, expectedStart.size()), expectedStart);
    CMasterSchedule back;
    ASSERT_TRUE(back.LoadFromFile(u"c:\\wide.xml")) << back.GetLastError().ToUtf8();
    EXPECT_EQ(back.devices[0]->name, master.devices[0]->name);

    ASSERT_TRUE(master.SaveToFile(u"[ansi]c:\\narrow.xml"));
    const std::string narrow = ReadBytes(drive.Native("narrow.xml"));
    const std::string declaration = narrow.substr(0, narrow.find("?>") + 2);
    EXPECT_EQ(declaration.find("UTF"), std::string::npos) << declaration;
    ASSERT_TRUE(back.LoadFromFile(u"c:\\narrow.xml")) << back.GetLastError().ToUtf8() << declaration;
    EXPECT_EQ(back.groups[0]->name, u"Lights");
}

}  // namespace
