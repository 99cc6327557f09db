// Small pieces of the drivers that answer a stub's requests from a loopback peer: the input as
// the body of the reply to one named request, and the emptying of the driver's folder after the
// files a reply made the stub write.
#pragma once

#include <filesystem>
#include <system_error>

#include "net/login_test_support.h"

namespace fuzz {

// The peer answers the named request with the body behind the reply's header (id and name of
// the request, error code 0).
inline void AnswerWithBody(logintest::LoginPeer& peer, const char16_t* name, const logintest::Bytes& body) {
    peer.On(name, [body](const logintest::Request& r) { return logintest::RawReply(r, body); });
}

inline void EmptyFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

}  // namespace fuzz
