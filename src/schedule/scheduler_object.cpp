// CNPScheduler: its tables, the script methods, the notifications kept for the user-interface
// thread and the heartbeat that raises them as events, once per pending flag.
#include "schedule/scheduler_object.h"

#include <memory>

#include "core/object_class_registrations.h"
#include "objects/script_method_table.h"
#include "schedule/record_fields.h"

namespace schedule {

namespace {

using namespace objects::method_shape;

constexpr std::u16string_view kManualDoneEvent = u"OnSchedulerManualControlDone";
constexpr std::u16string_view kChangedEvent = u"OnSchedulerChanged";
constexpr std::u16string_view kStartEvent = u"OnSchedulerStart";
constexpr std::u16string_view kStateEvent = u"OnSchedulerStateChanged";
constexpr std::u16string_view kGroupStateEvent = u"OnSchedulerGroupStateChanged";
constexpr std::u16string_view kGroupEnableEvent = u"OnSchedulerGroupEnableChanged";

enum SchedulerMethod {
    kConnect,
    kDisConnect,
    kManualControl,
    kRequestManualControl,
    kGetDeviceInfomation,
    kGetGroupCount,
    kGetGroupProperty,
    kGetTaskCount,
    kGetTaskProperty,
    kGetLastError,
    kSetLastError
};
constexpr auto kSchedulerMethods = objects::MakeMethodTable<SchedulerMethod>({
    {kConnect, u"Connect", 1, 1, kConnecting},
    {kDisConnect, u"DisConnect", 0, kAny},
    {kManualControl, u"ManualControl", 1, kAny, kConnecting},
    {kRequestManualControl, u"RequestManualControl", 1, kAny, kConnecting},
    {kGetDeviceInfomation, u"GetDeviceInfomation", 4, 4, kConnecting},
    {kGetGroupCount, u"GetGroupCount", 0, kAny},
    {kGetGroupProperty, u"GetGroupProperty", 3, 3},
    {kGetTaskCount, u"GetTaskCount", 1, 1},
    {kGetTaskProperty, u"GetTaskProperty", 4, 4},
    {kGetLastError, u"GetLastError", 0, kAny},
    {kSetLastError, u"SetLastError", 1, kAny},
});

// How many script values a manual-control command sends beside itself.
enum class CommandValues { None, One, Two, Unknown };

CommandValues ValuesOf(std::u16string_view command) {
    for (std::u16string_view c : {u"recover", u"start", u"stop", u"recover2"})
        if (platform::EqualsNoCase(command, c)) return CommandValues::None;
    for (std::u16string_view c : {u"allgroupdevice", u"reschedule"})
        if (platform::EqualsNoCase(command, c)) return CommandValues::One;
    for (std::u16string_view c : {u"groupenable", u"groupdevice", u"device"})
        if (platform::EqualsNoCase(command, c)) return CommandValues::Two;
    return CommandValues::Unknown;
}

}  // namespace

CNPScheduler::CNPScheduler() : CNPScheduleServiceObject(u"Scheduler") {
    SetCallback(this);
    SetEventConnection(true);
}

platform::String CNPScheduler::GetClassName() { return platform::String(u"Scheduler"); }

const std::type_info& CNPScheduler::CommonChainClass() const { return typeid(CNPScheduler); }

const CNObject::EVENTINFO* CNPScheduler::GetEventTable() {
    static const std::array<EVENTINFO, kEventCount> table = [this] {
        std::array<EVENTINFO, kEventCount> events{};
        const EVENTINFO* common = CNPControl::GetEventTable();
        for (size_t i = 0; i < 20; ++i) events[i] = common[i];
        events[20] = {u"Control", kManualDoneEvent.data(), u"type,result,message"};
        events[21] = {u"Control", kChangedEvent.data(), u""};
        events[22] = {u"Control", kStartEvent.data(), u""};
        events[23] = {u"Control", kStateEvent.data(), u"state"};
        events[24] = {u"Control", kGroupStateEvent.data(), u"index,name,state"};
        events[25] = {u"Control", kGroupEnableEvent.data(), u"index,name,enable"};
        return events;
    }();
    return table.data();
}

int32_t CNPScheduler::GetGroupCount() {
    CQCriticalLock lock(m_lock);
    return static_cast<int32_t>(m_groups.size());
}

bool CNPScheduler::CallManualControl(bool wait, const ScriptArgs& args, CNValue& result) {
    if (args.Count() < 1) return false;
    const platform::String command = args.Text(0);
    const CNValue empty{std::u16string_view()};
    const CNValue* first = &empty;
    const CNValue* second = &empty;
    switch (ValuesOf(command.view())) {
        case CommandValues::None:
            break;
        case CommandValues::One:
            if (args.Count() < 2) return false;
            second = args.At(1);
            break;
        case CommandValues::Two:
            if (args.Count() < 3) return false;
            first = args.At(1);
            second = args.At(2);
            break;
        case CommandValues::Unknown:
            return true;  // nothing to send
    }
    if (!ManualControl(wait, command.view(), first, second)) result.SetBool(0);
    return true;
}

void CNPScheduler::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPControl::ListScriptMethods(methods);
    kSchedulerMethods.AddTo(methods);
}

bool CNPScheduler::TakesMethodFirst(std::u16string_view method) const {
    return kSchedulerMethods.Contains(method) || CNPScheduleServiceObject::TakesMethodFirst(method);
}

bool CNPScheduler::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    const ScriptArgs args(arguments);
    const size_t count = args.Count();
    // The engine hands the result in holding true; a failure turns it false.
    auto answer = [&result](bool ok) {
        if (!ok) result.SetBool(0);
        return true;
    };
    switch (kSchedulerMethods.Find(method)) {
        case kConnect:
            if (count != 1) return false;
            SetConnectValue(kConnectValue);
            return answer(ConnectService(args.Text(0).view()));
        case kDisConnect:
            CNScheduleStub::Stop();
            return true;
        case kManualControl:
            return CallManualControl(true, args, result);
        case kRequestManualControl:
            return CallManualControl(false, args, result);
        case kGetDeviceInfomation: {
            if (count != 4) return false;
            CNValue answerValue;
            if (!GetDeviceInfomation(args.Text(0).view(), args.At(1), answerValue)) return answer(false);
            *args.At(3) = answerValue;
            args.At(2)->AssignNumber(GetColumnCount(answerValue));
            return true;
        }
        case kGetGroupCount:
            result.SetNumber(GetGroupCount());
            return true;
        case kGetGroupProperty: {
            if (count != 3) return false;
            CNValue value;
            bool ok = false;
            {
                CQCriticalLock lock(m_lock);
                ok = GetPropertyAt(m_groups, args.Int(0), args.Text(1).view(), value);
            }
            if (ok) *args.At(2) = value;
            return answer(ok);
        }
        case kGetTaskCount: {
            if (count != 1) return false;
            CQCriticalLock lock(m_lock);
            const CExecuteGroup* group = m_groups.GetAt(args.Int(0));
            if (!group) return answer(false);
            result.SetNumber(static_cast<double>(group->tasks.size()));
            return true;
        }
        case kGetTaskProperty: {
            if (count != 4) return false;
            CNValue value;
            bool ok = false;
            {
                CQCriticalLock lock(m_lock);
                CExecuteGroup* group = m_groups.GetAt(args.Int(0));
                ok = group && GetPropertyAt(group->tasks, args.Int(1), args.Text(2).view(), value);
            }
            if (ok) *args.At(3) = value;
            return answer(ok);
        }
        case kGetLastError:
            result.SetString(GetLastErrorText().view());
            return true;
        case kSetLastError:
            if (count < 1) return false;
            SetLastError(args.Text(0).view());
            return true;
        default:
            return CNPControl::CallMethod(method, arguments, result);
    }
}

// ---- Notifications: kept under the lock for the heartbeat.

void CNPScheduler::OnSchedulerStart(uint32_t value) {
    CQCriticalLock lock(m_lock);
    m_startValue = value;
    m_startPending = 1;
}

void CNPScheduler::OnSchedulerStateChanged(uint32_t state) {
    CQCriticalLock lock(m_lock);
    m_stateValue = state;
    m_statePending = 1;
}

void CNPScheduler::OnSchedulerChanged(const platform::String& path) {
    // Read outside the lock; the list is swapped in whole.
    auto day = std::make_unique<CExecuteGroups>();
    const bool read = day->LoadFromFile(path);
    CQCriticalLock lock(m_lock);
    if (read) m_groups.TakeOver(*day);
    m_changedPending = 1;
}

void CNPScheduler::ApplyGroupChanges(uint32_t count, const uint32_t* ids, const uint32_t* values, bool enableChanges) {
    CQCriticalLock lock(m_lock);
    for (uint32_t i = 0; i < count; ++i) {
        CExecuteGroup* group = m_groups.FindById(static_cast<int>(ids[i]));
        if (!group) continue;
        int32_t& field = enableChanges ? group->enable : group->active;
        if (static_cast<uint32_t>(field) == values[i]) continue;
        field = static_cast<int32_t>(values[i]);
        (enableChanges ? group->enableReported : group->stateReported) = 0;
        (enableChanges ? m_groupEnablePending : m_groupStatePending) = 1;
    }
}

void CNPScheduler::OnSchedulerGroupStateChanged(uint32_t count, const uint32_t* ids, const uint32_t* states) {
    ApplyGroupChanges(count, ids, states, false);
}

void CNPScheduler::OnSchedulerGroupEnableChanged(uint32_t count, const uint32_t* ids, const uint32_t* values) {
    ApplyGroupChanges(count, ids, values, true);
}

void CNPScheduler::OnSchedulerManualControlDone(const platform::String& type, uint32_t result,
                                                const platform::String& message) {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_results.push_back({type, result, message});
}

// ---- The heartbeat (user-interface thread).

void CNPScheduler::RaiseGroupEvents(bool enableEvents) {
    const std::u16string_view event = enableEvents ? kGroupEnableEvent : kGroupStateEvent;
    int32_t count = 0;
    {
        CQCriticalLock lock(m_lock);
        count = static_cast<int32_t>(m_groups.size());
    }
    for (int32_t i = 0; i < count; ++i) {
        CNValue index(static_cast<double>(i)), name, state;
        {
            // A handler may have made a new day meanwhile: look the group up again each time.
            CQCriticalLock lock(m_lock);
            CExecuteGroup* group = m_groups.GetAt(i);
            if (!group) break;
            int32_t& reported = enableEvents ? group->enableReported : group->stateReported;
            if (reported) continue;
            reported = 1;
            name.SetString(group->name.view());
            state.SetBool((enableEvents ? group->enable : group->active) != 0 ? 1 : 0);
        }
        CallEvent(event, {&index, &name, &state});
    }
}

void CNPScheduler::OnHeartBeat() {
    uint32_t start = 0, state = 0, changed = 0, groupState = 0, groupEnable = 0;
    uint32_t startValue = 0, stateValue = 0;
    {
        CQCriticalLock lock(m_lock);
        std::swap(start, m_startPending);
        std::swap(state, m_statePending);
        std::swap(changed, m_changedPending);
        std::swap(groupState, m_groupStatePending);
        std::swap(groupEnable, m_groupEnablePending);
        startValue = m_startValue;
        stateValue = m_stateValue;
    }
    if (start) {
        CNValue value(startValue != 0);
        CallEvent(kStartEvent, {&value});
    }
    if (state) {
        CNValue value(stateValue != 0);
        CallEvent(kStateEvent, {&value});
    }
    if (changed) CallEvent(kChangedEvent, {});
    if (groupState) RaiseGroupEvents(false);
    if (groupEnable) RaiseGroupEvents(true);
    for (;;) {
        RESULT next;
        {
            std::lock_guard<std::mutex> lock(m_queueMutex);
            if (m_results.empty()) break;
            next = std::move(m_results.front());
            m_results.pop_front();
        }
        CNValue type(next.type.view()), result(next.result != 0), message(next.message.view());
        CallEvent(kManualDoneEvent, {&type, &result, &message});
    }
    CNPControl::OnHeartBeat();
}

}  // namespace schedule
