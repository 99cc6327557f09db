// The remote client's state monitors: reading the AlarmStateMonitor text, counting each handled
// record into the record states and the monitors, and the reset on a server shutdown.
// Not here: the output tags the owners write (they override OnAlarmStateChanged).
#include <algorithm>
#include <new>
#include <vector>

#include "alarms/client/alarm_client.h"
#include "alarms/client/alarm_condition_parser.h"
#include "util/global.h"

namespace {

// The first element of a value as a truth value; false for a missing value.
bool FirstBool(const CNValue* value) { return value && value->GetBool(0) != 0; }

platform::String FirstText(const CNValue* value) { return value ? value->GetText(0) : platform::String(); }

platform::String Trimmed(platform::String text) {
    text.Trim();
    return text;
}

}  // namespace

void CNExternalAlarmClient::FreeMonitors() {
    for (STATEMONITOR* monitor : m_monitors) {
        if (monitor->condition) {
            monitor->condition->Stop(0);
            monitor->condition->Delete();
        }
        delete monitor;
    }
    m_monitors.clear();
}

void CNExternalAlarmClient::ClearStateMonitors() {
    FreeMonitors();
    for (auto& [id, state] : m_recordStates) delete state;
    m_recordStates.clear();
}

void CNExternalAlarmClient::SetAlarmStateMonitor() {
    ClearStateMonitors();
    const platform::String& text = m_settings.alarmStateMonitor;
    if (text.IsEmpty()) return;

    std::vector<platform::String> lines;
    util::TextSplitOptions options;
    options.trim = true;
    CQGlobal::SplitString(text.view(), u"\n", lines, options);
    for (platform::String& line : lines) {
        line.Trim();
        if (line.IsEmpty()) continue;
        std::vector<platform::String> fields;
        CQGlobal::SplitCsvLine(line.view(), fields, u',');
        if (fields.size() < 3) continue;
        const platform::String kindWord = Trimmed(fields[2]);
        int32_t kind = 0;
        if (kindWord.EqualsNoCase(u"notack"))
            kind = kMonitorNotAck;
        else if (kindWord.EqualsNoCase(u"notrecover"))
            kind = kMonitorNotRecover;
        else if (kindWord.EqualsNoCase(u"notack_or_notrecover"))
            kind = kMonitorNotAckOrNotRecover;
        else
            continue;

        auto* monitor = new (std::nothrow) STATEMONITOR;
        if (!monitor) continue;
        monitor->outputTagName = Trimmed(fields[0]);
        monitor->stateName = Trimmed(fields[1]);
        monitor->kind = kind;
        monitor->client = this;
        // Only a line of exactly four fields has a condition.
        if (fields.size() == 4) {
            const platform::String condition = Trimmed(fields[3]);
            monitor->condition = alarms::CreateAlarmExpressionParser(this, condition.view());
            if (monitor->condition) monitor->condition->Start(0);
        }
        m_monitors.push_back(monitor);
    }
}

void CNExternalAlarmClient::AddRecord(CNValue* type, CNValue* date, CNValue* alarmId, CNValue* bRecovered,
                                      CNValue* bAcked, CNValue* comments) {
    (void)date, (void)comments;
    const uint32_t code = alarms::GetAlarmTypeCode(FirstText(type).view());
    const bool recovered = FirstBool(bRecovered);
    const bool acked = FirstBool(bAcked);
    const platform::String id = FirstText(alarmId);

    switch (code) {
        case 0: {
            if (recovered && acked) return;
            RECORDSTATE*& state = m_recordStates[id];
            if (!state) {
                state = new (std::nothrow) RECORDSTATE;
                if (!state) {
                    m_recordStates.erase(id);
                    return;
                }
            }
            const bool ackChanged = acked != (state->acked != 0);
            const bool recoverChanged = recovered != (state->recovered != 0);
            state->acked = acked ? 1 : 0;
            state->recovered = recovered ? 1 : 0;
            UpdateStateMonitors(ackChanged, acked, recoverChanged, recovered);
            return;
        }
        case 1:
        case 2: {
            auto it = m_recordStates.find(id);
            if (it == m_recordStates.end()) return;
            RECORDSTATE* state = it->second;
            const bool ackChanged = acked != (state->acked != 0);
            const bool recoverChanged = recovered != (state->recovered != 0);
            if (recovered && acked) {
                m_recordStates.erase(it);
                delete state;
            } else {
                state->acked = acked ? 1 : 0;
                state->recovered = recovered ? 1 : 0;
            }
            UpdateStateMonitors(ackChanged, acked, recoverChanged, recovered);
            return;
        }
        default:
            return;
    }
}

void CNExternalAlarmClient::StepMonitor(STATEMONITOR& monitor, bool flag) {
    if (flag) {
        if (++monitor.count == 1) OnAlarmStateChanged(&monitor, true);
    } else if (monitor.count != 0) {
        // A count never goes below 0: a clear that was never counted changes nothing.
        if (--monitor.count == 0) OnAlarmStateChanged(&monitor, false);
    }
}

void CNExternalAlarmClient::UpdateStateMonitors(bool ackChanged, bool acked, bool recoverChanged, bool recovered) {
    // A handler may rebuild the list; walk a copy so no freed monitor is touched.
    const std::vector<STATEMONITOR*> monitors = m_monitors;
    for (STATEMONITOR* monitor : monitors) {
        if (std::find(m_monitors.begin(), m_monitors.end(), monitor) == m_monitors.end()) continue;
        const bool concerned = monitor->kind == kMonitorNotAck       ? ackChanged
                               : monitor->kind == kMonitorNotRecover ? recoverChanged
                                                                     : (ackChanged || recoverChanged);
        if (!concerned) continue;
        if (monitor->condition) {
            CNValue* value = monitor->condition->Evaluate(0);
            if (value) {
                const bool holds = value->GetBool(0) != 0;
                value->Release();
                if (!holds) continue;
            }
        }
        if (monitor->kind == kMonitorNotAck) {
            StepMonitor(*monitor, !acked);
        } else if (monitor->kind == kMonitorNotRecover) {
            StepMonitor(*monitor, !recovered);
        } else {
            if (ackChanged) StepMonitor(*monitor, !acked);
            if (recoverChanged) StepMonitor(*monitor, !recovered);
        }
    }
}

void CNExternalAlarmClient::ResetStateMonitorsOnShutdown() {
    const std::vector<STATEMONITOR*> monitors = m_monitors;
    for (STATEMONITOR* monitor : monitors) {
        if (std::find(m_monitors.begin(), m_monitors.end(), monitor) == m_monitors.end()) continue;
        if (monitor->count == 0) continue;
        monitor->count = 0;
        OnAlarmStateChanged(monitor, false);
    }
    for (auto& [id, state] : m_recordStates) delete state;
    m_recordStates.clear();
}
