// CNRemoteDAOStub: the protocol side of the "RemoteDAO" object: the panel server's DAO
// service (client kind 16), opened with "Connect" (inherited flag, open mode, path, second
// piece, table or SQL, password), then one request per method named after it, with the
// script's arguments as serialized values. Not here: the shared exchange (remote_db_stub.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "data/remote_db_stub.h"

class CNValue;

class CNRemoteDAOStub : public CNRemoteDbStub {
public:
    static constexpr uint8_t kClientKind = 16;

    // Open modes: database only, a table, an SQL text.
    static constexpr uint32_t kModeDatabase = 1;
    static constexpr uint32_t kModeTable = 2;
    static constexpr uint32_t kModeSql = 3;

    // True at once (nothing stored) when started.
    bool Connect(uint32_t clientNumber, uint32_t openMode, std::u16string_view path, std::u16string_view second,
                 std::u16string_view tableOrSql, std::u16string_view password, CONNECTSETTINGS* settings);
    // The named request with up to three values (null ones skipped); result 1 of the reply
    // into out when given.
    bool CallByName(std::u16string_view name, CNValue* out, const CNValue* a = nullptr, const CNValue* b = nullptr,
                    const CNValue* c = nullptr);

protected:
    uint8_t GetClientKind() const override { return kClientKind; }
    void WriteOpenRequest(CNPacketHolder& holder, CNDAPacketCreator& creator) override;
    // A table or an SQL text opens a recordset, with its current record and edits, on the server:
    // a new connection has it at its first record.
    platform::String OnReopened() override;

private:
    CONNECTSETTINGS* m_connectSettings = nullptr;  // for the inherited flag; not owned
    uint32_t m_openMode = kModeDatabase;
    platform::String m_path;
    platform::String m_second;
    platform::String m_tableOrSql;
    platform::String m_password;
};
