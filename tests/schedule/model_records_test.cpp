// The schedule records and lists: ids that run on and restart, the colour cycle of new
// patterns, fields by exact name with their conversions, task states, special days by date and
// group devices that outlive their device.
#include <gtest/gtest.h>

#include "schedule/master_schedule.h"
#include "schedule/record_fields.h"
#include "schedule_test_support.h"

namespace {

using namespace schedule;
using scheduletest::Day;
using scheduletest::Text;
using scheduletest::TimeValue;

TEST(ScheduleIds, DevicesAndGroupsNumberOnUntilEmptiedAndCopiesCarryTheCounter) {
    CDevices devices;
    for (int i = 0; i < 3; ++i) devices.Add(new CDevice);
    EXPECT_EQ(devices[0]->deviceId, 1u);
    EXPECT_EQ(devices[2]->deviceId, 3u);
    auto* refused = new CDevice;
    EXPECT_EQ(devices.InsertAt(5, refused), 0);  // refused, but the id 4 is used up
    delete refused;
    devices.Add(new CDevice);
    EXPECT_EQ(devices[3]->deviceId, 5u);
    devices.DeleteAt(3);
    devices.Add(new CDevice);
    EXPECT_EQ(devices[3]->deviceId, 6u) << "deleting one device never lowers the counter";

    CDevices copy;
    copy.CopyAll(devices);
    copy.Add(new CDevice);
    EXPECT_EQ(copy[4]->deviceId, 7u);
    EXPECT_EQ(copy.FindByDeviceId(2), copy[1]);

    devices.DeleteAll();
    devices.Add(new CDevice);
    EXPECT_EQ(devices[0]->deviceId, 1u);

    CMasterGroups groups;
    groups.Add(new CMasterGroup);
    groups.Add(new CMasterGroup);
    EXPECT_EQ(groups[1]->groupId, 2u);
    groups.DeleteAll();
    groups.Add(new CMasterGroup);
    EXPECT_EQ(groups[0]->groupId, 1u);
}

TEST(SchedulePatterns, NewPatternsTakeTheColourCycleWhateverTheirColour) {
    CPatterns patterns;
    const char* expected[] = {"#FFFFFF", "#00FF00", "#FFFF00", "#00FFFF", "#FF8000",
                              "#FF0000", "#FF00FF", "#8080FF", "#FFFFFF"};
    for (const char* colour : expected) {
        auto* pattern = new CPattern;
        pattern->color = CNThemeColor(0x123456);
        patterns.Add(pattern);
        EXPECT_EQ(Text(*patterns.back(), u"Color"), colour);
    }
    CPatterns three;
    for (int i = 0; i < 3; ++i) three.Add(new CPattern);
    auto* inserted = new CPattern;
    ASSERT_TRUE(three.InsertAt(0, inserted));
    EXPECT_EQ(Text(*three[0], u"Color"), "#00FFFF");

    // A copy keeps each pattern's colour.
    CMasterGroup group;
    group.patterns.Add(new CPattern);
    group.patterns.Add(new CPattern);
    CMasterGroup copy;
    copy = group;
    EXPECT_EQ(Text(*copy.patterns[1], u"Color"), "#00FF00");

    CPattern pattern;
    for (const char* colour : {"#102030", ""}) {
        ASSERT_TRUE(pattern.SetPropertyByName(u"Color", CNValue(platform::String(colour).view())));
        EXPECT_EQ(Text(pattern, u"Color"), colour);
    }
    ASSERT_TRUE(pattern.SetPropertyByName(u"Color", CNValue(std::u16string_view(u"@BorderColor"))));
    EXPECT_EQ(Text(pattern, u"Color"), "@BorderColor");
}

TEST(ScheduleFields, NamesAreExactAndValuesConvertByTheFieldsKind) {
    CDevice device;
    EXPECT_FALSE(device.SetPropertyByName(u"DeviceId", CNValue(7.0)));
    EXPECT_EQ(Text(device, u"DeviceId"), "0");
    EXPECT_FALSE(device.SetPropertyByName(u"name", CNValue(std::u16string_view(u"x"))));
    EXPECT_EQ(Text(device, u"nAME"), "<unknown>");
    EXPECT_TRUE(device.SetPropertyByName(u"IntervalAfterStart", CNValue(12.9)));
    EXPECT_EQ(device.intervalAfterStart, 12);
    EXPECT_TRUE(device.SetPropertyByName(u"IntervalAfterStop", CNValue(3e10)));
    EXPECT_EQ(device.intervalAfterStop, 0) << "out of range gives 0";
    EXPECT_EQ(Text(device, u"ValueOn"), "1");
    EXPECT_EQ(Text(device, u"ValueOff"), "0");

    CTask task;
    ASSERT_TRUE(task.SetPropertyByName(u"Type", CNValue(std::u16string_view(u"pointoff"))));
    EXPECT_EQ(Text(task, u"Type"), "POINTOFF");
    task.SetPropertyByName(u"Type", CNValue(std::u16string_view(u"SLIDE")));
    EXPECT_EQ(Text(task, u"Type"), "BAR");
    task.SetPropertyByName(u"Start", CNValue(-5.0));
    EXPECT_EQ(task.start, 0u);
    EXPECT_FALSE(task.SetPropertyByName(u"State", CNValue(std::u16string_view(u"done"))));
    EXPECT_FALSE(task.SetPropertyByName(u"StartTime", CNValue(1.0)));

    CExecuteGroup day;
    EXPECT_EQ(Text(day, u"Active"), "F");
    EXPECT_FALSE(day.SetPropertyByName(u"Active", CNValue(true)));
    CMasterGroup master;
    EXPECT_EQ(Text(master, u"Active"), "<unknown>");

    CExecuteGroups groups;
    groups.Add(new CExecuteGroup);
    CNValue value;
    EXPECT_FALSE(GetPropertyAt(groups, -1, u"Name", value));
    EXPECT_FALSE(GetPropertyAt(groups, 1, u"Name", value));
    EXPECT_TRUE(GetPropertyAt(groups, 0, u"Active", value));
}

TEST(ScheduleTasks, TheStateFollowsTheDoneMarks) {
    struct Case {
        uint32_t type;
        int32_t done1, done2;
        const char* state;
    } cases[] = {{CTask::kBar, 0, 0, "reserved"}, {CTask::kBar, 1, 0, "running"},
                 {CTask::kBar, 1, 1, "done"},     {CTask::kBar, 0, 1, "reserved"},
                 {CTask::kPointOn, 1, 0, "done"}, {CTask::kPointOff, 0, 1, "reserved"}};
    for (const Case& c : cases) {
        CTask task;
        task.type = c.type;
        task.done1 = c.done1;
        task.done2 = c.done2;
        EXPECT_EQ(Text(task, u"State"), c.state) << c.type << c.done1 << c.done2;
    }
}

TEST(ScheduleSpecialDays, ADateIsCutToItsDayAndFoundByItsMidnight) {
    CCalendar calendar;
    auto* special = new CSpecialDay;
    calendar.specialDays.Add(special);
    ASSERT_TRUE(special->SetPropertyByName(u"Date", TimeValue(Day(2024, 3, 5, 15, 30))));
    EXPECT_EQ(scheduletest::DateText(*special, u"Date"), "2024/03/05 00:00:00");
    EXPECT_EQ(calendar.specialDays.FindByDate(Day(2024, 3, 5)), special);
    EXPECT_EQ(calendar.specialDays.FindByDate(Day(2024, 3, 5, 15, 30)), nullptr);
    EXPECT_EQ(calendar.specialDays.FindByDate(platform::OleDate::Invalid()), nullptr);

    // The first of two calendars of one name wins; names compare exactly.
    CCalendars calendars;
    for (const char16_t* name : {u"Holidays", u"Holidays", u"holidays"}) {
        auto* c = new CCalendar;
        c->name = name;
        calendars.Add(c);
    }
    EXPECT_EQ(calendars.FindByName(u"Holidays"), calendars[0]);
    EXPECT_EQ(calendars.FindByName(u"holidays"), calendars[2]);
    EXPECT_EQ(calendars.FindByName(u"HOLIDAYS"), nullptr);
}

TEST(ScheduleGroupDevices, MembersAreUniqueAndLoseTheirDeviceWhenItGoes) {
    CDevices devices;
    auto* device = new CDevice;
    device->name = u"Pump";
    devices.Add(device);
    CMasterGroup first, second;
    EXPECT_TRUE(first.devices.AddUnique(new CGroupDevice, 1));
    auto* twice = new CGroupDevice;
    EXPECT_FALSE(first.devices.AddUnique(twice, 1));
    delete twice;
    EXPECT_TRUE(second.devices.AddUnique(new CGroupDevice, 1)) << "two groups may hold one device";
    EXPECT_EQ(Text(*first.devices[0], u"Name", devices), "Pump");
    ASSERT_TRUE(first.devices[0]->SetPropertyByName(u"Comment", CNValue(std::u16string_view(u"east")), devices));
    EXPECT_EQ(device->comment, u"east");

    devices.DeleteAt(0);
    EXPECT_EQ(Text(*first.devices[0], u"DeviceId", devices), "1");
    EXPECT_EQ(Text(*first.devices[0], u"Name", devices), "<unknown>");
}

TEST(ScheduleMaster, ACopyIsDeepAndCarriesBothCounters) {
    CMasterSchedule master;
    master.devices.Add(new CDevice);
    master.groups.Add(new CMasterGroup);
    master.groups[0]->patterns.Add(new CPattern);
    master.groups[0]->patterns[0]->tasks.Add(new CTask);
    auto* calendar = new CCalendar;
    calendar->specialDays.Add(new CSpecialDay);
    master.calendars.Add(calendar);

    CMasterSchedule copy;
    copy = master;
    master.groups[0]->patterns[0]->tasks[0]->start = 60;
    EXPECT_EQ(copy.groups[0]->patterns[0]->tasks[0]->start, 0u);
    EXPECT_EQ(copy.calendars[0]->specialDays.size(), 1u);
    copy.devices.Add(new CDevice);
    copy.groups.Add(new CMasterGroup);
    EXPECT_EQ(copy.devices[1]->deviceId, 2u);
    EXPECT_EQ(copy.groups[1]->groupId, 2u);
}

}  // namespace
