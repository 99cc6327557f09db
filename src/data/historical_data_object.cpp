// The HistoricalData object: its groups and fields, script methods, properties, and the pushed
// data handed from the client's event thread to the heartbeat.
#include "data/historical_data_object.h"

#include <array>

#include "data/data_object.h"
#include "objects/property_types.h"
#include "objects/script_method_table.h"
#include "util/datetime_literal_ops.h"
#include "util/text_ops.h"

namespace {

using namespace objects::method_shape;

constexpr std::u16string_view kRecvDataEvent = u"OnRecvData";
constexpr std::u16string_view kRecvMultiDataEvent = u"OnRecvMultiData";
constexpr std::u16string_view kServerShutdownEvent = u"OnServerShutdown";
constexpr std::u16string_view kRequestTypeChoices = u"RAWDATA,MULTIRAWDATA";
constexpr std::u16string_view kNotSelected = u"Not selected group.";

constexpr std::array<CNObject::PROPERTYINFO, 2> kOwnRows{{
    {u"Text", u"Text", objects::PropType::kString, nullptr, 1, 1, 0},
    {u"HistricalDataServer", u"HDSRequestType", objects::PropType::kEnum, kRequestTypeChoices.data(), 1, 1, 0},
}};
constexpr auto kHistoricalDataTable = objects::MakeClassPropertyTable(kOwnRows);
static_assert(kHistoricalDataTable.size() == CNPHistoricalData::kPropertyCount);

enum Method {
    kConnect,
    kDisConnect,
    kAddField,
    kDelField,
    kClearField,
    kReadHistoricalData,
    kRequestHistoricalData,
    kChangeDataSource,
    kGetHistoricalDataServer,
    kGetHistoricalDataServerName,
    kGetHistoricalDataFieldName,
    kGetHistoricalDataField,
    kGetLastError,
    kSetLastError,
    kGetRequestCount,
};
constexpr auto kMethods = objects::MakeMethodTable<Method>({
    {kConnect, u"Connect", 0, 0, kConnecting},
    {kDisConnect, u"DisConnect", 0, 0},
    {kAddField, u"AddField", 1, kAny},
    {kDelField, u"DelField", 1, 1},
    {kClearField, u"ClearField", 0, 0},
    {kReadHistoricalData, u"ReadHistoricalData", 8, 8, kConnecting},
    {kRequestHistoricalData, u"RequestHistoricalData", 6, 6, kConnecting},
    {kChangeDataSource, u"ChangeDataSource", 3, kAny, kConnecting},
    {kGetHistoricalDataServer, u"GetHistoricalDataServer", 3, kAny, kConnecting},
    {kGetHistoricalDataServerName, u"GetHistoricalDataServerName", 3, kAny, kConnecting},
    {kGetHistoricalDataFieldName, u"GetHistoricalDataFieldName", 3, kAny, kConnecting},
    {kGetHistoricalDataField, u"GetHistoricalDataField", 3, kAny, kConnecting},
    {kGetLastError, u"GetLastError", 0, 0},
    {kSetLastError, u"SetLastError", 0, kAny},
    {kGetRequestCount, u"GetRequestCount", 2, 2},
});

// A time argument as the server reads it: local "%Y/%m/%d %H:%M:%S" with milliseconds.
platform::String TimeText(const data::MethodArgs& args, size_t i) {
    const CNValue* value = args.At(i);
    return util::DateTimeLiteralOps::FormatFileTimeLiteral(value ? value->GetTime(0) : 0,
                                                           util::DateTimeLiteralOps::LiteralMarks::Without);
}

void SetTextList(CNValue* out, const std::vector<platform::String>& texts) {
    if (!out) return;
    out->SetArraySize(static_cast<uint32_t>(texts.size()));
    for (uint32_t i = 0; i < texts.size(); ++i) out->SetStringAt(texts[i].view(), i);
    out->WriteBack();
}

void SetOut(CNValue* out, const CNValue& value) {
    if (!out) return;
    *out = value;
    out->WriteBack();
}

// Element i of a text list, cycling through its elements; empty without elements.
platform::String CyclicText(const CNValue* list, uint32_t i) {
    if (!list || list->IsEmpty()) return platform::String();
    return list->GetText(i % list->GetElementCount());
}

// The object's own properties; the rest belong to the remote data object.
enum class OwnProp { HDSRequestType, HDSResampleInterval, kCount };
constexpr auto kOwnProps = objects::MakeNameIndex<OwnProp>({
    {OwnProp::HDSRequestType, u"HDSRequestType"},
    {OwnProp::HDSResampleInterval, u"HDSResampleInterval"},
});

}  // namespace

CNPHistoricalData::RECVDATA::~RECVDATA() {
    for (CNValue* v : values)
        if (v) v->Release();
}

CNPHistoricalData::CNPHistoricalData()
    : CNPRemoteDataObject(u"HistoricalData"), m_client(std::make_unique<CNHistoricalDataClient>()) {
    m_client->SetConnectionPoint(this);
    AddGroup();
    SelectGroup(0);
}

CNPHistoricalData::~CNPHistoricalData() {
    m_client.reset();
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.clear();
}

platform::String CNPHistoricalData::GetClassName() { return platform::String(u"HistoricalData"); }

const std::type_info& CNPHistoricalData::CommonChainClass() const { return typeid(CNPHistoricalData); }

int32_t CNPHistoricalData::GetPropertyTableSize() { return static_cast<int32_t>(kHistoricalDataTable.size()); }

const CNObject::PROPERTYINFO* CNPHistoricalData::GetPropertyTable() { return kHistoricalDataTable.data(); }

const CNObject::EVENTINFO* CNPHistoricalData::GetEventTable() {
    static const auto table = data::WithCommonEvents(
        CNPControl::GetEventTable(),
        std::array<EVENTINFO, 3>{{
            {u"Control", kRecvDataEvent.data(), u"requestId,count,dateTime,data,bResult,errorString"},
            {u"Control", kRecvMultiDataEvent.data(), u"requestId,count,dateTime,data,bResult,errorString"},
            {u"Control", kServerShutdownEvent.data(), u""},
        }});
    static_assert(table.size() == kEventCount);
    return table.data();
}

bool CNPHistoricalData::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPRemoteDataObject::GetPropertyByName(mode, name, value)) return true;
    const bool current = mode == kPropertyCurrent;
    switch (kOwnProps.Lookup(name).value_or(OwnProp::kCount)) {
        case OwnProp::HDSRequestType:
            value.SetString(GetPropertyChoiceText(name, current ? static_cast<int32_t>(m_requestType) : 0).view());
            return true;
        case OwnProp::HDSResampleInterval:
            value.SetNumber(current ? m_resampleInterval : kDefaultResampleInterval);
            return true;
        case OwnProp::kCount:
            break;
    }
    return false;
}

bool CNPHistoricalData::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPRemoteDataObject::SetPropertyByName(name, value)) return true;
    switch (kOwnProps.Lookup(name).value_or(OwnProp::kCount)) {
        case OwnProp::HDSRequestType:
            m_requestType = static_cast<uint32_t>(GetPropertyChoiceIndex(name, value.GetText(0).view()));
            return true;
        case OwnProp::HDSResampleInterval:
            m_resampleInterval = util::TextOps::DoubleToLong(value.GetNumber(0));
            return true;
        case OwnProp::kCount:
            break;
    }
    return false;
}

bool CNPHistoricalData::Connect() {
    if (m_client->Connect(GetInstanceNumber(), ResolveSettings(m_client->IsStarted()))) return true;
    m_lastError = m_client->GetLastError();
    return false;
}

bool CNPHistoricalData::Disconnect() { return m_client->Stop(); }

void CNPHistoricalData::AddGroup() { m_groups.push_back(std::make_unique<FieldInfos>()); }

bool CNPHistoricalData::InsertGroup(uint32_t index) {
    if (index >= m_groups.size()) return false;
    m_groups.insert(m_groups.begin() + index, std::make_unique<FieldInfos>());
    return true;
}

bool CNPHistoricalData::DeleteGroup(uint32_t index) {
    if (index >= m_groups.size()) return false;
    if (m_groups[index].get() == m_selectedGroup) m_selectedGroup = nullptr;
    m_groups.erase(m_groups.begin() + index);
    return true;
}

void CNPHistoricalData::SelectGroup(uint32_t index) {
    if (index < m_groups.size()) m_selectedGroup = m_groups[index].get();
}

bool CNPHistoricalData::NoGroup() {
    if (m_selectedGroup) return false;
    m_lastError = platform::String(kNotSelected);
    return true;
}

bool CNPHistoricalData::GetField(int32_t index, platform::String* name, platform::String* text2,
                                 platform::String* text3) const {
    const CNHistoricalDataClient::FieldInfo* field = m_selectedGroup ? m_selectedGroup->At(index) : nullptr;
    if (!field) return false;
    if (name) *name = field->name;
    if (text2) *text2 = field->text2;
    if (text3) *text3 = field->text3;
    return true;
}

bool CNPHistoricalData::SetField(int32_t index, const platform::String* name, const platform::String* text2,
                                 const platform::String* text3) {
    CNHistoricalDataClient::FieldInfo* field = m_selectedGroup ? m_selectedGroup->At(index) : nullptr;
    if (!field) return false;
    if (name) field->name = *name;
    if (text2) field->text2 = *text2;
    if (text3) field->text3 = *text3;
    return true;
}

bool CNPHistoricalData::AddField(const platform::String& name, const platform::String& text2,
                                 const platform::String& text3) {
    if (NoGroup()) return false;
    m_selectedGroup->Append({name, text2, text3});
    return true;
}

bool CNPHistoricalData::InsertField(int32_t index, const platform::String& name, const platform::String& text2,
                                    const platform::String& text3) {
    if (NoGroup() || index < 0) return false;
    if (index >= m_selectedGroup->GetCount()) return AddField(name, text2, text3);
    return m_selectedGroup->InsertAt(index, {name, text2, text3});
}

bool CNPHistoricalData::DeleteFieldAt(int32_t index) {
    if (NoGroup() || index < 0 || index >= m_selectedGroup->GetCount()) return false;
    return m_selectedGroup->RemoveAt(index, 1);
}

bool CNPHistoricalData::DeleteFieldByName(const platform::String& name) {
    if (NoGroup()) return false;
    const int index = m_selectedGroup->IndexOfName(name.view());
    if (index < 0) {
        m_lastError = platform::String(u"The field name does not exist.");
        return false;
    }
    return m_selectedGroup->RemoveAt(index, 1);
}

void CNPHistoricalData::ClearFields() {
    if (m_selectedGroup) m_selectedGroup->Clear();
}

void CNPHistoricalData::ClearEveryGroup() {
    for (const auto& group : m_groups) group->Clear();
}

bool CNPHistoricalData::ClientAnswer(CNValue& result, bool ok) {
    if (!ok) m_lastError = m_client->GetLastError();
    return data::Answer(result, ok);
}

void CNPHistoricalData::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPControl::ListScriptMethods(methods);
    kMethods.AddTo(methods);
}

bool CNPHistoricalData::TakesMethodFirst(std::u16string_view method) const {
    return kMethods.Contains(method) || CNPRemoteDataObject::TakesMethodFirst(method);
}

bool CNPHistoricalData::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    const data::MethodArgs args(arguments);
    const size_t count = args.Count();
    using data::Answer;
    switch (kMethods.Find(method)) {
        case kConnect:
            if (!args.IsEmptyCall()) return false;
            return Answer(result, Connect());
        case kDisConnect:
            if (!args.IsEmptyCall()) return false;
            Disconnect();
            return true;
        case kAddField: {
            if (count < 1) return false;
            const CNValue* names = args.At(0);
            bool ok = true;
            for (uint32_t i = 0; i < names->GetElementCount(); ++i)
                ok = AddField(names->GetText(i), CyclicText(args.At(1), i), CyclicText(args.At(2), i)) && ok;
            return Answer(result, ok);
        }
        case kDelField: {
            if (count != 1) return false;
            if (args.At(0)->IsNumberAt(0)) return Answer(result, DeleteFieldAt(args.Integer(0)));
            return Answer(result, DeleteFieldByName(args.Text(0)));
        }
        case kClearField:
            if (!args.IsEmptyCall()) return false;
            ClearFields();
            return true;
        case kReadHistoricalData: {
            if (count != 8) return false;
            if (NoGroup()) return Answer(result, false);
            CNValue counts, times, data;
            const bool ok = m_client->ReadHistoricalData(
                *m_selectedGroup, TimeText(args, 0).view(), args.Bool(1, false), TimeText(args, 2).view(),
                args.Bool(3, false), args.Unsigned(4), m_requestType, static_cast<uint32_t>(m_resampleInterval),
                &counts, &times, &data, nullptr);
            if (ok) {
                SetOut(args.At(5), counts);
                SetOut(args.At(6), times);
                SetOut(args.At(7), data);
            }
            return ClientAnswer(result, ok);
        }
        case kRequestHistoricalData: {
            if (count != 6) return false;
            if (NoGroup()) return Answer(result, false);
            return ClientAnswer(
                result, m_client->RequestHistoricalData(*m_selectedGroup, TimeText(args, 0).view(), args.Bool(1, false),
                                                        TimeText(args, 2).view(), args.Bool(3, false), args.Unsigned(4),
                                                        m_requestType, static_cast<uint32_t>(m_resampleInterval),
                                                        static_cast<uint32_t>(args.Integer(5))));
        }
        case kChangeDataSource: {
            if (count < 3) return false;
            uint32_t number = 0;
            const bool ok =
                m_client->ChangeDataSource(args.Text(0).view(), args.Bool(1, false), args.Text(2).view(), &number);
            if (ok && count > 3) SetOut(args.At(3), CNValue(number != 0));
            return ClientAnswer(result, ok);
        }
        case kGetHistoricalDataServer: {
            if (count < 3) return false;
            std::vector<platform::String> names;
            const bool ok =
                m_client->GetHistoricalDataServer(args.Text(0).view(), args.Bool(1, false), args.Text(3).view(), names);
            if (ok) SetTextList(args.At(2), names);
            return ClientAnswer(result, ok);
        }
        case kGetHistoricalDataServerName: {
            if (count < 3) return false;
            std::vector<platform::String> names;
            const bool ok = m_client->GetHistoricalDataServerName(args.Text(0).view(), args.Text(1).view(), names);
            if (ok) SetTextList(args.At(2), names);
            return ClientAnswer(result, ok);
        }
        case kGetHistoricalDataFieldName:
        case kGetHistoricalDataField: {
            if (count < 3) return false;
            std::vector<platform::String> names, comments;
            const bool ok =
                m_client->GetHistoricalDataFieldName(args.Text(0).view(), args.Text(1).view(), names, comments);
            if (ok) {
                SetTextList(args.At(2), names);
                SetTextList(args.At(3), comments);
            }
            return ClientAnswer(result, ok);
        }
        case kGetLastError:
            if (!args.IsEmptyCall()) return false;
            result.AssignString(m_lastError.view());
            return true;
        case kSetLastError:
            // Without an argument the text becomes empty.
            m_lastError = args.IsEmptyCall() ? platform::String() : args.Text(0);
            return true;
        case kGetRequestCount:
            if (count != 2) return false;
            SetOut(args.At(0), CNValue(static_cast<double>(m_client->GetRequestsAccepted())));
            SetOut(args.At(1), CNValue(static_cast<double>(m_client->GetPacketsReceived())));
            return true;
        default:
            return CNPRemoteDataObject::CallMethod(method, arguments, result);
    }
}

bool CNPHistoricalData::CopyFrom(CNObject* source) {
    auto* other = dynamic_cast<CNPHistoricalData*>(source);
    if (other && other->GetClassName() == GetClassName()) {
        m_groups.clear();
        m_selectedGroup = nullptr;
        for (const auto& group : other->m_groups) {
            auto copy = std::make_unique<FieldInfos>();
            for (int i = 0; i < group->GetCount(); ++i) copy->Append(*group->At(i));
            m_groups.push_back(std::move(copy));
        }
    }
    return CNPRemoteDataObject::CopyFrom(source);
}

void CNPHistoricalData::OnReceiveData(int32_t requestId, uint32_t requestType, CNValue* count, CNValue* dateTime,
                                      CNValue* data, int32_t ok, const platform::String& errorText) {
    auto record = std::make_unique<RECVDATA>();
    record->requestType = requestType;
    record->values[0] = new CNValue(static_cast<double>(requestId));
    CNValue* received[3] = {count, dateTime, data};
    for (int i = 0; i < 3; ++i) {
        received[i]->AddRef();
        record->values[1 + i] = received[i];
    }
    record->values[4] = new CNValue(ok != 0);
    record->values[5] = new CNValue(errorText.view());
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.push_back(std::move(record));
}

void CNPHistoricalData::OnServerShutdown() {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_shutdown = true;
}

void CNPHistoricalData::OnHeartBeat() {
    bool shutdown = false;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (m_shutdown) {
            m_queue.clear();
            m_shutdown = false;
            shutdown = true;
        }
    }
    if (shutdown) {
        CallEvent(kServerShutdownEvent, {});
    } else {
        for (;;) {
            std::unique_ptr<RECVDATA> record;
            {
                std::lock_guard<std::mutex> lock(m_queueMutex);
                if (m_queue.empty()) break;
                record = std::move(m_queue.front());
                m_queue.pop_front();
            }
            CNValue** v = record->values;
            CallEvent(
                record->requestType == CNHistoricalDataClient::kMultiRawData ? kRecvMultiDataEvent : kRecvDataEvent,
                {v[0], v[1], v[2], v[3], v[4], v[5]});
        }
    }
    CNPRemoteDataObject::OnHeartBeat();
}

void CNPHistoricalData::OnAttach(platform::Window* window) {
    CNPRemoteDataObject::OnAttach(window);
    if (m_client) m_client->SetSuspended(GetLoginState() == 0);
}

void CNPHistoricalData::OnLoginChanged(int32_t loggedIn, int32_t userLevel) {
    if (m_client) m_client->SetSuspended(GetLoginState() == 0);
    CNPRemoteDataObject::OnLoginChanged(loggedIn, userLevel);
}
