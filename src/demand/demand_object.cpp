// CNPDemand: its event table, the demand commands, the notifications queued on the event thread
// and the heartbeat that delivers them as script events without holding the queue's lock.
#include "demand/demand_object.h"

#include <array>
#include <optional>

#include "objects/script_method_table.h"
#include "util/global.h"

namespace demand {

using schedule::ScriptArgs;

namespace {

constexpr std::u16string_view kStartEvent = u"OnDemandStart";
constexpr std::u16string_view kStartAlarmEvent = u"OnDemandStartAlarm";
constexpr std::u16string_view kInitializeEvent = u"OnDemandInitialize";
constexpr std::u16string_view kValueChangedEvent = u"OnDemandValueChanged";
constexpr std::u16string_view kAlarmStateChangedEvent = u"OnDemandAlarmStateChanged";

// The Demand's own methods, matched before the master's; the master's file methods are not the
// Demand's: its master is the one the server's initialize notice brings.
enum class Method {
    Connect,
    DisConnect,
    LoadMaster,
    SaveMaster,
    LockMaster,
    UnLockMaster,
    ManualControl,
    RequestManualControl,
};
using namespace objects::method_shape;
constexpr auto kMethods = objects::MakeMethodTable<Method>({
    {Method::Connect, u"Connect", 1, 1, kConnecting},
    {Method::DisConnect, u"DisConnect", 0, kAny},
    {Method::LoadMaster, u"LoadMaster", 0, kAny, kRefused},
    {Method::SaveMaster, u"SaveMaster", 0, kAny, kRefused},
    {Method::LockMaster, u"LockMaster", 0, kAny, kRefused},
    {Method::UnLockMaster, u"UnLockMaster", 0, kAny, kRefused},
    {Method::ManualControl, u"ManualControl", 1, kAny, kConnecting},
    {Method::RequestManualControl, u"RequestManualControl", 1, kAny, kConnecting},
});

// Whether the command is one of the service's, and whether it carries the script's value.
enum class Command { NoValue, WithValue, Unknown };

Command CommandOf(std::u16string_view command) {
    for (std::u16string_view c : {u"reset", u"resetmax", u"startalarm", u"stopalarm", u"start", u"stop"})
        if (platform::EqualsNoCase(command, c)) return Command::NoValue;
    if (platform::EqualsNoCase(command, u"reload")) return Command::WithValue;
    return Command::Unknown;
}

// A new value for a queued event, holding the reference it starts with.
CNValue* NewNumber(double number) { return new CNValue(number); }
CNValue* NewBool(uint32_t flag) { return new CNValue(flag != 0); }
CNValue* Kept(CNValue* value) {
    if (value) value->AddRef();
    return value;
}

}  // namespace

CNPDemand::Record::~Record() {
    for (CNValue* value : arguments)
        if (value) value->Release();
    // An initialize never delivered leaves no file behind.
    if (!masterPath.IsEmpty()) CQGlobal::DeleteFileForce(masterPath);
}

CNPDemand::CNPDemand() : CNPDemandMaster(u"Demand") {
    SetEventConnection(true);
    SetCallback(this);
}

CNPDemand::~CNPDemand() {
    CNDemandStub::Stop();
    SetCallback(nullptr);
}

platform::String CNPDemand::GetClassName() { return platform::String(u"Demand"); }

const std::type_info& CNPDemand::CommonChainClass() const { return typeid(CNPDemand); }

const CNObject::EVENTINFO* CNPDemand::GetEventTable() {
    static const std::array<EVENTINFO, kEventCount> table = [this] {
        std::array<EVENTINFO, kEventCount> events{};
        const EVENTINFO* common = CNPControl::GetEventTable();
        for (size_t i = 0; i < 20; ++i) events[i] = common[i];
        events[20] = {u"Control", kStartEvent.data(), u"bStart"};
        events[21] = {u"Control", kStartAlarmEvent.data(), u"bStart"};
        events[22] = {u"Control", kInitializeEvent.data(),
                      u"bStart,StartTime,CycleCount,DataCount,DateTime,Data,bEstimate,Estimate,Max"};
        events[23] = {u"Control", kValueChangedEvent.data(), u"DataCount,DateTime,Data,bEstimate,Estimate"};
        events[24] = {u"Control", kAlarmStateChangedEvent.data(), u"Count,ID,Name,State"};
        return events;
    }();
    return table.data();
}

bool CNPDemand::CallManualControl(bool wait, const ScriptArgs& args, CNValue& result) {
    if (args.Count() < 1) return false;
    const platform::String command = args.Text(0);
    const CNValue empty{std::u16string_view()};
    const CNValue* second = &empty;
    switch (CommandOf(command.view())) {
        case Command::NoValue:
            break;
        case Command::WithValue:
            if (args.Count() < 2) return false;
            second = args.At(1);
            break;
        case Command::Unknown:
            return true;  // nothing to send
    }
    if (!ManualControl(wait, command.view(), &empty, second)) result.SetBool(0);
    return true;
}

void CNPDemand::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPDemandMaster::ListScriptMethods(methods);
    kMethods.AddTo(methods);
}

bool CNPDemand::TakesMethodFirst(std::u16string_view method) const {
    return kMethods.Contains(method) || CNPDemandMaster::TakesMethodFirst(method);
}

bool CNPDemand::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    const ScriptArgs args(arguments);
    const std::optional<Method> own = kMethods.Lookup(method);
    if (!own) return CNPDemandMaster::CallMethod(method, arguments, result);
    if (kMethods.Refuses(*own)) return false;
    switch (*own) {
        case Method::Connect:
            if (args.Count() != 1) return false;
            if (!ConnectService(args.Text(0).view())) result.SetBool(0);
            return true;
        case Method::DisConnect:
            CNDemandStub::Stop();
            return true;
        case Method::ManualControl:
            return CallManualControl(true, args, result);
        case Method::RequestManualControl:
            return CallManualControl(false, args, result);
        case Method::LoadMaster:
        case Method::SaveMaster:
        case Method::LockMaster:
        case Method::UnLockMaster:
            break;
    }
    return false;
}

// ---- Notifications: kept for the heartbeat.

void CNPDemand::Queue(std::unique_ptr<Record> record) {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.push_back(std::move(record));
}

void CNPDemand::OnDemandStart(uint32_t start) {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_startValue = start;
    m_startPending = 1;
}

void CNPDemand::OnDemandStartAlarm(uint32_t start) {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_startAlarmValue = start;
    m_startAlarmPending = 1;
}

void CNPDemand::OnDemandInitialize(uint32_t start, uint64_t startTime, const platform::String& masterPath,
                                   CNValue* dataCount, CNValue* dateTime, CNValue* data, uint32_t hasEstimate,
                                   double estimate, double max) {
    auto record = std::make_unique<Record>();
    record->kind = Kind::Initialize;
    record->masterPath = masterPath;
    CNValue* time = new CNValue;
    time->SetTime(startTime);
    record->arguments[0] = NewBool(start);
    record->arguments[1] = time;
    record->arguments[2] = NewNumber(dataCount ? dataCount->GetElementCount() : 0);
    record->arguments[3] = Kept(dataCount);
    record->arguments[4] = Kept(dateTime);
    record->arguments[5] = Kept(data);
    record->arguments[6] = NewBool(hasEstimate);
    record->arguments[7] = NewNumber(estimate);
    record->arguments[8] = NewNumber(max);
    Queue(std::move(record));
}

void CNPDemand::OnDemandValueChanged(CNValue* dataCount, CNValue* dateTime, CNValue* data, uint32_t hasEstimate,
                                     double estimate) {
    auto record = std::make_unique<Record>();
    record->kind = Kind::ValueChanged;
    record->arguments[0] = Kept(dataCount);
    record->arguments[1] = Kept(dateTime);
    record->arguments[2] = Kept(data);
    record->arguments[3] = NewBool(hasEstimate);
    record->arguments[4] = NewNumber(estimate);
    Queue(std::move(record));
}

void CNPDemand::OnDemandAlarmStateChanged(uint32_t count, CNValue* id, CNValue* name, CNValue* state) {
    auto record = std::make_unique<Record>();
    record->kind = Kind::AlarmStateChanged;
    record->arguments[0] = NewNumber(static_cast<int32_t>(count));
    record->arguments[1] = Kept(id);
    record->arguments[2] = Kept(name);
    record->arguments[3] = Kept(state);
    Queue(std::move(record));
}

// ---- The heartbeat (user-interface thread).

void CNPDemand::Deliver(Record& record) {
    CNValue** a = record.arguments;
    switch (record.kind) {
        case Kind::Initialize:
            // A master that cannot be read still raises the event, over what the load left.
            LoadFromFile(record.masterPath);
            CQGlobal::DeleteFileForce(record.masterPath);
            record.masterPath = platform::String();
            CallEvent(kInitializeEvent, {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]});
            return;
        case Kind::ValueChanged:
            CallEvent(kValueChangedEvent, {a[0], a[1], a[2], a[3], a[4]});
            return;
        case Kind::AlarmStateChanged:
            CallEvent(kAlarmStateChangedEvent, {a[0], a[1], a[2], a[3]});
            return;
    }
}

void CNPDemand::OnHeartBeat() {
    uint32_t start = 0, startAlarm = 0, startValue = 0, startAlarmValue = 0;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        std::swap(start, m_startPending);
        std::swap(startAlarm, m_startAlarmPending);
        startValue = m_startValue;
        startAlarmValue = m_startAlarmValue;
    }
    if (start) {
        CNValue value(startValue != 0);
        CallEvent(kStartEvent, {&value});
    }
    if (startAlarm) {
        CNValue value(startAlarmValue != 0);
        CallEvent(kStartAlarmEvent, {&value});
    }
    for (;;) {
        std::unique_ptr<Record> next;
        {
            std::lock_guard<std::mutex> lock(m_queueMutex);
            if (m_queue.empty()) break;
            next = std::move(m_queue.front());
            m_queue.pop_front();
        }
        Deliver(*next);
    }
    CNPControl::OnHeartBeat();
}

}  // namespace demand
