// The standard stub: start and stop, the connect request, and the send/receive step under the
// one repeat rule. Replies are read through the bounded packet
// reader. Not here: the requests of the services built on it.
#include "net/standard_stub.h"

#include "net/connect_settings.h"
#include "net/da_packet_creator.h"
#include "net/da_packet_reader.h"
#include "net/request_exchange.h"
#include "platform/file_system.h"
#include "platform/string_format.h"

namespace {

enum class ReplyVerdict { Accepted, CheckFailed, Refused };

// Checks the reply header against the request's id and reads the raw success flag. The last
// error gets the check's text, or "Error from server. : %s" with the server's text; a reply
// too short for its flag is an invalid packet.
ReplyVerdict ReadVerdict(CNDAPacketReader& reader, uint8_t packetId, platform::String& lastError) {
    const CNDAResult check = reader.Check(packetId);
    if (check.IsFailure()) {
        lastError = check.GetText();
        return ReplyVerdict::CheckFailed;
    }
    uint32_t success = 0;
    if (!reader.ReadU32(success)) {
        lastError = u"Receive invalid packet.";
        return ReplyVerdict::CheckFailed;
    }
    if (success != 0) return ReplyVerdict::Accepted;
    platform::String text;
    reader.ReadText(text);  // a text without its NUL reads as empty
    lastError = platform::Format(u"Error from server. : %s", text);
    return ReplyVerdict::Refused;
}

}  // namespace

CNStandardStub::~CNStandardStub() {
    CNStandardStub::Stop();
    if (m_client) m_client->Delete();
    m_client = nullptr;
}

bool CNStandardStub::ListHasFailOver() const {
    if (!m_settings) return false;
    const SERVERLIST* list =
        m_settings->communicationType == CONNECTSETTINGS::kTypeHttp ? m_settings->httpServers : m_settings->nodes;
    return list && list->failOver != 0;
}

bool CNStandardStub::Start(uint32_t ownerValue, std::u16string_view serviceName, CONNECTSETTINGS* settings) {
    if (m_started) return true;
    if (!settings) {
        m_lastError = u"Not connected.";
        return false;
    }
    CreateDAClient(m_client, this, settings->communicationType == CONNECTSETTINGS::kTypeHttp ? 1 : 0);
    m_ownerValue = ownerValue;
    m_settings = settings;
    m_serviceName = platform::String(serviceName);
    m_started = true;
    if (Connect()) return true;
    // The failed attempt has already moved an own list to its next server.
    if (ListHasFailOver()) return Connect();
    return false;
}

bool CNStandardStub::Stop() {
    if (m_started) {
        m_started = false;
        Disconnect(false);
    }
    return true;
}

bool CNStandardStub::Connect() { return ConnectLink(m_lastError); }

bool CNStandardStub::ConnectLink(platform::String& error) {
    if (!m_client || !m_settings) {
        error = u"Not connected.";
        return false;
    }
    if (m_client->IsConnected()) return true;
    CNDAResult result;
    const platform::String text = m_settings->FormatConnectText();
    m_client->Connect(result, text.view(), GetClientKind(), platform::GetProcessId(), m_ownerValue, m_eventFlag != 0);
    if (result.IsFailure()) {
        error = result.GetText();
        Disconnect(true);
        return false;
    }

    CNPacketHolder request;
    request.Reset();
    m_client->BeginPacket(request, 1);
    CNDAPacketCreatorSimple creator;
    WriteConnectRequest(request, creator);
    m_client->EndPacket(request, 1);
    m_client->Send(result, request);
    if (result.IsFailure()) {
        error = result.GetText();
        Disconnect(true);
        return false;
    }
    CNPacketHolder reply;
    m_client->Receive(result, reply);
    if (result.IsFailure()) {
        error = result.GetText();
        Disconnect(true);
        return false;
    }
    CNDAPacketReader reader(&reply);
    if (ReadVerdict(reader, creator.GetPacketId(), error) != ReplyVerdict::Accepted) {
        Disconnect(false);
        return false;
    }
    return true;
}

void CNStandardStub::WriteConnectRequest(CNPacketHolder& holder, CNDAPacketCreatorSimple& creator) {
    const bool inherited = m_settings && m_settings->inherited != 0;
    creator =
        CNDAPacketCreatorSimple(&holder, inherited ? u"Connect" : u"Connect2", 0, CNDAPacketCreator::kNextPacketId);
    creator.AddString(m_serviceName.view());
}

bool CNStandardStub::Disconnect(bool failOver) {
    if (m_client) {
        CNDAResult ignored;
        m_client->Disconnect(ignored);
    }
    // Objects on the project's servers never move the project's current server here.
    if (failOver && m_settings && m_settings->inherited == 0) m_settings->SelectNextServer();
    return true;
}

bool CNStandardStub::SendAndReceive(CNPacketHolder& holder) {
    if (!m_client) {
        m_lastError = u"Not connected.";
        return false;
    }
    CNDAResult result;
    const auto reopen = [this] {
        Disconnect(true);
        return Connect();
    };
    const net::ExchangeEnd end = net::ExchangeOnce(*m_client, m_requestHolder, holder, reopen, result);
    if (end == net::ExchangeEnd::Replied) return true;
    // A reopen that failed has set its own error.
    if (end != net::ExchangeEnd::ReopenFailed) {
        m_lastError = result.GetText();
        Disconnect(true);
    }
    return false;
}

bool CNStandardStub::CheckResult(const CNDAPacketCreator& creator) {
    CNPacketHolder reply;
    CNDAPacketReader reader(nullptr);
    return ExchangeRequest(creator, reply, reader);
}

bool CNStandardStub::ExchangeRequest(const CNDAPacketCreator& creator, CNPacketHolder& reply,
                                     CNDAPacketReader& reader) {
    if (!SendAndReceive(reply)) return false;
    reader = CNDAPacketReader(&reply);
    switch (ReadVerdict(reader, creator.GetPacketId(), m_lastError)) {
        case ReplyVerdict::Accepted:
            return true;
        case ReplyVerdict::CheckFailed:
            Disconnect(false);
            return false;
        case ReplyVerdict::Refused:
            return false;
    }
    return false;
}

void CNStandardStub::FailInvalidReply() {
    m_lastError = u"Receive invalid packet.";
    Disconnect(false);
}

void CNStandardStub::SetClientOption(int32_t value) {
    if (m_client) m_client->SetTimeOut(value);
}

bool CNStandardStub::BeginRequest(CNDAPacketCreatorSimple& creator, std::u16string_view functionName) {
    if (!m_started) {
        m_lastError = u"Not connected.";
        return false;
    }
    if (!Connect()) return false;
    m_requestHolder.Reset();
    m_client->BeginPacket(m_requestHolder, 1);
    creator = CNDAPacketCreatorSimple(&m_requestHolder, functionName, 0, CNDAPacketCreator::kNextPacketId);
    return true;
}

void CNStandardStub::EndRequest() {
    if (m_client) m_client->EndPacket(m_requestHolder, 1);
}
