// ExchangeOnce: a connection closed by the server is opened anew before the send, a failed send
// is repeated once over a new connection, and nothing is repeated after a send went out.
#include "net/request_exchange.h"

#include "net/da_client.h"

namespace net {

ExchangeEnd ExchangeOnce(CNDAClient& client, CNPacketHolder& request, CNPacketHolder& reply, const Reopen& reopen,
                         CNDAResult& result) {
    bool reopened = false;
    // A server that restarted has closed our end: the request would go nowhere.
    if (client.HasPeerClosed()) {
        reopened = true;
        if (!reopen()) return ExchangeEnd::ReopenFailed;
    }
    client.Send(result, request);
    if (result.IsFailure() && !reopened) {
        if (!reopen()) return ExchangeEnd::ReopenFailed;
        client.Send(result, request);
    }
    if (result.IsFailure()) return ExchangeEnd::NotSent;
    client.Receive(result, reply);
    return result.IsFailure() ? ExchangeEnd::NoReply : ExchangeEnd::Replied;
}

}  // namespace net
