// CNPCopyFileWithMutex: the properties, the script methods over the named mutex, the worker that
// writes a copy while it owns the mutex, and the results handed to the heartbeat through a
// bounded queue (a full queue makes the worker wait instead of piling up time-outs).
#include "data/copy_file_with_mutex.h"

#include "data/data_object.h"
#include "objects/property_types.h"
#include "objects/script_method_table.h"
#include "platform/named_mutex.h"
#include "platform/registry_store.h"
#include "util/global.h"

namespace {

using namespace objects::method_shape;

constexpr std::u16string_view kResultEvent = u"OnCopyResult";
constexpr uint32_t kIdleWaitMs = 250;
constexpr uint32_t kNoMutexWaitMs = 1000;

constexpr std::array<CNObject::PROPERTYINFO, 2> kOwnRows{{
    {u"MutexName", u"MutexName", objects::PropType::kString, nullptr, 1, 1, 0},
    {u"TimeOut", u"TimeOut", objects::PropType::kInteger, nullptr, 1, 1, 0},
}};
constexpr std::array<CNObject::PROPERTYINFO, CNPCopyFileWithMutex::kPropertyCount> kPropertyTable =
    objects::MakeClassPropertyTable(kOwnRows);

enum Property { kMutexName, kTimeOut };
constexpr auto kProperties = objects::MakeNameIndex<Property>({{kMutexName, u"MutexName"}, {kTimeOut, u"TimeOut"}});

enum Method { kCopyFile, kOpenMutex, kWaitForSingleObject, kReleaseMutex };
constexpr auto kMethods = objects::MakeMethodTable<Method>({
    {kCopyFile, u"CopyFile", 2, kAny},
    {kOpenMutex, u"OpenMutex", 0, kAny},
    {kWaitForSingleObject, u"WaitForSingleObject", 1, kAny},
    {kReleaseMutex, u"ReleaseMutex", 0, kAny},
});

size_t ReadResultLimit() {
    const platform::String key =
        platform::String(platform::kProgramRegistryKey) + u"\\" + platform::String(CNPCopyFileWithMutex::kSettingsKey);
    uint32_t limit = 0;
    platform::String error;
    if (!CQGlobal::RegReadDword(platform::RegistryRoot::CurrentUser, key, platform::String(u"ResultQueueLimit"), limit,
                                error) ||
        limit == 0)
        limit = CNPCopyFileWithMutex::kDefaultResultLimit;
    return limit;
}

// A script's or a property's time-out: negative waits without end.
int64_t WaitTime(int32_t timeOut) { return timeOut < 0 ? -1 : timeOut; }

bool Owns(platform::MutexWait code) {
    return code == platform::MutexWait::Owned || code == platform::MutexWait::Abandoned;
}

}  // namespace

CNPCopyFileWithMutex::CNPCopyFileWithMutex() : m_results(ReadResultLimit()) {}

CNPCopyFileWithMutex::~CNPCopyFileWithMutex() {
    // The worker reads the queues and the properties: it ends before they go.
    CQThread::Stop(true);
}

platform::String CNPCopyFileWithMutex::GetClassName() { return platform::String(u"CopyFileWithMutex"); }

const std::type_info& CNPCopyFileWithMutex::CommonChainClass() const { return typeid(CNPCopyFileWithMutex); }

const CNObject::PROPERTYINFO* CNPCopyFileWithMutex::GetPropertyTable() { return kPropertyTable.data(); }

bool CNPCopyFileWithMutex::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    const bool current = mode == kPropertyCurrent;
    switch (kProperties.Find(name)) {
        case kMutexName:
            value.SetString(current ? GetMutexName().view() : u"");
            return true;
        case kTimeOut:
            value.SetNumber(current ? m_timeOut.load() : 0);
            return true;
        default:
            return false;
    }
}

bool CNPCopyFileWithMutex::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPControl::SetPropertyByName(name, value)) return true;
    switch (kProperties.Find(name)) {
        case kMutexName: {
            std::lock_guard<std::mutex> lock(m_nameLock);
            m_mutexName = value.GetText(0);
            return true;
        }
        case kTimeOut:
            m_timeOut = CQGlobal::DoubleToLong(value.GetNumber(0));
            return true;
        default:
            return false;
    }
}

platform::String CNPCopyFileWithMutex::GetMutexName() {
    std::lock_guard<std::mutex> lock(m_nameLock);
    return m_mutexName;
}

const CNObject::EVENTINFO* CNPCopyFileWithMutex::GetEventTable() {
    static const auto table = data::WithCommonEvents(
        CNPControl::GetEventTable(), std::array<EVENTINFO, 1>{{{u"Control", kResultEvent.data(), u"result,code"}}});
    static_assert(table.size() == kEventCount);
    return table.data();
}

bool CNPCopyFileWithMutex::PostResult(uint32_t code, uint32_t result) {
    if (m_results.Push({result, code})) return true;
    CQGlobal::Trace(u"CopyFileWithMutex: result queue full (%u), result %u code %u refused",
                    static_cast<uint32_t>(m_results.GetLimit()), result, code);
    return false;
}

void CNPCopyFileWithMutex::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPControl::ListScriptMethods(methods);
    kMethods.AddTo(methods);
}

bool CNPCopyFileWithMutex::TakesMethodFirst(std::u16string_view method) const {
    return kMethods.Contains(method) || CNPControl::TakesMethodFirst(method);
}

bool CNPCopyFileWithMutex::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    const size_t count = arguments.size();
    // The first argument in script order lies at the back.
    auto argument = [&](size_t i) { return i < count ? arguments[count - 1 - i] : nullptr; };
    switch (kMethods.Find(method)) {
        case kCopyFile: {
            if (count < 2) return false;
            COPYJOB job;
            job.source = argument(0)->GetText(0);
            job.destination = argument(1)->GetText(0);
            job.bytes = CQGlobal::ReadWholeFile(job.source, &job.size);
            if (!job.bytes) {
                PostResult(kUnreadableSource, 0);
                result.AssignBool(0);
                return true;
            }
            // Only the newest copy waits: an older one is dropped without a result.
            m_jobs.WithRecords([&](auto& jobs) {
                jobs.clear();
                jobs.push_back(std::move(job));
            });
            if (!m_workerStarted) m_workerStarted = CQThread::Start(true) != 0;
            return true;
        }
        case kOpenMutex: {
            if (m_scriptMutex) return true;
            const platform::String name = GetMutexName();
            if (!name.IsEmpty()) m_scriptMutex = platform::NamedMutex::Open(name);
            if (!m_scriptMutex) result.AssignBool(0);
            return true;
        }
        case kWaitForSingleObject: {
            if (count < 1) return false;
            if (!m_scriptMutex) {
                result.AssignBool(0);
                return true;
            }
            const platform::MutexWait code = m_scriptMutex->Wait(WaitTime(m_timeOut));
            CNValue* out = argument(0);
            out->SetNumber(static_cast<double>(static_cast<uint32_t>(code)));
            out->WriteBack();
            return true;
        }
        case kReleaseMutex:
            if (!m_scriptMutex)
                result.AssignBool(0);
            else
                m_scriptMutex->Release();
            return true;
        default:
            return CNPControl::CallMethod(method, arguments, result);
    }
}

void CNPCopyFileWithMutex::OnHeartBeat() {
    while (std::optional<COPYRESULT> next = m_results.Pop()) {
        CNValue result(next->result != 0), code(static_cast<double>(next->code));
        CallEvent(kResultEvent, {&result, &code});
    }
    CNPControl::OnHeartBeat();
}

void CNPCopyFileWithMutex::OnTerminateHook() {
    if (m_workerStarted) {
        CQThread::Stop(true);
        m_workerStarted = false;
    }
    m_scriptMutex.reset();
}

uint32_t CNPCopyFileWithMutex::Run() {
    const Signals signals = GetSignals();
    std::unique_ptr<platform::NamedMutex> mutex;
    auto stopRequested = [&signals] { return signals.IsStopRequested(); };
    while (!signals.IsStopRequested()) {
        if (m_jobs.Size() == 0) {
            signals.WaitForWake(kIdleWaitMs);
            continue;
        }
        // The name is taken once: a later change does not reach a running worker.
        if (!mutex) {
            const platform::String name = GetMutexName();
            if (!name.IsEmpty()) mutex = platform::NamedMutex::Open(name);
            if (!mutex) {
                signals.WaitForWake(kNoMutexWaitMs);
                continue;
            }
        }
        // Results the heartbeat has not taken yet fill the queue: wait for room first.
        if (!m_results.HasRoom()) {
            signals.WaitForWake(kIdleWaitMs);
            continue;
        }
        const platform::MutexWait code = mutex->Wait(WaitTime(m_timeOut), stopRequested);
        const uint32_t number = static_cast<uint32_t>(code);
        if (signals.IsStopRequested()) {
            if (Owns(code)) mutex->Release();
            break;
        }
        if (code == platform::MutexWait::TimedOut) {
            // The copy stays and is tried again.
            PostResult(number, 0);
            continue;
        }
        std::optional<COPYJOB> job;
        m_jobs.WithRecords([&](auto& jobs) {
            if (!jobs.empty()) job = std::move(jobs.front());
            jobs.clear();
        });
        bool written = false;
        if (job) {
            const void* bytes = job->bytes.get();
            written = CQGlobal::WriteWholeFile(job->destination, bytes, job->size);
            job.reset();
        }
        if (Owns(code)) mutex->Release();
        PostResult(number, written ? 1 : 0);
    }
    return 0;
}
