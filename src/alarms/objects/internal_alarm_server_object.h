// CNPInternalAlarmServer, class name "DirectAlarmServer": the in-process alarm server placed on
// a form, whose alarms watch the project's tags through CNPInternalAlarmServer::AlarmInternal;
// its master file, its settings as properties, Start and Stop, and the timers on the heartbeat.
// Not here: the alarm model itself (alarms/server) or the client object.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "alarms/server/alarm_server.h"
#include "objects/control.h"
#include "objects/tag_subscriber.h"
#include "platform/string.h"

namespace objects {
class TagServerInterface;
}

class CNPInternalAlarmServer : public CNPControl, public CNAlarmServerBase {
public:
    static constexpr size_t kPropertyCount = 48;

    // An alarm whose condition names are tags of the owning object's tag server.
    class AlarmInternal : public CNAlarmServerBase::Alarm, public CNPTagServer::ServerConnectionPoint {
    public:
        using CQRefCnt::Release;

        // Server is the owner; count 1.
        explicit AlarmInternal(CNPInternalAlarmServer* owner);

        // The owner's tag server's tag for the name, subscribed under this alarm; false when no
        // tag came (also without a tag server).
        bool Resolve(CNBindScriptParser* parser, const platform::String& name, bool isRead,
                     CNBindScriptParser::Handle& handle, int32_t argument) override;
        // Unsubscribes the tag; true.
        bool Release(CNBindScriptParser* parser, CNBindScriptParser::Handle handle, int32_t argument) override;
        // The tag's current value (count 1 for the caller); null without a tag or tag server.
        CNValue* ReadValue(CNBindScriptParser* parser, CNBindScriptParser::Handle handle, int32_t argument) override;
        // True: every change of a watched tag reaches the alarm.
        bool WantsValue() override { return true; }
        // Evaluates the alarm at once.
        void OnTagValueChanged(CNPTag* tag, std::u16string_view tagName, const CNValue& value, bool changed) override;

    protected:
        // Releases the conditions while the tags can still be given back.
        ~AlarmInternal() override;

    private:
        CNPInternalAlarmServer* m_owner;  // not owned
    };

    using CNAlarmServerBase::Release;
    using CNPControl::Release;

    // The eight rows of category "Alarm" after Basic, with the common rows.
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    // No tag server, empty AlarmMaster and last error; the server's default settings.
    CNPInternalAlarmServer() = default;

    void Destroy() override { delete this; }
    // "DirectAlarmServer".
    platform::String GetClassName() override;
    // False: a service object.
    bool IsVisual() override;

    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The common names, then (mode 0 only) AlarmMaster, MaxRecord and the six enum names; false
    // (value untouched) otherwise.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common names, then the same names; an enum word not in its list is stored as 0.
    // False for any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // "Start", "Stop", "GetLastError" and "SetLastError"; other names go to the common methods.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The server's method names; none of the control's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    // The control's chain: the server's names come after it.
    const std::type_info& CommonChainClass() const override;
    // The server's timers, then the common heartbeat.
    void OnHeartBeat() override;

    // When not started: the tag server from the view, the master file read (a file that does not
    // open leaves the alarms as they were), then the base start. Nothing when started.
    void StartAlarms() override;
    // A new AlarmInternal of this server.
    Alarm* CreateAlarm() override;

    // The tag server the alarms use; null before the first start or without one.
    objects::TagServerInterface* GetTagServer() const { return m_tagServer; }
    const platform::String& GetAlarmMaster() const { return m_alarmMaster; }
    const platform::String& GetLastErrorText() const { return m_lastError; }

protected:
    // Stops the alarms while the alarms can still give their tags back.
    ~CNPInternalAlarmServer() override;

private:
    objects::TagServerInterface* m_tagServer = nullptr;  // not owned
    platform::String m_alarmMaster;
    platform::String m_lastError;
};
