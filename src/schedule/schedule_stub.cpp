// The schedule stub's connect request, its master transfers and the decoding of the pushed
// notifications: every count is checked against the bytes of the packet before anything is
// sized from it.
#include "schedule/schedule_stub.h"

#include <vector>

#include "net/da_packet_creator.h"
#include "net/da_packet_reader.h"
#include "objects/property_name_index.h"
#include "schedule/master_schedule.h"

namespace schedule {

CNScheduleStub::~CNScheduleStub() {
    Stop();
    SetCallback(nullptr);
}

void CNScheduleStub::SetCallback(ConnectionPoint* callback) {
    std::lock_guard<std::mutex> lock(m_deliveryMutex);
    m_callback = callback;
}

void CNScheduleStub::WriteConnectRequest(CNPacketHolder& holder, CNDAPacketCreatorSimple& creator) {
    CNStandardStub::WriteConnectRequest(holder, creator);
    creator.AddUInt32(m_connectValue);
}

bool CNScheduleStub::SaveMaster(const CMasterSchedule* master) {
    if (!master) return false;
    return SaveMasterFile([master](const platform::String& path) { return master->SaveToFile(path); });
}

bool CNScheduleStub::LoadMaster(CMasterSchedule* master) {
    if (!master) return false;
    return LoadMasterFile([master](const platform::String& path) { return master->LoadFromFile(path); });
}

namespace {

// count pairs of u32 split into two arrays; false when the packet holds fewer.
bool ReadPairs(CNDAPacketReader& reader, std::vector<uint32_t>& ids, std::vector<uint32_t>& values) {
    uint32_t count = 0;
    if (!reader.ReadU32(count)) return false;
    if (count > UINT32_MAX / 8u) return false;
    // Sized only once the bytes are known to be there.
    const uint8_t* bytes = count == 0 ? nullptr : reader.ReadRaw(count * 8u);
    if (count != 0 && !bytes) return false;
    ids.resize(count);
    values.resize(count);
    auto u32 = [](const uint8_t* at) {
        return uint32_t{at[0]} | (uint32_t{at[1]} << 8) | (uint32_t{at[2]} << 16) | (uint32_t{at[3]} << 24);
    };
    for (uint32_t i = 0; i < count; ++i) {
        ids[i] = u32(bytes + i * 8u);
        values[i] = u32(bytes + i * 8u + 4u);
    }
    return true;
}

// The server's notices; Other, after them, is any other function name.
enum class Kind { State, ManualDone, Start, GroupState, GroupEnable, Changed, Other };
constexpr auto kNotices = objects::MakeNameIndex<Kind>({
    {Kind::State, u"OnSchedulerStateChanged"},
    {Kind::ManualDone, u"OnSchedulerManualControlDone"},
    {Kind::Start, u"OnSchedulerStart"},
    {Kind::GroupState, u"OnSchedulerGroupStateChanged"},
    {Kind::GroupEnable, u"OnSchedulerGroupEnableChanged"},
    {Kind::Changed, u"OnSchedulerChanged"},
});
static_assert(kNotices.size() == static_cast<size_t>(Kind::Other));

}  // namespace

void CNScheduleStub::OnReceivePacket(CNPacketHolder& holder) {
    std::lock_guard<std::mutex> lock(m_deliveryMutex);
    if (!m_callback) return;
    CNDAPacketReader reader(&holder);
    const platform::String name = reader.GetFunctionName();
    const Kind kind = kNotices.Lookup(name.view()).value_or(Kind::Other);
    if (kind == Kind::Other) return;
    if (reader.Check(CNDAPacketCreator::kNextPacketId).IsFailure()) return;
    switch (kind) {
        case Kind::State:
        case Kind::Start: {
            uint32_t value = 0;
            if (!reader.ReadU32(value)) return;
            if (kind == Kind::State)
                m_callback->OnSchedulerStateChanged(value);
            else
                m_callback->OnSchedulerStart(value);
            return;
        }
        case Kind::ManualDone: {
            platform::String type, message;
            uint32_t result = 0;
            if (!reader.ReadText(type) || !reader.ReadU32(result) || !reader.ReadText(message)) return;
            m_callback->OnSchedulerManualControlDone(type, result, message);
            return;
        }
        case Kind::GroupState:
        case Kind::GroupEnable: {
            std::vector<uint32_t> ids, values;
            if (!ReadPairs(reader, ids, values)) return;
            const auto count = static_cast<uint32_t>(ids.size());
            if (kind == Kind::GroupState)
                m_callback->OnSchedulerGroupStateChanged(count, ids.data(), values.data());
            else
                m_callback->OnSchedulerGroupEnableChanged(count, ids.data(), values.data());
            return;
        }
        case Kind::Changed: {
            uint32_t count = 0;
            if (!reader.ReadU32(count)) return;
            const uint8_t* bytes = count == 0 ? nullptr : reader.ReadRaw(count);
            if (count != 0 && !bytes) return;
            ConnectionPoint* callback = m_callback;
            WithPushedFile(bytes, count,
                           [callback](const platform::String& path) { callback->OnSchedulerChanged(path); });
            return;
        }
        case Kind::Other:
            return;
    }
}

}  // namespace schedule
