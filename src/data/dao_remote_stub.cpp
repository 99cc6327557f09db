// The remote DAO stub's open request and its named requests.
#include "data/dao_remote_stub.h"

#include "core/value.h"
#include "net/connect_settings.h"
#include "net/da_packet_creator.h"
#include "net/da_packet_reader.h"

bool CNRemoteDAOStub::Connect(uint32_t clientNumber, uint32_t openMode, std::u16string_view path,
                              std::u16string_view second, std::u16string_view tableOrSql, std::u16string_view password,
                              CONNECTSETTINGS* settings) {
    if (IsStarted()) return true;
    m_openMode = openMode;
    m_path = platform::String(path);
    m_second = platform::String(second);
    m_tableOrSql = platform::String(tableOrSql);
    m_password = platform::String(password);
    m_connectSettings = settings;
    return StartService(clientNumber, settings);
}

void CNRemoteDAOStub::WriteOpenRequest(CNPacketHolder& holder, CNDAPacketCreator& creator) {
    creator = CNDAPacketCreator(&holder, u"Connect", 0, CNDAPacketCreator::kNextPacketId);
    creator.AddUInt32(m_connectSettings ? m_connectSettings->inherited : 1);
    creator.AddUInt32(m_openMode);
    creator.AddString(m_path.view());
    creator.AddString(m_second.view());
    creator.AddString(m_tableOrSql.view());
    creator.AddString(m_password.view());
}

bool CNRemoteDAOStub::CallByName(std::u16string_view name, CNValue* out, const CNValue* a, const CNValue* b,
                                 const CNValue* c) {
    return Request(
        name,
        [&](CNDAPacketCreator& creator) {
            for (const CNValue* value : {a, b, c}) {
                if (value) creator.AddValue(*value);
            }
        },
        [&](const CNDAReply& reply) { return !out || reply.GetValue(1, *out); });
}

platform::String CNRemoteDAOStub::OnReopened() {
    if (m_openMode == kModeDatabase) return platform::String();
    return platform::String(
        u"Connection lost. The recordset was opened again at its first record and an edit in progress was lost; "
        u"the request was not sent.");
}
