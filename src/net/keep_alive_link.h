// CNKeepAliveLink: who holds a stub's link outside the stub lock. A stub's keep-alive worker
// takes the link under the stub lock and then waits for the server without it; a request or a
// stop that needs the link meanwhile (stub lock held) cuts that wait short through the
// transport's Abort and waits until the worker has let go. Used by every stub with a keep-alive
// worker. Not here: the keep-alive request itself or what a stub does with a cut link.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class CNDAClient;

class CNKeepAliveLink {
public:
    // The worker, stub lock held: it holds the link from here to Release.
    void Hold();
    // The worker, once its exchange is over: settle (told whether the keep-alive was cut short)
    // drops or keeps the link before anyone else may have it.
    void Release(const std::function<void(bool cut)>& settle);
    // Any other thread, stub lock held: waits until no keep-alive holds the link, cutting a
    // waiting one short through client's Abort. Nothing on the worker's own thread.
    void Take(CNDAClient* client);
    // True on the worker's own thread while the keep-alive it runs has been cut short: its
    // failures then are none of the server's doing.
    bool IsCutHere() const;

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_held = false;
    std::atomic<bool> m_cut{false};
    std::atomic<std::thread::id> m_worker{};
};
