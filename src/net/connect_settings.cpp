// Resolution of a connection block against the root's, the connect texts and the
// fail-over step. The field order of the connect texts is what the transports parse.
#include "net/connect_settings.h"

#include <atomic>

#include "platform/string_format.h"

namespace net {

namespace {

// The current index is read and moved only through one atomic view: the login stub's keep-alive
// thread steps the root's list on fail-over while the user-interface thread connects through it.
std::atomic_ref<uint32_t> IndexOf(const SERVERLIST& list) {
    return std::atomic_ref<uint32_t>(const_cast<uint32_t&>(list.currentIndex));
}

const SERVERLIST::ENTRY* CurrentEntry(const SERVERLIST& list) {
    const uint32_t index = IndexOf(list).load(std::memory_order_relaxed);  // read once
    return index < list.entries.size() ? &list.entries[index] : nullptr;
}

bool FirstNameEmpty(const SERVERLIST& list) { return list.entries.empty() || list.entries[0].name.IsEmpty(); }

}  // namespace

uint32_t GetCurrentIndex(const SERVERLIST& list) { return IndexOf(list).load(std::memory_order_relaxed); }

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
    // Node and port of one entry: another thread may step the list between two reads.
    const SERVERLIST::ENTRY* entry = nodes ? net::CurrentEntry(*nodes) : nullptr;
    const platform::String node = entry ? entry->name : platform::String();
    const uint32_t port = entry ? entry->port : 0;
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
    // One step from the index seen: two threads that step at once move it twice, never to a
    // mix of the two.
    const std::atomic_ref<uint32_t> current(list->currentIndex);
    uint32_t seen = current.load(std::memory_order_relaxed);
    for (;;) {
        uint32_t index = seen % n;
        if (communicationType == kTypeHttp) {
            index = (index + 1) % n;
        } else {
            for (uint32_t step = 0; step < n; ++step) {
                index = (index + 1) % n;
                if (list->entries[index].port != 0) break;
            }
        }
        if (current.compare_exchange_weak(seen, index, std::memory_order_relaxed)) return;
    }
}
