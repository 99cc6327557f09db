// Resolution of a connection block against the root's, the connect texts and the
// fail-over step. The field order of the connect texts is what the transports parse.
#include "net/connect_settings.h"

#include "platform/string_format.h"

namespace net {

namespace {

const SERVERLIST::ENTRY* CurrentEntry(const SERVERLIST& list) {
    return list.currentIndex < list.entries.size() ? &list.entries[list.currentIndex] : nullptr;
}

bool FirstNameEmpty(const SERVERLIST& list) { return list.entries.empty() || list.entries[0].name.IsEmpty(); }

}  // namespace

platform::String GetCurrentNode(const SERVERLIST& list) {
    const SERVERLIST::ENTRY* e = CurrentEntry(list);
    return e ? e->name : platform::String();
}

uint32_t GetCurrentPort(const SERVERLIST& list) {
    const SERVERLIST::ENTRY* e = CurrentEntry(list);
    return e ? e->port : 0;
}

void ResolveServerSettings(SERVERSETTINGS& block, SERVERSETTINGS* root, CONNECTSETTINGS& resolved) {
    if (!root || root == &block) {
        resolved.inherited = 1;
        resolved.communicationType = block.communicationType;
        resolved.timeOut = block.timeOut;
        resolved.connectTimeOut = block.connectTimeOut;
        resolved.ping = block.ping;
        resolved.settingsText = block.settingsText;
        resolved.nodes = &block.nodes;
        resolved.httpServers = &block.httpServers;
        return;
    }
    const bool inheritNodes = FirstNameEmpty(block.nodes);
    resolved.inherited = inheritNodes ? 1 : 0;
    resolved.nodes = inheritNodes ? &root->nodes : &block.nodes;
    resolved.httpServers = FirstNameEmpty(block.httpServers) ? &root->httpServers : &block.httpServers;
    resolved.communicationType =
        block.communicationType != CONNECTSETTINGS::kTypeDefault ? block.communicationType : root->communicationType;
    resolved.timeOut = block.timeOut != -1 ? block.timeOut : root->timeOut;
    resolved.connectTimeOut = block.connectTimeOut != -1 ? block.connectTimeOut : root->connectTimeOut;
    resolved.ping = root->ping;
    resolved.settingsText = root->settingsText;
}

}  // namespace net

platform::String CONNECTSETTINGS::FormatConnectText() const {
    const platform::String node = nodes ? net::GetCurrentNode(*nodes) : platform::String();
    const uint32_t port = nodes ? net::GetCurrentPort(*nodes) : 0;
    const char16_t* pingText = ping != 0 ? u"Y" : u"N";
    if (communicationType != kTypeHttp) {
        return platform::Format(u"%s,%u,%d,%d,%d,%s", node, port, connectTimeOut, timeOut, fifthNumber, pingText);
    }
    const platform::String url = httpServers ? net::GetCurrentNode(*httpServers) : platform::String();
    const platform::String user = httpServers ? httpServers->text1 : platform::String();
    const platform::String password = httpServers ? httpServers->text2 : platform::String();
    return platform::Format(u"%s,%s,%s,%s,%s,%u,%d,%d,%d,%s", settingsText, url, user, password, node, port,
                            connectTimeOut, timeOut, fifthNumber, pingText);
}

void CONNECTSETTINGS::SelectNextServer() {
    SERVERLIST* list = communicationType == kTypeHttp ? httpServers : nodes;
    if (!list || list->failOver == 0 || list->entries.empty()) return;
    const auto n = static_cast<uint32_t>(list->entries.size());
    uint32_t index = list->currentIndex % n;
    if (communicationType == kTypeHttp) {
        list->currentIndex = (index + 1) % n;
        return;
    }
    for (uint32_t step = 0; step < n; ++step) {
        index = (index + 1) % n;
        if (list->entries[index].port != 0) break;
    }
    list->currentIndex = index;
}
