// CNKeepAliveLink: the hand-over of a stub's link between its waiting keep-alive and a request
// or stop that needs it.
#include "net/keep_alive_link.h"

#include <chrono>

#include "net/da_client.h"

namespace {

// How often a cut is repeated while the worker has not let go: it may have been between two
// waits (connecting, say) when the first one came.
constexpr auto kCutRepeat = std::chrono::milliseconds(10);

}  // namespace

void CNKeepAliveLink::Hold() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_held = true;
    m_cut.store(false);
    m_worker.store(std::this_thread::get_id());
}

void CNKeepAliveLink::Release(const std::function<void(bool cut)>& settle) {
    std::lock_guard<std::mutex> lock(m_mutex);
    settle(m_cut.load());
    m_held = false;
    m_cut.store(false);
    m_released.notify_all();
}

void CNKeepAliveLink::Take(CNDAClient* client) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_held || std::this_thread::get_id() == m_worker.load()) return;
    m_cut.store(true);
    while (m_held) {
        // Ends the worker's wait for the server at once; it then drops the link and lets go.
        if (client) client->Abort();
        m_released.wait_for(lock, kCutRepeat);
    }
}

bool CNKeepAliveLink::IsCutHere() const { return m_cut.load() && std::this_thread::get_id() == m_worker.load(); }
