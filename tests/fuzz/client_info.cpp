// Fuzz driver: the server's answers to the CLIENTINFO handshake of the TCP transport over a real
// loopback connection, on the main connection and on the event connection that follows it (its
// cookie taken from the main answer). The first byte chooses whether an event connection is
// asked for, the second how many of the remaining bytes answer the main handshake; the rest
// answers the event handshake. Each answer is sent as the payload of one frame, and the peer
// then ends the connection's writing side.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/da_client_tcp.h"
#include "net/da_result.h"
#include "net/tcp_test_support.h"
#include "platform/string.h"
#include "reply_peer.h"

namespace {

struct ClientInfoRig {
    fuzz::ReplyPeer peer;
    const std::u16string connectText =
        platform::String::FromUtf8("127.0.0.1, " + std::to_string(peer.Port()) + ", 4, 4, 0, N").str();
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    static ClientInfoRig* rig = new ClientInfoRig();  // lives to the end of the run
    const bool eventConnection = (data[0] & 1) != 0;
    const size_t mainSize = std::min<size_t>(data[1], size - 2);
    const tcptest::Bytes main(data + 2, data + 2 + mainSize);
    const tcptest::Bytes event(data + 2 + mainSize, data + size);
    rig->peer.AnswerHandshakes(tcptest::Frame('N', main), tcptest::Frame('N', event));
    CNDAClientTcp client(nullptr);  // the peer pushes nothing
    CNDAResult result;
    client.Connect(result, rig->connectText, 1, 1, 1, eventConnection);
    // Connected only on answers that begin with "OK", each of them.
    const auto ok = [](const tcptest::Bytes& answer) {
        return answer.size() >= 2 && answer[0] == 'O' && answer[1] == 'K';
    };
    if (result.IsSuccess() != (ok(main) && (!eventConnection || ok(event))) ||
        client.IsConnected() != result.IsSuccess())
        std::abort();
    client.Disconnect(result);
    if (client.IsConnected()) std::abort();
    return 0;
}
