// One day of the schedule: which pattern applies on a date (week days, special days, terms that
// wrap, month ends, 29 February), the execute groups of a day with their sorted tasks and
// absolute times (across a change to daylight saving time), and the execute file written on
// drive C and read back. Also the validity rules of the dates themselves.
#include <gtest/gtest.h>

#include "schedule/master_schedule.h"
#include "schedule_test_support.h"
#include "support/scoped_env.h"

namespace {

using namespace schedule;
using platform::OleDate;
using scheduletest::DateText;
using scheduletest::Day;
using scheduletest::ReadBytes;
using scheduletest::ScopedDriveC;
using scheduletest::Text;

CPattern* AddPattern(CMasterGroup& group, const char16_t* name) {
    auto* pattern = new CPattern;
    pattern->name = name;
    group.patterns.Add(pattern);
    return pattern;
}

CTask* AddTask(CPattern& pattern, uint32_t type, uint32_t start, uint32_t end = 0) {
    auto* task = new CTask;
    task->type = type;
    task->start = start;
    task->end = end;
    pattern.tasks.Add(task);
    return task;
}

TEST(ScheduleDates, StatusAndComparisons) {
    EXPECT_TRUE(OleDate().IsValid());
    EXPECT_FALSE(DayOf(OleDate::Invalid()).IsValid());
    EXPECT_FALSE(DayOf(OleDate::Null()).IsValid());
    EXPECT_TRUE(IsEarlier(Day(2024, 1, 1), Day(2024, 1, 2)));
    for (const OleDate& other : {OleDate::Invalid(), OleDate::Null()}) {
        EXPECT_FALSE(IsEarlier(other, Day(2024, 1, 2)));
        EXPECT_FALSE(IsLater(other, Day(2024, 1, 2)));
        EXPECT_FALSE(IsEarlier(Day(2024, 1, 2), other));
        EXPECT_FALSE(IsLater(Day(2024, 1, 2), other));
    }
    EXPECT_EQ(FormatDateTime(OleDate::Null()).ToUtf8(), "");
    EXPECT_EQ(FormatDateTime(OleDate::Invalid()).ToUtf8(), "Invalid DateTime");
    EXPECT_EQ(ParseDateText(u"2024/02/29 23:59:58").GetDays(), Day(2024, 2, 29, 23, 59, 58).GetDays());
    EXPECT_FALSE(ParseDateText(u"2023/02/29").IsValid());
    EXPECT_FALSE(ParseDateText(u"today").IsValid());
}

TEST(SchedulePatternSearch, ATableOfConditionsAndDates) {
    CCalendar calendar;
    auto* special = new CSpecialDay;
    special->date = Day(2024, 3, 20);  // a Wednesday
    special->dayNo = 7;
    calendar.specialDays.Add(special);

    struct Case {
        const char* what;
        CCalendarCondition condition;
        OleDate date;
        bool matches;
    };
    auto condition = [](int type, int week = 0, int special = 0) {
        CCalendarCondition c;
        c.type = type;
        c.week = week;
        c.special = special;
        return c;
    };
    auto term = [](bool y, bool m, bool d, int y1, int m1, int d1, int y2, int m2, int d2) {
        CCalendarCondition c;
        c.termYearCheck = y, c.termMonthCheck = m, c.termDayCheck = d;
        c.termYear1 = y1, c.termMonth1 = m1, c.termDay1 = d1;
        c.termYear2 = y2, c.termMonth2 = m2, c.termDay2 = d2;
        return c;
    };
    const Case cases[] = {
        {"every day", condition(0), Day(2024, 3, 16), true},
        {"an unknown type is every day", condition(9), Day(2024, 3, 16), true},
        {"Monday to Friday on a Friday", condition(1, 62), Day(2024, 3, 15, 23, 59), true},
        {"Monday to Friday on a Saturday", condition(1, 62), Day(2024, 3, 16), false},
        {"an invalid date has no week day", condition(1, 127), OleDate::Invalid(), false},
        {"the special day's number", condition(2, 0, 7), Day(2024, 3, 20), true},
        {"another number", condition(2, 0, 8), Day(2024, 3, 20), false},
        {"not a special day", condition(2, 0, 7), Day(2024, 3, 21), false},
        {"special days match their midnight only", condition(2, 0, 7), Day(2024, 3, 20, 9), false},
        {"week or special: the week day", condition(3, 1 << 6, 7), Day(2024, 3, 16), true},
        {"week or special: the special day", condition(3, 1 << 6, 7), Day(2024, 3, 20), true},
        {"week or special: neither", condition(3, 1 << 6, 7), Day(2024, 3, 21), false},
        {"Y M D: first day", term(1, 1, 1, 2024, 4, 1, 2024, 4, 30), Day(2024, 4, 1), true},
        {"Y M D: last day", term(1, 1, 1, 2024, 4, 1, 2024, 4, 30), Day(2024, 4, 30, 18), true},
        {"Y M D: after", term(1, 1, 1, 2024, 4, 1, 2024, 4, 30), Day(2024, 5, 1), false},
        {"Y M D: 31 April is no end", term(1, 1, 1, 2024, 4, 1, 2024, 4, 31), Day(2030, 1, 1), true},
        {"Y M: to the end of February in a leap year", term(1, 1, 0, 2023, 11, 1, 2024, 2, 1), Day(2024, 2, 29), true},
        {"Y M: the day after", term(1, 1, 0, 2023, 11, 1, 2024, 2, 1), Day(2024, 3, 1), false},
        {"Y M: December ends the year", term(1, 1, 0, 2024, 12, 1, 2024, 12, 1), Day(2024, 12, 31), true},
        {"Y: within the years", term(1, 0, 0, 2023, 1, 1, 2024, 1, 1), Day(2024, 12, 31), true},
        {"Y: after the years", term(1, 0, 0, 2023, 1, 1, 2024, 1, 1), Day(2025, 1, 1), false},
        {"Y D: the day rule too", term(1, 0, 1, 2024, 1, 10, 2024, 1, 20), Day(2024, 6, 21), false},
        {"M: a range over the year's end", term(0, 1, 0, 0, 11, 0, 0, 2, 0), Day(2025, 1, 15), true},
        {"M: outside it", term(0, 1, 0, 0, 11, 0, 0, 2, 0), Day(2025, 3, 1), false},
        {"M D: start after end matches nothing", term(0, 1, 1, 0, 12, 1, 0, 2, 28), Day(2024, 12, 15), false},
        {"M D: 29 February", term(0, 1, 1, 0, 2, 29, 0, 3, 1), Day(2024, 2, 29), true},
        {"M D: no 29 February in 2023 is no start", term(0, 1, 1, 0, 2, 29, 0, 3, 1), Day(2023, 1, 5), true},
        {"D: 25 to 5 over the month's end", term(0, 0, 1, 0, 0, 25, 0, 0, 5), Day(2024, 2, 29), true},
        {"D: 25 to 5, the 3rd", term(0, 0, 1, 0, 0, 25, 0, 0, 5), Day(2024, 3, 3), true},
        {"D: 25 to 5, the 10th", term(0, 0, 1, 0, 0, 25, 0, 0, 5), Day(2024, 3, 10), false},
    };
    for (const Case& c : cases) {
        CPattern pattern;
        pattern.condition = c.condition;
        EXPECT_EQ(pattern.IsTarget(c.date, &calendar), c.matches) << c.what;
        pattern.enable = 0;
        EXPECT_FALSE(pattern.IsTarget(c.date, &calendar)) << c.what;
    }
    CPattern bySpecialDay;
    bySpecialDay.condition = condition(2, 0, 7);
    EXPECT_FALSE(bySpecialDay.IsTarget(Day(2024, 3, 20), nullptr)) << "no calendar, no special day";
}

// A master of two groups: week days with a disabled first pattern, and a calendar group.
void FillMaster(CMasterSchedule& master) {
    auto* calendar = new CCalendar;
    calendar->name = u"Plant";
    auto* special = new CSpecialDay;
    special->date = Day(2024, 3, 20);
    special->dayNo = 1;
    calendar->specialDays.Add(special);
    master.calendars.Add(calendar);

    auto* office = new CMasterGroup;
    office->name = u"Office";
    office->devices.AddUnique(new CGroupDevice, 5);
    AddPattern(*office, u"Off")->enable = 0;
    CPattern* weekdays = AddPattern(*office, u"Weekdays");
    weekdays->condition.type = CCalendarCondition::kByWeekDay;
    weekdays->condition.week = 62;
    AddTask(*weekdays, CTask::kBar, 36000, 64830);
    AddTask(*weekdays, CTask::kPointOn, 28800);
    AddTask(*weekdays, CTask::kPointOff, 36000);
    CPattern* always = AddPattern(*office, u"Always");
    AddTask(*always, CTask::kPointOn, 90000);
    AddTask(*always, CTask::kBar, 30, 59);
    master.groups.Add(office);

    auto* plant = new CMasterGroup;
    plant->name = u"Plant";
    plant->calendar = u"Plant";
    CPattern* onSpecial = AddPattern(*plant, u"Special");
    onSpecial->condition.type = CCalendarCondition::kBySpecialDay;
    onSpecial->condition.special = 1;
    AddTask(*onSpecial, CTask::kPointOn, 7 * 3600);
    master.groups.Add(plant);
}

std::vector<std::string> TaskTimes(const CExecuteGroup& group) {
    std::vector<std::string> out;
    for (const CTask* task : group.tasks)
        out.push_back(Text(*task, u"Type") + " " + DateText(*task, u"StartTime") + " " + DateText(*task, u"EndTime"));
    return out;
}

TEST(ScheduleDayExpansion, EachGroupGetsTheSortedTasksOfItsPatternOnThatDay) {
    CMasterSchedule master;
    FillMaster(master);
    struct Case {
        OleDate date;
        std::vector<std::string> office;
        size_t plantTasks;
    } cases[] = {
        {Day(2024, 3, 15, 13, 45),
         {"POINTON 2024/03/15 08:00:00 2024/03/15 00:00:00", "BAR 2024/03/15 10:00:00 2024/03/15 18:00:00",
          "POINTOFF 2024/03/15 10:00:00 2024/03/15 00:00:00"},
         0},
        {Day(2024, 3, 16),
         {"BAR 2024/03/16 00:00:00 2024/03/16 00:00:00", "POINTON 2024/03/17 01:00:00 2024/03/16 00:00:00"},
         0},
        {Day(2024, 3, 20, 23), {"POINTON", "BAR", "POINTOFF"}, 1},
        {Day(2024, 2, 29), {"POINTON 2024/02/29 08:00:00 2024/02/29 00:00:00", "BAR", "POINTOFF"}, 0},
        {Day(2024, 12, 31), {"POINTON 2024/12/31 08:00:00 2024/12/31 00:00:00", "BAR", "POINTOFF"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FormatDateTime(c.date).ToUtf8());
        CExecuteGroups day;
        day.MakeExecuteGroups(c.date, master);
        ASSERT_EQ(day.size(), 2u);
        EXPECT_EQ(day[0]->name, u"Office");
        EXPECT_EQ(day[0]->devices.size(), 1u);
        EXPECT_EQ(day[0]->active, 0);
        const std::vector<std::string> times = TaskTimes(*day[0]);
        ASSERT_EQ(times.size(), c.office.size());
        for (size_t i = 0; i < times.size(); ++i) EXPECT_EQ(times[i].substr(0, c.office[i].size()), c.office[i]);
        EXPECT_EQ(day[1]->tasks.size(), c.plantTasks);
    }
    // A group whose calendar name matches no calendar never sees a special day.
    master.groups[1]->calendar = u"plant";
    CExecuteGroups day;
    day.MakeExecuteGroups(Day(2024, 3, 20), master);
    EXPECT_TRUE(day[1]->tasks.empty());
}

TEST(ScheduleDayExpansion, TaskTimesAreLocalClockTimesAcrossADaylightSavingChange) {
    const testsupport::ScopedEnv zone("TZ", "Europe/Berlin");
    tzset();
    CMasterSchedule master;
    FillMaster(master);
    CExecuteGroups before, change;
    before.MakeExecuteGroups(Day(2024, 3, 29), master);  // Friday
    change.MakeExecuteGroups(Day(2024, 4, 1), master);   // the Monday after the change
    CNValue a, b;
    ASSERT_TRUE(before[0]->tasks[0]->GetPropertyByName(u"StartTime", a));
    ASSERT_TRUE(change[0]->tasks[0]->GetPropertyByName(u"StartTime", b));
    EXPECT_EQ(DateText(*change[0]->tasks[0], u"StartTime"), "2024/04/01 08:00:00");
    const uint64_t threeDays = 3ull * 24 * 3600 * 10000000ull;
    EXPECT_EQ(b.GetTime(0) - a.GetTime(0), threeDays - 3600ull * 10000000ull) << "one hour less in UTC";
}

TEST(ScheduleExecuteFile, ADayIsWrittenOnDriveCAndReadsBack) {
    ScopedDriveC drive;
    CMasterSchedule master;
    FillMaster(master);
    CExecuteGroups day;
    day.MakeExecuteGroups(Day(2024, 3, 15), master);
    EXPECT_FALSE(day.SaveToFile(u"c:\\Schedule\\SC20240315.xml")) << "the folder is not made";
    std::filesystem::create_directories(drive.Native("Schedule"));
    ASSERT_TRUE(day.SaveToFile(u"c:\\Schedule\\SC20240315.xml"));
    const std::string bytes = ReadBytes(drive.Native("Schedule/SC20240315.xml"));
    EXPECT_NE(bytes.find("<GROUP GroupId=\"1\" Name=\"Office\" Comment=\"\" Enable=\"T\" Visible=\"T\" Active=\"F\" "
                         "Interlock=\"\" Calendar=\"\">\r\n<DEVICES>\r\n<DEVICE DeviceId=\"5\"></DEVICE>\r\n"
                         "</DEVICES>\r\n<TASKS>\r\n"
                         "<TASK Type=\"POINTON\" Start=\"2024/03/15 08:00:00\" Done=\"F\"></TASK>\r\n"
                         "<TASK Type=\"BAR\" Start=\"2024/03/15 10:00:00\" End=\"2024/03/15 18:00:00\" Done1=\"F\" "
                         "Done2=\"F\"></TASK>\r\n"),
              std::string::npos)
        << bytes;

    CExecuteGroups back;
    ASSERT_TRUE(back.LoadFromFile(u"c:\\Schedule\\SC20240315.xml")) << back.GetLastError().ToUtf8();
    ASSERT_EQ(back.size(), 2u);
    ASSERT_EQ(back[0]->tasks.size(), 3u);
    EXPECT_EQ(DateText(*back[0]->tasks[0], u"EndTime"), "2024/03/15 08:00:00") << "a point task ends as it starts";
    EXPECT_EQ(DateText(*back[0]->tasks[1], u"EndTime"), "2024/03/15 18:00:00");
    EXPECT_EQ(back[0]->devices[0]->deviceId, 5u);
    EXPECT_EQ(back.FindById(2), back[1]);
}

TEST(ScheduleExecuteFile, HandWrittenDaysReadTheirMarksAndMissingFilesLeaveTheList) {
    ScopedDriveC drive;
    scheduletest::WriteBytes(drive.Native("day.xml"),
                             "<ROOT><GROUPS><GROUP Name=\"no id\"/><GROUP GroupId=\"3\" Active=\"T\" UserParam1=\"u\">"
                             "<TASKS><TASK Type=\"POINTON\" Start=\"2024/03/15 08:30:00\" Done=\"T\"/>"
                             "<TASK Start=\"2024/03/15 01:00:00\" End=\"soon\" Done1=\"T\"/></TASKS></GROUP>"
                             "</GROUPS></ROOT>");
    CExecuteGroups day;
    ASSERT_TRUE(day.LoadFromFile(u"c:\\day.xml"));
    ASSERT_EQ(day.size(), 1u);
    EXPECT_EQ(day[0]->active, 1);
    EXPECT_TRUE(day[0]->userParam1.IsEmpty());
    const CTask& point = *day[0]->tasks[0];
    EXPECT_EQ(DateText(point, u"StartTime"), "2024/03/15 08:30:00");
    EXPECT_EQ(DateText(point, u"EndTime"), "2024/03/15 08:30:00");
    EXPECT_EQ(Text(point, u"State"), "done");
    const CTask& bar = *day[0]->tasks[1];
    EXPECT_EQ(Text(bar, u"Type"), "BAR");
    EXPECT_EQ(Text(bar, u"State"), "running");
    EXPECT_FALSE(bar.endTime.IsValid());

    EXPECT_FALSE(day.LoadFromFile(u"c:\\missing.xml"));
    EXPECT_EQ(day.GetLastError().ToUtf8(), "Can't load file. File:c:\\missing.xml");
    EXPECT_EQ(day.size(), 1u);
}

}  // namespace
