// The shared remote database stub: the open on demand, and the request exchange under the one
// repeat rule, refused for a service whose state a fresh connection would lose.
#include "data/remote_db_stub.h"

#include "net/connect_settings.h"
#include "net/da_packet_creator.h"
#include "net/da_packet_reader.h"
#include "net/request_exchange.h"
#include "platform/file_system.h"
#include "platform/string_format.h"

CNRemoteDbStub::~CNRemoteDbStub() {
    Stop();
    if (m_client) m_client->Delete();
    m_client = nullptr;
}

bool CNRemoteDbStub::ListHasFailOver() const {
    if (!m_settings) return false;
    const SERVERLIST* list =
        m_settings->communicationType == CONNECTSETTINGS::kTypeHttp ? m_settings->httpServers : m_settings->nodes;
    return list && list->failOver != 0;
}

bool CNRemoteDbStub::StartService(uint32_t clientNumber, CONNECTSETTINGS* settings) {
    if (m_started) return true;
    if (!settings) {
        m_lastError = platform::String(u"Not connected.");
        return false;
    }
    CreateDAClient(m_client, this, settings->communicationType == CONNECTSETTINGS::kTypeHttp ? 1 : 0);
    m_clientNumber = clientNumber;
    m_settings = settings;
    m_started = true;
    m_openedSinceStart = false;
    if (OpenService()) return true;
    // The failed attempt has already moved an own list to its next server.
    return ListHasFailOver() && OpenService();
}

platform::String CNRemoteDbStub::RefusalText(const CNDAReply& answer) const {
    platform::String text;
    answer.GetText(1, text);
    return platform::Format(u"Error from server. : %s", text);
}

bool CNRemoteDbStub::CheckReply(CNPacketHolder& reply, uint8_t packetId, bool isOpen, const ReplyReader& read,
                                ReplyStatus status) {
    CNDAReply answer(&reply);
    const CNDAResult check = answer.Check(packetId);
    uint32_t flag = 1;
    if (check.IsFailure() || (status == ReplyStatus::Flagged && !answer.GetUInt32(0, flag))) {
        m_lastError = check.IsFailure() ? check.GetText() : platform::String(u"Receive invalid packet.");
        Disconnect(false);
        return false;
    }
    if (flag == 0) {
        m_lastError = RefusalText(answer);
        if (isOpen) {
            Disconnect(false);
            OnOpenRefused();
        }
        return false;
    }
    if (read && !read(answer)) {
        m_lastError = platform::String(u"Receive invalid packet.");
        return false;
    }
    return true;
}

bool CNRemoteDbStub::OpenService() {
    if (!m_client || !m_settings) {
        m_lastError = platform::String(u"Not connected.");
        return false;
    }
    if (m_client->IsConnected()) return true;
    CNDAResult result;
    const platform::String text = m_settings->FormatConnectText();
    m_client->Connect(result, text.view(), GetClientKind(), platform::GetProcessId(), m_clientNumber,
                      UsesEventConnection());
    if (result.IsFailure()) {
        m_lastError = result.GetText();
        Disconnect(true);
        return false;
    }
    CNPacketHolder request;
    m_client->BeginPacket(request, 1);
    CNDAPacketCreator creator;
    WriteOpenRequest(request, creator);
    m_client->EndPacket(request, 1);
    CNPacketHolder reply;
    m_client->Send(result, request);
    if (result.IsSuccess()) m_client->Receive(result, reply);
    if (result.IsFailure()) {
        m_lastError = result.GetText();
        Disconnect(true);
        return false;
    }
    if (!CheckReply(reply, creator.GetPacketId(), true, nullptr, ReplyStatus::Flagged)) return false;
    m_openedSinceStart = true;
    return true;
}

bool CNRemoteDbStub::ReopenForRequest() {
    const bool reopening = m_openedSinceStart && !m_client->IsConnected();
    if (!OpenService()) return false;
    if (!reopening) return true;
    const platform::String lost = OnReopened();
    if (lost.IsEmpty()) return true;
    m_lastError = lost;
    return false;
}

bool CNRemoteDbStub::Disconnect(bool failOver) {
    if (m_client) {
        CNDAResult ignored;
        m_client->Disconnect(ignored);
    }
    if (failOver && m_settings && m_settings->inherited == 0) m_settings->SelectNextServer();
    return true;
}

bool CNRemoteDbStub::Stop() {
    if (m_started) {
        m_started = false;
        Disconnect(false);
    }
    return true;
}

bool CNRemoteDbStub::SendAndReceive(CNPacketHolder& reply) {
    CNDAResult result;
    const auto reopen = [this] {
        Disconnect(true);
        return ReopenForRequest();
    };
    const net::ExchangeEnd end = net::ExchangeOnce(*m_client, m_request, reply, reopen, result);
    if (end == net::ExchangeEnd::Replied) return true;
    // A reopen that failed has set its own error.
    if (end != net::ExchangeEnd::ReopenFailed) {
        m_lastError = result.GetText();
        Disconnect(true);
    }
    return false;
}

bool CNRemoteDbStub::Request(std::u16string_view name, const ArgumentWriter& write, const ReplyReader& read,
                             ReplyStatus status) {
    if (!m_started) {
        m_lastError = platform::String(u"Not connected.");
        return false;
    }
    if (!ReopenForRequest()) return false;
    m_request.Reset();
    m_client->BeginPacket(m_request, 1);
    CNDAPacketCreator creator(&m_request, name, 0, CNDAPacketCreator::kNextPacketId);
    if (write) write(creator);
    m_client->EndPacket(m_request, 1);
    CNPacketHolder reply;
    if (!SendAndReceive(reply)) return false;
    return CheckReply(reply, creator.GetPacketId(), false, read, status);
}
