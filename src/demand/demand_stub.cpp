// The demand stub's master transfers and the decoding of its pushed notifications: every field
// is read through the bounded reader, so a short packet is dropped whole before any callback.
#include "demand/demand_stub.h"

#include "demand/demand_master.h"
#include "net/da_packet_creator.h"
#include "net/da_packet_reader.h"
#include "objects/property_name_index.h"
#include "util/global.h"
#include "util/replace_file.h"

namespace demand {

void CNDemandStub::ConnectionPoint::OnDemandInitialize(uint32_t, uint64_t, const platform::String& masterPath, CNValue*,
                                                       CNValue*, CNValue*, uint32_t, double, double) {
    CQGlobal::DeleteFileForce(masterPath);
}

CNDemandStub::~CNDemandStub() {
    Stop();
    SetCallback(nullptr);
}

void CNDemandStub::SetCallback(ConnectionPoint* callback) {
    std::lock_guard<std::mutex> lock(m_deliveryMutex);
    m_callback = callback;
}

bool CNDemandStub::SaveMaster(const CDemandMaster* master) {
    if (!master) return false;
    return SaveMasterFile([master](const platform::String& path) { return master->SaveToFile(path); });
}

bool CNDemandStub::LoadMaster(CDemandMaster* master) {
    if (!master) return false;
    return LoadMasterFile([master](const platform::String& path) { return master->LoadFromFile(path); });
}

namespace {

// A value made for one notification; the stub's reference goes when the call is over.
class CallValue {
public:
    CallValue() : m_value(new CNValue) {}
    ~CallValue() { m_value->Release(); }
    CallValue(const CallValue&) = delete;
    CallValue& operator=(const CallValue&) = delete;
    CNValue* get() const { return m_value; }
    bool Read(CNDAPacketReader& reader) { return reader.ReadValue(*m_value); }

private:
    CNValue* m_value;
};

// The pushed bytes in a new temporary file that the listener takes over; empty when they
// cannot be written (the half-made file removed).
platform::String WriteMasterFile(const uint8_t* bytes, uint32_t count) {
    platform::String path = CQGlobal::GetTempFileName(platform::String(u"qmtmp"));
    if (path.IsEmpty()) return path;
    if (!util::WriteWholeFileReplacing(path, bytes, count)) {
        CQGlobal::DeleteFileForce(path);
        return platform::String();
    }
    return path;
}

enum class Kind { Start, StartAlarm, Initialize, ValueChanged, AlarmStateChanged, Other };
constexpr auto kNotices = objects::MakeNameIndex<Kind>({
    {Kind::Start, u"OnDemandStart"},
    {Kind::StartAlarm, u"OnDemandStartAlarm"},
    {Kind::Initialize, u"OnDemandInitialize"},
    {Kind::ValueChanged, u"OnDemandValueChanged"},
    {Kind::AlarmStateChanged, u"OnDemandAlarmStateChanged"},
});
static_assert(kNotices.size() == static_cast<size_t>(Kind::Other));

}  // namespace

void CNDemandStub::OnReceivePacket(CNPacketHolder& holder) {
    std::lock_guard<std::mutex> lock(m_deliveryMutex);
    if (!m_callback) return;
    CNDAPacketReader reader(&holder);
    const platform::String name = reader.GetFunctionName();
    const Kind kind = kNotices.Lookup(name.view()).value_or(Kind::Other);
    if (kind == Kind::Other) return;
    if (reader.Check(CNDAPacketCreator::kNextPacketId).IsFailure()) return;
    switch (kind) {
        case Kind::Start:
        case Kind::StartAlarm: {
            uint32_t start = 0;
            if (!reader.ReadU32(start)) return;
            if (kind == Kind::Start)
                m_callback->OnDemandStart(start);
            else
                m_callback->OnDemandStartAlarm(start);
            return;
        }
        case Kind::Initialize: {
            uint32_t start = 0, count = 0, hasEstimate = 0;
            uint64_t startTime = 0;
            double estimate = 0, max = 0;
            if (!reader.ReadU32(start) || !reader.ReadU64(startTime) || !reader.ReadU32(count)) return;
            const uint8_t* bytes = count == 0 ? nullptr : reader.ReadRaw(count);
            if (count != 0 && !bytes) return;
            CallValue dataCount, dateTime, data;
            if (!dataCount.Read(reader) || !dateTime.Read(reader) || !data.Read(reader) ||
                !reader.ReadU32(hasEstimate) || !reader.ReadDouble(estimate) || !reader.ReadDouble(max))
                return;
            const platform::String path = WriteMasterFile(bytes, count);
            if (path.IsEmpty()) return;
            m_callback->OnDemandInitialize(start, startTime, path, dataCount.get(), dateTime.get(), data.get(),
                                           hasEstimate, estimate, max);
            return;
        }
        case Kind::ValueChanged: {
            CallValue dataCount, dateTime, data;
            uint32_t hasEstimate = 0;
            double estimate = 0;
            if (!dataCount.Read(reader) || !dateTime.Read(reader) || !data.Read(reader) ||
                !reader.ReadU32(hasEstimate) || !reader.ReadDouble(estimate))
                return;
            m_callback->OnDemandValueChanged(dataCount.get(), dateTime.get(), data.get(), hasEstimate, estimate);
            return;
        }
        case Kind::AlarmStateChanged: {
            uint32_t count = 0;
            CallValue id, alarmName, state;
            if (!reader.ReadU32(count) || !id.Read(reader) || !alarmName.Read(reader) || !state.Read(reader)) return;
            m_callback->OnDemandAlarmStateChanged(count, id.get(), alarmName.get(), state.get());
            return;
        }
        case Kind::Other:
            return;
    }
}

}  // namespace demand
