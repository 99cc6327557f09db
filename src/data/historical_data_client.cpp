// The historical data requests, their field lists, and the decoding of the pushed data.
#include "data/historical_data_client.h"

#include <chrono>
#include <thread>

#include "core/value.h"
#include "net/connect_settings.h"
#include "net/da_packet_creator.h"
#include "net/da_packet_reader.h"
#include "platform/clock.h"
#include "platform/string_format.h"

CNHistoricalDataClient::FieldInfo* CNHistoricalDataClient::FieldInfos::At(int index) const {
    return index >= 0 && index < GetCount() ? m_fields[static_cast<size_t>(index)].get() : nullptr;
}

void CNHistoricalDataClient::FieldInfos::Append(FieldInfo field) {
    m_fields.push_back(std::make_unique<FieldInfo>(std::move(field)));
}

bool CNHistoricalDataClient::FieldInfos::InsertAt(int index, FieldInfo field) {
    if (index < 0 || index > GetCount()) return false;
    m_fields.insert(m_fields.begin() + index, std::make_unique<FieldInfo>(std::move(field)));
    return true;
}

bool CNHistoricalDataClient::FieldInfos::RemoveAt(int start, int count) {
    if (m_fields.empty() || start < 0 || start >= GetCount() || count < -1) return false;
    if (count == -1) count = GetCount() - start;
    if (start + count > GetCount()) return false;
    m_fields.erase(m_fields.begin() + start, m_fields.begin() + start + count);
    return true;
}

int CNHistoricalDataClient::FieldInfos::IndexOfName(std::u16string_view name) const {
    for (int i = 0; i < GetCount(); ++i)
        if (m_fields[static_cast<size_t>(i)]->name.view() == name) return i;
    return -1;
}

CNHistoricalDataClient::~CNHistoricalDataClient() {
    Stop();
    SetConnectionPoint(nullptr);
}

void CNHistoricalDataClient::SetConnectionPoint(ConnectionPoint* callback) {
    std::lock_guard<std::mutex> lock(m_deliveryMutex);
    m_callback = callback;
}

void CNHistoricalDataClient::SetSuspended(bool suspended) {
    if (suspended != m_suspended && suspended) Disconnect(false);
    m_suspended = suspended;
}

void CNHistoricalDataClient::WriteOpenRequest(CNPacketHolder& holder, CNDAPacketCreator& creator) {
    const CONNECTSETTINGS* settings = GetSettings();
    const bool inherited = settings && settings->inherited != 0;
    creator = CNDAPacketCreator(&holder, inherited ? u"Connect" : u"Connect2", 0, CNDAPacketCreator::kNextPacketId);
}

platform::String CNHistoricalDataClient::RefusalText(const CNDAReply&) const {
    return platform::String(u"Error from server.");
}

void CNHistoricalDataClient::OnOpenRefused() { std::this_thread::sleep_for(std::chrono::milliseconds(500)); }

platform::String CNHistoricalDataClient::FormatLocalTime(const platform::OleDate& local, uint32_t milliseconds) {
    const std::optional<platform::SystemTime> st = local.ToSystemTime();
    if (!st) return platform::String();
    platform::String text =
        platform::Format(u"%04d/%02d/%02d %02d:%02d:%02d", static_cast<int>(st->year), static_cast<int>(st->month),
                         static_cast<int>(st->day), static_cast<int>(st->hour), static_cast<int>(st->minute),
                         static_cast<int>(st->second));
    if (milliseconds != 0) text += platform::Format(u".%u", milliseconds);
    return text;
}

namespace {

void WriteFields(CNDAPacketCreator& creator, const CNHistoricalDataClient::FieldInfos& fields) {
    const auto count = static_cast<uint16_t>(fields.GetCount());
    const uint8_t bytes[2] = {static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8)};
    creator.AddBytes(bytes, 2);
    for (int i = 0; i < fields.GetCount(); ++i) {
        const CNHistoricalDataClient::FieldInfo* field = fields.At(i);
        creator.AddString(field->name.view());
        creator.AddString(field->text2.view());
        creator.AddString(field->text3.view());
    }
}

// The range arguments shared by the historical reads and the request.
void WriteRange(CNDAPacketCreator& creator, const CNHistoricalDataClient::FieldInfos& fields,
                std::u16string_view startText, uint32_t startFlag, std::u16string_view endText, uint32_t endFlag,
                uint32_t maxCount, uint32_t requestType, uint32_t resampleInterval) {
    WriteFields(creator, fields);
    creator.AddString(startText);
    creator.AddUInt32(startFlag);
    creator.AddString(endText);
    creator.AddUInt32(endFlag);
    creator.AddUInt32(maxCount);
    creator.AddUInt32(requestType);
    creator.AddUInt32(resampleInterval);
}

// Result i into value when a value is wanted; a missing or damaged result refuses the reply.
bool ReadValue(const CNDAReply& reply, uint32_t i, CNValue* value) {
    if (!value) return i < reply.GetCount();
    return reply.GetValue(i, *value);
}

bool ReadNumber(const CNDAReply& reply, uint32_t i, uint32_t* number) {
    uint32_t read = 0;
    if (!reply.GetUInt32(i, read)) return false;
    if (number) *number = read;
    return true;
}

uint64_t ReadU64(const uint8_t* at) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | at[i];
    return v;
}

}  // namespace

bool CNHistoricalDataClient::GetServerTime(platform::OleDate& localTime) {
    uint64_t utc = 0;
    const bool ok = Request(
        u"GetServerTime", nullptr,
        [&utc](const CNDAReply& reply) {
            if (reply.GetItemLength(0) < 8) return false;
            utc = ReadU64(reply.GetItem(0));
            return true;
        },
        ReplyStatus::Unflagged);
    if (!ok) return false;
    const std::optional<platform::FileTime> local = platform::GetClock().UtcToLocal(platform::FileTime{utc});
    localTime = local ? platform::OleDate::FromFileTime(*local) : platform::OleDate::Invalid();
    return true;
}

bool CNHistoricalDataClient::ReadRealtimeData(const FieldInfos& fields, std::u16string_view fromText, uint32_t mode,
                                              uint32_t maxCount, uint32_t requestType, uint32_t resampleInterval,
                                              CNValue* result1, CNValue* result2, CNValue* result3, CNValue* result4,
                                              uint32_t* number) {
    return Request(
        u"ReadRealtimeData",
        [&](CNDAPacketCreator& creator) {
            WriteFields(creator, fields);
            creator.AddString(fromText);
            creator.AddUInt32(mode);
            creator.AddUInt32(maxCount);
            creator.AddUInt32(requestType);
            creator.AddUInt32(resampleInterval);
        },
        [&](const CNDAReply& reply) {
            return ReadValue(reply, 1, result1) && ReadValue(reply, 2, result2) && ReadValue(reply, 3, result3) &&
                   ReadValue(reply, 4, result4) && ReadNumber(reply, 5, number);
        });
}

bool CNHistoricalDataClient::ReadHistoricalData(const FieldInfos& fields, std::u16string_view startText,
                                                uint32_t startFlag, std::u16string_view endText, uint32_t endFlag,
                                                uint32_t maxCount, uint32_t requestType, uint32_t resampleInterval,
                                                CNValue* count, CNValue* dateTime, CNValue* data, uint32_t* number) {
    return Request(
        u"ReadHistoricalData",
        [&](CNDAPacketCreator& creator) {
            WriteRange(creator, fields, startText, startFlag, endText, endFlag, maxCount, requestType,
                       resampleInterval);
        },
        [&](const CNDAReply& reply) {
            if (!ReadValue(reply, 1, count) || !ReadValue(reply, 2, dateTime) || !ReadValue(reply, 3, data))
                return false;
            if (reply.GetCount() > 4) return ReadNumber(reply, 4, number);
            if (number) *number = 0;
            return true;
        });
}

bool CNHistoricalDataClient::RequestHistoricalData(const FieldInfos& fields, std::u16string_view startText,
                                                   uint32_t startFlag, std::u16string_view endText, uint32_t endFlag,
                                                   uint32_t maxCount, uint32_t requestType, uint32_t resampleInterval,
                                                   uint32_t requestId) {
    const bool ok = Request(
        u"RequestHistoricalData",
        [&](CNDAPacketCreator& creator) {
            creator.AddUInt32(requestId);
            WriteRange(creator, fields, startText, startFlag, endText, endFlag, maxCount, requestType,
                       resampleInterval);
        },
        nullptr);
    if (ok) ++m_requestsAccepted;
    return ok;
}

bool CNHistoricalDataClient::ChangeDataSource(std::u16string_view text1, uint32_t flag, std::u16string_view text2,
                                              uint32_t* number) {
    return Request(
        u"ChangeDataSource",
        [&](CNDAPacketCreator& creator) {
            creator.AddString(text1);
            creator.AddUInt32(flag);
            creator.AddString(text2);
        },
        [&](const CNDAReply& reply) { return ReadNumber(reply, 1, number); });
}

bool CNHistoricalDataClient::ListRequest(std::u16string_view name, const ArgumentWriter& write,
                                         std::vector<platform::String>& names) {
    return Request(name, write, [&names](const CNDAReply& reply) {
        for (uint32_t i = 1; i < reply.GetCount(); ++i) {
            platform::String text;
            reply.GetText(i, text);
            names.push_back(std::move(text));
        }
        return true;
    });
}

bool CNHistoricalDataClient::GetHistoricalDataServer(std::u16string_view text1, uint32_t flag,
                                                     std::u16string_view text2, std::vector<platform::String>& names) {
    return ListRequest(
        u"GetHistoricalDataServer",
        [&](CNDAPacketCreator& creator) {
            creator.AddString(text1);
            creator.AddUInt32(flag);
            creator.AddString(text2);
        },
        names);
}

bool CNHistoricalDataClient::GetHistoricalDataServerName(std::u16string_view text1, std::u16string_view text2,
                                                         std::vector<platform::String>& names) {
    return ListRequest(
        u"GetHistoricalDataServerName",
        [&](CNDAPacketCreator& creator) {
            creator.AddString(text1);
            creator.AddString(text2);
        },
        names);
}

bool CNHistoricalDataClient::GetHistoricalDataFieldName(std::u16string_view kind, std::u16string_view filter,
                                                        std::vector<platform::String>& names,
                                                        std::vector<platform::String>& comments) {
    return Request(
        u"GetHistoricalDataFieldName",
        [&](CNDAPacketCreator& creator) {
            creator.AddString(kind);
            creator.AddString(filter);
        },
        [&](const CNDAReply& reply) {
            const uint32_t pairs = reply.GetCount() == 0 ? 0 : (reply.GetCount() - 1) / 2;
            for (uint32_t p = 0; p < pairs; ++p) {
                platform::String name, comment;
                reply.GetText(1 + 2 * p, name);
                reply.GetText(2 + 2 * p, comment);
                names.push_back(std::move(name));
                comments.push_back(std::move(comment));
            }
            return true;
        });
}

void CNHistoricalDataClient::OnReceivePacket(CNPacketHolder& holder) {
    std::lock_guard<std::mutex> lock(m_deliveryMutex);
    if (!m_callback) return;
    // The name reader moves the position past the header; the indexed reply starts before it.
    const uint32_t start = holder.GetPosition();
    if (CNDAPacketReader(&holder).GetFunctionName().view() != u"RequestHistoricalData") return;
    holder.SetPosition(start);
    CNDAReply reply(&holder);
    if (reply.Check(CNDAPacketCreator::kNextPacketId).IsFailure()) return;
    uint32_t requestId = 0, requestType = 0, flag = 0;
    if (!reply.GetUInt32(0, requestId) || !reply.GetUInt32(1, requestType) || !reply.GetUInt32(2, flag)) return;
    CNValue* values[3] = {new CNValue, new CNValue, new CNValue};
    if (flag == 0) {
        m_callback->OnReceiveData(static_cast<int32_t>(requestId), requestType, values[0], values[1], values[2], 0,
                                  platform::String(u"Error from server."));
    } else {
        // A damaged value arrives empty, as the server's other results are read unchecked.
        for (uint32_t i = 0; i < 3; ++i) reply.GetValue(3 + i, *values[i]);
        ++m_packetsReceived;
        m_callback->OnReceiveData(static_cast<int32_t>(requestId), requestType, values[0], values[1], values[2], 1,
                                  platform::String());
    }
    for (CNValue* v : values) v->Release();
}
