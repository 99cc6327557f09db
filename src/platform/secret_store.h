// Saved download credentials in the desktop's secret store (the Secret Service, through
// libsecret): one entry per server, realm and kind of authentication, holding the user name as
// an attribute and the password as the secret. Nothing is ever written anywhere else, so when
// no secret store is reachable nothing is saved. Not here: when to save (the caller asks).
#pragma once

#include "platform/string.h"

namespace platform {

// Whose credentials an entry holds.
enum class SecretKind { Server, Proxy };

struct SecretKey {
    String server;  // "scheme://host:port"
    String realm;   // the server's realm; empty when it names none
    SecretKind kind = SecretKind::Server;
};

enum class SecretStatus {
    Found,
    NotFound,     // the store answered and holds no entry for the key
    Unreachable,  // no secret store answered (no session bus, no service, locked and refused)
};

// The saved user and password of the key into the outputs (untouched unless Found).
SecretStatus LookupSecret(const SecretKey& key, String& user, String& password);
// Saves (replacing) the key's entry; false when no secret store took it.
bool StoreSecret(const SecretKey& key, const String& user, const String& password);
// Removes the key's entry; false when there was none or no store answered.
bool ForgetSecret(const SecretKey& key);

}  // namespace platform
