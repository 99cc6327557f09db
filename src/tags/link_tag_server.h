// The link tag server: every tag name that is not "$" or "@", the panel server's tags, kept in
// a table by key (node prefix rules) with their link state. Out of local mode it talks to the
// panel server over two transports of its own, paired at connection: requests ("Link", "Read",
// "Write") from the user-interface thread, "Update" polls from a thread of its own. In local
// mode the tags are plain local variables. The requests' wire form is in link_requests.h.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/critical.h"
#include "base/thread.h"
#include "net/da_client.h"
#include "net/packet_holder.h"
#include "platform/string.h"
#include "tags/tag_server_base.h"

class CNPLinkTag;

class CNPTagServerLink final : public CNPTagServerBase,
                               public CNDAClient::ClientConnectionPoint,
                               public CQThreadStandard,
                               public CQCriticalHandle {
public:
    static constexpr uint32_t kMinPollInterval = 50;
    // How long a refused "Connect" holds the caller before the next attempt may start.
    static constexpr uint32_t kRefusedConnectWaitMs = 1000;

    CNPTagServerLink() = default;
    // Stops (joining the poll thread), then deletes the transports.
    ~CNPTagServerLink() override;

    // Only the first call while stopped does anything: keeps the arguments (poll interval at
    // least 50 ms), starts and, out of local mode, starts the poll thread; true.
    bool Start(uint32_t instance, bool localMode, std::u16string_view nodePrefix, char16_t prefixChar,
               uint32_t pollInterval, const CONNECTSETTINGS* settings) override;
    // When started: disconnects, stops and joins the poll thread, releases every tag; true.
    bool Stop() override;
    // Suspending disconnects at once; while suspended nothing is polled or linked.
    void SetSuspended(bool suspended) override;

    // The tag of that name (key by the prefix rules), with the subscriber added; never null.
    CNPTag* GetTag(std::u16string_view name, uint32_t linkMode, ServerConnectionPoint* subscriber) override;
    void Unsubscribe(CNPTag* tag, ServerConnectionPoint* subscriber) override;
    // The stored value (the caller's reference), read from the server first when the read mode
    // is non-zero; status: that read's success, else 1. A failed read still gives the value.
    // Null only for a null tag.
    CNValue* ReadValue(CNPTag* tag, int32_t readMode, int32_t* status) override;
    // Local mode: stored, true. Else WriteTags with the one tag.
    bool WriteValue(CNPTag* tag, const CNValue& value) override;
    // True for an empty list and in local mode; false with "Not connected." when not started,
    // with the connection's or the server's failure, or when a listed tag is not linked or the
    // server failed to read it.
    bool ReadTags(const std::vector<CNPTag*>& tags, int32_t readMode) override;
    // True for an empty list; local mode: each value stored, true; false with "Fail to write.
    // Not connected." when not started, with "Fail to write. ..." texts for the server's
    // failures, or when a listed tag is not linked or the server failed to write it.
    bool WriteTags(const std::vector<CNPTag*>& tags, const std::vector<CNValue*>& values) override;
    // Reads every linked tag in use again. Local mode: true; false with "Not connected." when
    // not started, or as ReadTags.
    bool RefreshTags(int32_t readMode) override;
    // Delivers the values that wait in the tags (on the calling thread); then local mode
    // releases unused tags, else the link list goes to the server.
    void DispatchChanges() override;
    // The text of the last failure; never cleared; empty before the first.
    platform::String GetLastError() override;

    void Subscribe(CNPTag* tag, ServerConnectionPoint* subscriber) override;

    // The poll thread's body: polls until stopped; 0.
    uint32_t Run() override;

    // The table key of a name: without the prefix character when it begins with it, else with
    // the node prefix in front.
    platform::String KeyOf(std::u16string_view name) const;
    // The handle the server names a tag by in "Update": made from the tag's address, one per
    // tag, with the top bit of its low byte clear.
    static uint64_t ClientHandleOf(const CNPLinkTag* tag);

    bool IsStarted() const { return m_started.load() != 0; }
    bool IsLocalMode() const { return m_localMode != 0; }
    bool IsSuspended() const { return m_suspended.load() != 0; }
    uint32_t GetPollInterval() const { return m_pollInterval; }
    // True while the poll thread runs.
    bool IsPolling() const { return CQThread::IsRunning(); }

private:
    // Both transports made and paired; false with the last error set when not possible.
    bool Connect();
    // Drops the connection; every tag unlinked and marked bad, the link list dirty; true.
    bool Disconnect();
    // Ends a poll that waits for its reply (the poll transport's Abort), so that a disconnect
    // need not wait out the server's time-out.
    void AbortPoll();
    // Sends the link list when dirty; true when nothing was to send or it went through.
    bool LinkTags();
    // Waits out the poll interval and polls, until the thread is told to stop.
    void ThreadLoop();
    // One "Update" on the poll transport, its values stored in the tags; 0 when nothing was
    // polled or it failed (a failure disconnects).
    int32_t PollUpdates();
    void SetLastError(const platform::String& text);
    // Both transports closed, without touching the tags (a failed connection attempt).
    void CloseTransports();

    // Written by both threads, so behind a lock of its own.
    mutable std::mutex m_errorLock;
    platform::String m_lastError;
    uint32_t m_instance = 0;
    const CONNECTSETTINGS* m_settings = nullptr;  // the owner's
    platform::String m_nodePrefix;
    char16_t m_prefixChar = 0;
    // Flags the poll thread also reads or sets; a set racing a clear only delays the work to
    // the next dispatch.
    std::atomic<int32_t> m_started{0};
    std::atomic<int32_t> m_suspended{0};
    int32_t m_localMode = 0;
    uint32_t m_pollInterval = kMinPollInterval;
    std::atomic<int32_t> m_dirty{0};    // the link list must go to the server
    std::atomic<int32_t> m_changed{0};  // some tag may have a value to deliver
    // Taken around every change of the table and of the tags' link state, and by the poll
    // thread around every use of them. Lock order: the object's own lock (the request
    // transport), the poll lock, this one, then a tag's lock.
    CQCriticalHandle m_tagMapLock;
    // Held around every use of the poll transport (the poll, the pairing, disconnects).
    CQCriticalHandle m_pollLock;
    // Client handle to tag, beside the table, out of local mode (under the tag-map lock).
    std::unordered_map<uint64_t, CNPLinkTag*> m_byHandle;
    CNPacketHolder m_requestHolder;
    CNPacketHolder m_pollHolder;
    CNDAClient* m_requestClient = nullptr;  // owned; made by Connect
    CNDAClient* m_pollClient = nullptr;     // owned; made by Connect
};
