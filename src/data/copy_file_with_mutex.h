// CNPCopyFileWithMutex, class id "CopyFileWithMutex": copies a file so that the destination is
// written only while the object's worker owns a named mutex that other programs can take too.
// The source is read at once on the user-interface thread; the worker writes it later and the
// outcome comes back as "OnCopyResult" in the heartbeat. Scripts also get the mutex itself
// ("OpenMutex", "WaitForSingleObject", "ReleaseMutex"). Not here: the mutex (platform).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>

#include "base/thread.h"
#include "data/locked_queue.h"
#include "objects/control.h"
#include "platform/string.h"

namespace platform {
class NamedMutex;
}

class CNPCopyFileWithMutex : public CNPControl, public CQThreadStandard {
public:
    static constexpr int32_t kEventCount = 21;
    static constexpr size_t kPropertyCount = 42;
    // The code of a result for a source that could not be read.
    static constexpr uint32_t kUnreadableSource = 4096;
    // How many results may wait for the heartbeat when the setting names no other number.
    static constexpr uint32_t kDefaultResultLimit = 64;
    // The setting "ResultQueueLimit" (a number) under the program's key + this.
    static constexpr std::u16string_view kSettingsKey = u"CopyFileWithMutex";

    // No mutex name, time-out 0, the worker not started; the results bound read from the setting.
    CNPCopyFileWithMutex();

    void Destroy() override { delete this; }
    // "CopyFileWithMutex".
    platform::String GetClassName() override;
    bool IsVisual() override { return false; }
    int32_t GetPropertyTableSize() override { return static_cast<int32_t>(kPropertyCount); }
    const PROPERTYINFO* GetPropertyTable() override;
    // The common names first, then "MutexName" and "TimeOut".
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The 20 common events, then "OnCopyResult" (category "Control").
    const EVENTINFO* GetEventTable() override;
    int32_t GetEventCount() override { return kEventCount; }
    // "CopyFile", "OpenMutex", "WaitForSingleObject", "ReleaseMutex" by exact name; fewer
    // arguments than a method needs is not handled. Other names go to the common methods.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The copier's method names; none of the control's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    // The control's chain: the copier's names come after it.
    const std::type_info& CommonChainClass() const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;
    // Every waiting result as "OnCopyResult", oldest first, then the common heartbeat.
    void OnHeartBeat() override;
    // Stops the worker (waiting for it) and closes the script's mutex handle.
    void OnTerminateHook() override;

    // Queues a result for the heartbeat; false (and a trace line) when the queue is full.
    bool PostResult(uint32_t code, uint32_t result);
    // The number of results the queue holds at most.
    size_t GetResultLimit() const { return m_results.GetLimit(); }

protected:
    ~CNPCopyFileWithMutex() override;
    // The worker: takes the waiting copy, owns the mutex for its write, queues the outcome.
    uint32_t Run() override;

private:
    struct COPYRESULT {
        uint32_t result = 0;
        uint32_t code = 0;
    };
    struct COPYJOB {
        platform::String source;
        platform::String destination;
        std::unique_ptr<uint8_t[]> bytes;
        size_t size = 0;
    };

    platform::String GetMutexName();

    std::mutex m_nameLock;  // the name, read by the worker
    platform::String m_mutexName;
    std::atomic<int32_t> m_timeOut{0};
    CLockedQueue<COPYRESULT> m_results;
    CLockedQueue<COPYJOB> m_jobs;
    bool m_workerStarted = false;
    std::unique_ptr<platform::NamedMutex> m_scriptMutex;
};
