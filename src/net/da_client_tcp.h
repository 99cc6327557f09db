// CNDAClientTcp: the transport that carries packets over TCP in CRC-checked frames, with an
// optional event connection whose thread hands pushed packets to the connection point; and the
// connect text it reads. Not here: the frame bytes themselves (tcp_frame.h), retries (the stubs').
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>
#include <thread>

#include "net/da_client.h"
#include "net/tcp_frame.h"
#include "platform/string.h"
#include "platform/tcp_socket.h"

namespace net {

// The connect text "host, port, connect time-out, receive time-out, n, ping" as the TCP
// transport reads it: fields trimmed; a missing field reads as an empty one.
struct TcpConnectText {
    platform::String host;       // empty: the local machine
    uint32_t port = 0;           // 0 for a field that is not a number
    int32_t connectTimeOut = 0;  // seconds; -1 became 4
    int32_t receiveTimeOut = 0;  // seconds; -1 became 4
    int32_t fifth = 0;           // 0 became 3; kept, not used by this transport
    bool ping = true;            // false only for a sixth field of exactly "N"

    // Never fails: an empty text gives the empty host, port 0, time-outs 0, fifth 3 and ping.
    static TcpConnectText Parse(std::u16string_view text);
};

// The part of a connection that its event thread shares (defined in the source).
struct TcpEventLink;

}  // namespace net

class CNDAClientTcp final : public CNDAClientTcpBase {
public:
    // The connection point is not owned and may be null (pushed packets are then dropped).
    explicit CNDAClientTcp(ClientConnectionPoint* connectionPoint);
    // Disconnects; the sockets go with the object.
    ~CNDAClientTcp() override;

    // Failure (1000, connection closed): "Fail to ping.", "Fail to connect.", "Fail to connect.
    // Error from server.", "Fail to connect. Thread creation failed.". Success at once when
    // already connected.
    void Connect(CNDAResult& result, std::u16string_view connectText, uint8_t clientKind, uint32_t processId,
                 uint32_t clientValue, bool eventConnection) override;
    // Success always; waits for the event thread unless it is busy in its callback.
    void Disconnect(CNDAResult& result) override;
    // Shuts the main socket down; a receive waiting on it fails at once.
    void Abort() override;
    // Failure as net::SendFrame.
    void Send(CNDAResult& result, CNPacketHolder& holder) override;
    // Failure as net::SendFrame ("Failed to send packet. Code:%u" with EBADF without event connection).
    void SendEvent(CNDAResult& result, CNPacketHolder& holder) override;
    // Failure as net::ReceiveFrame.
    void Receive(CNDAResult& result, CNPacketHolder& holder) override;
    bool IsConnected() const override;
    // Connected, and the main socket reads as ended or reset (without waiting).
    bool HasPeerClosed() override;
    // Writes 9 / 6 zero bytes at the holder's position; a failed write shows in the holder.
    void BeginPacket(CNPacketHolder& holder, int32_t flag) override;
    void EndPacket(CNPacketHolder& holder, int32_t flag) override;
    int32_t IsHttp() const override { return 0; }
    void Delete() override { delete this; }
    void SetTimeOut(int32_t seconds) override;
    // The resolved address text of the last connect; empty before the first.
    platform::String GetAddress() const override { return m_address; }

    // The settings the last connect read; zero before the first.
    int32_t GetConnectTimeOut() const { return m_connectTimeOut; }
    int32_t GetReceiveTimeOut() const { return m_receiveTimeOut.load(std::memory_order_relaxed); }
    // False while no event thread runs (the thread ended after a reset, after too many rapid
    // errors, or was never started).
    bool IsEventThreadRunning() const;

private:
    enum class Marker : int { Closed = 0, Open = 1, OpenWithEvents = 2 };

    bool OpenSocket(platform::TcpSocket& socket) const;
    // Sends a CLIENTINFO on the connection and reads the server's answer into reply. 0 success,
    // 1 send or receive failed, 2 the answer was not "OK".
    int Handshake(net::FrameReader& connection, uint8_t clientKind, uint32_t processId, uint32_t clientValue,
                  net::ClientInfoFlag flag, const net::ClientInfoCookie& cookie, CNPacketHolder& reply);
    void StopEventThread();

    ClientConnectionPoint* m_connectionPoint;
    platform::String m_host;
    platform::String m_address;
    uint32_t m_port = 0;
    std::atomic<int32_t> m_receiveTimeOut{0};
    int32_t m_connectTimeOut = 0;
    int32_t m_fifth = 0;
    bool m_eventConnection = false;

    platform::TcpSocket m_mainSocket;
    net::FrameReader m_mainReader{m_mainSocket};
    // The event socket, flags and error counts live here, shared with the thread, so that a
    // thread still in its callback when Disconnect gives up on it keeps valid memory.
    std::shared_ptr<net::TcpEventLink> m_eventLink;
    std::thread m_eventThread;
    std::atomic<Marker> m_marker{Marker::Closed};
};
