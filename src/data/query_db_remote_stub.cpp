// The remote SQL stub's open request and its requests.
#include "data/query_db_remote_stub.h"

#include "core/value.h"
#include "net/da_packet_creator.h"
#include "net/da_packet_reader.h"

namespace {

constexpr std::u16string_view kTransactionLost =
    u"Connection lost. The server rolled back the open transaction; the request was not sent.";

}  // namespace

bool CNRemoteSqlStub::Connect(uint32_t clientNumber, const std::array<platform::String, 4>& texts,
                              CONNECTSETTINGS* settings) {
    if (IsStarted()) return true;
    m_transaction = Transaction::None;
    m_texts = texts;
    m_serverName.Empty();
    m_serverOption = 0;
    return StartService(clientNumber, settings);
}

bool CNRemoteSqlStub::ConnectServer(uint32_t clientNumber, std::u16string_view serverName, uint32_t option,
                                    CONNECTSETTINGS* settings) {
    if (IsStarted()) return true;
    m_transaction = Transaction::None;
    m_serverName = platform::String(serverName);
    m_serverOption = option;
    return StartService(clientNumber, settings);
}

void CNRemoteSqlStub::WriteOpenRequest(CNPacketHolder& holder, CNDAPacketCreator& creator) {
    if (!m_serverName.IsEmpty()) {
        creator = CNDAPacketCreator(&holder, u"OpenServer", 0, CNDAPacketCreator::kNextPacketId);
        creator.AddString(m_serverName.view());
        creator.AddUInt32(m_serverOption);
        return;
    }
    creator = CNDAPacketCreator(&holder, u"OpenDatabase", 0, CNDAPacketCreator::kNextPacketId);
    for (const platform::String& text : m_texts) creator.AddString(text.view());
}

platform::String CNRemoteSqlStub::OnReopened() {
    if (m_transaction == Transaction::None) return platform::String();
    m_transaction = Transaction::Lost;
    return platform::String(kTransactionLost);
}

bool CNRemoteSqlStub::FailInLostTransaction() {
    if (m_transaction != Transaction::Lost) return false;
    SetLastError(kTransactionLost);
    return true;
}

bool CNRemoteSqlStub::BeginTrans() {
    if (FailInLostTransaction()) return false;
    if (!SendSimpleRequest(u"BeginTrans")) return false;
    m_transaction = Transaction::Open;
    return true;
}

bool CNRemoteSqlStub::EndTransaction(std::u16string_view name) {
    const bool lost = FailInLostTransaction();
    m_transaction = Transaction::None;
    return !lost && Request(name, nullptr, nullptr);
}

bool CNRemoteSqlStub::ExecuteSQL(std::u16string_view sql, bool flag) {
    if (FailInLostTransaction()) return false;
    return Request(
        u"ExecuteSQL",
        [&](CNDAPacketCreator& creator) {
            creator.AddString(sql);
            creator.AddInt32(flag ? 1 : 0);
        },
        nullptr);
}

bool CNRemoteSqlStub::SetQueryTimeout(uint32_t seconds) {
    if (FailInLostTransaction()) return false;
    return Request(
        u"SetQueryTimeout", [&](CNDAPacketCreator& creator) { creator.AddUInt32(seconds); }, nullptr);
}

bool CNRemoteSqlStub::QuerySQL(std::u16string_view sql, CNValue* names, CNValue* types, CNValue* data) {
    if (FailInLostTransaction()) return false;
    return Request(
        u"QuerySQL", [&](CNDAPacketCreator& creator) { creator.AddString(sql); },
        [&](const CNDAReply& reply) {
            CNValue* targets[3] = {names, types, data};
            for (uint32_t i = 0; i < 3; ++i) {
                CNValue scratch;
                if (!reply.GetValue(i + 1, targets[i] ? *targets[i] : scratch)) return false;
            }
            return true;
        });
}

bool CNRemoteSqlStub::SendSimpleRequest(std::u16string_view name) {
    if (FailInLostTransaction()) return false;
    return Request(name, nullptr, nullptr);
}
