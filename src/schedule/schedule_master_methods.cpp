// The ScheduleMaster's script methods: the connection and the master's exchange, then the
// editing of calendars, groups with their devices, patterns and tasks, and devices, by index.
// An index outside a list, a name a record does not know or a refused insert gives a false
// result and sets no last error.
#include "objects/script_method_table.h"
#include "schedule/date_values.h"
#include "schedule/record_fields.h"
#include "schedule/schedule_master_object.h"

namespace schedule {

namespace {

using namespace objects::method_shape;

enum Method {
    kConnect,
    kDisConnect,
    kLockMaster,
    kUnLockMaster,
    kLoadMaster,
    kSaveMaster,
    kGetLastError,
    kSetLastError,
    kMakeExecute,
    // Calendars.
    kGetCalendarCount,
    kSetCalendarProperty,
    kGetCalendarProperty,
    kAddCalendar,
    kInsertCalendar,
    kDelCalendar,
    kGetSpecialDayCount,
    kSetSpecialDayProperty,
    kGetSpecialDayProperty,
    kSetSpecialDay,
    kDelSpecialDay,
    kGetSpecialDayNo,
    kGetSpecialDayIndex,
    // Groups and their devices.
    kGetGroupCount,
    kSetGroupProperty,
    kGetGroupProperty,
    kAddGroup,
    kInsertGroup,
    kDelGroup,
    kGetGroupDeviceCount,
    kIsGroupDevice,
    kSetGroupDeviceProperty,
    kGetGroupDeviceProperty,
    kAddGroupDevice,
    kInsertGroupDevice,
    kDelGroupDevice,
    // Patterns and tasks.
    kGetTargetPattern,
    kGetPatternCount,
    kSetPatternProperty,
    kGetPatternProperty,
    kAddPattern,
    kInsertPattern,
    kDelPattern,
    kGetTaskCount,
    kSetTaskProperty,
    kGetTaskProperty,
    kAddTask,
    kDelTask,
    // Devices.
    kGetDeviceCount,
    kSetDeviceProperty,
    kGetDeviceProperty,
    kAddDevice,
    kInsertDevice,
    kDelDevice,
    kMethodCount
};
constexpr auto kMethods = objects::MakeMethodTable<Method>({
    {kConnect, u"Connect", 1, 1, kConnecting},
    {kDisConnect, u"DisConnect", 0, kAny},
    {kLockMaster, u"LockMaster", 0, kAny},
    {kUnLockMaster, u"UnLockMaster", 0, kAny},
    {kLoadMaster, u"LoadMaster", 0, kAny, kConnecting},
    {kSaveMaster, u"SaveMaster", 0, kAny, kConnecting},
    {kGetLastError, u"GetLastError", 0, kAny},
    {kSetLastError, u"SetLastError", 1, 1},
    {kMakeExecute, u"MakeExecute", 1, 1},
    {kGetCalendarCount, u"GetCalendarCount", 0, kAny},
    {kSetCalendarProperty, u"SetCalendarProperty", 3, 3},
    {kGetCalendarProperty, u"GetCalendarProperty", 3, 3},
    {kAddCalendar, u"AddCalendar", 1, 1},
    {kInsertCalendar, u"InsertCalendar", 2, 2},
    {kDelCalendar, u"DelCalendar", 1, 1},
    {kGetSpecialDayCount, u"GetSpecialDayCount", 1, 1},
    {kSetSpecialDayProperty, u"SetSpecialDayProperty", 4, 4},
    {kGetSpecialDayProperty, u"GetSpecialDayProperty", 4, 4},
    {kSetSpecialDay, u"SetSpecialDay", 3, kAny},
    {kDelSpecialDay, u"DelSpecialDay", 2, 2},
    {kGetSpecialDayNo, u"GetSpecialDayNo", 3, 3},
    {kGetSpecialDayIndex, u"GetSpecialDayIndex", 3, 3},
    {kGetGroupCount, u"GetGroupCount", 0, kAny},
    {kSetGroupProperty, u"SetGroupProperty", 3, 3},
    {kGetGroupProperty, u"GetGroupProperty", 3, 3},
    {kAddGroup, u"AddGroup", 0, kAny},
    {kInsertGroup, u"InsertGroup", 1, kAny},
    {kDelGroup, u"DelGroup", 1, 1},
    {kGetGroupDeviceCount, u"GetGroupDeviceCount", 1, 1},
    {kIsGroupDevice, u"IsGroupDevice", 2, 2},
    {kSetGroupDeviceProperty, u"SetGroupDeviceProperty", 4, 4},
    {kGetGroupDeviceProperty, u"GetGroupDeviceProperty", 4, 4},
    {kAddGroupDevice, u"AddGroupDevice", 2, 2},
    {kInsertGroupDevice, u"InsertGroupDevice", 3, 3},
    {kDelGroupDevice, u"DelGroupDevice", 2, 2},
    {kGetTargetPattern, u"GetTargetPattern", 2, kAny},
    {kGetPatternCount, u"GetPatternCount", 1, 1},
    {kSetPatternProperty, u"SetPatternProperty", 4, 4},
    {kGetPatternProperty, u"GetPatternProperty", 4, 4},
    {kAddPattern, u"AddPattern", 1, kAny},
    {kInsertPattern, u"InsertPattern", 2, kAny},
    {kDelPattern, u"DelPattern", 2, 2},
    {kGetTaskCount, u"GetTaskCount", 2, 2},
    {kSetTaskProperty, u"SetTaskProperty", 5, 5},
    {kGetTaskProperty, u"GetTaskProperty", 5, 5},
    {kAddTask, u"AddTask", 2, 2},
    {kDelTask, u"DelTask", 3, 3},
    {kGetDeviceCount, u"GetDeviceCount", 0, kAny},
    {kSetDeviceProperty, u"SetDeviceProperty", 3, 3},
    {kGetDeviceProperty, u"GetDeviceProperty", 3, 3},
    {kAddDevice, u"AddDevice", 0, kAny},
    {kInsertDevice, u"InsertDevice", 1, 1},
    {kDelDevice, u"DelDevice", 1, 1},
});
static_assert(kMethods.size() == kMethodCount);

// Argument counts: exactly n, n or more, or any.
bool Exactly(const ScriptArgs& args, size_t n) { return args.Count() == n; }
bool AtLeast(const ScriptArgs& args, size_t n) { return args.Count() >= n; }

// The result false unless ok; the call is handled.
bool Answer(CNValue& result, bool ok) {
    if (!ok) result.SetBool(0);
    return true;
}

// Writes the value into the variable argument i when ok; the answer as above.
bool AnswerInto(const ScriptArgs& args, size_t i, const CNValue& value, bool ok, CNValue& result) {
    if (ok && args.At(i)) *args.At(i) = value;
    return Answer(result, ok);
}

// A new record handed to an add or insert that may refuse it (then it is destroyed).
template <typename List, typename Record>
bool InsertRecord(List& list, int index, Record* record) {
    if (list.InsertAt(index, record)) return true;
    delete record;
    return false;
}

platform::OleDate DateArgument(const ScriptArgs& args, size_t i) { return LocalDateFromUtc(args.Time(i)); }

}  // namespace

void CNPMasterSchedule::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPScheduleServiceObject::ListScriptMethods(methods);
    kMethods.AddTo(methods);
}

bool CNPMasterSchedule::TakesMethodFirst(std::u16string_view method) const {
    return kMethods.Contains(method) || CNPScheduleServiceObject::TakesMethodFirst(method);
}

bool CNPMasterSchedule::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    const ScriptArgs args(arguments);
    const int id = kMethods.Find(method);
    switch (id) {
        case kConnect:
            if (!Exactly(args, 1)) return false;
            return Answer(result, ConnectService(args.Text(0).view()));
        case kDisConnect:
            CNScheduleStub::Stop();
            return true;
        case kLockMaster:
        case kUnLockMaster:
            return true;
        case kLoadMaster:
            return Answer(result, LoadMaster(this));
        case kSaveMaster:
            return Answer(result, SaveMaster(this));
        case kGetLastError:
            result.SetString(GetLastErrorText().view());
            return true;
        case kSetLastError:
            if (!AtLeast(args, 1)) return false;
            SetLastError(args.Text(0).view());
            return true;
        case kMakeExecute:
            if (!Exactly(args, 1)) return false;
            MakeExecute(DateArgument(args, 0));
            return true;
        case -1:
            return CNPControl::CallMethod(method, arguments, result);
        default:
            break;
    }
    if (id <= kGetSpecialDayIndex) return CallCalendarMethod(id, args, result);
    if (id <= kDelGroupDevice) return CallGroupMethod(id, args, result);
    if (id <= kDelTask) return CallPatternMethod(id, args, result);
    return CallDeviceMethod(id, args, result);
}

bool CNPMasterSchedule::CallCalendarMethod(int method, const ScriptArgs& args, CNValue& result) {
    CNValue value;
    switch (method) {
        case kGetCalendarCount:
            result.SetNumber(static_cast<double>(calendars.size()));
            return true;
        case kSetCalendarProperty:
            if (!Exactly(args, 3)) return false;
            return Answer(result, SetPropertyAt(calendars, args.Int(0), args.Text(1).view(), *args.At(2)));
        case kGetCalendarProperty: {
            if (!Exactly(args, 3)) return false;
            const bool ok = GetPropertyAt(calendars, args.Int(0), args.Text(1).view(), value);
            return AnswerInto(args, 2, value, ok, result);
        }
        case kAddCalendar: {
            if (!Exactly(args, 1)) return false;
            auto* calendar = new CCalendar;
            calendar->name = args.Text(0);
            calendars.Add(calendar);
            return true;
        }
        case kInsertCalendar: {
            if (!Exactly(args, 2)) return false;
            auto* calendar = new CCalendar;
            calendar->name = args.Text(1);
            return Answer(result, InsertRecord(calendars, args.Int(0), calendar));
        }
        case kDelCalendar:
            if (!Exactly(args, 1)) return false;
            return Answer(result, calendars.DeleteAt(args.Int(0)) != 0);
        default:
            break;
    }
    // The rest address a calendar's special days.
    const size_t needed = method == kGetSpecialDayCount                                                             ? 1
                          : method == kDelSpecialDay                                                                ? 2
                          : method == kSetSpecialDay || method == kGetSpecialDayNo || method == kGetSpecialDayIndex ? 3
                                                                                                                    : 4;
    if (method == kSetSpecialDay ? !AtLeast(args, needed) : !Exactly(args, needed)) return false;
    CCalendar* calendar = calendars.GetAt(args.Int(0));
    if (!calendar) return Answer(result, false);
    CSpecialDays& days = calendar->specialDays;
    switch (method) {
        case kGetSpecialDayCount:
            result.SetNumber(static_cast<double>(days.size()));
            return true;
        case kSetSpecialDayProperty:
            return Answer(result, SetPropertyAt(days, args.Int(1), args.Text(2).view(), *args.At(3)));
        case kGetSpecialDayProperty: {
            const bool ok = GetPropertyAt(days, args.Int(1), args.Text(2).view(), value);
            return AnswerInto(args, 3, value, ok, result);
        }
        case kSetSpecialDay: {
            const platform::OleDate day = DayOf(DateArgument(args, 1));
            CSpecialDay* special = days.FindByDate(day);
            if (!special) {
                special = new CSpecialDay;
                days.Add(special);
            }
            special->date = day;
            special->dayNo = args.Int(2);
            special->comment = args.Count() > 3 ? args.Text(3) : platform::String();
            return true;
        }
        case kDelSpecialDay: {
            const CNValue* which = args.At(1);
            // A time finds the special day of that very moment: only its midnight matches.
            const int index = which->IsTimeAt(0) ? days.IndexOfDate(DateArgument(args, 1)) : args.Int(1);
            return Answer(result, days.DeleteAt(index) != 0);
        }
        case kGetSpecialDayNo:
        case kGetSpecialDayIndex: {
            const int index = days.IndexOfDate(DayOf(DateArgument(args, 1)));
            if (index < 0) return Answer(result, false);
            value.SetNumber(method == kGetSpecialDayNo ? days[static_cast<size_t>(index)]->dayNo : index);
            return AnswerInto(args, 2, value, true, result);
        }
        default:
            return false;
    }
}

bool CNPMasterSchedule::CallGroupMethod(int method, const ScriptArgs& args, CNValue& result) {
    CNValue value;
    switch (method) {
        case kGetGroupCount:
            result.SetNumber(static_cast<double>(groups.size()));
            return true;
        case kSetGroupProperty:
            if (!Exactly(args, 3)) return false;
            return Answer(result, SetPropertyAt(groups, args.Int(0), args.Text(1).view(), *args.At(2)));
        case kGetGroupProperty: {
            if (!Exactly(args, 3)) return false;
            const bool ok = GetPropertyAt(groups, args.Int(0), args.Text(1).view(), value);
            return AnswerInto(args, 2, value, ok, result);
        }
        case kAddGroup: {
            auto* group = new CMasterGroup;
            if (args.Count() > 0) group->name = args.Text(0);
            groups.Add(group);
            return true;
        }
        case kInsertGroup: {
            if (!AtLeast(args, 1)) return false;
            auto* group = new CMasterGroup;
            if (args.Count() > 1) group->name = args.Text(1);
            return Answer(result, InsertRecord(groups, args.Int(0), group));
        }
        case kDelGroup:
            if (!Exactly(args, 1)) return false;
            return Answer(result, groups.DeleteAt(args.Int(0)) != 0);
        default:
            break;
    }
    // The rest address a group's devices.
    const size_t needed = method == kGetGroupDeviceCount                                           ? 1
                          : method == kInsertGroupDevice                                           ? 3
                          : method == kSetGroupDeviceProperty || method == kGetGroupDeviceProperty ? 4
                                                                                                   : 2;
    if (!Exactly(args, needed)) return false;
    CMasterGroup* group = groups.GetAt(args.Int(0));
    if (!group) return Answer(result, false);
    CGroupDevices& members = group->devices;
    switch (method) {
        case kGetGroupDeviceCount:
            result.SetNumber(static_cast<double>(members.size()));
            return true;
        case kIsGroupDevice:
            return Answer(result, members.Holds(args.UInt(1)));
        case kSetGroupDeviceProperty:
            return Answer(result, SetPropertyAt(members, args.Int(1), args.Text(2).view(), *args.At(3), devices));
        case kGetGroupDeviceProperty: {
            const bool ok = GetPropertyAt(members, args.Int(1), args.Text(2).view(), value, devices);
            return AnswerInto(args, 3, value, ok, result);
        }
        case kAddGroupDevice: {
            auto* member = new CGroupDevice;
            if (members.AddUnique(member, args.UInt(1))) return true;
            delete member;
            return Answer(result, false);
        }
        case kInsertGroupDevice: {
            auto* member = new CGroupDevice;
            if (members.InsertUnique(args.Int(1), member, args.UInt(2))) return true;
            delete member;
            return Answer(result, false);
        }
        case kDelGroupDevice:
            return Answer(result, members.DeleteAt(args.Int(1)) != 0);
        default:
            return false;
    }
}

bool CNPMasterSchedule::CallPatternMethod(int method, const ScriptArgs& args, CNValue& result) {
    const size_t needed = method == kGetPatternCount                                       ? 1
                          : method == kDelTask                                             ? 3
                          : method == kSetPatternProperty || method == kGetPatternProperty ? 4
                          : method == kSetTaskProperty || method == kGetTaskProperty       ? 5
                                                                                           : 2;
    const bool open = method == kGetTargetPattern || method == kAddPattern || method == kInsertPattern;
    if (method == kAddPattern ? !AtLeast(args, 1) : open ? !AtLeast(args, needed) : !Exactly(args, needed))
        return false;
    CMasterGroup* group = groups.GetAt(args.Int(0));
    if (!group) return Answer(result, false);
    CPatterns& patterns = group->patterns;
    CNValue value;
    switch (method) {
        case kGetTargetPattern: {
            const CCalendar* calendar = calendars.FindByName(group->calendar.c_str());
            // The date as given: a special day matches only its midnight here.
            const int index = patterns.FindTarget(DateArgument(args, 1), calendar);
            if (index < 0) return Answer(result, false);
            const CPattern* pattern = patterns[static_cast<size_t>(index)];
            if (CNValue* out = args.At(2)) out->AssignNumber(index);
            if (CNValue* out = args.At(3)) out->AssignString(pattern->name.view());
            if (CNValue* out = args.At(4)) out->AssignString(pattern->color.GetText().view());
            return true;
        }
        case kGetPatternCount:
            result.SetNumber(static_cast<double>(patterns.size()));
            return true;
        case kSetPatternProperty:
            return Answer(result, SetPropertyAt(patterns, args.Int(1), args.Text(2).view(), *args.At(3)));
        case kGetPatternProperty: {
            const bool ok = GetPropertyAt(patterns, args.Int(1), args.Text(2).view(), value);
            return AnswerInto(args, 3, value, ok, result);
        }
        case kAddPattern: {
            auto* pattern = new CPattern;
            if (args.Count() > 1) pattern->name = args.Text(1);
            patterns.Add(pattern);
            return true;
        }
        case kInsertPattern: {
            auto* pattern = new CPattern;
            if (args.Count() > 2) pattern->name = args.Text(2);
            return Answer(result, InsertRecord(patterns, args.Int(1), pattern));
        }
        case kDelPattern:
            return Answer(result, patterns.DeleteAt(args.Int(1)) != 0);
        default:
            break;
    }
    // The rest address a pattern's tasks.
    CPattern* pattern = patterns.GetAt(args.Int(1));
    if (!pattern) return Answer(result, false);
    CTasks& tasks = pattern->tasks;
    switch (method) {
        case kGetTaskCount:
            result.SetNumber(static_cast<double>(tasks.size()));
            return true;
        case kSetTaskProperty:
            return Answer(result, SetPropertyAt(tasks, args.Int(2), args.Text(3).view(), *args.At(4)));
        case kGetTaskProperty: {
            const bool ok = GetPropertyAt(tasks, args.Int(2), args.Text(3).view(), value);
            return AnswerInto(args, 4, value, ok, result);
        }
        case kAddTask:
            tasks.Add(new CTask);
            return true;
        case kDelTask:
            tasks.DeleteAt(args.Int(2));
            return true;  // an index past the tasks deletes nothing
        default:
            return false;
    }
}

bool CNPMasterSchedule::CallDeviceMethod(int method, const ScriptArgs& args, CNValue& result) {
    CNValue value;
    switch (method) {
        case kGetDeviceCount:
            result.SetNumber(static_cast<double>(devices.size()));
            return true;
        case kSetDeviceProperty:
            if (!Exactly(args, 3)) return false;
            return Answer(result, SetPropertyAt(devices, args.Int(0), args.Text(1).view(), *args.At(2)));
        case kGetDeviceProperty: {
            if (!Exactly(args, 3)) return false;
            const bool ok = GetPropertyAt(devices, args.Int(0), args.Text(1).view(), value);
            return AnswerInto(args, 2, value, ok, result);
        }
        case kAddDevice:
            devices.Add(new CDevice);
            return true;
        case kInsertDevice:
            if (!Exactly(args, 1)) return false;
            return Answer(result, InsertRecord(devices, args.Int(0), new CDevice));
        case kDelDevice:
            // Group devices that name it stay; they no longer reach a device.
            if (!Exactly(args, 1)) return false;
            return Answer(result, devices.DeleteAt(args.Int(0)) != 0);
        default:
            return false;
    }
}

}  // namespace schedule
