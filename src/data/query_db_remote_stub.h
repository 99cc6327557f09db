// CNRemoteSqlStub: the protocol side of the "RemoteQueryDB" object: the panel server's query
// database service (client kind 4), opened with "OpenDatabase" (four connection texts) or
// "OpenServer" (a server name and option), and one request per SQL operation; a transaction
// lost with its connection is never carried on over a new one.
// Not here: the shared exchange (remote_db_stub.h) or the script vocabulary.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/remote_db_stub.h"

class CNValue;

class CNRemoteSqlStub : public CNRemoteDbStub {
public:
    static constexpr uint8_t kClientKind = 4;

    // With four connection texts; true at once (nothing stored) when started.
    bool Connect(uint32_t clientNumber, const std::array<platform::String, 4>& texts, CONNECTSETTINGS* settings);
    // With a server name and option; true at once (nothing stored) when started.
    bool ConnectServer(uint32_t clientNumber, std::u16string_view serverName, uint32_t option,
                       CONNECTSETTINGS* settings);
    bool ExecuteSQL(std::u16string_view sql, bool flag);
    bool SetQueryTimeout(uint32_t seconds);
    // The server's three values into names, types and data (each may be null).
    bool QuerySQL(std::u16string_view sql, CNValue* names, CNValue* types, CNValue* data);
    // A transaction the server rolled back with a lost connection fails every request but
    // CommitTrans and Rollback, which end it (failing, nothing sent).
    bool BeginTrans();
    bool CommitTrans() { return EndTransaction(u"CommitTrans"); }
    bool Rollback() { return EndTransaction(u"Rollback"); }
    bool SendSimpleRequest(std::u16string_view name);

protected:
    uint8_t GetClientKind() const override { return kClientKind; }
    void WriteOpenRequest(CNPacketHolder& holder, CNDAPacketCreator& creator) override;
    // An open transaction is gone with the old connection.
    platform::String OnReopened() override;

private:
    enum class Transaction { None, Open, Lost };

    // True, with the last error set, while a lost transaction has not been ended.
    bool FailInLostTransaction();
    bool EndTransaction(std::u16string_view name);

    Transaction m_transaction = Transaction::None;
    std::array<platform::String, 4> m_texts;
    platform::String m_serverName;
    uint32_t m_serverOption = 0;
};
