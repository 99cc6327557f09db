// CNPInternalAlarmServer and its tag-bound alarms: the property table and its eight settings,
// the master file read on Start, the script methods and the tag callbacks that evaluate an
// alarm. Not here: the alarm model (alarms/server) or the client object.
#include "alarms/objects/internal_alarm_server_object.h"

#include <memory>

#include "alarms/objects/alarm_object_args.h"
#include "objects/bind_tag_server.h"
#include "objects/property_name_index.h"
#include "objects/property_types.h"
#include "objects/view_connection_point.h"
#include "util/global.h"

namespace {

using namespace objects::PropType;

constexpr const char16_t* kAlarmIdChoices = u"MASTER,AUTO";
constexpr const char16_t* kYesNoChoices = u"MASTER,YES,NO";
constexpr const char16_t* kNoneChoices = u"MASTER,NONE";

constexpr std::array<CNObject::PROPERTYINFO, 8> kServerRows{{
    {u"Alarm", u"AlarmMaster", kMultiLineString, nullptr, 1, 0, 0},
    {u"Alarm", u"MaxRecord", kInteger, nullptr, 1, 1, 0},
    {u"Alarm", u"MasterAlarmID", kEnum, kAlarmIdChoices, 1, 1, 0},
    {u"Alarm", u"MasterRecover", kEnum, kYesNoChoices, 1, 1, 0},
    {u"Alarm", u"MasterAck", kEnum, kYesNoChoices, 1, 1, 0},
    {u"Alarm", u"MasterOnTimer", kEnum, kNoneChoices, 1, 1, 0},
    {u"Alarm", u"MasterOffTimer", kEnum, kNoneChoices, 1, 1, 0},
    {u"Alarm", u"MasterOffCondition", kEnum, kNoneChoices, 1, 1, 0},
}};

enum class ServerName {
    kAlarmMaster,
    kMaxRecord,
    kMasterAlarmId,
    kMasterRecover,
    kMasterAck,
    kMasterOnTimer,
    kMasterOffTimer,
    kMasterOffCondition,
    kCount
};
constexpr auto kServerNames = objects::MakeNameIndex<ServerName>({
    {ServerName::kAlarmMaster, u"AlarmMaster"},
    {ServerName::kMaxRecord, u"MaxRecord"},
    {ServerName::kMasterAlarmId, u"MasterAlarmID"},
    {ServerName::kMasterRecover, u"MasterRecover"},
    {ServerName::kMasterAck, u"MasterAck"},
    {ServerName::kMasterOnTimer, u"MasterOnTimer"},
    {ServerName::kMasterOffTimer, u"MasterOffTimer"},
    {ServerName::kMasterOffCondition, u"MasterOffCondition"},
});

enum class ServerMethod { kStart, kStop, kGetLastError, kSetLastError, kCount };
constexpr auto kServerMethods = objects::MakeNameIndex<ServerMethod>({
    {ServerMethod::kStart, u"Start"},
    {ServerMethod::kStop, u"Stop"},
    {ServerMethod::kGetLastError, u"GetLastError"},
    {ServerMethod::kSetLastError, u"SetLastError"},
});

// The enum rows: their choice list and the setting each is stored in.
struct EnumSetting {
    const char16_t* choices;
    uint32_t CNAlarmServerBase::SETTINGS::*field;
};
// Indexed by ServerName from kMasterAlarmId on.
constexpr std::array<EnumSetting, 6> kEnumSettings{{
    {kAlarmIdChoices, &CNAlarmServerBase::SETTINGS::NumberedIds},
    {kYesNoChoices, &CNAlarmServerBase::SETTINGS::RecoverColumn},
    {kYesNoChoices, &CNAlarmServerBase::SETTINGS::AckColumn},
    {kNoneChoices, &CNAlarmServerBase::SETTINGS::NoOnTimerColumn},
    {kNoneChoices, &CNAlarmServerBase::SETTINGS::NoOffTimerColumn},
    {kNoneChoices, &CNAlarmServerBase::SETTINGS::NoOffConditionColumn},
}};
static_assert(static_cast<size_t>(ServerName::kCount) - static_cast<size_t>(ServerName::kMasterAlarmId) ==
              kEnumSettings.size());

// The row of an enum name (kMasterAlarmId and after).
const EnumSetting& EnumSettingOf(ServerName id) {
    return kEnumSettings[static_cast<size_t>(id) - static_cast<size_t>(ServerName::kMasterAlarmId)];
}

CNPTag* TagOf(CNBindScriptParser::Handle handle) { return reinterpret_cast<CNPTag*>(handle); }

}  // namespace

const std::array<CNObject::PROPERTYINFO, CNPInternalAlarmServer::kPropertyCount>
    CNPInternalAlarmServer::kPropertyTable = objects::MakeClassPropertyTable(kServerRows);

// ---- AlarmInternal

CNPInternalAlarmServer::AlarmInternal::AlarmInternal(CNPInternalAlarmServer* owner) : m_owner(owner) { Server = owner; }

CNPInternalAlarmServer::AlarmInternal::~AlarmInternal() { ReleaseConditions(); }

bool CNPInternalAlarmServer::AlarmInternal::Resolve(CNBindScriptParser* parser, const platform::String& name,
                                                    bool isRead, CNBindScriptParser::Handle& handle, int32_t argument) {
    (void)parser, (void)argument;
    objects::TagServerInterface* tags = m_owner ? m_owner->GetTagServer() : nullptr;
    CNPTag* tag = tags ? tags->GetTag(name.view(), isRead ? 1 : 0, this) : nullptr;
    handle = reinterpret_cast<CNBindScriptParser::Handle>(tag);
    return tag != nullptr;
}

bool CNPInternalAlarmServer::AlarmInternal::Release(CNBindScriptParser* parser, CNBindScriptParser::Handle handle,
                                                    int32_t argument) {
    (void)parser, (void)argument;
    objects::TagServerInterface* tags = m_owner ? m_owner->GetTagServer() : nullptr;
    if (tags && handle) tags->Unsubscribe(TagOf(handle), this);
    return true;
}

CNValue* CNPInternalAlarmServer::AlarmInternal::ReadValue(CNBindScriptParser* parser, CNBindScriptParser::Handle handle,
                                                          int32_t argument) {
    (void)parser, (void)argument;
    objects::TagServerInterface* tags = m_owner ? m_owner->GetTagServer() : nullptr;
    return tags && handle ? tags->ReadValue(TagOf(handle), 0, nullptr) : nullptr;
}

void CNPInternalAlarmServer::AlarmInternal::OnTagValueChanged(CNPTag* tag, std::u16string_view tagName,
                                                              const CNValue& value, bool changed) {
    (void)tag, (void)tagName, (void)value, (void)changed;
    EvaluateConditions();
}

// ---- CNPInternalAlarmServer

CNPInternalAlarmServer::~CNPInternalAlarmServer() { StopAlarms(); }

platform::String CNPInternalAlarmServer::GetClassName() { return platform::String(u"DirectAlarmServer"); }

const std::type_info& CNPInternalAlarmServer::CommonChainClass() const { return typeid(CNPInternalAlarmServer); }

bool CNPInternalAlarmServer::IsVisual() { return false; }

int32_t CNPInternalAlarmServer::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPInternalAlarmServer::GetPropertyTable() { return kPropertyTable.data(); }

bool CNPInternalAlarmServer::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    if (mode != kPropertyCurrent) return false;
    const ServerName id = kServerNames.Lookup(name).value_or(ServerName::kCount);
    switch (id) {
        case ServerName::kAlarmMaster:
            value.SetString(m_alarmMaster.view());
            return true;
        case ServerName::kMaxRecord:
            value.SetNumber(Settings.HistorySize);
            return true;
        case ServerName::kCount:
            return false;
        default: {
            const EnumSetting& row = EnumSettingOf(id);
            value.SetString(CQGlobal::GetCommaListItem(row.choices, static_cast<int>(Settings.*row.field)).view());
            return true;
        }
    }
}

bool CNPInternalAlarmServer::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPControl::SetPropertyByName(name, value)) return true;
    const ServerName id = kServerNames.Lookup(name).value_or(ServerName::kCount);
    switch (id) {
        case ServerName::kAlarmMaster:
            m_alarmMaster = value.GetText(0);
            return true;
        case ServerName::kMaxRecord:
            Settings.HistorySize = CQGlobal::DoubleToULong(value.GetNumber(0));
            return true;
        case ServerName::kCount:
            return false;
        default: {
            const EnumSetting& row = EnumSettingOf(id);
            const platform::String word = value.GetText(0);
            Settings.*row.field = static_cast<uint32_t>(CQGlobal::FindInCommaList(row.choices, word.c_str(), 0));
            return true;
        }
    }
}

bool CNPInternalAlarmServer::TakesMethodFirst(std::u16string_view method) const {
    return kServerMethods.Contains(method) || CNPControl::TakesMethodFirst(method);
}

bool CNPInternalAlarmServer::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    switch (kServerMethods.Lookup(method).value_or(ServerMethod::kCount)) {
        case ServerMethod::kStart:
            StartAlarms();
            return true;
        case ServerMethod::kStop:
            StopAlarms();
            return true;
        case ServerMethod::kGetLastError:
            result.SetString(m_lastError.view());
            return true;
        case ServerMethod::kSetLastError:
            m_lastError = alarms::ScriptArguments(arguments).Text(0);
            return true;
        case ServerMethod::kCount:
            break;
    }
    return CNPControl::CallMethod(method, arguments, result);
}

void CNPInternalAlarmServer::OnHeartBeat() {
    TickTimers();
    CNPControl::OnHeartBeat();
}

void CNPInternalAlarmServer::StartAlarms() {
    if (Started) return;
    CNPViewConnectionPoint* view = GetView();
    m_tagServer = view ? view->GetTagServer() : nullptr;
    Settings.SkipFirstLine = 0;
    uint32_t kind = 0;
    std::unique_ptr<util::TextStream> file = CQGlobal::OpenTextFileForRead(m_alarmMaster, &kind, nullptr, nullptr);
    if (file) {
        (void)LoadAlarmMaster(file.get(), kind != 0 ? 1 : 0);
        file.reset();
    }
    CNAlarmServerBase::StartAlarms();
}

CNAlarmServerBase::Alarm* CNPInternalAlarmServer::CreateAlarm() { return new AlarmInternal(this); }
