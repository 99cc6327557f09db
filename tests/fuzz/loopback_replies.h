// Small pieces of the drivers that answer a stub's requests from a loopback peer: the input as
// the body of the reply to one named request, and the emptying of the driver's folder after the
// files a reply made the stub write.
#pragma once

#include <filesystem>
#include <system_error>

#include "reply_peer.h"

namespace fuzz {

// The peer answers the named request with the body behind the reply's header (id and name of
// the request, error code 0).
inline void AnswerWithBody(ReplyPeer& peer, const char16_t* name, const tcptest::Bytes& body) {
    peer.Answer(name, body);
}

inline void EmptyFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

}  // namespace fuzz
