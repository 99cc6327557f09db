// CONNECTSETTINGS: a server-connected object's connection block resolved against the root's
// (inherit values taken from the root), the connect text the transports parse, and the
// fail-over step through a server list. The blocks themselves and their PS* properties are
// SERVERSETTINGS (project folder); nothing here connects.
#pragma once

#include <cstdint>

#include "platform/string.h"
#include "project/server_settings.h"

// The resolved view of a SERVERSETTINGS block. The list pointers point into the blocks it was
// resolved from: it must not outlive them.
struct CONNECTSETTINGS {
    static constexpr int32_t kTypeDefault = 0;
    static constexpr int32_t kTypeTcp = 1;
    static constexpr int32_t kTypeHttp = 2;

    uint32_t inherited = 0;         // 1 for the root's own block and for a block using the root's nodes
    int32_t communicationType = 0;  // 0 DEFAULT, 1 TCP, 2 HTTP
    int32_t timeOut = -1;           // seconds; -1 leaves the transport's default
    int32_t connectTimeOut = -1;    // seconds
    int32_t fifthNumber = 0;        // fifth field of the connect texts; no transport uses it
    uint32_t ping = 0;
    platform::String settingsText;
    SERVERLIST* nodes = nullptr;        // the node list in use
    SERVERLIST* httpServers = nullptr;  // the HTTP list in use

    // TCP (any type but 2): "node,port,connectTimeOut,timeOut,fifth,Y|N"; HTTP: "settings,
    // url,user,password,node,port,connectTimeOut,timeOut,fifth,Y|N". Missing lists give empty
    // names, port 0 and empty user and password.
    platform::String FormatConnectText() const;

    // One fail-over step: for type 2 the HTTP list moves to its next entry, for any other type
    // the node list moves to the next entry with a non-zero port (at most one round). Nothing
    // happens when the list is missing, empty or its fail-over flag is clear.
    void SelectNextServer();
};

namespace net {

// The list's current index, read as the fail-over step moves it (safe while another thread steps).
uint32_t GetCurrentIndex(const SERVERLIST& list);
// The current entry's name; empty when the list is empty or the index is outside it.
platform::String GetCurrentNode(const SERVERLIST& list);
// The current entry's port; 0 when the list is empty or the index is outside it.
uint32_t GetCurrentPort(const SERVERLIST& list);

// Resolves block against root into resolved, leaving resolved's fifth number as it is. Without
// a root (or with the block itself as root) the block is the root's: inherited 1 and every field
// its own. Otherwise a first node name left empty takes the root's node list (inherited 1), a
// first HTTP server name left empty the root's HTTP list, type 0 and time-outs -1 the root's, and
// ping and settings text always come from the root.
void ResolveServerSettings(SERVERSETTINGS& block, SERVERSETTINGS* root, CONNECTSETTINGS& resolved);

}  // namespace net
