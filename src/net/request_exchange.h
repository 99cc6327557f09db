// The one rule by which every service stub repeats a request: only when it provably never
// reached the server (the connection was found closed by the server before the send, or the send
// itself failed), then once, over a connection opened anew. Once the bytes went out, whatever
// comes back (a reply, a damaged reply, nothing) is the request's answer: the server may have
// done the work, and doing it twice (a row inserted, a mail sent, a counter raised) is worse than
// a failed call. Not here: how a stub opens its connection or reads its replies.
#pragma once

#include <functional>

#include "net/da_result.h"

class CNDAClient;
class CNPacketHolder;

namespace net {

// How one request ended.
enum class ExchangeEnd {
    Replied,       // sent, and a reply read (its contents still to be checked)
    NotSent,       // the send failed, after the one reopen too: nothing reached the server
    NoReply,       // sent, but no whole reply came back: never repeated
    ReopenFailed,  // the connection had to be opened anew and could not be (the reopen's error stands)
};

// Opens the stub's connection anew for a request not yet sent; false with the stub's error set.
using Reopen = std::function<bool()>;

// Sends the request and reads its reply under the rule above; result has the transport's text
// for NotSent and NoReply. The request holder is sent as it is, so a repeat carries the same
// packet id.
ExchangeEnd ExchangeOnce(CNDAClient& client, CNPacketHolder& request, CNPacketHolder& reply, const Reopen& reopen,
                         CNDAResult& result);

}  // namespace net
