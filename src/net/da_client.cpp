// The do-nothing operations of the transport base and the choice of a transport.
// Not here: any transport's own work (da_client_tcp.cpp).
#include "net/da_client.h"

#include "net/da_client_soap.h"
#include "net/da_client_tcp.h"

void CNDAClient::Connect(CNDAResult& result, std::u16string_view, uint8_t, uint32_t, uint32_t, bool) { result.Clear(); }
void CNDAClient::Disconnect(CNDAResult& result) { result.Clear(); }

void CNDAClient::Abort() {}
void CNDAClient::Send(CNDAResult& result, CNPacketHolder&) { result.Clear(); }
void CNDAClient::SendEvent(CNDAResult& result, CNPacketHolder&) { result.Clear(); }
void CNDAClient::Receive(CNDAResult& result, CNPacketHolder&) { result.Clear(); }
bool CNDAClient::IsConnected() const { return false; }
bool CNDAClient::HasPeerClosed() { return false; }
void CNDAClient::BeginPacket(CNPacketHolder&, int32_t) {}
void CNDAClient::EndPacket(CNPacketHolder&, int32_t) {}
void CNDAClient::SetTimeOut(int32_t) {}
platform::String CNDAClient::GetAddress() const { return platform::String(); }

bool CreateDAClient(CNDAClient*& client, CNDAClient::ClientConnectionPoint* connectionPoint, int32_t http) {
    if (client) return true;
    if (http == 1)
        client = new CNDAClientSoap(connectionPoint);
    else
        client = new CNDAClientTcp(connectionPoint);
    return true;
}
