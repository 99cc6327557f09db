// CNDAClient: the transport interface under every service stub (connect, send a request, receive
// its reply, get pushed packets through a connection point), its TCP base and CreateDAClient.
// The base operations succeed and do nothing. Not here: the TCP frames and sockets
// (da_client_tcp.h) or the requests themselves (packet creators and readers).
#pragma once

#include <cstdint>
#include <string_view>

#include "net/da_result.h"
#include "platform/string.h"

class CNPacketHolder;

class CNDAClient {
public:
    // Implemented by the owner of a transport to get the packets the server pushes.
    class ClientConnectionPoint {
    public:
        virtual ~ClientConnectionPoint() = default;
        // A pushed packet, called on the transport's event thread; the holder has the payload at
        // position 0 and is destroyed when the call returns. The default does nothing.
        virtual void OnReceivePacket(CNPacketHolder& holder) { (void)holder; }
    };

    CNDAClient() = default;
    CNDAClient(const CNDAClient&) = delete;
    CNDAClient& operator=(const CNDAClient&) = delete;

    // Opens the connection that the connect text names; eventConnection asks for the second
    // connection on which the server pushes packets. The base: success, nothing done.
    virtual void Connect(CNDAResult& result, std::u16string_view connectText, uint8_t clientKind, uint32_t processId,
                         uint32_t clientValue, bool eventConnection);
    // Closes the connection(s). The base: success.
    virtual void Disconnect(CNDAResult& result);
    // May be called from another thread while a send or receive waits: makes that wait end at
    // once with a failure; the connection is still closed by Disconnect. The base: nothing.
    virtual void Abort();
    // Sends a request on the main connection. The base: success.
    virtual void Send(CNDAResult& result, CNPacketHolder& holder);
    // Sends a packet on the event connection. The base: success.
    virtual void SendEvent(CNDAResult& result, CNPacketHolder& holder);
    // Receives the next reply of the main connection into the holder. The base: success.
    virtual void Receive(CNDAResult& result, CNPacketHolder& holder);
    // The base: false.
    virtual bool IsConnected() const;
    // True when the main connection is open on our side but the server has closed it (or reset
    // it): a request sent now cannot reach the server. The base: false.
    virtual bool HasPeerClosed();
    // Reserve the frame's header / footer at the holder's position (flag unused). The base: nothing.
    virtual void BeginPacket(CNPacketHolder& holder, int32_t flag);
    virtual void EndPacket(CNPacketHolder& holder, int32_t flag);
    // 0 TCP, 1 SOAP.
    virtual int32_t IsHttp() const = 0;
    // Destroys and frees the object.
    virtual void Delete() = 0;
    // Replaces the receive time-out, in seconds (0 or less: no limit). The base: nothing.
    virtual void SetTimeOut(int32_t seconds);
    // The address of the server connected last; the base: empty.
    virtual platform::String GetAddress() const;

    virtual ~CNDAClient() = default;
};

// The common base of the TCP and SOAP transports; it adds nothing.
class CNDAClientTcpBase : public CNDAClient {};

// When client is still null: a CNDAClientSoap bound to the connection point for http flag 1,
// a CNDAClientTcp for any other flag.
// A client already set is left as it is. Returns whether client is set afterwards.
bool CreateDAClient(CNDAClient*& client, CNDAClient::ClientConnectionPoint* connectionPoint, int32_t http);
