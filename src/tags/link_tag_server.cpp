// The link tag server: table, keys, subscriptions, dispatch, local values, and the conversation
// with the panel server: the paired connection, the poll thread, and the link, read and write
// requests with what their replies do to the tags. The requests' bytes are link_requests.cpp's.
#include "tags/link_tag_server.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "net/connect_settings.h"
#include "platform/file_system.h"
#include "platform/string_format.h"
#include "tags/link_requests.h"
#include "tags/tag.h"

namespace {

constexpr const char16_t* kNotConnected = u"Not connected.";
constexpr const char16_t* kWriteNotConnected = u"Fail to write. Not connected.";
constexpr const char16_t* kCantConnect = u"Can't connect.";
constexpr const char16_t* kErrorFromServer = u"Error from server. : %s";
constexpr const char16_t* kWriteErrorFromServer = u"Fail to write. Error from server. : %s";
constexpr const char16_t* kWriteFailure = u"Fail to write. Msg:%s";

// The client kind the link server presents when it connects.
constexpr uint8_t kClientKindLink = 1;

// A private copy for the tag to keep: the caller may change or reuse its value afterwards.
CNValue* CopyOf(const CNValue& value) {
    auto* copy = new CNValue();
    *copy = value;
    return copy;
}

// The raw unused flag (the link tag's IsUnused also asks that it is no longer linked). Only the
// user-interface thread writes it, so that thread reads it without the tag's lock.
bool IsUnusedFlag(CNPLinkTag* tag) { return tag->CNPTag::IsUnused(); }

}  // namespace

CNPTagServerLink::~CNPTagServerLink() {
    Stop();
    if (m_requestClient) m_requestClient->Delete();
    if (m_pollClient) m_pollClient->Delete();
}

uint64_t CNPTagServerLink::ClientHandleOf(const CNPLinkTag* tag) {
    // The address with every bit from bit 7 up moved one place higher: still one handle per tag,
    // and the low byte's top bit is clear. In "Update" the handle's low byte follows an entry's
    // value, and after an empty value a byte with that bit reads as the value's kind byte.
    const auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(tag));
    return ((address >> 7) << 8) | (address & 0x7F);
}

platform::String CNPTagServerLink::GetLastError() {
    std::lock_guard<std::mutex> lock(m_errorLock);
    return m_lastError;
}

void CNPTagServerLink::SetLastError(const platform::String& text) {
    std::lock_guard<std::mutex> lock(m_errorLock);
    m_lastError = text;
}

// ---- Start, stop, suspension

bool CNPTagServerLink::Start(uint32_t instance, bool localMode, std::u16string_view nodePrefix, char16_t prefixChar,
                             uint32_t pollInterval, const CONNECTSETTINGS* settings) {
    if (m_started) return true;
    m_instance = instance;
    m_localMode = localMode ? 1 : 0;
    m_nodePrefix = platform::String(nodePrefix);
    m_prefixChar = prefixChar;
    m_pollInterval = std::max(pollInterval, kMinPollInterval);
    m_settings = settings;
    m_started = 1;
    if (!m_localMode) CQThread::Start(true);
    return true;
}

bool CNPTagServerLink::Stop() {
    if (!m_started) return true;
    m_started = 0;
    AbortPoll();
    Disconnect();
    // The poll thread reads the table: it ends before the tags go.
    if (!m_localMode) CQThread::Stop(true);
    {
        CQCriticalLock mapLock(m_tagMapLock);
        m_byHandle.clear();
    }
    ReleaseAllTags();
    return true;
}

void CNPTagServerLink::SetSuspended(bool suspended) {
    if ((m_suspended != 0) == suspended) return;
    if (suspended) {
        m_suspended = 1;
        AbortPoll();
        Disconnect();
        return;
    }
    m_suspended = 0;
}

void CNPTagServerLink::AbortPoll() {
    // Not under the poll lock: a poll in flight holds it until its reply or its time-out, which
    // the shut-down socket ends at once. The request lock keeps the transport from changing.
    CQCriticalLock requestLock(*this);
    if (m_pollClient) m_pollClient->Abort();
}

// ---- Connection

void CNPTagServerLink::CloseTransports() {
    CQCriticalLock requestLock(*this);
    CNDAResult ignored;
    if (m_requestClient) m_requestClient->Disconnect(ignored);
    CQCriticalLock pollLock(m_pollLock);
    if (m_pollClient) m_pollClient->Disconnect(ignored);
}

bool CNPTagServerLink::Connect() {
    if (m_localMode) return true;
    CQCriticalLock requestLock(*this);
    // Without settings there is no panel server to reach.
    if (!m_settings) {
        SetLastError(kNotConnected);
        return false;
    }
    const int32_t http = m_settings->communicationType == CONNECTSETTINGS::kTypeHttp ? 1 : 0;
    {
        CQCriticalLock pollLock(m_pollLock);
        CreateDAClient(m_requestClient, nullptr, http);
        CreateDAClient(m_pollClient, nullptr, http);
    }
    if (!m_requestClient || !m_pollClient) {
        SetLastError(kCantConnect);
        return false;
    }
    if (m_requestClient->IsConnected()) return true;

    const platform::String connectText = m_settings->FormatConnectText();
    const uint32_t processId = platform::GetProcessId();
    CNDAResult result;
    m_requestClient->Connect(result, connectText.str(), kClientKindLink, processId, m_instance, false);
    if (result.IsFailure()) {
        SetLastError(kCantConnect);
        return false;
    }
    uint64_t pairing = 0;
    const tags::LinkReply first = tags::SendConnectRequest(*m_requestClient, m_requestHolder, pairing);
    if (!first.IsDone()) {
        CNDAResult ignored;
        m_requestClient->Disconnect(ignored);
        if (first.outcome == tags::LinkOutcome::Failed) {
            SetLastError(first.text);
        } else {
            SetLastError(platform::Format(kErrorFromServer, first.text));
            std::this_thread::sleep_for(std::chrono::milliseconds(kRefusedConnectWaitMs));
        }
        return false;
    }

    tags::LinkReply second;
    {
        CQCriticalLock pollLock(m_pollLock);
        m_pollClient->Connect(result, connectText.str(), kClientKindLink, processId, m_instance, false);
        if (result.IsFailure()) {
            SetLastError(kCantConnect);
            CNDAResult ignored;
            m_requestClient->Disconnect(ignored);
            return false;
        }
        second = tags::SendConnectPoll(*m_pollClient, m_pollHolder, pairing);
    }
    if (second.IsDone()) return true;
    CloseTransports();
    if (second.outcome == tags::LinkOutcome::Failed) {
        SetLastError(second.text);
    } else {
        SetLastError(platform::Format(kErrorFromServer, second.text));
        std::this_thread::sleep_for(std::chrono::milliseconds(kRefusedConnectWaitMs));
    }
    return false;
}

bool CNPTagServerLink::Disconnect() {
    if (m_localMode) return true;
    CQCriticalLock requestLock(*this);
    if (!m_requestClient || !m_requestClient->IsConnected()) return true;
    CloseTransports();
    {
        CQCriticalLock mapLock(m_tagMapLock);
        for (auto& [key, entry] : m_tags) {
            auto* tag = static_cast<CNPLinkTag*>(entry);
            // The user-interface thread reads the link state under the tag's lock too.
            CQCriticalLock tagLock(*tag);
            tag->SetServerHandle(0);
            tag->SetLinked(false);
            tag->SetServerMode(0);
            tag->SetLinkable(true);
            tag->SetBad();
        }
    }
    m_dirty = 1;
    m_changed = 1;
    return true;
}

// ---- The poll thread

uint32_t CNPTagServerLink::Run() {
    ThreadLoop();
    return 0;
}

void CNPTagServerLink::ThreadLoop() {
    const CQThread::Signals signals = GetSignals();
    while (!signals.IsStopRequested()) {
        signals.WaitForWake(m_pollInterval);
        if (signals.IsStopRequested()) break;
        if (m_started && !m_suspended) PollUpdates();
    }
}

int32_t CNPTagServerLink::PollUpdates() {
    if (!m_started) {
        SetLastError(kNotConnected);
        return 0;
    }
    if (m_suspended) return 0;
    {
        CQCriticalLock pollLock(m_pollLock);
        if (!m_pollClient || !m_pollClient->IsConnected()) return 0;
        std::vector<tags::LinkValueEntry> entries;
        const tags::LinkReply reply = tags::SendUpdate(*m_pollClient, m_pollHolder, entries);
        if (reply.IsDone()) {
            // Applied while the poll lock is held, so a disconnect in between cannot be undone
            // by values of the connection it dropped.
            CQCriticalLock mapLock(m_tagMapLock);
            for (const tags::LinkValueEntry& entry : entries) {
                const auto found = m_byHandle.find(entry.clientHandle);
                if (found == m_byHandle.end()) continue;
                CNPLinkTag* tag = found->second;
                if (entry.kind == tags::kEntryValue) {
                    tag->SetValue(entry.value);
                    m_changed = 1;
                } else if (entry.kind == tags::kEntryQuality) {
                    tag->SetQuality(entry.quality);
                    m_changed = 1;
                }
            }
            return 1;
        }
    }
    // Outside the poll lock: a disconnect takes the request transport's lock first.
    Disconnect();
    return 0;
}

// ---- Link list

bool CNPTagServerLink::LinkTags() {
    if (!m_dirty) return true;
    m_dirty = 0;
    if (!m_started) {
        SetLastError(kNotConnected);
        m_dirty = 1;
        return false;
    }
    if (m_suspended) {
        m_dirty = 1;
        return false;
    }
    // Held to the end, so that a disconnect from the poll thread cannot fall between the
    // request and the link state taken from its reply.
    CQCriticalLock requestLock(*this);
    if (!Connect()) {
        m_dirty = 1;
        return false;
    }

    std::vector<CNPLinkTag*> dropTags, changeTags, linkTags;
    std::vector<uint64_t> toDrop;
    std::vector<tags::LinkModeChange> toChange;
    std::vector<tags::LinkNewTag> toLink;
    {
        CQCriticalLock mapLock(m_tagMapLock);
        for (auto& [key, entry] : m_tags) {
            auto* tag = static_cast<CNPLinkTag*>(entry);
            const bool unused = IsUnusedFlag(tag);
            if (tag->IsLinked()) {
                if (unused) {
                    dropTags.push_back(tag);
                    toDrop.push_back(tag->GetServerHandle());
                } else if (const uint32_t mode = tag->GetRequestedMode(); mode != tag->GetServerMode()) {
                    changeTags.push_back(tag);
                    toChange.push_back({tag->GetServerHandle(), mode});
                }
            } else if (!unused && tag->IsLinkable()) {
                linkTags.push_back(tag);
                toLink.push_back({tag->GetRequestedMode(), ClientHandleOf(tag), tag->GetName()});
            }
        }
    }
    if (toDrop.empty() && toChange.empty() && toLink.empty()) return true;

    std::vector<uint64_t> serverHandles;
    const tags::LinkReply reply =
        tags::SendLink(*m_requestClient, m_requestHolder, toLink, toDrop, toChange, serverHandles);
    if (!reply.IsDone()) {
        SetLastError(reply.outcome == tags::LinkOutcome::Failed ? reply.text
                                                                : platform::Format(kErrorFromServer, reply.text));
        Disconnect();
        return false;
    }

    CQCriticalLock mapLock(m_tagMapLock);
    for (size_t i = 0; i < linkTags.size(); ++i) {
        CNPLinkTag* tag = linkTags[i];
        if (serverHandles[i] != 0) {
            tag->SetServerMode(toLink[i].mode);
            tag->SetLinked(true);
            tag->SetServerHandle(serverHandles[i]);
        } else {
            // The server does not know it: not asked again until the next disconnect.
            tag->SetLinkable(false);
        }
    }
    for (CNPLinkTag* tag : dropTags) {
        CQCriticalLock tagLock(*tag);
        tag->ClearValue();
        tag->SetLinked(false);
        tag->SetServerHandle(0);
    }
    for (size_t i = 0; i < changeTags.size(); ++i) changeTags[i]->SetServerMode(toChange[i].mode);
    return true;
}

// ---- Tags

platform::String CNPTagServerLink::KeyOf(std::u16string_view name) const {
    if (m_prefixChar != 0 && !name.empty() && name.front() == m_prefixChar) return platform::String(name.substr(1));
    if (!m_nodePrefix.IsEmpty()) return m_nodePrefix + platform::String(name);
    return platform::String(name);
}

CNPTag* CNPTagServerLink::GetTag(std::u16string_view name, uint32_t linkMode, ServerConnectionPoint* subscriber) {
    const platform::String key = KeyOf(name);
    if (const auto found = m_tags.find(key); found != m_tags.end()) {
        auto* tag = static_cast<CNPLinkTag*>(found->second);
        if (tag->Revive(linkMode)) m_dirty = 1;
        tag->AddSubscriber(subscriber);
        Subscribe(tag, subscriber);
        return tag;
    }
    auto* tag = new CNPLinkTag(key, name, linkMode);
    tag->AddSubscriber(subscriber);
    {
        CQCriticalLock lock(m_tagMapLock);
        m_tags.emplace(key, tag);
        // Local mode releases tags at each dispatch and never polls: no handles there.
        if (!m_localMode) m_byHandle[ClientHandleOf(tag)] = tag;
    }
    m_dirty = 1;
    m_changed = 1;
    return tag;
}

void CNPTagServerLink::Unsubscribe(CNPTag* tag, ServerConnectionPoint* subscriber) {
    if (!tag) return;
    if (tag->IsOnlySubscriber(subscriber)) {
        tag->MarkUnused();
        m_unusedPending = 1;
        m_dirty = 1;
    }
    tag->RemoveSubscriber(subscriber);
}

void CNPTagServerLink::Subscribe(CNPTag* tag, ServerConnectionPoint* subscriber) {
    tag->AddWaitingSubscriber(subscriber);
    m_changed = 1;
}

// ---- Values

CNValue* CNPTagServerLink::ReadValue(CNPTag* tag, int32_t readMode, int32_t* status) {
    if (!tag) return nullptr;
    int32_t result = 1;
    if (readMode != 0) result = ReadTags({tag}, readMode) ? 1 : 0;
    if (status) *status = result;
    return static_cast<CNPLinkTag*>(tag)->GetValue();
}

bool CNPTagServerLink::WriteValue(CNPTag* tag, const CNValue& value) {
    if (!tag) return true;
    CNValue* copy = CopyOf(value);
    bool written = true;
    if (m_localMode) {
        static_cast<CNPLinkTag*>(tag)->SetValue(copy);
        m_changed = 1;
    } else {
        written = WriteTags({tag}, {copy});
    }
    copy->Release();
    return written;
}

namespace {

// Applies the entries of a "Read" or "Write" reply to the tags they answer, in order; false when
// the server failed some tag.
bool ApplyTagEntries(const std::vector<CNPLinkTag*>& sent, const std::vector<tags::LinkValueEntry>& entries,
                     std::atomic<int32_t>& changed) {
    bool result = true;
    for (size_t i = 0; i < sent.size() && i < entries.size(); ++i) {
        const tags::LinkValueEntry& entry = entries[i];
        if (entry.kind == tags::kEntryValue) {
            sent[i]->SetValue(entry.value);
            changed = 1;
        } else if (entry.kind == tags::kEntryQuality) {
            sent[i]->SetQuality(entry.quality);
            changed = 1;
        } else if (entry.kind == tags::kEntryFailed) {
            result = false;
        }
    }
    return result;
}

}  // namespace

bool CNPTagServerLink::ReadTags(const std::vector<CNPTag*>& tags, int32_t readMode) {
    if (tags.empty()) return true;
    if (!m_started) {
        SetLastError(kNotConnected);
        return false;
    }
    if (m_localMode) return true;
    CQCriticalLock requestLock(*this);
    if (!Connect() || !LinkTags()) return false;

    bool result = true;
    std::vector<CNPLinkTag*> sent;
    std::vector<uint64_t> handles;
    {
        CQCriticalLock mapLock(m_tagMapLock);
        for (CNPTag* entry : tags) {
            auto* tag = static_cast<CNPLinkTag*>(entry);
            if (!tag || !tag->IsLinked()) {
                result = false;
                continue;
            }
            sent.push_back(tag);
            handles.push_back(tag->GetServerHandle());
        }
    }
    if (sent.empty()) return result;

    std::vector<tags::LinkValueEntry> entries;
    const tags::LinkReply reply = tags::SendRead(*m_requestClient, m_requestHolder, readMode, handles, entries);
    if (!reply.IsDone()) {
        SetLastError(reply.outcome == tags::LinkOutcome::Failed ? reply.text
                                                                : platform::Format(kErrorFromServer, reply.text));
        Disconnect();
        return false;
    }
    return ApplyTagEntries(sent, entries, m_changed) && result;
}

bool CNPTagServerLink::WriteTags(const std::vector<CNPTag*>& tags, const std::vector<CNValue*>& values) {
    if (tags.empty()) return true;
    if (!m_started) {
        SetLastError(kWriteNotConnected);
        return false;
    }
    const size_t count = std::min(tags.size(), values.size());
    if (m_localMode) {
        for (size_t i = 0; i < count; ++i) {
            if (!tags[i] || !values[i]) continue;
            CNValue* copy = CopyOf(*values[i]);
            static_cast<CNPLinkTag*>(tags[i])->SetValue(copy);
            copy->Release();
        }
        m_changed = 1;
        return true;
    }
    CQCriticalLock requestLock(*this);
    if (!Connect() || !LinkTags()) return false;

    // A tag without a value to write counts as one that could not be written.
    bool result = count == tags.size();
    std::vector<CNPLinkTag*> sent;
    std::vector<uint64_t> handles;
    std::vector<const CNValue*> sentValues;
    {
        CQCriticalLock mapLock(m_tagMapLock);
        for (size_t i = 0; i < count; ++i) {
            auto* tag = static_cast<CNPLinkTag*>(tags[i]);
            if (!tag || !values[i] || !tag->IsLinked()) {
                result = false;
                continue;
            }
            sent.push_back(tag);
            handles.push_back(tag->GetServerHandle());
            sentValues.push_back(values[i]);
        }
    }
    if (sent.empty()) return result;

    std::vector<tags::LinkValueEntry> entries;
    const tags::LinkReply reply = tags::SendWrite(*m_requestClient, m_requestHolder, handles, sentValues, entries);
    if (!reply.IsDone()) {
        SetLastError(platform::Format(
            reply.outcome == tags::LinkOutcome::Failed ? kWriteFailure : kWriteErrorFromServer, reply.text));
        Disconnect();
        return false;
    }
    return ApplyTagEntries(sent, entries, m_changed) && result;
}

bool CNPTagServerLink::RefreshTags(int32_t readMode) {
    if (!m_started) {
        SetLastError(kNotConnected);
        return false;
    }
    if (m_localMode) return true;
    CQCriticalLock requestLock(*this);
    if (!Connect() || !LinkTags()) return false;
    std::vector<CNPTag*> linked;
    {
        CQCriticalLock mapLock(m_tagMapLock);
        for (auto& [key, tag] : m_tags) {
            auto* linkTag = static_cast<CNPLinkTag*>(tag);
            if (linkTag->IsLinked() && !IsUnusedFlag(linkTag)) linked.push_back(tag);
        }
    }
    return ReadTags(linked, readMode);
}

// ---- Dispatch

void CNPTagServerLink::DispatchChanges() {
    if (m_changed) {
        m_changed = 0;
        for (auto& [key, entry] : m_tags) {
            auto* tag = static_cast<CNPLinkTag*>(entry);
            bool changed = false;
            CNValue* value = tag->TakeChangedValue(&changed);
            if (!value) continue;
            tag->NotifySubscribers(tag, tag->GetDisplayName(), *value, changed);
            value->Release();
        }
    }
    if (m_localMode) {
        ReleaseUnusedTags();
    } else {
        LinkTags();
    }
}
